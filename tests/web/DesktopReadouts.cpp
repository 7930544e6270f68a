// Prints the Analysis readouts the desktop program computes for a state given
// as a link, as the page's Copy readouts writes them, so the page's numbers can
// be held against the desktop's own build of the same session:
//   desktop_readouts size=408x348 mass-position=3 spring-position=20 release=120,200 time=0.7
// Each argument is one name=value part of the link; the engine's request
// reads and plays them, as it does for the page and the batch mode.

#include "Readouts.h"
#include "Request.h"
#include "Session.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string fragment;
    for (int i = 1; i < argc; ++i)
        fragment += (i > 1 ? "&" : "") + std::string(argv[i]);
    std::string error;
    const std::vector<TRequestPair> pairs = FragmentPairs(fragment, error);
    const TParsedRequest parsed = error.empty() ? ParseRequest(pairs, TRequestSpelling::Link) : TParsedRequest{};
    if (!error.empty() || !parsed.Error.empty()) {
        std::fprintf(stderr, "desktop_readouts: %s\n", (error.empty() ? parsed.Error : error).c_str());
        return 2;
    }
    try {
        TSession session;
        session.ResizeArea(parsed.Request.AreaWidth, parsed.Request.AreaHeight);
        if (const TPlayedRequest played = PlayRequest(session, parsed.Request, TRequestSpelling::Link);
            !played.Failure.empty()) {
            std::fprintf(stderr, "desktop_readouts: %s\n", played.Failure.c_str());
            return 1;
        }
        session.TakeFrameSnapshot();
        const SimulationState& state = session.State;
        std::fputs(ReadoutClipboardText(ReadoutsAt(state.Mass, state.SpringConstant, state.PacketReady,
                                                   state.Coefficients, session.Snapshot, session.Initial))
                       .c_str(),
                   stdout);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "desktop_readouts: %s\n", fault.what());
        return 1;
    }
    return 0;
}
