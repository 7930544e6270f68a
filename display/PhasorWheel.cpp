/*
 * Maps complex amplitudes to pixels and back, and turns presses, drags and keys into signals about
 * one level. PointOf places an amplitude and DragTo undoes it with the same centre, Radius() and
 * scale_, so the two must change together. Editing leaves phasors_ alone: a drag or an arrow key
 * emits what is asked, and an arrow moves only when new phasors are handed in. Press, move and
 * release share dragging_, and every edit is addressed to selected_, which is a level's number and
 * not an index into phasors_.
 */
#include "PhasorWheel.h"

#include "PlaneViews.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double GrabDistance = 24.0;  // px: a press this near a tip takes its arrow
}  // namespace

TPhasorWheel::TPhasorWheel(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Phasors"));
    setMinimumSize(200, 200);
    // Focus comes by click as well as by Tab, since the keys reach only the focused widget.
    setFocusPolicy(Qt::StrongFocus);
}

// The selection is kept even when its level is not among the new arrows; then no arrow is drawn
// thick.
void TPhasorWheel::SetPhasors(std::vector<TPhasor> phasors) {
    phasors_ = std::move(phasors);
    update();
}

void TPhasorWheel::ShowPlan(TPhasorPlan plan) {
    const auto levels = [](const std::vector<TPhasor>& phasors) {
        std::vector<int> found;
        for (const TPhasor& phasor : phasors)
            found.push_back(phasor.Level);
        return found;
    };
    constexpr int TellEveryMs = 1000;
    // Compares with the arrows still shown, so it must run before SetPhasors replaces them. The
    // order counts too: levels 1, 0 after 0, 1 are a change. told_ is invalid until first started,
    // which is tested before elapsed() is read.
    if (levels(plan.Phasors) != levels(phasors_) || !told_.isValid() || told_.elapsed() >= TellEveryMs) {
        setAccessibleDescription(QString::fromStdString(plan.Description));
        told_.start();
    }
    SetPhasors(std::move(plan.Phasors));
}

void TPhasorWheel::SetScale(double scale) {
    // PointOf divides by the scale, so zero, a negative number or NaN becomes 1.
    scale_ = scale > 0.0 ? scale : 1.0;
    update();
}

void TPhasorWheel::SelectLevel(int n) {
    selected_ = n;
    update();
}

// At 200 by 200 the radius is 84 px, which leaves 16 px on each side for the axis names.
double TPhasorWheel::Radius() const { return 0.42 * std::min(width(), height()); }

// At 200 by 200 with scale 0.5, re = 0.25 lands at x = 100 + 84 * 0.25 / 0.5 = 142. The centre is
// taken from a QRectF because QRect's own centre is rounded to whole pixels.
QPointF TPhasorWheel::PointOf(double re, double im) const {
    const QPointF centre = QRectF(rect()).center();
    // The plane's imaginary axis points up.
    return {centre.x() + Radius() * re / scale_, centre.y() - Radius() * im / scale_};
}

QPointF TPhasorWheel::Tip(const TPhasor& phasor) const {
    return PointOf(phasor.Length * std::cos(phasor.Angle), phasor.Length * std::sin(phasor.Angle));
}

void TPhasorWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QPointF centre = QRectF(rect()).center();
    const double radius = Radius();
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(centre.x() + radius + 4, centre.y() + 14), QStringLiteral("Re"));
    painter.drawText(QPointF(centre.x() + 4, centre.y() - radius - 4), QStringLiteral("Im"));
    if (scale_ != 1.0)
        painter.drawText(QPointF(centre.x() + radius * 0.72, centre.y() + radius + 14),
                         QStringLiteral("|c| = %1").arg(scale_, 0, 'g', 3));
    if (phasors_.empty() && !editable_) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No state plays"));
        return;
    }
    for (std::size_t i = 0; i < phasors_.size(); ++i) {
        const TPhasor& phasor = phasors_[i];
        // The colour follows the arrow's place in the list, not its level.
        const TRgb rgb = PhasorColour(i);
        const QColor colour(rgb.Red, rgb.Green, rgb.Blue);
        const bool thick = phasor.Level == selected_;
        const QPointF tip = Tip(phasor);
        painter.setPen(QPen(colour, thick ? 4 : 2));
        painter.drawLine(centre, tip);
        const double head = thick ? 11.0 : 8.0;  // px
        const QPointF back = centre - tip;
        const double length = std::hypot(back.x(), back.y());
        // An arrow no longer than its head is a bare line, which also keeps a zero length out of
        // the division. For a tip 40 px right of the centre and a head of 8, along is (-8, 0) and
        // across (0, -4): the corners lie 8 px back and 4 px to either side.
        if (length > head) {
            const QPointF along = back / length * head;
            const QPointF across(-along.y() * 0.5, along.x() * 0.5);
            QPainterPath arrow;
            arrow.moveTo(tip);
            arrow.lineTo(tip + along + across);
            arrow.lineTo(tip + along - across);
            arrow.closeSubpath();
            painter.fillPath(arrow, colour);
        }
        // The ring marks the selected level even at zero amplitude, where its line has no length.
        if (thick)
            painter.drawEllipse(tip, 6.0, 6.0);
    }
    // Over every arrow, so none hides a number.
    painter.setPen(Qt::black);
    const std::vector<QRectF> labels = LabelRects();
    for (std::size_t i = 0; i < phasors_.size(); ++i)
        painter.drawText(labels[i], Qt::AlignLeft | Qt::AlignTop, QString::number(phasors_[i].Level));
}

