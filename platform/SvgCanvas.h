#pragma once

// A canvas that records what is drawn as an SVG document of a fixed size,
// one user unit per pixel, for pictures that print sharp at any size.

#include "Canvas.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

class QSvgGenerator;

class TSvgCanvas : public TCanvas {
public:
    TSvgCanvas(int width, int height, const QString& title);  // px
    ~TSvgCanvas() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void FillRect(const QRect& rect) override;
    void SetPixel(int x, int y, const QColor& color) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const QString& text) override;

    // What draws into the document, for Qt's own items (a chart) beside the
    // canvas' calls; until Finish.
    QPainter& Painter() { return *painter_; }

    // Ends the drawing; the whole document, <svg> its root element, or empty
    // when it could not be written whole.
    QByteArray Finish();

protected:
    QFont PaintFont() const override;

private:
    int width_ = 0;
    int height_ = 0;
    QBuffer buffer_;
    std::unique_ptr<QSvgGenerator> generator_;
    std::unique_ptr<QPainter> painter_;
};
