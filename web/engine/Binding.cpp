// The engine as JavaScript sees it: one object holding the simulation state,
// with the window's entry points as methods and the rows a frame plots as
// typed arrays. Everything a page draws is computed here by the model; the
// page only turns rows into pixels. Methods that can fault return the fault's
// text ("" on success) instead of throwing across the language boundary.

#include "Eigenstates.h"
#include "Extended.h"
#include "FloatingPointFault.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "PlayClock.h"
#include "ScreenMapping.h"
#include "SimulationState.h"
#include "WavePacket.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <complex>
#include <exception>
#include <string>
#include <vector>

namespace {

using emscripten::val;

template <class T>
val ArrayView(const std::vector<T>& values) {
    // A view into the module's memory: the caller copies it before the next call.
    return val(emscripten::typed_memory_view(values.size(), values.data()));
}

// Runs a step of the model; the result is the fault's text, or empty.
template <class Step>
std::string Guarded(Step&& step) {
    try {
        step();
        return {};
    } catch (const FloatingPointFault& fault) {
        return std::string(fault.what()) + ".";
    } catch (const std::exception& fault) {
        return fault.what();
    }
}

} // namespace

class WebEngine {
public:
    WebEngine() { InitialiseState(state_); }

    // ---- The oscillator and the drawing area

    std::string Resize(int width, int height) {
        return Guarded([&] {
            UpdateGeometry(state_, width, height);
            if (state_.PacketReady)
                FillEigenTable(state_);
        });
    }
    int Width() const { return state_.AreaWidth; }
    int Height() const { return state_.AreaHeight; }

    // Scroll-bar positions: mass 1..25, spring 1..50. Clears the packet.
    void SetOscillator(int massPosition, int springPosition) {
        state_.PacketReady = false;
        state_.Mass = MassAtPosition(massPosition);
        state_.SpringConstant = SpringConstantAtPosition(springPosition);
    }
    double Mass() const { return state_.Mass; }
    double SpringConstant() const { return state_.SpringConstant; }

    void SetColumnStep(int step) { state_.ColumnStep = step; }
    int ColumnStep() const { return state_.ColumnStep; }

    // Simulated seconds per real second at a speed scroll-bar position 1..100:
    // position 50 is real time, above it linear up to 53/3, below it
    // hyperbolic down to 3/52.
    static double PlaySpeedAtPosition(int position) {
        const Extended p = position;
        if (p > 49)
            return static_cast<double>(p / 3.0_x - 15.666666666666666667_x);
        return static_cast<double>(3.0_x / (53.0_x - p));
    }

    // ---- Shaping and playing a state

    std::string Shape(int x, int y) { return Guarded([&] { SetPacketFromPoint(state_, x, y); }); }
    std::string ShapeCoherent(int column) { return Guarded([&] { SetCoherentPacketAtColumn(state_, column); }); }

    // m/s a kicking drag gives: the drag's distance times ω, so a packet
    // kicked at the centre swings out as far as the drag reached.
    double KickVelocity(int pressColumn, int column) const {
        const double distance = ColumnToX(state_, column) - ColumnToX(state_, pressColumn);
        return distance * ScalesOf(state_.Mass, state_.SpringConstant).AngularFrequency;
    }

    // Expands the shaped Gaussian (at rest) and plays it from t = 0.
    std::string Release() {
        return Guarded([&] {
            const Expansion previous = state_.Coefficients;
            try {
                ComputeCoefficients(state_);
            } catch (...) {
                state_.Coefficients = previous;
                throw;
            }
            const Expansion expanded = state_.Coefficients;
            state_.Coefficients = previous;
            Play(expanded);
        });
    }
    std::string ReleaseKicked(double velocity) {
        return Guarded([&] {
            Play(MovingGaussianExpansion(state_.Mass, state_.SpringConstant, state_.Amplitude, state_.Center,
                                         state_.Alpha, velocity));
        });
    }
    std::string PlayEigenstate(int n) { return Guarded([&] { Play(EigenstateExpansion(n)); }); }
    std::string PlaySuperposition(int n, int m) { return Guarded([&] { Play(SuperpositionExpansion(n, m)); }); }

    bool PacketReady() const { return state_.PacketReady; }
    void ClearPacket() { state_.PacketReady = false; }
    double Amplitude() const { return state_.Amplitude; }
    double Center() const { return state_.Center; }
    double Alpha() const { return state_.Alpha; }

    // ---- The clock

    double SimTime() const { return state_.SimTime; }
    void SetSimTime(double t) { state_.SimTime = t; }
    // Advances by `elapsedMs` of real time at `speed`.
    double Advance(double elapsedMs, double speed) {
        const auto ticks = static_cast<uint32_t>(std::llround(elapsedMs));
        state_.SimTime = AdvanceSimTime(state_.SimTime, 0, ticks, speed);
        return state_.SimTime;
    }

    // ---- What a frame plots: rows at columns 1, 1 + step, … below the width

