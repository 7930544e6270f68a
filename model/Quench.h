#pragma once

// A sudden change of the oscillator that keeps the state: Ψ at the instant of
// the change, unchanged, expanded on the new oscillator's eigenstates. A
// ground state quenched to a stiffer spring then breathes at twice the new
// frequency; that is how squeezed states are made.

#include "Expansion.h"

// The amplitudes on the new oscillator (new mass kg, new spring N/m) of the
// state whose amplitudes on the old one are `amplitudesNow` at the instant of
// the change. They play from t = 0 at that instant. Their squares sum to what
// the new basis holds of the state: less than before when it needs levels
// past the last.
Expansion ReexpandOnOscillator(const Expansion& amplitudesNow, double oldMass, double oldSpringConstant,
                               double newMass, double newSpringConstant);
