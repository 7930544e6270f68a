#include "AnalysisWindow.h"

#include "AnalysisPlan.h"
#include "Announcement.h"
#include "ChartLook.h"
#include "ChartSaving.h"
#include "HandoutFrame.h"
#include "Dialogs.h"
#include "EnergyStatisticsPanel.h"
#include "FocusRing.h"
#include "FramePlan.h"
#include "FeatureHost.h"
#include "WindowNews.h"
#include "ReadableText.h"
#include "ReadoutTable.h"
#include "SpreadsChart.h"
#include "StateDescription.h"
#include "WindowPlacement.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSettings>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr double LogFloor = 1e-16;  // weights below it sit on the log axis' floor

// The timer's tick: the momentum density breathes once a period, and ten
// redraws a second move it smoothly enough, at a sixth of the cost of one
// per frame. The rest follows the engine's pacing (TAnalysisPacing).
constexpr int ChartIntervalMs = static_cast<int>(TAnalysisPacing::MomentumIntervalMs);

// The readouts beside their captions and every chart at ease, where the
// screen has room: as wide as this, and as tall as the charts want.
constexpr int ComfortableWidth = 1100;
constexpr int ChartSpacing = 6;  // px between the charts

// A label told its own text again raises an accessibility event all the same.
void SetText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

