#include "OscillatorScales.h"

#include "FloatingPointFault.h"
#include "PhysicalConstants.h"

#include <cmath>
#include <numbers>

OscillatorScales ScalesOf(double mass, double springConstant) {
    if (!(std::isfinite(mass) && std::isfinite(springConstant) && mass > 0.0 && springConstant > 0.0))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    const long double omega = std::sqrt(static_cast<long double>(springConstant) / mass);
    const long double massOmega = std::sqrt(static_cast<long double>(springConstant) * mass);
    OscillatorScales scales;
    scales.AngularFrequency = static_cast<double>(omega);
    scales.Period = static_cast<double>(2.0L * std::numbers::pi_v<long double> / omega);
    scales.EnergyQuantum = static_cast<double>(HBar * omega);
    scales.Length = static_cast<double>(std::sqrt(HBar / massOmega));
    scales.MomentumUnit = static_cast<double>(std::sqrt(HBar * massOmega));
    return scales;
}
