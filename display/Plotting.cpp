#include "Main.h"

#include "FramePainter.h"

void TMainForm::DrawBackground() { PaintBackground(*BackBitmap, PlanPotential(Session.State)); }

void TMainForm::ComposeFrame() {
    // The snapshot is taken only for a packet whose table fits the area; a
    // table cut short shows the background rather than read columns it does
    // not have.
    const bool newInstant = Session.TakeFrameSnapshot();
    TFramePlan plan = Session.PlanFrame();
    plan.Look = FrameLook;
    PaintFrame(*FrameBitmap, *BackBitmap, plan, *MarkedBackground);
    if (newInstant)
        emit FrameComposed();
}

void TMainForm::PresentFrame() {
    // Qt draws on screen only in paint events: force one now, so the frame is
    // on screen before the handler or step that made it returns. Only what
    // changed since the last frame is drawn again.
    PaintBox->repaint(FrameBitmap->TakeChangedRegion());
}

void TMainForm::SetPacketFromPoint(int X, int Y) {
    Session.ShapePacket(X, Y);
    ShowPreview();
}

void TMainForm::ShowPreview(const std::function<void(TCanvas&)>& over) {
    TBitmap& frame = *FrameBitmap;
    // The axis and the ladder stay, so a packet is placed against them.
    TFramePlan marks = PlanOscillatorMarks(Session.State, Session.Overlays());
    marks.Look = FrameLook;
    frame.Font = FrameTextFont(FrameLook.TextScale);
    PaintShapingFrame(frame, *BackBitmap, marks, PlanPreviewCurve(Session.State), *MarkedBackground);
    if (over)
        over(frame);
    PresentFrame();
}
