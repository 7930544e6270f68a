#pragma once

// The main window: a drawing area on the left where the user shapes a wave
// packet with the mouse and watches it evolve, and a panel of controls on the
// right. The window holds the whole simulation state and ties the model, the
// drawing and the playback worker together.
//
// Every change of the state goes through one entry point (ReleasePacket,
// ChangeOscillator, ResizeArea) that changes it, redraws, and then tells
// listeners by a signal; handlers only call these. Each composed frame keeps
// one Snapshot of its instant that every view of it reads.
//
// Index of the implementation:
//   Main.cpp      window events, controls and their handlers, the About box
//   Plotting.cpp  PlotCurve, DrawBackground, ComposeFrame, PresentFrame, the preview
//   Playback.cpp  StartPlayback, PausePlayback, StepFrame, the frame gate

#include "Bitmap.h"
#include "Expansion.h"
#include "FrameSnapshot.h"
#include "PlayThread.h"
#include "ScreenMapping.h"
#include "SimulationState.h"
#include "ViewSettings.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QContextMenuEvent;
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
};

// What the drawing area shows of Ψ.
enum class TDensityView { Density, RealImaginary, Phase };

// How the playing state was made, so it can be replayed and described.
enum class TInitialKind { DrawnGaussian, Coherent, Kicked, Eigenstate, Superposition, MeasuredEnergy, MeasuredPosition };
struct TInitialState {
    TInitialKind Kind = TInitialKind::DrawnGaussian;
    double Amplitude = 0.0;  // m^-1/2: the Gaussian's peak A (Gaussian kinds)
    double Center = 0.0;     // m
    double Alpha = 0.0;      // m^-2
    double Velocity = 0.0;   // m/s: starting velocity of a kicked packet
    int N = 0;               // the eigenstate, or the first of a superposition
    int M = 0;               // the second state of a superposition
};

class TMainForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignClientWidth = 567;   // px at 96 dpi
    static constexpr int DesignClientHeight = 348;  // px
    static constexpr int PanelWidth = 159;          // px

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    SimulationState State;
    FrameSnapshot Snapshot;  // the instant of the last frame composed with a packet
    TInitialState Initial;   // how the state last played was made
    std::unique_ptr<TBitmap> FrameBitmap;  // what the drawing area shows
    std::unique_ptr<TBitmap> BackBitmap;   // black field and dotted potential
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

    // Entry points: each changes the state, redraws, then emits its signal.
    void ReleasePacket();  // expands the shaped packet and plays it from t = 0
    // Plays `coefficients` from t = 0 as the state made by `initial`; the
    // table is made for them first, and a fault leaves the previous state.
    void PlayExpansion(const Expansion& coefficients, const TInitialState& initial);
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

    // Frames drawn for the worker so far.
    uint64_t FramesDrawn = 0;
    // Called with each new worker before it first runs; tests set its clock here.
    std::function<void(TPlayThread&)> ConfigurePlayThread;

    // What the specified window does not show: reached from the drawing
    // area's context menu (right click or the Menu key) and from shortcuts
    // that work anywhere in the window; all off until chosen. Each group
    // of entries is added by the file of its feature.
    QMenu* ContextMenu = nullptr;
    void ShowContextMenu(const QPoint& globalPosition);
    void AddAnalysisEntries(QMenu& menu);
    void AddViewEntries(QMenu& menu);
    void AddTimeEntries(QMenu& menu);
    void AddStateEntries(QMenu& menu);
    void AddExportEntries(QMenu& menu);
    void AddHelpEntries(QMenu& menu);
    // Puts an entry in `menu` whose shortcut works anywhere in the window.
    QAction* AddEntry(QMenu& menu, const QString& text, const QKeySequence& shortcut,
                      std::function<void()> triggered);

    // ---- Analysis window (AnalysisEntries.cpp, AnalysisWindow.*)
    class TAnalysisWindow* AnalysisWindow = nullptr;  // made on first use; a child of this window
    void ShowAnalysisWindow();  // opens it, or raises and activates it

    // ---- Views, overlays and time control (ViewEntries.cpp, Views.*, TimeControl.cpp)
    TDensityView View = TDensityView::Density;
    TOverlayOptions Overlays;
    TFitHeightCache FitHeightCache;
    static constexpr int FitHeightSettleMs = 150;  // a resize has ended when no size came for this long
    // Draws the chosen view and overlays over the frame ComposeFrame has made.
    void DrawFrameAdditions(TBitmap& frame);
    // The plotted unit of densities (m^-1): fitted while "Fit Height" is on.
    double ViewDensityScale();
    void ShowViewChoice();  // composes and presents the frame after a choice
    // Time control; stepping and going back to the release act only while
    // "Stopped" is checked or, for going back, by pausing the worker first.
    static constexpr double StepSeconds = 1.0 / 60.0;  // simulated s per step at speed 1
    void StepTime(int steps);  // forward (> 0) or back (< 0), never before the release
    void BackToRelease();
    void Replay();             // the last released packet again, at the current mass and spring
    TTimeStepper TimeStepper;
    QAction* ReplayAction = nullptr;


    // ---- Initial states and measurement (StateEntries.cpp)
    // Plays ψ_n, or (ψ_n + ψ_m)/√2, from t = 0 at the current mass and spring.
    void PlayEigenstate(int n);
    void PlaySuperposition(int n, int m);
    // The choices the entries ask for; tests answer here instead of a dialog.
    // False: cancelled.
    std::function<bool(int& n)> AskEigenstate;
    std::function<bool(int& n, int& m)> AskSuperposition;

    // How a left drag shapes the packet, from the modifiers held at the press:
    // Shift keeps the ground state's width, Ctrl turns the drag into a kick.
    enum class TDragMode { Shape, Coherent, Kick };
    TDragMode DragMode = TDragMode::Shape;
    int KickPressColumn = 0;  // px: where a kicking drag was pressed
    int KickPressRow = 0;     // px
    double KickVelocity = 0.0; // m/s: the kick the drag gives so far
    bool BeginModifiedDrag(int X, int Y);  // false: a plain drag
    bool MoveModifiedDrag(int X, int Y);   // false: a plain drag
    bool ReleaseModifiedDrag(int X);       // false: a plain drag
    double KickVelocityOfColumn(int X) const;  // m/s
    // Plays State's Gaussian from t = 0 moving at `velocity` (m/s), as the
    // release of a kicking drag does.
    void PlayKickedPacket(double velocity);

    // Measurements collapse the playing state and play what they leave. The
    // outcome is shown over the frames until the next release or change.
    void MeasureEnergy();
    void MeasurePosition();
    void SetMeasurementSeed(uint64_t seed);
    class MeasurementGenerator& MeasurementRandom();  // seeded from the clock unless given a seed
    std::shared_ptr<class MeasurementGenerator> MeasurementSource;
    QString MeasurementLine;  // drawn over the frame's top-left corner; empty: none
    QString AnnouncedLine;    // what the drawing area's description carries of it
    void DrawStateOverlay();  // the last step of ComposeFrame
    void ShowMeasurementLine(const QString& line);
    void ClearMeasurementLine();

    // Plays `Initial` again from t = 0 at the current mass and spring.
    void ReplayInitialState();
    void PlayShapedPacket(TInitialKind kind);  // expands State's Gaussian as `kind`


    // ---- Export and help (ExportEntries.cpp, Export.*)
    // Asks where to save: (parent, caption, suggested name, filter) -> path, empty when cancelled.
    using SavePathAsker = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    // Tells the user something went wrong: (parent, title, text).
    using MessagePresenter = std::function<void(QWidget*, const QString&, const QString&)>;
    static QString AskSavePathWithDialog(QWidget* parent, const QString& caption, const QString& suggested,
                                         const QString& filter);
    static void PresentMessageBox(QWidget* parent, const QString& title, const QString& text);
    SavePathAsker AskSavePath = &TMainForm::AskSavePathWithDialog;  // tests answer without a dialog
    MessagePresenter PresentMessage = &TMainForm::PresentMessageBox;
    void SaveImage();   // the drawing area as PNG at its pixel size
    void CopyImage();   // the same picture to the clipboard
    void ExportData();  // CSV of the state at the last frame's instant
    // The keyboard shortcuts and mouse actions, from the window's actions when opened (HelpEntries.cpp).
    void ShowShortcutHelp();
    QPointer<QWidget> ShortcutHelp;  // the open help dialog, if any; cleared when it goes

    // ----

    static QString PromptText();
    static QString AboutText();

signals:
    void PacketReleased();     // a new expansion plays from t = 0
    void OscillatorChanged();  // mass or spring constant changed; the packet is gone
    void AreaResized();        // the drawing area has a new size
    void FrameComposed();      // Snapshot holds the instant now shown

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
    void CreateContextMenu();
    void ForgetEndedPlayThread();
    bool HasDrawingWidth() const;

    bool closing_ = false;
};

template <class Function>
void TMainForm::PlotCurve(TBitmap& bitmap, Function&& f, double scale) {
    // Column 0 is never sampled; an area without column 1 has nothing to plot,
    // and its mapping (width 0) or table (width 1) has no entry to offer.
    const int width = bitmap.Width();
    if (width <= 1)
        return;
    int column = 1;
    int y = ValueToRow(State, f(column, ColumnToX(State, column)), scale);
    bitmap.SetPixel(1, y, bitmap.PenColor);
    bitmap.MoveTo(1, y);
    for (column += State.ColumnStep; column < width; column += State.ColumnStep) {
        y = ValueToRow(State, f(column, ColumnToX(State, column)), scale);
        bitmap.LineTo(column, y);
    }
}
