#include "ChartLook.h"

#include <QChart>
#include <QChartView>
#include <QLegend>

void GiveChartItsLook(QChartView& view) {
    QChart* chart = view.chart();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The white ground is the view's, drawn from its cache, not the chart's
    // rounded rectangle rasterised again beneath every redraw of a series
    // (many a second while a packet plays).
    chart->setBackgroundVisible(false);
    view.setBackgroundBrush(Qt::white);
    view.setCacheMode(QGraphicsView::CacheBackground);
    view.setRenderHint(QPainter::Antialiasing);
}
