// A time is refused only past the instant where the levels' phases stop being
// exact enough, in either direction, and the refusal names both times.

#include "NumericalReach.h"
#include "Session.h"
#include "TimeReach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TimeReach, RefusesOnlyTimesPastTheLatestAccurateOneEitherWay) {
    const double mass = 1e-34, spring = 4e-34;
    const double latest = LatestAccurateTime(mass, spring);
    ASSERT_TRUE(std::isfinite(latest) && latest > 0.0);
    for (const double time : {0.0, latest, -latest, std::nextafter(latest, 0.0)})
        EXPECT_EQ(TooLateForPhasesText(time, mass, spring), "") << time;
    const double past = std::nextafter(latest, 2.0 * latest);
    EXPECT_NE(TooLateForPhasesText(past, mass, spring), "");
    EXPECT_NE(TooLateForPhasesText(-past, mass, spring), "");
}

TEST(TimeReach, SaysBothTimesAndTheAllowedPhaseError) {
    // ω = 2 rad/s: the highest level's phase 99.5·ω·t gains 2^-53 of itself, 1e-3 rad near t = 4.5e10 s.
    EXPECT_EQ(TooLateForPhasesText(1e15, 1e-34, 4e-34),
              "1e+15 s is past 4.52e+10 s, beyond which the levels' phases are off by more than 0.001 rad at this "
              "mass and spring");
    EXPECT_EQ(TooLateForPhasesText(-2.5e12, 1e-34, 4e-34).rfind("-2.5e+12 s is past ", 0), 0u);
}

// The session itself refuses an instant before the release or past the
// reach, in the words every shell shows, and keeps its time.
TEST(TimeReach, TheSessionGoesOnlyToTimesWithinReach) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(3);
    const double latest = LatestAccurateTime(session.State.Mass, session.State.SpringConstant);
    EXPECT_EQ(session.GoToTime(2.5), "");
    EXPECT_EQ(session.State.SimTime.load(), 2.5);
    EXPECT_EQ(session.GoToTime(2.0 * latest),
              TooLateForPhasesText(2.0 * latest, session.State.Mass, session.State.SpringConstant));
    EXPECT_EQ(session.State.SimTime.load(), 2.5) << "the time stays";
    for (const double before : {-5.0, -1e300, -std::numeric_limits<double>::infinity()}) {
        const std::string refusal = session.GoToTime(before);
        EXPECT_EQ(refusal, TimeRefusalText(before, session.State.Mass, session.State.SpringConstant));
        EXPECT_NE(refusal.find(" s is before the release: the time cannot be negative"), std::string::npos)
            << refusal;
        EXPECT_EQ(refusal.find("past"), std::string::npos) << refusal;
        EXPECT_EQ(session.State.SimTime.load(), 2.5) << "the time stays";
    }
    EXPECT_EQ(session.GoToTime(-5.0), "-5 s is before the release: the time cannot be negative");
    EXPECT_EQ(session.GoToTime(-0.0), "") << "−0 is the release";
    EXPECT_EQ(session.GoToTime(std::nan("")), "nan s is not a time");
}
