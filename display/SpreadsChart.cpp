#include "SpreadsChart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

TSpreadsChart::TSpreadsChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    chart->setTitle(QStringLiteral("Spreads over the last three periods"));
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    const char* const names[3] = {"Δx / (ℓ/√2)", "Δp / (ħ/ℓ√2)", "Δx·Δp / (ħ/2)"};
    timeAxis_ = new QValueAxis;
    timeAxis_->setTitleText(QStringLiteral("t (s)"));
    timeAxis_->setLabelFormat(QStringLiteral("%.3g"));
    spreadAxis_ = new QValueAxis;
    spreadAxis_->setTitleText(QStringLiteral("ground state = 1"));
    spreadAxis_->setLabelFormat(QStringLiteral("%.2g"));
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(spreadAxis_, Qt::AlignLeft);
    for (int k = 0; k < 3; ++k) {
        series_[k] = new QLineSeries;
        series_[k]->setName(QString::fromUtf8(names[k]));
        chart->addSeries(series_[k]);
        series_[k]->attachAxis(timeAxis_);
        series_[k]->attachAxis(spreadAxis_);
    }
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(280, 290);
    setAccessibleName(QStringLiteral("Spreads over time"));
    setAccessibleDescription(QStringLiteral(
        "Line chart of Δx and Δp in the ground state's spreads, and Δx·Δp/(ħ/2), over the last three periods."));
}

void TSpreadsChart::Clear() {
    for (QLineSeries* series : series_)
        series->clear();
    top_ = 0.0;
}

void TSpreadsChart::Show(const std::vector<double>& times, const std::vector<StateObservables>& history,
                         const OscillatorScales& scales) {
    if (times.empty())
        return;
    const double xUnit = scales.Length / std::sqrt(2.0), pUnit = scales.MomentumUnit / std::sqrt(2.0);
    std::array<QList<QPointF>, 3> points;
    double top = 1.0;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const double values[3] = {history[i].XSd / xUnit, history[i].PSd / pUnit, history[i].UncertaintyRatio};
        for (int k = 0; k < 3; ++k) {
            points[k].append(QPointF(times[i], values[k]));
            top = std::max(top, values[k]);
        }
    }
    for (int k = 0; k < 3; ++k)
        series_[k]->replace(points[k]);
    timeAxis_->setRange(times.front(), times.back());
    if (top * 1.1 > top_) {
        top_ = top * 1.1;
        spreadAxis_->setRange(0.0, top_);
    }
}
