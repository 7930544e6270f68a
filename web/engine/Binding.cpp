// The engine as JavaScript sees it: one session (session/TSession) driven
// through its entry points, with what the session decides handed back as it
// decides it: the frame plan, the exported CSV, the measurement line and the
// Analysis readouts. The page only turns the plan into pixels. Methods that
// can fault return the fault's text ("" on success) instead of throwing
// across the language boundary.

#include "AnalysisPlan.h"
#include "Commands.h"
#include "ControlWords.h"
#include "DataExport.h"
#include "DragGesture.h"
#include "KeyboardCursor.h"
#include "LevelTable.h"
#include "EnergyCopies.h"
#include "FitHeight.h"
#include "FloatingPointFault.h"
#include "FramePlan.h"
#include "Measurement.h"
#include "Messages.h"
#include "MeasurementRefusal.h"
#include "NumericalReach.h"
#include "PhysicalConstants.h"
#include "PlaneViews.h"
#include "PlanValues.h"
#include "PlayClock.h"
#include "PlaySpeed.h"
#include "NumberText.h"
#include "Readouts.h"
#include "Request.h"
#include "Session.h"
#include "Sonification.h"
#include "StateNews.h"
#include "SpokenText.h"
#include "TextSizes.h"
#include "TimeGoal.h"
#include "TimeReach.h"
#include "WavePacket.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

using emscripten::val;

// Runs a step of the session; the result is the fault's text, or empty.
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

template <class T>
val Copied(const std::vector<T>& values, const char* arrayType) {
    return val::global(arrayType).new_(emscripten::typed_memory_view(values.size(), values.data()));
}

val Array(const std::vector<double>& values) {
    val result = val::array();
    for (double value : values)
        result.call<void>("push", value);
    return result;
}

val RgbValue(const TRgb& colour) {
    val result = val::array();
    for (std::uint8_t part : {colour.Red, colour.Green, colour.Blue})
        result.call<void>("push", static_cast<int>(part));
    return result;
}

val LevelValue(const LevelWeight& level) {
    val result = val::object();
    result.set("n", level.N);
    result.set("amplitude", level.Amplitude);
    result.set("phase", level.PhaseDegrees);
    return result;
}

TDensityView ViewNamed(const std::string& name) {
    if (name == "reim")
        return TDensityView::RealImaginary;
    if (name == "phase")
        return TDensityView::Phase;
    return TDensityView::Density;
}

} // namespace

class WebEngine {
public:
    // ---- The oscillator and the drawing area

    std::string Resize(int width, int height) { return Guarded([&] { session_.ResizeArea(width, height); }); }
    // The area's size has stopped changing: Fit Height searches its peak again.
    void AreaSettled() { session_.AreaSettled(); }
    int Width() const { return session_.State.AreaWidth; }
    int Height() const { return session_.State.AreaHeight; }

    // Scroll-bar positions: mass 1..25, spring 1..50. Clears the packet.
    std::string SetOscillator(int massPosition, int springPosition) {
        return Guarded([&] {
            session_.ChangeOscillator(MassAtPosition(massPosition), SpringConstantAtPosition(springPosition));
        });
    }
    double Mass() const { return session_.State.Mass; }
    double SpringConstant() const { return session_.State.SpringConstant; }

    void SetColumnStep(int step) { session_.State.ColumnStep = step; }
    int ColumnStep() const { return session_.State.ColumnStep; }

    // The speed scroll bar's position, 1..100.
    void SetPlaySpeedPosition(int position) { session_.State.PlaySpeed = PlaySpeedAtPosition(position); }

    // ---- The view and its marks

    void SetView(const std::string& name) { session_.SetView(ViewNamed(name)); }
    // The overlay the entry `name` switches, switched; whether it is on now.
    bool ToggleOverlay(const std::string& name) {
        const TCommandEntry* command = CommandNamed(name);
        const TOverlayMark* mark = command ? OverlayOfCommand(*command) : nullptr;
        if (!mark)
            return false;
        TOverlayOptions chosen = session_.Overlays();
        chosen.*mark->Option = !(chosen.*mark->Option);
        session_.SetOverlays(chosen);
        return session_.Overlays().*mark->Option;
    }
    bool OverlayOn(const std::string& name) const {
        const TCommandEntry* command = CommandNamed(name);
        const TOverlayMark* mark = command ? OverlayOfCommand(*command) : nullptr;
        return mark && session_.Overlays().*mark->Option;
    }
    // The marks on as their letters, "T,X", as a link writes them; setting
    // them turns every other lettered mark off.
    std::string OverlayLetters() const { return OverlayLettersOf(session_.Overlays()); }
    void SetOverlayLetters(const std::string& letters) {
        TOverlayOptions chosen = session_.Overlays();
        for (const TOverlayMark& mark : OverlayMarks)
            chosen.*mark.Option = letters.find(mark.Letter) != std::string::npos;
        session_.SetOverlays(chosen);
    }

    // ---- Shaping and playing a state

    std::string Shape(int x, int y) { return Guarded([&] { session_.ShapePacket(x, y); }); }
    std::string ShapeCoherent(int column) { return Guarded([&] { session_.ShapeCoherentPacket(column); }); }
    double KickVelocity(int pressColumn, int column) const {
        return KickVelocityOfDrag(session_.State, pressColumn, column);
    }
    std::string Release() { return Guarded([&] { session_.ReleasePacket(); }); }
    // The pointer's drag, as the desktop's (DragGesture.h): the modifiers at
    // the press decide what it shapes and plays.
    val DragPress(int x, int y, bool shift, bool control) {
        bool started = false;
        val result = val::object();
        result.set("fault", Guarded([&] {
            started = drag_.Press(session_, x, y, session_.State.AreaHeight, {shift, control});
        }));
        result.set("started", started && drag_.Active());
        return result;
    }
    val DragMove(int x, int y) {
        bool moved = false;
        val result = val::object();
        result.set("fault", Guarded([&] { moved = drag_.Move(session_, x, y, session_.State.AreaHeight); }));
        result.set("moved", moved);
        return result;
    }
    std::string DragRelease(int x) { return Guarded([&] { drag_.Release(session_, x); }); }
    void DragCancel() { drag_.Cancel(); }
    bool DragActive() const { return drag_.Active(); }
    val DragArrowPlan() const {
        const std::optional<TKickArrow> arrow = drag_.Arrow(session_.State);
        return arrow ? ArrowValue(*arrow) : val::null();
    }
    std::string ReleaseCoherent() { return Guarded([&] { session_.PlayShapedPacket(TInitialKind::Coherent); }); }
    std::string ReleaseKicked(double velocity) { return Guarded([&] { session_.PlayKickedPacket(velocity); }); }
    std::string PlayEigenstate(int n) { return Guarded([&] { session_.PlayEigenstate(n); }); }
    std::string PlaySuperposition(int n, int m) { return Guarded([&] { session_.PlaySuperposition(n, m); }); }
    // Levels as the command line's --levels takes them: why they cannot play, or "" once played.
    std::string PlayLevels(const std::string& text) {
        std::vector<LevelWeight> levels;
        if (std::string refusal = ReadLevels(text, levels, session_.State.States); !refusal.empty())
            return refusal;
        return Guarded([&] { session_.PlayLevels(levels); });
    }
    std::string RefuseLevels(const std::string& text) const {
        std::vector<LevelWeight> levels;
        return ReadLevels(text, levels, session_.State.States);
    }
    // The presets a lesson starts from: [{name, levels}].
    val LevelPresetList() const {
        val list = val::array();
        for (const TLevelPreset& preset : LevelPresets(session_.StateCount())) {
            val item = val::object();
            item.set("name", preset.Name);
            item.set("levels", preset.Levels);
            list.call<void>("push", item);
        }
        return list;
    }
    // ---- The state editor: the levels as rows, as the desktop's editor has them

