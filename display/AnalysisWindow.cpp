#include "AnalysisWindow.h"

#include "EnergyStatisticsPanel.h"
#include "Main.h"
#include "PhysicalConstants.h"
#include "StateDensities.h"
#include "StateDescription.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MomentumPoints = 200;
constexpr double TrailPeriods = 3.0;
constexpr int TrailPointsPerWindow = 150;  // kept points over the trail's three periods: 50 a period draw a smooth sine
constexpr int EllipsePoints = 201;
constexpr double LogFloor = 1e-16;  // weights below it sit on the log axis' floor

const QString Dash = QStringLiteral("—");

// The readout rows, in the order shown.
enum RowIndex {
    TimeRow, PeriodRow, OmegaRow, QuantumRow, LengthRow, ShareRow, EnergyRow, EnergyRatioRow,
    XMeanRow, XSdRow, PMeanRow, PSdRow, RatioRow, ClassicalXRow, ClassicalPRow, TurningRow, RowCount
};
const char* const RowCaptions[RowCount] = {
    "Time t", "Period T", "Angular frequency ω", "Energy quantum ħω", "Natural length ℓ",
    "Basis share Σ|cₙ|²", "Mean energy ⟨E⟩", "⟨E⟩ / ħω", "Mean position ⟨x⟩", "Position spread Δx",
    "Mean momentum ⟨p⟩", "Momentum spread Δp", "Δx·Δp / (ħ/2)", "Classical particle x", "Classical particle p",
    "Classical particle turns at ±",
};

QString Percent(double share) { return QString::number(qRound(share * 100.0)); }

QChartView* MakeChartView(QWidget* parent, QChart* chart, const QString& name) {
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    view->setMinimumSize(280, 200);
    return view;
}

QValueAxis* MakeAxis(const QString& title, const char* format = "%.2g") {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QString::fromLatin1(format));
    return axis;
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TMainForm& form) : QWidget(&form, Qt::Window), form_(form) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Analysis"));
    setAccessibleName(QStringLiteral("Analysis"));
    setAccessibleDescription(QStringLiteral(
        "Readouts and charts of the playing state. Ctrl+C copies the readouts, Escape closes the window."));

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    StateLabel = new QLabel(this);
    StateLabel->setWordWrap(true);
    StateLabel->setAccessibleName(QStringLiteral("Playing state"));
    left->addWidget(StateLabel);
    auto* grid = new QGridLayout;
    CreateReadouts(*grid);
    left->addLayout(grid);
    HintLabel = new QLabel(
        QStringLiteral("Press the left mouse button in the drawing area, drag, and release to draw a packet."), this);
    HintLabel->setWordWrap(true);
    left->addWidget(HintLabel);
    ShareLabel = new QLabel(this);
    left->addWidget(ShareLabel);
    ShareSentence = new QLabel(this);
    ShareSentence->setWordWrap(true);
    left->addWidget(ShareSentence);
    LogScaleBox = new QCheckBox(QStringLiteral("Log scale for |cₙ|²"), this);
    LogScaleBox->setAccessibleName(QStringLiteral("Log scale for the weights"));
    connect(LogScaleBox, &QCheckBox::toggled, this, [this](bool on) { SetLogScale(on); });
    left->addWidget(LogScaleBox);
    EnergyStatistics = new TEnergyStatisticsPanel(form_, this);
    left->addWidget(EnergyStatistics, 1);
    layout->addLayout(left);

    CreateCharts();
    auto* charts = new QGridLayout;
    charts->addWidget(WeightsView, 0, 0);
    charts->addWidget(MeanPositionView, 0, 1);
    charts->addWidget(PhaseSpaceView, 1, 0);
    charts->addWidget(MomentumView, 1, 1);

    layout->addLayout(charts, 1);

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (dirty_)
            Refresh();
    });

    // Frames only mark the window out of date: the timer does the work, at
    // most once per refresh of the screen.
    const auto changed = [this] {
        packetChanged_ = true;
        dirty_ = true;
    };
    connect(&form_, &TMainForm::PacketReleased, this, changed);
    connect(&form_, &TMainForm::OscillatorChanged, this, changed);
    connect(&form_, &TMainForm::AreaResized, this, [this] { dirty_ = true; });
    connect(&form_, &TMainForm::FrameComposed, this, [this] { dirty_ = true; });

    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    if (!restoreGeometry(settings.value(GeometryKey()).toByteArray()))
        resize(1100, 760);
    Refresh();
}

