#include "PaintBox.h"

#include "FocusRing.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // Moves without a button reach the window too: a drag cut short by a
    // fault goes on shaping the packet until the next release.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
    // Over the frame on screen only: the frame itself, saved and compared, has none.
    PaintFocusRing(painter, *this);
}

void TPaintBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TPaintBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

namespace {

QPoint PixelOf(const QMouseEvent* event) {
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}  // namespace

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = PixelOf(event);
    if (OnMouseDown)
        OnMouseDown(event->button(), p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = PixelOf(event);
    if (OnMouseMove)
        OnMouseMove(p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = PixelOf(event);
    if (OnMouseUp)
        OnMouseUp(event->button(), p.x(), p.y());
}

void TPaintBox::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextMenu)
        OnContextMenu(event);
}
