#pragma once

// A surface to draw on with settings that persist between calls (pen colour,
// style and width, brush colour, font colour, font), like a pen left on a
// drawing board: the off-screen bitmap and the SVG document share it, so one
// painter draws either.

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

enum class TPenStyle { Solid, Dot };

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    virtual int Width() const = 0;   // px
    virtual int Height() const = 0;  // px

    QColor PenColor = Qt::black;
    TPenStyle PenStyle = TPenStyle::Solid;
    int PenWidth = 1;
    QColor BrushColor = Qt::white;
    QColor FontColor = Qt::black;
    QFont Font;

    virtual void FillRect(const QRect& rect) = 0;  // with the brush colour
    virtual void SetPixel(int x, int y, const QColor& color) = 0;
    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    virtual void LineTo(int x, int y) = 0;         // with the pen, from the pen position
    QPoint PenPos() const { return penPos_; }
    // Text with its top-left corner at (x, y), font colour on an opaque brush-coloured box.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

protected:
    // The font text is drawn with; Font, which text is measured with, unless
    // the surface counts font sizes otherwise.
    virtual QFont PaintFont() const { return Font; }
    // What LineTo and TextOut draw, with the current settings.
    void DrawLine(QPainter& painter, QPoint to) const;
    // The pen of the current colour and style, `width` wide (0: Qt's one-pixel
    // cosmetic pen), with square caps.
    const QPen& LinePen(int width) const;
    void DrawText(QPainter& painter, int x, int y, const QString& text) const;

    QPoint penPos_;

private:
    // The pen LineTo last drew with: a curve's hundreds of segments share one.
    mutable QPen pen_;
};

// The program's dialog font: 8 points (11 px at 96 dpi), Tahoma where present,
// else the system's sans-serif face.
QFont DialogFont();