// Rectangles, labels and phasors_ are matched by index, and paintEvent relies on that order to
// write each number.
std::vector<QRectF> TPhasorWheel::LabelRects() const {
    const QFontMetricsF metrics(font());
    std::vector<TPhasorLabel> labels;
    for (const TPhasor& phasor : phasors_) {
        const QPointF tip = Tip(phasor);
        const double width = metrics.horizontalAdvance(QString::number(phasor.Level));
        labels.push_back({tip.x(), tip.y(), width, metrics.height()});
    }
    std::vector<QRectF> rects;
    const std::vector<TLabelPlace> places = PhasorLabelPlaces(labels, width(), height());
    for (std::size_t i = 0; i < labels.size(); ++i)
        rects.emplace_back(places[i].X, places[i].Y, labels[i].Width, labels[i].Height);
    return rects;
}

void TPhasorWheel::mousePressEvent(QMouseEvent* event) {
    if (!editable_ || event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    int nearest = -1;
    // A tip exactly 24 px away still counts. Of tips equally near, the later one wins, which is
    // also the one painted on top.
    double best = GrabDistance;
    for (const TPhasor& phasor : phasors_) {
        const QPointF tip = Tip(phasor);
        if (const double distance = std::hypot(tip.x() - at.x(), tip.y() - at.y()); distance <= best) {
            best = distance;
            nearest = phasor.Level;
        }
    }
    // Away from every tip the selected level's arrow jumps to the press.
    if (nearest >= 0 && nearest != selected_) {
        // Selected before the signal goes out, so a handler that asks SelectedLevel() gets the new
        // level.
        SelectLevel(nearest);
        emit LevelSelected(nearest);
    }
    if (selected_ < 0)
        return;
    dragging_ = true;
    // A press alone already sends an amplitude, without waiting for a move.
    DragTo(at);
}

void TPhasorWheel::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        DragTo(event->position());
}

void TPhasorWheel::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    // The last point is sent before DragFinished, so it is still read at the scale the whole drag
    // used.
    DragTo(event->position());
    dragging_ = false;
    emit DragFinished();
}

// The inverse of PointOf: at 200 by 200 with scale 0.5, x = 142 gives re = 42 / 84 * 0.5 = 0.25.
// Nothing is clamped, so a point outside the circle asks for an amplitude above scale_.
void TPhasorWheel::DragTo(const QPointF& point) {
    const QPointF centre = QRectF(rect()).center();
    const double re = (point.x() - centre.x()) / Radius() * scale_;
    const double im = (centre.y() - point.y()) / Radius() * scale_;
    emit LevelDragged(selected_, re, im);
}

void TPhasorWheel::keyPressEvent(QKeyEvent* event) {
    if (!editable_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int large = event->modifiers() & Qt::ShiftModifier ? 5 : 1;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Leaving the switch hands the key to QWidget, which ignores it so that a parent may use
        // it.
        if (selected_ < 0)
            break;
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            emit LevelStepped(selected_, event->key() == Qt::Key_Up ? large : -large, 0);
        else  // counterclockwise to the left, as the plane turns
            emit LevelStepped(selected_, 0, event->key() == Qt::Key_Left ? large : -large);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (phasors_.empty())
            break;
        auto at = std::find_if(phasors_.begin(), phasors_.end(), [this](const TPhasor& p) { return p.Level == selected_; });
        std::ptrdiff_t index = at == phasors_.end() ? 0 : at - phasors_.begin();
        const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(phasors_.size());
        // Adding count - 1 steps back without a negative remainder: from index 0 of 3, Page Up
        // gives (0 + 2) % 3 = 2. A selection not among the arrows starts at the first one,
        // whichever key was pressed.
        if (at != phasors_.end())
            index = (index + (event->key() == Qt::Key_PageDown ? 1 : count - 1)) % count;
        SelectLevel(phasors_[static_cast<std::size_t>(index)].Level);
        emit LevelSelected(selected_);
        return;
    }
    default: break;
    }
    QWidget::keyPressEvent(event);
}
