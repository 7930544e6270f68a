#pragma once

#include "Eigenstates.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "SimulationState.h"
#include "WavePacket.h"

#include <memory>

// The drawing area of the window at its design size.
inline constexpr int DesignWidth = 408;
inline constexpr int DesignHeight = 348;

// A fresh state on the design-size area with the controls at the given
// mass and spring positions (1 and 1 are the defaults).
inline std::unique_ptr<SimulationState> MakeDesignState(int massPosition = 1, int springPosition = 1) {
    auto state = std::make_unique<SimulationState>();
    InitialiseState(*state);
    state->Mass = MassAtPosition(massPosition);
    state->SpringConstant = SpringConstantAtPosition(springPosition);
    UpdateGeometry(*state, DesignWidth, DesignHeight);
    return state;
}

// What a release does to the model: shape the packet at the pixel, expand it, tabulate.
inline void Release(SimulationState& state, int x, int y) {
    SetPacketFromPoint(state, x, y);
    ComputeCoefficients(state);
    FillEigenTable(state);
    state.SimTime = 0.0;
    state.PacketReady = true;
}
