#pragma once

// The state at one instant as CSV text, the same for the window's export and
// the batch mode.

#include "FrameSnapshot.h"
#include "MeasurementChain.h"
#include "Recipe.h"
#include "SimulationState.h"

#include <string>

// CSV at the snapshot's instant: a '#' header with mass, spring constant,
// the state's recipe (its kind and that kind's parameters: centre, α and a
// kick's velocity, or the levels n and m), the measurements that made it
// (`measurements`, as a link writes them; none for a state not measured),
// t and the basis share; the table x_m,density_per_m,re_psi,im_psi,
// potential_J at every tabulated column 1 .. width − 1; a blank line; and the
// table n,c_n,c_n_squared,energy_J,c_n_im for every n of the basis, where c_n
// is the real part of the expansion coefficient at t = 0 and c_n_im its
// imaginary part.
// Numbers are in the C locale with 17 significant digits. The state must hold
// a packet whose table matches its drawing area.
std::string DataCsv(const SimulationState& state, const TInitialState& initial, const FrameSnapshot& snapshot,
                    const std::vector<TMeasurementStep>& measurements = {});

// The Wigner function W(x, p) at the snapshot's instant as CSV: the same
// header, then x_m,p_kg_m_s,wigner_per_J_s on a grid of `points` × `points`
// that holds the state and its classical orbit, rows of p from the lowest,
// each with x from the left; a line says how negative W goes.
std::string WignerCsv(const SimulationState& state, const TInitialState& initial, const FrameSnapshot& snapshot,
                      const std::vector<TMeasurementStep>& measurements = {}, int points = 81);

// True when the state has something DataCsv can describe.
bool HasExportableState(const SimulationState& state);