    val SampledColumns() {
        columns_.clear();
        for (int column = 1; column < state_.AreaWidth; column += state_.ColumnStep)
            columns_.push_back(column);
        return ArrayView(columns_);
    }
    // The dotted potential, in units of 1e-33 J.
    val PotentialRows() {
        return Rows([&](int column) { return Potential(state_, ColumnToX(state_, column)); }, EnergyScale);
    }
    // The shaped packet's density ψ0², the preview while dragging.
    val PreviewRows() {
        return Rows([&](int column) { return InitialDensity(state_, ColumnToX(state_, column)); }, DensityScale);
    }
    // |Ψ|² at the current time: takes the frame's snapshot first.
    val DensityRows() {
        TakeFrameSnapshot();
        return Rows([&](int column) { return DensityAt(state_, snapshot_, column); }, DensityScale);
    }

    // ---- Numbers for readouts and tests

    // c_n as [Re c_0, Im c_0, Re c_1, …].
    val Coefficients() {
        numbers_.clear();
        for (const std::complex<double>& c : state_.Coefficients) {
            numbers_.push_back(c.real());
            numbers_.push_back(c.imag());
        }
        return ArrayView(numbers_);
    }
    // |Ψ|² (m^-1) at every tabulated column 1 .. width − 1, at the last frame's time.
    val Densities() {
        numbers_.clear();
        for (int column = 1; column < state_.AreaWidth; ++column)
            numbers_.push_back(DensityAt(state_, snapshot_, column));
        return ArrayView(numbers_);
    }
    // ⟨E⟩ J, ⟨x⟩ m, Δx m, ⟨p⟩ kg m/s, Δp kg m/s, basis share, at the last frame's time.
    val Readouts() {
        const StateObservables o = ObservablesOf(snapshot_.Amplitudes(), state_.Mass, state_.SpringConstant);
        numbers_ = {o.Energy, o.XMean, o.XSd, o.PMean, o.PSd, o.BasisShare};
        return ArrayView(numbers_);
    }

private:
    void Play(const Expansion& coefficients) {
        const Expansion previous = state_.Coefficients;
        state_.Coefficients = coefficients;
        try {
            FillEigenTable(state_);
        } catch (...) {
            state_.Coefficients = previous;
            throw;
        }
        state_.SimTime = 0.0;
        state_.PacketReady = true;
        state_.Dragging = false;
        TakeFrameSnapshot();
    }

    void TakeFrameSnapshot() {
        if (state_.PacketReady && EigenTableIsCurrent(state_))
            snapshot_ = TakeSnapshot(state_, state_.SimTime);
    }

    template <class Value>
    val Rows(Value&& value, double scale) {
        rows_.clear();
        for (int column = 1; column < state_.AreaWidth; column += state_.ColumnStep)
            rows_.push_back(ValueToRow(state_, value(column), scale));
        return ArrayView(rows_);
    }

    SimulationState state_;
    FrameSnapshot snapshot_;
    std::vector<int32_t> columns_;
    std::vector<int32_t> rows_;
    std::vector<double> numbers_;
};

EMSCRIPTEN_BINDINGS(zerthane_engine) {
    emscripten::class_<WebEngine>("Engine")
        .constructor<>()
        .function("resize", &WebEngine::Resize)
        .function("width", &WebEngine::Width)
        .function("height", &WebEngine::Height)
        .function("setOscillator", &WebEngine::SetOscillator)
        .function("mass", &WebEngine::Mass)
        .function("springConstant", &WebEngine::SpringConstant)
        .function("setColumnStep", &WebEngine::SetColumnStep)
        .function("columnStep", &WebEngine::ColumnStep)
        .class_function("playSpeedAtPosition", &WebEngine::PlaySpeedAtPosition)
        .function("shape", &WebEngine::Shape)
        .function("shapeCoherent", &WebEngine::ShapeCoherent)
        .function("kickVelocity", &WebEngine::KickVelocity)
        .function("release", &WebEngine::Release)
        .function("releaseKicked", &WebEngine::ReleaseKicked)
        .function("playEigenstate", &WebEngine::PlayEigenstate)
        .function("playSuperposition", &WebEngine::PlaySuperposition)
        .function("packetReady", &WebEngine::PacketReady)
        .function("clearPacket", &WebEngine::ClearPacket)
        .function("amplitude", &WebEngine::Amplitude)
        .function("center", &WebEngine::Center)
        .function("alpha", &WebEngine::Alpha)
        .function("simTime", &WebEngine::SimTime)
        .function("setSimTime", &WebEngine::SetSimTime)
        .function("advance", &WebEngine::Advance)
        .function("sampledColumns", &WebEngine::SampledColumns)
        .function("potentialRows", &WebEngine::PotentialRows)
        .function("previewRows", &WebEngine::PreviewRows)
        .function("densityRows", &WebEngine::DensityRows)
        .function("coefficients", &WebEngine::Coefficients)
        .function("densities", &WebEngine::Densities)
        .function("readouts", &WebEngine::Readouts);
}
