/*
 * Renders a chart view to PNG or SVG bytes and writes them to a path the user picks.
 * OfferChartSaving hooks up the context menu, whose entries call SaveChart; that gets the bytes
 * from ChartPng or ChartSvg, then asks for the path, then writes. Both renderers draw the viewport
 * at its present size, so an empty one is turned away before either runs.
 */
#include "ChartSaving.h"

#include "Dialogs.h"
#include "Export.h"
#include "FileWriting.h"
#include "SvgCanvas.h"

#include <QChartView>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace {

const QString MessageTitle = QStringLiteral("Save Chart");

// The caption goes into the PNG alone; an SVG gets the view's accessible name as its title
// instead.
void SaveChart(QChartView& view, const QString& fileStem, TDialogs& dialogs, bool svg, const QString& caption) {
    if (view.viewport()->size().isEmpty()) {
        dialogs.ShowMessage(MessageTitle, QStringLiteral("The chart has no size: there is no image to save."));
        return;
    }
    // Drawn before the dialog: the chart the user asked for, not a later one.
    const QByteArray contents =
        EncodedOrEmpty([&] { return svg ? ChartSvg(view, view.accessibleName()) : ChartPng(view, 2.0, caption); });
    if (contents.isEmpty()) {
        dialogs.ShowMessage(MessageTitle, NoPictureText());
        return;
    }
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString path = dialogs.AskSavePath(svg ? QStringLiteral("Save Chart as SVG") : QStringLiteral("Save Chart as PNG"),
                                             QStringLiteral("zerthane-") + fileStem + suffix,
                                             svg ? QStringLiteral("SVG images (*.svg)") : QStringLiteral("PNG images (*.png)"));
    // An empty path means the file dialog was cancelled, which ends the save without a message.
    if (path.isEmpty())
        return;
    if (const QString reason = WriteWholeFile(path, contents); !reason.isEmpty())
        dialogs.ShowMessage(MessageTitle, WriteFailureText(path, reason));
}

}  // namespace

namespace {

// Where the caption goes below a chart `width` wide: wrapped, a margin about it.
QRect CaptionRect(const QFont& font, int width, int top, const QString& caption) {
    constexpr int Margin = 6;  // px
    if (caption.isEmpty())
        return QRect(0, top, width, 0);
    // The width is kept at 1 or more for charts narrower than the two margins, and the huge height
    // leaves wrapped text room for all its lines.
    const QRect text = QFontMetrics(font).boundingRect(QRect(Margin, 0, std::max(1, width - 2 * Margin), 1 << 20),
                                                       Qt::TextWordWrap, caption);
    return QRect(0, top, width, text.height() + 2 * Margin);
}

}  // namespace

// Sizes are worked out in logical pixels and scaled once, for the image. A 400 × 300 chart with a
// caption 16 high gets a strip of 16 + 2 × 6 = 28, so the whole is 400 × 328 and the image 800 ×
// 656 at scale 2. Rounding up keeps the last partial pixel at fractional scales.
QByteArray ChartPng(QChartView& view, double scale, const QString& caption) {
    const QSize size = view.viewport()->size();
    const QRect below = CaptionRect(view.font(), size.width(), size.height(), caption);
    const QSize whole(size.width(), size.height() + below.height());
    QImage image(static_cast<int>(std::ceil(whole.width() * scale)), static_cast<int>(std::ceil(whole.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // Lets the painter below work in logical pixels; without it the chart would fill just a corner
    // of the enlarged image.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter, QRectF(QPointF(0, 0), size), view.viewport()->rect());
        if (!caption.isEmpty()) {
            painter.setFont(view.font());
            painter.setPen(QColor(40, 40, 40));
            // The inset of 6 has to match Margin in CaptionRect, or the text wraps at another
            // width than the one measured.
            painter.drawText(below.adjusted(6, 6, -6, -6), Qt::TextWordWrap, caption);
        }
    }
    return PngBytes(image);
}

QByteArray ChartSvg(QChartView& view, const QString& title) {
    const QSize size = view.viewport()->size();
    TSvgCanvas document(size.width(), size.height(), title);
    document.BrushColor = Qt::white;
    document.FillRect(QRect(QPoint(0, 0), size));
    view.render(&document.Painter(), QRectF(QPointF(0, 0), size), view.viewport()->rect());
    return document.Finish();
}

void OfferChartSaving(QChartView& view, const QString& fileStem, std::function<TDialogs&()> dialogs,
                      std::function<QString()> caption) {
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is also the connection's context, so the captured reference is not used after the
    // view is gone.
    QObject::connect(&view, &QWidget::customContextMenuRequested, &view,
                     [&view, fileStem, dialogs, caption](const QPoint& position) {
                         QMenu menu(&view);
                         const QString says = caption ? caption() : QString();
                         menu.addAction(QStringLiteral("Save Chart as &PNG…"),
                                        [&] { SaveChart(view, fileStem, dialogs(), false, says); });
                         menu.addAction(QStringLiteral("Save Chart as &SVG…"),
                                        [&] { SaveChart(view, fileStem, dialogs(), true, says); });
                         // exec returns after the menu has closed, so the entries may capture
                         // these locals by reference.
                         menu.exec(view.mapToGlobal(position));
                     });
}
