// The CSV text of an export: the numbers read back as the model's own, and
// the header says which state the file holds.

#include "DataExport.h"
#include "Request.h"
#include "Session.h"

#include "WavePacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test plays a state in a TSession sized beforehand, sets the time, takes a frame snapshot
// and passes State, Initial and Snapshot to DataCsv, so the order of those calls decides what the
// text describes. One test checks which '#' lines each kind of state writes, another replays the
// measurement chain found in a header, and the last compares the density column with DensityAt.
// HeaderOf cuts out the leading '#' lines and puts back the line break that getline removes, so a
// search string ending in \n matches only where its line ends too.
std::string HeaderOf(const std::string& csv) {
    std::istringstream lines(csv);
    std::string header, line;
    // The loop ends at the first line without a '#', so nothing from the tables below can satisfy
    // or spoil a header check.
    while (std::getline(lines, line) && line.starts_with("#"))
        header += line + '\n';
    return header;
}

// Each kind of state names itself and its own parameters, and no other's; the
// coefficients are said to be those at the start, whatever t the file is at.
TEST(DataExportTest, TheHeaderSaysWhichStateTheFileHolds) {
    // Each row plays its state in a new session; present and absent are substrings looked for
    // anywhere in the header. Values are spelled out where the row fixes them, as n = 3, and left
    // off where they depend on the packet's shape or on a measurement's outcome.
    const struct {
        const char* name;
        std::function<void(TSession&)> play;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"drawn", [](TSession& s) { s.ShapePacket(70, 40); s.ReleasePacket(); },
         {"# state: drawn Gaussian\n", "# centre: ", "# alpha: "}, {"# velocity:", "# n:"}},
        {"coherent", [](TSession& s) { s.ShapeCoherentPacket(80); s.PlayShapedPacket(TInitialKind::Coherent); },
         {"# state: coherent packet\n", "# centre: ", "# alpha: "}, {"# velocity:", "# n:"}},
        {"kicked", [](TSession& s) { s.ShapePacket(70, 40); s.PlayKickedPacket(1.5); },
         {"# state: kicked packet\n", "# centre: ", "# velocity: 1.5 m/s\n"}, {"# n:"}},
        {"eigenstate", [](TSession& s) { s.PlayEigenstate(3); },
         {"# state: eigenstate\n# n: 3\n"}, {"# centre:", "# alpha:", "# velocity:"}},
        {"superposition", [](TSession& s) { s.PlaySuperposition(2, 5); },
         {"# state: superposition\n# n: 2\n# m: 5\n"}, {"# centre:", "# alpha:"}},
        {"measured energy", [](TSession& s) { s.PlaySuperposition(2, 5); s.SetMeasurementSeed(1); s.MeasureEnergy(); },
         {"# state: after an energy measurement\n# n: "}, {"# centre:", "# alpha:", "# m:"}},
        {"measured position",
         [](TSession& s) { s.PlaySuperposition(2, 5); s.SetMeasurementSeed(1); s.MeasurePosition(); },
         {"# state: after a position measurement\n# centre: ", "# alpha: "}, {"# n:", "# velocity:"}},
    };
    for (const auto& c : cases) {
        TSession session;
        session.ResizeArea(120, 90);
        c.play(session);
        // The time moves on after the state is played, so the header has to give t as 0.37 s and
        // still say that the coefficients belong to t = 0.
        session.SetTime(0.37);
        ASSERT_TRUE(session.TakeFrameSnapshot()) << c.name;
        const std::string header = HeaderOf(DataCsv(session.State, session.Initial, session.Snapshot));
        for (const std::string& line : c.present)
            EXPECT_NE(header.find(line), std::string::npos) << c.name << " lacks " << line << "\n" << header;
        for (const std::string& line : c.absent)
            EXPECT_EQ(header.find(line), std::string::npos) << c.name << " has " << line << "\n" << header;
        EXPECT_NE(header.find("# t: 0.37 s\n"), std::string::npos) << header;
        EXPECT_NE(header.find("c_n and c_n_im are at t = 0"), std::string::npos) << header;
    }
}