    // {refusal, rows: [{n, amplitude, phase, share}], scale, shares}: the
    // levels as typed; on a refusal the rows are empty.
    val LevelTable(const std::string& text) const {
        std::vector<LevelWeight> levels;
        const std::string refusal = ReadLevels(text, levels, session_.StateCount());
        val result = val::object();
        result.set("refusal", refusal);
        val rows = val::array();
        if (refusal.empty())
            for (const TLevelRow& row : LevelRows(levels)) {
                val item = val::object();
                item.set("n", row.N);
                item.set("amplitude", row.Amplitude);
                item.set("phase", row.PhaseDegrees);
                item.set("share", row.Share);
                rows.call<void>("push", item);
            }
        result.set("rows", rows);
        result.set("scale", LevelWheelScale(levels));
        result.set("shares", refusal.empty() ? LevelSharesText(levels) : std::string());
        return result;
    }
    // Rows [{n, amplitude, phase}] as the levels' text ("" when none has an amplitude).
    std::string LevelRowsText(const val& rows) const {
        std::vector<TLevelRow> table;
        for (int i = 0, count = rows["length"].as<int>(); i < count; ++i)
            table.push_back({rows[i]["n"].as<int>(), rows[i]["amplitude"].as<double>(),
                             rows[i]["phase"].as<double>(), 0.0});
        return LevelsText(LevelsOfRows(table));
    }
    // How many levels the basis holds: the editor's table has a row for each.
    int LevelCount() const { return session_.StateCount(); }
    // The editor's note on how levels are written, and the largest |α| the basis holds.
    std::string LevelsHow() const { return LevelsHowText(session_.StateCount()); }
    double LargestAlpha() const { return LargestCoherentAlpha(session_.StateCount()); }
    // What playing rows [{n, amplitude, phase}] does to them, in words.
    std::string LevelRowsShares(const val& rows) const {
        std::vector<LevelWeight> levels;
        ReadLevels(LevelRowsText(rows), levels, session_.StateCount());
        return LevelSharesText(levels);
    }
    // The phasors' arrow colours in the order they are given, [[r, g, b], …].
    val PhasorColours() const {
        val result = val::array();
        for (std::size_t i = 0; i < PhasorColourCount; ++i)
            result.call<void>("push", RgbValue(PhasorColour(i)));
        return result;
    }
    // Where the wheel writes each arrow's number, [{x, y}] (top-left, px), for
    // [{tipX, tipY, width, height}] on a `width` × `height` canvas.
    val PhasorLabelPlaceList(const val& labels, double width, double height) const {
        std::vector<TPhasorLabel> list;
        for (int i = 0, count = labels["length"].as<int>(); i < count; ++i)
            list.push_back({labels[i]["tipX"].as<double>(), labels[i]["tipY"].as<double>(),
                            labels[i]["width"].as<double>(), labels[i]["height"].as<double>()});
        val result = val::array();
        for (const TLabelPlace& place : PhasorLabelPlaces(list, width, height)) {
            val item = val::object();
            item.set("x", place.X);
            item.set("y", place.Y);
            result.call<void>("push", item);
        }
        return result;
    }
    // The quench that made the playing state as a link asks for it,
    // {springPosition (the bar before it), quench: "K,T"}, or null.
    val RequestQuench() const {
        const std::optional<TRequestQuench> quench = RequestQuenchOf(session_);
        if (!quench)
            return val::null();
        val result = val::object();
        result.set("springPosition", quench->SpringPositionBefore);
        result.set("quench", std::to_string(quench->SpringPosition) + "," + GeneralText(quench->Time, 17));
        return result;
    }
    // Level n's arrow dragged to (re, im) on a wheel whose circle is `scale`: {n, amplitude, phase}.
    val LevelDragged(int n, double re, double im, double scale) const {
        return LevelValue(LevelDraggedTo(n, re, im, scale));
    }
    // A key's change to a level: {n, amplitude, phase}.
    val LevelStep(int n, double amplitude, double phase, int amplitudeSteps, int phaseSteps, double scale) const {
        return LevelValue(LevelStepped({n, amplitude, phase}, amplitudeSteps, phaseSteps, scale));
    }
    // {refusal, levels}: a coherent packet by |α| and arg α in degrees.
    val CoherentByAlpha(double magnitude, double degrees) const {
        std::string levels;
        const std::string refusal = ReadCoherentAlpha(magnitude, degrees, levels, session_.StateCount());
        val result = val::object();
        result.set("refusal", refusal);
        result.set("levels", levels);
        return result;
    }

    // ---- The plane views of the last frame's instant, as the desktop draws them

