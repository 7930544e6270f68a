#include "LessonLayout.h"

#include "Commands.h"

#include "AnalysisWindow.h"
#include "ControlValues.h"
#include "FeatureHost.h"
#include "PlaneViewsPane.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QFont Scaled(QFont font, double scale) {
    // The dialog font is given in pixels, the charts' in points.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// Scrolls the panel where its room is short of it, and asks for all of it
// as its text size stands now (a scroll area keeps the first size it read).
class TPanelArea : public QScrollArea {
public:
    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        return widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

}  // namespace

TLessonLayout::TLessonLayout(TFeatureHost& host, TArrangeableWindow& window, std::function<qint64()> clock)
    : host_(host), window_(window), form_(host.Window()), parts_(window.PanelParts()) {
    QWidget& form = form_;
    QWidget* const area = &host.DrawingArea();
    formGeometry_ = form.geometry();
    formMinimum_ = form.minimumSize();
    formState_ = form.windowState();
    window.Look().NumberedLevels = true;

    // Its own Analysis panes, separate from the Analysis window's: this one
    // is neither placed nor kept.
    analysis_ = new TAnalysisWindow(host, std::move(clock), true);
    sides_ = new QSplitter(Qt::Horizontal, &form);
    sides_->setObjectName(QStringLiteral("LessonSides"));
    sides_->setChildrenCollapsible(false);
    column_ = new QSplitter(Qt::Vertical);
    column_->setObjectName(QStringLiteral("LessonColumn"));
    column_->setChildrenCollapsible(false);
    stage_ = new QWidget;
    stage_->setObjectName(QStringLiteral("LessonStage"));
    auto* stageLayout = new QVBoxLayout(stage_);
    stageLayout->setContentsMargins({});
    stageLayout->setSpacing(0);
    area->setMinimumSize(LeastAreaWidth, LeastAreaHeight);
    stageLayout->addWidget(area, 1);
    // Larger text makes the panel taller: it scrolls then, and the drawing
    // area keeps its least size.
    panelArea_ = new TPanelArea;
    panelArea_->setObjectName(QStringLiteral("LessonPanelArea"));
    panelArea_->setWidgetResizable(true);
    panelArea_->setFrameShape(QFrame::NoFrame);
    panelArea_->setFocusPolicy(Qt::NoFocus);
    panelArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    panelArea_->setWidget(parts_.Panel);
    stageLayout->addWidget(panelArea_, 0);
    column_->addWidget(stage_);
    // The readouts go under the drawing area, the charts stay in their pane:
    // the two side by side would leave the drawing area no room on a small screen.
    column_->addWidget(analysis_->ReadoutsPane);
    column_->setStretchFactor(0, 1);
    sides_->addWidget(column_);
    // The phasors and W under the charts, which scroll in what room they leave.
    charts_ = new QSplitter(Qt::Vertical);
    charts_->setObjectName(QStringLiteral("LessonCharts"));
    charts_->addWidget(analysis_);
    planes_ = new TPlaneViewsPane(host.Session);
    // It asks for no room of its own: the window still fits the smallest screens, the charts whole.
    planes_->setMinimumSize(1, 1);
    charts_->addWidget(planes_);
    charts_->setCollapsible(0, false);
    charts_->setStretchFactor(0, 1);
    sides_->addWidget(charts_);
    sides_->setStretchFactor(0, 1);

    // Larger text may want more than the screen's width: then the panes scroll sideways.
    for (QScrollArea* area : analysis_->findChildren<QScrollArea*>()) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (area->isAncestorOf(analysis_->WeightsView))
            chartsViewport_ = area->viewport();
    }
    if (auto* readouts = qobject_cast<QScrollArea*>(analysis_->ReadoutsPane))
        readouts->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    values_ = std::make_unique<TControlValues>(host.Session, host.News(), parts_);
    ArrangePanel();
    CaptureChartFonts();

    auto* layout = new QHBoxLayout(&form);
    layout->setContentsMargins({});
    layout->addWidget(sides_);
    for (QWidget* w : std::initializer_list<QWidget*>{area, parts_.Panel, panelArea_, stage_, column_, sides_,
                                                      analysis_->ReadoutsPane, planes_, charts_, analysis_})
        w->show();
    // Ctrl+C copies the readouts wherever the focus is in the layout, as it
    // does in the Analysis window.
    new QShortcut(QKeySequence::Copy, sides_, analysis_.data(), &TAnalysisWindow::CopyReadouts,
                  Qt::WidgetWithChildrenShortcut);
    area->installEventFilter(this);
    if (chartsViewport_)
        chartsViewport_->installEventFilter(this);
}

