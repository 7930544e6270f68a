// The engine as JavaScript sees it: one object holding the simulation state,
// with the window's entry points as methods and the rows a frame plots as
// typed arrays. Everything a page draws is computed here by the model; the
// page only turns rows into pixels. Methods that can fault return the fault's
// text ("" on success) instead of throwing across the language boundary.

#include "Eigenstates.h"
#include "Extended.h"
#include "FitHeight.h"
#include "FloatingPointFault.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "Measurement.h"
#include "MeasurementGenerator.h"
#include "PositionCollapse.h"
#include "RepeatedMeasurement.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "PlayClock.h"
#include "ScreenMapping.h"
#include "SimulationState.h"
#include "StateDensities.h"
#include "TimeStepper.h"
#include "WavePacket.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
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

// The phase view's palette as the desktop draws it (display/Views.cpp), to
// 8-bit sRGB packed as 0xRRGGBB: an ellipse in CIE L*a*b* whose lightness
// follows sin φ and whose b* follows cos φ, so it stays a loop for every
// common colour-vision deficiency.
double LinearToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// A channel in [0, 1] as the desktop's colour type stores and reads it back:
// 16 bits rounded from a float, then divided by 257 with rounding.
uint32_t ChannelByte(double channel) {
    const auto wide = static_cast<uint32_t>(static_cast<float>(LinearToSrgb(channel)) * 65535.0f + 0.5f);
    return (wide - (wide >> 8) + 0x80) >> 8;
}

uint32_t PhaseColour(double phase) {
    const double c = std::cos(phase);
    const double s = std::sin(phase);
    const double l = 62.0 + 20.0 * s;
    const double a = 20.0 * c - 35.0 * s;
    const double b = 55.0 * c;
    const auto inverse = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * 36.0 / 841.0 * (t - 4.0 / 29.0); };
    const double fy = (l + 16.0) / 116.0;
    const double x = 0.95047 * inverse(fy + a / 500.0);
    const double y = 1.00000 * inverse(fy);
    const double z = 1.08883 * inverse(fy - b / 200.0);
    const double red = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double green = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double blue = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return ChannelByte(red) << 16 | ChannelByte(green) << 8 | ChannelByte(blue);
}