void SetDescription(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

QChartView* MakeChartView(QWidget* parent, QChart* chart, const QString& name) {
    auto* view = new QChartView(chart, parent);
    GiveChartItsLook(*view);
    view->setAccessibleName(name);
    // Tall enough for the vertical axis' title whole, such as
    // "|φ(p,t)|² (1/(10⁻³⁴ kg m/s))", over the plot.
    view->setMinimumSize(280, 290);
    return view;
}

// `content` in a frameless area that scrolls it down but never sideways:
// never narrower than `content` can be, with room for the scroll bar.
// Whether part of `widget` lies in the viewport of the scroll area holding
// it. Its visibleRegion() is no guide: it stays empty for a chart view that
// is in sight, which left the chart showing the instant the window opened.
bool ShowsInItsScrollArea(const QWidget& widget) {
    if (!widget.isVisible())
        return false;
    for (const QWidget* w = widget.parentWidget(); w; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            const QWidget* viewport = area->viewport();
            return QRect(widget.mapTo(viewport, QPoint()), widget.size()).intersects(viewport->rect());
        }
    return true;
}

QScrollArea* ScrollingDown(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to what it holds, and the area follows: the area itself is
    // no stop a screen reader could name.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    const int scrollBar = area->verticalScrollBar()->sizeHint().width();
    area->setMinimumWidth(content->minimumSizeHint().width() + scrollBar);
    return area;
}

// What the state a measurement collapsed did before it: grey and dotted.
QPen EarlierPen() {
    QPen pen(QColor(130, 130, 130));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(2);
    return pen;
}

QPen MeasurementMarkPen() {
    QPen pen(QColor(90, 90, 90));
    pen.setWidth(1);
    return pen;
}

// A read-only sentence takes Ctrl+C for its own selection; with nothing
// selected the key is the window's, which copies the readouts.
class TCopyFromSentences : public QObject {
public:
    TCopyFromSentences(QObject* parent, std::function<void()> copy) : QObject(parent), copy_(std::move(copy)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shortcut = event->type() == QEvent::ShortcutOverride;
        if ((shortcut || event->type() == QEvent::KeyPress) && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            if (const auto* sentence = qobject_cast<QTextEdit*>(watched); sentence && !sentence->textCursor().hasSelection()) {
                if (shortcut)
                    event->ignore();  // no shortcut of the window's is overridden
                else
                    copy_();
                return true;
            }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> copy_;
};

QValueAxis* MakeAxis(const QString& title, const char* format = "%.2g") {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QString::fromLatin1(format));
    return axis;
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TFeatureHost& host, std::function<qint64()> clock, bool embedded)
    : QWidget(&host.Window(), embedded ? Qt::Widget : Qt::Window), host_(host), Clock(std::move(clock)),
      embedded_(embedded), planner_(host.Session) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Analysis"));
    setAccessibleName(QStringLiteral("Analysis"));
    setAccessibleDescription(QStringLiteral(
        "Readouts and charts of the playing state. Ctrl+C copies the readouts, Escape closes the window."));

    // The readouts, narrow, beside the charts; both scroll down, never
    // sideways, so the window fits beside the main one on a small screen.
    // The splitter trades their widths.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});  // the charts keep their own margins
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);
    auto* readoutsPane = new QWidget;
    auto* left = new QVBoxLayout(readoutsPane);
    left->setContentsMargins(4, 4, 4, 4);
    StateLabel = new TReadableText(QStringLiteral("Playing state"), this);
    left->addWidget(StateLabel);
    NaturalUnitsBox = new QCheckBox(QStringLiteral("Natural units"), this);
    NaturalUnitsBox->setAccessibleDescription(
        QStringLiteral("Times in periods T, lengths in ℓ, energies in ħω and momenta in ħ/ℓ, rather than SI."));
    natural_ = QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).value(NaturalUnitsKey(), false).toBool();
    NaturalUnitsBox->setChecked(natural_);
    ShowLengthsOnTheAxis();
    connect(NaturalUnitsBox, &QCheckBox::toggled, this, [this](bool on) { SetNaturalUnits(on); });
    left->addWidget(NaturalUnitsBox);
    CreateReadouts(*left);
    HintLabel = new QLabel(
        QStringLiteral("Press the left mouse button in the drawing area, drag, and release to draw a packet."), this);
    HintLabel->setWordWrap(true);
    left->addWidget(HintLabel);
    ShareLabel = new QLabel(this);
    left->addWidget(ShareLabel);
    ShareSentence = new TReadableText(QStringLiteral("Basis share"), this);
    left->addWidget(ShareSentence);
    LogScaleBox = new QCheckBox(QStringLiteral("Log scale for |cₙ|²"), this);
    LogScaleBox->setAccessibleName(QStringLiteral("Log scale for the weights"));
    connect(LogScaleBox, &QCheckBox::toggled, this, [this](bool on) { SetLogScale(on); });
    left->addWidget(LogScaleBox);
    left->addStretch(1);
    ReadoutsPane = ScrollingDown(readoutsPane);
    splitter->addWidget(ReadoutsPane);

    CreateCharts();
    SpreadsView = new TSpreadsChart(this);
    ShowMeasuredBefore(false);
    EnergyStatistics = new TEnergyStatisticsPanel(host_.Session, host_.News(), this);
    // Ctrl+C copies the readouts wherever the focus is: the other controls
    // leave the key to keyPressEvent, the sentences do so too now.
    auto* copying = new TCopyFromSentences(this, [this] { CopyReadouts(); });
    for (QWidget* sentence : std::initializer_list<QWidget*>{StateLabel, ShareSentence, EnergyStatistics->Summary})
        sentence->installEventFilter(copying);
    // The button's outcome is told as the menu's is.
    connect(EnergyStatistics->MeasureButton, &QPushButton::clicked, this, [this] {
        const QString line = EnergyStatistics->Summary->text();
        Announce(*window(), line.startsWith(u'χ') ? QStringLiteral("1000 copies measured: ") + line : line);
    });
    // Each chart saves itself for a handout from its own context menu.
    const auto dialogs = [this]() -> TDialogs& { return host_.Dialogs(); };
    // A saved chart names the state and the instant it shows, as a handout's title does.
    const auto caption = [this] {
        const TSession& session = host_.Session;
        return QString::fromStdString(HandoutTitle(session.State, session.Initial, session.Snapshot.SimTime));
    };
    for (const auto& [view, stem] : {std::pair<QChartView*, const char*>{WeightsView, "weights"},
                                     {MeanPositionView, "mean-position"},
                                     {PhaseSpaceView, "phase-space"},
                                     {MomentumView, "momentum"},
                                     {SpreadsView, "spreads"},
                                     {EnergyStatistics->ChartView, "energy-copies"}}) {
        OfferChartSaving(*view, QString::fromLatin1(stem), dialogs, caption);
        GiveFocusRing(*view);  // a tab stop of its own
    }
    auto* chartsPane = new QWidget;
    auto* charts = new QGridLayout(chartsPane);
    charts->setContentsMargins({});
    charts->setSpacing(ChartSpacing);
    charts->addWidget(WeightsView, 0, 0);
    charts->addWidget(MeanPositionView, 0, 1);
    charts->addWidget(PhaseSpaceView, 1, 0);
    charts->addWidget(MomentumView, 1, 1);
    // Below the four, where a tall window shows them and a short one scrolls to them.
    charts->addWidget(SpreadsView, 2, 0, 1, 2);
    charts->addWidget(EnergyStatistics, 3, 0, 1, 2);
    QScrollArea* chartsArea = ScrollingDown(chartsPane);
    // The first four in sight at the least height.
    chartsArea->setMinimumHeight(WeightsView->minimumHeight() + ChartSpacing + PhaseSpaceView->minimumHeight());
    splitter->addWidget(chartsArea);
    splitter->setStretchFactor(1, 1);
    // The readouts side by side with their captions where the window is
    // wide enough; the charts take the rest.
    splitter->setSizes({splitter->widget(0)->sizeHint().width(), ComfortableWidth});
    comfortableSize_ = QSize(ComfortableWidth, chartsPane->sizeHint().height());

    timer_ = new QTimer(this);
    timer_->setInterval(ChartIntervalMs);
    connect(timer_, &QTimer::timeout, this, &TAnalysisWindow::RefreshPlaying);

    // Frames only mark the window out of date: the timer does the work, at
    // the pace the eye needs rather than the screen's.
    const auto changed = [this] {
        packetChanged_ = true;
        dirty_ = true;
    };
    TWindowNews& news = host_.News();
    connect(&news, &TWindowNews::PacketReleased, this, changed);
    connect(&news, &TWindowNews::OscillatorChanged, this, changed);
    connect(&news, &TWindowNews::AreaResized, this, [this] { dirty_ = true; });
    connect(&news, &TWindowNews::FrameComposed, this, [this] { dirty_ = true; });

    if (!embedded_)
        Place();
    Refresh();
}

