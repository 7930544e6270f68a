#pragma once

// Δx(t), Δp(t) and Δx·Δp/(ħ/2) over a stretch of time, on one axis: in SI
// each spread is counted in the ground state's own, so a coherent packet
// draws three lines at 1; in the oscillator's units Δx is in ℓ, Δp in ħ/ℓ
// and t in periods.

#include "Observables.h"

#include <QChartView>

#include <array>
#include <utility>
#include <vector>

class QLineSeries;
class QValueAxis;

// Instants (s) and the state's values at them.
struct TTracedStretch {
    const std::vector<double>& Times;
    const std::vector<StateObservables>& History;
};

class TSpreadsChart : public QChartView {
    Q_OBJECT

public:
    explicit TSpreadsChart(QWidget* parent);

    // A new packet, or none: the lines go and the axis starts afresh.
    void Clear();
    // Without lines: the axes span `span` (s) of the oscillator of `scales`
    // from t = 0, and the ground state's spreads.
    void ShowEmpty(double span, const OscillatorScales& scales);
    // The oscillator's units rather than SI; lines drawn in the others go.
    void SetUnits(bool natural);
    // On a time axis from `from` to `to` (s), the playing state's values and,
    // before t = 0, marked, those of the state a measurement collapsed, as
    // the oscillator of `scales` moves them.
    void Show(std::pair<double, double> axis, const TTracedStretch& playing, const TTracedStretch& earlier,
              const OscillatorScales& scales);
    // Whether the legend tells of the lines before a measurement.
    void ShowMeasuredBefore(bool shown);

private:
    std::array<QLineSeries*, 3> series_{};  // Δx, Δp, Δx·Δp/(ħ/2)
    std::array<QLineSeries*, 3> earlier_{};  // ... of the state a measurement collapsed, up to it
    QLineSeries* mark_ = nullptr;            // a vertical line at the measurement, t = 0
    QValueAxis* timeAxis_ = nullptr;
    QValueAxis* spreadAxis_ = nullptr;
    bool natural_ = false;  // the units of the lines shown
    double top_ = 0.0;  // grows only within a packet, so the axis stands still as the spreads breathe
};
