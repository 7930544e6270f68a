#pragma once

// The oscillator's own units: times in periods T, lengths in ℓ = √(ħ/(mω)),
// energies in ħω and momenta in ħ/ℓ. In them a state's numbers are of order
// one whatever the mass and spring constant, so two oscillators compare.

#include "OscillatorScales.h"

#include <string_view>

enum class QuantityKind { Time, AngularFrequency, Energy, Length, Momentum, Other };

// The kind of a quantity written in the SI unit `unit` ("s", "rad/s", "J",
// "m", "kg m/s"); any other unit is Other, which has no natural unit.
QuantityKind KindOfSiUnit(std::string_view unit);

struct NaturalUnit {
    double Size = 1.0;           // the unit in SI: T in s, ℓ in m, ...
    const char* Name = nullptr;  // "T", "ℓ", "ħω", "ħ/ℓ", "rad/T"; null for Other
};

NaturalUnit NaturalUnitOf(QuantityKind kind, const OscillatorScales& scales);

// `si`, a quantity of `kind` in SI, in the oscillator's unit: si ÷ the unit.
// Other quantities come back unchanged.
double InNaturalUnits(double si, QuantityKind kind, const OscillatorScales& scales);
