#include "Wigner.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Outside this many natural units of the centre a grid need not reach: the
// top level's orbit has radius √(2·99 + 1) ≈ 14.1.
constexpr double LeastReach = 3.0;  // ℓ and ħ/ℓ
constexpr double SpreadsCovered = 4.0;
constexpr double PlanckBar = static_cast<double>(HBar);  // J s

// W in units of the oscillator, per dX dP.
double DimensionlessWigner(const Expansion& a, double X, double P) {
    int states = StateCount;
    while (states > 0 && a[states - 1] == 0.0)
        --states;
    const double z = 2.0 * (X * X + P * P);
    const double theta = std::atan2(P, X);
    double sum = 0.0;
    for (int k = 0; k < states; ++k) {
        // f_0^k = z^(k/2) e^(−z/2) / √(k!), through logarithms so neither
        // the power nor the factorial overflows.
        double previous = 0.0;
        double current = z > 0.0 ? std::exp(0.5 * k * std::log(z) - 0.5 * z - 0.5 * std::lgamma(k + 1.0))
                                 : (k == 0 ? 1.0 : 0.0);
        // e^(−ikθ) from √2 (X − iP) = √z e^(−iθ).
        const std::complex<double> turn = std::polar(1.0, -k * theta);
        double diagonal = 0.0;
        for (int n = 0; n + k < states; ++n) {
            const std::complex<double> pair = a[n + k] * std::conj(a[n]);
            const double weight = k == 0 ? pair.real() : 2.0 * (pair * turn).real();
            diagonal += (n % 2 == 0 ? weight : -weight) * current;
            const double next = ((2.0 * n + 1.0 + k - z) * current - std::sqrt(n * (n + k + 0.0)) * previous) /
                                std::sqrt((n + 1.0) * (n + 1.0 + k));
            previous = current;
            current = next;
        }
        sum += diagonal;
    }
    return sum / std::numbers::pi;
}

}  // namespace

double WignerAt(const Expansion& amplitudes, double mass, double springConstant, double x, double p) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    return DimensionlessWigner(amplitudes, x / scales.Length, p / scales.MomentumUnit) / PlanckBar;
}

double WignerGrid::XAt(int column) const {
    return Columns < 2 ? XLow : XLow + (XHigh - XLow) * column / (Columns - 1);
}

double WignerGrid::PAt(int row) const { return Rows < 2 ? PLow : PLow + (PHigh - PLow) * row / (Rows - 1); }

WignerGrid WignerOnGrid(const Expansion& amplitudes, double mass, double springConstant, int columns, int rows) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    const StateObservables state = ObservablesOf(amplitudes, mass, springConstant);
    const double centre = std::hypot(state.XMean / scales.Length, state.PMean / scales.MomentumUnit);
    const double spread = std::max(state.XSd / scales.Length, state.PSd / scales.MomentumUnit);
    const double reach = std::max(LeastReach, centre + SpreadsCovered * spread);
    WignerGrid grid;
    grid.XLow = -reach * scales.Length;
    grid.XHigh = reach * scales.Length;
    grid.PLow = -reach * scales.MomentumUnit;
    grid.PHigh = reach * scales.MomentumUnit;
    grid.Columns = std::max(1, columns);
    grid.Rows = std::max(1, rows);
    grid.Values.resize(static_cast<std::size_t>(grid.Columns) * grid.Rows);
    for (int row = 0; row < grid.Rows; ++row)
        for (int column = 0; column < grid.Columns; ++column) {
            const double value = DimensionlessWigner(amplitudes, grid.XAt(column) / scales.Length,
                                                     grid.PAt(row) / scales.MomentumUnit) /
                                 PlanckBar;
            grid.Values[static_cast<std::size_t>(row) * grid.Columns + column] = value;
            grid.Minimum = std::min(grid.Minimum, value);
            grid.Maximum = std::max(grid.Maximum, value);
        }
    return grid;
}