namespace {

QRect AvailableTo(const QWidget& widget) {
    const QScreen* on = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return on ? on->availableGeometry() : QRect();
}

// The frame around `window`'s client area; until a window manager has
// framed it (after it is first shown), that of `framed`, which it has.
QMargins FrameOf(const QWidget& window, const QWidget& framed) {
    for (const QWidget* w : {&window, &framed}) {
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                               frame.bottom() - client.bottom());
        if (!margins.isNull())
            return margins;
    }
    return {};
}

// Places the window's frame, `border` around its client area.
void SetFrame(QWidget& window, const QRect& frame, const QMargins& border) {
    const QRect client = frame.marginsRemoved(border);
    window.move(frame.topLeft());
    window.resize(client.size());
}

}  // namespace

void TAnalysisWindow::Place() {
    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    keepOnScreen_ = true;  // once shown, when the frame's size is known
    if (restoreGeometry(settings.value(GeometryKey()).toByteArray()))
        return;
    resize(comfortableSize_);
    const QWidget& owner = host_.Window();
    const QRect available = AvailableTo(owner);
    const QMargins border = FrameOf(*this, owner);
    if (available.isValid())
        SetFrame(*this,
                 PlacedBeside(owner.frameGeometry(), size().grownBy(border), minimumSizeHint().grownBy(border), available),
                 border);
}

void TAnalysisWindow::KeepOnScreen() {
    keepOnScreen_ = false;
    // Kept on another screen, or a larger one: pulled back whole onto this one.
    const QRect available = AvailableTo(*this);
    const QMargins border = FrameOf(*this, host_.Window());
    const QRect frame(pos(), size().grownBy(border));  // pos() is the frame's
    if (available.isValid() && !available.contains(frame))
        SetFrame(*this, KeptOnScreen(frame, available), border);
}

