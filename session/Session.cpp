#include "Session.h"

#include "Eigenstates.h"
#include "Extended.h"
#include "FloatingPointFault.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "Measurement.h"
#include "MeasurementRefusal.h"
#include "NumericalReach.h"
#include "NumberText.h"
#include "OscillatorScales.h"
#include "PositionCollapse.h"
#include "Quench.h"
#include "ScreenMapping.h"
#include "TimeReach.h"
#include "WavePacket.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

double KickVelocityOfDrag(const SimulationState& state, int pressColumn, int column) {
    // A packet kicked at the centre then swings out to ±d, as one released at rest d away.
    const double distance = ColumnToX(state, column) - ColumnToX(state, pressColumn);  // m
    // The amplitude of a swing is v/ω, so v = dω: a drag of 0.5 m at ω = 2 rad/s kicks with 1 m/s,
    // and a drag to smaller x gives a negative velocity.
    return distance * ScalesOf(state.Mass, state.SpringConstant).AngularFrequency;
}

namespace {

// "x = 0.250 m, Δx = 0.031 m (basis share 0.9999)": how much of the packet
// the basis holds tells how sharp a position it can be.
std::string PositionOutcomeText(double x, double width, double share) {
    // Floored: a share short of 1 never reads as 1.0000.
    const double floored = std::floor(std::clamp(share, 0.0, 1.0) * 1e4) / 1e4;
    return "x = " + FixedText(x, 3) + " m, Δx = " + FixedText(width, 3) + " m (basis share " +
           FixedText(floored, 4) + ")";
}

}  // namespace

TSession::TSession() { InitialiseState(State); }

