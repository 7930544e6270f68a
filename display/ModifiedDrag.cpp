// Drags with a modifier held at the press. Shift shapes a coherent packet:
// the column sets the centre and the width stays the ground state's, whatever
// the row. Ctrl shapes the packet at the press as a plain drag does and then
// kicks it: the drag's horizontal distance sets its starting velocity.

#include "Main.h"

#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "OscillatorScales.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

constexpr int ArrowHeadLength = 7;  // px
constexpr int ArrowHeadHalfWidth = 4;  // px

}  // namespace

bool TMainForm::BeginModifiedDrag(int X, int Y) {
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const bool coherent = held.testFlag(Qt::ShiftModifier);
    const bool kick = held.testFlag(Qt::ControlModifier);
    DragMode = kick ? TDragMode::Kick : coherent ? TDragMode::Coherent : TDragMode::Shape;
    if (DragMode == TDragMode::Shape)
        return false;
    if (coherent)
        SetCoherentPacketAtColumn(State, X);
    else
        ::SetPacketFromPoint(State, X, Y);
    if (kick) {
        KickPressColumn = X;
        KickPressRow = Y;
        KickVelocity = 0.0;
    }
    MoveModifiedDrag(X, Y);
    return true;
}

bool TMainForm::MoveModifiedDrag(int X, int) {
    if (DragMode == TDragMode::Shape)
        return false;
    if (DragMode == TDragMode::Coherent)
        SetCoherentPacketAtColumn(State, X);
    else
        KickVelocity = KickVelocityOfColumn(X);

    // The packet that will play, as the plain drag previews it.
    TBitmap& frame = *FrameBitmap;
    frame.Assign(*BackBitmap);
    frame.PenColor = Yellow;
    frame.PenWidth = 2;
    PlotCurve(frame, [this](int&, double x) { return InitialDensity(State, x); }, DensityScale);

    if (DragMode == TDragMode::Kick) {
        // An arrow from the press along the drag, and the velocity it gives.
        frame.PenColor = White;
        frame.MoveTo(KickPressColumn, KickPressRow);
        frame.LineTo(X, KickPressRow);
        if (X != KickPressColumn) {
            const int back = X > KickPressColumn ? -ArrowHeadLength : ArrowHeadLength;
            frame.MoveTo(X, KickPressRow);
            frame.LineTo(X + back, KickPressRow - ArrowHeadHalfWidth);
            frame.MoveTo(X, KickPressRow);
            frame.LineTo(X + back, KickPressRow + ArrowHeadHalfWidth);
        }
        const QString text = QStringLiteral("v = %1 m/s").arg(KickVelocity, 0, 'f', 2);
        frame.BrushColor = Black;
        frame.FontColor = White;
        const int textX = std::clamp(std::min(X, KickPressColumn), 0, std::max(0, frame.Width() - frame.TextWidth(text)));
        const int textY = std::max(0, KickPressRow - frame.TextHeight(text) - ArrowHeadHalfWidth - 2);
        frame.TextOut(textX, textY, text);
        // Frames plot with the packet's pen.
        frame.PenColor = Yellow;
    }
    PresentFrame();
    return true;
}

bool TMainForm::ReleaseModifiedDrag(int X) {
    switch (DragMode) {
    case TDragMode::Shape:
        return false;
    case TDragMode::Coherent:
        PlayShapedPacket(TInitialKind::Coherent);
        return true;
    case TDragMode::Kick:
        PlayKickedPacket(KickVelocityOfColumn(X));
        return true;
    }
    return false;
}

void TMainForm::PlayKickedPacket(double velocity) {
    TInitialState initial{TInitialKind::Kicked, State.Amplitude, State.Center, State.Alpha, velocity};
    PlayExpansion(MovingGaussianExpansion(State.Mass, State.SpringConstant, State.Amplitude, State.Center,
                                          State.Alpha, velocity),
                  initial);
}

double TMainForm::KickVelocityOfColumn(int X) const {
    // v0 = d ω, d the drag's horizontal distance in metres: a packet kicked
    // at the centre then swings out to ±d, as one released at rest d away.
    const double distance = ColumnToX(State, X) - ColumnToX(State, KickPressColumn);  // m
    return distance * ScalesOf(State.Mass, State.SpringConstant).AngularFrequency;
}
