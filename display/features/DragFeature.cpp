/*
 * Handles drags that start with Shift or Ctrl held. BeginDrag fixes the mode from the keys at the
 * press, and MoveDrag and EndDrag follow it even if the keys are let go. In Shape mode all three
 * return false and change nothing in the session.
 */
#include "DragFeature.h"

#include "FramePainter.h"
#include "Main.h"

#include <QGuiApplication>

bool TDragFeature::BeginDrag(int x, int y) {
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const bool coherent = held.testFlag(Qt::ShiftModifier);
    const bool kick = held.testFlag(Qt::ControlModifier);
    // With both keys held Ctrl sets the mode, yet the shaping below still follows Shift: a
    // coherent packet is kicked.
    mode_ = kick ? TDragMode::Kick : coherent ? TDragMode::Coherent : TDragMode::Shape;
    if (mode_ == TDragMode::Shape)
        return false;
    if (coherent)
        form_.Session.ShapeCoherentPacket(x);
    else
        form_.Session.ShapePacket(x, y);
    if (kick) {
        pressColumn_ = x;
        pressRow_ = y;
    }
    // Shows the preview at the press itself; a kick needs the press position stored before this.
    MoveDrag(x, y);
    return true;
}

bool TDragFeature::MoveDrag(int x, int) {
    switch (mode_) {
    case TDragMode::Shape:
        return false;
    case TDragMode::Coherent:
        form_.Session.ShapeCoherentPacket(x);
        form_.ShowPreview();
        return true;
    case TDragMode::Kick: {
        const double velocity = KickVelocityOfDrag(form_.Session.State, pressColumn_, x);  // m/s
        const TKickArrow arrow = PlanKickArrow(pressColumn_, pressRow_, x, velocity);
        form_.ShowPreview([&arrow](TCanvas& canvas) { PaintKickArrow(canvas, arrow); });
        return true;
    }
    }
    return false;
}

bool TDragFeature::EndDrag(int x) {
    switch (mode_) {
    case TDragMode::Shape:
        return false;
    case TDragMode::Coherent:
        form_.Session.PlayShapedPacket(TInitialKind::Coherent);
        return true;
    case TDragMode::Kick:
        form_.Session.PlayKickedPacket(KickVelocityOfDrag(form_.Session.State, pressColumn_, x));
        return true;
    }
    return false;
}
