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
    ForgetSpans();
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
    if (&source == this)
        return;
    EndPainting();
    source.EndPainting();
    Touch();
    const bool sameShape = !image_.isNull() && image_.size() == source.image_.size() &&
                           image_.format() == source.image_.format() && ratio_ == source.ratio_;
    if (sameShape && assignedFrom_ != 0 && assignedFrom_ == source.revision_) {
        // Only what was drawn over the source since it was taken goes back.
        const int depth = image_.depth() / 8;  // bytes per pixel
        for (int y = 0; y < static_cast<int>(drawn_.size()); ++y) {
            TSpan& span = drawn_[y];
            if (span.Empty())
                continue;
            std::memcpy(image_.scanLine(y) + span.Left * depth, source.image_.constScanLine(y) + span.Left * depth,
                        static_cast<std::size_t>(span.Right - span.Left + 1) * depth);
            changed_[y].Add(span);
            span = TSpan();
        }
    } else {
        if (sameShape) {
            // Into the pixels it already has: a new picture each time costs
            // an allocation and the kernel's fresh pages for it.
            std::memcpy(image_.bits(), source.image_.constBits(), static_cast<std::size_t>(image_.sizeInBytes()));
            image_.setDevicePixelRatio(source.image_.devicePixelRatio());
        } else {
            image_ = source.image_.copy();
        }
        width_ = source.width_;
        height_ = source.height_;
        ratio_ = source.ratio_;
        ForgetSpans();
    }
    assignedFrom_ = source.revision_;
}

void TBitmap::TSpan::Add(TSpan other) {
    if (other.Empty())
        return;
    if (Empty()) {
        *this = other;
        return;
    }
    Left = std::min(Left, other.Left);
    Right = std::max(Right, other.Right);
}

void TBitmap::ForgetSpans() {
    const std::size_t rows = image_.isNull() ? 0 : static_cast<std::size_t>(image_.height());
    drawn_.assign(rows, TSpan());
    changed_.assign(rows, TSpan());
    allChanged_ = true;
    assignedFrom_ = 0;
}

void TBitmap::MarkDrawn(const QRect& logical, int margin) {
    if (image_.isNull())
        return;
    const QRect grown = logical.normalized().adjusted(-margin, -margin, margin, margin);
    // Outward to whole device pixels, and one more at a finer grain, where
    // a line's edge falls between them.
    const int slack = ratio_ == 1.0 ? 0 : 1;
    const QRect device =
        QRectF(grown.x() * ratio_, grown.y() * ratio_, grown.width() * ratio_, grown.height() * ratio_)
            .toAlignedRect()
            .adjusted(-slack, -slack, slack, slack) &
        image_.rect();
    if (device.isEmpty())
        return;
    const TSpan span{device.left(), device.right()};
    for (int y = device.top(); y <= device.bottom(); ++y) {
        drawn_[y].Add(span);
        changed_[y].Add(span);
    }
}

QRegion TBitmap::TakeChangedRegion() {
    QRegion region;
    if (allChanged_) {
        region = QRect(0, 0, width_, height_);
    } else if (!image_.isNull()) {
        // Rows in bands, each band its widest span: a few rectangles, not one per row.
        constexpr int Band = 8;  // device rows
        const int rows = static_cast<int>(changed_.size());
        for (int top = 0; top < rows; top += Band) {
            TSpan band;
            const int bottom = std::min(rows, top + Band) - 1;
            int first = -1, last = -1;
            for (int y = top; y <= bottom; ++y) {
                if (changed_[y].Empty())
                    continue;
                band.Add(changed_[y]);
                if (first < 0)
                    first = y;
                last = y;
            }
            if (band.Empty())
                continue;
            const QRectF device(band.Left, first, band.Right - band.Left + 1, last - first + 1);
            region += QRectF(device.x() / ratio_, device.y() / ratio_, device.width() / ratio_,
                             device.height() / ratio_)
                          .toAlignedRect();
        }
    }
    changed_.assign(changed_.size(), TSpan());
    allChanged_ = false;
    return region;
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
    MarkDrawn(rect, 0);
    Painter().fillRect(rect, BrushColor);
}

