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

// W in units of the oscillator, per dX dP, at any point of one state. What
// does not depend on the point is worked out once: the pairs a_{n+k} a_n*
// and the recurrence's square roots, so a grid costs a few multiplications
// per pair and point.
class DimensionlessWigner {
public:
    explicit DimensionlessWigner(const Expansion& a) {
        states_ = StateCount;
        while (states_ > 0 && a[states_ - 1] == 0.0)
            --states_;
        // Row k holds n = 0 .. states − 1 − k: (−1)ⁿ a_{n+k} a_n* (doubled for k > 0,
        // as |n⟩⟨n+k| adds the conjugate), √(n(n+k)) and 1/√((n+1)(n+1+k)).
        for (int k = 0; k < states_; ++k) {
            halfLogFactorials_.push_back(0.5 * std::lgamma(k + 1.0));
            for (int n = 0; n + k < states_; ++n) {
                const std::complex<double> pair = a[n + k] * std::conj(a[n]) * (k == 0 ? 1.0 : 2.0);
                pairs_.push_back(n % 2 == 0 ? pair : -pair);
                below_.push_back(std::sqrt(n * (n + k + 0.0)));
                above_.push_back(1.0 / std::sqrt((n + 1.0) * (n + 1.0 + k)));
            }
        }
    }

    double operator()(double X, double P) const {
        const double z = 2.0 * (X * X + P * P);
        const double theta = std::atan2(P, X);
        const double logZ = z > 0.0 ? std::log(z) : 0.0;
        double sum = 0.0;
        std::size_t at = 0;
        for (int k = 0; k < states_; ++k) {
            // f_0^k = z^(k/2) e^(−z/2) / √(k!), through logarithms so neither
            // the power nor the factorial overflows.
            double previous = 0.0;
            double current = z > 0.0 ? std::exp(0.5 * k * logZ - 0.5 * z - halfLogFactorials_[k])
                                     : (k == 0 ? 1.0 : 0.0);
            std::complex<double> diagonal = 0.0;
            for (int n = 0; n + k < states_; ++n, ++at) {
                diagonal += pairs_[at] * current;
                const double next = ((2.0 * n + 1.0 + k - z) * current - below_[at] * previous) * above_[at];
                previous = current;
                current = next;
            }
            // e^(−ikθ) from √2 (X − iP) = √z e^(−iθ).
            sum += k == 0 ? diagonal.real() : (diagonal * std::polar(1.0, -k * theta)).real();
        }
        return sum / std::numbers::pi;
    }

private:
    int states_ = 0;
    std::vector<std::complex<double>> pairs_;
    std::vector<double> below_, above_, halfLogFactorials_;
};

}  // namespace

double WignerAt(const Expansion& amplitudes, double mass, double springConstant, double x, double p) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    return DimensionlessWigner(amplitudes)(x / scales.Length, p / scales.MomentumUnit) / PlanckBar;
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
    const DimensionlessWigner wigner(amplitudes);
    for (int row = 0; row < grid.Rows; ++row)
        for (int column = 0; column < grid.Columns; ++column) {
            const double value =
                wigner(grid.XAt(column) / scales.Length, grid.PAt(row) / scales.MomentumUnit) / PlanckBar;
            grid.Values[static_cast<std::size_t>(row) * grid.Columns + column] = value;
            grid.Minimum = std::min(grid.Minimum, value);
            grid.Maximum = std::max(grid.Maximum, value);
        }
    return grid;
}