TAnalysisWindow::~TAnalysisWindow() {
    if (isVisible())
        SaveGeometry();
}

QString TAnalysisWindow::GeometryKey() { return QStringLiteral("AnalysisWindow/geometry"); }

void TAnalysisWindow::SaveGeometry() const {
    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    settings.setValue(GeometryKey(), saveGeometry());
}

void TAnalysisWindow::CreateReadouts(QGridLayout& grid) {
    const auto header = [&](const QString& text, int column) {
        auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text), this);
        label->setAccessibleName(text);
        grid.addWidget(label, 0, column);
    };
    header(QStringLiteral("Expanded state"), 1);
    header(QStringLiteral("Drawn Gaussian"), 2);
    rows_.resize(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        const QString caption = QString::fromUtf8(RowCaptions[i]);
        grid.addWidget(new QLabel(caption, this), i + 1, 0);
        rows_[i].State = new QLabel(Dash, this);
        rows_[i].Drawn = new QLabel(Dash, this);
        rows_[i].State->setAccessibleDescription(caption + QStringLiteral(" of the expanded state"));
        rows_[i].Drawn->setAccessibleDescription(caption + QStringLiteral(" of the drawn Gaussian"));
        for (QLabel* value : {rows_[i].State, rows_[i].Drawn}) {
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Wide enough for "−1.23457 × 10⁻¹⁷ kg m/s": the layout does not
            // move as the numbers change.
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("−8.88888 × 10⁻³⁸ kg m/s ")));
        }
        grid.addWidget(rows_[i].State, i + 1, 1);
        grid.addWidget(rows_[i].Drawn, i + 1, 2);
    }
}

void TAnalysisWindow::CreateCharts() {
    // |c_n|² as bars: an area whose upper edge steps up and down at each n.
    weightsChart_ = new QChart;
    weightsChart_->setTitle(QStringLiteral("Weights |cₙ|²"));
    weightsUpper_ = new QLineSeries(weightsChart_);
    weightsLower_ = new QLineSeries(weightsChart_);
    auto* bars = new QAreaSeries(weightsUpper_, weightsLower_);
    bars->setName(QStringLiteral("|cₙ|²"));
    bars->setColor(QColor(40, 90, 200));
    bars->setBorderColor(QColor(40, 90, 200));
    weightsChart_->addSeries(bars);
    weightsChart_->legend()->hide();
    auto* index = MakeAxis(QStringLiteral("n"), "%d");
    index->setRange(-0.5, StateCount - 0.5);
    index->setTickType(QValueAxis::TicksDynamic);
    index->setTickAnchor(0.0);
    index->setTickInterval(10.0);
    weightsIndexAxis_ = index;
    weightsLinearAxis_ = MakeAxis(QStringLiteral("|cₙ|² (1)"));
    // The axis not on the chart belongs to this window, so both are freed.
    weightsLogAxis_ = new QLogValueAxis(this);
    weightsLogAxis_->setTitleText(QStringLiteral("|cₙ|² (1, log scale)"));
    weightsLogAxis_->setLabelFormat(QStringLiteral("%.0e"));
    weightsLogAxis_->setRange(LogFloor, 1.0);
    weightsLogAxis_->setMinorTickCount(0);
    weightsChart_->addAxis(index, Qt::AlignBottom);
    weightsChart_->addAxis(weightsLinearAxis_, Qt::AlignLeft);
    bars->attachAxis(index);
    bars->attachAxis(weightsLinearAxis_);
    WeightsView = MakeChartView(this, weightsChart_, QStringLiteral("Weights of the eigenstates"));

    auto* meanChart = new QChart;
    meanChart->setTitle(QStringLiteral("Mean position over the last three periods"));
    meanSeries_ = new QLineSeries;
    meanSeries_->setName(QStringLiteral("⟨x⟩(t)"));
    classicalSeries_ = new QLineSeries;
    classicalSeries_->setName(QStringLiteral("classical x(t)"));
    QPen dashed(QColor(220, 80, 30));
    dashed.setStyle(Qt::DashLine);
    dashed.setWidth(2);
    classicalSeries_->setPen(dashed);
    meanChart->addSeries(meanSeries_);
    meanChart->addSeries(classicalSeries_);
    timeAxis_ = MakeAxis(QStringLiteral("t (s)"), "%.3g");
    positionAxis_ = MakeAxis(QStringLiteral("x (m)"));
    meanChart->addAxis(timeAxis_, Qt::AlignBottom);
    meanChart->addAxis(positionAxis_, Qt::AlignLeft);
    for (QLineSeries* s : {meanSeries_, classicalSeries_}) {
        s->attachAxis(timeAxis_);
        s->attachAxis(positionAxis_);
    }
    MeanPositionView = MakeChartView(this, meanChart, QStringLiteral("Mean position over time"));

    auto* pathChart = new QChart;
    pathChart->setTitle(QStringLiteral("Phase space"));
    ellipseSeries_ = new QLineSeries;
    ellipseSeries_->setName(QStringLiteral("classical orbit"));
    ellipseSeries_->setPen(dashed);
    pathSeries_ = new QLineSeries;
    pathSeries_->setName(QStringLiteral("(⟨x⟩, ⟨p⟩)"));
    nowSeries_ = new QScatterSeries;
    nowSeries_->setName(QStringLiteral("now"));
    nowSeries_->setMarkerSize(9);
    // The orbit dashed over the path: the two coincide for an oscillator.
    pathChart->addSeries(pathSeries_);
    pathChart->addSeries(ellipseSeries_);
    pathChart->addSeries(nowSeries_);
    pathXAxis_ = MakeAxis(QStringLiteral("⟨x⟩ (m)"));
    pathPAxis_ = MakeAxis(QStringLiteral("⟨p⟩ (kg m/s)"));
    pathChart->addAxis(pathXAxis_, Qt::AlignBottom);
    pathChart->addAxis(pathPAxis_, Qt::AlignLeft);
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{ellipseSeries_, pathSeries_, nowSeries_}) {
        s->attachAxis(pathXAxis_);
        s->attachAxis(pathPAxis_);
    }
    PhaseSpaceView = MakeChartView(this, pathChart, QStringLiteral("Phase-space path"));

    auto* momentumChart = new QChart;
    momentumChart->setTitle(QStringLiteral("Momentum density"));
    momentumChart->legend()->hide();
    momentumSeries_ = new QLineSeries;
    momentumSeries_->setName(QStringLiteral("|φ(p,t)|²"));
    momentumChart->addSeries(momentumSeries_);
    momentumAxis_ = MakeAxis(QStringLiteral("p (kg m/s)"));
    momentumDensityAxis_ = MakeAxis(QStringLiteral("|φ(p,t)|² (s/(kg m))"));
    momentumChart->addAxis(momentumAxis_, Qt::AlignBottom);
    momentumChart->addAxis(momentumDensityAxis_, Qt::AlignLeft);
    momentumSeries_->attachAxis(momentumAxis_);
    momentumSeries_->attachAxis(momentumDensityAxis_);
    MomentumView = MakeChartView(this, momentumChart, QStringLiteral("Momentum density"));
}

