#include "Bitmap.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

TBitmap::TBitmap() : Font(DialogFont()) {}

TBitmap::~TBitmap() { EndPainting(); }

void TBitmap::SetWidth(int width) { Resize(width, Height()); }

void TBitmap::SetHeight(int height) { Resize(Width(), height); }

void TBitmap::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    EndPainting();
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB32);
        resized.fill(Qt::black);
        if (!image_.isNull()) {
            QPainter copy(&resized);
            copy.drawImage(0, 0, image_);
        }
    }
    image_ = resized;
    width_ = width;
    height_ = height;
}

void TBitmap::Assign(const TBitmap& source) {
    EndPainting();
    source.EndPainting();
    image_ = source.image_.copy();
    width_ = source.width_;
    height_ = source.height_;
}

QPainter& TBitmap::Painter() {
    if (!painter_)
        painter_ = std::make_unique<QPainter>(&image_);
    return *painter_;
}

void TBitmap::EndPainting() const {
    // QImage copies share data; finishing the painter first keeps copies whole.
    painter_.reset();
}

void TBitmap::FillRect(const QRect& rect) {
    if (image_.isNull())
        return;
    Painter().fillRect(rect, BrushColor);
}

void TBitmap::SetPixel(int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return;
    EndPainting();
    image_.setPixel(x, y, color.rgb());
}

void TBitmap::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TBitmap::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (!image_.isNull()) {
        QPainter& painter = Painter();
        // Width 0 is Qt's one-pixel cosmetic pen; the dot pattern then lays
        // single pixels with gaps, as a dotted line on screen is expected to.
        QPen pen(PenColor, PenWidth <= 1 ? 0 : PenWidth,
                 PenStyle == TPenStyle::Dot ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawLine(penPos_, to);
    }
    penPos_ = to;
}

void TBitmap::TextOut(int x, int y, const QString& text) {
    if (image_.isNull())
        return;
    QPainter& painter = Painter();
    painter.setFont(Font);
    const QFontMetrics metrics(Font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, BrushColor);
    painter.setPen(FontColor);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

int TBitmap::TextWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }

int TBitmap::TextHeight(const QString&) const { return QFontMetrics(Font).height(); }

void TBitmap::DrawOnto(QPainter& target, int x, int y) const {
    if (image_.isNull())
        return;
    EndPainting();
    target.drawImage(x, y, image_);
}

const QImage& TBitmap::Image() const {
    EndPainting();
    return image_;
}
