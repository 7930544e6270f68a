#pragma once

// How the playing state was made: the kind of state and its parameters, so
// it can be played again at another mass and spring constant, described, and
// written beside its data.

#include "InitialStates.h"

#include <string>
#include <vector>

enum class TInitialKind {
    DrawnGaussian,
    Coherent,
    Kicked,
    Eigenstate,
    Superposition,
    MeasuredEnergy,
    MeasuredPosition,
    Levels,  // a superposition of chosen levels with amplitudes and phases
    Quenched,  // the state kept through a sudden change of the oscillator
};

struct TInitialState {
    TInitialKind Kind = TInitialKind::DrawnGaussian;
    double Amplitude = 0.0;  // m^-1/2: the Gaussian's peak A (Gaussian kinds)
    double Center = 0.0;     // m
    double Alpha = 0.0;      // m^-2
    double Velocity = 0.0;   // m/s: starting velocity of a kicked packet
    int N = 0;               // the eigenstate, or the first of a superposition
    int M = 0;               // the second state of a superposition
    std::vector<LevelWeight> Levels{};  // the levels as chosen, before normalising (Levels)
    // Quenched: the amplitudes on the new oscillator at the change (its t = 0),
    // the instant of the state before at which it came, and the oscillator
    // before it.
    Expansion Amplitudes{};
    double QuenchedAt = 0.0;      // s
    double MassBefore = 0.0;      // kg
    double SpringBefore = 0.0;    // N/m
};

// The levels as a request writes them: "0:1,1:1@90" (a phase only where not 0).
std::string LevelsText(const std::vector<LevelWeight>& levels);

// The kinds that are a Gaussian A exp(−α (x − x0)²), perhaps moving.
bool IsGaussianKind(TInitialKind kind);

// A short name of the kind, lower case, for files: "drawn Gaussian", "eigenstate", ...
std::string KindName(TInitialKind kind);