void TBitmap::FillRectBeneath(const QRect& rect, const TBitmap& over, const QColor& ground) {
    if (image_.isNull())
        return;
    const QImage& top = over.Image();
    const QRgb groundRgb = ground.rgb();
    if (ratio_ == 1.0 && image_.format() == QImage::Format_RGB32 && top.format() == QImage::Format_RGB32) {
        // The phase view fills every column of every frame: straight into the
        // pixels, without a painter begun and ended for each.
        MarkDrawn(rect, 0);
        EndPainting();
        Touch();
        const QRgb brush = BrushColor.rgb();
        const QRect filled = rect.normalized() & image_.rect();
        const QRect seen = filled & top.rect();
        for (int y = filled.top(); y <= filled.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            const auto* above = y >= seen.top() && y <= seen.bottom()
                                    ? reinterpret_cast<const QRgb*>(top.constScanLine(y))
                                    : nullptr;
            for (int x = filled.left(); x <= filled.right(); ++x) {
                const bool shows = above && x >= seen.left() && x <= seen.right() &&
                                   (above[x] & RGB_MASK) != (groundRgb & RGB_MASK);
                row[x] = shows ? above[x] : brush;
            }
        }
        return;
    }
    FillRect(rect);
    EndPainting();
    Touch();
    const QRect device = QRectF(rect.x() * ratio_, rect.y() * ratio_, rect.width() * ratio_, rect.height() * ratio_)
                             .toAlignedRect() &
                         image_.rect() & top.rect();
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (const QRgb p = top.pixel(x, y); (p & RGB_MASK) != (groundRgb & RGB_MASK))
                image_.setPixel(x, y, p);
}

void TBitmap::FillColumnsBeneath(const std::vector<TColumnSpan>& columns, const TBitmap& over,
                                 const QColor& ground) {
    if (image_.isNull() || columns.empty())
        return;
    const QImage& top = over.Image();
    if (ratio_ != 1.0 || image_.format() != QImage::Format_RGB32 || top.format() != QImage::Format_RGB32 ||
        top.size() != image_.size()) {
        for (const TColumnSpan& column : columns) {
            BrushColor = QColor::fromRgb(column.Colour);
            FillRectBeneath(QRect(column.Column, column.Top, 1, column.Bottom - column.Top), over, ground);
        }
        return;
    }
    // A column-by-column walk strides across every row of a 4K picture for
    // each pixel; row by row the same pixels are written in memory order.
    int first = height_, last = -1, left = width_, right = -1;
    for (const TColumnSpan& column : columns) {
        if (column.Column < 0 || column.Column >= width_ || column.Top >= column.Bottom)
            continue;
        first = std::min(first, std::max(0, column.Top));
        last = std::max(last, std::min(height_, column.Bottom) - 1);
        left = std::min(left, column.Column);
        right = std::max(right, column.Column);
    }
    if (last < first)
        return;
    MarkDrawn(QRect(left, first, right - left + 1, last - first + 1), 0);
    EndPainting();
    Touch();
    const QRgb groundRgb = ground.rgb() & RGB_MASK;
    for (int y = first; y <= last; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const auto* above = reinterpret_cast<const QRgb*>(top.constScanLine(y));
        for (const TColumnSpan& column : columns) {
            const int x = column.Column;
            if (y < column.Top || y >= column.Bottom || x < 0 || x >= width_)
                continue;
            row[x] = (above[x] & RGB_MASK) != groundRgb ? above[x] : column.Colour;
        }
    }
}

void TBitmap::SetPixel(int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || image_.isNull())
        return;
    MarkDrawn(QRect(x, y, 1, 1), 0);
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
        // A pen's width and square caps reach past the end points.
        MarkDrawn(QRect(penPos_, to), std::max(1, PenWidth) + 1);
        if (ratio_ == 1.0) {
            DrawLine(Painter(), to);
        } else {
            // A logical pixel wide at the device's finer grain, so the line
            // weighs the same at any ratio. A line of odd width runs through
            // its pixels' middles, where the one-pixel pen draws at ratio 1;
            // an even one along their edges, as at ratio 1.
            QPainter& painter = Painter();
            const int width = std::max(1, PenWidth);
            painter.setPen(LinePen(width));
            const QPointF middle = width % 2 == 1 ? QPointF(0.5, 0.5) : QPointF();
            painter.drawLine(QPointF(penPos_) + middle, QPointF(to) + middle);
        }
    }
    penPos_ = to;
}

void TBitmap::TextOut(int x, int y, const QString& text) {
    if (image_.isNull())
        return;
    // A glyph may reach past its advance (italics, a negative bearing): a
    // line's height on each side covers any of this program's fonts.
    const int height = TextHeight(text);
    MarkDrawn(QRect(x, y, TextWidth(text), height), height);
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
