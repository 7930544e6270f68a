/*
 * Draws a plan's spreads on a chart whose series are all made once, in the constructor, and
 * afterwards only renamed, recoloured and refilled. Show lets ShowEmpty set names, colours, axes
 * and description first, then hands each of the plan's series to a slot by its Look. Both count
 * the slots in the same way, so a line's colour and its points land on the same series.
 */
#include "SpreadsChart.h"

#include "ChartLook.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

TSpreadsChart::TSpreadsChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    chart->setTitle(QStringLiteral("Spreads over the last three periods"));
    timeAxis_ = new QValueAxis;
    timeAxis_->setLabelFormat(QStringLiteral("%.3g"));
    spreadAxis_ = new QValueAxis;
    spreadAxis_->setLabelFormat(QStringLiteral("%.2g"));
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(spreadAxis_, Qt::AlignLeft);
    for (int k = 0; k < 3; ++k) {
        series_[k] = new QLineSeries;
        // Added before its axes are attached: attachAxis works only on a series the chart already
        // holds.
        chart->addSeries(series_[k]);
        series_[k]->attachAxis(timeAxis_);
        series_[k]->attachAxis(spreadAxis_);
    }
    // Before a measurement: each line in its own colour, faded and dotted,
    // with one legend entry for the mark between them.
    for (int k = 0; k < 3; ++k) {
        earlier_[k] = new QLineSeries;
        // The chart's theme colours a series as it is added, so the solid lines have to be in the
        // chart before their colours are read here.
        QColor faded = series_[k]->color();
        faded.setAlpha(130);
        QPen pen(faded);
        pen.setStyle(Qt::DotLine);
        pen.setWidth(2);
        earlier_[k]->setPen(pen);
        chart->addSeries(earlier_[k]);
        earlier_[k]->attachAxis(timeAxis_);
        earlier_[k]->attachAxis(spreadAxis_);
        // The legend has a marker only once its series is in the chart, so this follows addSeries.
        for (QLegendMarker* marker : chart->legend()->markers(earlier_[k]))
            marker->setVisible(false);
    }
    mark_ = new QLineSeries;
    mark_->setName(QStringLiteral("measurement"));
    mark_->setPen(QPen(QColor(90, 90, 90)));
    chart->addSeries(mark_);
    mark_->attachAxis(timeAxis_);
    mark_->attachAxis(spreadAxis_);
    GiveChartItsLook(*this);
    setMinimumSize(280, 290);
    setAccessibleName(QStringLiteral("Spreads over time"));
}

// Only the points go; names, colours and axes stay until the next plan.
void TSpreadsChart::Clear() {
    for (QLineSeries* series : series_)
        series->clear();
    for (QLineSeries* series : earlier_)
        series->clear();
    mark_->clear();
}

void TSpreadsChart::ShowMeasuredBefore(bool shown) { ShowSeriesOn(*chart(), *mark_, shown, *this); }

// Leaves the points alone, and writes names, titles and description only where they differ.
void TSpreadsChart::ShowEmpty(const TChartPlan& plan) {
    // The playing state's three lines come first, in the order of series_.
    for (std::size_t k = 0; k < series_.size() && k < plan.Series.size(); ++k)
        if (const QString name = QString::fromStdString(plan.Series[k].Name); series_[k]->name() != name)
            series_[k]->setName(name);
    // Each in the plan's colour, the earlier lines faded from theirs.
    std::size_t line = 0, earlier = 0;
    // Slots fill in the order the plan lists them, each Look with its own count; a fourth Line or
    // Earlier finds no slot and is passed over.
    for (const TChartSeries& s : plan.Series) {
        if (s.Look == TSeriesLook::Line && line < series_.size())
            TakeColourOf(*series_[line++], s);
        else if (s.Look == TSeriesLook::Earlier && earlier < earlier_.size())
            TakeColourOf(*earlier_[earlier++], s);
        else if (s.Look == TSeriesLook::Mark)
            TakeColourOf(*mark_, s);
    }
    const QString time = QString::fromStdString(plan.X.Title), spread = QString::fromStdString(plan.Y.Title);
    if (timeAxis_->titleText() != time)
        timeAxis_->setTitleText(time);
    if (spreadAxis_->titleText() != spread)
        spreadAxis_->setTitleText(spread);
    if (const QString description = QString::fromStdString(plan.Description); accessibleDescription() != description)
        setAccessibleDescription(description);
    ShowTimeSpan(*timeAxis_, plan.X.Ticks.Low, plan.X.Ticks.High);
    ShowRoundTicks(*spreadAxis_, plan.Y.Ticks);
}

// Each series needs at least as many Y values as X values, since the index runs over X alone.
void TSpreadsChart::Show(const TChartPlan& plan) {
    ShowEmpty(plan);
    std::size_t line = 0, earlier = 0;
    QList<QPointF> mark;
    for (const TChartSeries& s : plan.Series) {
        QList<QPointF> points;
        for (std::size_t i = 0; i < s.X.size(); ++i)
            points.append(QPointF(s.X[i], s.Y[i]));
        if (s.Look == TSeriesLook::Line && line < series_.size())
            series_[line++]->replace(points);
        else if (s.Look == TSeriesLook::Earlier && earlier < earlier_.size())
            earlier_[earlier++]->replace(points);
        else if (s.Look == TSeriesLook::Mark)
            mark = points;
    }
    // Slots the plan did not fill are emptied: with one Earlier series, slots 1 and 2 are cleared
    // of what a former plan drew.
    for (; earlier < earlier_.size(); ++earlier)
        earlier_[earlier]->clear();
    // Without a Mark in the plan the list is still empty, which takes the old line away.
    mark_->replace(mark);
}
