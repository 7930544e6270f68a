#pragma once

// The user's Gaussian packet, its expansion on the eigenstates, and |Ψ(x, t)|².

#include "FrameSnapshot.h"
#include "SimulationState.h"

#include <array>
#include <cstdint>

// Model half of shaping a packet at a drawing-area pixel: the row sets the
// density's peak, the column its centre, normalisation its width.
void SetPacketFromPoint(SimulationState& state, int32_t x, int32_t y);

double InitialWave(const SimulationState& state, double x);     // ψ0(x), m^-1/2
double InitialDensity(const SimulationState& state, double x);  // ψ0(x)², m^-1
double OverlapIntegrand(const SimulationState& state, int n, double x); // ψ_n(x) ψ0(x)

// Where ψ_n ψ0 is integrated: where ψ0 exceeds 1e-10 of its peak, cut to
// |ξ| <= 25, beyond which every ψ_n (n < 100) is below 1e-58 (moved out by
// ReachBeyondDefault for a larger basis: 1e-72 at 200 states, 1e-84 at 400).
// Simpson's rule accepts no result there before its step is a tenth of the
// oscillator length 1/a (at 100 states; shorter in proportion to the top
// state's wavenumber for more), so no state can slip between too few points,
// and half the packet's own length 1/√α, so a packet narrower than the states
// is not sampled by a few points whose estimates agree by chance.
struct OverlapWindow {
    double Low;              // m
    double High;             // m
    double MaxAcceptedStep;  // m
};
OverlapWindow OverlapWindowOf(const SimulationState& state);

// Expands ψ0 on ψ_0 .. ψ_{States−1} into Coefficients. On a fault Coefficients keep
// their previous values.
void ComputeCoefficients(SimulationState& state);

// The same with the states dealt out over `lanes` threads (at least one); each
// state's integral is its own, so the coefficients do not depend on the count.
void ComputeCoefficients(SimulationState& state, int lanes);

// The amplitudes c_n e^{−iE_n t/ħ} at `simTime`: a frame takes them once and
// every column and view of that frame reads them.
FrameSnapshot TakeSnapshot(const SimulationState& state, double simTime);

// |Ψ|² at a tabulated pixel column, m^-1.
double DensityAt(const SimulationState& state, const FrameSnapshot& snapshot, int32_t column);

// Ψ itself at a tabulated pixel column, m^-1/2; 0 outside the table.
std::complex<double> PsiAt(const SimulationState& state, const FrameSnapshot& snapshot, int32_t column);

// Starts fetching a tabulated column's values ahead of their use; nothing
// outside the table. A frame sums the table column by column, and between
// frames the painting has pushed it out of the caches: fetching the next
// column while one is summed nearly halves the frame's sums.
void PrefetchColumn(const SimulationState& state, int32_t column);

// V(x) = k x² / 2, J.
double Potential(const SimulationState& state, double x);
