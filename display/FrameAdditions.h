#pragma once

// Everything drawn over a composed density frame: the chosen view, then the
// chosen overlays. With the density view and nothing chosen it leaves the
// frame untouched.

#include "Bitmap.h"
#include "FrameSnapshot.h"
#include "SimulationState.h"
#include "ViewSettings.h"

enum class TDensityView;

// `frame` holds the composed frame of the snapshot over `background`;
// densities are drawn in units of `densityScale` (m^-1). Without a packet
// only the bright potential applies.
void DrawViewAndOverlays(TBitmap& frame, const TBitmap& background, const SimulationState& state,
                         const FrameSnapshot& snapshot, TDensityView view, const TOverlayOptions& options,
                         double densityScale);