TLessonLayout::~TLessonLayout() {
    QWidget* paintBox = &host_.DrawingArea();
    paintBox->removeEventFilter(this);
    values_.reset();
    GiveBackPanel();
    paintBox->setParent(&form_);
    if (panelArea_)
        panelArea_->takeWidget();
    parts_.Panel->setParent(&form_);
    paintBox->setMinimumSize(0, 0);
    delete analysis_;
    delete form_.layout();
    delete sides_;
    window_.Look() = {};
    form_.setMinimumSize(formMinimum_);
    form_.setWindowState(formState_);
    const QSize before = form_.size();
    form_.setGeometry(formGeometry_);
    // The window lays out its own controls on a resize; one of the same size
    // is sent so that it does so all the same.
    if (form_.size() == before) {
        QResizeEvent event(form_.size(), form_.size());
        QCoreApplication::sendEvent(&form_, &event);
    }
    paintBox->show();
    parts_.Panel->show();
    host_.ShowFrame();  // the classic window's texts and ladder again
}

TAnalysisWindow* TLessonLayout::Analysis() const { return analysis_; }
QSplitter* TLessonLayout::SidesSplitter() const { return sides_; }
QSplitter* TLessonLayout::ColumnSplitter() const { return column_; }
QWidget* TLessonLayout::PanelArea() const { return panelArea_; }
TPlaneViewsPane* TLessonLayout::PlaneViews() const { return planes_; }

