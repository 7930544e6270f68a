#include "SpreadsChart.h"

#include "ChartLook.h"

#include <QChart>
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
    top_ = 0.0;
}

void TSpreadsChart::ShowEmpty(double span, const OscillatorScales& scales) {
    const double tUnit = natural_ ? scales.Period : 1.0;
    ShowTimeSpan(*timeAxis_, 0.0, span / tUnit);
    top_ = 1.1;
    ShowRoundTicks(*spreadAxis_, RoundTicksFor(0.0, top_));
}

void TSpreadsChart::Show(const std::vector<double>& times, const std::vector<StateObservables>& history,
                         const OscillatorScales& scales) {
    const bool natural = natural_;
    if (times.empty())
        return;
    // The ground state's spreads are ℓ/√2 and (ħ/ℓ)/√2.
    const double shrink = natural ? 1.0 : std::sqrt(2.0);
    const double xUnit = scales.Length / shrink, pUnit = scales.MomentumUnit / shrink;
    const double tUnit = natural ? scales.Period : 1.0;
    std::array<QList<QPointF>, 3> points;
    double top = 1.0;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const double values[3] = {history[i].XSd / xUnit, history[i].PSd / pUnit, history[i].UncertaintyRatio};
        for (int k = 0; k < 3; ++k) {
            points[k].append(QPointF(times[i] / tUnit, values[k]));
            top = std::max(top, values[k]);
        }
    }
    for (int k = 0; k < 3; ++k)
        series_[k]->replace(points[k]);
    ShowTimeSpan(*timeAxis_, times.front() / tUnit, times.back() / tUnit);
    if (top * 1.1 > top_) {
        top_ = top * 1.1;
        ShowRoundTicks(*spreadAxis_, RoundTicksFor(0.0, top_));
    }
}