TAnalysisWindow::~TAnalysisWindow() {
    if (isVisible())
        SaveGeometry();
}

QString TAnalysisWindow::GeometryKey() { return QStringLiteral("AnalysisWindow/geometry"); }

void TAnalysisWindow::SaveGeometry() const {
    if (embedded_)
        return;
    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    settings.setValue(GeometryKey(), saveGeometry());
}

QString TAnalysisWindow::NaturalUnitsKey() { return QStringLiteral("AnalysisWindow/naturalUnits"); }

void TAnalysisWindow::SetNaturalUnits(bool natural) {
    if (NaturalUnitsBox->isChecked() != natural)
        NaturalUnitsBox->setChecked(natural);
    if (natural == natural_)
        return;
    natural_ = natural;
    QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).setValue(NaturalUnitsKey(), natural);
    ShowLengthsOnTheAxis();
    // Every chart's points and axes are redrawn in the new units.
    packetChanged_ = true;
    Refresh();
}

void TAnalysisWindow::ShowLengthsOnTheAxis() {
    // The drawing area's axis counts lengths as the readouts do.
    TOverlayOptions options = host_.Session.Overlays();
    if (options.NaturalLengths == natural_)
        return;
    options.NaturalLengths = natural_;
    host_.Session.SetOverlays(options);
}

void TAnalysisWindow::CreateReadouts(QVBoxLayout& column) {
    const auto section = [&](const QString& title, const QString& name) {
        auto* header = new QLabel(QStringLiteral("<b>%1</b>").arg(title), this);
        header->setAccessibleName(title);
        column.addWidget(header);
        auto* table = new TReadoutTable(name, this);
        column.addWidget(table);
        return table;
    };
    StateReadouts = section(QStringLiteral("Expanded state"), QStringLiteral("Readouts of the expanded state"));
    DrawnReadouts = section(QStringLiteral("Drawn Gaussian"), QStringLiteral("Readouts of the drawn Gaussian"));
}

void TAnalysisWindow::CreateCharts() {
    // |c_n|² as bars: an area whose upper edge steps up and down at each n.
    weightsChart_ = new QChart;
    weightsChart_->setTitle(QStringLiteral("Weights |cₙ|²"));
    // The weights before a watched collapse come first, beside and beneath
    // the present ones; empty, and the legend hidden, at any other time.
    auto* before = new QAreaSeries(new QLineSeries(weightsChart_), new QLineSeries(weightsChart_));
    weightsChart_->addSeries(before);
    weightsUpper_ = new QLineSeries(weightsChart_);
    weightsLower_ = new QLineSeries(weightsChart_);
    auto* bars = new QAreaSeries(weightsUpper_, weightsLower_);
    bars->setName(QStringLiteral("|cₙ|²"));
    weightsChart_->addSeries(bars);
    weightsChart_->legend()->hide();
    auto* index = MakeAxis(QStringLiteral("n"), "%d");
    index->setRange(-0.5, host_.Session.StateCount() - 0.5);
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
    // A label every fourth power of ten: seventeen would not fit the chart's height.
    weightsLogAxis_->setBase(1e4);
    weightsChart_->addAxis(index, Qt::AlignBottom);
    weightsChart_->addAxis(weightsLinearAxis_, Qt::AlignLeft);
    for (QAreaSeries* series : {before, bars}) {
        series->attachAxis(index);
        series->attachAxis(weightsLinearAxis_);
    }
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
    meanEarlierSeries_ = new QLineSeries;
    meanEarlierSeries_->setName(QStringLiteral("⟨x⟩ before"));
    meanEarlierSeries_->setPen(EarlierPen());
    meanMarkSeries_ = new QLineSeries;
    meanMarkSeries_->setName(QStringLiteral("measurement"));
    meanMarkSeries_->setPen(MeasurementMarkPen());
    meanChart->addSeries(meanSeries_);
    meanChart->addSeries(classicalSeries_);
    meanChart->addSeries(meanEarlierSeries_);
    meanChart->addSeries(meanMarkSeries_);
    timeAxis_ = MakeAxis(QStringLiteral("t (s)"), "%.3g");
    positionAxis_ = MakeAxis(QStringLiteral("x (m)"));
    meanChart->addAxis(timeAxis_, Qt::AlignBottom);
    meanChart->addAxis(positionAxis_, Qt::AlignLeft);
    for (QLineSeries* s : {meanSeries_, classicalSeries_, meanEarlierSeries_, meanMarkSeries_}) {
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
    pathEarlierSeries_ = new QLineSeries;
    pathEarlierSeries_->setName(QStringLiteral("before"));
    pathEarlierSeries_->setPen(EarlierPen());
    // The orbit dashed over the path: the two coincide for an oscillator.
    pathChart->addSeries(pathEarlierSeries_);
    pathChart->addSeries(pathSeries_);
    pathChart->addSeries(ellipseSeries_);
    pathChart->addSeries(nowSeries_);
    pathXAxis_ = MakeAxis(QStringLiteral("⟨x⟩ (m)"));
    pathPAxis_ = MakeAxis(QStringLiteral("⟨p⟩ (kg m/s)"));
    pathChart->addAxis(pathXAxis_, Qt::AlignBottom);
    pathChart->addAxis(pathPAxis_, Qt::AlignLeft);
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{ellipseSeries_, pathSeries_, pathEarlierSeries_, nowSeries_}) {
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

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QList<QPointF> PointsOf(const TChartSeries& series) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(series.X.size()));
    for (std::size_t i = 0; i < series.X.size(); ++i)
        points.append(QPointF(series.X[i], series.Y[i]));
    return points;
}

