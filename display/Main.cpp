#include "Main.h"

#include "Announcement.h"
#include "ControlPanel.h"
#include "ControlValueText.h"
#include "Eigenstates.h"
#include "FaultReport.h"
#include "Feature.h"
#include "FeatureList.h"
#include "FeatureMenu.h"
#include "FramePainter.h"
#include "KeyboardMenu.h"
#include "PanelControls.h"
#include "PhysicalConstants.h"
#include "PlaySpeed.h"
#include "WavePacket.h"
#include "SpokenText.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

// ---------------------------------------------------------------- window and controls

// Passes the session's news to the window.
class TMainForm::SessionNews : public TSessionListener {
public:
    explicit SessionNews(TMainForm& form) : form_(form) {}
    void StateChanging() override { form_.SessionStateChanging(); }
    void PacketReleased() override { form_.SessionPacketReleased(); }
    void OscillatorChanged() override { form_.SessionOscillatorChanged(); }
    void AreaResized() override { form_.SessionAreaResized(); }
    void TimeChanged() override { form_.SessionFrameChanged(); }
    void MeasurementChanged() override { form_.SessionFrameChanged(); }
    void ViewChanged() override { form_.SessionFrameChanged(); }

private:
    TMainForm& form_;
};

TMainForm::TMainForm(QWidget* parent, TWindowOptions options)
    : QWidget(parent), TFeatureHost(Session), options_(std::move(options)),
      sessionNews_(std::make_unique<SessionNews>(*this)),
      dialogs_(std::make_unique<TWidgetDialogs>(this)) {
    Session.AddListener(*sessionNews_);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm"));
    setFont(DialogFont());
    setAutoFillBackground(true);
    CreateControls();
    resize(DesignClientWidth, DesignClientHeight);
    LayOutControls();
}

TMainForm::~TMainForm() {
    PlayThread.reset();
    FormDestroy();
    features_.clear();
    Session.RemoveListener(*sessionNews_);
}

