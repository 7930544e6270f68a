/*
 * Restores default controls and constants, clearing PacketReady so leftover coefficients count as
 * stale.
 */
#include "SimulationState.h"

void InitialiseState(SimulationState& state) {
    state.Dragging = false;
    state.PacketReady = false;
    state.ColumnStep = DefaultColumnStep;
    state.Mass = DefaultMass;
    state.SpringConstant = DefaultSpringConstant;
    state.PlaySpeed = 1.0;
}
