#include "Quench.h"

#include "OscillatorScales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// Beyond this many natural lengths every ψ_n with n < 100 is below 1e-60
// (the top level turns at √199 ≈ 14.1); a larger basis reaches farther by
// the growth of its top level's turning point (1e-82 at 200 states, 1e-95 at 400).
double ReachInLengths(int states) { return 26.0 + ReachBeyondDefault(states); }
// The grid's step against the shorter natural length: the product of two
// states oscillates at most 2√(2N − 1) rad per length (28 at 100 states, 57
// at 400), and the trapezoid rule on such smooth, vanishing functions is
// exact far below a step of π/57.
constexpr double StepInLengths = 0.02;

// Walks the normalised Hermite functions h_0, h_1, ... at one ξ.
class HermiteWalk {
public:
    explicit HermiteWalk(double xi)
        : xi_(xi), current_(std::pow(std::numbers::pi, -0.25) * std::exp(-0.5 * xi * xi)) {}
    double Value() const { return current_; }
    void Next(int n) {  // from h_n to h_{n+1}
        const double next = std::sqrt(2.0 / (n + 1)) * xi_ * current_ - std::sqrt(n / (n + 1.0)) * previous_;
        previous_ = current_;
        current_ = next;
    }

private:
    double xi_;
    double previous_ = 0.0;
    double current_;
};

}  // namespace

Expansion ReexpandOnOscillator(const Expansion& amplitudesNow, double oldMass, double oldSpringConstant,
                               double newMass, double newSpringConstant) {
    const double oldLength = ScalesOf(oldMass, oldSpringConstant).Length;  // m
    const double newLength = ScalesOf(newMass, newSpringConstant).Length;  // m
    const int basis = amplitudesNow.States();
    const double reach = ReachInLengths(basis) * std::max(oldLength, newLength);
    const double step = StepInLengths * std::min(oldLength, newLength);
    const int points = 2 * static_cast<int>(std::ceil(reach / step)) + 1;
    int states = basis;
    while (states > 0 && amplitudesNow[states - 1] == 0.0)
        --states;

    // c'_k = ∫ ψ'_k(x) Ψ(x) dx, with ψ_n(x) = h_n(x/ℓ)/√ℓ: Ψ on the grid
    // first, then each new state against it, O(states × points).
    Expansion result(basis);
    for (int i = 0; i < points; ++i) {
        const double x = (i - (points - 1) / 2) * step;
        HermiteWalk old(x / oldLength);
        std::complex<double> psi = 0.0;
        for (int n = 0; n < states; ++n) {
            psi += amplitudesNow[n] * old.Value();
            old.Next(n);
        }
        psi /= std::sqrt(oldLength);
        HermiteWalk fresh(x / newLength);
        const double weight = step / std::sqrt(newLength);
        for (int k = 0; k < basis; ++k) {
            result[k] += psi * (fresh.Value() * weight);
            fresh.Next(k);
        }
    }
    return result;
}
