// Prints the Analysis readouts the desktop program computes for a state given
// as a link, as the page's Copy readouts writes them, so the page's numbers can
// be held against the desktop's own build of the same session:
//   desktop_readouts size=408x348 mass-position=3 spring-position=20 release=120,200 time=0.7
// Each argument is one name=value part of the link; the engine's request
// reads and plays them, as it does for the page and the batch mode. With
// --plan first it prints the Analysis plan the desktop's panes draw instead,
// as JSON: every readout row's value and every chart's series; --plan
// --watched, the plan with collapses watched. With --commands alone it
// prints the command table the page builds its menu and its F1 list from:
// "entry<TAB>group<TAB>text<TAB>key" for each entry the page offers, in the
// menu's order, then "help<TAB>keys<TAB>what" for each row of the F1 list no
// entry carries.

#include "AnalysisPlan.h"
#include "Commands.h"
#include "Readouts.h"
#include "Request.h"
#include "Session.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

std::string Number(double value) {
    if (!std::isfinite(value))
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Numbers(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + Number(values[i]);
    return text + "]";
}

// {"rows": {key: [si, unit]}, "charts": {name: [{"x": [...], "y": [...]}, ...]}}; the
// names are the page's, the texts plain ASCII keys.
void PrintPlan(TSession& session) {
    TAnalysisPlanner planner(session);
    const TReadoutPlan readouts = planner.ReadoutRows();
    std::string json = "{\"rows\":{";
    for (std::size_t i = 0; i < readouts.State.size(); ++i)
        json += (i ? ",\"" : "\"") + readouts.State[i].Key + "\":[" + Number(readouts.State[i].Si) + ",\"" +
                readouts.State[i].SiUnit + "\"]";
    json += "},\"charts\":{";
    TTracePlans traces = planner.Traces();
    const std::pair<const char*, TChartPlan> charts[] = {{"weights", planner.Weights()},
                                                         {"mean", traces.MeanPosition},
                                                         {"path", traces.PhaseSpace},
                                                         {"spreads", traces.Spreads},
                                                         {"momentum", planner.Momentum()}};
    bool first = true;
    for (const auto& [name, chart] : charts) {
        json += std::string(first ? "\"" : ",\"") + name + "\":[";
        first = false;
        for (std::size_t k = 0; k < chart.Series.size(); ++k)
            json += std::string(k ? "," : "") + "{\"x\":" + Numbers(chart.Series[k].X) + ",\"y\":" +
                    Numbers(chart.Series[k].Y) + "}";
        json += "]";
    }
    std::fputs((json + "}}\n").c_str(), stdout);
}

void PrintCommands() {
    for (const TCommandEntry& command : Commands())
        if (OfferedIn(command, TCommandShells::Page))
            std::printf("entry\t%s\t%s\t%s\n", command.Group, PlainText(command.Text).c_str(),
                        KeyIn(command, TCommandShells::Page));
    for (const THelpRow& row : FixedHelpRows())
        std::printf("help\t%s\t%s\n", row.Keys, row.What);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--commands") {
        PrintCommands();
        return 0;
    }
    const bool plan = argc > 1 && std::string(argv[1]) == "--plan";
    // --watched after --plan: collapses are watched, as "Stop at a Collapse" has them.
    const bool watched = plan && argc > 2 && std::string(argv[2]) == "--watched";
    std::string fragment;
    for (int i = 1 + plan + watched; i < argc; ++i)
        fragment += (fragment.empty() ? "" : "&") + std::string(argv[i]);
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
        session.SetStopsAtCollapse(watched);
        if (const TPlayedRequest played = PlayRequest(session, parsed.Request, TRequestSpelling::Link);
            !played.Failure.empty()) {
            std::fprintf(stderr, "desktop_readouts: %s\n", played.Failure.c_str());
            return 1;
        }
        session.TakeFrameSnapshot();
        if (plan) {
            PrintPlan(session);
            return 0;
        }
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