void TLessonLayout::ArrangePanel() {
    QFrame* panel = parts_.Panel;
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        panelGeometries_.push_back({child, child->geometry()});
    // Two columns of bars, each over its value, under the drawing area.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    const auto centred = Qt::AlignHCenter;
    grid->addWidget(parts_.Stop, 0, 0, Qt::AlignLeft);
    grid->addWidget(parts_.About, 0, 1, Qt::AlignRight);
    grid->addWidget(parts_.Resolution.Caption, 1, 0, centred);
    grid->addWidget(parts_.Resolution.Bar, 2, 0);
    grid->addWidget(values_->ResolutionValue, 3, 0);
    grid->addWidget(parts_.Speed.Caption, 1, 1, centred);
    grid->addWidget(parts_.Speed.Bar, 2, 1);
    auto* speed = new QHBoxLayout;
    speed->addWidget(values_->SpeedValue, 1);
    speed->addWidget(values_->RealTimeButton, 0, Qt::AlignTop);
    grid->addLayout(speed, 3, 1);
    grid->addWidget(parts_.Mass.Caption, 4, 0, centred);
    grid->addWidget(parts_.Mass.Bar, 5, 0);
    grid->addWidget(values_->MassValue, 6, 0);
    grid->addWidget(parts_.Spring.Caption, 4, 1, centred);
    grid->addWidget(parts_.Spring.Bar, 5, 1);
    grid->addWidget(values_->SpringValue, 6, 1);
    grid->setRowMinimumHeight(4, grid->verticalSpacing() + 6);  // the two rows of bars apart
    // The menu's entry is the switch; the box shows it and flips it.
    QAction* keep = nullptr;
    const QString keepText = QString::fromUtf8(CommandOf(TCommandId::KeepState).Text);
    for (QAction* action : form_.actions())
        if (QString(action->text()).remove(u'&') == keepText)
            keep = action;
    if (keep) {
        keepState_ = new QCheckBox(QStringLiteral("Keep the state when mass or spring change"), panel);
        keepState_->setChecked(keep->isChecked());
        connect(keepState_, &QCheckBox::toggled, keep, [keep](bool on) {
            if (keep->isChecked() != on)
                keep->trigger();
        });
        connect(keep, &QAction::toggled, keepState_, &QCheckBox::setChecked);
        grid->addWidget(keepState_, 7, 0, 1, 2, Qt::AlignLeft);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void TLessonLayout::GiveBackPanel() {
    QFrame* panel = parts_.Panel;
    delete keepState_;
    keepState_ = nullptr;
    delete panel->layout();
    for (const auto& [widget, geometry] : panelGeometries_)
        if (widget)
            widget->setGeometry(geometry);
    panel->setFont(QFont());  // the window's again
}

void TLessonLayout::CaptureChartFonts() {
    QSet<QAbstractAxis*> axes;
    for (QChartView* view : analysis_->findChildren<QChartView*>()) {
        viewSizes_.push_back({view, view->minimumSize()});
        QChart* chart = view->chart();
        chartFonts_.push_back({chart, chart->titleFont(), chart->legend()->font()});
        for (QAbstractAxis* axis : chart->axes())
            axes.insert(axis);
    }
    // Axes swapped out of a chart (the weights' log axis) are the window's.
    for (QAbstractAxis* axis : analysis_->findChildren<QAbstractAxis*>())
        axes.insert(axis);
    for (QAbstractAxis* axis : axes)
        axisFonts_.push_back({axis, axis->labelsFont(), axis->titleFont()});
}

void TLessonLayout::SetTextScale(double scale) {
    const QFont base = form_.font();
    parts_.Panel->setFont(Scaled(base, scale));
    analysis_->ReadoutsPane->setFont(Scaled(base, scale));
    analysis_->setFont(Scaled(base, scale));
    for (const ChartFonts& c : chartFonts_)
        if (c.Chart) {
            c.Chart->setTitleFont(Scaled(c.Title, scale));
            c.Chart->legend()->setFont(Scaled(c.Legend, scale));
        }
    for (const AxisFonts& a : axisFonts_)
        if (a.Axis) {
            a.Axis->setLabelsFont(Scaled(a.Labels, scale));
            a.Axis->setTitleFont(Scaled(a.Title, scale));
        }
    textScale_ = scale;
    SizeCharts();
    if (panelArea_)
        panelArea_->updateGeometry();  // the panel's new height
    // The drawing area's texts grow with the rest.
    window_.Look().TextScale = scale;
    host_.ShowFrame();
}

void TLessonLayout::SizeCharts() {
    // Larger labels need larger charts to stay whole; smaller text keeps the charts' size.
    const double grow = std::max(1.0, textScale_);
    // The four fill the pane's height, larger for the class to see, and the
    // charts under them are scrolled to: out of sight they are not redrawn.
    int shared = 0;
    if (chartsViewport_ && chartsViewport_->parentWidget()) {
        const auto* area = qobject_cast<QScrollArea*>(chartsViewport_->parentWidget());
        const QLayout* grid = area && area->widget() ? area->widget()->layout() : nullptr;
        const int spacing = grid ? grid->spacing() : 0;
        shared = (chartsViewport_->height() - spacing) / 2;
    }
    const QList<QChartView*> main = {analysis_->WeightsView, analysis_->MeanPositionView, analysis_->PhaseSpaceView,
                                     analysis_->MomentumView};
    for (const ViewSize& v : viewSizes_) {
        if (!v.View)
            continue;
        QSize least = v.Least * grow;
        if (main.contains(v.View.data()))
            least.setHeight(std::max(least.height(), shared));
        if (v.View->minimumSize() != least)
            v.View->setMinimumSize(least);
    }
}

QMargins TLessonLayout::FrameOf(const QWidget& window, const QMargins& known) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins own(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                       frame.bottom() - client.bottom());
    return own.isNull() ? known : own;
}

void TLessonLayout::FitTo(const QRect& available, const QMargins& knownFrame) {
    // The frame, title bar and borders, stays around the client area.
    form_.setGeometry(available.marginsRemoved(FrameOf(form_, knownFrame)));
    panelArea_->updateGeometry();
    form_.layout()->activate();
    const int handle = sides_->handleWidth();
    const int charts = analysis_->minimumSizeHint().width();
    sides_->setSizes({sides_->width() - handle - charts, charts});
    // The drawing area and the whole panel, where the readouts keep their least room.
    const int whole = LeastAreaHeight + parts_.Panel->sizeHint().height();
    const int room = column_->height() - handle - analysis_->ReadoutsPane->minimumSizeHint().height();
    const int stage = std::max(stage_->minimumSizeHint().height(), std::min(whole, room));
    column_->setSizes({stage, column_->height() - handle - stage});
    // A third of the charts' height for the phasors and W where the charts keep theirs.
    const int planes =
        std::max(0, std::min(charts_->height() / 3, charts_->height() - handle - analysis_->minimumSizeHint().height()));
    charts_->setSizes({charts_->height() - handle - planes, planes});
}

bool TLessonLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_.DrawingArea() && event->type() == QEvent::Resize)
        window_.AreaSizedElsewhere();
    if (watched == chartsViewport_ && event->type() == QEvent::Resize)
        SizeCharts();
    return QObject::eventFilter(watched, event);
}
