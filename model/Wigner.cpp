#include "Wigner.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// A grid reaches at least this many natural units from the centre.
constexpr double LeastReach = 3.0;  // ℓ and ħ/ℓ
constexpr double SpreadsCovered = 4.0;
constexpr double PlanckBar = static_cast<double>(HBar);  // J s

// Levels above the last whose weight is more than this share of the whole
// add nothing W could show: |a_n| below 1e-15 of the norm.
constexpr double NegligibleWeight = 1e-30;
// Points worked out side by side: their recurrences are independent, so
// the processor runs them at once instead of waiting on one chain.
constexpr int Batch = 16;

// W in units of the oscillator, per dX dP, at any point of one state. What
// does not depend on the point is worked out once: the pairs a_{n+k} a_n*
// and the recurrence's square roots, so a grid costs a few multiplications
// per pair and point.
class DimensionlessWigner {
public:
    explicit DimensionlessWigner(const Expansion& a) {
        double total = 0.0;
        for (const std::complex<double>& c : a)
            total += std::norm(c);
        states_ = a.States();
        while (states_ > 0 && !(std::norm(a[states_ - 1]) > NegligibleWeight * total))
            --states_;
        // Row k holds n = 0 .. states − 1 − k: (−1)ⁿ a_{n+k} a_n* (doubled for k > 0,
        // as |n⟩⟨n+k| adds the conjugate), √(n(n+k)) and 1/√((n+1)(n+1+k)).
        for (int k = 0; k < states_; ++k) {
            halfLogFactorials_.push_back(0.5 * std::lgamma(k + 1.0));
            for (int n = 0; n + k < states_; ++n) {
                const std::complex<double> pair = a[n + k] * std::conj(a[n]) * (k == 0 ? 1.0 : 2.0);
                pairReal_.push_back(n % 2 == 0 ? pair.real() : -pair.real());
                pairImaginary_.push_back(n % 2 == 0 ? pair.imag() : -pair.imag());
                below_.push_back(std::sqrt(n * (n + k + 0.0)));
                above_.push_back(1.0 / std::sqrt((n + 1.0) * (n + 1.0 + k)));
            }
        }
    }

    double operator()(double X, double P) const {
        double w = 0.0;
        Evaluate(&X, &P, &w, 1);
        return w;
    }

    // W at `count` points (X[i], P[i]) into w[i].
    void Evaluate(const double* X, const double* P, double* w, int count) const {
        for (int start = 0; start < count; start += Batch)
            EvaluateBatch(X + start, P + start, w + start, std::min(Batch, count - start));
    }

private:
    void EvaluateBatch(const double* X, const double* P, double* w, int count) const {
        double z[Batch], logZ[Batch], sum[Batch], previous[Batch], current[Batch], re[Batch], im[Batch];
        std::complex<double> step[Batch], turn[Batch];
        for (int j = 0; j < count; ++j) {
            z[j] = 2.0 * (X[j] * X[j] + P[j] * P[j]);
            logZ[j] = z[j] > 0.0 ? std::log(z[j]) : 0.0;
            sum[j] = 0.0;
            // e^(−ikθ) from √2 (X − iP) = √z e^(−iθ), turned on by one step a level.
            step[j] = std::polar(1.0, -std::atan2(P[j], X[j]));
            turn[j] = 1.0;
        }
        std::size_t at = 0;
        for (int k = 0; k < states_; ++k) {
            for (int j = 0; j < count; ++j) {
                // f_0^k = z^(k/2) e^(−z/2) / √(k!), through logarithms so neither
                // the power nor the factorial overflows.
                previous[j] = 0.0;
                current[j] = z[j] > 0.0 ? std::exp(0.5 * k * logZ[j] - 0.5 * z[j] - halfLogFactorials_[k])
                                        : (k == 0 ? 1.0 : 0.0);
                re[j] = im[j] = 0.0;
            }
            for (int n = 0; n + k < states_; ++n, ++at) {
                const double pairRe = pairReal_[at], pairIm = pairImaginary_[at];
                const double lift = 2.0 * n + 1.0 + k, below = below_[at], above = above_[at];
                for (int j = 0; j < count; ++j) {
                    re[j] += pairRe * current[j];
                    im[j] += pairIm * current[j];
                    const double next = ((lift - z[j]) * current[j] - below * previous[j]) * above;
                    previous[j] = current[j];
                    current[j] = next;
                }
            }
            for (int j = 0; j < count; ++j) {
                sum[j] += re[j] * turn[j].real() - im[j] * turn[j].imag();
                turn[j] *= step[j];
            }
        }
        for (int j = 0; j < count; ++j)
            w[j] = sum[j] / std::numbers::pi;
    }

    int states_ = 0;
    std::vector<double> pairReal_, pairImaginary_;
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
    std::vector<double> X(grid.Columns), P(grid.Columns);
    for (int column = 0; column < grid.Columns; ++column)
        X[column] = grid.XAt(column) / scales.Length;
    for (int row = 0; row < grid.Rows; ++row) {
        std::fill(P.begin(), P.end(), grid.PAt(row) / scales.MomentumUnit);
        double* values = grid.Values.data() + static_cast<std::size_t>(row) * grid.Columns;
        wigner.Evaluate(X.data(), P.data(), values, grid.Columns);
        for (int column = 0; column < grid.Columns; ++column) {
            values[column] /= PlanckBar;
            grid.Minimum = std::min(grid.Minimum, values[column]);
            grid.Maximum = std::max(grid.Maximum, values[column]);
        }
    }
    return grid;
}
