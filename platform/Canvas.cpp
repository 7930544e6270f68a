/*
 * Measures text and draws lines and text for the concrete surfaces, using the canvas's current
 * settings. Each drawing helper sets the painter's pen itself, so lines and text can alternate on
 * one painter.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

TCanvas::TCanvas() : Font(DialogFont()) {}

int TCanvas::TextWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }

int TCanvas::TextHeight(const QString&) const { return QFontMetrics(Font).height(); }

void TCanvas::DrawLine(QPainter& painter, QPoint to) const {
    // Width 0 is Qt's one-pixel cosmetic pen; the dot pattern then lays
    // single pixels with gaps, as a dotted line on screen is expected to.
    painter.setPen(LinePen(PenWidth <= 1 ? 0 : PenWidth));
    // The pen position stays put here; the calling LineTo has to advance it.
    painter.drawLine(penPos_, to);
}

const QPen& TCanvas::LinePen(int width) const {
    const Qt::PenStyle style = PenStyle == TPenStyle::Dot ? Qt::DotLine : Qt::SolidLine;
    // The settings are public fields that change without notice, so the cached pen is compared
    // with them on each call.
    if (pen_.color() != PenColor || pen_.width() != width || pen_.style() != style)
        pen_ = QPen(PenColor, width, style, Qt::SquareCap, Qt::MiterJoin);
    return pen_;
}

void TCanvas::DrawText(QPainter& painter, int x, int y, const QString& text) const {
    painter.setFont(PaintFont());
    // Measured with Font even when PaintFont differs, so the box agrees with TextWidth and
    // TextHeight.
    const QFontMetrics metrics(Font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, BrushColor);
    painter.setPen(FontColor);
    // Qt places text by its baseline, hence the ascent added to the top edge.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
