#pragma once

// Everything the simulator knows, in SI units. The window owns one instance;
// the playback worker touches only the three clock values at the end.

#include "EigenTabulation.h"
#include "Expansion.h"
#include "PhysicalConstants.h"

#include <array>
#include <atomic>
#include <cstdint>

struct SimulationState {
    int32_t OriginX = 0;           // px: drawing-area column of x = 0
    int32_t BaseY = 0;             // px: row of plotted value 0 (the bottom row)
    double PixelsPerUnit = 0.0;    // px per metre horizontally, px per plotted unit vertically
    int32_t AreaWidth = 0;         // px: drawing-area width the mapping was derived for
    int32_t AreaHeight = 0;        // px: drawing-area height the mapping was derived for
    double SpringConstant = DefaultSpringConstant; // N/m: k
    int32_t ColumnStep = DefaultColumnStep;        // px between plotted samples, 1..20
    double Amplitude = 0.0;        // m^-1/2: peak A of the initial Gaussian ψ0
    double Center = 0.0;           // m: centre x0 of ψ0
    double Alpha = 0.0;            // m^-2: exponent factor α of ψ0 (α = π/2 A⁴ keeps it normalised)
    bool Dragging = false;         // the left button went down on the area and shapes the packet
    double Mass = DefaultMass;     // kg: m
    bool PacketReady = false;      // Coefficients and EigenTable describe the current packet
    int32_t States = DefaultStateCount; // eigenstates in the basis: ψ_0 .. ψ_{States−1}

    Expansion Coefficients{};      // c_n = ∫ψ_n ψ0 dx, dimensionless (real for a packet drawn at rest)
    EigenTabulation EigenTable;                    // ψ_n at every drawing-area column, m^-1/2

    std::atomic<double> SimTime{0.0};     // s: simulated time since the packet's release
    std::atomic<double> PlaySpeed{1.0};   // simulated seconds per real second
    std::atomic<bool> FramePending{false}; // the worker asked for a frame not yet drawn
};

// The defaults of a fresh window. Leaves SimTime, Coefficients and EigenTable alone.
void InitialiseState(SimulationState& state);