// The plan's series of `chart` named `name`; none: empty.
const TChartSeries& SeriesNamed(const TChartPlan& chart, std::string_view name, TSeriesLook look) {
    static const TChartSeries none;
    for (const TChartSeries& series : chart.Series)
        if (series.Name == name && series.Look == look)
            return series;
    return none;
}

void ShowAxis(QValueAxis& axis, const TChartAxis& plan) {
    if (axis.titleText() != Text(plan.Title))
        axis.setTitleText(Text(plan.Title));
    ShowRoundTicks(axis, plan.Ticks);
}

void ShowTimeAxis(QValueAxis& axis, const TChartAxis& plan) {
    if (axis.titleText() != Text(plan.Title))
        axis.setTitleText(Text(plan.Title));
    ShowTimeSpan(axis, plan.Ticks.Low, plan.Ticks.High);
}

}  // namespace

void TAnalysisWindow::ReadState(bool onlyWhatShows) {
    dirty_ = false;
    readouts_ = planner_.Readouts();
    if (packetChanged_) {
        packetChanged_ = false;
        PacketChanged();
    }
    // While playing the traces follow at their own pace (RefreshPlaying);
    // without a packet they stay as its end left them, empty.
    tracesBehind_ = readouts_.HasPacket && onlyWhatShows;
    // Collapses watched or not since the weights were drawn: the bars before one come or go.
    if (planner_.ShowsWeightsBefore() != weightsChart_->legend()->isVisible())
        RefreshWeights();
    if (readouts_.HasPacket) {
        if (!onlyWhatShows)
            RefreshTrails(false);
        RefreshMomentum();  // at the timer's pace: it breathes once a period
    }
}

void TAnalysisWindow::Refresh() {
    ReadState(false);
    RefreshReadouts();
    RefreshDescriptions();
}

void TAnalysisWindow::RefreshPlaying() {
    if (dirty_) {
        pacing_.Changed();
        ReadState(true);
        // The numbers on screen keep up with the picture; a screen reader
        // hears of them at its own pace, below.
        RefreshReadouts(false);
    }
    const TAnalysisParts due = pacing_.Due(static_cast<double>(Clock()));
    if (due.Traces && tracesBehind_) {
        tracesBehind_ = false;
        RefreshTrails(true);
    }
    if (due.Readouts)
        RefreshReadouts();
    if (due.Descriptions && isVisible())
        RefreshDescriptions();
}

