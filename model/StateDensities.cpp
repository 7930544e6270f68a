/*
 * Evaluates a state's position and momentum densities through one shared routine. Each caller
 * supplies an inverse unit that makes its coordinate dimensionless, and the momentum side first
 * turns the amplitudes by powers of −i. The single-point functions pass their argument as an array
 * of length one, so they follow the same path as the grid versions.
 */
#include "StateDensities.h"

#include "HermiteSeries.h"
#include "OscillatorScales.h"

#include <complex>

namespace {

// Σ w_n h_n(ξ) with ξ = scale · value, squared and times scale: the density
// per unit of value.
void FillDensity(const Expansion& weights, double scale, const double* values, double* densities,
                 std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        densities[i] = scale * values[i];
    // The buffer holds the scaled points on entry and the squares on return, so the series routine
    // must accept one pointer for both.
    HermiteSeriesSquares(weights, densities, densities, count);
    // Squaring the eigenfunctions' factor scale^(1/2) leaves one factor of scale.
    for (std::size_t i = 0; i < count; ++i)
        densities[i] *= scale;
}

// (−i)ⁿ a_n: the weights of the momentum eigenfunctions.
Expansion MomentumWeights(const Expansion& amplitudes) {
    Expansion weights(amplitudes.States());
    for (int n = 0; n < amplitudes.States(); ++n) {
        const std::complex<double> a = amplitudes[n];
        // Powers of −i repeat every four levels, so swapping parts and signs turns without
        // rounding: at n = 1, 3 + 4i becomes 4 − 3i.
        switch (n % 4) {
        case 0: weights[n] = a; break;
        case 1: weights[n] = {a.imag(), -a.real()}; break;
        case 2: weights[n] = -a; break;
        default: weights[n] = {-a.imag(), a.real()}; break;
        }
    }
    return weights;
}

double InverseLength(double mass, double springConstant) { return 1.0 / ScalesOf(mass, springConstant).Length; }

// ℓ/ħ, (kg m/s)^-1.
double InverseMomentumUnit(double mass, double springConstant) {
    return 1.0 / ScalesOf(mass, springConstant).MomentumUnit;
}

} // namespace

double PositionDensity(const Expansion& amplitudes, double mass, double springConstant, double x) {
    double density = 0.0;
    FillDensity(amplitudes, InverseLength(mass, springConstant), &x, &density, 1);
    return density;
}

void FillPositionDensity(const Expansion& amplitudes, double mass, double springConstant,
                         const std::vector<double>& positions, std::vector<double>& densities) {
    densities.resize(positions.size());
    FillDensity(amplitudes, InverseLength(mass, springConstant), positions.data(), densities.data(),
                positions.size());
}

double MomentumDensity(const Expansion& amplitudes, double mass, double springConstant, double p) {
    double density = 0.0;
    FillDensity(MomentumWeights(amplitudes), InverseMomentumUnit(mass, springConstant), &p, &density, 1);
    return density;
}

void FillMomentumDensity(const Expansion& amplitudes, double mass, double springConstant,
                         const std::vector<double>& momenta, std::vector<double>& densities) {
    // Resizing must come before data() is taken, since it may move the storage.
    densities.resize(momenta.size());
    FillDensity(MomentumWeights(amplitudes), InverseMomentumUnit(mass, springConstant), momenta.data(),
                densities.data(), momenta.size());
}