// A measured state's header names the chain of measurements that made it,
// every seed given, as a link writes it: that chain, after the state it
// started from, makes the file's coefficients again. The Wigner file says the
// same; a state no measurement made names none.
TEST(DataExportTest, TheHeaderNamesTheMeasurementsThatMadeTheState) {
    TSession session;
    session.ResizeArea(120, 90);
    session.PlaySuperposition(2, 5);
    // With an empty chain the whole line is left out, rather than written with nothing after it.
    EXPECT_EQ(HeaderOf(DataCsv(session.State, session.Initial, session.Snapshot, session.MeasurementChain()))
                  .find("# measurements:"),
              std::string::npos);
    session.SetTime(0.2);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    session.SetMeasurementSeed(7);
    ASSERT_TRUE(session.MeasurePosition());
    // The second time is smaller than the first, and the chain still has to list the measurements
    // in the order they were made.
    session.SetTime(0.1);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    ASSERT_TRUE(session.MeasureEnergy());
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const std::string header =
        HeaderOf(DataCsv(session.State, session.Initial, session.Snapshot, session.MeasurementChain()));
    // Only the position's seed is set here, so the expected text stops after "energy:" and the
    // seed that follows is taken from the header itself.
    const std::size_t at = header.find("# measurements: position:7@0.2,energy:");
    ASSERT_NE(at, std::string::npos) << header;
    EXPECT_LT(header.find("# state: after an energy measurement"), at) << "after the recipe it belongs to";
    EXPECT_LT(at, header.find("# t: ")) << header;
    // The chain runs from the end of the label to the next space; it holds no spaces itself, and a
    // note in brackets follows it.
    const std::size_t start = at + std::string("# measurements: ").size();
    const std::string chain = header.substr(start, header.find(' ', start) - start);
    EXPECT_NE(chain.find("@0.1"), std::string::npos) << chain;
    EXPECT_NE(HeaderOf(WignerCsv(session.State, session.Initial, session.Snapshot, session.MeasurementChain(), 60))
                  .find("# measurements: " + chain + " ("),
              std::string::npos);

    // The chain does not contain the state it started from, so the superposition of 2 and 5 has to
    // be given beside it.
    const TParsedRequest parsed =
        ParseRequest({{"superpose", "2,5"}, {"measure", chain}}, TRequestSpelling::Link);
    ASSERT_EQ(parsed.Error, "");
    TSession again;
    again.ResizeArea(120, 90);
    ASSERT_EQ(PlayRequest(again, parsed.Request, TRequestSpelling::Link).Failure, "");
    // Equal sizes are asserted first, because the loop indexes both expansions with one n.
    ASSERT_EQ(again.State.Coefficients.States(), session.State.Coefficients.States());
    for (int n = 0; n < session.State.Coefficients.States(); ++n)
        EXPECT_LT(std::abs(again.State.Coefficients[n] - session.State.Coefficients[n]), 1e-12) << "n = " << n;
}

// The comparison is exact, so the density must be written with enough digits for stod to return
// the very same double.
TEST(DataExportTest, NumbersReadBackAsTheModelsAtTheSnapshotsInstant) {
    TSession session;
    session.ResizeArea(120, 90);
    session.ShapePacket(70, 40);
    session.ReleasePacket();
    session.SetTime(0.37);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const std::string csv = DataCsv(session.State, session.Initial, session.Snapshot);
    std::istringstream lines(csv);
    std::string line;
    // This stops just after the column titles, leaving the stream at the first row of numbers; if
    // the titles were absent the stream would run out and the first read below would fail.
    while (std::getline(lines, line) && line != "x_m,density_per_m,re_psi,im_psi,potential_J") {
    }
    // The rows cover columns 1 to 119 of the 120; column 0 has none.
    for (int column = 1; column < 120; ++column) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        std::string x, density;
        // x is read only to get past the first comma.
        std::getline(fields, x, ',');
        std::getline(fields, density, ',');
        ASSERT_EQ(std::stod(density), DensityAt(session.State, session.Snapshot, column)) << line;
    }
    // A blank line must follow column 119, which shows that the table has no further row.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "");
}

}  // namespace
