#include "SvgCanvas.h"

#include <QPainter>
#include <QSvgGenerator>

TSvgCanvas::TSvgCanvas(int width, int height, const QString& title)
    : width_(width), height_(height), generator_(std::make_unique<QSvgGenerator>()) {
    buffer_.open(QIODevice::WriteOnly);
    generator_->setOutputDevice(&buffer_);
    generator_->setSize(QSize(width, height));
    generator_->setViewBox(QRect(0, 0, width, height));
    generator_->setTitle(title);
    // At CSS's 96 per inch a browser shows the picture at its pixel size.
    generator_->setResolution(96);
    painter_ = std::make_unique<QPainter>(generator_.get());
}

TSvgCanvas::~TSvgCanvas() = default;

void TSvgCanvas::FillRect(const QRect& rect) {
    if (painter_)
        painter_->fillRect(rect, BrushColor);
}

void TSvgCanvas::SetPixel(int x, int y, const QColor& color) {
    if (painter_)
        painter_->fillRect(QRect(x, y, 1, 1), color);
}

void TSvgCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (painter_)
        DrawLine(*painter_, to);
    penPos_ = to;
}

void TSvgCanvas::TextOut(int x, int y, const QString& text) {
    if (painter_)
        DrawText(*painter_, x, y, text);
}

QFont TSvgCanvas::PaintFont() const {
    // The document's units are pixels at 96 per inch: the pixel size as
    // points there keeps the text the size it was measured at.
    QFont font = Font;
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

QByteArray TSvgCanvas::Finish() {
    // The generator writes the closing tags when its painter ends; a document
    // cut short (memory ran out in the buffer) is no document.
    const bool ended = painter_ && painter_->end();
    painter_.reset();
    buffer_.close();
    if (!ended || !buffer_.data().trimmed().endsWith("</svg>"))
        return {};
    return buffer_.data();
}
