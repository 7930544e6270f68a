#pragma once

// Δx(t), Δp(t) and Δx·Δp/(ħ/2) over a stretch of time, in the ground state's
// own spreads, so the three share one axis and a coherent packet draws three
// lines at 1.

#include "Observables.h"

#include <QChartView>

#include <array>
#include <vector>

class QLineSeries;
class QValueAxis;

class TSpreadsChart : public QChartView {
    Q_OBJECT

public:
    explicit TSpreadsChart(QWidget* parent);

    // A new packet, or none: the lines go and the axis starts afresh.
    void Clear();
    // The state's values at `times` (s), as the oscillator of `scales` moves it.
    void Show(const std::vector<double>& times, const std::vector<StateObservables>& history,
              const OscillatorScales& scales);

private:
    std::array<QLineSeries*, 3> series_{};  // Δx, Δp, Δx·Δp/(ħ/2)
    QValueAxis* timeAxis_ = nullptr;
    QValueAxis* spreadAxis_ = nullptr;
    double top_ = 0.0;  // grows only within a packet, so the axis stands still as the spreads breathe
};