    // {phasors: [{level, length, angle (rad), colour: [r, g, b]}], description}.
    val PhasorPlan() const {
        const TPhasorPlan plan = PlanPhasors(session_);
        val result = val::object();
        val arrows = val::array();
        for (std::size_t i = 0; i < plan.Phasors.size(); ++i) {
            val arrow = val::object();
            arrow.set("level", plan.Phasors[i].Level);
            arrow.set("length", plan.Phasors[i].Length);
            arrow.set("angle", plan.Phasors[i].Angle);
            arrow.set("colour", RgbValue(PhasorColour(i)));
            arrows.call<void>("push", arrow);
        }
        result.set("phasors", arrows);
        result.set("description", plan.Description);
        return result;
    }
    // W on `points` × `points` samples, in the oscillator's units when
    // `natural`: {natural, columns, rows, xLow, xHigh, pLow, pHigh, values,
    // minimum, maximum, image (RGBA, top row first), orbitX, orbitP, meanX,
    // meanP, xUnit, pUnit, valueUnit, key, description}; columns 0 when no state plays.
    val WignerPlan(bool natural, int points) const {
        const TWignerPlan plan = PlanWigner(session_, natural, std::clamp(points, 2, 400));
        val result = val::object();
        result.set("natural", plan.Natural);
        result.set("columns", plan.Columns);
        result.set("rows", plan.Rows);
        result.set("xLow", plan.XLow);
        result.set("xHigh", plan.XHigh);
        result.set("pLow", plan.PLow);
        result.set("pHigh", plan.PHigh);
        result.set("values", Copied(plan.Values, "Float64Array"));
        result.set("minimum", plan.Minimum);
        result.set("maximum", plan.Maximum);
        result.set("image", Copied(plan.Image, "Uint8ClampedArray"));
        result.set("orbitX", plan.OrbitX);
        result.set("orbitP", plan.OrbitP);
        result.set("meanX", plan.MeanX);
        result.set("meanP", plan.MeanP);
        result.set("xUnit", plan.XUnit);
        result.set("pUnit", plan.PUnit);
        result.set("valueUnit", plan.ValueUnit);
        result.set("key", plan.Key);
        result.set("description", plan.Description);
        return result;
    }

    // The levels the playing state was made of, or "" for another kind.
    std::string PlayingLevels() const {
        return session_.Initial.Kind == TInitialKind::Levels ? LevelsText(session_.Initial.Levels) : std::string();
    }
    // Whether a change of mass or spring keeps the state (a quench).
    void SetKeepsState(bool keeps) { session_.SetKeepsStateOnChange(keeps); }
    bool KeepsState() const { return session_.KeepsStateOnChange(); }
    std::string KeepStateNews(bool keeps) const { return ::KeepStateNews(keeps); }
    // The number of eigenstates in the basis; a count not offered, or a fault, is refused in words.
    std::string SetStateCount(int states) { return Guarded([&] { session_.SetStateCount(states); }); }
    int StateCount() const { return session_.StateCount(); }
    std::string BasisNews(int states) const { return ::BasisNews(states); }
    // News as the live region says it: the desktop's announcements go through the same words.
    std::string SpokenNews(const std::string& shown) const { return ::SpokenNews(shown); }
    // Whether a measurement holds the picture at its collapse (the page then checks Stopped).
    void SetStopsAtCollapse(bool stops) { session_.SetStopsAtCollapse(stops); }
    bool StopsAtCollapse() const { return session_.StopsAtCollapse(); }
    std::string StopAtCollapseNews(bool stops) const { return ::StopAtCollapseNews(stops); }
    // The last state made again as it was made, at the current mass and spring.
    std::string Replay() { return Guarded([&] { session_.Replay(); }); }
    bool CanReplay() const { return session_.CanReplay(); }

    bool PacketReady() const { return session_.State.PacketReady; }
    double Center() const { return session_.State.Center; }

    // ---- The clock

    double SimTime() const { return session_.State.SimTime; }
    // Goes to the instant `t` asked for; why not (the phases cannot be
    // trusted there at this oscillator, or a fault), or empty.
    std::string SetSimTime(double t) {
        std::string late;
        std::string fault = Guarded([&] { late = session_.GoToTime(t); });
        return fault.empty() ? late : fault;
    }
    // The share as every text tells it, the drawing area's notice too.
    std::string SharePercentText(double share) const { return BasisSharePercentText(share); }
    // Advances by `elapsedMs` of real time at the chosen speed.
    double Advance(double elapsedMs) {
        const auto ticks = static_cast<uint32_t>(std::llround(elapsedMs));
        session_.SetTime(AdvanceSimTime(session_.State.SimTime, 0, ticks, session_.State.PlaySpeed));
        return session_.State.SimTime;
    }
    // Steps of Step Forward (> 0) or Back at the chosen speed.
    double StepTime(int steps) {
        session_.StepTime(steps, TimeStepAtRealTime * session_.State.PlaySpeed);
        return session_.State.SimTime;
    }
    // Steps of an eighth of the period, forward (> 0) or back.
    double StepPeriodEighths(int steps) {
        session_.StepTime(steps, ScalesOf(session_.State.Mass, session_.State.SpringConstant).Period / 8.0);
        return session_.State.SimTime;
    }
    // Goes to the instant typed, in seconds or in periods; why not, or empty.
    std::string GoToTime(const std::string& text, bool periods) {
        const TTimeGoal goal = ReadTimeGoal(text, periods ? TTimeUnit::Periods : TTimeUnit::Seconds,
                                            session_.State.Mass, session_.State.SpringConstant, session_.State.States);
        if (!goal.Refusal.empty())
            return goal.Refusal;
        return Guarded([&] { session_.SetTime(goal.Seconds); });
    }
    // The instant shown, as Go to Time offers it.
    std::string TimeText(bool periods) const {
        return TimeGoalText(session_.Snapshot.SimTime, periods ? TTimeUnit::Periods : TTimeUnit::Seconds,
                            session_.State.Mass, session_.State.SpringConstant);
    }
    double Period() const { return ScalesOf(session_.State.Mass, session_.State.SpringConstant).Period; }
    void ResetTime() { session_.ResetTime(); }

    // ---- Measurement, with the generator of `seed` (decimal digits, 64
    // bits), so a link's seed repeats its outcome. {measured, fault, line,
    // refusal}: a refusal is the session's measurement line, and when the
    // basis holds too little of the state also `refusal`, the batch mode's
    // reason; a fault is the model's text.

    val MeasureEnergy(const std::string& seed) { return Measured(seed, [&] { return session_.MeasureEnergy(); }); }
    val MeasurePosition(const std::string& seed) {
        return Measured(seed, [&] { return session_.MeasurePosition(); });
    }
    std::string MeasurementLine() const { return session_.MeasurementLine(); }

    // `count` energy measurements on copies of the state, which none
    // disturbs, against the counts |c_n|² predicts, as the session measures
    // them. {measured, summary, counts[100], expected[100], first, last}:
    // the chart keeps levels first … last.
    val MeasureCopies(const std::string& seed, int count) {
        TEnergyCopies copies;
        const std::string fault = Guarded([&] {
            session_.SetMeasurementSeed(std::stoull(seed));
            copies = MeasureEnergyCopies(session_.State, session_.MeasurementRandom(), count);
        });
        copies_ = copies.Measured ? std::optional(copies) : std::nullopt;
        const std::vector<double> found(copies.Counts.begin(), copies.Counts.end());
        val result = val::object();
        result.set("measured", copies.Measured);
        result.set("summary", fault.empty() ? copies.Summary : fault);
        result.set("counts", Array(found));
        result.set("expected", Array(std::vector<double>(copies.Expected.begin(), copies.Expected.end())));
        result.set("first", copies.First);
        result.set("last", copies.Last);
        return result;
    }

