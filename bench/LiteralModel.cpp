/*
 * Computes harmonic-oscillator eigenfunctions, a starting wave's coefficients in them, and the
 * density at a later time. EigenFunction feeds both FillEigenTable and the integrand of
 * ComputeCoefficients. DensityAt combines such a table with the coefficients held in the state,
 * not with the array ComputeCoefficients returns, so the state's own must be filled beforehand.
 */
#include "LiteralModel.h"

#include "Eigenstates.h"
#include "MyMath.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <cmath>
#include <numbers>

namespace literal {

double EigenFunction(const SimulationState& state, int n, double x) {
    // √(k·m) equals m·ω, since ω = √(k/m).
    const long double massOmega = std::sqrt(static_cast<long double>(state.SpringConstant) * state.Mass);
    const long double a = std::sqrt(massOmega / HBar);
    const double xi = static_cast<double>(a * x);
    const long double normalisation =
        std::pow(massOmega / PiHBar, 0.25L) / std::sqrt(Factorial(n) * std::ldexp(1.0L, n));
    return static_cast<double>(normalisation * ::Hermite(n, xi) * std::exp(-static_cast<long double>(xi) * xi / 2));
}

std::vector<double> FillEigenTable(const SimulationState& state) {
    // A width of 408 gives 407 columns, so state 1 starts at index 407; a width of 0 gives an
    // empty table, not a negative size.
    const int columns = std::max(0, state.AreaWidth - 1);
    std::vector<double> table(static_cast<std::size_t>(columns) * DefaultStateCount);
    for (int n = 0; n < DefaultStateCount; ++n)
        for (int c = 1; c <= columns; ++c)
            table[static_cast<std::size_t>(n) * columns + c - 1] = literal::EigenFunction(state, n, ColumnToX(state, c));
    return table;
}

namespace {
template <class F>
double AcceptFirstAgreement(int& context, double a, double b, double tolerance, F&& f) {
    double previous = Simpson(2, context, a, b, f);
    uint32_t n = 4;
    double current = Simpson(n, context, a, b, f);
    // Each round doubles Simpson's count (2, 4, 8, …) and compares only the last two results; the
    // finer one is returned.
    while (std::fabs(current - previous) > tolerance) {
        previous = current;
        n *= 2;
        current = Simpson(n, context, a, b, f);
    }
    return current;
}
} // namespace

std::array<double, DefaultStateCount> ComputeCoefficients(const SimulationState& state) {
    const long double l = 10.0L * std::numbers::ln10_v<long double>;
    // w solves Amplitude · exp(−Alpha · w²) = 1e-10, which sets how far the window reaches either
    // side of Center.
    const double w = static_cast<double>(std::sqrt((std::log(static_cast<long double>(state.Amplitude)) + l) / state.Alpha));
    auto integrand = [&](int& n, double x) {
        return static_cast<double>(static_cast<long double>(literal::EigenFunction(state, n, x)) * InitialWave(state, x));
    };
    std::array<double, DefaultStateCount> coefficients{};
    for (int n = 0; n < DefaultStateCount; ++n)
        coefficients[n] = AcceptFirstAgreement(n, state.Center - w, state.Center + w, 1e-12, integrand);
    return coefficients;
}

double DensityAt(const SimulationState& state, const std::vector<double>& table, int column, double simTime) {
    const int columns = std::max(0, state.AreaWidth - 1);
    double re = 0, im = 0;
    for (int n = 0; n < DefaultStateCount; ++n) {
        const double e =
            static_cast<double>(std::sqrt(static_cast<long double>(state.SpringConstant) / state.Mass) * (n + 0.5L));
        const double v = state.Coefficients[n].real() * table[static_cast<std::size_t>(n) * columns + column - 1];
        // v is real, so turning the phases by +e·t rather than −e·t only flips the sign of im,
        // which the squares drop.
        re = static_cast<double>(re + std::cos(static_cast<long double>(e) * simTime) * v);
        im = static_cast<double>(im + std::sin(static_cast<long double>(e) * simTime) * v);
    }
    return re * re + im * im;
}

} // namespace literal
