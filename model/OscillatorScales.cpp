/*
 * Derives the oscillator's scales from ω = √(k/m) and mω = √(km), kept in extended precision and
 * rounded to double only when stored.
 */
#include "OscillatorScales.h"
#include "Extended.h"

#include "FloatingPointFault.h"
#include "PhysicalConstants.h"

#include <cmath>
#include <numbers>

OscillatorScales ScalesOf(double mass, double springConstant) {
    // Checked first, because the divisions and roots below need positive, finite values.
    if (!(std::isfinite(mass) && std::isfinite(springConstant) && mass > 0.0 && springConstant > 0.0))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    const Extended omega = std::sqrt(static_cast<Extended>(springConstant) / mass);
    const Extended massOmega = std::sqrt(static_cast<Extended>(springConstant) * mass);
    OscillatorScales scales;
    scales.AngularFrequency = static_cast<double>(omega);
    scales.Period = static_cast<double>(2.0_x * std::numbers::pi_v<Extended> / omega);
    scales.EnergyQuantum = static_cast<double>(HBar * omega);
    // With m = 1e-34 and k = 4e-34, mω = 2e-34 and ℓ ≈ 0.726 m.
    scales.Length = static_cast<double>(std::sqrt(HBar / massOmega));
    scales.MomentumUnit = static_cast<double>(std::sqrt(HBar * massOmega));
    return scales;
}
