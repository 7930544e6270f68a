// The drag of the drawing area as both editions make it: what each set of
// modifiers shapes and plays, and where a press or a move cannot shape.

#include "DragGesture.h"

#include "PhysicalConstants.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A TDragGesture turns pointer positions into calls on a real TSession, and the tests read the
// outcome from the session's State and Initial. The parametrised test follows one drag through
// Press, Move and Release for each set of modifiers; the other tries the rows at the bottom edge
// and a cancelled drag, counting releases through a listener.
constexpr int Width = 408, Height = 348;

struct DragCase {
    const char* Name;
    TDragModifiers Held;
    TInitialKind Plays;
    bool GroundStateWidth;  // the coherent packet's width, whatever the row
    bool Moves;             // the packet follows the pointer
};

class DragGestureTest : public testing::TestWithParam<DragCase> {
protected:
    void SetUp() override { session.ResizeArea(Width, Height); }
    TSession session;
    TDragGesture drag;
};

TEST_P(DragGestureTest, ShapesAtThePressAndPlaysAtTheRelease) {
    const DragCase& c = GetParam();
    ASSERT_TRUE(drag.Press(session, 150, 100, Height, c.Held));
    // The centre is read after the press, since the press already shapes a packet there.
    const double centerAtPress = session.State.Center;
    ASSERT_TRUE(drag.Move(session, 250, 120, Height));
    // Both sides are truth values, so a row with Moves false fails if the centre shifts at all.
    EXPECT_EQ(session.State.Center != centerAtPress, c.Moves);
    EXPECT_EQ(drag.Arrow(session.State).has_value(), c.Plays == TInitialKind::Kicked);
    // The ground state's α = mω / 2ħ.
    const double groundAlpha = session.State.Mass * std::sqrt(session.State.SpringConstant / session.State.Mass) /
                               (2.0 * static_cast<double>(HBar));
    // The ratio must be within 1e-6 of 1 when the row expects the ground state's width, and
    // outside that when it does not.
    EXPECT_EQ(std::abs(session.State.Alpha / groundAlpha - 1.0) < 1e-6, c.GroundStateWidth) << session.State.Alpha;

    // The release is 100 columns to the right of the press at 150, which gives the kick its
    // positive sign.
    drag.Release(session, 250);
    EXPECT_FALSE(drag.Active());
    EXPECT_EQ(session.Initial.Kind, c.Plays);
    if (c.Plays == TInitialKind::Kicked) {
        EXPECT_GT(session.Initial.Velocity, 0.0) << "a drag to the right kicks to the right";
        EXPECT_DOUBLE_EQ(session.Initial.Center, centerAtPress);
    }
}

// Shift+Ctrl kicks the coherent packet, as the desktop always did.
INSTANTIATE_TEST_SUITE_P(
    EachModifier, DragGestureTest,
    testing::Values(DragCase{"Plain", {}, TInitialKind::DrawnGaussian, false, true},
                    DragCase{"Shift", {.Shift = true}, TInitialKind::Coherent, true, true},
                    DragCase{"Ctrl", {.Control = true}, TInitialKind::Kicked, false, false},
                    DragCase{"ShiftCtrl", {.Shift = true, .Control = true}, TInitialKind::Kicked, true, false}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.Name); });

struct ReleaseCounter : TSessionListener {
    int Released = 0;
    void PacketReleased() override { ++Released; }
};

TEST(DragGesture, TheBottomTwoRowsNeitherStartNorFollowADrag) {
    TSession session;
    session.ResizeArea(Width, Height);
    ReleaseCounter counter;
    session.AddListener(counter);
    TDragGesture drag;
    // With a height of 348 the refused rows are 346 and 347; this press is on 346.
    EXPECT_FALSE(drag.Press(session, 100, Height - 2, Height, {}));
    EXPECT_FALSE(drag.Active());
    // In an area two rows high, row 0 is already height − 2.
    EXPECT_FALSE(drag.Press(session, 100, 0, 2, {})) << "an area of two rows has none that shapes";

    // Row 345 is the lowest one that starts a drag.
    ASSERT_TRUE(drag.Press(session, 100, Height - 3, Height, {}));
    const double amplitude = session.State.Amplitude;
    // The move into row 347 is refused and leaves the amplitude from the press untouched.
    EXPECT_FALSE(drag.Move(session, 200, Height - 1, Height));
    EXPECT_EQ(session.State.Amplitude, amplitude);
    EXPECT_TRUE(drag.Active()) << "the drag goes on above the bottom rows";
    drag.Cancel();
    // The release still arrives after the cancel, and the listener must not hear of it.
    drag.Release(session, 200);
    EXPECT_EQ(counter.Released, 0) << "a cancelled drag plays nothing";
}

}  // namespace
