#include "Bitmap.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Device pixels that hold `logical` pixels whole.
int DeviceExtent(int logical, double ratio) {
    return ratio == 1.0 ? logical : static_cast<int>(std::ceil(logical * ratio - 1e-9));
}

// One count for every bitmap, so no two revisions are the same.
std::atomic<std::uint64_t> lastRevision{0};

}  // namespace

TBitmap::TBitmap() { Touch(); }

void TBitmap::Touch() { revision_ = ++lastRevision; }

TBitmap::~TBitmap() { EndPainting(); }

void TBitmap::SetWidth(int width) { Resize(width, Height()); }

void TBitmap::SetHeight(int height) { Resize(Width(), height); }

void TBitmap::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    EndPainting();
    Touch();
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(DeviceExtent(width, ratio_), DeviceExtent(height, ratio_), QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio_);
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

void TBitmap::SetDevicePixelRatio(double ratio) {
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        ratio = 1.0;
    if (ratio == ratio_)
        return;
    EndPainting();
    Touch();
    ratio_ = ratio;
    const int width = width_;
    const int height = height_;
    image_ = QImage();
    width_ = 0;
    height_ = 0;
    Resize(width, height);
}

void TBitmap::Assign(const TBitmap& source) {
    EndPainting();
    Touch();
    source.EndPainting();
    if (!image_.isNull() && image_.size() == source.image_.size() && image_.format() == source.image_.format()) {
        // Into the pixels it already has: a frame is assigned its background
        // at every tick, and a new picture each time costs an allocation and
        // the kernel's fresh pages for it.
        std::memcpy(image_.bits(), source.image_.constBits(), static_cast<std::size_t>(image_.sizeInBytes()));
        image_.setDevicePixelRatio(source.image_.devicePixelRatio());
    } else {
        image_ = source.image_.copy();
    }
    width_ = source.width_;
    height_ = source.height_;
    ratio_ = source.ratio_;
}

QPainter& TBitmap::Painter() {
    // Whoever asks for the painter draws with it.
    Touch();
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

void TBitmap::FillRectBeneath(const QRect& rect, const TBitmap& over, const QColor& ground) {
    if (image_.isNull())
        return;
    FillRect(rect);
    EndPainting();
    Touch();
    const QImage& top = over.Image();
    const QRgb groundRgb = ground.rgb();
    const QRect device = QRectF(rect.x() * ratio_, rect.y() * ratio_, rect.width() * ratio_, rect.height() * ratio_)
                             .toAlignedRect() &
                         image_.rect() & top.rect();
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (const QRgb p = top.pixel(x, y); (p & RGB_MASK) != (groundRgb & RGB_MASK))
                image_.setPixel(x, y, p);
}

void TBitmap::SetPixel(int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || image_.isNull())
        return;
    if (ratio_ != 1.0) {
        // The logical pixel is a block of device pixels.
        Painter().fillRect(QRect(x, y, 1, 1), color);
        return;
    }
    EndPainting();
    Touch();
    image_.setPixel(x, y, color.rgb());
}

void TBitmap::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (!image_.isNull()) {
        if (ratio_ == 1.0) {
            DrawLine(Painter(), to);
        } else {
            // A logical pixel wide at the device's finer grain, so the line
            // weighs the same at any ratio. A line of odd width runs through
            // its pixels' middles, where the one-pixel pen draws at ratio 1;
            // an even one along their edges, as at ratio 1.
            QPainter& painter = Painter();
            const int width = std::max(1, PenWidth);
            const Qt::PenStyle style = PenStyle == TPenStyle::Dot ? Qt::DotLine : Qt::SolidLine;
            painter.setPen(QPen(PenColor, width, style, Qt::SquareCap, Qt::MiterJoin));
            const QPointF middle = width % 2 == 1 ? QPointF(0.5, 0.5) : QPointF();
            painter.drawLine(QPointF(penPos_) + middle, QPointF(to) + middle);
        }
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
