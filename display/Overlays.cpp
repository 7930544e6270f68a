/*
 * Draws optional marks over a frame that is already composed, turning metres into columns with
 * ColumnOfX and energies into rows with ValueToRow. The time and the mean position come from the
 * frame's snapshot, while the classical particle is worked out from the coefficients at release
 * and takes only the time from the snapshot. Each drawing function holds a TCanvasSettingsKeeper
 * while it changes the canvas settings.
 */
#include "Overlays.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "Views.h"
#include "WavePacket.h"

#include <algorithm>
#include <cmath>

QString TimeReadoutText(double simTime, double mass, double springConstant) {
    // With a period of 2 s, a time of 1.5 s reads "t = 1.500 s · 0.750 T".
    const double period = ScalesOf(mass, springConstant).Period;
    return QStringLiteral("t = %1 s · %2 T").arg(simTime, 0, 'f', 3).arg(simTime / period, 0, 'f', 3);
}

void DrawTimeReadout(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    const TCanvasSettingsKeeper keeper(bitmap);
    bitmap.BrushColor = Qt::black;
    bitmap.FontColor = QColor(230, 230, 230);
    bitmap.TextOut(4, 4, TimeReadoutText(snapshot.SimTime, state.Mass, state.SpringConstant));
}

int ColumnOfX(const SimulationState& state, double x) {
    // Far-off positions stay far off rather than wrapping into the area.
    const double column = std::clamp(state.OriginX + x * state.PixelsPerUnit, -1e6, 1e6);
    // With OriginX 200 and 50 pixels per metre, x = 1.25 m gives 262.5, which rounds to column
    // 263.
    return static_cast<int>(std::lround(column));
}

void DrawExpectedPosition(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot) {
    if (state.PixelsPerUnit <= 0.0 || bitmap.Width() <= 1 || bitmap.Height() <= 1)
        return;
    const StateObservables observables = ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    // A state with no share in the basis has no mean to mark.
    if (observables.BasisShare <= 0.0)
        return;
    const TCanvasSettingsKeeper keeper(bitmap);
    const int bottom = bitmap.Height() - 1;
    const int left = ColumnOfX(state, observables.XMean - observables.XSd);
    const int right = ColumnOfX(state, observables.XMean + observables.XSd);
    constexpr int BandHeight = 4;  // px
    bitmap.BrushColor = SpreadBandColour;
    // The 1 added counts both end columns, so a spread under a pixel still shows. At height 100,
    // bottom is 99 and the band fills rows 95 to 98.
    bitmap.FillRect(QRect(left, bottom - BandHeight, right - left + 1, BandHeight));
    const int mean = ColumnOfX(state, observables.XMean);
    bitmap.PenColor = MeanPositionColour;
    bitmap.PenWidth = 1;
    bitmap.PenStyle = TPenStyle::Dot;
    bitmap.MoveTo(mean, 0);
    bitmap.LineTo(mean, bottom);
}

double ClassicalPositionAt(const SimulationState& state, double simTime) {
    const StateObservables released = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
    // Computed directly from the release values rather than step by step, so a jump in time builds
    // up no error.
    return ClassicalAt(released.XMean, released.PMean, state.Mass, state.SpringConstant, simTime)
        .Position;
}

void DrawClassicalParticle(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot) {
    if (state.PixelsPerUnit <= 0.0 || bitmap.Width() <= 1 || bitmap.Height() <= 1)
        return;
    const double x = ClassicalPositionAt(state, snapshot.SimTime);
    const int column = ColumnOfX(state, x);
    // The same EnergyScale as in DrawBrightPotential puts the disc's centre on that curve.
    const int row = ValueToRow(state, Potential(state, x), EnergyScale);
    const TCanvasSettingsKeeper keeper(bitmap);
    bitmap.BrushColor = ClassicalParticleColour;
    // A disc of radius 4 px, one row of pixels at a time.
    constexpr int Radius = 4;
    for (int dy = -Radius; dy <= Radius; ++dy) {
        // Half widths for dy from 0 to 4 are 4, 3, 3, 2 and 0, so the rows are 9, 7, 7, 5 and 1
        // pixels wide.
        const int half = static_cast<int>(std::sqrt(Radius * Radius - dy * dy + 0.5));
        bitmap.FillRect(QRect(column - half, row + dy, 2 * half + 1, 1));
    }
}

void DrawBrightPotential(TBitmap& bitmap, const SimulationState& state) {
    if (state.PixelsPerUnit <= 0.0)
        return;
    const TCanvasSettingsKeeper keeper(bitmap);
    bitmap.PenColor = BrightPotentialColour;
    bitmap.PenStyle = TPenStyle::Solid;
    bitmap.PenWidth = 2;
    PlotSampledRows(bitmap, state, [&](int column) {
        // The potential is taken at the x of each sampled column, so the curve follows the area's
        // present scale.
        return ValueToRow(state, Potential(state, ColumnToX(state, column)), EnergyScale);
    });
}