    // ---- Frames: what to draw, as the session plans it

    // The ladder's levels labelled, as a lesson shows them.
    void SetLevelsLabelled(bool labelled) { look_.NumberedLevels = labelled; }
    // The texts' size against the dialog font's, the page's text-size control.
    void SetTextScale(double scale) { look_.TextScale = scale; }
    // The page's canvas measures the texts the frame places: (text, pixelSize) → [width, height].
    void SetTextMeasurer(val measure) { measurer_.Use(std::move(measure)); }
    // The background's draw list: its colour and the dotted potential.
    val BackgroundPlan() const {
        const TFramePlan plan;
        return DrawListValue(BackgroundDrawList(PlanPotential(session_.State, PagePalette), plan.Palette.Background,
                                                session_.State.AreaWidth, session_.State.AreaHeight),
                             plan, measurer_);
    }
    // The packet being shaped, before it plays, over the oscillator's marks.
    val PreviewPlan() const {
        TFramePlan marks = PlanOscillatorMarks(session_.State, session_.Overlays());
        marks.Look = look_;
        return DrawListValue(ShapingDrawList(marks, PlanPreviewCurve(session_.State)), marks, measurer_);
    }
    val KickArrowPlan(int pressColumn, int pressRow, int column) const {
        return ArrowValue(
            PlanKickArrow(pressColumn, pressRow, column, KickVelocityOfDrag(session_.State, pressColumn, column)));
    }
    // Takes the frame's snapshot at the current time and plans it; a fault
    // (Fit Height's search) is {fault}.
    val PlanFrame() {
        try {
            session_.TakeFrameSnapshot();
            TFramePlan planned = session_.PlanFrame();
            planned.Look = look_;
            val plan = FramePlanValue(planned, measurer_);
            plan.set("fault", std::string());
            return plan;
        } catch (const std::exception&) {
            val plan = val::object();
            plan.set("fault", Guarded([] { throw; }));
            return plan;
        }
    }

    // The state at the last frame's instant as the desktop's Export Data writes it.
    std::string DataCsv() const {
        if (!HasExportableState(session_.State))
            return {};
        return ::DataCsv(session_.State, session_.Initial, session_.Snapshot, session_.MeasurementChain());
    }

    // ---- Numbers for readouts, charts and tests

    // c_n as [Re c_0, Im c_0, Re c_1, …].
    val Coefficients() const {
        std::vector<double> numbers;
        for (const std::complex<double>& c : session_.State.Coefficients) {
            numbers.push_back(c.real());
            numbers.push_back(c.imag());
        }
        return Copied(numbers, "Float64Array");
    }
    // |Ψ|² (m^-1) at every tabulated column 1 .. width − 1, at the last frame's instant.
    val Densities() const {
        std::vector<double> numbers;
        if (HasExportableState(session_.State))
            for (int column = 1; column < session_.State.AreaWidth; ++column)
                numbers.push_back(DensityAt(session_.State, session_.Snapshot, column));
        return Copied(numbers, "Float64Array");
    }

    // The playing state in one spoken sentence at the last frame's instant,
    // in the words the desktop says it.
    std::string DescribeState() const {
        const SimulationState& state = session_.State;
        const AnalysisReadouts r = ReadoutsAt(state.Mass, state.SpringConstant, HasExportableState(state),
                                              state.Coefficients, session_.Snapshot, session_.Initial);
        return SpokenStateDescription(session_.Initial, r);
    }

    // ---- The Analysis, as the engine plans it (session/AnalysisPlan)

    // The readout rows at the last frame's instant, in the session's units.
    val PlannedReadouts() const { return ReadoutPlanValue(planner_.ReadoutRows()); }
    // The charts named in `names` ("weights", "traces", "momentum", "copies"),
    // by their names: weights, mean, path, spreads, momentum, copies.
    val AnalysisCharts(const std::string& names) {
        val result = val::object();
        for (const auto& [name, chart] : PlannedCharts(names))
            result.set(name, ChartPlanValue(chart));
        return result;
    }
    // Whether the weights have the bars before a watched collapse beside them.
    bool AnalysisShowsWeightsBefore() const { return planner_.ShowsWeightsBefore(); }
    val AnalysisDescriptions() const {
        const TAnalysisDescriptions words = planner_.Descriptions();
        val result = val::object();
        result.set("weights", words.Weights);
        result.set("mean", words.MeanPosition);
        result.set("path", words.PhaseSpace);
        result.set("momentum", words.Momentum);
        result.set("spreads", words.Spreads);
        result.set("copies", planner_.CopiesHistogram(copies_ ? &*copies_ : nullptr).Description);
        return result;
    }
    // The named chart (mean, path, ...) as a table, and as an SVG `width` × `height` px.
    val ChartTable(const std::string& name) {
        const auto charts = PlannedCharts(ChartGroupOf(name));
        for (const auto& [planned, chart] : charts)
            if (planned == name)
                return ChartTableValue(::ChartTable(chart));
        return val::null();
    }
    std::string ChartSvg(const std::string& name, int width, int height) {
        for (const auto& [planned, chart] : PlannedCharts(ChartGroupOf(name)))
            if (planned == name)
                return ChartSvgFromPlan(chart, width, height);
        return {};
    }
    // A new packet, none, or another oscillator: the growing axes start again
    // and every pane is due at once.
    void AnalysisPacketChanged() {
        planner_.PacketChanged();
        copies_.reset();
        pacing_.ChangedNow();
    }
    // A new instant was drawn; and what is due to be redrawn at `nowMs`.
    void AnalysisChanged() { pacing_.Changed(); }
    void AnalysisChangedNow() { pacing_.ChangedNow(); }
    val AnalysisDue(double nowMs) {
        const TAnalysisParts due = pacing_.Due(nowMs);
        val result = val::object();
        result.set("readouts", due.Readouts);
        result.set("traces", due.Traces);
        result.set("momentum", due.Momentum);
        result.set("descriptions", due.Descriptions);
        result.set("behind", pacing_.Behind());
        return result;
    }
    // The session's option of units: the oscillator's own (T, ℓ, ħω, ħ/ℓ) or SI.
    void SetNaturalUnits(bool natural) {
        TOverlayOptions overlays = session_.Overlays();
        overlays.NaturalLengths = natural;
        session_.SetOverlays(overlays);
        // The growing axes grew in the other units.
        planner_.PacketChanged();
        pacing_.ChangedNow();
    }
    bool NaturalUnits() const { return session_.Overlays().NaturalLengths; }
    void SetLogScale(bool log) { planner_.Options.LogScale = log; }

    // ---- Links: the engine's request, in the page's shape of it

