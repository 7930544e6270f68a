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
        chart->addSeries(series_[k]);
        series_[k]->attachAxis(timeAxis_);
        series_[k]->attachAxis(spreadAxis_);
    }
    // Before a measurement: each line in its own colour, faded and dotted,
    // with one legend entry for the mark between them.
    for (int k = 0; k < 3; ++k) {
        earlier_[k] = new QLineSeries;
        QColor faded = series_[k]->color();
        faded.setAlpha(130);
        QPen pen(faded);
        pen.setStyle(Qt::DotLine);
        pen.setWidth(2);
        earlier_[k]->setPen(pen);
        chart->addSeries(earlier_[k]);
        earlier_[k]->attachAxis(timeAxis_);
        earlier_[k]->attachAxis(spreadAxis_);
        for (QLegendMarker* marker : chart->legend()->markers(earlier_[k]))
            marker->setVisible(false);
    }
    mark_ = new QLineSeries;
    mark_->setName(QStringLiteral("measurement"));
    mark_->setPen(QPen(QColor(90, 90, 90)));
    chart->addSeries(mark_);
    mark_->attachAxis(timeAxis_);
    mark_->attachAxis(spreadAxis_);
    natural_ = true;
    SetUnits(false);
    GiveChartItsLook(*this);
    setMinimumSize(280, 290);
    setAccessibleName(QStringLiteral("Spreads over time"));
}

void TSpreadsChart::SetUnits(bool natural) {
    if (natural == natural_)
        return;
    natural_ = natural;
    const char* const names[2][3] = {{"Δx / (ℓ/√2)", "Δp / (ħ/ℓ√2)", "Δx·Δp / (ħ/2)"},
                                     {"Δx (ℓ)", "Δp (ħ/ℓ)", "Δx·Δp / (ħ/2)"}};
    for (int k = 0; k < 3; ++k)
        series_[k]->setName(QString::fromUtf8(names[natural][k]));
    timeAxis_->setTitleText(natural ? QStringLiteral("t (T)") : QStringLiteral("t (s)"));
    spreadAxis_->setTitleText(natural ? QStringLiteral("ℓ, ħ/ℓ and 1") : QStringLiteral("ground state = 1"));
    setAccessibleDescription(natural
        ? QStringLiteral("Line chart of Δx in ℓ, Δp in ħ/ℓ and Δx·Δp/(ħ/2) over the last three periods, t in periods T.")
        : QStringLiteral("Line chart of Δx and Δp in the ground state's spreads, and Δx·Δp/(ħ/2), over the last three periods."));
    Clear();
}

void TSpreadsChart::Clear() {
    for (QLineSeries* series : series_)
        series->clear();
    for (QLineSeries* series : earlier_)
        series->clear();
    mark_->clear();
    top_ = 0.0;
}

void TSpreadsChart::ShowMeasuredBefore(bool shown) { ShowSeriesOn(*chart(), *mark_, shown, *this); }

void TSpreadsChart::ShowEmpty(double span, const OscillatorScales& scales) {
    const double tUnit = natural_ ? scales.Period : 1.0;
    ShowTimeSpan(*timeAxis_, 0.0, span / tUnit);
    top_ = 1.1;
    ShowRoundTicks(*spreadAxis_, RoundTicksFor(0.0, top_));
}

void TSpreadsChart::Show(std::pair<double, double> axis, const TTracedStretch& playing,
                         const TTracedStretch& earlier, const OscillatorScales& scales) {
    const bool natural = natural_;
    if (playing.Times.empty())
        return;
    // The ground state's spreads are ℓ/√2 and (ħ/ℓ)/√2.
    const double shrink = natural ? 1.0 : std::sqrt(2.0);
    const double xUnit = scales.Length / shrink, pUnit = scales.MomentumUnit / shrink;
    const double tUnit = natural ? scales.Period : 1.0;
    double top = 1.0;
    const auto points = [&](const TTracedStretch& stretch) {
        std::array<QList<QPointF>, 3> lines;
        for (std::size_t i = 0; i < stretch.History.size(); ++i) {
            const StateObservables& o = stretch.History[i];
            const double values[3] = {o.XSd / xUnit, o.PSd / pUnit, o.UncertaintyRatio};
            for (int k = 0; k < 3; ++k) {
                lines[k].append(QPointF(stretch.Times[i] / tUnit, values[k]));
                top = std::max(top, values[k]);
            }
        }
        return lines;
    };
    const std::array<QList<QPointF>, 3> now = points(playing);
    const std::array<QList<QPointF>, 3> before = points(earlier);
    for (int k = 0; k < 3; ++k) {
        series_[k]->replace(now[k]);
        earlier_[k]->replace(before[k]);
    }
    ShowTimeSpan(*timeAxis_, axis.first / tUnit, axis.second / tUnit);
    if (top * 1.1 > top_) {
        top_ = top * 1.1;
        ShowRoundTicks(*spreadAxis_, RoundTicksFor(0.0, top_));
    }
    mark_->replace(earlier.Times.empty() ? QList<QPointF>{}
                                         : QList<QPointF>{QPointF(0.0, 0.0), QPointF(0.0, spreadAxis_->max())});
}
