/*
 * Adds the chosen view and overlays to a frame that already holds the density curve. Work is done
 * in layers: the curve is redrawn if needed, the view follows, and the overlays come last so that
 * they lie on top.
 */
#include "FrameAdditions.h"

#include "Main.h"
#include "Overlays.h"
#include "PhysicalConstants.h"
#include "Views.h"

void DrawViewAndOverlays(TBitmap& frame, const TBitmap& background, const SimulationState& state,
                         const FrameSnapshot& snapshot, TDensityView view, const TOverlayOptions& options,
                         double densityScale) {
    if (!state.PacketReady) {
        if (options.BrightPotential)
            DrawBrightPotential(frame, state);
        return;
    }
    // The density curve is drawn again only when it must differ from the
    // composed one: hidden, or at a fitted scale.
    if (options.HideDensity || densityScale != DensityScale) {
        // Going back to the background wipes the composed curve. With the density hidden, the view
        // below is skipped as well, and the overlays lie on the bare background.
        frame.Assign(background);
        if (!options.HideDensity)
            DrawDensityCurve(frame, state, snapshot, densityScale);
    }
    if (!options.HideDensity) {
        switch (view) {
        case TDensityView::Density: break;
        case TDensityView::RealImaginary: DrawRealAndImaginary(frame, state, snapshot, densityScale); break;
        case TDensityView::Phase: DrawPhaseView(frame, background, state, snapshot, densityScale); break;
        }
    }
    if (options.BrightPotential)
        DrawBrightPotential(frame, state);
    if (options.ExpectedPosition)
        DrawExpectedPosition(frame, state, snapshot);
    if (options.ClassicalParticle)
        DrawClassicalParticle(frame, state, snapshot);
    if (options.TimeReadout)
        DrawTimeReadout(frame, state, snapshot);
}
