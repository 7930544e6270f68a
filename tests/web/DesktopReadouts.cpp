// Prints the Analysis readouts the desktop program computes for a state given
// in a link's terms, as the page's Copy readouts writes them, so the page's
// numbers can be held against the desktop's own build of the same session:
//   desktop_readouts size=408x348 mass-position=3 spring-position=20 release=120,200 time=0.7
// (also kick=V, eigenstate=N, superpose=N,M, coherent=X, measure=energy|position
// with seed=S). The state is made as the batch mode makes it.

#include "PhysicalConstants.h"
#include "Readouts.h"
#include "Session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Turns name=value arguments into one oscillator state and prints its readouts. main passes each
// argument to Read, which fills a Request; only when all have parsed does Make replay that Request
// on a new TSession, so argument order matters only where a setting is repeated. The readouts come
// from the session's state, its snapshot and its initial record, which is why Make must end with a
// snapshot that matches the state. Exit code 2 means an unreadable argument, 1 an exception while
// making or reading the state.
struct Request {
    int Width = 408, Height = 348, MassPosition = 1, SpringPosition = 1;
    std::string Source, Measure;
    int X = 0, Y = 0;
    bool HasKick = false;
    double Kick = 0.0, Time = 0.0;
    unsigned long long Seed = 0;
};

// Returns false for an unknown name or a value that doesn't parse, and main then stops, so a
// half-filled Request is never used.
bool Read(Request& r, const std::string& name, const char* value) {
    if (name == "size")
        return std::sscanf(value, "%dx%d", &r.Width, &r.Height) == 2;
    if (name == "mass-position")
        return std::sscanf(value, "%d", &r.MassPosition) == 1;
    if (name == "spring-position")
        return std::sscanf(value, "%d", &r.SpringPosition) == 1;
    if (name == "time")
        return std::sscanf(value, "%lf", &r.Time) == 1;
    if (name == "kick")
        return (r.HasKick = std::sscanf(value, "%lf", &r.Kick) == 1);
    if (name == "measure")
        return !(r.Measure = value).empty();
    if (name == "seed")
        return std::sscanf(value, "%llu", &r.Seed) == 1;
    // Both sources share X and Y: a pixel for release, two level numbers for superpose. A later
    // source argument replaces an earlier one.
    if (name == "release" || name == "superpose")
        return !(r.Source = name).empty() && std::sscanf(value, "%d,%d", &r.X, &r.Y) == 2;
    if (name == "eigenstate" || name == "coherent")
        return !(r.Source = name).empty() && std::sscanf(value, "%d", &r.X) == 1;
    return false;
}

// The oscillator is set before the state is made, since changing it clears the packet. A kick
// counts only with release.
void Make(TSession& session, const Request& r) {
    session.ResizeArea(r.Width, r.Height);
    session.ChangeOscillator(MassAtPosition(r.MassPosition), SpringConstantAtPosition(r.SpringPosition));
    if (r.Source == "release") {
        session.ShapePacket(r.X, r.Y);
        if (r.HasKick)
            session.PlayKickedPacket(r.Kick);
        else
            session.ReleasePacket();
    } else if (r.Source == "eigenstate") {
        session.PlayEigenstate(r.X);
    } else if (r.Source == "superpose") {
        session.PlaySuperposition(r.X, r.Y);
    } else if (r.Source == "coherent") {
        session.ShapeCoherentPacket(r.X);
        session.PlayShapedPacket(TInitialKind::Coherent);
    }
    session.SetTime(r.Time);
    session.TakeFrameSnapshot();
    if (r.Measure.empty())
        return;
    // The seed goes in before the measurement draws its outcome, so equal seeds repeat it.
    session.SetMeasurementSeed(r.Seed);
    const bool measured = r.Measure == "energy" ? session.MeasureEnergy() : session.MeasurePosition();
    if (!measured)
        throw std::runtime_error("the state could not be measured");
    // The measurement changes the state, so the earlier snapshot no longer describes it.
    session.TakeFrameSnapshot();
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    for (int i = 1; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        // For "size=408x348" the name is the 4 characters before the sign and the value is
        // "408x348". An argument without "=" is refused before Read is called.
        if (!equals || !Read(request, std::string(argv[i], static_cast<std::size_t>(equals - argv[i])), equals + 1)) {
            std::fprintf(stderr, "desktop_readouts: cannot read %s\n", argv[i]);
            return 2;
        }
    }
    try {
        TSession session;
        Make(session, request);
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
