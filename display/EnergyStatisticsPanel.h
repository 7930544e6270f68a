#pragma once

// Measures the energy of many copies of the playing state, which none of the
// measurements disturbs, and charts how often each level was found beside
// how often |c_n|² says it should be, with the χ² test of the match.

#include "EnergyCopies.h"
#include "ReadableText.h"
#include "RepeatedMeasurement.h"

#include <QWidget>

#include <optional>

class QBarSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QPushButton;
class QValueAxis;
class TSession;
class TWindowNews;

class TEnergyStatisticsPanel : public QWidget {
public:
    static constexpr int Copies = 1000;

    // Measures copies of `session`'s state; a packet or an oscillator that
    // `news` tells of clears what was measured.
    TEnergyStatisticsPanel(TSession& session, TWindowNews& news, QWidget* parent = nullptr);

    // Draws Copies outcomes with the window's generator and shows them;
    // returns what was measured, or why nothing was.
    TEnergyCopies MeasureCopies();
    // Forgets the outcomes: they describe a state that no longer plays.
    void Clear();

    const std::optional<EnergyHistogram>& Histogram() const { return histogram_; }
    const std::optional<ChiSquareMatch>& Match() const { return match_; }

    QPushButton* MeasureButton;
    // χ², degrees of freedom, p-value and seed, or what to do first; reached
    // by Tab and read as text.
    TReadableText* Summary;
    QChartView* ChartView;

private:
    void ShowHistogram(const TEnergyCopies& copies);

    TSession& session_;
    QChart* chart_;
    std::optional<EnergyHistogram> histogram_;
    std::optional<ChiSquareMatch> match_;
};
