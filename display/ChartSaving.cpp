#include "ChartSaving.h"

#include "Dialogs.h"
#include "Export.h"
#include "FileWriting.h"
#include "SvgCanvas.h"

#include <QChartView>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace {

const QString MessageTitle = QStringLiteral("Save Chart");

void SaveChart(QChartView& view, const QString& fileStem, TDialogs& dialogs, bool svg) {
    if (view.viewport()->size().isEmpty()) {
        dialogs.ShowMessage(MessageTitle, QStringLiteral("The chart has no size: there is no image to save."));
        return;
    }
    // Drawn before the dialog: the chart the user asked for, not a later one.
    const QByteArray contents =
        EncodedOrEmpty([&] { return svg ? ChartSvg(view, view.accessibleName()) : ChartPng(view); });
    if (contents.isEmpty()) {
        dialogs.ShowMessage(MessageTitle, NoPictureText());
        return;
    }
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString path = dialogs.AskSavePath(svg ? QStringLiteral("Save Chart as SVG") : QStringLiteral("Save Chart as PNG"),
                                             QStringLiteral("zerthane-") + fileStem + suffix,
                                             svg ? QStringLiteral("SVG images (*.svg)") : QStringLiteral("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    if (const QString reason = WriteWholeFile(path, contents); !reason.isEmpty())
        dialogs.ShowMessage(MessageTitle, WriteFailureText(path, reason));
}

}  // namespace

QByteArray ChartPng(QChartView& view, double scale) {
    const QSize size = view.viewport()->size();
    QImage image(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter, QRectF(QPointF(0, 0), size), view.viewport()->rect());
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

void OfferChartSaving(QChartView& view, const QString& fileStem, std::function<TDialogs&()> dialogs) {
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&view, &QWidget::customContextMenuRequested, &view,
                     [&view, fileStem, dialogs](const QPoint& position) {
                         QMenu menu(&view);
                         menu.addAction(QStringLiteral("Save Chart as &PNG…"),
                                        [&] { SaveChart(view, fileStem, dialogs(), false); });
                         menu.addAction(QStringLiteral("Save Chart as &SVG…"),
                                        [&] { SaveChart(view, fileStem, dialogs(), true); });
                         menu.exec(view.mapToGlobal(position));
                     });
}
