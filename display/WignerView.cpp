#include "WignerView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Blue below zero, orange above, white at zero; `share` in [−1, 1].
QRgb DivergingColour(double share) {
    const double s = std::clamp(share, -1.0, 1.0);
    const QColor low(33, 102, 172), high(230, 97, 1), zero(255, 255, 255);
    const QColor& end = s < 0.0 ? low : high;
    const double t = std::fabs(s);
    return qRgb(static_cast<int>(zero.red() + (end.red() - zero.red()) * t),
                static_cast<int>(zero.green() + (end.green() - zero.green()) * t),
                static_cast<int>(zero.blue() + (end.blue() - zero.blue()) * t));
}

}  // namespace

TWignerView::TWignerView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Wigner function"));
    setMinimumSize(200, 200);
    setFocusPolicy(Qt::StrongFocus);
}

void TWignerView::SetGrid(WignerGrid grid, double orbitX, double orbitP) {
    grid_ = std::move(grid);
    orbitX_ = orbitX;
    orbitP_ = orbitP;
    map_ = QImage(grid_.Columns, grid_.Rows, QImage::Format_RGB32);
    const double scale = std::max(grid_.Maximum, -grid_.Minimum);
    for (int row = 0; row < grid_.Rows; ++row)
        for (int column = 0; column < grid_.Columns; ++column)
            // p grows upwards.
            map_.setPixel(column, grid_.Rows - 1 - row,
                          DivergingColour(scale > 0.0 ? grid_.At(column, row) / scale : 0.0));
    update();
}

void TWignerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (grid_.Values.empty()) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No state plays"));
        return;
    }
    const int side = std::min(width(), height()) - 30;
    const QRect plane((width() - side) / 2, 5, side, side);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(plane, map_);
    painter.setRenderHint(QPainter::Antialiasing);
    // The classical orbit: an ellipse of half widths orbitX_ and orbitP_ about the origin.
    const double pxPerX = side / (grid_.XHigh - grid_.XLow);
    const double pxPerP = side / (grid_.PHigh - grid_.PLow);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawEllipse(QPointF(plane.center()) + QPointF(0.5, 0.5), orbitX_ * pxPerX, orbitP_ * pxPerP);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, plane.bottom() + 4, width(), 20), Qt::AlignHCenter,
                     QStringLiteral("x across, p up; blue below zero, orange above"));
}

