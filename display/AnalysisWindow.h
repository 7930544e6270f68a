#pragma once

// The Analysis window: readouts of the playing state and of the oscillator,
// the weights |c_n|², ⟨x⟩(t) and the phase-space path beside the classical
// particle, and the momentum density. It only listens to the main window's
// signals and draws what the engine's Analysis plan holds for the session;
// frames mark it out of date and a timer brings it up to date at the
// engine's pace, so the animation never waits for it.

#include "AnalysisPlan.h"
#include "AnalysisReadouts.h"

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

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
class TFeatureHost;

class TAnalysisWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window of its own that `host`'s window owns and closes with
    // it; or, `embedded`, panes inside another window, which neither places
    // nor keeps. `clock` paces the redraws while a packet plays: milliseconds
    // of a steady clock.
    TAnalysisWindow(TFeatureHost& host, std::function<qint64()> clock, bool embedded = false);
    ~TAnalysisWindow() override;

    // Brings every readout, series and description up to the main window's
    // current state and snapshot now.
    void Refresh();
    // What Ctrl+C puts on the clipboard for the instant shown.
    QString ReadoutText() const;
    void CopyReadouts();

    // The shown weights on a log scale rather than linear.
    void SetLogScale(bool log);

    // Times in periods, lengths in ℓ, energies in ħω and momenta in ħ/ℓ, on
    // the readouts and the charts' axes, rather than SI. Kept between runs.
    void SetNaturalUnits(bool natural);

    // Settings keys of the saved size and place, and of the units.
    static QString GeometryKey();
    static QString NaturalUnitsKey();

    // The sentences are reached by Tab and read as text, like the readouts.
    class TReadableText* StateLabel = nullptr;     // which kind of state plays, and its width against the coherent one
    QLabel* ShareLabel = nullptr;                  // "Σ|c_n|² = …"
    class TReadableText* ShareSentence = nullptr;  // shown while the basis holds under 99 %
    QLabel* HintLabel = nullptr;       // how to draw a packet, while there is none
    class TReadoutTable* StateReadouts = nullptr;  // a row per session readout line, then the classical turning point
    // Puts the focus on the readouts, now and again when the window is first
    // activated: a window system may hand the focus out on its own then.
    void FocusReadouts();
    class TReadoutTable* DrawnReadouts = nullptr;  // the drawn Gaussian's own values, "—" for other states
    QCheckBox* NaturalUnitsBox = nullptr;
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
    void changeEvent(QEvent* event) override;

private:
    void CreateReadouts(class QVBoxLayout& column);
    void CreateCharts();
    void Place();          // beside the main window, or where it was kept
    void KeepOnScreen();   // the whole frame within the screen it is shown on
    void ReadState(bool onlyWhatShows);  // the state and the charts, every tick that has a new frame
    void RefreshPlaying(); // a tick of the timer: what is due of the readouts and descriptions too
    void PacketChanged();  // a new packet, or none
    // The readouts of the instant read; `tell` a screen reader of the rows
    // that changed since it was last told, or only show them.
    void RefreshReadouts(bool tell = true);
    void RefreshDescriptions();
    void RefreshWeights();
    void RefreshTrails(bool onlyWhatShows);
    void RefreshMomentum();
    void ShowTraceColours(const TTracePlans& traces);  // each series in the plan's colour
    void ShowTraceAxes(const TTracePlans& traces);
    void ShowMeasuredBefore(bool shown);  // the legends of the traces before a measurement
    void SaveGeometry() const;
    void ShowLengthsOnTheAxis();  // the drawing area's axis in ℓ while natural units are on

    TFeatureHost& host_;
    const std::function<qint64()> Clock;
    const bool embedded_;
    AnalysisReadouts readouts_;
    QSize comfortableSize_;  // to open with where the screen has room: every chart in sight
    bool dirty_ = true;
    bool packetChanged_ = true;
    bool keepOnScreen_ = false;        // to be checked at the next showing
    bool readoutsOnActivation_ = false;  // the focus goes to the readouts when next activated
    bool tracesBehind_ = false;        // newer instants than the traces show
    TAnalysisPlanner planner_;         // what every pane shows, from the session
    TAnalysisPacing pacing_;           // when each is redrawn (the readouts: told), by Clock
    QTimer* timer_ = nullptr;
    bool natural_ = false;  // the oscillator's units rather than SI

    QChart* weightsChart_ = nullptr;
    QLineSeries* weightsUpper_ = nullptr;
    QLineSeries* weightsLower_ = nullptr;
    QValueAxis* weightsLinearAxis_ = nullptr;
    QLogValueAxis* weightsLogAxis_ = nullptr;
    QAbstractAxis* weightsIndexAxis_ = nullptr;
    bool logScale_ = false;

    QLineSeries* meanSeries_ = nullptr;       // ⟨x⟩(t)
    QLineSeries* classicalSeries_ = nullptr;  // classical x(t)
    QLineSeries* meanEarlierSeries_ = nullptr;  // ⟨x⟩(t) of the state a measurement collapsed, up to it
    QLineSeries* meanMarkSeries_ = nullptr;     // a vertical line at the measurement, t = 0
    QValueAxis* timeAxis_ = nullptr;
    QValueAxis* positionAxis_ = nullptr;

    QLineSeries* pathSeries_ = nullptr;       // (⟨x⟩, ⟨p⟩)
    QLineSeries* pathEarlierSeries_ = nullptr;  // ... of the state a measurement collapsed, up to it
    QLineSeries* ellipseSeries_ = nullptr;    // the classical orbit
    QScatterSeries* nowSeries_ = nullptr;     // the state now
    QValueAxis* pathXAxis_ = nullptr;
    QValueAxis* pathPAxis_ = nullptr;

    QLineSeries* momentumSeries_ = nullptr;
    QValueAxis* momentumAxis_ = nullptr;
    QValueAxis* momentumDensityAxis_ = nullptr;
};