    // Reads a link's fragment: {error} with the line that refuses it, or the
    // request as the page keeps it (the bars on screen, the state's source
    // and parameters, the instant, the view, a size, Stopped, a measurement
    // and where it was measured when it is played again elsewhere). The
    // request waits for PlayOpenedLink.
    val OpenLink(const std::string& fragment) {
        val result = val::object();
        std::string error;
        const std::vector<TRequestPair> pairs = FragmentPairs(fragment, error);
        TParsedRequest parsed;
        if (error.empty()) {
            parsed = ParseRequest(pairs, TRequestSpelling::Link);
            error = parsed.Error;
        }
        if (!error.empty()) {
            result.set("error", error);
            return result;
        }
        opened_ = parsed.Request;
        return Shaped(opened_);
    }

    // Plays the request OpenLink read on the area as it is now, as the
    // batch mode would: {failure, seed} (the seed a measurement drew).
    val PlayOpenedLink() {
        TPlayedRequest played;
        const std::string fault = Guarded([&] { played = PlayRequest(session_, opened_, TRequestSpelling::Link); });
        val result = val::object();
        result.set("failure", fault.empty() ? played.Failure : fault);
        // The chain as drawn, every seed in it, for the page's next link.
        result.set("measure", played.Measured.empty() ? std::string() : MeasurementChainText(played.Measured));
        return result;
    }

    // The packet just played, in the link's physical terms, which mean the
    // same state on every screen: {source: "gaussian", gaussian: "x0,dx",
    // kick} for a drawn or kicked packet or a position's collapse,
    // {source: "coherent-at", coherentCenter} for a coherent one,
    // {source: "eigenstate", levelN} for an energy's outcome.
    val ShownRecipe() const {
        const TInitialState& initial = session_.Initial;
        val recipe = val::object();
        if (initial.Kind == TInitialKind::Coherent) {
            recipe.set("source", std::string("coherent-at"));
            recipe.set("coherentCenter", initial.Center);
            recipe.set("kick", val::null());
        } else if (initial.Kind == TInitialKind::MeasuredEnergy) {
            // The level an energy measurement left.
            recipe.set("source", std::string("eigenstate"));
            recipe.set("levelN", initial.N);
            recipe.set("kick", val::null());
        } else {
            recipe.set("source", std::string("gaussian"));
            // Δx = 1/(2√α).
            recipe.set("gaussian", GeneralText(initial.Center, 17) + "," +
                                       GeneralText(1.0 / (2.0 * std::sqrt(initial.Alpha)), 17));
            recipe.set("kick", initial.Kind == TInitialKind::Kicked ? val(initial.Velocity) : val::null());
        }
        return recipe;
    }

    // What each bar sets now, in the desktop's spoken words: {resolution, speed, mass, spring}.
    val ControlWords() const {
        const SimulationState& s = session_.State;
        val words = val::object();
        words.set("resolution", ColumnStepWords(s.ColumnStep));
        words.set("speed", PlaySpeedWords(s.PlaySpeed));
        words.set("mass", MassWords(s.Mass));
        words.set("spring", SpringWords(s.SpringConstant, s.Mass));
        return words;
    }

    // The same values as the lesson layout writes them under the bars, and
    // the "Real time" button's text, description and the speed bar's position it sets.
    val ControlValues() const {
        const SimulationState& s = session_.State;
        val values = val::object();
        values.set("resolution", ColumnStepWords(s.ColumnStep));
        values.set("speed", PlaySpeedWords(s.PlaySpeed));
        values.set("mass", MassValueText(s.Mass));
        values.set("spring", SpringValueText(s.SpringConstant, s.Mass));
        values.set("realTimeText", std::string(RealTimeText));
        values.set("realTimeDescription", std::string(RealTimeDescription));
        values.set("realTimePosition", RealTimeSpeedPosition);
        return values;
    }

    // ---- The keyboard's cursor (KeyboardCursor.h), stepped as the desktop's

    // Steps the cursor for `key` ("left", "right", "up", "down", "page-up",
    // "page-down", or "" to start it only) and shapes its packet: {column,
    // row, coherent, kick (px), sentence (the words to say), fault}.
    val CursorStep(const std::string& key, bool large, bool coherent, bool kick) {
        const int width = session_.State.AreaWidth, height = session_.State.AreaHeight;
        const TCursorModifiers held{large, coherent, kick};
        if (key.empty())
            cursor_.Start(width, height);
        else
            cursor_.Step(key == "left"      ? TCursorKey::Left
                         : key == "right"   ? TCursorKey::Right
                         : key == "up"      ? TCursorKey::Up
                         : key == "down"    ? TCursorKey::Down
                         : key == "page-up" ? TCursorKey::PageUp
                                            : TCursorKey::PageDown,
                         held, width, height);
        val result = val::object();
        result.set("fault", Guarded([&] { cursor_.Shape(session_.State); }));
        result.set("column", cursor_.Column());
        result.set("row", cursor_.Row());
        result.set("coherent", cursor_.Coherent());
        result.set("kick", cursor_.KickColumns());
        result.set("sentence", cursor_.Sentence(session_.State));
        return result;
    }
    void CursorEnd() { cursor_.EndShape(); }
    // The play keys: Enter alone plays the drawn packet, with Shift the
    // coherent one, with Ctrl the kicked one.
    std::string CursorPlay(bool shift, bool control) {
        return Guarded([&] { cursor_.Play(session_, {shift, control}, session_.State.AreaHeight); });
    }

    // ---- The state as sound (Sonification.h): the page's audio graph plays it

    // The motion's tone at the last frame: {frequency (Hz), pan, gain, tick}.
    val MotionSound() {
        const MotionSoundStep step = motionSound_.Step(session_.State, session_.Snapshot);
        val result = val::object();
        result.set("frequency", step.Tone.Frequency);
        result.set("pan", step.Tone.Pan);
        result.set("gain", step.Tone.Gain);
        result.set("tick", step.Tick);
        return result;
    }

    // What the page says as a sound starts or stops: "motion-on", "motion-off", "density", "levels".
    std::string SoundNews(const std::string& which) const {
        const TSoundNews news = which == "motion-on"    ? TSoundNews::MotionOn
                                : which == "motion-off" ? TSoundNews::MotionOff
                                : which == "density"    ? TSoundNews::DensitySweep
                                                        : TSoundNews::LevelChord;
        return SoundNewsText(news);
    }

    // The frame's density swept from left to right, mono at `sampleRate` Hz.
    val DensitySweep(int sampleRate) const {
        std::vector<double> density;
        if (session_.State.PacketReady)
            for (int column = 1; column < session_.State.AreaWidth; ++column)
                density.push_back(DensityAt(session_.State, session_.Snapshot, column));
        return Copied(SweepOfDensity(density, sampleRate, 2.0), "Float32Array");
    }

