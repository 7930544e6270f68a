/*
 * Splits a trace's time window at t = 0 between the playing state and the one before it, then
 * computes each state's observables on its own oscillator. PlanTrace only does arithmetic on the
 * two clocks; TraceObservablesOf feeds it from the session.
 */
#include "TracePlan.h"

#include "Session.h"

#include <algorithm>
#include <cmath>

namespace {

// `from` … `to` at the density of `points` a span: one point where they meet.
std::vector<double> Instants(double from, double to, double span, int points) {
    if (!(to > from))
        return {to};
    // The 1e-9 keeps rounding just above a whole number from adding a point: 101 points over 10 s
    // give 51 over 5 s. At least two keep the divisor below from being zero.
    const int count = std::max(2, 1 + static_cast<int>(std::ceil((points - 1) * (to - from) / span - 1e-9)));
    std::vector<double> instants(count);
    for (int i = 0; i < count; ++i)
        instants[i] = from + (to - from) * i / (count - 1);
    instants.back() = to;  // exactly now, or exactly the measurement
    return instants;
}

}  // namespace

TTracePlan PlanTrace(double now, double span, int points, std::optional<double> measuredAt) {
    points = std::max(points, 2);
    now = std::max(now, 0.0);
    if (measuredAt)
        measuredAt = std::max(*measuredAt, 0.0);
    TTracePlan plan;
    // Measured at 3 s, with now 2 and span 10, the axis runs from -3 to 7, Times from 0 to 2, and
    // EarlierTimes from 0 to 3, shifted by -3.
    const double earliest = measuredAt ? -*measuredAt : 0.0;
    plan.AxisFrom = std::max(now - span, earliest);
    plan.AxisTo = plan.AxisFrom + span;
    plan.Times = Instants(std::max(plan.AxisFrom, 0.0), now, span, points);
    if (measuredAt && plan.AxisFrom < 0.0) {
        plan.EarlierShift = -*measuredAt;
        plan.EarlierTimes = Instants(plan.AxisFrom + *measuredAt, *measuredAt, span, points);
    }
    return plan;
}

TTraceObservables TraceObservablesOf(const TSession& session, double now, double span, int points) {
    const SimulationState& state = session.State;
    const TMeasuredState* earlier = state.PacketReady ? session.EarlierState() : nullptr;
    TTraceObservables traces;
    traces.Plan = PlanTrace(now, span, points, earlier ? std::optional(earlier->MeasuredAt) : std::nullopt);
    // The plan is already filled in, so the axis has its range even without a packet.
    if (!state.PacketReady)
        return traces;
    traces.Playing = ObservablesOverTime(state.Coefficients, state.Mass, state.SpringConstant, traces.Plan.Times);
    if (earlier && !traces.Plan.EarlierTimes.empty())
        traces.Earlier =
            ObservablesOverTime(earlier->Coefficients, earlier->Mass, earlier->SpringConstant, traces.Plan.EarlierTimes);
    return traces;
}
