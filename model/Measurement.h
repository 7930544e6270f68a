#pragma once

// Measuring the energy or the position of the state the expansion describes.
// Outcomes follow the part of the state the basis's eigenstates hold: the
// probabilities are divided by that share, Σ|c_n|².

#include "Expansion.h"
#include "MeasurementGenerator.h"

#include <algorithm>
#include <vector>

// Σ|c_n|², dimensionless: 1 for a state the basis holds whole.
double BasisShare(const Expansion& coefficients);

// E_n = (n + ½) ħω, J.
double EnergyOfLevel(int n, double mass, double springConstant);

// The levels an energy measurement finds, n with probability |c_n|²/Σ|c_k|².
// Throws the invalid-operation fault for an expansion that is all 0 or not
// finite: it has nothing to find.
class EnergyDistribution {
public:
    explicit EnergyDistribution(const Expansion& coefficients);

    int Draw(MeasurementGenerator& generator) const;
    double Probability(int n) const { return probability_[n]; }

private:
    std::vector<double> probability_;  // one per state of the basis
    std::vector<double> cumulative_;
};

// One energy measurement. The state it leaves is EigenstateExpansion(n).
int DrawEnergyLevel(const Expansion& coefficients, MeasurementGenerator& generator);

// Where a position measurement finds the particle at one instant: x (m) with
// density |Ψ(x, t)|²/Σ|a_n|², Ψ = Σ a_n ψ_n, from the amplitudes
// a_n(t) = c_n e^{−i(n + ½)ωt}. The density is sampled on a fine grid over
// the line where ψ_0 .. ψ_{N−1} live and drawn exactly from its piecewise-linear
// interpolation. Throws the invalid-operation fault for amplitudes that are
// all 0 or not finite, or a non-positive mass or spring constant.
class PositionDistribution {
public:
    // Intervals of the grid over the reach: about 40 points per oscillation
    // of the fastest density, |ψ_99|² at x = 0, for 100 states; in proportion
    // to the count for more (the reach and the top wavenumber each grow as
    // √N, so their product no faster than N).
    static int GridIntervalsFor(int states) { return 8192 * std::max(states, DefaultStateCount) / DefaultStateCount; }

    PositionDistribution(const Expansion& amplitudes, double mass, double springConstant);

    double Draw(MeasurementGenerator& generator) const; // m
    double Low() const { return low_; }                  // m
    double High() const { return low_ + step_ * intervals_; } // m

private:
    int intervals_ = 0;
    double low_ = 0.0;  // m
    double step_ = 0.0; // m
    std::vector<double> density_;    // |Ψ|² at the grid points, m^-1, not yet divided by the share
    std::vector<double> cumulative_; // ∫ of the interpolated density up to each point
};

// One position measurement, m.
double DrawPosition(const Expansion& amplitudes, double mass, double springConstant,
                    MeasurementGenerator& generator);
