#pragma once

// An off-screen picture with a canvas whose drawing settings (pen colour, style
// and width, brush colour, font colour, font) belong to the bitmap and persist
// across image copies and resizes, like a pen left on a drawing board.
//
// Every coordinate and size is in logical pixels. The picture itself may hold
// more: at a device pixel ratio r it has r × r device pixels per logical one,
// and lines and text are drawn at that finer grain, so they stay sharp on a
// screen scaled to 150 % or 200 %. At ratio 1 the two are the same.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

enum class TPenStyle { Solid, Dot };

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A new size keeps the pixels that still fit; new pixels are black.
    void SetWidth(int width);
    void SetHeight(int height);

    // Device pixels per logical pixel (1 by default). A new ratio starts a
    // black picture of the same logical size, to be drawn afresh.
    double DevicePixelRatio() const { return ratio_; }
    void SetDevicePixelRatio(double ratio);

    // Takes the other bitmap's size, ratio and pixels; this bitmap's settings stay.
    void Assign(const TBitmap& source);

    QColor PenColor = Qt::black;
    TPenStyle PenStyle = TPenStyle::Solid;
    int PenWidth = 1;
    QColor BrushColor = Qt::white;
    QColor FontColor = Qt::black;
    QFont Font;

    void FillRect(const QRect& rect);          // with the brush colour
    // The same, leaving every pixel that is not black in `over` (of the same
    // size and ratio) as it is there: what lies on top shows through the fill.
    void FillRectBeneath(const QRect& rect, const TBitmap& over);
    void SetPixel(int x, int y, const QColor& color);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);                 // with the pen, from the pen position
    QPoint PenPos() const { return penPos_; }
    // Text with its top-left corner at (x, y), font colour on an opaque brush-coloured box.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // Draws the whole picture with its top-left corner at (x, y) of another canvas.
    void DrawOnto(QPainter& target, int x, int y) const;

    // The device pixels, for presenting, saving and tests; its own device
    // pixel ratio is the bitmap's.
    const QImage& Image() const;

private:
    QPainter& Painter();   // opened lazily and kept while drawing continues
    void EndPainting() const;
    void Resize(int width, int height);

    int width_ = 0;   // px; kept apart from the image, which is null while either side is 0
    int height_ = 0;  // px
    double ratio_ = 1.0;
    QImage image_;
    QPoint penPos_;
    mutable std::unique_ptr<QPainter> painter_;
};

// The program's dialog font: 8 points (11 px at 96 dpi), Tahoma where present,
// else the system's sans-serif face.
QFont DialogFont();
