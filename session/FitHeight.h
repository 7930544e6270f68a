#pragma once

// The density scale under which the highest peak of the current packet over
// a whole period stands a little below the top of the drawing area, however
// high or low the packet is, found once per packet, oscillator and settled
// area size and then kept.

#include "Expansion.h"
#include "SimulationState.h"

#include <cstdint>

// A live resize sends size after size: the fitted height searches the peak
// again only once the size has stayed put this long (ms).
inline constexpr int FitHeightSettleMs = 150;

// The highest |Ψ(x, t)|² (m^-1) at any tabulated column over one period
// 2π/ω, from `instants` evenly spaced instants. 0 without a packet.
double HighestDensityOverPeriod(const SimulationState& state, int instants);

// How many instants resolve the fastest beat of the states the packet holds.
int InstantsToResolvePeriod(const Expansion& coefficients);

// The plotted unit of densities (m^-1) under which the period's highest peak
// stands a little below the top row: larger than DensityScale for a peak the
// area cannot hold, smaller for a low one, which then grows to the same
// height. DensityScale when there is no peak to fit.
double FittedDensityScale(const SimulationState& state, double highestDensity);

// The plotted unit of Re Ψ and Im Ψ (m^-1/2) that goes with a fitted density
// scale: their largest value over the period, √ of the highest density,
// stands a little inside the half of the area above and below their zero at
// mid-height, so they stay in sight however far the density was magnified.
double FittedWaveScale(const SimulationState& state, double fittedDensityScale);

class TFitHeightCache {
public:
    // The fitted scale for the state. The peak is searched again when the
    // packet or the oscillator has changed, or the area's size once it has
    // settled; while a resize goes on the last peak is fitted to each new
    // height, a search per step being far slower than the step.
    double ScaleFor(const SimulationState& state);
    // The area's size has stopped changing: the next call searches its peak.
    void SizeSettled() { sizeSettled_ = true; }

private:
    bool valid_ = false;
    bool sizeSettled_ = false;
    double highest_ = 0.0;  // m^-1: the peak found at width_ × height_
    Expansion coefficients_{};
    double mass_ = 0.0;
    double springConstant_ = 0.0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    double scale_ = 0.0;
};
