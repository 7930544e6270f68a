#pragma once

// An off-screen picture with a canvas whose drawing settings belong to the
// bitmap and persist across image copies and resizes.

#include "Canvas.h"

#include <QImage>

#include <memory>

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

    // Takes the other bitmap's size and pixels; this bitmap's settings stay.
    void Assign(const TBitmap& source);

    void FillRect(const QRect& rect) override;
    void SetPixel(int x, int y, const QColor& color) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const QString& text) override;

    // Draws the whole picture with its top-left corner at (x, y) of another canvas.
    void DrawOnto(QPainter& target, int x, int y) const;

    // The pixels, for presenting and for tests.
    const QImage& Image() const;

private:
    QPainter& Painter();   // opened lazily and kept while drawing continues
    void EndPainting() const;
    void Resize(int width, int height);

    int width_ = 0;   // px; kept apart from the image, which is null while either side is 0
    int height_ = 0;  // px
    QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
};
