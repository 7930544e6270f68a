#pragma once

// The instants a trace over time draws: only what the playing state did
// since it began to play at t = 0, never the instants before it that its
// phases would give but it never played; and where a measurement began it,
// before t = 0 what the measured state did up to the measurement.

#include "Observables.h"

#include <optional>
#include <vector>

class TSession;

struct TTracePlan {
    double AxisFrom = 0.0, AxisTo = 0.0;  // s on the playing state's clock: `span` wide
    std::vector<double> Times;            // s: the playing state's instants, up to now
    std::vector<double> EarlierTimes;     // s: the measured state's own instants, up to its measurement
    double EarlierShift = 0.0;            // s: an earlier instant plus this is its place on the axis
};

// For a trace of the last `span` (s, > 0) at `now` (s) of the playing state,
// `points` (>= 2) over the whole span. `measuredAt` is the instant of the
// measured state's own clock at which the measurement began the playing
// state, if one did. The axis starts at the earliest instant there is
// something to show, and scrolls once the trace fills it.
TTracePlan PlanTrace(double now, double span, int points, std::optional<double> measuredAt);

// What the traces show of the session's playing state at `now` (s): the
// plan, and the observables at its instants, the playing state's on its
// oscillator and, before t = 0, the measured or quenched state's on its own
// (a quench's old oscillator), so the traces run on across the change.
struct TTraceObservables {
    TTracePlan Plan;
    std::vector<StateObservables> Playing;  // at Plan.Times
    std::vector<StateObservables> Earlier;  // at Plan.EarlierTimes
};
TTraceObservables TraceObservablesOf(const TSession& session, double now, double span, int points);
