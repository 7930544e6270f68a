#include "Main.h"

#include "Eigenstates.h"
#include "PhysicalConstants.h"
#include "WavePacket.h"

namespace {

const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);

}  // namespace

void TMainForm::DrawBackground() {
    TBitmap& back = *BackBitmap;
    back.BrushColor = Black;
    back.FillRect(QRect(0, 0, back.Width(), back.Height()));
    back.PenColor = Blue;
    back.PenStyle = TPenStyle::Dot;
    PlotCurve(back, [this](int&, double x) { return Potential(State, x); }, EnergyScale);
}

void TMainForm::ComposeFrame() {
    TBitmap& frame = *FrameBitmap;
    frame.Assign(*BackBitmap);
    frame.BrushColor = Black;
    frame.FontColor = Yellow;
    if (State.PacketReady) {
        // The pen is yellow and 2 px wide since the packet was shaped. A table
        // that does not match the area (a tabulation cut short) plots nothing
        // rather than reading columns it does not have.
        if (!EigenTableIsCurrent(State))
            return;
        Snapshot = TakeSnapshot(State, State.SimTime);
        PlotCurve(frame, [this](int& column, double) { return DensityAt(State, Snapshot, column); }, DensityScale);
        DrawFrameAdditions(frame);
        emit FrameComposed();
    } else {
        const QString prompt = PromptText();
        frame.TextOut((frame.Width() - frame.TextWidth(prompt)) / 2,
                      (frame.Height() - frame.TextHeight(prompt)) / 2, prompt);
        DrawFrameAdditions(frame);
    }
    DrawStateOverlay();
}

void TMainForm::PresentFrame() {
    // Qt draws on screen only in paint events: force one now, so the frame is
    // on screen before the handler or step that made it returns.
    PaintBox->repaint();
}

void TMainForm::SetPacketFromPoint(int X, int Y) {
    ::SetPacketFromPoint(State, X, Y);
    TBitmap& frame = *FrameBitmap;
    frame.Assign(*BackBitmap);
    frame.PenColor = Yellow;
    frame.PenWidth = 2;
    PlotCurve(frame, [this](int&, double x) { return InitialDensity(State, x); }, DensityScale);
    PresentFrame();
}
