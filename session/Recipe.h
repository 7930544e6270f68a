#pragma once

// How the playing state was made: the kind of state and its parameters, so
// it can be played again at another mass and spring constant, described, and
// written beside its data.

#include <string>

enum class TInitialKind { DrawnGaussian, Coherent, Kicked, Eigenstate, Superposition, MeasuredEnergy, MeasuredPosition };

struct TInitialState {
    TInitialKind Kind = TInitialKind::DrawnGaussian;
    double Amplitude = 0.0;  // m^-1/2: the Gaussian's peak A (Gaussian kinds)
    double Center = 0.0;     // m
    double Alpha = 0.0;      // m^-2
    double Velocity = 0.0;   // m/s: starting velocity of a kicked packet
    int N = 0;               // the eigenstate, or the first of a superposition
    int M = 0;               // the second state of a superposition
};

// The kinds that are a Gaussian A exp(−α (x − x0)²), perhaps moving.
bool IsGaussianKind(TInitialKind kind);

// A short name of the kind, lower case, for files: "drawn Gaussian", "eigenstate", ...
std::string KindName(TInitialKind kind);
