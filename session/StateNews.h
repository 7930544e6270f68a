#pragma once

// The lines both editions show and say about the state that plays: how it
// was made, and what a release tells a listener.

#include <string>

class TSession;

// "Superposition of n = 0 and m = 1, beat period 6.283 s", "Drawn Gaussian;
// Δx/Δx₀ = 1.000, coherent width", or "No state plays: draw a packet."
std::string InitialStateText(const TSession& session);

// What a listener hears when a state starts: "Drawn Gaussian released at
// x = 0.52 m, height 1.23 per m", "Playing: Eigenstate n = 3"; "" after a
// measurement, whose outcome is told instead.
std::string ReleaseNewsText(const TSession& session);

// What a listener hears when the instant changes without playing (a step,
// Go to Time, Back to Release): "t = 0.400 s".
std::string TimeNewsText(double simTime);
