#include "Main.h"

#include "ControlPanel.h"
#include "ControlValueText.h"
#include "Eigenstates.h"
#include "FaultReport.h"
#include "FocusRing.h"
#include "Feature.h"
#include "FramePainter.h"
#include "PhysicalConstants.h"
#include "PlaySpeed.h"
#include "WavePacket.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cstdio>

// ---------------------------------------------------------------- drawing area

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // Moves without a button reach the window too: a drag cut short by a
    // fault goes on shaping the packet until the next release.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
    // Over the frame on screen only: the frame itself, saved and compared, has none.
    PaintFocusRing(painter, *this);
}

void TPaintBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TPaintBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

namespace {

QPoint PixelOf(const QMouseEvent* event) {
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}  // namespace

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = PixelOf(event);
    if (OnMouseDown)
        OnMouseDown(event->button(), p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = PixelOf(event);
    if (OnMouseMove)
        OnMouseMove(p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = PixelOf(event);
    if (OnMouseUp)
        OnMouseUp(event->button(), p.x(), p.y());
}

// ---------------------------------------------------------------- window and controls

namespace {

// A horizontal scroll bar whose keys move the thumb the way they point. Qt's
// own scroll bar steps the opposite way on Left and Right, and its page keys
// would move by the page step of 1, the same as the arrows. Here Right and
// Down step towards the maximum, Left and Up towards the minimum, and Page
// Down and Page Up move a tenth of the range; Home and End stay Qt's. The
// page step stays 1, so a click in the trough moves one unit as designed.
class TScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

    int KeyboardPage() const { return std::max(1, (maximum() - minimum() + 9) / 10); }

protected:
    // A window shortcut on one of these keys would take it before a focused
    // bar sees it: claiming them first keeps the bar's own keys. Only the
    // plain keys: with Ctrl (Ctrl+Home goes back to the release) they are the
    // window's.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return QScrollBar::event(event);
            switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Left:
            case Qt::Key_Down:
            case Qt::Key_Up:
            case Qt::Key_PageDown:
            case Qt::Key_PageUp:
            case Qt::Key_Home:
            case Qt::Key_End: event->accept(); return true;
            default: break;
            }
        }
        return QScrollBar::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Right-to-left layouts put the minimum on the right.
        const int visual = isRightToLeft() ? -1 : 1;
        int stride = 0;
        switch (event->key()) {
        case Qt::Key_Right: stride = visual * singleStep(); break;
        case Qt::Key_Left: stride = -visual * singleStep(); break;
        case Qt::Key_Down: stride = singleStep(); break;
        case Qt::Key_Up: stride = -singleStep(); break;
        case Qt::Key_PageDown: stride = KeyboardPage(); break;
        case Qt::Key_PageUp: stride = -KeyboardPage(); break;
        default: QScrollBar::keyPressEvent(event); return;
        }
        setValue(value() + stride);
        event->accept();
    }

    // The styles draw no focus mark on a scroll bar; without one a keyboard
    // user cannot see which bar the arrow keys will move.
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

QScrollBar* MakeScroll(QWidget* parent, const char* name, QRect geometry, int min, int max, int position) {
    auto* scroll = new TScrollBar(Qt::Horizontal, parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setGeometry(geometry);
    scroll->setRange(min, max);
    scroll->setValue(position);
    // One unit per arrow click and per click in the trough. Qt has no separate
    // thumb size; a page step of 1 keeps the thumb as small as the style allows.
    scroll->setSingleStep(1);
    scroll->setPageStep(1);
    scroll->setFocusPolicy(Qt::StrongFocus);
    return scroll;
}

// Labels are laid out centred over their bars; where the fallback font is
// wider than Tahoma the label grows about the same centre instead of clipping.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    const int width = std::max(geometry.width(), label->sizeHint().width());
    const int height = std::max(geometry.height(), label->sizeHint().height());
    const int centre = geometry.x() + geometry.width() / 2;
    label->setGeometry(centre - width / 2, geometry.y(), width, height);
    return label;
}

}  // namespace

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

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent), sessionNews_(std::make_unique<SessionNews>(*this)),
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
    DescribeControls();
    CreateFeatures();
    CreateContextMenu();

    connect(StopCheckBox, &QCheckBox::toggled, this, [this] { StopCheckBoxClick(); });
    connect(ResolutionScroll, &QScrollBar::valueChanged, this, [this] { ResolutionScrollChange(); });
    connect(PlaySpeedScroll, &QScrollBar::valueChanged, this, [this] { PlaySpeedScrollChange(); });
    connect(MassScroll, &QScrollBar::valueChanged, this, [this] { MassScrollChange(); });
    connect(SpringScroll, &QScrollBar::valueChanged, this, [this] { SpringScrollChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ShowControlValues(*this);
}

void TMainForm::DescribeControls() {
    // The keyboard's shaping (KeyboardDrawFeature) puts the drawing area in the tab chain.
    PaintBox->setAccessibleName(QStringLiteral("Oscillator drawing area"));
    // Short: a screen reader says it on every visit, and news waits behind it.
    // The keys are listed by F1.
    PaintBox->setAccessibleDescription(QStringLiteral(
        "The potential as a dotted blue parabola, the probability density in yellow. "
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
        Session.State.Dragging = true;
        if (!DragOfAFeature([&](TFeature& feature) { return feature.BeginDrag(X, Y); }))
            SetPacketFromPoint(X, Y);
    });
}

void TMainForm::PaintBoxMouseMove(int X, int Y) {
    // The bottom two rows would give a packet of zero or negative height.
    if (!Session.State.Dragging || Y > PaintBox->height() - 3 || !HasDrawingWidth())
        return;
    RunHandler(this, [&] {
        if (!DragOfAFeature([&](TFeature& feature) { return feature.MoveDrag(X, Y); }))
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
        if (!DragOfAFeature([&](TFeature& feature) { return feature.EndDrag(X); }))
            ReleasePacket();
    });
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
    emit PacketReleased();
}

void TMainForm::SessionOscillatorChanged() {
    if (FrameBitmap) {
        DrawBackground();
        ComposeFrame();
        PresentFrame();
    }
    emit OscillatorChanged();
}

void TMainForm::SessionAreaResized() {
    DrawBackground();
    ComposeFrame();
    // No present: the drawing area repaints itself after a resize.
    emit AreaResized();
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
