#pragma once

// The scales one mass and spring constant give the oscillator: every readout
// of a state is measured against them.

struct OscillatorScales {
    double AngularFrequency = 0.0; // rad/s: ω = √(k/m)
    double Period = 0.0;           // s: T = 2π/ω
    double EnergyQuantum = 0.0;    // J: ħω, the spacing of the levels
    double Length = 0.0;           // m: ℓ = √(ħ/(mω)), the ground state's width scale
    double MomentumUnit = 0.0;     // kg m/s: ħ/ℓ = √(ħmω)
};

// Raises the invalid-operation fault unless mass (kg) and spring constant (N/m)
// are finite and positive: no oscillator has a zero or negative one.
OscillatorScales ScalesOf(double mass, double springConstant);
