#pragma once

// The Analysis window: readouts of the playing state and of the oscillator,
// the weights |c_n|², ⟨x⟩(t) and the phase-space path beside the classical
// particle, and the momentum density. It only listens to the main window's
// signals and reads its state and snapshot; frames mark it out of date and a
// timer at the screen's refresh interval brings it up to date, so the
// animation never waits for it.

#include "AnalysisReadouts.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QWidget>

#include <vector>

class QAbstractAxis;
class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QTimer;
class QValueAxis;
class TEnergyStatisticsPanel;
class TMainForm;

class TAnalysisWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window of its own that `form` owns and closes with it; or,
    // `embedded`, panes inside another window, which neither places nor keeps.
    explicit TAnalysisWindow(TMainForm& form, bool embedded = false);
    ~TAnalysisWindow() override;

    // Brings every readout, series and description up to the main window's
    // current state and snapshot now.
    void Refresh();
    // What Ctrl+C puts on the clipboard for the instant shown.
    QString ReadoutText() const;
    void CopyReadouts();

    // The shown weights on a log scale rather than linear.
    void SetLogScale(bool log);

    // Settings key of the saved size and place.
    static QString GeometryKey();

    QLabel* StateLabel = nullptr;      // which kind of state plays, and its width against the coherent one
    QLabel* ShareLabel = nullptr;      // "Σ|c_n|² = …"
    QLabel* ShareSentence = nullptr;   // shown while the basis holds under 99 %
    QLabel* HintLabel = nullptr;       // how to draw a packet, while there is none
    QCheckBox* LogScaleBox = nullptr;
    QChartView* WeightsView = nullptr;
    QChartView* MeanPositionView = nullptr;
    QChartView* PhaseSpaceView = nullptr;
    QChartView* MomentumView = nullptr;
    class TSpreadsChart* SpreadsView = nullptr;  // Δx(t), Δp(t) and Δx·Δp/(ħ/2), under the readouts
    TEnergyStatisticsPanel* EnergyStatistics = nullptr;  // energy measured on 1000 copies
    QWidget* ReadoutsPane = nullptr;  // the readouts' scrolling column, which an embedding window may move

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateReadouts(class QVBoxLayout& column);
    void CreateCharts();
    void Place();          // beside the main window, or where it was kept
    void KeepOnScreen();   // the whole frame within the screen it is shown on
    void ReadState(bool onlyWhatShows);  // the state and the charts, every tick that has a new frame
    void RefreshPlaying(); // a tick of the timer: what is due of the readouts and descriptions too
    void PacketChanged();  // a new packet, or none
    void RefreshReadouts();
    void RefreshDescriptions();
    void RefreshWeights();
    void RefreshTrails(bool onlyWhatShows);
    void RefreshMomentum();
    void SaveGeometry() const;

    TMainForm& form_;
    const bool embedded_;
    AnalysisReadouts readouts_;
    QSize comfortableSize_;  // to open with where the screen has room: every chart in sight
    bool dirty_ = true;
    bool packetChanged_ = true;
    bool keepOnScreen_ = false;        // to be checked at the next showing
    bool readoutsBehind_ = false;      // a newer state than the readouts show
    bool descriptionsBehind_ = false;  // ... than the charts' descriptions tell
    QElapsedTimer readoutsShown_, descriptionsShown_;
    QTimer* timer_ = nullptr;

    // One value label per readout row: the expanded state's and, where it has
    // one, the drawn Gaussian's.
    struct Row {
        QLabel* State = nullptr;
        QLabel* Drawn = nullptr;
    };
    std::vector<Row> rows_;

    QChart* weightsChart_ = nullptr;
    QLineSeries* weightsUpper_ = nullptr;
    QLineSeries* weightsLower_ = nullptr;
    QValueAxis* weightsLinearAxis_ = nullptr;
    QLogValueAxis* weightsLogAxis_ = nullptr;
    QAbstractAxis* weightsIndexAxis_ = nullptr;
    std::vector<double> weights_;  // |c_n|², dimensionless
    bool logScale_ = false;

    QLineSeries* meanSeries_ = nullptr;       // ⟨x⟩(t)
    QLineSeries* classicalSeries_ = nullptr;  // classical x(t)
    QValueAxis* timeAxis_ = nullptr;
    QValueAxis* positionAxis_ = nullptr;
    std::vector<double> trailTimes_;             // s, the last three periods
    QList<QPointF> meanTrail_, classicalTrail_;  // (s, m)

    QLineSeries* pathSeries_ = nullptr;       // (⟨x⟩, ⟨p⟩)
    QLineSeries* ellipseSeries_ = nullptr;    // the classical orbit
    QScatterSeries* nowSeries_ = nullptr;     // the state now
    QValueAxis* pathXAxis_ = nullptr;
    QValueAxis* pathPAxis_ = nullptr;
    QList<QPointF> pathTrail_;                // (m, kg m/s)

    QLineSeries* momentumSeries_ = nullptr;
    QValueAxis* momentumAxis_ = nullptr;
    QValueAxis* momentumDensityAxis_ = nullptr;
    std::vector<double> momenta_, momentumDensities_;  // kg m/s, (kg m/s)^-1
    QList<QPointF> momentumPoints_;
    double momentumScale_ = 1.0;       // kg m/s: the charts' unit of momentum
    double momentumDensityTop_ = 0.0;  // per momentumScale_: grows only, so the axis does not jump
};
