#include "RoundTicks.h"

#include "FramePlan.h"

#include <algorithm>
#include <cmath>

namespace {

// How many multiples of `step` lie in low … high, with a hair of slack:
// 0.3 / 0.1 is 2.9999999999999996, and 0.3 is a tick all the same.
double TicksWithin(double low, double high, double step) {
    return std::floor(high / step + 1e-9) - std::ceil(low / step - 1e-9) + 1;
}

TRoundTicks TicksOver(double low, double high, double step, int mostTicks) {
    mostTicks = std::max(mostTicks, 2);
    while (std::isfinite(step) && TicksWithin(low, high, step) > mostTicks)
        step = NiceStep(step * 1.000001);  // the next 1-2-5 step up
    TRoundTicks ticks;
    ticks.Low = low;
    ticks.High = high;
    ticks.Interval = step;
    ticks.Decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return ticks;
}

}  // namespace

TRoundTicks RoundTicksFor(double low, double high, int mostTicks) {
    if (!std::isfinite(low) || !std::isfinite(high))
        return {};
    if (!(high > low)) {
        const double middle = (low + high) / 2;
        const double half = std::max(0.5, std::abs(middle) / 4);
        low = middle - half;
        high = middle + half;
    }
    // From a step small enough for many ticks, up to the first that is few enough.
    return TicksOver(low, high, NiceStep((high - low) / 100), mostTicks);
}

TRoundTicks CountTicksFor(double highest, int mostTicks) {
    const double top = std::isfinite(highest) ? std::max(highest, 1.0) : 1.0;
    return TicksOver(0.0, top, 1.0, mostTicks);
}
