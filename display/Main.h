#pragma once

// The main window: a drawing area on the left where the user shapes a wave
// packet with the mouse and watches it evolve, and a panel of controls on the
// right. What is simulated lives in the session; the window turns its mouse
// and controls into the session's entry points, draws the frame plan the
// session makes, and runs the playback worker.
//
// What the classic window does not show is added by features
// (display/features/), each owning its state, its entries of the drawing
// area's context menu and its actions; the window is their host
// (FeatureHost.h), and they reach it only through that. The lesson layout
// arranges the window anew through what WindowArrangement.h gives of it.

#include "Bitmap.h"
#include "Commands.h"
#include "Dialogs.h"
#include "FeatureHost.h"
#include "PaintBox.h"
#include "PlayThread.h"
#include "ScreenMapping.h"
#include "Session.h"
#include "WindowArrangement.h"
#include "WindowNews.h"
#include "WindowOptions.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QContextMenuEvent;
class QMenu;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;

class TFeature;
class TMarkedBackground;

class TMainForm : public QWidget, public TFeatureHost, public TArrangeableWindow {
    Q_OBJECT

public:
    static constexpr int DesignClientWidth = 567;   // px at 96 dpi
    static constexpr int DesignClientHeight = 348;  // px
    static constexpr int PanelWidth = 159;          // px

    explicit TMainForm(QWidget* parent = nullptr, TWindowOptions options = {});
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

    // Frames.
    void DrawBackground();
    void ComposeFrame();
    void PresentFrame();
    void SetPacketFromPoint(int X, int Y);  // shapes the packet and shows its preview

    // Playback.
    void StartPlayback() override;
    void PausePlayback() override;
    bool Stopped() const override;
    void Stop() override;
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
    // The clocks the window was made with.
    const TWindowOptions& Options() const { return options_; }

    // What the classic window does not show: features reached from the
    // drawing area's context menu (right click or the Menu key) and from
    // shortcuts that work anywhere in the window; all off until chosen.
    QMenu* ContextMenu = nullptr;
    void ShowContextMenu(const QPoint& globalPosition);
    void ShowContextMenuOverArea();  // as the keyboard opens it

    // The features' host.
    QWidget& Window() override { return *this; }
    QWidget& DrawingArea() override;
    const TBitmap* Frame() const override { return FrameBitmap.get(); }
    TDialogs& Dialogs() override { return *dialogs_; }
    // Tests answer the dialogs here.
    void SetDialogs(std::unique_ptr<TDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    void Announce(const QString& news) override;
    TWindowNews& News() override { return news_; }
    void DescribeArea(TAreaPart part, const QString& text, bool tell = false) override;
    QAction* AddEntry(QMenu& menu, TCommandId command, std::function<void()> triggered) override;
    const QMenu* Menu() const override { return ContextMenu; }
    void ShowFrame() override;
    void ShowPreview(const std::function<void(TCanvas&)>& over = {}) override;
    void HoldDrag(TFeature& feature) override;
    void LetGoDrag(TFeature& feature) override;

    // What another arrangement of the window takes of it.
    TPanelParts PanelParts() const override;
    TFrameLook& Look() override { return FrameLook; }
    void AreaSizedElsewhere() override;

    static QString PromptText();
    static QString AboutText();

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
    // The session's news: the worker stops before a change, the frame
    // follows it, and the window's news passes it on.
    class SessionNews;
    friend class SessionNews;
    void SessionStateChanging();
    void SessionPacketReleased();
    void SessionOscillatorChanged();
    void SessionAreaResized();
    void SessionFrameChanged();  // the time, the view or the measurement line
    void ForgetEndedPlayThread();
    bool HasDrawingWidth() const;

    const TWindowOptions options_;
    bool closing_ = false;
    std::unique_ptr<SessionNews> sessionNews_;
    std::unique_ptr<TDialogs> dialogs_;
    TWindowNews news_;
    TFeature* dragOwner_ = nullptr;  // the feature that took the drag in progress, if any
    QString areaParts_[3];           // the drawing area's description, by TAreaPart
};