void TAnalysisWindow::PacketChanged() {
    const AnalysisReadouts& r = readouts_;
    const bool packet = r.HasPacket;
    planner_.PacketChanged();
    pacing_.ChangedNow();
    HintLabel->setVisible(!packet);
    StateLabel->setText(DescribeInitialState(host_.Session));
    // A screen reader reaching it says the line under the cursor, cut where
    // the sentence wraps on screen: the whole sentence goes with its name.
    SetDescription(StateLabel, StateLabel->text());

    const TReadoutPlan rows = PlanReadouts(r, natural_, host_.Session.StateCount());
    SetText(ShareLabel, Text(rows.ShareText));
    ShareSentence->setVisible(!rows.ShareSentence.empty());
    ShareSentence->setText(Text(rows.ShareSentence));
    // The weights do not change as the state plays: |a_n(t)|² = |c_n|².
    RefreshWeights();

    // Axes and the classical orbit for the packet; the lines start afresh.
    const TTracePlans traces = planner_.Traces();
    ShowTraceAxes(traces);
    ShowTraceColours(traces);
    ellipseSeries_->replace(PointsOf(SeriesNamed(traces.PhaseSpace, "classical orbit", TSeriesLook::Dashed)));
    meanSeries_->clear();
    classicalSeries_->clear();
    meanEarlierSeries_->clear();
    meanMarkSeries_->clear();
    pathSeries_->clear();
    pathEarlierSeries_->clear();
    nowSeries_->clear();
    momentumSeries_->clear();
    SpreadsView->Clear();
    SpreadsView->ShowEmpty(traces.Spreads);
    ShowMeasuredBefore(packet && host_.Session.EarlierState());
    const TChartPlan momentum = planner_.Momentum();
    ShowAxis(*momentumAxis_, momentum.X);
    ShowAxis(*momentumDensityAxis_, momentum.Y);
    RefreshReadouts();
    if (!packet) {
        const TAnalysisDescriptions words = planner_.Descriptions();
        WeightsView->setAccessibleDescription(Text(words.Weights));
        MeanPositionView->setAccessibleDescription(Text(words.MeanPosition));
        PhaseSpaceView->setAccessibleDescription(Text(words.PhaseSpace));
        MomentumView->setAccessibleDescription(Text(words.Momentum));
    }
}

void TAnalysisWindow::ShowTraceColours(const TTracePlans& traces) {
    const TChartPlan& mean = traces.MeanPosition;
    const TChartPlan& path = traces.PhaseSpace;
    // A series the plan has not now (nothing before t = 0) keeps its colour.
    const auto TakeColourOf = [](QXYSeries& series, const TChartSeries& planned) {
        if (!planned.Name.empty())
            ::TakeColourOf(series, planned);
    };
    TakeColourOf(*meanSeries_, SeriesNamed(mean, "⟨x⟩(t)", TSeriesLook::Line));
    TakeColourOf(*classicalSeries_, SeriesNamed(mean, "classical x(t)", TSeriesLook::Dashed));
    TakeColourOf(*meanEarlierSeries_, SeriesNamed(mean, "⟨x⟩ before", TSeriesLook::Earlier));
    TakeColourOf(*meanMarkSeries_, SeriesNamed(mean, "measurement", TSeriesLook::Mark));
    TakeColourOf(*pathSeries_, SeriesNamed(path, "(⟨x⟩, ⟨p⟩)", TSeriesLook::Line));
    TakeColourOf(*pathEarlierSeries_, SeriesNamed(path, "before", TSeriesLook::Earlier));
    TakeColourOf(*ellipseSeries_, SeriesNamed(path, "classical orbit", TSeriesLook::Dashed));
    TakeColourOf(*nowSeries_, SeriesNamed(path, "now", TSeriesLook::Points));
}

