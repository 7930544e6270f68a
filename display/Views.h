#pragma once

// The views of Ψ that can be drawn over a composed density frame, and the
// sampling they share with the density curve. Everything here draws from the
// simulation state and one frame's snapshot alone, so a window that is never
// shown draws the same picture.

#include "Bitmap.h"
#include "FrameSnapshot.h"
#include "ScreenMapping.h"
#include "SimulationState.h"

#include <QColor>

#include <complex>

// Colours of the added curves, readable on black and told apart with the
// common colour-vision deficiencies (Okabe and Ito's palette).
inline const QColor RealPartColour(86, 180, 233);       // sky blue
inline const QColor ImaginaryPartColour(230, 159, 0);   // orange

// Keeps the bitmap's pen, brush and font settings as they were: the frame's
// yellow 2-px pen persists between frames and must survive the additions.
class TCanvasSettingsKeeper {
public:
    explicit TCanvasSettingsKeeper(TBitmap& bitmap);
    ~TCanvasSettingsKeeper();
    TCanvasSettingsKeeper(const TCanvasSettingsKeeper&) = delete;
    TCanvasSettingsKeeper& operator=(const TCanvasSettingsKeeper&) = delete;

private:
    TBitmap& bitmap_;
    QColor pen_;
    TPenStyle penStyle_;
    int penWidth_;
    QColor brush_;
    QColor fontColour_;
    QFont font_;
};

// Draws a polyline through the columns the density curve samples (1, then
// every ColumnStep): `rowAt(column)` gives each sample's row. Nothing on an
// area without column 1.
template <class RowAt>
void PlotSampledRows(TBitmap& bitmap, const SimulationState& state, RowAt&& rowAt) {
    const int width = bitmap.Width();
    if (width <= 1 || bitmap.Height() <= 0)
        return;
    int y = rowAt(1);
    bitmap.SetPixel(1, y, bitmap.PenColor);
    bitmap.MoveTo(1, y);
    for (int column = 1 + state.ColumnStep; column < width; column += state.ColumnStep)
        bitmap.LineTo(column, rowAt(column));
}

// The density curve with the bitmap's pen, densities in units of `densityScale` (m^-1).
void DrawDensityCurve(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot,
                      double densityScale);

// Re Ψ and Im Ψ about mid-height, in units of `densityScale` (read as m^-1/2).
void DrawRealAndImaginary(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot,
                          double densityScale);
// Names the two curves in their colours.
void DrawRealAndImaginaryLegend(TBitmap& bitmap);

// The row of Ψ's value (m^-1/2) in the real and imaginary view.
int WaveRow(const SimulationState& state, double psi, double densityScale);

// |Ψ|² filled down to the bottom row in the colour of arg Ψ, the pixels of
// `background` kept where it is not black (the potential), then the density
// curve with the bitmap's pen over it, and the palette's legend.
void DrawPhaseView(TBitmap& bitmap, const TBitmap& background, const SimulationState& state,
                   const FrameSnapshot& snapshot, double densityScale);

// The cyclic palette of the phase, `phase` in radians (any value; 2π-periodic).
QColor PhaseColour(double phase);

// A strip of the palette labelled −π … π in the top-right corner.
void DrawPhaseLegend(TBitmap& bitmap);
