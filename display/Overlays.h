#pragma once

// Marks drawn over a frame of any view, each chosen on its own: the time, the
// mean position with its spread, the classical particle, and a bright
// potential. Each draws from the state and one frame's snapshot alone, and
// nothing on an area without a scale.

#include "Bitmap.h"
#include "FrameSnapshot.h"
#include "SimulationState.h"

#include <QColor>
#include <QString>

inline const QColor MeanPositionColour(255, 255, 255);     // white
inline const QColor SpreadBandColour(150, 150, 150);       // grey
inline const QColor ClassicalParticleColour(204, 121, 167); // reddish purple (Okabe and Ito)
inline const QColor BrightPotentialColour(120, 150, 255);  // light blue, bright on a projector

// "t = 1.234 s · 0.393 T", T the period 2π/ω.
QString TimeReadoutText(double simTime, double mass, double springConstant);
void DrawTimeReadout(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot);

// The pixel column nearest x (m).
int ColumnOfX(const SimulationState& state, double x);

// A dotted vertical line at ⟨x⟩ over the whole height and a bar from
// ⟨x⟩ − Δx to ⟨x⟩ + Δx along the bottom.
void DrawExpectedPosition(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot);

// Where the classical particle is at the snapshot's time: it starts from the
// packet's ⟨x⟩ and ⟨p⟩ at release. Position m.
double ClassicalPositionAt(const SimulationState& state, double simTime);
// A dot on the parabola at (x_cl(t), V(x_cl)).
void DrawClassicalParticle(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot);

// The potential solid, 2 px wide, in a bright colour.
void DrawBrightPotential(TBitmap& bitmap, const SimulationState& state);
