/*
 * Finds the kind of a quantity from its SI unit, then the oscillator's own unit for that kind, and
 * divides by it.
 */
#include "NaturalUnits.h"

QuantityKind KindOfSiUnit(std::string_view unit) {
    if (unit == "s")
        return QuantityKind::Time;
    if (unit == "rad/s")
        return QuantityKind::AngularFrequency;
    if (unit == "J")
        return QuantityKind::Energy;
    if (unit == "m")
        return QuantityKind::Length;
    if (unit == "kg m/s")
        return QuantityKind::Momentum;
    return QuantityKind::Other;
}

NaturalUnit NaturalUnitOf(QuantityKind kind, const OscillatorScales& scales) {
    switch (kind) {
    case QuantityKind::Time:
        return {scales.Period, "T"};
    // With T = 2 s, ω = π rad/s becomes π ÷ 0.5 = 2π rad/T.
    case QuantityKind::AngularFrequency:
        // Radians a period: ω itself is 2π rad/T.
        return {1.0 / scales.Period, "rad/T"};
    case QuantityKind::Energy:
        return {scales.EnergyQuantum, "ħω"};
    case QuantityKind::Length:
        return {scales.Length, "ℓ"};
    case QuantityKind::Momentum:
        return {scales.MomentumUnit, "ħ/ℓ"};
    case QuantityKind::Other:
        break;
    }
    // Size 1 and a null name: dividing by this unit leaves the value as it is.
    return {};
}

double InNaturalUnits(double si, QuantityKind kind, const OscillatorScales& scales) {
    return si / NaturalUnitOf(kind, scales).Size;
}