void TAnalysisWindow::ShowTraceAxes(const TTracePlans& traces) {
    ShowTimeAxis(*timeAxis_, traces.MeanPosition.X);
    ShowAxis(*positionAxis_, traces.MeanPosition.Y);
    ShowAxis(*pathXAxis_, traces.PhaseSpace.X);
    ShowAxis(*pathPAxis_, traces.PhaseSpace.Y);
}

namespace {

// |c_n|² as bars: the area's upper edge steps up and down at each n, its
// lower edge lies on the axis' floor.
void ShowBars(QAreaSeries& area, const TChartSeries* bars, double floor) {
    QList<QPointF> upper, lower;
    if (bars) {
        upper.reserve(4 * static_cast<qsizetype>(bars->X.size()));
        for (std::size_t i = 0; i < bars->X.size(); ++i) {
            const double n = bars->X[i] + bars->BarOffset, half = bars->BarWidth / 2;
            upper.append({QPointF(n - half, floor), QPointF(n - half, bars->Y[i]), QPointF(n + half, bars->Y[i]),
                          QPointF(n + half, floor)});
        }
        lower = {QPointF(-1.0, floor), QPointF(static_cast<double>(bars->X.size()), floor)};
        const QColor colour = ColourOf(bars->Colour);
        if (area.color() != colour) {
            area.setColor(colour);
            area.setBorderColor(colour);
        }
        if (const QString name = Text(bars->Name); area.name() != name)
            area.setName(name);
    }
    area.upperSeries()->replace(upper);
    area.lowerSeries()->replace(lower);
}

}  // namespace

void TAnalysisWindow::RefreshWeights() {
    planner_.Options.LogScale = logScale_;
    const TChartPlan plan = planner_.Weights();
    const double floor = plan.Y.Log ? plan.Y.Ticks.Low : 0.0;
    // The plan's last bars are the present weights; two: those before a collapse beside them.
    const QList<QAbstractSeries*> areas = weightsChart_->series();
    const bool twoSeries = plan.Series.size() > 1;
    ShowBars(*static_cast<QAreaSeries*>(areas.at(0)), twoSeries ? &plan.Series.front() : nullptr, floor);
    ShowBars(*static_cast<QAreaSeries*>(areas.at(1)), &plan.Series.back(), floor);
    weightsChart_->legend()->setVisible(twoSeries);
    if (!plan.Y.Log)
        ShowRoundTicks(*weightsLinearAxis_, plan.Y.Ticks);
    auto* index = static_cast<QValueAxis*>(weightsIndexAxis_);
    index->setRange(plan.X.Ticks.Low, plan.X.Ticks.High);
    index->setTickInterval(plan.X.Ticks.Interval);
    if (readouts_.HasPacket)
        SetDescription(WeightsView, Text(plan.Description));
}

void TAnalysisWindow::SetLogScale(bool log) {
    if (log == logScale_)
        return;
    logScale_ = log;
    QAbstractAxis* from = log ? static_cast<QAbstractAxis*>(weightsLinearAxis_) : weightsLogAxis_;
    QAbstractAxis* to = log ? static_cast<QAbstractAxis*>(weightsLogAxis_) : weightsLinearAxis_;
    for (QAbstractSeries* bars : weightsChart_->series())
        bars->detachAxis(from);
    weightsChart_->removeAxis(from);  // the chart gives up ownership; this window keeps both axes
    from->setParent(this);
    weightsChart_->addAxis(to, Qt::AlignLeft);
    for (QAbstractSeries* bars : weightsChart_->series())
        bars->attachAxis(to);
    if (LogScaleBox->isChecked() != log)
        LogScaleBox->setChecked(log);
    RefreshWeights();
}

void TAnalysisWindow::RefreshReadouts(bool tell) {
    if (tell)
        pacing_.Drawn({.Readouts = true}, static_cast<double>(Clock()));
    const TReadoutPlan plan = PlanReadouts(readouts_, natural_, host_.Session.StateCount());
    const auto rowsOf = [](const std::vector<TReadoutPlanRow>& planned) {
        std::vector<ReadoutRow> rows;
        for (const TReadoutPlanRow& row : planned)
            rows.push_back({Text(row.Caption), Text(row.Value), Text(row.Unit), Text(row.Spoken), Text(row.SpokenValue)});
        return rows;
    };
    StateReadouts->SetRows(rowsOf(plan.State), tell);
    DrawnReadouts->SetRows(rowsOf(plan.Drawn), tell);
}

