#pragma once

// An off-screen picture with a canvas whose drawing settings belong to the
// bitmap and persist across image copies and resizes.
//
// Every coordinate and size is in logical pixels. The picture itself may hold
// more: at a device pixel ratio r it has r × r device pixels per logical one,
// and lines and text are drawn at that finer grain, so they stay sharp on a
// screen scaled to 150 % or 200 %. At ratio 1 the two are the same.

#include "Canvas.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

class TBitmap : public TCanvas {
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // A new size keeps the pixels that still fit; new pixels are black.
    void SetWidth(int width);
    void SetHeight(int height);

    // Device pixels per logical pixel (1 by default). A new ratio starts a
    // black picture of the same logical size, to be drawn afresh.
    double DevicePixelRatio() const { return ratio_; }
    void SetDevicePixelRatio(double ratio);

    // Takes the other bitmap's size, ratio and pixels; this bitmap's settings
    // stay. Assigned again from the same, unchanged source, only what was
    // drawn since is copied back: a frame drawn over its background at every
    // tick touches a small part of it.
    void Assign(const TBitmap& source);

    void FillRect(const QRect& rect) override;
    // The same, leaving every pixel of `over` (of the same size and ratio)
    // that is not its `ground` colour as it is there: what lies on the ground
    // shows through the fill.
    void FillRectBeneath(const QRect& rect, const TBitmap& over, const QColor& ground = Qt::black);
    // One rectangle per column, column Column from row Top to Bottom − 1 in
    // its colour, each as FillRectBeneath fills it; at ratio 1 written row
    // by row, as the pixels lie in memory.
    struct TColumnSpan {
        int Column = 0, Top = 0, Bottom = 0;
        QRgb Colour = 0;
    };
    void FillColumnsBeneath(const std::vector<TColumnSpan>& columns, const TBitmap& over,
                            const QColor& ground = Qt::black);
    void SetPixel(int x, int y, const QColor& color) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const QString& text) override;

    // Draws the whole picture with its top-left corner at (x, y) of another canvas.
    void DrawOnto(QPainter& target, int x, int y) const;

    // What may have changed since the last call (everything at the first, and
    // after a new size, ratio or source), in logical pixels: what a screen
    // showing the picture has to draw again.
    QRegion TakeChangedRegion();

    // The device pixels, for presenting, saving and tests; its own device
    // pixel ratio is the bitmap's.
    const QImage& Image() const;

    // Changes whenever the pixels may have changed, and differs from every
    // other bitmap's: what was drawn from this bitmap is still good while
    // its revision stays the same.
    std::uint64_t Revision() const { return revision_; }

private:
    // Device columns Left … Right of one device row; none while Left > Right.
    struct TSpan {
        int Left = 0, Right = -1;
        bool Empty() const { return Left > Right; }
        void Add(TSpan other);
    };

    QPainter& Painter();   // opened lazily and kept while drawing continues
    void EndPainting() const;
    void Resize(int width, int height);
    // Records that drawing may have changed `logical`, grown by `margin`
    // logical pixels on every side.
    void MarkDrawn(const QRect& logical, int margin);
    void ForgetSpans();  // everything changed; nothing known drawn over a source

    int width_ = 0;   // px; kept apart from the image, which is null while either side is 0
    int height_ = 0;  // px
    double ratio_ = 1.0;
    void Touch();  // a new revision

    QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
    std::uint64_t revision_ = 0;
    // The picture is the source of revision `assignedFrom_` (0: none) with
    // `drawn_` drawn over it; `changed_` is what changed since the last
    // TakeChangedRegion, unless `allChanged_`. Spans per device row.
    std::uint64_t assignedFrom_ = 0;
    std::vector<TSpan> drawn_;
    std::vector<TSpan> changed_;
    bool allChanged_ = true;
};
