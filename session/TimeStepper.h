#pragma once

// Simulated time reached by whole steps from the instant stepping began, so a
// step forward and a step back return to exactly the same instant, however
// many steps were taken: t = origin + count × step is computed afresh each
// time instead of adding and subtracting.

#include <cstdint>

class TTimeStepper {
public:
    // The time `steps` steps of `stepSeconds` (s) on from `current` (s);
    // negative steps go back, never before 0. Stepping begins afresh when
    // `current` is not the time last returned (the clock moved meanwhile)
    // or the step has changed.
    double Step(double current, double stepSeconds, int steps);

private:
    bool stepping_ = false;
    double origin_ = 0.0;  // s
    double step_ = 0.0;    // s
    int64_t count_ = 0;
    double last_ = 0.0;    // s
};
