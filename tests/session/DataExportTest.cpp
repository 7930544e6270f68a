// The CSV text of an export: the numbers read back as the model's own, and
// the header says which state the file holds.

#include "DataExport.h"
#include "Session.h"

#include "WavePacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the leading lines that start with "#" and stops at the first one that doesn't, so later
// data never counts as header. getline drops the line end, and each line gets it back here: the
// searched texts that end in "\n" depend on it. An empty CSV gives an empty string.
std::string HeaderOf(const std::string& csv) {
    std::istringstream lines(csv);
    std::string header, line;
    while (std::getline(lines, line) && line.starts_with("#"))
        header += line + '\n';
    return header;
}

// Each kind of state names itself and its own parameters, and no other's; the
// coefficients are said to be those at the start, whatever t the file is at.
TEST(DataExportTest, TheHeaderSaysWhichStateTheFileHolds) {
    const struct {
        const char* name;
        std::function<void(TSession&)> play;
        // Texts the header must contain. A text ending in "\n" pins the whole value, and one
        // spanning several lines also pins their order and that nothing stands between them.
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
        // Each case gets its own session, so no packet, measurement or clock carries over to the
        // next.
        TSession session;
        session.ResizeArea(120, 90);
        c.play(session);
        // The clock is set before the snapshot, since the file describes the instant of the
        // snapshot. A time other than 0 keeps the header's t apart from the t = 0 of the
        // coefficients.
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
    // Skips everything up to the column titles. If they never come, the stream is used up and the
    // first row read below fails.
    while (std::getline(lines, line) && line != "x_m,density_per_m,re_psi,im_psi,potential_J") {
    }
    // An area 120 wide gives rows for columns 1 to 119; column 0 has none.
    for (int column = 1; column < 120; ++column) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        std::string x, density;
        // x is read only to move past the first comma to the density.
        std::getline(fields, x, ',');
        std::getline(fields, density, ',');
        // Compared exactly, not within a tolerance: the text must carry enough digits to give back
        // the same double.
        ASSERT_EQ(std::stod(density), DensityAt(session.State, session.Snapshot, column)) << line;
    }
    // The empty line directly after column 119 shows that the table ends there, without a surplus
    // row.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "");
}

}  // namespace