void TMainForm::CreateControls() {
    PaintBox = new TPaintBox(this);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->OnPaint = [this](QPainter& painter) { PaintBoxPaint(painter); };
    PaintBox->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBoxMouseDown(b, x, y); };
    PaintBox->OnMouseMove = [this](int x, int y) { PaintBoxMouseMove(x, y); };
    PaintBox->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBoxMouseUp(b, x, y); };
    PaintBox->OnContextMenu = [this](QContextMenuEvent* event) { ShowContextMenu(event->globalPos()); };

    Panel1 = new TControlPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);

    StopCheckBox = new QCheckBox(QStringLiteral("Stopped"), Panel1);
    StopCheckBox->setObjectName(QStringLiteral("StopCheckBox"));
    StopCheckBox->setGeometry(16, 8, std::max(65, StopCheckBox->sizeHint().width()), 17);

    Label4 = MakeLabel(Panel1, "Label4", QStringLiteral("Resolution"), QRect(54, 43, 50, 13));
    ResolutionScroll = MakeScroll(Panel1, "ResolutionScroll", QRect(16, 62, 131, 17), 1, 20, 1);
    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Simulation Speed"), QRect(39, 99, 81, 13));
    PlaySpeedScroll = MakeScroll(Panel1, "PlaySpeedScroll", QRect(16, 118, 131, 17), 1, 100, RealTimeSpeedPosition);
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Particle Mass"), QRect(48, 157, 62, 13));
    MassScroll = MakeScroll(Panel1, "MassScroll", QRect(16, 176, 131, 17), 1, 25, 1);
    Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("Spring Constant"), QRect(41, 213, 77, 13));
    SpringScroll = MakeScroll(Panel1, "SpringScroll", QRect(16, 232, 131, 17), 1, 50, 1);

    Button1 = new QPushButton(QStringLiteral("About"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(42, 304, 75, 25);
    // Enter presses the focused button as Space does.
    Button1->setAutoDefault(true);

    setTabOrder(StopCheckBox, ResolutionScroll);
    setTabOrder(ResolutionScroll, PlaySpeedScroll);
    setTabOrder(PlaySpeedScroll, MassScroll);
    setTabOrder(MassScroll, SpringScroll);
    setTabOrder(SpringScroll, Button1);
    // The drawing area follows the panel's controls where a feature lets Tab
    // reach it. It comes first in the window's focus chain, which a window's
    // first activation would follow: the first control keeps the first focus.
    setTabOrder(Button1, PaintBox);
    StopCheckBox->setFocus();
    DescribeControls();
    features_ = MakeFeatures(*this, *this, options_);
    ContextMenu = MakeFeatureMenu(*this, features_);
    OpenMenuFromKeyboard(*this, *Panel1, [this] { ShowContextMenuOverArea(); });

    connect(StopCheckBox, &QCheckBox::toggled, this, [this] { StopCheckBoxClick(); });
    connect(ResolutionScroll, &QScrollBar::valueChanged, this, [this] { ResolutionScrollChange(); });
    connect(PlaySpeedScroll, &QScrollBar::valueChanged, this, [this] { PlaySpeedScrollChange(); });
    connect(MassScroll, &QScrollBar::valueChanged, this, [this] { MassScrollChange(); });
    connect(SpringScroll, &QScrollBar::valueChanged, this, [this] { SpringScrollChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ShowControlValues(Session, news_, PanelParts());
}

void TMainForm::DescribeControls() {
    PaintBox->setAccessibleName(QStringLiteral("Oscillator drawing area"));
    // Short: a screen reader says it on every visit, and news waits behind it.
    // The keys are listed by F1.
    DescribeArea(TAreaPart::Usage,
                 QStringLiteral("The potential as a dotted blue parabola, the probability density in yellow. "
                                "Press, drag and release the left mouse button to draw a packet; F1 lists the keys."));

    Panel1->setAccessibleName(QStringLiteral("Controls"));

    StopCheckBox->setAccessibleName(StopCheckBox->text());
    StopCheckBox->setAccessibleDescription(
        QStringLiteral("When checked the animation holds still; unchecking it resumes a released packet."));

    // Each bar is named by its label, and the label is its buddy so assistive
    // technology relates the two.
    const struct {
        QLabel* label;
        QScrollBar* bar;
        const char* description;
    } bars[] = {
        {Label4, ResolutionScroll,
         "Plotting resolution: further right draws the curves through more pixel columns."},
        {Label1, PlaySpeedScroll,
         "Speed of the animation: the middle is real time, left is slower, right is faster."},
        {Label2, MassScroll,
         "Mass of the particle, from 1e-34 to 2.5e-33 kilograms. A change clears the packet."},
        {Label3, SpringScroll,
         "Spring constant of the oscillator, from 4e-34 to 2e-32 newtons per metre. A change clears the packet."},
    };
    for (const auto& b : bars) {
        b.label->setBuddy(b.bar);
        b.bar->setAccessibleName(b.label->text());
        b.bar->setAccessibleDescription(
            QString::fromLatin1(b.description) +
            QStringLiteral(" Arrow keys move one step, Page Up and Page Down a tenth of the range, "
                           "Home and End to the ends."));
    }

    Button1->setAccessibleName(Button1->text());
    Button1->setAccessibleDescription(QStringLiteral("Shows the program's version and author."));
}

void TMainForm::LayOutControls() {
    const int clientWidth = width();
    const int clientHeight = height();
    Panel1->setGeometry(clientWidth - PanelWidth, 0, PanelWidth, clientHeight);
    // The drawing area takes what is left of the panel; when nothing is left
    // it keeps its previous width.
    const int areaWidth = clientWidth >= PanelWidth ? clientWidth - PanelWidth : PaintBox->width();
    PaintBox->setGeometry(0, 0, areaWidth, clientHeight);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window shown again after a close plays again.
    closing_ = false;
    // Qt sends the first resize before the first show; the bitmaps and the
    // defaults come first here, then the picture is made for the current size.
    if (!FrameBitmap) {
        FormShow();
        FormResize();
    }
    if (QWindow* handle = windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, &TMainForm::UpdateFrameGate, Qt::UniqueConnection);
        // A window manager unmaps a minimised window, and a covered or
        // unmapped window is no longer exposed: Qt says so only to the window.
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
    }
    UpdateFrameGate();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle())
        QTimer::singleShot(0, this, &TMainForm::UpdateFrameGate);  // after Qt has recorded the exposure
    return QWidget::eventFilter(watched, event);
}

void TMainForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    UpdateFrameGate();
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        UpdateFrameGate();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While another arrangement (the lesson layout) holds the drawing area and
    // the panel, it sizes them, and the drawing area's resize fits the bitmaps.
    if (PaintBox->parentWidget() == this) {
        LayOutControls();
        if (FrameBitmap)
            FormResize();
    }
    UpdateFrameGate();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Stop the worker while the event loop still runs: it may be waiting for a
    // frame, which is cancelled, and no later frame may reach a closing window.
    closing_ = true;
    PlayThread.reset();
    // For scripts/measure-playback.sh: how many frames the worker had drawn.
    if (qEnvironmentVariableIsSet("ZERTHANE_PRINT_FRAME_COUNT"))
        std::fprintf(stderr, "frames_drawn=%llu\n", static_cast<unsigned long long>(FramesDrawn));
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- window events

void TMainForm::FormShow() {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    FrameBitmap = std::make_unique<TBitmap>();
    BackBitmap = std::make_unique<TBitmap>();
    MarkedBackground = std::make_unique<TMarkedBackground>();
    InitialiseState(Session.State);
    const QSignalBlocker detached(ResolutionScroll);
    ResolutionScroll->setValue(ResolutionScroll->maximum() - Session.State.ColumnStep + 1);
}

void TMainForm::FormResize() {
    RunHandler(this, [this] { ResizeArea(); });
}

void TMainForm::ResizeArea() {
    const int areaWidth = PaintBox->width();
    const int areaHeight = PaintBox->height();
    // The pictures hold the screen's device pixels, so they show sharp on a
    // scaled screen; sizes, columns and the mouse stay in logical pixels.
    const double ratio = PaintBox->devicePixelRatioF();
    BackBitmap->SetDevicePixelRatio(ratio);
    FrameBitmap->SetDevicePixelRatio(ratio);
    BackBitmap->SetWidth(areaWidth);
    BackBitmap->SetHeight(areaHeight);
    FrameBitmap->SetWidth(areaWidth);
    FrameBitmap->SetHeight(areaHeight);
    Session.ResizeArea(areaWidth, areaHeight);
}

void TMainForm::FormDestroy() {
    FrameBitmap.reset();
    BackBitmap.reset();
    MarkedBackground.reset();
}

// ---------------------------------------------------------------- drawing area events

void TMainForm::PaintBoxPaint(QPainter& painter) {
    // Only copies the composed frame; frames are never recomposed here.
    if (!FrameBitmap) {
        painter.fillRect(PaintBox->rect(), Qt::black);
        return;
    }
    FrameBitmap->DrawOnto(painter, 0, 0);
    // On a screen of another scale (the window moved, or the scaling was
    // changed) the frame shows stretched once, and is drawn afresh at the
    // new device pixels right after this paint.
    if (painter.device()->devicePixelRatioF() != FrameBitmap->DevicePixelRatio())
        QTimer::singleShot(0, this, [this] {
            if (FrameBitmap && PaintBox->devicePixelRatioF() != FrameBitmap->DevicePixelRatio()) {
                FormResize();
                PaintBox->update();
            }
        });
}

void TMainForm::PaintBoxMouseDown(Qt::MouseButton button, int X, int Y) {
    if (button != Qt::LeftButton || Y > PaintBox->height() - 3 || !HasDrawingWidth())
        return;
    RunHandler(this, [&] {
        PausePlayback();
        // A press begins a drag of its own: one held from before is taken over.
        if (TFeature* held = std::exchange(dragOwner_, nullptr))
            held->DragTakenOver();
        Session.State.Dragging = true;
        for (const auto& feature : features_)
            if (feature->BeginDrag(X, Y)) {
                dragOwner_ = feature.get();
                return;
            }
        SetPacketFromPoint(X, Y);
    });
}

void TMainForm::PaintBoxMouseMove(int X, int Y) {
    // The bottom two rows would give a packet of zero or negative height.
    if (!Session.State.Dragging || Y > PaintBox->height() - 3 || !HasDrawingWidth())
        return;
    RunHandler(this, [&] {
        if (dragOwner_)
            dragOwner_->MoveDrag(X, Y);
        else
            SetPacketFromPoint(X, Y);
    });
}

bool TMainForm::HasDrawingWidth() const {
    // An area squeezed to no width has no scale to map the pointer through:
    // a packet cannot be shaped there, and the last accepted shape stays.
    return Session.State.PixelsPerUnit != 0.0;
}

void TMainForm::PaintBoxMouseUp(Qt::MouseButton button, int X, int) {
    if (button != Qt::LeftButton || !Session.State.Dragging)
        return;
    RunHandler(this, [&] {
        if (dragOwner_)
            dragOwner_->EndDrag(X);
        else
            ReleasePacket();
    });
    // A release that faulted keeps the drag, and its owner, for another try.
    if (!Session.State.Dragging)
        dragOwner_ = nullptr;
}

void TMainForm::HoldDrag(TFeature& feature) { dragOwner_ = &feature; }

void TMainForm::LetGoDrag(TFeature& feature) {
    if (dragOwner_ == &feature)
        dragOwner_ = nullptr;
}

void TMainForm::ReleasePacket() { Session.ReleasePacket(); }

// ---------------------------------------------------------------- the session's news

void TMainForm::SessionStateChanging() {
    // The worker writes the time: it is parked before the session changes.
    PausePlayback();
}

void TMainForm::SessionPacketReleased() {
    if (FrameBitmap) {
        ComposeFrame();
        PresentFrame();
    }
    if (!StopCheckBox->isChecked())
        StartPlayback();
    emit news_.PacketReleased();
}

void TMainForm::SessionOscillatorChanged() {
    if (FrameBitmap) {
        DrawBackground();
        ComposeFrame();
        PresentFrame();
    }
    emit news_.OscillatorChanged();
}

void TMainForm::SessionAreaResized() {
    DrawBackground();
    ComposeFrame();
    // No present: the drawing area repaints itself after a resize.
    emit news_.AreaResized();
}

void TMainForm::SessionFrameChanged() {
    if (FrameBitmap) {
        ComposeFrame();
        PresentFrame();
    }
}

void TMainForm::ShowFrame() {
    if (!FrameBitmap)
        return;
    RunHandler(this, [this] {
        ComposeFrame();
        PresentFrame();
    });
}

// ---------------------------------------------------------------- frames

void TMainForm::DrawBackground() { PaintBackground(*BackBitmap, PlanPotential(Session.State)); }

void TMainForm::ComposeFrame() {
    // The snapshot is taken only for a packet whose table fits the area; a
    // table cut short shows the background rather than read columns it does
    // not have.
    const bool newInstant = Session.TakeFrameSnapshot();
    TFramePlan plan = Session.PlanFrame();
    plan.Look = FrameLook;
    PaintFrame(*FrameBitmap, *BackBitmap, plan, *MarkedBackground);
    if (newInstant)
        emit news_.FrameComposed();
}

void TMainForm::PresentFrame() {
    // Qt draws on screen only in paint events: force one now, so the frame is
    // on screen before the handler or step that made it returns. Only what
    // changed since the last frame is drawn again.
    PaintBox->repaint(FrameBitmap->TakeChangedRegion());
}

void TMainForm::SetPacketFromPoint(int X, int Y) {
    Session.ShapePacket(X, Y);
    ShowPreview();
}

void TMainForm::ShowPreview(const std::function<void(TCanvas&)>& over) {
    TBitmap& frame = *FrameBitmap;
    // The axis and the ladder stay, so a packet is placed against them.
    TFramePlan marks = PlanOscillatorMarks(Session.State, Session.Overlays());
    marks.Look = FrameLook;
    frame.Font = FrameTextFont(FrameLook.TextScale);
    PaintShapingFrame(frame, *BackBitmap, marks, PlanPreviewCurve(Session.State), *MarkedBackground);
    if (over)
        over(frame);
    PresentFrame();
}

// ---------------------------------------------------------------- playback

void TMainForm::StartPlayback() {
    // A worker whose frame step faulted has ended; it is replaced, not
    // resumed, once its fault has been told. Telling it checks "Stopped",
    // and nothing plays while that is checked.
    ForgetEndedPlayThread();
    if (StopCheckBox->isChecked())
        return;
    if (!PlayThread) {
        auto thread = std::make_unique<TPlayThread>(Session.State);
        thread->SetPriority(TThreadPriority::Lower);
        thread->OnStep = [this] { StepFrame(); };
        // Told on this thread; the worker object is still in use while it
        // tells, so it is let go on the next turn of the event loop.
        thread->OnFinished = [this] { QTimer::singleShot(0, this, [this] { ForgetEndedPlayThread(); }); };
        if (options_.ConfigurePlayThread)
            options_.ConfigurePlayThread(*thread);
        PlayThread = std::move(thread);
        UpdateFrameGate();
    }
    PlayThread->Start();
}

void TMainForm::PausePlayback() {
    if (PlayThread && !PlayThread->Finished() && !PlayThread->Suspended())
        PlayThread->Suspend();
}

bool TMainForm::Stopped() const { return StopCheckBox->isChecked(); }

void TMainForm::Stop() { StopCheckBox->setChecked(true); }

void TMainForm::StepFrame() {
    // A frame asked for before a pause (a press, a mass or spring change,
    // "Stopped") would cover what that pause drew, such as the preview of a
    // new packet: it is dropped. Every path clears the request, or the worker
    // would wait for it for ever.
    const bool paused = !PlayThread || PlayThread->Suspended();
    if (closing_ || !FrameBitmap || paused) {
        Session.State.FramePending = false;
        return;
    }
    ComposeFrame();
    PresentFrame();
    Session.State.FramePending = false;
    ++FramesDrawn;
}

bool TMainForm::FramesCanBeSeen() const {
    const QWindow* handle = windowHandle();
    return isVisible() && !isMinimized() && PaintBox->width() > 0 && (!handle || handle->isExposed());
}

void TMainForm::UpdateFrameGate() {
    if (!PlayThread)
        return;
    const QScreen* shownOn = screen();
    PlayThread->SetFrameRate(shownOn ? shownOn->refreshRate() : 0.0);
    PlayThread->Hold(!FramesCanBeSeen());
}

void TMainForm::ForgetEndedPlayThread() {
    if (!PlayThread || !PlayThread->Finished())
        return;
    const std::exception_ptr fault = PlayThread->FatalException();
    PlayThread.reset();
    if (!fault || closing_)
        return;
    // The animation has stopped where the frame failed: "Stopped" says so,
    // and unchecking it starts a new worker. Checked without its handler,
    // which would compose the failing frame again.
    {
        const QSignalBlocker quiet(StopCheckBox);
        StopCheckBox->setChecked(true);
    }
    RunHandler(this, [&] { std::rethrow_exception(fault); });
}

// ---------------------------------------------------------------- the features' host and menu

TPanelParts TMainForm::PanelParts() const {
    return {Panel1,
            StopCheckBox,
            Button1,
            {Label4, ResolutionScroll},
            {Label1, PlaySpeedScroll},
            {Label2, MassScroll},
            {Label3, SpringScroll}};
}

void TMainForm::AreaSizedElsewhere() {
    if (FrameBitmap)
        FormResize();
    UpdateFrameGate();
}

QWidget& TMainForm::DrawingArea() { return *PaintBox; }

void TMainForm::Announce(const QString& news) { ::Announce(*this, news); }

void TMainForm::DescribeArea(TAreaPart part, const QString& text, bool tell) {
    areaParts_[static_cast<int>(part)] = text;
    QStringList parts;
    for (const QString& each : areaParts_)
        if (!each.isEmpty())
            parts << each;
    // A description is heard, not seen: in the words the news is said in.
    PaintBox->setAccessibleDescription(QString::fromStdString(SpokenNews(parts.join(u' ').toStdString())));
    if (tell) {
        QAccessibleEvent changed(PaintBox, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QAction* TMainForm::AddEntry(QMenu& menu, TCommandId id, std::function<void()> triggered) {
    const TCommandEntry& command = CommandOf(id);
    QAction* action = menu.addAction(QString::fromUtf8(command.Text));
    action->setShortcut(QKeySequence(QString::fromUtf8(command.Key), QKeySequence::PortableText));
    // The shortcut also works while the menu is closed: the window holds the
    // action too, and the menu shows the key beside the entry.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, triggered = std::move(triggered)] {
        // While a drag shapes a packet its release is what plays next: no
        // entry may replace, move or redraw the state under the preview.
        if (!Session.State.Dragging)
            triggered();
    });
    return action;
}

void TMainForm::ShowContextMenuOverArea() { ShowContextMenu(PaintBox->mapToGlobal(PaintBox->rect().center())); }

void TMainForm::ShowContextMenu(const QPoint& globalPosition) {
    if (ContextMenu && !ContextMenu->isEmpty()) {
        ContextMenu->popup(globalPosition);
        // A popup menu gets no focus event a screen reader would speak.
        Announce(ContextMenu->accessibleName());
    }
}

// The Menu key goes to the focused control, which passes it up here; the
// menu then opens over the drawing area. Right clicks on the panel open nothing.
void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    ShowContextMenuOverArea();
    event->accept();
}

// ---------------------------------------------------------------- controls

void TMainForm::SpringScrollChange() {
    RunHandler(this, [this] { ChangeOscillator(Session.State.Mass, SpringConstantAtPosition(SpringScroll->value())); });
}

void TMainForm::MassScrollChange() {
    RunHandler(this, [this] { ChangeOscillator(MassAtPosition(MassScroll->value()), Session.State.SpringConstant); });
}

void TMainForm::ChangeOscillator(double mass, double springConstant) {
    Session.ChangeOscillator(mass, springConstant);
}

void TMainForm::PlaySpeedScrollChange() { Session.State.PlaySpeed = PlaySpeedAtPosition(PlaySpeedScroll->value()); }

void TMainForm::ResolutionScrollChange() {
    RunHandler(this, [this] {
        Session.State.ColumnStep = ResolutionScroll->maximum() - ResolutionScroll->value() + 1;
        DrawBackground();
        ComposeFrame();
        PresentFrame();
    });
}

void TMainForm::StopCheckBoxClick() {
    RunHandler(this, [this] {
        if (StopCheckBox->isChecked()) {
            PausePlayback();
            // The worker may have advanced the time for a frame the pause then
            // dropped: the frame shown becomes the one of the time now held,
            // so what is seen, stepped from and measured is the same instant.
            if (Session.State.PacketReady && !Session.State.Dragging && FrameBitmap) {
                ComposeFrame();
                PresentFrame();
            }
        } else if (Session.State.PacketReady) {
            StartPlayback();
        }
    });
}

void TMainForm::Button1Click() {
    QMessageBox about(QMessageBox::Information, QStringLiteral("About"), AboutText(), QMessageBox::Ok, this);
    about.exec();
}

QString TMainForm::PromptText() { return QString::fromStdString(::PromptText()); }

QString TMainForm::AboutText() {
    return QStringLiteral("Zerthane\n"
                          "Version 1.0\n"
                          "\n"
                          "Programmer: The Zerthane developers\n"
                          "E-mail: see the project's repository\n"
                          "\n"
                          "Released 2026-12-15");
}
