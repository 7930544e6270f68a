/*
 * Sets fixed looks on a chart view, and moves axes, series and colours to what a caller asks for.
 * The functions that change ticks, chart membership or curve pens first compare with what the Qt
 * objects already hold, so they can be called repeatedly. No state is kept here.
 */
#include "ChartLook.h"

#include "AnalysisPlan.h"
#include "FramePlan.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>
#include <QScatterSeries>
#include <QXYSeries>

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

void ShowTimeSpan(QValueAxis& axis, double from, double to) {
    // Written as a negation so that NaN ends here too: an empty, reversed or NaN span leaves the
    // axis as it was.
    if (!(to > from))
        return;
    constexpr double LabelsToTheSpan = 5.0;  // at most; at least two
    const double step = NiceStep((to - from) / LabelsToTheSpan);
    if (axis.tickType() != QValueAxis::TicksDynamic || axis.tickInterval() != step) {
        axis.setTickType(QValueAxis::TicksDynamic);
        axis.setTickAnchor(0.0);
        axis.setTickInterval(step);
    }
    axis.setRange(from, to);
}

void ShowRoundTicks(QValueAxis& axis, const TRoundTicks& ticks) {
    if (axis.tickType() != QValueAxis::TicksDynamic || axis.tickAnchor() != 0.0 || axis.tickInterval() != ticks.Interval) {
        axis.setTickType(QValueAxis::TicksDynamic);
        axis.setTickAnchor(0.0);
        axis.setTickInterval(ticks.Interval);
    }
    // With Decimals at 2, %1 is replaced and the format becomes "%.2f".
    const QString format = QStringLiteral("%.%1f").arg(ticks.Decimals);
    if (axis.labelFormat() != format)
        axis.setLabelFormat(format);
    axis.setRange(ticks.Low, ticks.High);
}

void ShowSeriesOn(QChart& chart, QXYSeries& series, bool shown, QObject& keeper, bool inLegend) {
    const bool on = chart.series().contains(&series);
    if (shown == on)
        return;
    if (!shown) {
        chart.removeSeries(&series);
        // removeSeries gives up the chart's ownership, so the series needs a new parent to delete
        // it.
        series.setParent(&keeper);
        return;
    }
    chart.addSeries(&series);
    // Removal also detached the axes, so they are attached at each return, after addSeries because
    // the series must already belong to the chart. A direction without axes is skipped.
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        if (const QList<QAbstractAxis*> axes = chart.axes(orientation); !axes.isEmpty())
            series.attachAxis(axes.constFirst());
    if (!inLegend)
        for (QLegendMarker* marker : chart.legend()->markers(&series))
            marker->setVisible(false);
}

QColor ColourOf(const TRgb& colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

void TakeColourOf(QXYSeries& series, const TChartSeries& planned) {
    QColor colour = ColourOf(planned.Colour);
    if (auto* points = qobject_cast<QScatterSeries*>(&series)) {
        points->setColor(colour);
        points->setBorderColor(colour);
        return;
    }
    QPen pen = series.pen();
    // ColourOf yields an opaque colour; a curve whose pen has alpha 128 keeps 128.
    colour.setAlpha(pen.color().alpha());
    if (pen.color() != colour) {
        pen.setColor(colour);
        series.setPen(pen);
    }
}
