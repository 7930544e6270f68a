#include "PhasorWheel.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

TPhasorWheel::TPhasorWheel(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Phasors"));
    setMinimumSize(200, 200);
    setFocusPolicy(Qt::StrongFocus);
}

void TPhasorWheel::SetPhasors(std::vector<TPhasor> phasors) {
    phasors_ = std::move(phasors);
    update();
}

void TPhasorWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QPointF centre = QRectF(rect()).center();
    const double radius = 0.42 * std::min(width(), height());  // px: |c| = 1
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(centre.x() + radius + 4, centre.y() - 4), QStringLiteral("Re"));
    painter.drawText(QPointF(centre.x() + 4, centre.y() - radius - 4), QStringLiteral("Im"));
    if (phasors_.empty()) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No state plays"));
        return;
    }
    static const QColor colours[] = {{0, 90, 181},  {220, 50, 32},  {0, 130, 60},  {150, 80, 170},
                                     {200, 120, 0}, {0, 150, 160}, {120, 120, 0}, {90, 90, 90}};
    for (std::size_t i = 0; i < phasors_.size(); ++i) {
        const TPhasor& phasor = phasors_[i];
        const QColor colour = colours[i % std::size(colours)];
        // The plane's imaginary axis points up.
        const QPointF tip(centre.x() + radius * phasor.Length * std::cos(phasor.Angle),
                          centre.y() - radius * phasor.Length * std::sin(phasor.Angle));
        painter.setPen(QPen(colour, 2));
        painter.drawLine(centre, tip);
        const double head = 8.0;  // px
        const QPointF back = centre - tip;
        const double length = std::hypot(back.x(), back.y());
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
        painter.drawText(tip + QPointF(4, -4), QStringLiteral("%1").arg(phasor.Level));
    }
}
