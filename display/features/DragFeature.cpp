/*
 * Hands modified drags to the gesture and refreshes the preview after each step it accepts. The
 * modifiers are read once, at the press; a false from BeginDrag leaves the drag to the window.
 */
#include "DragFeature.h"

#include "FeatureHost.h"
#include "FramePainter.h"

#include <QGuiApplication>
#include <QWidget>

bool TDragFeature::BeginDrag(int x, int y) {
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const TDragModifiers modifiers{held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
    if (TDragGesture::KindOf(modifiers) == TDragKind::Draw)
        return false;
    // The window has already refused the rows that cannot shape.
    if (!gesture_.Press(host_.Session, x, y, host_.DrawingArea().height(), modifiers))
        return false;
    Preview();
    return true;
}

void TDragFeature::MoveDrag(int x, int y) {
    if (gesture_.Move(host_.Session, x, y, host_.DrawingArea().height()))
        Preview();
}

void TDragFeature::EndDrag(int x) { gesture_.Release(host_.Session, x); }

void TDragFeature::Preview() {
    // The callback holds `arrow` by reference, so it is valid only until this if statement ends
    // and must not be kept for later frames.
    if (const std::optional<TKickArrow> arrow = gesture_.Arrow(host_.Session.State))
        host_.ShowPreview([&arrow](TCanvas& canvas) { PaintKickArrow(canvas, *arrow); });
    else
        host_.ShowPreview();
}