void TAnalysisWindow::Refresh() {
    dirty_ = false;
    const SimulationState& state = form_.Session.State;
    readouts_ = ReadoutsAt(state.Mass, state.SpringConstant, state.PacketReady, state.Coefficients, form_.Session.Snapshot,
                           form_.Session.Initial);
    if (packetChanged_) {
        packetChanged_ = false;
        PacketChanged();
    }
    RefreshReadouts();
    if (readouts_.HasPacket) {
        RefreshTrails();
        RefreshMomentum();
    }
}

void TAnalysisWindow::PacketChanged() {
    const AnalysisReadouts& r = readouts_;
    const SimulationState& state = form_.Session.State;
    const bool packet = r.HasPacket;
    HintLabel->setVisible(!packet);
    StateLabel->setText(DescribeInitialState(form_.Session));

    rows_[PeriodRow].State->setText(QuantityText(r.Scales.Period, QStringLiteral("s")));
    rows_[OmegaRow].State->setText(QuantityText(r.Scales.AngularFrequency, QStringLiteral("rad/s")));
    rows_[QuantumRow].State->setText(QuantityText(r.Scales.EnergyQuantum, QStringLiteral("J")));
    rows_[LengthRow].State->setText(QuantityText(r.Scales.Length, QStringLiteral("m")));
    rows_[ShareRow].State->setText(packet ? QuantityText(r.State.BasisShare, {}) : Dash);
    rows_[EnergyRow].State->setText(packet ? QuantityText(r.State.Energy, QStringLiteral("J")) : Dash);
    rows_[EnergyRatioRow].State->setText(packet ? QuantityText(r.State.EnergyOverHBarOmega, {}) : Dash);
    rows_[TurningRow].State->setText(packet ? QuantityText(r.Classical.Amplitude, QStringLiteral("m")) : Dash);

    const bool drawn = packet && r.HasDrawnGaussian;
    const GaussianValues& g = r.Drawn;
    const auto drawnText = [&](double value, const QString& unit) { return drawn ? QuantityText(value, unit) : Dash; };
    rows_[EnergyRow].Drawn->setText(drawnText(g.Energy, QStringLiteral("J")));
    rows_[EnergyRatioRow].Drawn->setText(drawnText(g.EnergyOverHBarOmega, {}));
    rows_[XMeanRow].Drawn->setText(drawnText(g.Center, QStringLiteral("m")));
    rows_[XSdRow].Drawn->setText(drawnText(g.XSd, QStringLiteral("m")));
    rows_[PMeanRow].Drawn->setText(drawnText(0.0, QStringLiteral("kg m/s")));
    rows_[PSdRow].Drawn->setText(drawnText(g.PSd, QStringLiteral("kg m/s")));
    rows_[RatioRow].Drawn->setText(drawnText(g.XSd * g.PSd / static_cast<double>(HBar / 2), {}));

    // The weights do not change as the state plays: |a_n(t)|² = |c_n|².
    weights_.assign(StateCount, 0.0);
    if (packet)
        for (int n = 0; n < StateCount; ++n)
            weights_[n] = std::norm(state.Coefficients[n]);
    const double share = r.State.BasisShare;
    ShareLabel->setText(packet ? QStringLiteral("Σ|cₙ|² = %1").arg(QuantityText(share, {})) : QString());
    ShareSentence->setVisible(packet && share < 0.99);
    ShareSentence->setText(
        QStringLiteral("The 100 states hold %1 % of the drawn packet; the animation shows that part.").arg(Percent(share)));
    RefreshWeights();

    meanTrail_.clear();
    classicalTrail_.clear();
    pathTrail_.clear();
    momentumDensityTop_ = 0.0;
    // Momenta are near ħ/ℓ, some 10⁻³⁴ kg m/s: the charts count them in a
    // power of ten of it, as Qt Charts takes ranges that small for empty.
    momentumScale_ = std::pow(10.0, std::floor(std::log10(r.Scales.MomentumUnit)));
    const QString unit = QStringLiteral("10%1 kg m/s").arg(PowerText(std::lround(std::log10(momentumScale_))));
    pathPAxis_->setTitleText(QStringLiteral("⟨p⟩ (%1)").arg(unit));
    momentumAxis_->setTitleText(QStringLiteral("p (%1)").arg(unit));
    momentumDensityAxis_->setTitleText(QStringLiteral("|φ(p,t)|² (1/(%1))").arg(unit));
    QList<QPointF> ellipse;
    if (packet) {
        // The classical particle's whole orbit, one period of ClassicalAt.
        const StateObservables start = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
        ellipse.reserve(EllipsePoints);
        for (int i = 0; i < EllipsePoints; ++i) {
            const ClassicalParticle c = ClassicalAt(start.XMean, start.PMean, state.Mass, state.SpringConstant,
                                                    r.Scales.Period * i / (EllipsePoints - 1));
            ellipse.append(QPointF(c.Position, c.Momentum / momentumScale_));
        }
        // The widest the state and the particle swing: the particle's amplitude in x,
        // and √(2mE) in p, with a margin.
        const double xReach = 1.15 * std::max(r.Classical.Amplitude, r.State.XSd);
        const double pReach = 1.15 * std::max(std::sqrt(2.0 * state.Mass * r.State.Energy), r.State.PSd);
        positionAxis_->setRange(-xReach, xReach);
        positionAxis_->applyNiceNumbers();
        pathXAxis_->setRange(-xReach, xReach);
        pathXAxis_->applyNiceNumbers();
        pathPAxis_->setRange(-pReach / momentumScale_, pReach / momentumScale_);
        pathPAxis_->applyNiceNumbers();

        const MomentumRange range = MomentumChartRange(state.Coefficients, state.Mass, state.SpringConstant);
        momenta_.resize(MomentumPoints);
        for (int i = 0; i < MomentumPoints; ++i)
            momenta_[i] = range.Low + (range.High - range.Low) * i / (MomentumPoints - 1);
        momentumPoints_.resize(MomentumPoints);
        for (int i = 0; i < MomentumPoints; ++i)
            momentumPoints_[i] = QPointF(momenta_[i] / momentumScale_, 0.0);
        momentumAxis_->setRange(range.Low / momentumScale_, range.High / momentumScale_);
    } else {
        momenta_.clear();
        momentumPoints_.clear();
    }
    ellipseSeries_->replace(ellipse);
    meanSeries_->clear();
    classicalSeries_->clear();
    pathSeries_->clear();
    nowSeries_->clear();
    momentumSeries_->clear();
    timeAxis_->setRange(0.0, TrailPeriods * r.Scales.Period);

    const QString none = QStringLiteral(": empty until a packet is drawn.");
    if (!packet) {
        WeightsView->setAccessibleDescription(QStringLiteral("Bar chart of |c_n|², the weight of each eigenstate n = 0 to 99") + none);
        MeanPositionView->setAccessibleDescription(QStringLiteral("Line chart of the mean position ⟨x⟩ and the classical particle's x over the last three periods") + none);
        PhaseSpaceView->setAccessibleDescription(QStringLiteral("Phase-space path of ⟨x⟩ and ⟨p⟩ with the classical orbit") + none);
        MomentumView->setAccessibleDescription(QStringLiteral("Line chart of the momentum density |φ(p,t)|²") + none);
    }
}