// 17 significant digits in the C locale: every double reads back exactly.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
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
            Play(expanded, state_.Center, state_.Alpha);
        });
    }
    std::string ReleaseKicked(double velocity) {
        return Guarded([&] {
            Play(MovingGaussianExpansion(state_.Mass, state_.SpringConstant, state_.Amplitude, state_.Center,
                                         state_.Alpha, velocity),
                 state_.Center, state_.Alpha);
        });
    }
    std::string PlayEigenstate(int n) { return Guarded([&] { Play(EigenstateExpansion(n), 0.0, 0.0); }); }
    std::string PlaySuperposition(int n, int m) { return Guarded([&] { Play(SuperpositionExpansion(n, m), 0.0, 0.0); }); }

    bool PacketReady() const { return state_.PacketReady; }
    void ClearPacket() { state_.PacketReady = false; }
    double Amplitude() const { return state_.Amplitude; }
    double Center() const { return state_.Center; }
    double Alpha() const { return state_.Alpha; }

    // ---- Measurement: each with its own generator of `seed` (decimal
    // digits, 64 bits), so a link's seed repeats its outcome.

    // Collapses the state to the level found at the current time and plays
    // ψ_n from t = 0. {fault, n, energy (J)}.
    val MeasureEnergy(const std::string& seed) {
        val result = val::object();
        int n = 0;
        const std::string fault = Guarded([&] {
            RequirePacket();
            MeasurementGenerator generator(std::stoull(seed));
            n = DrawEnergyLevel(state_.Coefficients, generator);
            Play(EigenstateExpansion(n), 0.0, 0.0);
        });
        result.set("fault", fault);
        result.set("n", n);
        result.set("energy", fault.empty() ? EnergyOfLevel(n, state_.Mass, state_.SpringConstant) : 0.0);
        return result;
    }

    // Finds the particle at the current time and plays the sharpest packet
    // there the basis holds, from t = 0. {fault, x (m), width (m), heldShare}.
    val MeasurePosition(const std::string& seed) {
        val result = val::object();
        double x = 0.0;
        CollapsedPacket packet;
        const std::string fault = Guarded([&] {
            RequirePacket();
            MeasurementGenerator generator(std::stoull(seed));
            x = DrawPosition(TakeSnapshot(state_, state_.SimTime).Amplitudes(), state_.Mass, state_.SpringConstant,
                             generator);
            packet = CollapseAtPosition(x, state_.Mass, state_.SpringConstant);
            Play(packet.Coefficients, packet.Center, packet.Alpha);
            state_.Amplitude = packet.Amplitude;
            state_.Center = packet.Center;
            state_.Alpha = packet.Alpha;
        });
        result.set("fault", fault);
        result.set("x", x);
        result.set("width", packet.Width);
        result.set("heldShare", packet.HeldShare);
        return result;
    }

    // `count` energy measurements on copies of the state, which none
    // disturbs, against the counts |c_n|² predicts. {fault, counts[100],
    // expected[100], statistic, degreesOfFreedom, pValue}.
    val MeasureCopies(const std::string& seed, int count) {
        val result = val::object();
        EnergyHistogram counts{};
        ChiSquareMatch match;
        std::vector<double> expected(StateCount, 0.0);
        const std::string fault = Guarded([&] {
            RequirePacket();
            MeasurementGenerator generator(std::stoull(seed));
            counts = DrawEnergyLevels(state_.Coefficients, generator, count);
            match = MatchEnergyHistogram(counts, state_.Coefficients);
            const double share = BasisShare(state_.Coefficients);
            for (int n = 0; n < StateCount; ++n)
                expected[n] = count * std::norm(state_.Coefficients[n]) / share;
        });
        val found = val::array();
        val predicted = val::array();
        for (int n = 0; n < StateCount; ++n) {
            found.call<void>("push", static_cast<double>(counts[n]));
            predicted.call<void>("push", expected[n]);
        }
        result.set("fault", fault);
        result.set("counts", found);
        result.set("expected", predicted);
        result.set("statistic", match.Statistic);
        result.set("degreesOfFreedom", match.DegreesOfFreedom);
        result.set("pValue", match.PValue);
        return result;
    }

    // ---- The clock

    double SimTime() const { return state_.SimTime; }
    void SetSimTime(double t) { state_.SimTime = t; }
    // Advances by `elapsedMs` of real time at `speed`.
    double Advance(double elapsedMs, double speed) {
        const auto ticks = static_cast<uint32_t>(std::llround(elapsedMs));
        state_.SimTime = AdvanceSimTime(state_.SimTime, 0, ticks, speed);
        return state_.SimTime;
    }

    // `steps` steps of `stepSeconds` forward (> 0) or back (< 0), never
    // before the release; a step back and forward returns to the same instant.
    double StepTime(int steps, double stepSeconds) {
        state_.SimTime = stepper_.Step(state_.SimTime, stepSeconds, steps);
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
    // |Ψ|² at the current time, in units of `densityScale` (m^-1; 1 unless
    // the height is fitted): takes the frame's snapshot first.
    val DensityRows(double densityScale) {
        TakeFrameSnapshot();
        return Rows([&](int column) { return DensityAt(state_, snapshot_, column); }, densityScale);
    }

    // The plotted unit of densities (m^-1) that keeps the packet's highest
    // peak over a period inside the area ("Fit Height").
    double FittedDensityScale() { return fitHeight_.ScaleFor(state_); }

    // Re Ψ and Im Ψ of the last frame, about mid-height: one m^-1/2 spans as
    // many pixels as one m^-1 of density.
    val RealRows(double densityScale) { return WaveRows(false, densityScale); }
    val ImaginaryRows(double densityScale) { return WaveRows(true, densityScale); }

    // The phase view's fill of the last frame, every column from 1: per column
    // [top row, bottom row (exclusive), 0xRRGGBB of arg Ψ]; top = bottom where
    // the density rounds to the bottom row and its phase is noise.
    val PhaseFill(double densityScale) {
        rows_.clear();
        const int32_t width = state_.AreaWidth;
        for (int32_t column = 1; column < width; ++column) {
            const std::complex<double> psi = PsiAt(state_, snapshot_, column);
            const int32_t bottom = std::min(state_.BaseY, state_.AreaHeight - 1);
            const int32_t top = std::min(bottom, std::max(0, ValueToRow(state_, std::norm(psi), densityScale)));
            rows_.push_back(top);
            rows_.push_back(bottom);
            rows_.push_back(static_cast<int32_t>(PhaseColour(std::arg(psi))));
        }
        return ArrayView(rows_);
    }
    // What the overlays mark at the last frame's instant, in pixels: the
    // columns of ⟨x⟩ and of ⟨x⟩ ∓ Δx, and where the classical particle sits
    // on the parabola. {hasMean, meanColumn, spreadLeft, spreadRight,
    // particleColumn, particleRow, period (s)}.
    val Overlays() const {
        val result = val::object();
        const OscillatorScales scales = ScalesOf(state_.Mass, state_.SpringConstant);
        result.set("period", scales.Period);
        const bool packet = state_.PacketReady && EigenTableIsCurrent(state_) && state_.PixelsPerUnit > 0.0;
        const StateObservables now = ObservablesOf(snapshot_.Amplitudes(), state_.Mass, state_.SpringConstant);
        result.set("hasMean", packet && now.BasisShare > 0.0);
        if (!packet)
            return result;
        result.set("meanColumn", ColumnOfX(now.XMean));
        result.set("spreadLeft", ColumnOfX(now.XMean - now.XSd));
        result.set("spreadRight", ColumnOfX(now.XMean + now.XSd));
        const StateObservables start = ObservablesOf(state_.Coefficients, state_.Mass, state_.SpringConstant);
        const double x = ClassicalAt(start.XMean, start.PMean, start.Energy, state_.Mass, state_.SpringConstant,
                                     snapshot_.SimTime).Position;
        result.set("particleColumn", ColumnOfX(x));
        result.set("particleRow", ValueToRow(state_, Potential(state_, x), EnergyScale));
        return result;
    }

    // 0xRRGGBB of the palette at `phase` radians, for the legend.
    static int PhaseColourAt(double phase) { return static_cast<int>(PhaseColour(phase)); }

    // The state at the last frame's instant as the desktop's "Export Data"
    // writes it: a '#' header, x_m,density_per_m,re_psi,im_psi,potential_J at
    // every column 1 .. width − 1, a blank line, then n,c_n,c_n_squared,energy_J,c_n_im.
    std::string DataCsv() const {
        const StateObservables observables =
            ObservablesOf(snapshot_.Amplitudes(), state_.Mass, state_.SpringConstant);
        const double energyQuantum = ScalesOf(state_.Mass, state_.SpringConstant).EnergyQuantum;  // J
        std::string text = "# Zerthane data at one instant\n";
        text += "# mass: " + Number(state_.Mass) + " kg\n";
        text += "# spring constant: " + Number(state_.SpringConstant) + " N/m\n";
        text += "# centre: " + Number(initialCenter_) + " m\n";
        text += "# alpha: " + Number(initialAlpha_) + " m^-2\n";
        text += "# t: " + Number(snapshot_.SimTime) + " s\n";
        text += "# basis share: " + Number(observables.BasisShare) + " (dimensionless, sum of |c_n|^2)\n";
        text += "# re_psi and im_psi in m^-1/2; c_n and c_n_im are the real and imaginary parts of the "
                "coefficient on the eigenstate n\n";
        text += "x_m,density_per_m,re_psi,im_psi,potential_J\n";
        for (int32_t column = 1; column < state_.AreaWidth; ++column) {
            const double x = ColumnToX(state_, column);
            const std::complex<double> psi = PsiAt(state_, snapshot_, column);
            text += Number(x) + ',' + Number(DensityAt(state_, snapshot_, column)) + ',' + Number(psi.real()) + ',' +
                    Number(psi.imag()) + ',' + Number(Potential(state_, x)) + '\n';
        }
        text += "\nn,c_n,c_n_squared,energy_J,c_n_im\n";
        for (int n = 0; n < StateCount; ++n) {
            const std::complex<double> c = state_.Coefficients[n];
            text += std::to_string(n) + ',' + Number(c.real()) + ',' + Number(std::norm(c)) + ',' +
                    Number((n + 0.5) * energyQuantum) + ',' + Number(c.imag()) + '\n';
        }
        return text;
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
    // What the Analysis panel shows at the last frame's instant, SI units:
    // the oscillator's scales; with a packet the state's observables, the
    // classical particle started from its ⟨x⟩ and ⟨p⟩ at t = 0 and its whole
    // orbit, the weights |c_n|², |φ(p, t)|² at `momentumPoints` momenta over a
    // range that fits every t; and with `drawnGaussian` the drawn packet's own values.
    val Analysis(bool drawnGaussian, int orbitPoints, int momentumPoints) const {
        val result = val::object();
        const OscillatorScales scales = ScalesOf(state_.Mass, state_.SpringConstant);
        result.set("period", scales.Period);
        result.set("omega", scales.AngularFrequency);
        result.set("hbarOmega", scales.EnergyQuantum);
        result.set("length", scales.Length);
        result.set("momentumUnit", scales.MomentumUnit);
        const bool packet = state_.PacketReady && EigenTableIsCurrent(state_);
        result.set("hasPacket", packet);
        if (!packet)
            return result;
        const Expansion amplitudes = snapshot_.Amplitudes();
        const StateObservables now = ObservablesOf(amplitudes, state_.Mass, state_.SpringConstant);
        const StateObservables start = ObservablesOf(state_.Coefficients, state_.Mass, state_.SpringConstant);
        const ClassicalParticle classical = ClassicalAt(start.XMean, start.PMean, start.Energy, state_.Mass,
                                                        state_.SpringConstant, snapshot_.SimTime);
        result.set("time", snapshot_.SimTime);
        result.set("share", now.BasisShare);
        result.set("energy", now.Energy);
        result.set("energyRatio", now.EnergyOverHBarOmega);
        result.set("xMean", now.XMean);
        result.set("xSd", now.XSd);
        result.set("pMean", now.PMean);
        result.set("pSd", now.PSd);
        result.set("uncertaintyRatio", now.UncertaintyRatio);
        result.set("classicalX", classical.Position);
        result.set("classicalP", classical.Momentum);
        result.set("turningPoint", classical.TurningPoint);

        val weights = val::array();
        for (const std::complex<double>& c : state_.Coefficients)
            weights.call<void>("push", std::norm(c));
        result.set("weights", weights);

        val orbitX = val::array();
        val orbitP = val::array();
        for (int i = 0; i < orbitPoints; ++i) {
            const ClassicalParticle c = ClassicalAt(start.XMean, start.PMean, start.Energy, state_.Mass,
                                                    state_.SpringConstant, scales.Period * i / (orbitPoints - 1));
            orbitX.call<void>("push", c.Position);
            orbitP.call<void>("push", c.Momentum);
        }
        result.set("orbitX", orbitX);
        result.set("orbitP", orbitP);

        const MomentumRange range = MomentumChartRange(state_.Coefficients, state_.Mass, state_.SpringConstant);
        std::vector<double> momenta(momentumPoints);
        for (int i = 0; i < momentumPoints; ++i)
            momenta[i] = range.Low + (range.High - range.Low) * i / (momentumPoints - 1);
        std::vector<double> densities;
        FillMomentumDensity(amplitudes, state_.Mass, state_.SpringConstant, momenta, densities);
        val momentumDensity = val::array();
        for (double d : densities)
            momentumDensity.call<void>("push", d);
        result.set("momentumLow", range.Low);
        result.set("momentumHigh", range.High);
        result.set("momentumDensity", momentumDensity);

        if (drawnGaussian) {
            const GaussianValues g = DrawnGaussianValues(initialCenter_, initialAlpha_, state_.Mass,
                                                         state_.SpringConstant);
            val drawn = val::object();
            drawn.set("energy", g.Energy);
            drawn.set("energyRatio", g.EnergyOverHBarOmega);
            drawn.set("xMean", g.Center);
            drawn.set("xSd", g.XSd);
            drawn.set("pMean", 0.0);
            drawn.set("pSd", g.PSd);
            drawn.set("uncertaintyRatio", g.XSd * g.PSd / static_cast<double>(HBar / 2));
            result.set("drawn", drawn);
        }
        return result;
    }

private:
    // `center` (m) and `alpha` (m^-2) describe the Gaussian the state was made
    // from, 0 for a chosen eigenstate or superposition.
    void Play(const Expansion& coefficients, double center, double alpha) {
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
        initialCenter_ = center;
        initialAlpha_ = alpha;
        TakeFrameSnapshot();
    }

    void TakeFrameSnapshot() {
        if (state_.PacketReady && EigenTableIsCurrent(state_))
            snapshot_ = TakeSnapshot(state_, state_.SimTime);
    }

    val WaveRows(bool imaginary, double densityScale) {
        const int32_t shift = state_.BaseY - state_.AreaHeight / 2;
        return Rows(
            [&](int column) {
                const std::complex<double> psi = PsiAt(state_, snapshot_, column);
                return imaginary ? psi.imag() : psi.real();
            },
            densityScale, shift);
    }

    // The pixel column nearest x (m); far-off positions stay far off.
    int ColumnOfX(double x) const {
        return static_cast<int>(std::lround(std::clamp(state_.OriginX + x * state_.PixelsPerUnit, -1e6, 1e6)));
    }

    void RequirePacket() const {
        if (!state_.PacketReady || !EigenTableIsCurrent(state_))
            throw std::runtime_error("Draw a packet first.");
    }

    template <class Value>
    val Rows(Value&& value, double scale, int32_t shift = 0) {
        rows_.clear();
        for (int column = 1; column < state_.AreaWidth; column += state_.ColumnStep)
            rows_.push_back(ValueToRow(state_, value(column), scale) - shift);
        return ArrayView(rows_);
    }

    SimulationState state_;
    FrameSnapshot snapshot_;
    TTimeStepper stepper_;
    TFitHeightCache fitHeight_;
    double initialCenter_ = 0.0;  // m
    double initialAlpha_ = 0.0;   // m^-2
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
        .function("stepTime", &WebEngine::StepTime)
        .function("sampledColumns", &WebEngine::SampledColumns)
        .function("potentialRows", &WebEngine::PotentialRows)
        .function("previewRows", &WebEngine::PreviewRows)
        .function("densityRows", &WebEngine::DensityRows)
        .function("fittedDensityScale", &WebEngine::FittedDensityScale)
        .function("overlays", &WebEngine::Overlays)
        .function("realRows", &WebEngine::RealRows)
        .function("imaginaryRows", &WebEngine::ImaginaryRows)
        .function("phaseFill", &WebEngine::PhaseFill)
        .class_function("phaseColourAt", &WebEngine::PhaseColourAt)
        .function("dataCsv", &WebEngine::DataCsv)
        .function("measureEnergy", &WebEngine::MeasureEnergy)
        .function("measurePosition", &WebEngine::MeasurePosition)
        .function("measureCopies", &WebEngine::MeasureCopies)
        .function("coefficients", &WebEngine::Coefficients)
        .function("densities", &WebEngine::Densities)
        .function("analysis", &WebEngine::Analysis);
}