    // The level weights at the last frame as a chord, mono at `sampleRate` Hz.
    val LevelChord(int sampleRate) const {
        const std::vector<Partial> chord =
            session_.State.PacketReady ? ChordOfWeights(session_.Snapshot.Amplitudes()) : std::vector<Partial>();
        return Copied(SamplesOfChord(chord, sampleRate, 1.5), "Float32Array");
    }

    // The page's menu entries and shortcuts, from the engine's command table
    // in its order: {name, group, text, key, kind} each.
    val Commands() const {
        val list = val::array();
        for (const TCommandEntry& command : ::Commands()) {
            if (!OfferedIn(command, TCommandShells::Page))
                continue;
            val entry = val::object();
            entry.set("name", std::string(command.Name));
            entry.set("group", std::string(command.Group));
            entry.set("text", PlainText(command.Text));
            entry.set("key", std::string(KeyIn(command, TCommandShells::Page)));
            entry.set("overlay", OverlayOfCommand(command) != nullptr);
            entry.set("kind", std::string(command.Kind == TCommandKind::Choice   ? "choice"
                                          : command.Kind == TCommandKind::Toggle ? "toggle"
                                                                                 : "action"));
            list.call<void>("push", entry);
        }
        return list;
    }

    // What is said as the instant changes without playing: "t = 0.400 s".
    std::string TimeNews() const { return TimeNewsText(session_.State.SimTime.load()); }

    // The lesson's text size moved by `steps` steps, kept in range (per cent).
    int SteppedText(int percent, int steps) const { return SteppedTextPercent(percent, steps); }

    // The line shown when an action cannot be done, by the message's name.
    std::string Message(const std::string& name) const { return MessageNamed(name); }
    std::string PeriodNote() const { return PeriodNoteText(session_.State.Mass, session_.State.SpringConstant); }
    std::string LinkRefusal(const std::string& reason) const { return LinkRefusalText(reason); }

    // What a listener hears as a state starts, the desktop's words.
    std::string ReleaseNews() const { return ReleaseNewsText(session_); }

    // How long a size must stay put before the fitted height searches again (ms).
    int FitHeightSettleTime() const { return FitHeightSettleMs; }

    // The F1 list's rows after the entries': [keys, what it does] each.
    val FixedHelp() const {
        val rows = val::array();
        for (const THelpRow& row : FixedHelpRows()) {
            val pair = val::array();
            pair.call<void>("push", std::string(row.Keys));
            pair.call<void>("push", std::string(row.What));
            rows.call<void>("push", pair);
        }
        return rows;
    }

    // Whether the entry `name` can be chosen now, "Stopped" being `stopped`.
    bool CommandEnabled(const std::string& name, bool stopped) const {
        for (const TCommandEntry& command : ::Commands())
            if (name == command.Name)
                return ::CommandEnabled(command, session_.State.PacketReady, stopped, session_.CanReplay());
        return false;
    }

    // The fragment (with its '#', or "" for the defaults) that asks for
    // `shown`, a request in the page's shape.
    std::string LinkOf(const val& shown) const {
        TRequest request = Unshaped(shown);
        // The marks on screen, but the user's own where a layout shows some
        // for itself: `userMarks` gives them by their entries' names.
        request.Overlays = session_.Overlays();
        if (const val marks = shown["userMarks"]; !marks.isUndefined() && !marks.isNull()) {
            const val names = val::global("Object").call<val>("keys", marks);
            for (int i = 0; i < names["length"].as<int>(); ++i) {
                const std::string name = names[i].as<std::string>();
                const TCommandEntry* command = CommandNamed(name);
                if (const TOverlayMark* mark = command ? OverlayOfCommand(*command) : nullptr)
                    request.Overlays.*mark->Option = marks[name].isTrue();
            }
        }
        const std::string fragment = LinkFragment(FormatRequest(request, TRequestSpelling::Link));
        return fragment.empty() ? fragment : "#" + fragment;
    }

private:
    static const char* SourceName(TStateSource source) {
        switch (source) {
        case TStateSource::Release: return "release";
        case TStateSource::Gaussian: return "gaussian";
        case TStateSource::Eigenstate: return "eigenstate";
        case TStateSource::Superposition: return "superpose";
        case TStateSource::Levels: return "levels";
        case TStateSource::Coherent: return "coherent";
        case TStateSource::CoherentAt: return "coherent-at";
        case TStateSource::None: break;
        }
        return "";
    }

    // The bars on screen are those a measured state plays again at; the
    // link's own name where it was measured.
    static val Shaped(const TRequest& r) {
        val shaped = val::object();
        shaped.set("massPosition", r.HasReplayAt ? r.ReplayMassPosition : r.MassPosition);
        shaped.set("springPosition", r.HasReplayAt ? r.ReplaySpringPosition : r.SpringPosition);
        shaped.set("states", r.States);
        shaped.set("source", std::string(SourceName(r.Source)));
        shaped.set("releaseX", r.ReleaseX);
        shaped.set("releaseY", r.ReleaseY);
        shaped.set("kick", r.HasKick ? val(r.KickVelocity) : val::null());
        shaped.set("levelN", r.LevelN);
        shaped.set("levelM", r.LevelM);
        shaped.set("coherentColumn", r.CoherentColumn);
        shaped.set("time", r.Time);
        shaped.set("view", std::string(r.View == TDensityView::RealImaginary ? "reim"
                                       : r.View == TDensityView::Phase       ? "phase"
                                                                             : "density"));
        shaped.set("areaWidth", r.HasSize ? r.AreaWidth : 0);
        shaped.set("areaHeight", r.HasSize ? r.AreaHeight : 0);
        shaped.set("stopped", r.Stopped);
        // The measurements as a chain (each with its instant), time the instant after the last.
        shaped.set("measure", MeasurementChainText(r.Measurements));
        if (r.HasReplayAt) {
            val measuredAt = val::object();
            measuredAt.set("massPosition", r.MassPosition);
            measuredAt.set("springPosition", r.SpringPosition);
            shaped.set("measuredAt", measuredAt);
        } else {
            shaped.set("measuredAt", val::null());
        }
        // What the page does not take apart it hands back whole.
        shaped.set("levels", LevelsText(r.Levels));
        shaped.set("gaussian", r.Source == TStateSource::Gaussian
                                   ? GeneralText(r.GaussianCenter, 17) + "," + GeneralText(r.GaussianSpread, 17)
                                   : std::string());
        shaped.set("coherentCenter", r.CoherentCenter);
        shaped.set("quench", r.HasQuench ? std::to_string(r.QuenchSpringPosition) + "," + GeneralText(r.QuenchTime, 17)
                                         : std::string());
        return shaped;
    }