void TAnalysisWindow::RefreshTrails(bool onlyWhatShows) {
    const TTracePlans traces = planner_.Traces();
    const TChartPlan& mean = traces.MeanPosition;
    const TChartPlan& path = traces.PhaseSpace;
    meanSeries_->replace(PointsOf(SeriesNamed(mean, "⟨x⟩(t)", TSeriesLook::Line)));
    classicalSeries_->replace(PointsOf(SeriesNamed(mean, "classical x(t)", TSeriesLook::Dashed)));
    meanEarlierSeries_->replace(PointsOf(SeriesNamed(mean, "⟨x⟩ before", TSeriesLook::Earlier)));
    meanMarkSeries_->replace(PointsOf(SeriesNamed(mean, "measurement", TSeriesLook::Mark)));
    pathSeries_->replace(PointsOf(SeriesNamed(path, "(⟨x⟩, ⟨p⟩)", TSeriesLook::Line)));
    pathEarlierSeries_->replace(PointsOf(SeriesNamed(path, "before", TSeriesLook::Earlier)));
    nowSeries_->replace(PointsOf(SeriesNamed(path, "now", TSeriesLook::Points)));
    ShowTimeAxis(*timeAxis_, mean.X);
    // Scrolled out of sight it would cost as much as in sight.
    if (!onlyWhatShows || ShowsInItsScrollArea(*SpreadsView))
        SpreadsView->Show(traces.Spreads);
}

void TAnalysisWindow::ShowMeasuredBefore(bool shown) {
    QChart& mean = *MeanPositionView->chart();
    ShowSeriesOn(mean, *meanEarlierSeries_, shown, *this);
    ShowSeriesOn(mean, *meanMarkSeries_, shown, *this, false);  // "⟨x⟩ before" tells what it parts
    // Four entries would not fit the legend at the least width; the same
    // grey dots are named on the chart beside it.
    ShowSeriesOn(*PhaseSpaceView->chart(), *pathEarlierSeries_, shown, *this, false);
    SpreadsView->ShowMeasuredBefore(shown);
}

void TAnalysisWindow::RefreshDescriptions() {
    pacing_.Drawn({.Descriptions = true}, static_cast<double>(Clock()));
    if (!readouts_.HasPacket)
        return;  // the empty charts' descriptions are set with the packet's end
    const TAnalysisDescriptions words = planner_.Descriptions();
    SetDescription(MeanPositionView, Text(words.MeanPosition));
    SetDescription(PhaseSpaceView, Text(words.PhaseSpace));
    SetDescription(MomentumView, Text(words.Momentum));
}

void TAnalysisWindow::RefreshMomentum() {
    const TChartPlan plan = planner_.Momentum();
    momentumSeries_->replace(PointsOf(plan.Series.front()));
    TakeColourOf(*momentumSeries_, plan.Series.front());
    ShowAxis(*momentumAxis_, plan.X);
    ShowAxis(*momentumDensityAxis_, plan.Y);
}
QString TAnalysisWindow::ReadoutText() const { return QString::fromStdString(ReadoutClipboardText(readouts_)); }

void TAnalysisWindow::CopyReadouts() {
    if (dirty_)
        Refresh();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ReadoutText());
}

void TAnalysisWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !embedded_) {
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
    if (keepOnScreen_)
        KeepOnScreen();
    timer_->start();
    Refresh();
}

void TAnalysisWindow::FocusReadouts() {
    readoutsOnActivation_ = true;
    StateReadouts->setFocus(Qt::ShortcutFocusReason);
}

void TAnalysisWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && readoutsOnActivation_) {
        readoutsOnActivation_ = false;
        StateReadouts->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TAnalysisWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
    SaveGeometry();
}
