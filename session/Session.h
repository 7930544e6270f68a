#pragma once

// What is being simulated and what a user can do to it, without any window:
// the oscillator and the playing state with the recipe it was made from, the
// snapshot of the instant last shown, the chosen view and overlays, and the
// last measurement's line.
//
// Every change goes through one entry point that changes the session and then
// tells the listeners, so each shell (the window, the batch mode) only turns
// its input into these calls and draws what the frame plan says.

#include "FitHeight.h"
#include "FramePlan.h"
#include "FrameSnapshot.h"
#include "MeasurementChain.h"
#include "MeasurementGenerator.h"
#include "Recipe.h"
#include "SimulationState.h"
#include "TimeStepper.h"
#include "ViewOptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The starting velocity (m/s) a kicking drag gives from its press column to
// `column`: v0 = d ω, d the drag's horizontal distance in metres.
double KickVelocityOfDrag(const SimulationState& state, int pressColumn, int column);

// The state a measurement collapsed or a quench replaced, kept while what
// came of it plays so its traces can show what happened before.
struct TMeasuredState {
    Expansion Coefficients{};  // at its own t = 0
    double MeasuredAt = 0.0;   // s: the instant of its own clock it was measured (or quenched) at
    FrameSnapshot Shown;       // its amplitudes at that instant, as the frame showed them
    double Mass = 0.0;            // kg: the oscillator it played on
    double SpringConstant = 0.0;  // N/m
};

// Told after each change; every method is optional.
class TSessionListener {
public:
    virtual ~TSessionListener() = default;
    // A new state is about to be played or the oscillator to change: nothing
    // has been changed yet and nothing can fail any more. Playback that writes
    // the time must stop here.
    virtual void StateChanging() {}
    virtual void PacketReleased() {}      // a new state plays from t = 0
    virtual void OscillatorChanged() {}   // mass or spring constant changed; the packet is gone
    virtual void AreaResized() {}         // the drawing area has a new size
    virtual void TimeChanged() {}         // set, stepped or back at the release
    virtual void MeasurementChanged() {}  // the measurement line is new or gone
    virtual void ViewChanged() {}         // the view or an overlay was chosen
    virtual void BasisChanged() {}        // the number of eigenstates changed (a playing state was made again)
};

class TSession {
public:
    TSession();  // the defaults of a fresh window; no area yet

    SimulationState State;
    FrameSnapshot Snapshot;  // the instant of the last frame taken with a packet
    TInitialState Initial;   // how the state last played was made

    const TDensityView& View() const { return view_; }
    const TOverlayOptions& Overlays() const { return overlays_; }
    void SetView(TDensityView view);
    void SetOverlays(const TOverlayOptions& overlays);

    // Listeners are told in the order added; they must outlive their listening.
    void AddListener(TSessionListener& listener);
    void RemoveListener(TSessionListener& listener);

    // ---- The drawing area
    void ResizeArea(int width, int height);  // px; the table is made again for a packet
    // The area's size has stopped changing: the fitted height searches the
    // peak again at the next frame (while a resize goes on it keeps the last).
    void AreaSettled();

    // ---- Shaping a packet (no listener is told: nothing plays yet)
    void ShapePacket(int x, int y);          // the drawn Gaussian at a drawing-area pixel
    void ShapeCoherentPacket(int column);    // the ground state's width, centred at the column
    // The same in physical terms, the same on every screen: a normalised
    // Gaussian A exp(−α (x − x0)²) by its centre (m) and α (m^-2), and the
    // coherent packet centred at x0 (m).
    void ShapeGaussian(double center, double alpha);
    void ShapeCoherentPacketAt(double center);

    // ---- Playing; each plays from t = 0 and a fault leaves the previous state
    void ReleasePacket();                    // the shaped packet as a drawn Gaussian
    void PlayShapedPacket(TInitialKind kind);
    void PlayKickedPacket(double velocity);  // m/s: the shaped packet, moving
    void PlayEigenstate(int n);
    void PlaySuperposition(int n, int m);
    void PlayLevels(const std::vector<LevelWeight>& levels);  // normalised; see LevelsExpansion
    void PlayExpansion(const Expansion& coefficients, const TInitialState& initial);
    // Plays Initial again at the current mass and spring constant; false when
    // nothing was played yet.
    bool Replay();
    bool CanReplay() const;

    // ---- The oscillator
    // kg, N/m; clears the packet, or keeps the state when asked to (below).
    void ChangeOscillator(double mass, double springConstant);
    // A sudden change that keeps the state: Ψ at the instant shown, as it is,
    // plays on from t = 0 on the new oscillator's eigenstates (a quench).
    // Without a packet it changes the oscillator as ChangeOscillator does.
    void QuenchOscillator(double mass, double springConstant);
    // Whether ChangeOscillator keeps the state; off at first.
    void SetKeepsStateOnChange(bool keeps) { keepsStateOnChange_ = keeps; }
    bool KeepsStateOnChange() const { return keepsStateOnChange_; }