    // The page's shape back into a request: the request it came from where
    // the page kept its fields, through the same parser, so the two agree.
    static TRequest Unshaped(const val& shown) {
        const auto text = [&](const char* name) { return shown[name].as<std::string>(); };
        const auto whole = [&](const char* name) { return std::to_string(shown[name].as<int>()); };
        const auto number = [&](const char* name) { return GeneralText(shown[name].as<double>(), 17); };
        const bool replayed = !text("source").empty() && !text("measure").empty() && !shown["measuredAt"].isNull();
        const val made = replayed ? shown["measuredAt"] : shown;
        std::vector<TRequestPair> pairs;
        if (made["massPosition"].as<int>() != 1)
            pairs.push_back({"mass-position", std::to_string(made["massPosition"].as<int>())});
        if (made["springPosition"].as<int>() != 1)
            pairs.push_back({"spring-position", std::to_string(made["springPosition"].as<int>())});
        if (shown["states"].isNumber() && shown["states"].as<int>() != DefaultStateCount)
            pairs.push_back({"states", whole("states")});
        const std::string source = text("source");
        if (source == "release")
            pairs.push_back({"release", whole("releaseX") + "," + whole("releaseY")});
        else if (source == "gaussian")
            pairs.push_back({"gaussian", text("gaussian")});
        else if (source == "eigenstate")
            pairs.push_back({"eigenstate", whole("levelN")});
        else if (source == "superpose")
            pairs.push_back({"superpose", whole("levelN") + "," + whole("levelM")});
        else if (source == "levels")
            pairs.push_back({"levels", text("levels")});
        else if (source == "coherent")
            pairs.push_back({"coherent", whole("coherentColumn")});
        else if (source == "coherent-at")
            pairs.push_back({"coherent-at", number("coherentCenter")});
        if (!source.empty() && !shown["kick"].isNull())
            pairs.push_back({"kick", number("kick")});
        if (!source.empty() && shown["quench"].isString() && !text("quench").empty())
            pairs.push_back({"quench", text("quench")});
        if (!source.empty() && !text("measure").empty())
            pairs.push_back({"measure", text("measure")});
        if (!source.empty() && shown["time"].as<double>() != 0.0)
            pairs.push_back({"time", number("time")});
        if (replayed)
            pairs.push_back({"replay-at", whole("massPosition") + "," + whole("springPosition")});
        if (text("view") != "density")
            pairs.push_back({"view", text("view")});
        if (shown["areaWidth"].as<int>() > 0)
            pairs.push_back({"size", whole("areaWidth") + "x" + whole("areaHeight")});
        if (shown["stopped"].as<bool>())
            pairs.push_back({"stopped", std::nullopt});
        return ParseRequest(pairs, TRequestSpelling::Link).Request;
    }

    template <class Measure>
    val Measured(const std::string& seed, Measure&& measure) {
        bool measured = false;
        const std::string fault = Guarded([&] {
            session_.SetMeasurementSeed(std::stoull(seed));
            measured = measure();
        });
        val result = val::object();
        result.set("measured", measured && fault.empty());
        result.set("fault", fault);
        result.set("line", session_.MeasurementLine());
        // Every measurement that made the state, for the page's link.
        result.set("measure", MeasurementChainText(session_.MeasurementChain()));
        result.set("stops", measured && session_.StopsAtCollapse());
        // A link's refusal says it in the batch mode's words.
        const bool tooLittle = !measured && session_.State.PacketReady && !CanBeMeasured(session_.State.Coefficients);
        result.set("refusal", tooLittle ? TooLittleHeldToMeasureText(BasisShare(session_.State.Coefficients), session_.State.States) : std::string());
        return result;
    }

    // The charts of `names` ("weights traces momentum copies"), by the page's names.
    std::vector<std::pair<std::string, TChartPlan>> PlannedCharts(const std::string& names) {
        std::vector<std::pair<std::string, TChartPlan>> charts;
        const auto asked = [&](const char* name) { return names.find(name) != std::string::npos; };
        if (asked("weights"))
            charts.emplace_back("weights", planner_.Weights());
        if (asked("traces")) {
            TTracePlans traces = planner_.Traces();
            charts.emplace_back("mean", std::move(traces.MeanPosition));
            charts.emplace_back("path", std::move(traces.PhaseSpace));
            charts.emplace_back("spreads", std::move(traces.Spreads));
        }
        if (asked("momentum"))
            charts.emplace_back("momentum", planner_.Momentum());
        if (asked("copies"))
            charts.emplace_back("copies", planner_.CopiesHistogram(copies_ ? &*copies_ : nullptr));
        return charts;
    }
    static std::string ChartGroupOf(const std::string& name) {
        return name == "mean" || name == "path" || name == "spreads" ? "traces" : name;
    }

    // A kicking drag's arrow with its velocity placed as the frame's texts are.
    val ArrowValue(const TKickArrow& arrow) const {
        return KickArrowValue(arrow, session_.State.AreaWidth, TextPixelSize(look_.TextScale), measurer_);
    }

    TSession session_;
    TFrameLook look_;  // the classic frame unless the page asks for another
    TAnalysisPlanner planner_{session_};
    TAnalysisPacing pacing_;
    std::optional<TEnergyCopies> copies_;  // the last copies measured, until the next packet
    TPageMeasurer measurer_;
    TRequest opened_;  // the link OpenLink read, until PlayOpenedLink plays it
    TMotionSound motionSound_;
    TKeyboardCursor cursor_;
    TDragGesture drag_;
};

