#pragma once

// A frame for paper: the session's last snapshot planned in the handout's
// colours, with the axes (x in metres, the density per metre) and a title
// line naming the oscillator, the state and the instant, so a printed
// picture says what it shows.

#include "FramePlan.h"
#include "Recipe.h"
#include "SimulationState.h"

#include <string>

class TSession;

// The session's view and overlays, the axes added, in HandoutPalette.
TFramePlan PlanHandoutFrame(TSession& session);

// "m = 1.00 × 10⁻³⁴ kg; k = 4.00 × 10⁻³⁴ N/m; Gaussian at x₀ = 0.50 m, Δx = 0.31 m; t = 0.250 s";
// without a packet only the oscillator. A narrow picture breaks it after a
// semicolon.
std::string HandoutTitle(const SimulationState& state, const TInitialState& initial, double simTime);

// A value as "1.00 × 10⁻³⁴" with `decimals` decimals in the mantissa.
std::string PowerOfTenText(double value, int decimals);

// What the playing state is, from its recipe: "eigenstate n = 3", ...
std::string StateTitle(const TInitialState& initial);
