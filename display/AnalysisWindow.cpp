#include "AnalysisWindow.h"

#include "Announcement.h"
#include "ChartLook.h"
#include "ChartSaving.h"
#include "HandoutFrame.h"
#include "Dialogs.h"
#include "EnergyStatisticsPanel.h"
#include "FocusRing.h"
#include "FramePlan.h"
#include "Main.h"
#include "PhysicalConstants.h"
#include "ReadableText.h"
#include "ReadoutTable.h"
#include "StateDensities.h"
#include "SpreadsChart.h"
#include "StateDescription.h"
#include "TracePlan.h"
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
#include <numbers>

namespace {

constexpr int MomentumPoints = 200;
constexpr double TrailPeriods = 3.0;
constexpr int TrailPoints = 151;  // over the trail's three periods: 50 a period draw a smooth sine
constexpr int EllipsePoints = 201;
constexpr double LogFloor = 1e-16;  // weights below it sit on the log axis' floor
constexpr double ShownWeightFraction = 1e-4;  // the weights axis runs to the last n above this part of the largest
constexpr int LeastShownLevels = 11;          // ... and spans at least n = 0 to 10
constexpr double EmptyChartReach = 2.5;       // m: without a packet the charts span the drawing area's half width

// How often a playing state reaches the screen. The momentum density
// breathes once a period: ten redraws a second move it smoothly enough, at a
// sixth of the cost of one per frame. The traces span three periods and move
// on by a thirtieth of their width in a fifth of a second: five redraws a
// second. Numbers are read, not watched: twice a second. Screen readers are
// told of a chart's new values once a second.
constexpr int ChartIntervalMs = 100;
constexpr int TraceIntervalMs = 200;

// The readouts beside their captions and every chart at ease, where the
// screen has room: as wide as this, and as tall as the charts want.
constexpr int ComfortableWidth = 1100;
constexpr int ChartSpacing = 6;  // px between the charts

constexpr int ReadoutIntervalMs = 500;
constexpr int DescriptionIntervalMs = 1000;

// A label told its own text again raises an accessibility event all the same.
void SetText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

void SetDescription(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

QString Percent(double share) { return QString::fromStdString(BasisSharePercentText(share)); }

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

TAnalysisWindow::TAnalysisWindow(TMainForm& form, std::function<qint64()> clock, bool embedded)
    : QWidget(&form, embedded ? Qt::Widget : Qt::Window), form_(form), Clock(std::move(clock)), embedded_(embedded) {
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
    EnergyStatistics = new TEnergyStatisticsPanel(form_, this);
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
    const auto dialogs = [this]() -> TDialogs& { return form_.Dialogs(); };
    // A saved chart names the state and the instant it shows, as a handout's title does.
    const auto caption = [this] {
        const TSession& session = form_.Session;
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
    connect(&form_, &TMainForm::PacketReleased, this, changed);
    connect(&form_, &TMainForm::OscillatorChanged, this, changed);
    connect(&form_, &TMainForm::AreaResized, this, [this] { dirty_ = true; });
    connect(&form_, &TMainForm::FrameComposed, this, [this] { dirty_ = true; });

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
    const QRect available = AvailableTo(form_);
    const QMargins border = FrameOf(*this, form_);
    if (available.isValid())
        SetFrame(*this,
                 PlacedBeside(form_.frameGeometry(), size().grownBy(border), minimumSizeHint().grownBy(border), available),
                 border);
}

void TAnalysisWindow::KeepOnScreen() {
    keepOnScreen_ = false;
    // Kept on another screen, or a larger one: pulled back whole onto this one.
    const QRect available = AvailableTo(*this);
    const QMargins border = FrameOf(*this, form_);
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
    TOverlayOptions options = form_.Session.Overlays();
    if (options.NaturalLengths == natural_)
        return;
    options.NaturalLengths = natural_;
    form_.Session.SetOverlays(options);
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
    weightsUpper_ = new QLineSeries(weightsChart_);
    weightsLower_ = new QLineSeries(weightsChart_);
    auto* bars = new QAreaSeries(weightsUpper_, weightsLower_);
    bars->setName(QStringLiteral("|cₙ|²"));
    bars->setColor(QColor(40, 90, 200));
    bars->setBorderColor(QColor(40, 90, 200));
    weightsChart_->addSeries(bars);
    weightsChart_->legend()->hide();
    auto* index = MakeAxis(QStringLiteral("n"), "%d");
    index->setRange(-0.5, DefaultStateCount - 0.5);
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

void TAnalysisWindow::ReadState(bool onlyWhatShows) {
    dirty_ = false;
    const SimulationState& state = form_.Session.State;
    readouts_ = ReadoutsAt(state.Mass, state.SpringConstant, state.PacketReady, state.Coefficients, form_.Session.Snapshot,
                           form_.Session.Initial);
    if (packetChanged_) {
        packetChanged_ = false;
        PacketChanged();
    }
    // While playing the traces follow at their own pace (RefreshPlaying);
    // without a packet they stay as its end left them, empty.
    tracesBehind_ = readouts_.HasPacket && onlyWhatShows;
    if (readouts_.HasPacket) {
        if (!onlyWhatShows)
            RefreshTrails(false);
        RefreshMomentum();
    }
}

void TAnalysisWindow::Refresh() {
    ReadState(false);
    RefreshReadouts();
    RefreshDescriptions();
}

bool TAnalysisWindow::Due(const std::optional<qint64>& shownAt, int intervalMs) const {
    return !shownAt || Clock() - *shownAt > intervalMs;
}

void TAnalysisWindow::RefreshPlaying() {
    if (dirty_) {
        ReadState(true);
        readoutsBehind_ = descriptionsBehind_ = true;
        // The numbers on screen keep up with the picture; a screen reader
        // hears of them at its own pace, below.
        RefreshReadouts(false);
    }
    if (tracesBehind_ && Due(tracesShownAt_, TraceIntervalMs)) {
        tracesBehind_ = false;
        tracesShownAt_ = Clock();
        RefreshTrails(true);
    }
    if (readoutsBehind_ && Due(readoutsShownAt_, ReadoutIntervalMs))
        RefreshReadouts();
    if (descriptionsBehind_ && isVisible() &&
        Due(descriptionsShownAt_, DescriptionIntervalMs))
        RefreshDescriptions();
}

void TAnalysisWindow::PacketChanged() {
    const AnalysisReadouts& r = readouts_;
    const SimulationState& state = form_.Session.State;
    const bool packet = r.HasPacket;
    HintLabel->setVisible(!packet);
    StateLabel->setText(DescribeInitialState(form_.Session));
    // A screen reader reaching it says the line under the cursor, cut where
    // the sentence wraps on screen: the whole sentence goes with its name.
    SetDescription(StateLabel, StateLabel->text());

    // The weights do not change as the state plays: |a_n(t)|² = |c_n|².
    const int states = form_.Session.StateCount();
    weights_.assign(static_cast<std::size_t>(states), 0.0);
    if (packet)
        for (int n = 0; n < std::min(states, state.Coefficients.States()); ++n)
            weights_[n] = std::norm(state.Coefficients[n]);
    const double share = r.State.BasisShare;
    SetText(ShareLabel, packet ? QStringLiteral("Σ|cₙ|² = %1").arg(QuantityText(share, {})) : QString());
    ShareSentence->setVisible(packet && share < 0.99);
    ShareSentence->setText(
        QStringLiteral("The %1 states hold %2 % of the drawn packet; the animation shows that part.")
            .arg(states)
            .arg(Percent(share)));
    RefreshWeights();

    momentumDensityTop_ = 0.0;
    ChooseChartUnits();
    QList<QPointF> ellipse;
    if (packet) {
        // The classical particle's whole orbit, one period of ClassicalAt.
        const StateObservables start = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
        ellipse.reserve(EllipsePoints);
        for (int i = 0; i < EllipsePoints; ++i) {
            const ClassicalParticle c = ClassicalAt(start.XMean, start.PMean, state.Mass, state.SpringConstant,
                                                    r.Scales.Period * i / (EllipsePoints - 1));
            ellipse.append(QPointF(c.Position / lengthScale_, c.Momentum / momentumScale_));
        }
        // The widest the state and the particle swing: the particle's amplitude in x,
        // and √(2mE) in p, with a margin.
        double xSwing = std::max(r.Classical.Amplitude, r.State.XSd);
        double pSwing = std::max(std::sqrt(2.0 * state.Mass * r.State.Energy), r.State.PSd);
        // ... and the state a measurement collapsed, whose traces show before it.
        // (or quenched, on its own oscillator)
        if (const TMeasuredState* measured = form_.Session.EarlierState()) {
            const StateObservables was = ObservablesOf(measured->Coefficients, measured->Mass, measured->SpringConstant);
            const ClassicalParticle swing =
                ClassicalAt(was.XMean, was.PMean, measured->Mass, measured->SpringConstant, 0.0);
            xSwing = std::max({xSwing, swing.Amplitude, was.XSd});
            pSwing = std::max({pSwing, std::sqrt(2.0 * measured->Mass * was.Energy), was.PSd});
        }
        const double xReach = 1.15 * xSwing;
        const double pReach = 1.15 * pSwing;
        ShowRoundTicks(*positionAxis_, RoundTicksFor(-xReach / lengthScale_, xReach / lengthScale_));
        ShowRoundTicks(*pathXAxis_, RoundTicksFor(-xReach / lengthScale_, xReach / lengthScale_));
        ShowRoundTicks(*pathPAxis_, RoundTicksFor(-pReach / momentumScale_, pReach / momentumScale_));

        const MomentumRange range = MomentumChartRange(state.Coefficients, state.Mass, state.SpringConstant);
        momenta_.resize(MomentumPoints);
        for (int i = 0; i < MomentumPoints; ++i)
            momenta_[i] = range.Low + (range.High - range.Low) * i / (MomentumPoints - 1);
        momentumPoints_.resize(MomentumPoints);
        for (int i = 0; i < MomentumPoints; ++i)
            momentumPoints_[i] = QPointF(momenta_[i] / momentumScale_, 0.0);
        ShowRoundTicks(*momentumAxis_, RoundTicksFor(range.Low / momentumScale_, range.High / momentumScale_));
    } else {
        momenta_.clear();
        momentumPoints_.clear();
        // Axes for the oscillator now set, not for the packet that went: the
        // drawing area's reach in x, the classical particle's momentum there
        // in p, and the ground state's peak momentum density.
        const double xReach = EmptyChartReach / lengthScale_;
        const double pReach = EmptyChartReach * state.Mass * r.Scales.AngularFrequency / momentumScale_;
        ShowRoundTicks(*positionAxis_, RoundTicksFor(-xReach, xReach));
        ShowRoundTicks(*pathXAxis_, RoundTicksFor(-xReach, xReach));
        ShowRoundTicks(*pathPAxis_, RoundTicksFor(-pReach, pReach));
        ShowRoundTicks(*momentumAxis_, RoundTicksFor(-pReach, pReach));
        const double groundPeak = momentumScale_ / (std::sqrt(std::numbers::pi) * r.Scales.MomentumUnit);
        ShowRoundTicks(*momentumDensityAxis_, RoundTicksFor(0.0, 1.1 * groundPeak));
    }
    ellipseSeries_->replace(ellipse);
    meanSeries_->clear();
    classicalSeries_->clear();
    meanEarlierSeries_->clear();
    meanMarkSeries_->clear();
    pathSeries_->clear();
    pathEarlierSeries_->clear();
    nowSeries_->clear();
    momentumSeries_->clear();
    SpreadsView->Clear();
    SpreadsView->ShowEmpty(TrailPeriods * r.Scales.Period, r.Scales);
    const TMeasuredState* measured = form_.Session.EarlierState();
    ShowMeasuredBefore(packet && measured);
    const TTracePlan plan = PlanTrace(0.0, TrailPeriods * r.Scales.Period, TrailPoints,
                                      packet && measured ? std::optional(measured->MeasuredAt) : std::nullopt);
    ShowTimeSpan(*timeAxis_, plan.AxisFrom / timeScale_, plan.AxisTo / timeScale_);
    RefreshReadouts();

    const QString none = QStringLiteral(": empty until a packet is drawn.");
    if (!packet) {
        WeightsView->setAccessibleDescription(QStringLiteral("Bar chart of |c_n|², the weight of each eigenstate n = 0 to %1").arg(states - 1) + none);
        MeanPositionView->setAccessibleDescription(QStringLiteral("Line chart of the mean position ⟨x⟩ and the classical particle's x over the last three periods") + none);
        PhaseSpaceView->setAccessibleDescription(QStringLiteral("Phase-space path of ⟨x⟩ and ⟨p⟩ with the classical orbit") + none);
        MomentumView->setAccessibleDescription(QStringLiteral("Line chart of the momentum density |φ(p,t)|²") + none);
    }
}

void TAnalysisWindow::ChooseChartUnits() {
    const OscillatorScales& scales = readouts_.Scales;
    QString time, length, momentum, perMomentum;
    if (natural_) {
        timeScale_ = scales.Period;
        lengthScale_ = scales.Length;
        momentumScale_ = scales.MomentumUnit;
        time = QStringLiteral("T");
        length = QStringLiteral("ℓ");
        momentum = QStringLiteral("ħ/ℓ");
        perMomentum = QStringLiteral("ℓ/ħ");
    } else {
        timeScale_ = lengthScale_ = 1.0;
        // Momenta are near ħ/ℓ, some 10⁻³⁴ kg m/s: the charts count them in a
        // power of ten of it, as Qt Charts takes ranges that small for empty.
        const long power = std::lround(std::floor(std::log10(scales.MomentumUnit)));
        momentumScale_ = std::pow(10.0, power);
        time = QStringLiteral("s");
        length = QStringLiteral("m");
        momentum = QStringLiteral("10%1 kg m/s").arg(PowerText(power));
        perMomentum = QStringLiteral("1/(%1)").arg(momentum);
    }
    timeAxis_->setTitleText(QStringLiteral("t (%1)").arg(time));
    positionAxis_->setTitleText(QStringLiteral("x (%1)").arg(length));
    pathXAxis_->setTitleText(QStringLiteral("⟨x⟩ (%1)").arg(length));
    pathPAxis_->setTitleText(QStringLiteral("⟨p⟩ (%1)").arg(momentum));
    momentumAxis_->setTitleText(QStringLiteral("p (%1)").arg(momentum));
    momentumDensityAxis_->setTitleText(QStringLiteral("|φ(p,t)|² (%1)").arg(perMomentum));
    SpreadsView->SetUnits(natural_);
}

void TAnalysisWindow::RefreshWeights() {
    const double floor = logScale_ ? LogFloor : 0.0;
    QList<QPointF> upper;
    const int states = static_cast<int>(weights_.size());
    upper.reserve(4 * states);
    int largest = 0;
    for (int n = 0; n < states; ++n) {
        const double w = std::max(weights_[n], floor);
        upper.append({QPointF(n - 0.4, floor), QPointF(n - 0.4, w), QPointF(n + 0.4, w), QPointF(n + 0.4, floor)});
        if (weights_[n] > weights_[largest])
            largest = n;
    }
    weightsUpper_->replace(upper);
    weightsLower_->replace(QList<QPointF>{QPointF(-1.0, floor), QPointF(states, floor)});
    const double top = *std::max_element(weights_.begin(), weights_.end());
    ShowRoundTicks(*weightsLinearAxis_, RoundTicksFor(0.0, top > 0.0 ? top * 1.05 : 1.0));
    // The levels that matter, so a few bars are wide enough to count.
    int shown = LeastShownLevels;
    for (int n = states - 1; n >= shown; --n)
        if (weights_[n] > ShownWeightFraction * top) {
            shown = n + 1;
            break;
        }
    auto* index = static_cast<QValueAxis*>(weightsIndexAxis_);
    index->setRange(-0.5, shown - 0.5);
    // Some 30 px a label at the least chart width.
    index->setTickInterval(shown <= 16 ? 2.0 : shown <= 40 ? 5.0 : 10.0);
    if (readouts_.HasPacket)
        SetDescription(WeightsView,
            QStringLiteral("Bar chart of |c_n|²%1: the %2 states hold %3 % of the drawn packet; the largest, n = %4, is %5.")
                .arg(logScale_ ? QStringLiteral(" on a log scale") : QString())
                .arg(states)
                .arg(Percent(readouts_.State.BasisShare))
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

void TAnalysisWindow::RefreshReadouts(bool tell) {
    if (tell) {
        readoutsBehind_ = false;
        readoutsShownAt_ = Clock();
    }
    const AnalysisReadouts& r = readouts_;
    std::vector<ShownQuantity> quantities;
    for (const ReadoutLine& line : ReadoutLines(r))
        quantities.push_back({ReadableCaption(line.Label), line.Value, line.Unit});
    if (r.HasPacket)
        quantities.push_back({QStringLiteral("Classical particle turns at\u00a0±"), r.Classical.Amplitude, "m"});
    const std::size_t stateRows = quantities.size();
    // The drawn Gaussian's rows share their powers with the state's, so the two compare.
    const bool drawn = r.HasPacket && r.HasDrawnGaussian;
    const GaussianValues& g = r.Drawn;
    const double none = std::nan("");
    const ReadoutLine drawnValues[] = {
        {"E", g.Energy, "J"},
        {"E_over_hbar_omega", g.EnergyOverHBarOmega, "1"},
        {"x_mean", g.Center, "m"},
        {"x_sd", g.XSd, "m"},
        {"p_mean", g.PMean, "kg m/s"},
        {"p_sd", g.PSd, "kg m/s"},
        {"uncertainty_ratio", g.XSd * g.PSd / static_cast<double>(HBar / 2), "1"},
    };
    for (const ReadoutLine& line : drawnValues)
        quantities.push_back({ReadableCaption(line.Label), drawn ? line.Value : none, line.Unit});
    const std::vector<ReadoutRow> rows = ReadoutRows(quantities, r.Scales, natural_);
    StateReadouts->SetRows({rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(stateRows)}, tell);
    DrawnReadouts->SetRows({rows.begin() + static_cast<std::ptrdiff_t>(stateRows), rows.end()}, tell);
}

void TAnalysisWindow::RefreshTrails(bool onlyWhatShows) {
    const AnalysisReadouts& r = readouts_;
    const SimulationState& state = form_.Session.State;
    const double t = r.Time;
    const double span = TrailPeriods * r.Scales.Period;  // s
    // The last three periods follow from the state alone: nothing is
    // recorded, so the traces are whole however long the window was shut.
    // Only what was played: from the release, or before it what the
    // measurement that began the state collapsed or the quench replaced.
    const TTraceObservables traces = TraceObservablesOf(form_.Session, t, span, TrailPoints);
    const TTracePlan& plan = traces.Plan;
    trailTimes_ = plan.Times;
    const std::vector<StateObservables>& history = traces.Playing;
    const StateObservables start = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
    const qsizetype count = static_cast<qsizetype>(trailTimes_.size());
    meanTrail_.resize(count);
    classicalTrail_.resize(count);
    pathTrail_.resize(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double at = trailTimes_[i];
        meanTrail_[i] = QPointF(at / timeScale_, history[i].XMean / lengthScale_);
        classicalTrail_[i] = QPointF(at / timeScale_,
            ClassicalAt(start.XMean, start.PMean, state.Mass, state.SpringConstant, at).Position / lengthScale_);
        pathTrail_[i] = QPointF(history[i].XMean / lengthScale_, history[i].PMean / momentumScale_);
    }
    meanSeries_->replace(meanTrail_);
    classicalSeries_->replace(classicalTrail_);
    pathSeries_->replace(pathTrail_);
    nowSeries_->replace(QList<QPointF>{pathTrail_.constLast()});

    std::vector<double> earlierTimes;  // s, on the playing state's clock: before 0
    std::vector<StateObservables> earlier;
    QList<QPointF> meanEarlier, pathEarlier, mark;
    if (!traces.Earlier.empty()) {
        earlier = traces.Earlier;
        for (std::size_t i = 0; i < earlier.size(); ++i) {
            earlierTimes.push_back(plan.EarlierTimes[i] + plan.EarlierShift);
            meanEarlier.append(QPointF(earlierTimes.back() / timeScale_, earlier[i].XMean / lengthScale_));
            pathEarlier.append(QPointF(earlier[i].XMean / lengthScale_, earlier[i].PMean / momentumScale_));
        }
        mark = {QPointF(0.0, positionAxis_->min()), QPointF(0.0, positionAxis_->max())};
    }
    meanEarlierSeries_->replace(meanEarlier);
    meanMarkSeries_->replace(mark);
    pathEarlierSeries_->replace(pathEarlier);
    ShowTimeSpan(*timeAxis_, plan.AxisFrom / timeScale_, plan.AxisTo / timeScale_);
    // Scrolled out of sight it would cost as much as in sight.
    if (!onlyWhatShows || ShowsInItsScrollArea(*SpreadsView))
        SpreadsView->Show({plan.AxisFrom, plan.AxisTo}, {trailTimes_, history}, {earlierTimes, earlier}, r.Scales);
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
    descriptionsBehind_ = false;
    descriptionsShownAt_ = Clock();
    const AnalysisReadouts& r = readouts_;
    if (!r.HasPacket)
        return;  // the empty charts' descriptions are set with the packet's end
    const auto shown = [&](double si, const char* unit) { return QuantityText(si, unit, r.Scales, natural_); };
    const QString before = form_.Session.MeasuredBefore()
        ? QStringLiteral(" Before t = 0, dotted, the measured state's up to the measurement.")
        : form_.Session.QuenchedBefore()
        ? QStringLiteral(" Before t = 0, dotted, the state's on the oscillator before the quench.")
        : QString();
    SetDescription(MeanPositionView,
        QStringLiteral("Line chart of the mean position ⟨x⟩ over the last three periods, with the classical "
                       "particle's x(t) dashed beside it; at t = %1, ⟨x⟩ = %2 and the classical x = %3.%4")
            .arg(shown(r.Time, "s"), shown(r.State.XMean, "m"), shown(r.Classical.Position, "m"), before));
    SetDescription(PhaseSpaceView,
        QStringLiteral("Phase-space path of (⟨x⟩, ⟨p⟩) over the last three periods on the dashed orbit "
                       "of the classical particle, which swings to ±%3; now ⟨x⟩ = %1 and ⟨p⟩ = %2.%4")
            .arg(shown(r.State.XMean, "m"), shown(r.State.PMean, "kg m/s"), shown(r.Classical.Amplitude, "m"), before));
    SetDescription(MomentumView,
        QStringLiteral("Line chart of the momentum density |φ(p,t)|² from %1 to %2; ⟨p⟩ = %3 and Δp = %4.")
            .arg(shown(momenta_.front(), "kg m/s"), shown(momenta_.back(), "kg m/s"), shown(r.State.PMean, "kg m/s"),
                 shown(r.State.PSd, "kg m/s")));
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
        ShowRoundTicks(*momentumDensityAxis_, RoundTicksFor(0.0, momentumDensityTop_));
    }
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