    // ---- The basis: how many eigenstates every expansion and table holds
    // (DefaultStateCount at first; one of OfferedStateCounts). A state that
    // plays is made again on the new basis, at the same instant where its
    // phases are still exact enough there. Throws std::invalid_argument for
    // a count not offered; a fault leaves the basis and the state as they were.
    void SetStateCount(int states);
    int StateCount() const { return State.States; }

    // ---- Time
    void SetTime(double simTime);  // s
    // An instant asked for (s): refused, with the reason, before the
    // release or past the latest time whose phases are still accurate at
    // this oscillator (TimeRefusalText), leaving the time as it was; empty
    // when gone to.
    std::string GoToTime(double simTime);
    // Only while a packet plays: steps forward (> 0) or back, never before
    // the release, each returning exactly to the instants it passed; and
    // back to the release.
    void StepTime(int steps, double stepSeconds);  // s per step
    void ResetTime();

    // ---- Measurement: collapses the playing state, plays what it leaves
    // and sets the measurement line; without a packet, or with one the basis
    // barely holds, only says why not.
    void SetMeasurementSeed(uint64_t seed);
    MeasurementGenerator& MeasurementRandom();  // seeded from the clock unless given a seed
    // The generator set on the seed of a new measurement: the first of a
    // session draws from the seed given, each later one from a seed of its
    // own, so the seed a measurement shows alone replays its outcome.
    MeasurementGenerator& StartMeasurement();
    bool MeasureEnergy();
    bool MeasurePosition();  // at the instant of the snapshot, the one last shown
    const std::string& MeasurementLine() const { return measurementLine_; }
    // The state the last measurement collapsed, while what it found plays;
    // none after any other new state or a change of the oscillator. Its
    // weights |c_n|² are the bars before the collapse.
    const std::optional<TMeasuredState>& MeasuredBefore() const { return measuredBefore_; }
    // The state a quench replaced, on the oscillator before it, while the
    // quenched state plays; none after any other new state.
    const std::optional<TMeasuredState>& QuenchedBefore() const { return quenchedBefore_; }
    // What played before the playing state, for its traces: the measured
    // or the quenched state, or null.
    const TMeasuredState* EarlierState() const;
    // The measurements that made the playing state, first to last, each
    // with the seed it drew and the instant of the state it measured; empty
    // once a state is made in any other way.
    const std::vector<TMeasurementStep>& MeasurementChain() const { return measurementChain_; }

    // ---- Watching a collapse
    // Whether a measurement holds the picture at its collapse: the shell then
    // checks Stopped; off at first. While the collapsed state plays the
    // density is fitted to the area, so a narrow packet's peak stays in sight.
    void SetStopsAtCollapse(bool stops);
    bool StopsAtCollapse() const { return stopsAtCollapse_; }
    // The frame shows the instant of a collapse (t = 0 of the measured
    // state's outcome) while collapses are watched: the density before it is
    // drawn faint beneath.
    bool ShowsCollapse() const;
    // A measurement now would be held at its collapse: a shell checks
    // Stopped before it, so the instant measured is the one on screen.
    bool HoldsNextCollapse() const;

    // ---- Frames
    // Takes the snapshot of the current time when a packet plays with a
    // table that fits the area; false otherwise (the snapshot stays).
    bool TakeFrameSnapshot();
    // The plotted unit of densities (m^-1): fitted while Fit Height is on.
    double ViewDensityScale();
    // What the drawing area shows now, from the last snapshot.
    TFramePlan PlanFrame();

private:
    template <class Event>
    void Tell(Event event);
    void ShowMeasurementLine(std::string line);
    // Tells `news`, clearing the measurement line first, and then that it went.
    void TellForgettingMeasurement(void (TSessionListener::*news)());
    // Tells that a new state is coming, makes `initial` play from t = 0
    // (its table and coefficients in place already) and tells that it does.
    // `quenched`: the state a quench replaced (and so a new oscillator).
    void StartPlaying(const TInitialState& initial, std::optional<TMeasuredState> before,
                      std::optional<TMeasuredState> quenched = std::nullopt);
    // False, with the line saying why, when there is nothing the basis holds enough of to measure.
    bool MeasurementCanStart();
    // Keeps the state about to be measured at the instant shown, for the
    // outcome to play beside; the step the measurement adds to the chain.
    TMeasurementStep BeginCollapse(TMeasurementKind kind, uint64_t seed);

    TDensityView view_ = TDensityView::Density;
    TOverlayOptions overlays_;
    TFitHeightCache fitHeightCache_;
    TTimeStepper timeStepper_;
    std::unique_ptr<MeasurementGenerator> measurementSource_;
    std::string measurementLine_;
    std::optional<TMeasuredState> measuredBefore_;
    std::optional<TMeasuredState> quenchedBefore_;
    std::optional<TMeasuredState> measuring_;  // what the measurement under way collapses
    std::vector<TMeasurementStep> measurementChain_;
    bool stopsAtCollapse_ = false;
    bool keepsStateOnChange_ = false;
    bool played_ = false;  // a state has been played since the session began
    std::vector<TSessionListener*> listeners_;
};