void TAnalysisWindow::RefreshWeights() {
    const double floor = logScale_ ? LogFloor : 0.0;
    QList<QPointF> upper;
    upper.reserve(4 * StateCount);
    int largest = 0;
    for (int n = 0; n < StateCount; ++n) {
        const double w = std::max(weights_[n], floor);
        upper.append({QPointF(n - 0.4, floor), QPointF(n - 0.4, w), QPointF(n + 0.4, w), QPointF(n + 0.4, floor)});
        if (weights_[n] > weights_[largest])
            largest = n;
    }
    weightsUpper_->replace(upper);
    weightsLower_->replace(QList<QPointF>{QPointF(-1.0, floor), QPointF(StateCount, floor)});
    const double top = *std::max_element(weights_.begin(), weights_.end());
    weightsLinearAxis_->setRange(0.0, top > 0.0 ? top * 1.05 : 1.0);
    if (readouts_.HasPacket)
        WeightsView->setAccessibleDescription(
            QStringLiteral("Bar chart of |c_n|²%1: the 100 states hold %2 % of the drawn packet; the largest, n = %3, is %4.")
                .arg(logScale_ ? QStringLiteral(" on a log scale") : QString(), Percent(readouts_.State.BasisShare))
                .arg(largest)
                .arg(QString::number(weights_[largest], 'g', 2)));
}

