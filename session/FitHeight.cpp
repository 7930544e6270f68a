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
    int lowest = coefficients.States();
    int highest = -1;
    for (int n = 0; n < coefficients.States(); ++n)
        if (std::norm(coefficients[n]) > Negligible) {
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    const int span = highest >= lowest ? highest - lowest : 0;
    return std::clamp(8 * span, 64, 800);
}

namespace {

constexpr double Headroom = 0.05;  // of the height the curve may use

// Below this (m^-1) the highest density is rounding noise, not a peak worth
// magnifying.
constexpr double LeastFittedDensity = 1e-9;

// Rows from the zero of Re Ψ and Im Ψ at mid-height to the nearer edge.
int WaveHalfRows(const SimulationState& state) {
    const int middle = state.AreaHeight / 2;
    return std::min(middle, state.BaseY - middle);
}

}  // namespace

double FittedDensityScale(const SimulationState& state, double highestDensity) {
    const double rows = state.BaseY * (1.0 - Headroom);
    if (!(highestDensity > LeastFittedDensity) || !std::isfinite(highestDensity) || rows <= 0.0 ||
        state.PixelsPerUnit <= 0.0)
        return DensityScale;
    return highestDensity * state.PixelsPerUnit / rows;
}

double FittedWaveScale(const SimulationState& state, double fittedDensityScale) {
    // The density scale was fitted so the highest density d stands at
    // BaseY × (1 − Headroom) rows: d follows back from it.
    const double rows = state.BaseY * (1.0 - Headroom);
    const double halfRows = WaveHalfRows(state) * (1.0 - Headroom);
    if (rows <= 0.0 || halfRows <= 0.0 || state.PixelsPerUnit <= 0.0 || !(fittedDensityScale > 0.0))
        return fittedDensityScale;
    const double highestDensity = fittedDensityScale * rows / state.PixelsPerUnit;
    return std::sqrt(highestDensity) * state.PixelsPerUnit / halfRows;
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
