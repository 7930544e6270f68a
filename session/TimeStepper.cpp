#include "TimeStepper.h"

double TTimeStepper::Step(double current, double stepSeconds, int steps) {
    if (!stepping_ || current != last_ || stepSeconds != step_) {
        stepping_ = true;
        origin_ = current;
        step_ = stepSeconds;
        count_ = 0;
    }
    count_ += steps;
    double t = origin_ + static_cast<double>(count_) * step_;
    if (t < 0.0) {
        // Before the release: held at it, and stepping counts from there.
        origin_ = 0.0;
        count_ = 0;
        t = 0.0;
    }
    last_ = t;
    return t;
}
