#include "DragFeature.h"

#include "FramePainter.h"
#include "FeatureHost.h"

#include <QGuiApplication>

bool TDragFeature::BeginDrag(int x, int y) {
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const bool coherent = held.testFlag(Qt::ShiftModifier);
    const bool kick = held.testFlag(Qt::ControlModifier);
    // A drag without either is the window's own.
    if (!coherent && !kick)
        return false;
    mode_ = kick ? TDragMode::Kick : TDragMode::Coherent;
    if (coherent)
        host_.Session.ShapeCoherentPacket(x);
    else
        host_.Session.ShapePacket(x, y);
    if (kick) {
        pressColumn_ = x;
        pressRow_ = y;
    }
    MoveDrag(x, y);
    return true;
}

void TDragFeature::MoveDrag(int x, int) {
    switch (mode_) {
    case TDragMode::Coherent:
        host_.Session.ShapeCoherentPacket(x);
        host_.ShowPreview();
        return;
    case TDragMode::Kick: {
        const double velocity = KickVelocityOfDrag(host_.Session.State, pressColumn_, x);  // m/s
        const TKickArrow arrow = PlanKickArrow(pressColumn_, pressRow_, x, velocity);
        host_.ShowPreview([&arrow](TCanvas& canvas) { PaintKickArrow(canvas, arrow); });
        return;
    }
    }
}

void TDragFeature::EndDrag(int x) {
    switch (mode_) {
    case TDragMode::Coherent:
        host_.Session.PlayShapedPacket(TInitialKind::Coherent);
        return;
    case TDragMode::Kick:
        host_.Session.PlayKickedPacket(KickVelocityOfDrag(host_.Session.State, pressColumn_, x));
        return;
    }
}
