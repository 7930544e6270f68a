// A state's numbers in the oscillator's own units: each is its SI value
// divided by the unit, which for the eigenstates gives the textbook numbers
// whatever the mass and spring constant.

#include "InitialStates.h"
#include "NaturalUnits.h"
#include "Observables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// For three oscillators and two levels, ScalesOf and ObservablesOf supply SI values, KindOfSiUnit
// picks a kind from the SI unit's text, and that kind selects both the unit's name and its size.
// The converted value is checked twice: against theory, and against plain division by the size.
// The second test covers the kind that has no unit.
TEST(NaturalUnits, EigenstatesReadTheirTextbookNumbersForEveryOscillator) {
    const struct {
        double mass, spring;  // kg, N/m
    } oscillators[] = {{1e-34, 4e-34}, {1e-33, 2e-33}, {2.5e-33, 2e-32}};
    for (const auto& o : oscillators) {
        SCOPED_TRACE(testing::Message() << "m = " << o.mass << " kg, k = " << o.spring << " N/m");
        const OscillatorScales scales = ScalesOf(o.mass, o.spring);
        for (const int n : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "n = " << n);
            const StateObservables s = ObservablesOf(EigenstateExpansion(n), o.mass, o.spring);
            // Both spreads are √(n + ½) in their own units, so n = 3 gives √3.5 ≈ 1.871 for each,
            // and their product is (n + ½)ħ.
            const double spread = std::sqrt(n + 0.5);  // Δx in ℓ and Δp in ħ/ℓ
            const struct {
                const char* what;
                const char* siUnit;
                double si, natural;
                const char* name;
            } cases[] = {
                {"T", "s", scales.Period, 1.0, "T"},
                {"ω", "rad/s", scales.AngularFrequency, 2.0 * std::numbers::pi, "rad/T"},
                {"ħω", "J", scales.EnergyQuantum, 1.0, "ħω"},
                {"ℓ", "m", scales.Length, 1.0, "ℓ"},
                {"⟨E⟩", "J", s.Energy, n + 0.5, "ħω"},
                {"Δx", "m", s.XSd, spread, "ℓ"},
                {"Δp", "kg m/s", s.PSd, spread, "ħ/ℓ"},
                {"ħ/ℓ", "kg m/s", scales.MomentumUnit, 1.0, "ħ/ℓ"},
            };
            for (const auto& c : cases) {
                const QuantityKind kind = KindOfSiUnit(c.siUnit);
                const NaturalUnit unit = NaturalUnitOf(kind, scales);
                EXPECT_STREQ(unit.Name, c.name) << c.what;
                // The tolerance is relative because the expected numbers come from theory, while
                // the SI side carries the rounding of the expansion and the scales. For ω the
                // expected number is 2π, since ω·T = 2π.
                EXPECT_NEAR(InNaturalUnits(c.si, kind, scales), c.natural, 1e-9 * c.natural) << c.what;
                EXPECT_DOUBLE_EQ(InNaturalUnits(c.si, kind, scales), c.si / unit.Size) << c.what;
            }
        }
    }
}

TEST(NaturalUnits, QuantitiesWithoutAnOscillatorUnitStayInSi) {
    const OscillatorScales scales = ScalesOf(1e-33, 2e-33);
    for (const char* unit : {"1", "kg", "N/m", ""}) {
        EXPECT_EQ(KindOfSiUnit(unit), QuantityKind::Other) << unit;
        // A null name marks the absence of a unit, so a caller must test it before printing.
        EXPECT_EQ(NaturalUnitOf(QuantityKind::Other, scales).Name, nullptr);
        // Exact equality: the value has to pass through untouched.
        EXPECT_EQ(InNaturalUnits(0.75, QuantityKind::Other, scales), 0.75);
    }
}