EMSCRIPTEN_BINDINGS(zerthane_engine) {
    emscripten::class_<WebEngine>("Engine")
        .constructor<>()
        .function("resize", &WebEngine::Resize)
        .function("areaSettled", &WebEngine::AreaSettled)
        .function("width", &WebEngine::Width)
        .function("height", &WebEngine::Height)
        .function("setOscillator", &WebEngine::SetOscillator)
        .function("mass", &WebEngine::Mass)
        .function("springConstant", &WebEngine::SpringConstant)
        .function("setColumnStep", &WebEngine::SetColumnStep)
        .function("columnStep", &WebEngine::ColumnStep)
        .function("setPlaySpeedPosition", &WebEngine::SetPlaySpeedPosition)
        .function("setView", &WebEngine::SetView)
        .function("toggleOverlay", &WebEngine::ToggleOverlay)
        .function("overlayOn", &WebEngine::OverlayOn)
        .function("overlayLetters", &WebEngine::OverlayLetters)
        .function("setOverlayLetters", &WebEngine::SetOverlayLetters)
        .function("shape", &WebEngine::Shape)
        .function("shapeCoherent", &WebEngine::ShapeCoherent)
        .function("kickVelocity", &WebEngine::KickVelocity)
        .function("release", &WebEngine::Release)
        .function("dragPress", &WebEngine::DragPress)
        .function("dragMove", &WebEngine::DragMove)
        .function("dragRelease", &WebEngine::DragRelease)
        .function("dragCancel", &WebEngine::DragCancel)
        .function("dragActive", &WebEngine::DragActive)
        .function("dragArrowPlan", &WebEngine::DragArrowPlan)
        .function("cursorPlay", &WebEngine::CursorPlay)
        .function("releaseCoherent", &WebEngine::ReleaseCoherent)
        .function("releaseKicked", &WebEngine::ReleaseKicked)
        .function("playEigenstate", &WebEngine::PlayEigenstate)
        .function("playSuperposition", &WebEngine::PlaySuperposition)
        .function("replay", &WebEngine::Replay)
        .function("canReplay", &WebEngine::CanReplay)
        .function("packetReady", &WebEngine::PacketReady)
        .function("center", &WebEngine::Center)
        .function("simTime", &WebEngine::SimTime)
        .function("setSimTime", &WebEngine::SetSimTime)
        .function("sharePercentText", &WebEngine::SharePercentText)
        .function("advance", &WebEngine::Advance)
        .function("stepTime", &WebEngine::StepTime)
        .function("stepPeriodEighths", &WebEngine::StepPeriodEighths)
        .function("goToTime", &WebEngine::GoToTime)
        .function("timeText", &WebEngine::TimeText)
        .function("period", &WebEngine::Period)
        .function("resetTime", &WebEngine::ResetTime)
        .function("measureEnergy", &WebEngine::MeasureEnergy)
        .function("measurePosition", &WebEngine::MeasurePosition)
        .function("measurementLine", &WebEngine::MeasurementLine)
        .function("measureCopies", &WebEngine::MeasureCopies)
        .function("setLevelsLabelled", &WebEngine::SetLevelsLabelled)
        .function("setTextScale", &WebEngine::SetTextScale)
        .function("setTextMeasurer", &WebEngine::SetTextMeasurer)
        .function("backgroundPlan", &WebEngine::BackgroundPlan)
        .function("previewPlan", &WebEngine::PreviewPlan)
        .function("kickArrowPlan", &WebEngine::KickArrowPlan)
        .function("planFrame", &WebEngine::PlanFrame)
        .function("dataCsv", &WebEngine::DataCsv)
        .function("coefficients", &WebEngine::Coefficients)
        .function("densities", &WebEngine::Densities)
        .function("analysisReadouts", &WebEngine::PlannedReadouts)
        .function("analysisCharts", &WebEngine::AnalysisCharts)
        .function("analysisDescriptions", &WebEngine::AnalysisDescriptions)
        .function("analysisShowsWeightsBefore", &WebEngine::AnalysisShowsWeightsBefore)
        .function("chartTable", &WebEngine::ChartTable)
        .function("chartSvg", &WebEngine::ChartSvg)
        .function("analysisPacketChanged", &WebEngine::AnalysisPacketChanged)
        .function("analysisChanged", &WebEngine::AnalysisChanged)
        .function("analysisChangedNow", &WebEngine::AnalysisChangedNow)
        .function("analysisDue", &WebEngine::AnalysisDue)
        .function("setNaturalUnits", &WebEngine::SetNaturalUnits)
        .function("naturalUnits", &WebEngine::NaturalUnits)
        .function("setLogScale", &WebEngine::SetLogScale)
        .function("describeState", &WebEngine::DescribeState)
        .function("openLink", &WebEngine::OpenLink)
        .function("playOpenedLink", &WebEngine::PlayOpenedLink)
        .function("linkOf", &WebEngine::LinkOf)
        .function("shownRecipe", &WebEngine::ShownRecipe)
        .function("commands", &WebEngine::Commands)
        .function("message", &WebEngine::Message)
        .function("periodNote", &WebEngine::PeriodNote)
        .function("linkRefusal", &WebEngine::LinkRefusal)
        .function("releaseNews", &WebEngine::ReleaseNews)
        .function("fitHeightSettleMs", &WebEngine::FitHeightSettleTime)
        .function("fixedHelp", &WebEngine::FixedHelp)
        .function("commandEnabled", &WebEngine::CommandEnabled)
        .function("motionSound", &WebEngine::MotionSound)
        .function("densitySweep", &WebEngine::DensitySweep)
        .function("levelChord", &WebEngine::LevelChord)
        .function("soundNews", &WebEngine::SoundNews)
        .function("cursorStep", &WebEngine::CursorStep)
        .function("cursorEnd", &WebEngine::CursorEnd)
        .function("controlWords", &WebEngine::ControlWords)
        .function("controlValues", &WebEngine::ControlValues)
        .function("playLevels", &WebEngine::PlayLevels)
        .function("refuseLevels", &WebEngine::RefuseLevels)
        .function("levelPresets", &WebEngine::LevelPresetList)
        .function("playingLevels", &WebEngine::PlayingLevels)
        .function("levelTable", &WebEngine::LevelTable)
        .function("levelRowsText", &WebEngine::LevelRowsText)
        .function("levelRowsShares", &WebEngine::LevelRowsShares)
        .function("levelCount", &WebEngine::LevelCount)
        .function("levelsHow", &WebEngine::LevelsHow)
        .function("requestQuench", &WebEngine::RequestQuench)
        .function("phasorLabelPlaces", &WebEngine::PhasorLabelPlaceList)
        .function("largestAlpha", &WebEngine::LargestAlpha)
        .function("phasorColours", &WebEngine::PhasorColours)
        .function("levelDragged", &WebEngine::LevelDragged)
        .function("levelStep", &WebEngine::LevelStep)
        .function("coherentByAlpha", &WebEngine::CoherentByAlpha)
        .function("phasorPlan", &WebEngine::PhasorPlan)
        .function("wignerPlan", &WebEngine::WignerPlan)
        .function("setKeepsState", &WebEngine::SetKeepsState)
        .function("keepsState", &WebEngine::KeepsState)
        .function("keepStateNews", &WebEngine::KeepStateNews)
        .function("setStateCount", &WebEngine::SetStateCount)
        .function("stateCount", &WebEngine::StateCount)
        .function("basisNews", &WebEngine::BasisNews)
        .function("spokenNews", &WebEngine::SpokenNews)
        .function("timeNews", &WebEngine::TimeNews)
        .function("steppedTextPercent", &WebEngine::SteppedText)
        .function("setStopsAtCollapse", &WebEngine::SetStopsAtCollapse)
        .function("stopsAtCollapse", &WebEngine::StopsAtCollapse)
        .function("stopAtCollapseNews", &WebEngine::StopAtCollapseNews);
    emscripten::function("spokenText", +[](const std::string& shown) { return SpokenText(shown); });
}
