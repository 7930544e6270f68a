#include "FitHeight.h"

#include "Eigenstates.h"
#include "OscillatorScales.h"
#include "WavePacket.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

double HighestDensityOverPeriod(const SimulationState& state, int instants) {
    if (!state.PacketReady || instants <= 0 || !EigenTableIsCurrent(state))
        return 0.0;
    const double period = ScalesOf(state.Mass, state.SpringConstant).Period;
    const int columns = std::min(state.EigenTable.Columns, state.AreaWidth - 1);
    double highest = 0.0;
    for (int i = 0; i < instants; ++i) {
        const FrameSnapshot snapshot = TakeSnapshot(state, period * i / instants);
        for (int column = 1; column <= columns; ++column)
            highest = std::max(highest, DensityAt(state, snapshot, column));
    }
    return highest;
}

int InstantsToResolvePeriod(const Expansion& coefficients) {
    // The density beats at (n − m)ω for every pair of states it holds; eight
    // instants per period of the fastest beat catch each peak within a few
    // per cent, which the headroom of the fit covers.
    constexpr double Negligible = 1e-8;
    int lowest = StateCount;
    int highest = -1;
    for (int n = 0; n < StateCount; ++n)
        if (std::norm(coefficients[n]) > Negligible) {
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    const int span = highest >= lowest ? highest - lowest : 0;
    return std::clamp(8 * span, 64, 800);
}

double FittedDensityScale(const SimulationState& state, double highestDensity) {
    constexpr double Headroom = 0.05;  // of the area's height
    const double rows = state.BaseY * (1.0 - Headroom);
    if (!(highestDensity > 0.0) || !std::isfinite(highestDensity) || rows <= 0.0 || state.PixelsPerUnit <= 0.0)
        return DensityScale;
    return std::max(DensityScale, highestDensity * state.PixelsPerUnit / rows);
}

double TFitHeightCache::ScaleFor(const SimulationState& state) {
    const bool samePacket = valid_ && coefficients_ == state.Coefficients && mass_ == state.Mass &&
                            springConstant_ == state.SpringConstant;
    const bool sameSize = width_ == state.AreaWidth && height_ == state.AreaHeight;
    if (samePacket && sameSize) {
        sizeSettled_ = false;
        return scale_;
    }
    // The area spans the same metres at any size: the peak found at the last
    // size stands until this one has settled.
    if (samePacket && !sizeSettled_)
        return FittedDensityScale(state, highest_);
    sizeSettled_ = false;
    highest_ = HighestDensityOverPeriod(state, InstantsToResolvePeriod(state.Coefficients));
    scale_ = FittedDensityScale(state, highest_);
    coefficients_ = state.Coefficients;
    mass_ = state.Mass;
    springConstant_ = state.SpringConstant;
    width_ = state.AreaWidth;
    height_ = state.AreaHeight;
    // A packet not yet tabulated gives no peak to remember.
    valid_ = state.PacketReady && EigenTableIsCurrent(state);
    return scale_;
}