void TAnalysisWindow::SetLogScale(bool log) {
    if (log == logScale_)
        return;
    logScale_ = log;
    QAbstractSeries* bars = weightsChart_->series().constFirst();
    QAbstractAxis* from = log ? static_cast<QAbstractAxis*>(weightsLinearAxis_) : weightsLogAxis_;
    QAbstractAxis* to = log ? static_cast<QAbstractAxis*>(weightsLogAxis_) : weightsLinearAxis_;
    bars->detachAxis(from);
    weightsChart_->removeAxis(from);  // the chart gives up ownership; this window keeps both axes
    from->setParent(this);
    weightsChart_->addAxis(to, Qt::AlignLeft);
    bars->attachAxis(to);
    if (LogScaleBox->isChecked() != log)
        LogScaleBox->setChecked(log);
    RefreshWeights();
}

void TAnalysisWindow::RefreshReadouts() {
    const AnalysisReadouts& r = readouts_;
    const bool packet = r.HasPacket;
    const auto text = [&](double value, const char* unit) {
        return packet ? QuantityText(value, QString::fromLatin1(unit)) : Dash;
    };
    rows_[TimeRow].State->setText(text(r.Time, "s"));
    rows_[XMeanRow].State->setText(text(r.State.XMean, "m"));
    rows_[XSdRow].State->setText(text(r.State.XSd, "m"));
    rows_[PMeanRow].State->setText(text(r.State.PMean, "kg m/s"));
    rows_[PSdRow].State->setText(text(r.State.PSd, "kg m/s"));
    rows_[RatioRow].State->setText(text(r.State.UncertaintyRatio, "1"));
    rows_[ClassicalXRow].State->setText(text(r.Classical.Position, "m"));
    rows_[ClassicalPRow].State->setText(text(r.Classical.Momentum, "kg m/s"));
}

