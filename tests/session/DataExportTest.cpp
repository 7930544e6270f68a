// The CSV text of an export: the numbers read back as the model's own, and
// the header says which state the file holds.

#include "DataExport.h"
#include "Session.h"

#include "WavePacket.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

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
    while (std::getline(lines, line) && line != "x_m,density_per_m,re_psi,im_psi,potential_J") {
    }
    for (int column = 1; column < 120; ++column) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        std::string x, density;
        std::getline(fields, x, ',');
        std::getline(fields, density, ',');
        ASSERT_EQ(std::stod(density), DensityAt(session.State, session.Snapshot, column)) << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "");
}

}  // namespace
