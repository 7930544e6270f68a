#pragma once

// The main window: a drawing area on the left where the user shapes a wave
// packet with the mouse and watches it evolve, and a panel of controls on the
// right. What is simulated lives in the session; the window turns its mouse
// and controls into the session's entry points, draws the frame plan the
// session makes, and runs the playback worker.
//
// What the classic window does not show is added by features
// (display/features/), each owning its state, its entries of the drawing
// area's context menu and its actions.
//
// Index of the implementation:
//   Main.cpp         window events, controls and their handlers, the About box
//   Plotting.cpp     PlotCurve, DrawBackground, ComposeFrame, PresentFrame, the preview
//   Playback.cpp     StartPlayback, PausePlayback, StepFrame, the frame gate
//   ContextMenu.cpp  the features' menu and their drags

#include "Bitmap.h"
#include "Commands.h"
#include "Dialogs.h"
#include "PlayThread.h"
#include "ScreenMapping.h"
#include "Session.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QCheckBox;
class QContextMenuEvent;
class QFocusEvent;
class QMenu;
class QFrame;
class QLabel;
class QMouseEvent;
class QPainter;
class QPushButton;
class QScrollBar;

// The drawing area: hands its paint and mouse events to the window. While the
// left button is held Qt keeps sending it moves and the release, even from
// outside its bounds (the mouse capture).
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;
    std::function<void(QContextMenuEvent*)> OnContextMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;   // the focus ring shows
    void focusOutEvent(QFocusEvent* event) override;  // ... and goes
};

class TFeature;

// The submenu of `menu` that the command table puts `memberOf` in.
QMenu* AddSubmenu(QMenu& menu, TCommandId memberOf);
class TMarkedBackground;

class TMainForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignClientWidth = 567;   // px at 96 dpi
    static constexpr int DesignClientHeight = 348;  // px
    static constexpr int PanelWidth = 159;          // px

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TSession Session;  // what is simulated, its recipe, view and last measurement
    std::unique_ptr<TBitmap> FrameBitmap;  // what the drawing area shows
    std::unique_ptr<TBitmap> BackBitmap;   // black field and dotted potential
    std::unique_ptr<TMarkedBackground> MarkedBackground;  // it, with the marks beneath the curves
    std::unique_ptr<TPlayThread> PlayThread;

    TPaintBox* PaintBox;
    QFrame* Panel1;
    QCheckBox* StopCheckBox;
    QLabel* Label4;
    QScrollBar* ResolutionScroll;
    QLabel* Label1;
    QScrollBar* PlaySpeedScroll;
    QLabel* Label2;
    QScrollBar* MassScroll;
    QLabel* Label3;
    QScrollBar* SpringScroll;
    QPushButton* Button1;

    // Window events.
    void FormShow();
    void FormResize();
    void FormDestroy();

    // Drawing area.
    void PaintBoxPaint(QPainter& painter);
    void PaintBoxMouseDown(Qt::MouseButton button, int X, int Y);
    void PaintBoxMouseMove(int X, int Y);
    void PaintBoxMouseUp(Qt::MouseButton button, int X, int Y);

    // Controls.
    void SpringScrollChange();
    void MassScrollChange();
    void PlaySpeedScrollChange();
    void ResolutionScrollChange();
    void StopCheckBoxClick();
    void Button1Click();

    // The window's part of the session's entry points: handlers call these.
    void ReleasePacket();  // expands the shaped packet and plays it from t = 0
    void ChangeOscillator(double mass, double springConstant);  // kg, N/m; clears the packet
    void ResizeArea();     // fits bitmaps, mapping and table to the drawing area

    // Plotting and frames. `f(column, x)` gives the value to plot at a pixel
    // column whose centre lies x metres from the middle; `scale` is its unit.
    template <class Function>
    void PlotCurve(TBitmap& bitmap, Function&& f, double scale);
    void DrawBackground();
    void ComposeFrame();
    void PresentFrame();
    void SetPacketFromPoint(int X, int Y);  // shapes the packet and shows its preview

    // Playback.
    void StartPlayback();
    void PausePlayback();
    void StepFrame();

    // True while frames can be seen: the window is shown, not minimised, and
    // the drawing area has width. Otherwise the worker is held.
    bool FramesCanBeSeen() const;
    void UpdateFrameGate();

    // How the drawing area shows its frames beyond the plan: the lesson
    // layout's text size and numbered levels; the classic window's as planned.
    TFrameLook FrameLook;

    // Frames drawn for the worker so far.
    uint64_t FramesDrawn = 0;
    // Called with each new worker before it first runs; tests set its clock here.
    std::function<void(TPlayThread&)> ConfigurePlayThread;

    // What the classic window does not show: features reached from the
    // drawing area's context menu (right click or the Menu key) and from
    // shortcuts that work anywhere in the window; all off until chosen.
    QMenu* ContextMenu = nullptr;
    void ShowContextMenu(const QPoint& globalPosition);
    // Puts an entry in `menu` whose shortcut works anywhere in the window.
    QAction* AddEntry(QMenu& menu, const QString& text, const QKeySequence& shortcut,
                      std::function<void()> triggered);
    // The same for an entry of the command table, with the table's text and key.
    QAction* AddEntry(QMenu& menu, TCommandId command, std::function<void()> triggered);
    // The feature of type F, for the features that use one another and for tests.
    template <class F>
    F& Feature() const;
    // Asks the user and tells them things; tests answer here.
    TDialogs& Dialogs() { return *dialogs_; }
    void SetDialogs(std::unique_ptr<TDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    // Composes and presents the frame of the session now, and reports a fault.
    void ShowFrame();
    // Draws the packet being shaped, then what `over` draws over it.
    void ShowPreview(const std::function<void(TCanvas&)>& over = {});

    static QString PromptText();
    static QString AboutText();

signals:
    void PacketReleased();     // a new expansion plays from t = 0
    void OscillatorChanged();  // mass or spring constant changed; the packet is gone
    void AreaResized();        // the drawing area has a new size
    void FrameComposed();      // the session's snapshot holds the instant now shown

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void DescribeControls();  // focus, accessible names and descriptions
    void LayOutControls();
    void CreateFeatures();
    void CreateContextMenu();
    bool DragOfAFeature(const std::function<bool(TFeature&)>& handles);
    // The session's news: the worker stops before a change, the frame
    // follows it, and the window's signals pass it on.
    class SessionNews;
    friend class SessionNews;
    void SessionStateChanging();
    void SessionPacketReleased();
    void SessionOscillatorChanged();
    void SessionAreaResized();
    void SessionFrameChanged();  // the time, the view or the measurement line
    void ForgetEndedPlayThread();
    bool HasDrawingWidth() const;

    bool closing_ = false;
    std::unique_ptr<SessionNews> sessionNews_;
    std::unique_ptr<TDialogs> dialogs_;
    std::vector<std::unique_ptr<TFeature>> features_;
};

template <class F>
F& TMainForm::Feature() const {
    for (const auto& feature : features_)
        if (auto* found = dynamic_cast<F*>(feature.get()))
            return *found;
    throw std::logic_error("the window has no such feature");
}

template <class Function>
void TMainForm::PlotCurve(TBitmap& bitmap, Function&& f, double scale) {
    // Column 0 is never sampled; an area without column 1 has nothing to plot,
    // and its mapping (width 0) or table (width 1) has no entry to offer.
    const int width = bitmap.Width();
    if (width <= 1)
        return;
    int column = 1;
    const SimulationState& state = Session.State;
    int y = ValueToRow(state, f(column, ColumnToX(state, column)), scale);
    bitmap.SetPixel(1, y, bitmap.PenColor);
    bitmap.MoveTo(1, y);
    for (column += state.ColumnStep; column < width; column += state.ColumnStep) {
        y = ValueToRow(state, f(column, ColumnToX(state, column)), scale);
        bitmap.LineTo(column, y);
    }
}