template <class Event>
void TSession::Tell(Event event) {
    // A listener may add or remove listeners while it is told.
    const std::vector<TSessionListener*> listeners = listeners_;
    // Looping over the copy keeps the iteration valid. The search skips a listener that an earlier
    // one has removed, whose object may be gone; one added meanwhile first hears the next event.
    for (TSessionListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            (listener->*event)();
}

// Only the pointer is kept, so a listener must be removed before it is destroyed.
void TSession::AddListener(TSessionListener& listener) { listeners_.push_back(&listener); }

void TSession::RemoveListener(TSessionListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void TSession::SetView(TDensityView view) {
    view_ = view;
    Tell(&TSessionListener::ViewChanged);
}

void TSession::SetOverlays(const TOverlayOptions& overlays) {
    overlays_ = overlays;
    Tell(&TSessionListener::ViewChanged);
}

// ---------------------------------------------------------------- area and shaping

void TSession::ResizeArea(int width, int height) {
    UpdateGeometry(State, width, height);
    // The table is refilled after the geometry has changed; without a packet it can wait, as
    // PlayExpansion fills it before anything plays.
    if (State.PacketReady)
        FillEigenTable(State);
    Tell(&TSessionListener::AreaResized);
}

void TSession::AreaSettled() { fitHeightCache_.SizeSettled(); }

void TSession::ShapePacket(int x, int y) { SetPacketFromPoint(State, x, y); }

void TSession::ShapeCoherentPacket(int column) { SetCoherentPacketAtColumn(State, column); }

void TSession::ShapeGaussian(double center, double alpha) {
    if (!std::isfinite(center) || !(alpha > 0.0) || !std::isfinite(alpha))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    // Normalised: ∫ A² exp(−2α (x − x0)²) dx = 1 gives A = (2α/π)^(1/4).
    State.Amplitude = static_cast<double>(std::pow(static_cast<Extended>(alpha) / HalfPi, 0.25_x));
    State.Center = center;
    State.Alpha = alpha;
}

void TSession::ShapeCoherentPacketAt(double center) {
    const double length = ScalesOf(State.Mass, State.SpringConstant).Length;  // m
    ShapeGaussian(center, 1.0 / (2.0 * length * length));
}

// ---------------------------------------------------------------- playing

void TSession::ReleasePacket() { PlayShapedPacket(TInitialKind::DrawnGaussian); }

void TSession::PlayShapedPacket(TInitialKind kind) {
    // The expansion is committed only with its table: a fault in either
    // leaves the previous packet's coefficients, which still match the table
    // and what playback shows.
    const Expansion previous = State.Coefficients;
    ComputeCoefficients(State);
    const Expansion expanded = State.Coefficients;
    // PlayExpansion saves whatever it finds here for its own rollback, so the old coefficients
    // must be back before the call.
    State.Coefficients = previous;
    PlayExpansion(expanded, {kind, State.Amplitude, State.Center, State.Alpha});
}

void TSession::PlayKickedPacket(double velocity) {
    const TInitialState initial{TInitialKind::Kicked, State.Amplitude, State.Center, State.Alpha, velocity};
    PlayExpansion(MovingGaussianExpansion(State.Mass, State.SpringConstant, State.Amplitude, State.Center,
                                          State.Alpha, velocity, State.States),
                  initial);
}

void TSession::PlayEigenstate(int n) {
    PlayExpansion(EigenstateExpansion(n, State.States), {TInitialKind::Eigenstate, 0.0, 0.0, 0.0, 0.0, n});
}

void TSession::PlaySuperposition(int n, int m) {
    PlayExpansion(SuperpositionExpansion(n, m, State.States),
                  {TInitialKind::Superposition, 0.0, 0.0, 0.0, 0.0, n, m});
}

void TSession::PlayLevels(const std::vector<LevelWeight>& levels) {
    TInitialState initial;
    initial.Kind = TInitialKind::Levels;
    initial.Levels = levels;
    PlayExpansion(LevelsExpansion(levels, State.States), initial);
}

void TSession::PlayExpansion(const Expansion& coefficients, const TInitialState& initial) {
    const Expansion previous = State.Coefficients;
    State.Coefficients = coefficients;
    // On the basis in use: what an earlier, other basis held beyond it is dropped.
    State.Coefficients.Resize(State.States);
    try {
        FillEigenTable(State);
    } catch (...) {
        State.Coefficients = previous;
        measuring_.reset();
        throw;
    }
    StartPlaying(initial, std::exchange(measuring_, std::nullopt));
}

void TSession::StartPlaying(const TInitialState& initial, std::optional<TMeasuredState> before,
                            std::optional<TMeasuredState> quenched) {
    const bool newOscillator = quenched.has_value();
    Tell(&TSessionListener::StateChanging);
    // A measurement's outcome continues the chain (the measurement adds its
    // step); any other state starts a new one.
    if (!before)
        measurementChain_.clear();
    measuredBefore_ = std::move(before);
    quenchedBefore_ = std::move(quenched);
    Initial = initial;
    played_ = true;
    State.SimTime = 0.0;
    State.PacketReady = true;
    State.Dragging = false;
    // A quench brings a new potential as well as the state that plays on it.
    if (newOscillator)
        Tell(&TSessionListener::OscillatorChanged);
    TellForgettingMeasurement(&TSessionListener::PacketReleased);
}

bool TSession::CanReplay() const {
    // Before any packet was played there is no Gaussian to play again.
    return played_ && !(IsGaussianKind(Initial.Kind) && !(Initial.Alpha > 0.0));
}

bool TSession::Replay() {
    if (!CanReplay())
        return false;
    const TInitialState initial = Initial;
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian:
        State.Amplitude = initial.Amplitude;
        State.Center = initial.Center;
        State.Alpha = initial.Alpha;
        PlayShapedPacket(TInitialKind::DrawnGaussian);
        break;
    case TInitialKind::Coherent: {
        // Coherent at the current mass and spring: the ground state's width,
        // α = 1/(2ℓ²) (m^-2), A = (2α/π)^(1/4) (m^-1/2), at the same centre.
        const double length = ScalesOf(State.Mass, State.SpringConstant).Length;
        State.Alpha = 1.0 / (2.0 * length * length);
        State.Amplitude = std::pow(State.Alpha / static_cast<double>(HalfPi), 0.25);
        State.Center = initial.Center;
        PlayShapedPacket(TInitialKind::Coherent);
        break;
    }
    case TInitialKind::Kicked:
    case TInitialKind::MeasuredPosition:
        PlayExpansion(MovingGaussianExpansion(State.Mass, State.SpringConstant, initial.Amplitude, initial.Center,
                                              initial.Alpha, initial.Velocity, State.States),
                      initial);
        break;
    case TInitialKind::Eigenstate:
        PlayEigenstate(initial.N);
        break;
    case TInitialKind::Superposition:
        PlaySuperposition(initial.N, initial.M);
        break;
    case TInitialKind::MeasuredEnergy:
        PlayExpansion(EigenstateExpansion(initial.N, State.States), initial);
        break;
    case TInitialKind::Levels:
        PlayLevels(initial.Levels);
        break;
    case TInitialKind::Quenched:
        // The amplitudes it was left with, on the oscillator now.
        PlayExpansion(initial.Amplitudes, initial);
        break;
    }
    return true;
}

// ---------------------------------------------------------------- the basis

void TSession::SetStateCount(int states) {
    if (!IsOfferedStateCount(states))
        throw std::invalid_argument("a basis of " + std::to_string(states) + " eigenstates is not offered");
    if (states == State.States)
        return;
    const int before = State.States;
    const bool remake = State.PacketReady && CanReplay();
    // A level beyond the smaller basis cannot be made there.
    if (remake && states < before) {
        const int highest = std::max(Initial.N, Initial.M);
        int highestLevel = -1;
        for (const LevelWeight& level : Initial.Levels)
            highestLevel = std::max(highestLevel, level.N);
        const bool levelKind = Initial.Kind == TInitialKind::Eigenstate ||
                               Initial.Kind == TInitialKind::Superposition ||
                               Initial.Kind == TInitialKind::MeasuredEnergy;
        if ((levelKind && highest >= states) || (Initial.Kind == TInitialKind::Levels && highestLevel >= states))
            throw std::out_of_range("the level playing is beyond a basis of " + std::to_string(states) +
                                    " eigenstates");
    }
    const double at = Snapshot.SimTime;
    State.States = states;
    if (remake) {
        try {
            Replay();
        } catch (...) {
            State.States = before;
            throw;
        }
        // The same instant, where the larger basis's phases still reach it.
        if (at != 0.0 && TimeRefusalText(at, State.Mass, State.SpringConstant, {}, states).empty())
            SetTime(at);
    } else if (!State.PacketReady) {
        State.Coefficients = Expansion(states);
    }
    Tell(&TSessionListener::BasisChanged);
}

// ---------------------------------------------------------------- oscillator and time

void TSession::ChangeOscillator(double mass, double springConstant) {
    if (keepsStateOnChange_ && State.PacketReady) {
        QuenchOscillator(mass, springConstant);
        return;
    }
    Tell(&TSessionListener::StateChanging);
    State.PacketReady = false;
    measuredBefore_.reset();
    quenchedBefore_.reset();
    measurementChain_.clear();
    State.Mass = mass;
    State.SpringConstant = springConstant;
    TellForgettingMeasurement(&TSessionListener::OscillatorChanged);
}

void TSession::QuenchOscillator(double mass, double springConstant) {
    if (!State.PacketReady) {
        const bool keeps = std::exchange(keepsStateOnChange_, false);
        ChangeOscillator(mass, springConstant);
        keepsStateOnChange_ = keeps;
        return;
    }
    ScalesOf(mass, springConstant);  // refuses an oscillator that cannot be
    // The instant of the change is the one shown: a worker may have moved
    // SimTime on before it asked for the frame.
    const double at = Snapshot.SimTime;
    const FrameSnapshot shown = TakeSnapshot(State, at);
    const Expansion kept =
        ReexpandOnOscillator(shown.Amplitudes(), State.Mass, State.SpringConstant, mass, springConstant);
    TMeasuredState replaced{State.Coefficients, std::max(at, 0.0), shown, State.Mass, State.SpringConstant};
    TInitialState initial;
    initial.Kind = TInitialKind::Quenched;
    initial.Amplitudes = kept;
    initial.QuenchedAt = at;
    initial.MassBefore = State.Mass;
    initial.SpringBefore = State.SpringConstant;
    // Made whole before anything is told, as a new expansion is, so a fault
    // leaves the state as it was.
    const double massBefore = State.Mass, springBefore = State.SpringConstant;
    const Expansion coefficientsBefore = State.Coefficients;
    EigenTabulation tableBefore = State.EigenTable;
    State.Mass = mass;
    State.SpringConstant = springConstant;
    State.Coefficients = kept;
    try {
        FillEigenTable(State);
    } catch (...) {
        State.Mass = massBefore;
        State.SpringConstant = springBefore;
        State.Coefficients = coefficientsBefore;
        State.EigenTable = std::move(tableBefore);
        throw;
    }
    measuring_.reset();
    StartPlaying(initial, std::nullopt, std::move(replaced));
}

void TSession::TellForgettingMeasurement(void (TSessionListener::*news)()) {
    // What the last measurement found describes a state that no longer plays.
    const bool hadMeasurement = !measurementLine_.empty();
    measurementLine_.clear();
    Tell(news);
    if (hadMeasurement)
        Tell(&TSessionListener::MeasurementChanged);
}

void TSession::SetTime(double simTime) {
    Tell(&TSessionListener::StateChanging);
    State.SimTime = simTime;
    Tell(&TSessionListener::TimeChanged);
}

std::string TSession::GoToTime(double simTime) {
    if (std::string refusal = TimeRefusalText(simTime, State.Mass, State.SpringConstant, {}, State.States);
        !refusal.empty())
        return refusal;
    SetTime(simTime);
    return {};
}

void TSession::StepTime(int steps, double stepSeconds) {
    if (!State.PacketReady)
        return;
    Tell(&TSessionListener::StateChanging);
    State.SimTime = timeStepper_.Step(State.SimTime.load(), stepSeconds, steps);
    Tell(&TSessionListener::TimeChanged);
}

void TSession::ResetTime() {
    if (!State.PacketReady)
        return;
    Tell(&TSessionListener::StateChanging);
    State.SimTime = 0.0;
    Tell(&TSessionListener::TimeChanged);
}

// ---------------------------------------------------------------- measurement

MeasurementGenerator& TSession::MeasurementRandom() {
    // Made on first use, so a seed set before the first measurement is kept and not replaced.
    if (!measurementSource_)
        measurementSource_ = std::make_unique<MeasurementGenerator>();
    return *measurementSource_;
}

MeasurementGenerator& TSession::StartMeasurement() {
    MeasurementGenerator& random = MeasurementRandom();
    // Reached only after MeasurementCanStart has agreed, so a refused measurement leaves the
    // generator as it was.
    random.BeginMeasurement();
    return random;
}

// The old generator is destroyed here, so references from MeasurementRandom must not be kept
// across this call.
void TSession::SetMeasurementSeed(uint64_t seed) { measurementSource_ = std::make_unique<MeasurementGenerator>(seed); }

bool TSession::MeasurementCanStart() {
    if (!State.PacketReady) {
        ShowMeasurementLine("Draw a packet first.");
        return false;
    }
    if (!CanBeMeasured(State.Coefficients)) {
        ShowMeasurementLine("Not measured: " + TooLittleHeldToMeasureText(BasisShare(State.Coefficients), State.States) + ".");
        return false;
    }
    return true;
}

bool TSession::MeasureEnergy() {
    if (!MeasurementCanStart())
        return false;
    MeasurementGenerator& random = StartMeasurement();
    const int n = DrawEnergyLevel(State.Coefficients, random);
    const TMeasurementStep step = BeginCollapse(TMeasurementKind::Energy, random.Seed());
    PlayExpansion(EigenstateExpansion(n, State.States), {TInitialKind::MeasuredEnergy, 0.0, 0.0, 0.0, 0.0, n});
    measurementChain_.push_back(step);
    const double energy = EnergyOfLevel(n, State.Mass, State.SpringConstant);  // J
    ShowMeasurementLine("E = (" + std::to_string(n) + " + ½)ħω = " + GeneralText(energy, 3) + " J, seed " +
                        std::to_string(random.Seed()));
    return true;
}

bool TSession::MeasurePosition() {
    if (!MeasurementCanStart())
        return false;
    MeasurementGenerator& random = StartMeasurement();
    // The instant last shown: a worker moves SimTime on before it asks for
    // the frame of it, so SimTime may be ahead of what the user sees.
    const Expansion amplitudes = TakeSnapshot(State, Snapshot.SimTime).Amplitudes();
    const double x = DrawPosition(amplitudes, State.Mass, State.SpringConstant, random);  // m
    const CollapsedPacket packet = CollapseAtPosition(x, State.Mass, State.SpringConstant, State.States);
    const TMeasurementStep step = BeginCollapse(TMeasurementKind::Position, random.Seed());
    PlayExpansion(packet.Coefficients,
                  {TInitialKind::MeasuredPosition, packet.Amplitude, packet.Center, packet.Alpha, 0.0});
    measurementChain_.push_back(step);
    ShowMeasurementLine(PositionOutcomeText(x, packet.Width, packet.HeldShare) + ", seed " +
                        std::to_string(random.Seed()));
    return true;
}

TMeasurementStep TSession::BeginCollapse(TMeasurementKind kind, uint64_t seed) {
    // The instant last shown: a worker moves SimTime on before it asks for
    // the frame of it.
    const double at = std::max(Snapshot.SimTime, 0.0);
    measuring_ = TMeasuredState{State.Coefficients, at, TakeSnapshot(State, at), State.Mass, State.SpringConstant};
    return {kind, true, seed, at};
}

void TSession::SetStopsAtCollapse(bool stops) {
    stopsAtCollapse_ = stops;
    Tell(&TSessionListener::ViewChanged);
}

const TMeasuredState* TSession::EarlierState() const {
    return measuredBefore_ ? &*measuredBefore_ : quenchedBefore_ ? &*quenchedBefore_ : nullptr;
}

bool TSession::HoldsNextCollapse() const {
    return stopsAtCollapse_ && State.PacketReady && CanBeMeasured(State.Coefficients);
}

bool TSession::ShowsCollapse() const {
    return stopsAtCollapse_ && measuredBefore_ && State.PacketReady && Snapshot.SimTime == 0.0;
}

void TSession::ShowMeasurementLine(std::string line) {
    measurementLine_ = std::move(line);
    Tell(&TSessionListener::MeasurementChanged);
}

// ---------------------------------------------------------------- frames

bool TSession::TakeFrameSnapshot() {
    // The table must match the state before a frame is taken from it; on false the previous
    // Snapshot stays.
    if (!State.PacketReady || !EigenTableIsCurrent(State))
        return false;
    Snapshot = TakeSnapshot(State, State.SimTime);
    return true;
}

double TSession::ViewDensityScale() {
    // A watched collapse is fitted: the narrow packet a position leaves
    // would stand far above the top.
    const bool fitted = overlays_.FitHeight || (stopsAtCollapse_ && measuredBefore_);
    return fitted ? fitHeightCache_.ScaleFor(State) : DensityScale;
}

TFramePlan TSession::PlanFrame() {
    const double scale = ViewDensityScale();
    TFramePlan plan = ::PlanFrame(State, Snapshot, view_, overlays_, scale, measurementLine_);
    if (ShowsCollapse() && plan.Density && EigenTableIsCurrent(State))
        plan.DensityBefore = PlanDensityBefore(State, measuredBefore_->Shown, scale, plan.Palette);
    return plan;
}
