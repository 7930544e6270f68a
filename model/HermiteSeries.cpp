/*
 * Computes the squared magnitude of a complex-weighted sum of Hermite functions at many points.
 * The weights are split into real and imaginary arrays, and each block of points runs the
 * recurrence once, adding every state to two running sums as it appears. Since the functions
 * themselves are real, the two sums stay independent until they are squared and added at the end.
 */
#include "HermiteSeries.h"
#include "Extended.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct RecurrenceFactors {
    std::array<double, MaxStateCount> Rising{};   // √(2/(n+1))
    std::array<double, MaxStateCount> Falling{};  // √(n/(n+1))
};

// Computed once in extended precision, then rounded to double, the type the vector loop works in.
const RecurrenceFactors& Factors() {
    static const RecurrenceFactors factors = [] {
        RecurrenceFactors f;
        for (int n = 0; n < MaxStateCount; ++n) {
            f.Rising[n] = static_cast<double>(std::sqrt(2.0_x / (n + 1)));
            f.Falling[n] = static_cast<double>(std::sqrt(static_cast<Extended>(n) / (n + 1)));
        }
        return f;
    }();
    return factors;
}

// π^(−1/4): h_0(0).
const double GroundPeak = static_cast<double>(std::pow(std::numbers::pi_v<Extended>, -0.25_x));

} // namespace

void HermiteSeriesSquares(const Expansion& weights, const double* xi, double* squares, std::size_t count) {
    // States above the last non-zero weight add nothing: stop the recurrence there.
    int states = weights.States();
    // With all weights zero this reaches 0, the state loop does not run and every result is 0.
    while (states > 0 && weights[states - 1] == 0.0)
        --states;
    // Taken from the full basis, not the trimmed count, so trailing zero weights do not move the
    // cut-off.
    const double negligibleXi = NegligibleHermiteXi(weights.States());
    std::vector<double> real(static_cast<std::size_t>(states)), imaginary(static_cast<std::size_t>(states));
    for (int n = 0; n < states; ++n) {
        real[n] = weights[n].real();
        imaginary[n] = weights[n].imag();
    }
    const RecurrenceFactors& factors = Factors();

    // Points go through in blocks, states in the outer loop, so the loop over
    // a block's independent points runs in vector registers.
    constexpr std::size_t Block = 256;
    std::array<double, Block> x, current, previous, sumReal, sumImaginary;
    for (std::size_t first = 0; first < count; first += Block) {
        const std::size_t size = std::min(Block, count - first);
        for (std::size_t i = 0; i < size; ++i) {
            const double at = xi[first + i];
            // A NaN fails the comparison and so gives 0 as well.
            const bool negligible = !(std::fabs(at) <= negligibleXi);
            x[i] = negligible ? 0.0 : at;
            current[i] = negligible ? 0.0 : GroundPeak * std::exp(-0.5 * at * at);
            previous[i] = 0.0;
            sumReal[i] = 0.0;
            sumImaginary[i] = 0.0;
        }
        for (int n = 0; n < states; ++n) {
            const double wr = real[n], wi = imaginary[n];
            const double rising = factors.Rising[n], falling = factors.Falling[n];
#pragma omp simd
            for (std::size_t i = 0; i < size; ++i) {
                sumReal[i] += wr * current[i];
                sumImaginary[i] += wi * current[i];
                const double next = rising * x[i] * current[i] - falling * previous[i];
                previous[i] = current[i];
                current[i] = next;
            }
        }
        // Written only after the whole block of xi has been read, which is what lets squares and
        // xi be the same array.
        for (std::size_t i = 0; i < size; ++i)
            squares[first + i] = sumReal[i] * sumReal[i] + sumImaginary[i] * sumImaginary[i];
    }
}
