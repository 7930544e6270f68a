/*
 * Checks the conversion between pixels and physical values, in both directions. UpdateGeometry
 * turns a width and height into origin, base row and scale, and the mapping functions read these
 * from the state, so it has to run before them. The later tests cover rounding, values far outside
 * the area and areas too narrow to draw in.
 */
#include "ScreenMapping.h"

#include "Eigenstates.h"
#include "FloatingPointFault.h"
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

// The width spans five units: 408 / 5 = 81.6. An odd width such as 409 drops the half pixel from
// the origin but keeps it in the scale, 81.8.
TEST(UpdateGeometry, DerivesOriginBaseAndScale) {
    const struct { int width, height, originX, baseY; double pixelsPerUnit; } cases[] = {
        {408, 348, 204, 347, 81.6}, {409, 348, 204, 347, 81.8}, {2000, 1200, 1000, 1199, 400.0}, {0, 10, 0, 9, 0.0}};
    for (const auto& c : cases) {
        SimulationState state;
        UpdateGeometry(state, c.width, c.height);
        EXPECT_EQ(state.OriginX, c.originX) << c.width;
        EXPECT_EQ(state.BaseY, c.baseY) << c.width;
        EXPECT_DOUBLE_EQ(state.PixelsPerUnit, c.pixelsPerUnit) << c.width;
    }
}

TEST(ScreenMapping, MapsColumnsAndRowsOfTheDesignArea) {
    auto state = MakeDesignState();
    EXPECT_DOUBLE_EQ(ColumnToX(*state, 0), -2.5);
    EXPECT_DOUBLE_EQ(ColumnToX(*state, 204), 0.0);
    // Column 407 is 203 px right of the origin, so the last column stops just short of +2.5.
    EXPECT_NEAR(ColumnToX(*state, 407), 203 / 81.6, 1e-15);
    EXPECT_EQ(RowToValue(*state, 347, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(RowToValue(*state, 345, 1.0), 2 / 81.6);
    EXPECT_DOUBLE_EQ(RowToValue(*state, 247, 1e-33), 100 / 81.6 * 1e-33);
    for (double scale : {1.0, 1e-33, -2.0})
        EXPECT_EQ(ValueToRow(*state, 0.0, scale), 347) << scale;
    // 1.25 units are 102 px, counted upwards from the base row.
    EXPECT_EQ(ValueToRow(*state, 1.25e-33, 1e-33), 347 - 102);
}

TEST(ValueToRow, RoundsHalvesToTheEvenRow) {
    SimulationState state;
    UpdateGeometry(state, 5, 101); // one pixel per unit, BaseY 100
    // With base row 100, the value 1.5 falls at 98.5 and 2.5 at 97.5; both go to row 98.
    const struct { double value; int row; } cases[] = {
        {0.5, 100}, {1.5, 98}, {2.5, 98}, {-0.5, 100}, {-1.5, 102}, {0.49, 100}, {0.51, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueToRow(state, c.value, 1.0), c.row) << c.value;
}

TEST(ValueToRow, KeepsFarValuesFarInsteadOfWrapping) {
    auto state = MakeDesignState();
    // Rows count downwards, so large positive values lie at negative rows.
    EXPECT_LT(ValueToRow(*state, 1e300, 1.0), -1000000);
    EXPECT_GT(ValueToRow(*state, -1e300, 1.0), 1000000);
}

// Rows beyond 2^30 px either way become exactly ±2^30: still far outside the
// area, and a value whose row no int32_t holds is never converted.
TEST(ValueToRow, ClampsRowsBeyondTheFarLimitExactly) {
    auto state = MakeDesignState();
    constexpr int32_t far = 1 << 30;
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e8 already maps to about 8.2e9 px, beyond both the limit and int32_t. NaN lands on the base
    // row, as zero does.
    const struct { double value; int32_t row; } cases[] = {
        {1e300, -far}, {infinity, -far}, {1e8, -far}, {-1e300, far}, {-infinity, far}, {-1e8, far},
        {std::numeric_limits<double>::quiet_NaN(), 347}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueToRow(*state, c.value, 1.0), c.row) << c.value;
}

// A drawing area as wide as nothing: a valid state that tabulates nothing.
TEST(ScreenMapping, AreaOfWidthZeroOrOneIsValidAndTabulatesNothing) {
    for (int width : {0, 1}) {
        SimulationState state;
        InitialiseState(state);
        UpdateGeometry(state, width, 348);
        EXPECT_NO_THROW(FillEigenTable(state)) << width;
        EXPECT_EQ(state.EigenTable.Columns, 0) << width;
        EXPECT_TRUE(EigenTableIsCurrent(state)) << width;
    }
    SimulationState empty;
    UpdateGeometry(empty, 0, 348);
    // The scale is 0 here, so a column one pixel from the origin has no position, and a fault is
    // raised instead of returning infinity.
    EXPECT_THROW(ColumnToX(empty, 1), FloatingPointFault);
}
