#pragma once

// Δx(t), Δp(t) and Δx·Δp/(ħ/2) over a stretch of time, on one axis, as the
// Analysis plan has them: in SI each spread is counted in the ground state's
// own, so a coherent packet draws three lines at 1; in the oscillator's
// units Δx is in ℓ, Δp in ħ/ℓ and t in periods.

#include "AnalysisPlan.h"

#include <QChartView>

#include <array>

class QLineSeries;
class QValueAxis;

class TSpreadsChart : public QChartView {
    Q_OBJECT

public:
    explicit TSpreadsChart(QWidget* parent);

    // A new packet, or none: the lines go.
    void Clear();
    // The plan's axes and names, without its lines.
    void ShowEmpty(const TChartPlan& plan);
    // The plan's lines: the playing state's and, before t = 0, dotted, those
    // of the state a measurement collapsed.
    void Show(const TChartPlan& plan);
    // Whether the legend tells of the lines before a measurement.
    void ShowMeasuredBefore(bool shown);

private:
    std::array<QLineSeries*, 3> series_{};  // Δx, Δp, Δx·Δp/(ħ/2)
    std::array<QLineSeries*, 3> earlier_{};  // ... of the state a measurement collapsed, up to it
    QLineSeries* mark_ = nullptr;            // a vertical line at the measurement, t = 0
    QValueAxis* timeAxis_ = nullptr;
    QValueAxis* spreadAxis_ = nullptr;
};
