#include "Bitmap.h"

#include <QPainter>

#include <algorithm>

TBitmap::TBitmap() = default;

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

void TBitmap::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (!image_.isNull()) {
        DrawLine(Painter(), to);
    }
    penPos_ = to;
}

void TBitmap::TextOut(int x, int y, const QString& text) {
    if (image_.isNull())
        return;
    DrawText(Painter(), x, y, text);
}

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