void TAnalysisWindow::RefreshTrails() {
    const AnalysisReadouts& r = readouts_;
    const double t = r.Time;
    const double span = TrailPeriods * r.Scales.Period;  // s
    // Time only runs forward within one packet; a step back starts afresh.
    if (!meanTrail_.isEmpty() && t < meanTrail_.constLast().x()) {
        meanTrail_.clear();
        classicalTrail_.clear();
        pathTrail_.clear();
    }
    // Points closer than the spacing replace the newest one, so the trail
    // keeps about TrailPointsPerWindow points at any speed.
    const double spacing = span / TrailPointsPerWindow;
    const bool replaceNewest = meanTrail_.size() >= 2 && t - meanTrail_[meanTrail_.size() - 2].x() < spacing;
    const QPointF mean(t, r.State.XMean), classical(t, r.Classical.Position),
        path(r.State.XMean, r.State.PMean / momentumScale_);
    if (replaceNewest) {
        meanTrail_.last() = mean;
        classicalTrail_.last() = classical;
        pathTrail_.last() = path;
    } else {
        meanTrail_.append(mean);
        classicalTrail_.append(classical);
        pathTrail_.append(path);
    }
    qsizetype old = 0;
    while (old < meanTrail_.size() - 1 && meanTrail_[old].x() < t - span)
        ++old;
    if (old > 0) {
        meanTrail_.remove(0, old);
        classicalTrail_.remove(0, old);
        pathTrail_.remove(0, old);
    }
    meanSeries_->replace(meanTrail_);
    classicalSeries_->replace(classicalTrail_);
    pathSeries_->replace(pathTrail_);
    nowSeries_->replace(QList<QPointF>{path});
    const double start = std::max(0.0, t - span);
    timeAxis_->setRange(start, start + span);

    MeanPositionView->setAccessibleDescription(
        QStringLiteral("Line chart of the mean position ⟨x⟩ over the last three periods, with the classical "
                       "particle's x(t) dashed beside it; at t = %1, ⟨x⟩ = %2 and the classical x = %3.")
            .arg(QuantityText(t, QStringLiteral("s")), QuantityText(r.State.XMean, QStringLiteral("m")),
                 QuantityText(r.Classical.Position, QStringLiteral("m"))));
    PhaseSpaceView->setAccessibleDescription(
        QStringLiteral("Phase-space path of (⟨x⟩, ⟨p⟩) over the last three periods on the dashed orbit "
                       "of the classical particle, which swings to ±%3; now ⟨x⟩ = %1 and ⟨p⟩ = %2.")
            .arg(QuantityText(r.State.XMean, QStringLiteral("m")), QuantityText(r.State.PMean, QStringLiteral("kg m/s")),
                 QuantityText(r.Classical.Amplitude, QStringLiteral("m"))));
}

void TAnalysisWindow::RefreshMomentum() {
    const SimulationState& state = form_.Session.State;
    FillMomentumDensity(form_.Session.Snapshot.Amplitudes(), state.Mass, state.SpringConstant, momenta_, momentumDensities_);
    double top = momentumDensityTop_;
    for (qsizetype i = 0; i < momentumPoints_.size(); ++i) {
        const double density = momentumDensities_[i] * momentumScale_;
        momentumPoints_[i].setY(density);
        top = std::max(top, density);
    }
    momentumSeries_->replace(momentumPoints_);
    if (top > momentumDensityTop_) {
        // Grows in steps of a tenth, so the axis rarely moves while the spread breathes.
        momentumDensityTop_ = top * 1.1;
        momentumDensityAxis_->setRange(0.0, momentumDensityTop_);
    }
    MomentumView->setAccessibleDescription(
        QStringLiteral("Line chart of the momentum density |φ(p,t)|² from %1 to %2; ⟨p⟩ = %3 and Δp = %4.")
            .arg(QuantityText(momenta_.front(), QStringLiteral("kg m/s")),
                 QuantityText(momenta_.back(), QStringLiteral("kg m/s")),
                 QuantityText(readouts_.State.PMean, QStringLiteral("kg m/s")),
                 QuantityText(readouts_.State.PSd, QStringLiteral("kg m/s"))));
}

QString TAnalysisWindow::ReadoutText() const { return QString::fromStdString(ReadoutClipboardText(readouts_)); }

void TAnalysisWindow::CopyReadouts() {
    if (dirty_)
        Refresh();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ReadoutText());
}

void TAnalysisWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopyReadouts();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAnalysisWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QScreen* shownOn = screen();
    const double hertz = shownOn && shownOn->refreshRate() > 1.0 ? shownOn->refreshRate() : 60.0;
    timer_->start(std::max(1, static_cast<int>(std::lround(1000.0 / hertz))));
    Refresh();
}

void TAnalysisWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
    SaveGeometry();
}
