/*
 * Turns a session's state into things ready to show: readout rows as text, charts as axes, series
 * and descriptions, and from a finished chart a table or an SVG document. Values stay in SI
 * through the physics and are changed to natural units only as text or points are written. Traces
 * and Momentum are not const: they first call FollowTheState, which clears the axis tops kept
 * between frames when the state or the units change. The pacing at the end is separate from the
 * planner; it keeps, for four parts of the panel, whether they are out of date and when they were
 * last drawn.
 */
#include "AnalysisPlan.h"

#include "Measurement.h"
#include "NaturalUnits.h"
#include "NumberText.h"
#include "PhysicalConstants.h"
#include "Session.h"
#include "SharedPower.h"
#include "SpokenText.h"
#include "StateDensities.h"
#include "TracePlan.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>

// Index: numbers as text · readouts · charts' pieces · weights · traces ·
// momentum · copies · tables and SVG · pacing.

// ---- Numbers as text

std::string ShownQuantityText(double value, std::string_view unit) {
    std::string number;
    const double magnitude = std::abs(value);
    // Zero and non-finite values have no decimal exponent, so they take the plain form along with
    // magnitudes from 0.001 up to, but not including, 10000. Thus 9999 stays plain, while 10000
    // reads 1.00000 × 10⁴.
    if (!std::isfinite(value) || value == 0.0 || (magnitude >= 1e-3 && magnitude < 1e4)) {
        number = GeneralText(value, 6);
    } else {
        // Six digits: 9.9999996 reads 1.00000 × 10¹.
        const int exponent = DecimalExponent(magnitude, 5);
        // The exponent comes from the magnitude and the sign from the value itself: -0.00012345
        // reads -1.23450 × 10⁻⁴.
        number = FixedText(value / std::pow(10.0, exponent), 5) + " × 10" + SuperscriptText(exponent);
    }
    // The unit "1" marks a pure number and is left off, just as an empty one is.
    return unit.empty() || unit == "1" ? number : number + ' ' + std::string(unit);
}

namespace {

// A quantity in the unit it is shown in.
struct TInShownUnit {
    double Value;
    std::string Unit;  // empty for a pure number
};

// A unit of kind Other has no natural counterpart here and stays as it came, even with natural
// units on. On that path "1" becomes an empty string, so the code after it tests for a pure number
// by emptiness alone.
TInShownUnit Converted(double si, std::string_view siUnit, const OscillatorScales& scales, bool natural) {
    const QuantityKind kind = KindOfSiUnit(siUnit);
    if (natural && kind != QuantityKind::Other)
        return {InNaturalUnits(si, kind, scales), NaturalUnitOf(kind, scales).Name};
    return {si, siUnit == "1" ? std::string() : std::string(siUnit)};
}

}  // namespace

// Converts before formatting, so the choice between plain and power-of-ten form falls on the
// number shown: a tiny length in metres may read plainly once it is counted in ℓ.
std::string ShownQuantityText(double si, std::string_view siUnit, const OscillatorScales& scales, bool natural) {
    const TInShownUnit shown = Converted(si, siUnit, scales, natural);
    return ShownQuantityText(shown.Value, shown.Unit);
}

// ---- Readouts

namespace {

// The three texts of one readout: its key, the text drawn and the words spoken. The views point at
// string literals, so they stay valid for the whole run.
struct TCaption {
    std::string_view Label, Caption, Spoken;
};

// Keys are matched exactly, capitals included: "t" is the time and "T" the period. A key must
// equal the Label of the ReadoutLine it belongs to; "turning_point" is the one PlanReadouts adds
// itself.
constexpr TCaption Captions[] = {
    {"t", "Time t", "time"},
    {"T", "Period T", "period"},
    {"omega", "Angular frequency ω", "angular frequency"},
    {"hbar_omega", "Energy quantum ħω", "energy quantum"},
    {"natural_length", "Natural length ℓ", "natural length"},
    {"m", "Mass m", "mass"},
    {"k", "Spring constant k", "spring constant"},
    {"basis_share", "Basis share Σ|cₙ|²", "share the basis holds"},
    {"E", "Mean energy ⟨E⟩", "mean energy"},
    {"E_over_hbar_omega", "⟨E⟩ / ħω", "mean energy in energy quanta"},
    {"x_mean", "Mean position ⟨x⟩", "mean position"},
    {"x_sd", "Position spread Δx", "position spread"},
    {"p_mean", "Mean momentum ⟨p⟩", "mean momentum"},
    {"p_sd", "Momentum spread Δp", "momentum spread"},
    {"uncertainty_ratio", "Δx·Δp / (ħ/2)", "uncertainty product over its least"},
    {"classical_x", "Classical particle x", "classical particle's position"},
    {"classical_p", "Classical particle p", "classical particle's momentum"},
    {"turning_point", "Classical particle turns at\u00a0±", "classical particle turns at plus or minus"},
};

// Null when the table has no such key; otherwise a pointer into the constant table, which nobody
// has to free.
const TCaption* CaptionOf(std::string_view label) {
    for (const TCaption& caption : Captions)
        if (caption.Label == label)
            return &caption;
    return nullptr;
}

}  // namespace

// An unknown key is returned as its own caption, so a readout added without a table entry still
// gets a row with a name.
std::string ReadoutCaption(std::string_view label) {
    const TCaption* found = CaptionOf(label);
    return std::string(found ? found->Caption : label);
}

// Falls back to the key in the same way as ReadoutCaption, so a spoken row is not left without a
// name.
std::string ReadoutSpokenLabel(std::string_view label) {
    const TCaption* found = CaptionOf(label);
    return std::string(found ? found->Spoken : label);
}

// Works in two passes, because the power of ten a row is written with depends on the other values
// in its unit. The first pass converts the values and gathers them by unit; the second writes one
// row per line, in the order given.
std::vector<TReadoutPlanRow> PlanReadoutRows(const std::vector<ReadoutLine>& lines, const OscillatorScales& scales,
                                             bool natural) {
    std::vector<TInShownUnit> shown;
    std::map<std::string, std::vector<double>> groups;
    // Pure numbers get a group of their own, "#3" for the fourth line, since two ratios have
    // nothing in common that would call for one power. The lambda reads shown[i], so that entry
    // must be pushed before it is called.
    const auto groupOf = [&](std::size_t i) { return shown[i].Unit.empty() ? '#' + std::to_string(i) : shown[i].Unit; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shown.push_back(Converted(lines[i].Value, lines[i].Unit, scales, natural));
        groups[groupOf(i)].push_back(shown[i].Value);
    }
    // One power and one number of decimals for each group, so that quantities in the same unit can
    // be compared down the column by their digits.
    std::map<std::string, SharedPower> powers;
    for (const auto& [group, values] : groups)
        powers[group] = SharedPowerOf(values);

    std::vector<TReadoutPlanRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first pass has entered a group for each index, so this lookup finds an entry and
        // adds none.
        const SharedPower power = powers[groupOf(i)];
        TReadoutPlanRow row;
        row.Key = lines[i].Label;
        row.Caption = ReadoutCaption(row.Key);
        row.Spoken = ReadoutSpokenLabel(row.Key);
        row.Si = lines[i].Value;
        row.SiUnit = lines[i].Unit;
        row.Unit = shown[i].Unit;
        // The power moves into the unit column. With exponent -34, a value of 1.2e-34 J shows
        // "1.2" beside a unit of 10⁻³⁴ J.
        if (power.Exponent != 0)
            // A thin space after the sign: the column is narrow.
            row.Unit = "×\u2009" "10" + SuperscriptText(power.Exponent) + (row.Unit.empty() ? "" : " " + row.Unit);
        const double value = shown[i].Value;
        if (std::isfinite(value)) {
            // The sign is dropped by looking at the finished text, since rounding decides: -0.0004
            // at two decimals comes out as "-0.00", holds no digit from 1 to 9, and is shown as
            // "0.00".
            row.Value = FixedText(value / std::pow(10.0, power.Exponent), power.Decimals);
            // A value that rounds to zero is zero, whichever side of it it lies.
            if (row.Value.front() == '-' && row.Value.find_first_of("123456789") == std::string::npos)
                row.Value.erase(0, 1);
        } else {
            // The unit goes too, and with it the power of ten written above, which other values of
            // the group may have called for; a dash with a unit would look like a measured
            // quantity.
            row.Value = "—";
            row.Unit.clear();
        }
        // Said from the plain form "1.2 × 10⁻³⁴ J", which the spoken text reads.
        row.SpokenValue = std::isfinite(value)
            ? SpokenText(row.Value + (power.Exponent != 0 ? " × 10" + SuperscriptText(power.Exponent) : "") +
                         (shown[i].Unit.empty() ? "" : " " + shown[i].Unit))
            : "none";
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of the playing state and of the drawn packet go through one PlanReadoutRows call and
// are split afterwards. That gives both columns the same power per unit, so an energy in one can
// be compared with the energy in the other. The clipboard text is made from `r` alone and does not
// follow `natural`.
TReadoutPlan PlanReadouts(const AnalysisReadouts& r, bool natural, int states) {
    TReadoutPlan plan;
    plan.HasPacket = r.HasPacket;
    plan.Clipboard = ReadoutClipboardText(r);
    std::vector<ReadoutLine> lines = ReadoutLines(r);
    // Added here as the last of the state's rows; without a packet there is no particle whose
    // amplitude could be shown.
    if (r.HasPacket)
        lines.push_back({"turning_point", r.Classical.Amplitude, "m"});
    // The index at which the drawn packet's rows begin. It has to be taken after the turning point
    // is added and before the drawn values are, or the split below falls in the wrong place.
    const std::size_t stateRows = lines.size();
    const bool drawn = r.HasPacket && r.HasDrawnGaussian;
    const GaussianValues& g = r.Drawn;
    // Not-a-number is the sign for "no value": PlanReadoutRows turns it into a dash and the spoken
    // "none".
    const double none = std::nan("");
    // The keys repeat those of the state's rows, so both columns get the same captions. The last
    // one divides Δx·Δp by ħ/2, the least the product can be, so 1 means a packet of least
    // uncertainty.
    const ReadoutLine drawnValues[] = {
        {"E", g.Energy, "J"},
        {"E_over_hbar_omega", g.EnergyOverHBarOmega, "1"},
        {"x_mean", g.Center, "m"},
        {"x_sd", g.XSd, "m"},
        {"p_mean", g.PMean, "kg m/s"},
        {"p_sd", g.PSd, "kg m/s"},
        {"uncertainty_ratio", g.XSd * g.PSd / static_cast<double>(HBar / 2), "1"},
    };
    // The seven rows are added whether or not a Gaussian was drawn, so the table keeps its shape
    // and shows dashes in their place.
    for (const ReadoutLine& line : drawnValues)
        lines.push_back({line.Label, drawn ? line.Value : none, line.Unit});
    std::vector<TReadoutPlanRow> rows = PlanReadoutRows(lines, r.Scales, natural);
    plan.State.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(stateRows));
    plan.Drawn.assign(rows.begin() + static_cast<std::ptrdiff_t>(stateRows), rows.end());
    if (r.HasPacket) {
        // The share itself is given whenever there is a packet; the sentence joins it below 0.99.
        // At 0.995 there is no sentence, at 0.95 there is one.
        const double share = r.State.BasisShare;
        plan.ShareText = "Σ|cₙ|² = " + ShownQuantityText(share, "");
        if (share < 0.99)
            plan.ShareSentence = "The " + std::to_string(states) + " states hold " + BasisSharePercentText(share) +
                                 " % of the drawn packet; the animation shows that part.";
    }
    return plan;
}

// ---- The charts' pieces

namespace {

constexpr double LogFloor = 1e-16;            // weights below it sit on the log axis' floor
constexpr double ShownWeightFraction = 1e-4;  // the weights axis runs to the last n above this part of the largest
constexpr int LeastShownLevels = 11;          // ... and spans at least n = 0 to 10
constexpr double EmptyChartReach = 2.5;       // m: without a packet the charts span the drawing area's half width
// Finishes a description that has no full stop yet. It is a plain pointer, so what stands before
// it must already be a std::string; two literals cannot be joined with +.
constexpr const char* NoneYet = ": empty until a packet is drawn.";

const TRgb StateColour{32, 159, 223};
const TRgb ClassicalColour{220, 80, 30};
const TRgb EarlierColour{130, 130, 130};
const TRgb MarkColour{90, 90, 90};
const TRgb BarColour{40, 90, 200};
const TRgb BarBeforeColour{170, 190, 230};  // the bars before a collapse, faint
// In the order of the three spreads in Traces: Δx, Δp, then their product over ħ/2. Both the names
// and the values there are indexed the same way.
const TRgb SpreadColours[3] = {{32, 159, 223}, {153, 202, 83}, {246, 166, 37}};
const TRgb ExpectedColour{230, 159, 0};

// The units the charts count in, SI or the oscillator's.
struct TChartUnits {
    // An SI value is divided by its unit to get the number on the axis. A density per momentum is
    // multiplied by Momentum instead, which is why it has a unit name of its own. The defaults of
    // 1 leave SI values as they are.
    double Time = 1.0, Length = 1.0, Momentum = 1.0;  // the units in SI
    std::string TimeName, LengthName, MomentumName, PerMomentumName;
};

TChartUnits ChartUnitsOf(const OscillatorScales& scales, bool natural) {
    TChartUnits units;
    if (natural) {
        units = {scales.Period, scales.Length, scales.MomentumUnit, "T", "ℓ", "ħ/ℓ", "ℓ/ħ"};
    } else {
        // Momenta are near ħ/ℓ, some 10⁻³⁴ kg m/s: counted in a power of ten of it.
        const long power = std::lround(std::floor(std::log10(scales.MomentumUnit)));
        // Rounding down gives the power that leaves the oscillator's momentum unit between 1 and
        // 10: for 3.2e-34 the logarithm is about -33.5, the power -34, and the unit reads 3.2 on
        // the axis.
        const std::string momentum = "10" + SuperscriptText(static_cast<int>(power)) + " kg m/s";
        units = {1.0, 1.0, std::pow(10.0, static_cast<double>(power)), "s", "m", momentum, "1/(" + momentum + ")"};
    }
    return units;
}

// A time axis that follows the present: the range as it is, ticks at round
// multiples, two to five to the span, so the labels keep their texts while it moves.
TRoundTicks TimeTicks(double from, double to) {
    TRoundTicks ticks;
    ticks.Low = from;
    // An empty or reversed range is widened to 1, because the step and the logarithm below need a
    // span above zero.
    ticks.High = to > from ? to : from + 1.0;
    ticks.Interval = NiceStep((ticks.High - ticks.Low) / 5.0);
    // As many decimals as the step needs: 0.5 has a logarithm of -0.3, rounded down to -1, so one
    // decimal; 20 gives none. The small addend keeps a step such as 0.01 from falling to the next
    // power when its logarithm comes out a hair below -2.
    ticks.Decimals = std::max(0, -static_cast<int>(std::floor(std::log10(ticks.Interval) + 1e-9)));
    return ticks;
}

// Gives a series its looks but no points. Callers fill X and Y in step, as the table and the SVG
// read Y at the indices of X.
TChartSeries Series(std::string name, TSeriesLook look, TRgb colour, bool inLegend = true) {
    TChartSeries series;
    series.Name = std::move(name);
    series.Look = look;
    series.Colour = colour;
    series.InLegend = inLegend;
    return series;
}

// What played before the playing state, on its own oscillator: the state a
// measurement collapsed or a quench replaced; null for none.
const TMeasuredState* EarlierOf(const TSession& session) {
    // Without a playing packet the answer is null even if the session still has an earlier state,
    // so the charts then draw no dotted part. The pointer is borrowed from the session.
    return session.State.PacketReady ? session.EarlierState() : nullptr;
}

// What the traces' dotted part before t = 0 is, said after a description.
std::string EarlierText(const TSession& session) {
    if (!EarlierOf(session))
        return {};
    // A quench leaves MeasuredBefore empty, and that tells the two cases apart. Both sentences
    // begin with a space since they are appended to a finished description.
    return session.MeasuredBefore() ? " Before t = 0, dotted, the measured state's up to the measurement."
                                    : " Before t = 0, dotted, the state's on the oscillator before the quench.";
}

}  // namespace

// ---- The planner

void TAnalysisPlanner::PacketChanged() {
    // Zero stands for "no top yet". The tops otherwise only grow, so this is the one place here
    // that lets the axes shrink again; without it a narrow packet would be drawn at the scale of
    // the broad one before it.
    momentumTop_ = 0.0;
    spreadsTop_ = 0.0;
}

void TAnalysisPlanner::FollowTheState() {
    const SimulationState& state = session_.State;
    // The choice of natural units belongs to the comparison because the kept tops are in chart
    // units: a top counted in one set of units means nothing in the other. The time is left out,
    // so playing on does not reset the axes.
    TFollowed now{state.PacketReady, session_.Overlays().NaturalLengths, state.Mass, state.SpringConstant,
                  state.Coefficients};
    if (now == followed_)
        return;
    // Remembered before the reset, so the next call with the same state returns early and the tops
    // survive from frame to frame.
    followed_ = std::move(now);
    PacketChanged();
}

// Worked out anew from the session at each call. A caller that needs several figures of one
// instant takes the result once and passes it on, as Traces does.
AnalysisReadouts TAnalysisPlanner::Readouts() const {
    const SimulationState& state = session_.State;
    return ReadoutsAt(state.Mass, state.SpringConstant, state.PacketReady, state.Coefficients, session_.Snapshot,
                      session_.Initial);
}

TReadoutPlan TAnalysisPlanner::ReadoutRows() const {
    return PlanReadouts(Readouts(), session_.Overlays().NaturalLengths, session_.StateCount());
}

// ---- Weights

// The weights before a watched collapse, beside those it left, while the
// collapsed state plays (until the next state or another oscillator): the
// weights do not change as a state plays, so the two compare at any instant.
// None when collapses are not watched.
namespace {

// Three things are needed: the session stops at collapses, a packet plays, and a measurement came
// before it. A state replaced by a quench does not count, as MeasuredBefore is then empty.
const TMeasuredState* WatchedCollapseOf(const TSession& session) {
    const auto& before = session.MeasuredBefore();
    return session.StopsAtCollapse() && session.State.PacketReady && before ? &*before : nullptr;
}

}  // namespace

bool TAnalysisPlanner::ShowsWeightsBefore() const { return WatchedCollapseOf(session_) != nullptr; }

// Unlike Traces and Momentum this keeps nothing between calls: the axes follow from the weights of
// the moment, so it can be const.
TChartPlan TAnalysisPlanner::Weights() const {
    const SimulationState& state = session_.State;
    const bool log = Options.LogScale;
    TChartPlan chart;
    chart.Name = "Weights of the eigenstates";
    chart.Title = "Weights |cₙ|²";
    chart.FileStem = "weights";
    const int states = session_.StateCount();
    // Returns exactly `states` entries: levels the expansion lacks count as zero and those beyond
    // are cut. std::norm is the squared magnitude, so a coefficient of 0.6i weighs 0.36.
    const auto weightsOf = [states](const Expansion& coefficients) {
        std::vector<double> weights(static_cast<std::size_t>(states), 0.0);
        for (int n = 0; n < std::min(states, coefficients.States()); ++n)
            weights[n] = std::norm(coefficients[n]);
        return weights;
    };
    // Without a packet the weights are zeros of the same length, so the code below needs no
    // separate path for the empty chart.
    const std::vector<double> weights = state.PacketReady ? weightsOf(state.Coefficients)
                                                          : std::vector<double>(static_cast<std::size_t>(states), 0.0);
    const TMeasuredState* collapse = WatchedCollapseOf(session_);
    const std::vector<double> before = collapse ? weightsOf(collapse->Coefficients) : std::vector<double>{};
    // A logarithm has no zero, so on the log axis small weights are lifted to the floor, which is
    // the axis' lower end; such a bar has no height.
    const double floor = log ? LogFloor : 0.0;
    // The legend names the bars only beside a collapse, where two sets have to be told apart.
    const auto barsOf = [&](std::string name, TRgb colour, const std::vector<double>& values) {
        TChartSeries bars = Series(std::move(name), TSeriesLook::Bars, colour, collapse != nullptr);
        for (int n = 0; n < states; ++n) {
            bars.X.push_back(n);
            bars.Y.push_back(std::max(values[n], floor));
        }
        return bars;
    };
    // The lowest level wins among equals. Entry 0 is read without a test, so there must be at
    // least one state.
    const auto largestOf = [states](const std::vector<double>& values) {
        int largest = 0;
        for (int n = 0; n < states; ++n)
            if (values[n] > values[largest])
                largest = n;
        return largest;
    };
    const int largest = largestOf(weights);
    if (collapse) {
        // Side by side, the faint ones first: an outcome's single bar hides none of them.
        TChartSeries earlier = barsOf("|cₙ|² before the collapse", BarBeforeColour, before);
        TChartSeries now = barsOf("|cₙ|² after", BarColour, weights);
        // The two sets meet at the level without overlapping: for n = 3 the earlier bar covers 2.6
        // to 3 and the later one 3 to 3.4.
        earlier.BarWidth = now.BarWidth = 0.4;
        earlier.BarOffset = -0.2;
        now.BarOffset = 0.2;
        chart.Series.push_back(std::move(earlier));
        chart.Series.push_back(std::move(now));
    } else {
        chart.Series.push_back(barsOf("|cₙ|²", BarColour, weights));
    }
    // The top is taken over both sets, so one threshold decides which levels are shown and neither
    // set runs out of the axis.
    double top = weights[largest];
    for (const double w : before)
        top = std::max(top, w);
    // The levels that matter, so a few bars are wide enough to count.
    int shown = LeastShownLevels;
    // Searches down from the highest level and stops at the first that matters in either set. If
    // that is n = 23, `shown` becomes 24. With no packet the top is 0, no weight lies above it,
    // and the least span of eleven levels stays. The raw weights are compared, not the floored
    // ones, so both scales show the same levels.
    for (int n = states - 1; n >= shown; --n)
        if (weights[n] > ShownWeightFraction * top || (collapse && before[n] > ShownWeightFraction * top)) {
            shown = n + 1;
            break;
        }
    // The axis starts and ends half a level outside, so the first and last bars are drawn whole.
    // With 24 levels shown it runs from -0.5 to 23.5 with a label at each fifth level.
    chart.X.Title = "n";
    // Some 30 px a label at the least chart width.
    chart.X.Ticks = {-0.5, shown - 0.5, shown <= 16 ? 2.0 : shown <= 40 ? 5.0 : 10.0, 0};
    if (log) {
        chart.Y.Title = "|cₙ|² (1, log scale)";
        // On a log axis AxisTickValues works from the two ends and LogLabelEvery; the interval
        // given here is not used there.
        chart.Y.Ticks = {LogFloor, 1.0, 1.0, 0};
        chart.Y.Log = true;
    } else {
        chart.Y.Title = "|cₙ|² (1)";
        // Leaves a twentieth free above the tallest bar. An empty chart gets a top of 1, since a
        // range from 0 to 0 could not be scaled.
        chart.Y.Ticks = RoundTicksFor(0.0, top > 0.0 ? top * 1.05 : 1.0);
    }
    if (state.PacketReady) {
        chart.Description = std::string("Bar chart of |c_n|²") + (log ? " on a log scale" : "") + ": the " +
                            std::to_string(states) + " states hold " +
                            BasisSharePercentText(BasisShare(state.Coefficients)) +
                            " % of the drawn packet; the largest, n = " +
                            std::to_string(largest) + ", is " + GeneralText(weights[largest], 2) + ".";
        if (collapse) {
            // Looked up separately, as a measurement can leave another level largest than the one
            // before it.
            const int largestBefore = largestOf(before);
            chart.Description += " Faint beside them, the weights before the collapse: the largest, n = " +
                                 std::to_string(largestBefore) + ", was " + GeneralText(before[largestBefore], 2) +
                                 ".";
        }
    } else {
        chart.Description =
            "Bar chart of |c_n|², the weight of each eigenstate n = 0 to " + std::to_string(states - 1) + NoneYet;
    }
    return chart;
}

// ---- Descriptions

TAnalysisDescriptions TAnalysisPlanner::TraceDescriptions(const AnalysisReadouts& r, bool natural,
                                                          const std::string& before) {
    // Fills two of the descriptions, those of the mean position and of phase space; Descriptions
    // adds the other three. `before` is appended as it is, so it is either empty or begins with a
    // space.
    TAnalysisDescriptions words;
    if (!r.HasPacket) {
        words.MeanPosition =
            std::string("Line chart of the mean position ⟨x⟩ and the classical particle's x over the last three "
                        "periods") +
            NoneYet;
        words.PhaseSpace = std::string("Phase-space path of ⟨x⟩ and ⟨p⟩ with the classical orbit") + NoneYet;
        return words;
    }
    // Takes SI values and converts them by the same scales as the readouts, so the spoken numbers
    // agree with the rows beside the chart.
    const auto shown = [&](double si, const char* unit) { return ShownQuantityText(si, unit, r.Scales, natural); };
    words.MeanPosition = "Line chart of the mean position ⟨x⟩ over the last three periods, with the classical "
                         "particle's x(t) dashed beside it; at t = " + shown(r.Time, "s") + ", ⟨x⟩ = " +
                         shown(r.State.XMean, "m") + " and the classical x = " + shown(r.Classical.Position, "m") +
                         "." +
                         before;
    words.PhaseSpace = "Phase-space path of (⟨x⟩, ⟨p⟩) over the last three periods on the dashed orbit of the "
                       "classical particle, which swings to ±" + shown(r.Classical.Amplitude, "m") +
                       "; now ⟨x⟩ = " +
                       shown(r.State.XMean, "m") + " and ⟨p⟩ = " + shown(r.State.PMean, "kg m/s") + "." + before;
    return words;
}

// `low` and `high` are momenta in SI. Without a packet they are not read, so callers may then pass
// zeros.
std::string TAnalysisPlanner::MomentumDescription(const AnalysisReadouts& r, bool natural, double low, double high) {
    if (!r.HasPacket)
        return std::string("Line chart of the momentum density |φ(p,t)|²") + NoneYet;
    const auto shown = [&](double si) { return ShownQuantityText(si, "kg m/s", r.Scales, natural); };
    return "Line chart of the momentum density |φ(p,t)|² from " + shown(low) + " to " + shown(high) + "; ⟨p⟩ = " +
           shown(r.State.PMean) + " and Δp = " + shown(r.State.PSd) + ".";
}

// Makes the words without building the trace or momentum charts, so it neither fills their points
// nor touches the kept axis tops. The weights' words do come from their whole chart.
TAnalysisDescriptions TAnalysisPlanner::Descriptions() const {
    const bool natural = session_.Overlays().NaturalLengths;
    const AnalysisReadouts r = Readouts();
    TAnalysisDescriptions words = TraceDescriptions(r, natural, EarlierText(session_));
    words.Weights = Weights().Description;
    const SimulationState& state = session_.State;
    // Stays at its default without a packet, when MomentumDescription does not look at it.
    MomentumRange range;
    if (r.HasPacket)
        range = MomentumChartRange(state.Coefficients, state.Mass, state.SpringConstant);
    words.Momentum = MomentumDescription(r, natural, range.Low, range.High);
    words.Spreads = SpreadsDescription(natural);
    return words;
}

// Depends on the units alone, so this text does not change while the animation plays.
std::string TAnalysisPlanner::SpreadsDescription(bool natural) {
    return natural
        ? "Line chart of Δx in ℓ, Δp in ħ/ℓ and Δx·Δp/(ħ/2) over the last three periods, t in periods T."
        : "Line chart of Δx and Δp in the ground state's spreads, and Δx·Δp/(ħ/2), over the last three periods.";
}

// ---- Traces

TTracePlans TAnalysisPlanner::Traces() {
    // Has to come first: spreadsTop_ is read and raised below and must belong to the state now
    // playing.
    FollowTheState();
    const SimulationState& state = session_.State;
    const bool natural = session_.Overlays().NaturalLengths;
    const AnalysisReadouts r = Readouts();
    const TChartUnits u = ChartUnitsOf(r.Scales, natural);
    const bool packet = r.HasPacket;
    // Set after a quench as well as after a measurement, whatever the name suggests.
    const TMeasuredState* measured = EarlierOf(session_);
    const double span = TracePeriods * r.Scales.Period;  // s

    TTracePlans plans;
    TChartPlan& mean = plans.MeanPosition;
    mean.Name = "Mean position over time";
    mean.Title = "Mean position over the last three periods";
    mean.FileStem = "mean-position";
    mean.X.Title = "t (" + u.TimeName + ")";
    mean.Y.Title = "x (" + u.LengthName + ")";
    TChartPlan& path = plans.PhaseSpace;
    path.Name = "Phase-space path";
    path.Title = "Phase space";
    path.FileStem = "phase-space";
    path.X.Title = "⟨x⟩ (" + u.LengthName + ")";
    path.Y.Title = "⟨p⟩ (" + u.MomentumName + ")";
    TChartPlan& spreads = plans.Spreads;
    spreads.Name = "Spreads over time";
    spreads.Title = "Spreads over the last three periods";
    spreads.FileStem = "spreads";
    spreads.X.Title = mean.X.Title;
    spreads.Y.Title = natural ? "ℓ, ħ/ℓ and 1" : "ground state = 1";
    spreads.Description = SpreadsDescription(natural);

    // The series are made before it is known whether there is anything to draw. Without a packet
    // the main ones go into the plans empty, and the legend stays as it will be later.
    TChartSeries meanLine = Series("⟨x⟩(t)", TSeriesLook::Line, StateColour);
    TChartSeries classicalLine = Series("classical x(t)", TSeriesLook::Dashed, ClassicalColour);
    TChartSeries meanEarlier = Series("⟨x⟩ before", TSeriesLook::Earlier, EarlierColour);
    TChartSeries meanMark = Series("measurement", TSeriesLook::Mark, MarkColour, false);
    TChartSeries pathEarlier = Series("before", TSeriesLook::Earlier, EarlierColour, false);
    TChartSeries pathLine = Series("(⟨x⟩, ⟨p⟩)", TSeriesLook::Line, StateColour);
    TChartSeries orbit = Series("classical orbit", TSeriesLook::Dashed, ClassicalColour);
    TChartSeries now = Series("now", TSeriesLook::Points, StateColour);
    // Indexed by `natural` as 0 or 1: the first row is for spreads in those of the ground state,
    // the second for the oscillator's units.
    const char* const spreadNames[2][3] = {{"Δx / (ℓ/√2)", "Δp / (ħ/ℓ√2)", "Δx·Δp / (ħ/2)"},
                                           {"Δx (ℓ)", "Δp (ħ/ℓ)", "Δx·Δp / (ħ/2)"}};
    std::vector<TChartSeries> spreadLines, spreadEarlier;
    for (int k = 0; k < 3; ++k) {
        spreadLines.push_back(Series(spreadNames[natural][k], TSeriesLook::Line, SpreadColours[k]));
        spreadEarlier.push_back(Series(spreadNames[natural][k], TSeriesLook::Earlier, SpreadColours[k], false));
    }
    TChartSeries spreadMark = Series("measurement", TSeriesLook::Mark, MarkColour);

    // Half the width of the axes, which are laid symmetrically about zero so that a swing to
    // either side fits.
    double xReach, pReach;  // in SI
    if (packet) {
        // The widest the state and the particle swing: the particle's amplitude in x,
        // and √(2mE) in p, with a margin; and the state a measurement collapsed
        // or a quench replaced, on its own oscillator.
        double xSwing = std::max(r.Classical.Amplitude, r.State.XSd);
        // Kinetic energy p²/2m cannot exceed the total, so √(2mE) bounds the swing of the mean
        // momentum.
        double pSwing = std::max(std::sqrt(2.0 * state.Mass * r.State.Energy), r.State.PSd);
        if (measured) {
            // Uses the earlier state's own mass and spring constant. After a quench they differ
            // from the present ones, and the same coefficients would mean another width and
            // energy.
            const StateObservables was =
                ObservablesOf(measured->Coefficients, measured->Mass, measured->SpringConstant);
            // Wanted for its amplitude alone, which is the same at any time on the orbit; hence
            // time 0.
            const ClassicalParticle swing =
                ClassicalAt(was.XMean, was.PMean, measured->Mass, measured->SpringConstant, 0.0);
            xSwing = std::max({xSwing, swing.Amplitude, was.XSd});
            pSwing = std::max({pSwing, std::sqrt(2.0 * measured->Mass * was.Energy), was.PSd});
        }
        xReach = 1.15 * xSwing;
        pReach = 1.15 * pSwing;
    } else {
        // The oscillator now set: the drawing area's reach in x, the classical
        // particle's momentum there in p.
        xReach = EmptyChartReach;
        // The largest momentum of a particle swinging to ±x on a spring is m·ω·x.
        pReach = EmptyChartReach * state.Mass * r.Scales.AngularFrequency;
    }
    mean.Y.Ticks = RoundTicksFor(-xReach / u.Length, xReach / u.Length);
    // Position is drawn upward in one chart and across in the other, on the same ticks, so a value
    // read in one can be found in the other.
    path.X.Ticks = mean.Y.Ticks;
    path.Y.Ticks = RoundTicksFor(-pReach / u.Momentum, pReach / u.Momentum);

    // The last three periods follow from the state alone: nothing is recorded;
    // before t = 0 the earlier state's on its own oscillator, so they run on across a quench.
    const TTraceObservables observed = TraceObservablesOf(session_, packet ? r.Time : 0.0, span, TracePoints);
    // Needed without a packet too: the time axis comes from it, while the observed states are read
    // only when a packet plays.
    const TTracePlan& plan = observed.Plan;
    mean.X.Ticks = TimeTicks(plan.AxisFrom / u.Time, plan.AxisTo / u.Time);
    spreads.X.Ticks = mean.X.Ticks;
    // Before a packet has set a top, the axis is made for the ground state's spread of 1 with the
    // usual tenth above it.
    double spreadTop = spreadsTop_ > 0.0 ? spreadsTop_ : 1.1;
    if (packet) {
        const std::vector<StateObservables>& history = observed.Playing;
        // The state at t = 0. The classical particle starts from its mean position and momentum
        // and is then followed by ClassicalAt, so both curves begin together.
        const StateObservables start = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
        // The ground state's spreads are ℓ/√2 and (ħ/ℓ)/√2.
        const double shrink = natural ? 1.0 : std::sqrt(2.0);
        const double xUnit = r.Scales.Length / shrink, pUnit = r.Scales.MomentumUnit / shrink;
        double top = 1.0;
        // Adds one instant to the three lines and raises the common top. It serves the playing and
        // the earlier state alike, so the axis has room for the dotted part too.
        const auto addSpreads = [&](std::vector<TChartSeries>& lines, double at, const StateObservables& o) {
            const double values[3] = {o.XSd / xUnit, o.PSd / pUnit, o.UncertaintyRatio};
            for (int k = 0; k < 3; ++k) {
                lines[k].X.push_back(at / u.Time);
                lines[k].Y.push_back(values[k]);
                top = std::max(top, values[k]);
            }
        };
        // history[i] is the state at plan.Times[i], in seconds; the classical curve is evaluated
        // at the same times, so the two lines can be compared point by point.
        for (std::size_t i = 0; i < plan.Times.size(); ++i) {
            const double at = plan.Times[i];
            meanLine.X.push_back(at / u.Time);
            meanLine.Y.push_back(history[i].XMean / u.Length);
            classicalLine.X.push_back(at / u.Time);
            classicalLine.Y.push_back(
                ClassicalAt(start.XMean, start.PMean, state.Mass, state.SpringConstant, at).Position / u.Length);
            pathLine.X.push_back(history[i].XMean / u.Length);
            pathLine.Y.push_back(history[i].PMean / u.Momentum);
            addSpreads(spreadLines, at, history[i]);
        }
        // The last point of the path is the present. Taking it requires at least one time in the
        // plan.
        now.X = {pathLine.X.back()};
        now.Y = {pathLine.Y.back()};
        if (!observed.Earlier.empty()) {
            const std::vector<StateObservables>& earlier = observed.Earlier;
            for (std::size_t i = 0; i < earlier.size(); ++i) {
                // Moves the earlier state's own clock onto the playing state's axis, where the
                // change from one to the other lies at t = 0.
                const double at = plan.EarlierTimes[i] + plan.EarlierShift;
                meanEarlier.X.push_back(at / u.Time);
                meanEarlier.Y.push_back(earlier[i].XMean / u.Length);
                pathEarlier.X.push_back(earlier[i].XMean / u.Length);
                pathEarlier.Y.push_back(earlier[i].PMean / u.Momentum);
                addSpreads(spreadEarlier, at, earlier[i]);
            }
            // Two points make a vertical line at t = 0 over the full height of the axis.
            meanMark.X = {0.0, 0.0};
            meanMark.Y = {mean.Y.Ticks.Low, mean.Y.Ticks.High};
        }
        // The classical particle's whole orbit, one period of ClassicalAt.
        for (int i = 0; i < OrbitPoints; ++i) {
            // The last index gives a whole period, which brings the particle back to its start and
            // closes the drawn ellipse.
            const ClassicalParticle c = ClassicalAt(start.XMean, start.PMean, state.Mass, state.SpringConstant,
                                                    r.Scales.Period * i / (OrbitPoints - 1));
            orbit.X.push_back(c.Position / u.Length);
            orbit.Y.push_back(c.Momentum / u.Momentum);
        }
        // Grows only within a packet, so the axis stands still as the spreads breathe.
        if (top * 1.1 > spreadsTop_)
            spreadsTop_ = top * 1.1;
        // With a largest spread of 2.0 the kept top is 2.2; a later frame that reaches 1.5 leaves
        // it there, one that reaches 2.1 raises it to 2.31.
        spreadTop = spreadsTop_;
        // Done after the top is settled, as the mark must reach the upper end of the axis. It is
        // computed by the same RoundTicksFor call as the axis below.
        if (!spreadEarlier[0].X.empty()) {
            spreadMark.X = {0.0, 0.0};
            spreadMark.Y = {0.0, RoundTicksFor(0.0, spreadTop).High};
        }
    }
    spreads.Y.Ticks = RoundTicksFor(0.0, spreadTop);

    mean.Series = {meanLine, classicalLine};
    path.Series = {pathLine, orbit, now};
    spreads.Series = spreadLines;
    // Added whenever there is an earlier state, even if none of its points fall in the span; its
    // legend entry then stands without a line.
    if (measured) {
        mean.Series.push_back(meanEarlier);
        mean.Series.push_back(meanMark);
        // Put first so that it is drawn first and the present path, the orbit and the dot lie over
        // it.
        path.Series.insert(path.Series.begin(), pathEarlier);
        spreads.Series.insert(spreads.Series.end(), spreadEarlier.begin(), spreadEarlier.end());
        spreads.Series.push_back(spreadMark);
    }

    const TAnalysisDescriptions words = TraceDescriptions(r, natural, EarlierText(session_));
    mean.Description = words.MeanPosition;
    path.Description = words.PhaseSpace;
    return plans;
}

// ---- Momentum

TChartPlan TAnalysisPlanner::Momentum() {
    // Must precede any use of momentumTop_, which is otherwise the top of the state or the units
    // before.
    FollowTheState();
    const SimulationState& state = session_.State;
    const bool natural = session_.Overlays().NaturalLengths;
    const OscillatorScales scales = ScalesOf(state.Mass, state.SpringConstant);
    const TChartUnits u = ChartUnitsOf(scales, natural);
    TChartPlan chart;
    chart.Name = "Momentum density";
    chart.Title = "Momentum density";
    chart.FileStem = "momentum";
    chart.X.Title = "p (" + u.MomentumName + ")";
    chart.Y.Title = "|φ(p,t)|² (" + u.PerMomentumName + ")";
    TChartSeries line = Series("|φ(p,t)|²", TSeriesLook::Line, StateColour, false);
    if (!state.PacketReady) {
        // The classical particle's momentum at the drawing area's edge, and
        // the ground state's peak momentum density.
        const double pReach = EmptyChartReach * state.Mass * scales.AngularFrequency / u.Momentum;
        chart.X.Ticks = RoundTicksFor(-pReach, pReach);
        // The ground state's density peaks at 1/(√π·ħ/ℓ), here counted per unit of the axis. In
        // natural units that is 1/√π, about 0.56, and the axis is made for about 0.62.
        const double groundPeak = u.Momentum / (std::sqrt(std::numbers::pi) * scales.MomentumUnit);
        chart.Y.Ticks = RoundTicksFor(0.0, 1.1 * groundPeak);
        chart.Series = {line};
        chart.Description = MomentumDescription(Readouts(), natural, 0.0, 0.0);
        return chart;
    }
    const MomentumRange range = MomentumChartRange(state.Coefficients, state.Mass, state.SpringConstant);
    // Evenly spaced with both ends of the range included.
    std::vector<double> momenta(MomentumPoints), densities;
    for (int i = 0; i < MomentumPoints; ++i)
        momenta[i] = range.Low + (range.High - range.Low) * i / (MomentumPoints - 1);
    // Takes the amplitudes of the session's snapshot, so the density is that of the instant shown,
    // while the range above comes from the state's coefficients.
    FillMomentumDensity(session_.Snapshot.Amplitudes(), state.Mass, state.SpringConstant, momenta, densities);
    // Starts from the kept top, so a lower density leaves it alone. A peak of 0.50 sets 0.55; the
    // axis then stands still until a density goes above 0.55, and 0.56 would set 0.616.
    double top = momentumTop_;
    for (int i = 0; i < MomentumPoints; ++i) {
        line.X.push_back(momenta[i] / u.Momentum);
        // A density is per momentum, so it is multiplied where the momentum is divided, which
        // keeps the area under the curve. With a unit of 1e-34 kg m/s, 5e33 per kg m/s becomes
        // 0.5.
        line.Y.push_back(densities[i] * u.Momentum);
        top = std::max(top, line.Y.back());
    }
    // Grows in steps of a tenth, so the axis rarely moves while the spread breathes.
    if (top > momentumTop_)
        momentumTop_ = top * 1.1;
    chart.X.Ticks = RoundTicksFor(range.Low / u.Momentum, range.High / u.Momentum);
    chart.Y.Ticks = RoundTicksFor(0.0, momentumTop_);
    chart.Series = {line};
    const AnalysisReadouts r = Readouts();
    chart.Description = MomentumDescription(r, natural, momenta.front(), momenta.back());
    return chart;
}

// ---- Copies

TChartPlan TAnalysisPlanner::CopiesHistogram(const TEnergyCopies* copies) const {
    TChartPlan chart;
    chart.Name = "Histogram of energy levels found beside the expected counts";
    chart.Title = "Energy levels found";
    chart.FileStem = "energy-copies";
    chart.X.Title = "level n";
    chart.Y.Title = "copies";
    const std::string what = "Histogram of the energy levels found in " + std::to_string(Copies) + " copies";
    // No copies, copies not yet measured and an empty range of levels give the same chart: axes
    // around one level, without series.
    if (!copies || !copies->Measured || copies->Last < copies->First) {
        chart.X.Ticks = {-0.5, 0.5, 1.0, 0};
        chart.Y.Ticks = CountTicksFor(1.0);
        chart.Description = what + ": empty until measured.";
        return chart;
    }
    const int low = copies->First, high = copies->Last;
    TChartSeries found = Series("Found", TSeriesLook::Bars, BarColour);
    TChartSeries expected =
        Series("Expected, " + std::to_string(Copies) + " |c_n|²/Σ|c_k|²", TSeriesLook::Bars, ExpectedColour);
    // Found on the left and expected on the right of each level, each 0.4 wide, so neither covers
    // the other.
    found.BarWidth = expected.BarWidth = 0.4;
    found.BarOffset = -0.2;
    expected.BarOffset = 0.2;
    double tallest = 0.0;
    std::string levels;
    for (int n = low; n <= high; ++n) {
        // Counts and Expected are indexed by the level itself, not by its distance from the first
        // one shown.
        const double count = static_cast<double>(copies->Counts[n]);
        found.X.push_back(n);
        found.Y.push_back(count);
        expected.X.push_back(n);
        expected.Y.push_back(copies->Expected[n]);
        tallest = std::max({tallest, count, copies->Expected[n]});
        // Levels that were expected but not found keep their bars in the chart and are left out of
        // the words, which would otherwise become a long list of zeros.
        if (copies->Counts[n] > 0)
            levels += (levels.empty() ? "" : "; ") + std::string("n = ") + std::to_string(n) + " found " +
                      std::to_string(copies->Counts[n]) + " times, expected " + FixedText(copies->Expected[n], 1);
    }
    // A label on every level would not fit: some 30 px a label at the least width.
    const int count = high - low + 1;
    // Levels 3 to 14 are twelve, so the step is 2; the ticks fall on multiples of the step, 4 to
    // 14, and not on the first level.
    chart.X.Ticks = {low - 0.5, high + 0.5, count <= 8 ? 1.0 : count <= 16 ? 2.0 : count <= 40 ? 5.0 : 10.0, 0};
    chart.Y.Ticks = CountTicksFor(tallest * 1.1);
    chart.Series = {found, expected};
    chart.Description = what + ": " + levels + ".";
    return chart;
}

// ---- Tables and SVG

namespace {

std::string Cell(double value) { return GeneralText(value, 6); }

}  // namespace

// Gives one of two shapes. Series on the same X become columns side by side; otherwise there is
// one row per point with the series' name in front. A chart with nothing drawn gets the headings
// of the second shape and no rows.
TChartTable ChartTable(const TChartPlan& chart) {
    TChartTable table;
    std::vector<const TChartSeries*> drawn;
    // Marks are lines to guide the eye, not data, and would by their two points alone prevent the
    // shared columns.
    for (const TChartSeries& series : chart.Series)
        if (series.Look != TSeriesLook::Mark && !series.X.empty())
            drawn.push_back(&series);
    // Compares X exactly, number by number. That suffices because series meant to share an axis
    // are filled from the same values; an earlier state's dotted part has other times and leads to
    // the long form.
    const bool sharedX = !drawn.empty() && std::all_of(drawn.begin(), drawn.end(), [&](const TChartSeries* s) {
        return s->X == drawn.front()->X;
    });
    if (sharedX) {
        table.Columns.push_back(chart.X.Title);
        // A lone series is headed by the axis title, which carries the unit; several are told
        // apart by their names.
        for (const TChartSeries* series : drawn)
            table.Columns.push_back(drawn.size() == 1 ? chart.Y.Title : series->Name);
        for (std::size_t i = 0; i < drawn.front()->X.size(); ++i) {
            std::vector<std::string> row{Cell(drawn.front()->X[i])};
            for (const TChartSeries* series : drawn)
                row.push_back(Cell(series->Y[i]));
            table.Rows.push_back(std::move(row));
        }
        return table;
    }
    table.Columns = {"series", chart.X.Title, chart.Y.Title};
    for (const TChartSeries* series : drawn)
        for (std::size_t i = 0; i < series->X.size(); ++i)
            table.Rows.push_back({series->Name, Cell(series->X[i]), Cell(series->Y[i])});
    return table;
}

namespace {

// Works byte by byte. This is sound for UTF-8, where no byte of a longer character equals one of
// these four signs, so texts such as "|cₙ|²" pass unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Colour(TRgb c) {
    return "rgb(" + std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue) + ")";
}

std::string Number(double value) { return FixedText(value, 2); }

}  // namespace

std::vector<double> AxisTickValues(const TChartAxis& axis) {
    std::vector<double> values;
    const TRoundTicks& t = axis.Ticks;
    // Steps down from the highest decade, so that one keeps its label however many are skipped,
    // and inserts at the front to return the values in rising order. From 1e-16 to 1 with a label
    // at each fourth decade: 1e-16, 1e-12, 1e-8, 1e-4, 1. A step below 1 is taken as 1, or the
    // loop would not end.
    if (axis.Log) {
        // The small allowance keeps a decade at the very end of the axis when its logarithm is off
        // by rounding.
        const int from = static_cast<int>(std::ceil(std::log10(t.Low) - 1e-9));
        const int to = static_cast<int>(std::floor(std::log10(t.High) + 1e-9));
        for (int e = to; e >= from; e -= std::max(1, axis.LogLabelEvery))
            values.insert(values.begin(), std::pow(10.0, e));
        return values;
    }
    // Written as a negation so that an interval that is not a number is refused as well as zero or
    // a negative one.
    if (!(t.Interval > 0.0) || !std::isfinite(t.Low) || !std::isfinite(t.High))
        return values;
    // Counts in whole multiples of the interval: from -0.5 to 10.5 by 2, k runs from 0 to 5 and
    // the ticks are 0 to 10. Multiplying each time avoids the error that repeated adding would
    // build up.
    const double first = std::ceil(t.Low / t.Interval - 1e-9), last = std::floor(t.High / t.Interval + 1e-9);
    // The limit of 200 bounds the work when the interval is tiny beside the span. Rounding up
    // -0.25 gives a negative zero, which is replaced so that no label can read "-0".
    for (double k = first; k <= last && values.size() < 200; ++k)
        values.push_back(k * t.Interval == 0.0 ? 0.0 : k * t.Interval);
    return values;
}

// Places the legend first, since its number of rows decides where the plot begins. Then it writes
// background, grid, frame and axis titles, the series clipped to the plot, and last the legend.
// SVG paints in the order written, so what comes later lies on top.
std::string ChartSvgFromPlan(const TChartPlan& chart, int width, int height) {
    constexpr double Left = 58, Right = 10, TitleHeight = 22, Bottom = 34, LegendRow = 14;
    // The legend in rows under the title, above the plot, so it hides no data;
    // a text's width guessed from its characters, 6.2 px each at 11 px.
    struct TEntry {
        const TChartSeries* Series;
        double Left;
        int Row;
    };
    // The entries point into chart.Series, which must not change while they are in use.
    std::vector<TEntry> entries;
    int rows = 0;
    double at = Left;
    for (const TChartSeries& s : chart.Series) {
        if (!s.InLegend || s.Name.empty())
            continue;
        // Counts characters, not bytes: in UTF-8 the bytes that continue a character have the form
        // 10xxxxxx and are passed over. "Δx" is three bytes and two characters.
        const double characters = static_cast<double>(std::count_if(s.Name.begin(), s.Name.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        // Twenty pixels for the sample and its gap, then the text: "classical x(t)" has 14
        // characters and takes about 107.
        const double entryWidth = 20 + 6.2 * characters;
        // An entry already at the left edge is not moved on, so one too wide for any row does not
        // leave an empty row above it.
        if (at > Left && at + entryWidth > width - Right) {
            ++rows;
            at = Left;
        }
        entries.push_back({&s, at, rows});
        at += entryWidth + 12;
    }
    // `rows` is the index of the last row, hence the added one: two rows put the plot's top at 22
    // + 2·14 = 50.
    const double Top = TitleHeight + (entries.empty() ? 0 : (rows + 1) * LegendRow);
    // At least one pixel each way, so a very small picture gives no negative sizes.
    const double plotWidth = std::max(1.0, width - Left - Right), plotHeight = std::max(1.0, height - Top - Bottom);
    // The part of the axis below a value, 0 at the low end and 1 at the high end. On a log axis
    // from 1e-16 to 1, 1e-8 gives 0.5; values under the low end are lifted to it, as zero has no
    // logarithm. Linear values outside the axis go beyond 0 or 1 and are cut by the clip path.
    const auto scaled = [](const TChartAxis& axis, double v) {
        if (axis.Log)
            return (std::log10(std::max(v, axis.Ticks.Low)) - std::log10(axis.Ticks.Low)) /
                   (std::log10(axis.Ticks.High) - std::log10(axis.Ticks.Low));
        const double span = axis.Ticks.High - axis.Ticks.Low;
        return span > 0.0 ? (v - axis.Ticks.Low) / span : 0.0;
    };
    const auto px = [&](double x) { return Left + scaled(chart.X, x) * plotWidth; };
    // SVG counts y downward, so the value is subtracted from the plot's lower edge.
    const auto py = [&](double y) { return Top + plotHeight - scaled(chart.Y, y) * plotHeight; };
    const auto label = [](const TChartAxis& axis, double v) {
        return axis.Log ? "1e" + std::to_string(static_cast<int>(std::lround(std::log10(v))))
                        : FixedText(v, axis.Ticks.Decimals);
    };
    // The chart's texts are escaped wherever they enter the document; a bare "<" or "&" in a title
    // would make it unreadable as XML.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(height) +
                      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"11\">\n<title>" +
                      Escaped(chart.Title) + "</title>\n<desc>" + Escaped(chart.Description) + "</desc>\n" +
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<text x=\"" + Number(width / 2.0) +
                      "\" y=\"15\" text-anchor=\"middle\">" + Escaped(chart.Title) + "</text>\n";
    for (const double x : AxisTickValues(chart.X))
        svg += "<line x1=\"" + Number(px(x)) + "\" y1=\"" + Number(Top) + "\" x2=\"" + Number(px(x)) + "\" y2=\"" +
               Number(Top + plotHeight) + "\" stroke=\"#ddd\"/><text x=\"" + Number(px(x)) + "\" y=\"" +
               Number(Top + plotHeight + 14) + "\" text-anchor=\"middle\">" + Escaped(label(chart.X, x)) + "</text>\n";
    for (const double y : AxisTickValues(chart.Y))
        svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + Number(py(y)) + "\" x2=\"" + Number(Left + plotWidth) +
               "\" y2=\"" + Number(py(y)) + "\" stroke=\"#ddd\"/><text x=\"" + Number(Left - 3) + "\" y=\"" +
               Number(py(y) + 4) + "\" text-anchor=\"end\">" + Escaped(label(chart.Y, y)) + "</text>\n";
    svg += "<rect x=\"" + Number(Left) + "\" y=\"" + Number(Top) + "\" width=\"" + Number(plotWidth) + "\" height=\"" +
           Number(plotHeight) + "\" fill=\"none\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + Number(Left + plotWidth / 2) + "\" y=\"" + Number(height - 4.0) +
           "\" text-anchor=\"middle\">" +
           Escaped(chart.X.Title) + "</text>\n";
    svg += "<text transform=\"translate(12 " + Number(Top + plotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + Escaped(chart.Y.Title) + "</text>\n";
    // Keeps lines and bars that leave the axes from running over the labels; the group is closed
    // before the legend, which lies outside the plot.
    svg += "<defs><clipPath id=\"plot\"><rect x=\"" + Number(Left) + "\" y=\"" + Number(Top) + "\" width=\"" +
           Number(plotWidth) + "\" height=\"" + Number(plotHeight) +
           "\"/></clipPath></defs>\n<g clip-path=\"url(#plot)\">\n";
    for (const TChartSeries& s : chart.Series) {
        const std::string colour = Colour(s.Colour);
        if (s.Look == TSeriesLook::Bars) {
            for (std::size_t i = 0; i < s.X.size(); ++i) {
                // Offset and width are in axis units and pass through the scale, so bars grow with
                // the space per level. They are drawn at least one pixel wide, or many levels
                // would make them vanish.
                const double left = px(s.X[i] + s.BarOffset - s.BarWidth / 2);
                const double right = px(s.X[i] + s.BarOffset + s.BarWidth / 2);
                // Bars stand on the plot's lower edge, whatever value the axis starts at.
                const double top = py(s.Y[i]), base = Top + plotHeight;
                svg += "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" +
                       Number(std::max(1.0, right - left)) + "\" height=\"" + Number(std::max(0.0, base - top)) +
                       "\" fill=\"" + colour + "\"/>\n";
            }
        } else if (s.Look == TSeriesLook::Points) {
            for (std::size_t i = 0; i < s.X.size(); ++i)
                svg += "<circle cx=\"" + Number(px(s.X[i])) + "\" cy=\"" + Number(py(s.Y[i])) + "\" r=\"4\" fill=\"" +
                       colour + "\"/>\n";
        } else if (!s.X.empty()) {
            // Solid, dashed, dotted and mark series are all one polyline and differ in stroke. An
            // empty series writes nothing, though its legend entry remains.
            svg += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
                   (s.Look == TSeriesLook::Mark ? "1" : "2") + "\"" +
                   (s.Look == TSeriesLook::Dashed ? " stroke-dasharray=\"6 3\""
                    : s.Look == TSeriesLook::Earlier ? " stroke-dasharray=\"2 2\"" : "") +
                   " points=\"";
            for (std::size_t i = 0; i < s.X.size(); ++i)
                svg += (i ? " " : "") + Number(px(s.X[i])) + "," + Number(py(s.Y[i]));
            svg += "\"/>\n";
        }
    }
    svg += "</g>\n";
    for (const TEntry& entry : entries) {
        // The middle of the row's sample: 27 for the first row and 41 for the second. The text's
        // baseline lies 4 lower, which centres it on the sample.
        const double y = TitleHeight + entry.Row * LegendRow + LegendRow / 2 - 2;
        // Its sample as the series draws: a disc, a bar or a stretch of line.
        const std::string colour = Colour(entry.Series->Colour);
        if (entry.Series->Look == TSeriesLook::Points)
            svg += "<circle cx=\"" + Number(entry.Left + 8) + "\" cy=\"" + Number(y) + "\" r=\"3.5\" fill=\"" +
                   colour + "\"/>";
        else if (entry.Series->Look == TSeriesLook::Bars)
            svg += "<rect x=\"" + Number(entry.Left + 3) + "\" y=\"" + Number(y - 5) +
                   "\" width=\"10\" height=\"10\" fill=\"" +
                   colour + "\"/>";
        else
            svg += "<line x1=\"" + Number(entry.Left) + "\" y1=\"" + Number(y) + "\" x2=\"" + Number(entry.Left + 16) +
                   "\" y2=\"" + Number(y) + "\" stroke=\"" + colour + "\" stroke-width=\"2\"" +
                   (entry.Series->Look == TSeriesLook::Dashed    ? " stroke-dasharray=\"6 3\""
                    : entry.Series->Look == TSeriesLook::Earlier ? " stroke-dasharray=\"2 2\""
                                                                 : "") +
                   "/>";
        svg += "<text x=\"" + Number(entry.Left + 20) + "\" y=\"" + Number(y + 4) + "\">" +
               Escaped(entry.Series->Name) +
               "</text>\n";
    }
    return svg + "</svg>\n";
}

// ---- Pacing

bool TAnalysisPacing::TPart::DueAt(double now, double interval) {
    // Due when something changed and either nothing was drawn yet or more than the interval has
    // passed: drawn at 1000 with an interval of 100, it is not due at 1100 but is at 1101. A
    // refusal leaves Behind set, so the change is drawn later instead of being lost.
    if (!Behind || (DrawnAt && now - *DrawnAt <= interval))
        return false;
    // Saying yes already records the drawing, so whoever asks must then draw.
    Behind = false;
    DrawnAt = now;
    return true;
}

// Leaves the times of the last drawing alone, so a stream of changes is drawn no faster than the
// intervals allow.
void TAnalysisPacing::Changed() {
    for (TPart* part : {&readouts_, &traces_, &momentum_, &descriptions_})
        part->Behind = true;
}

// For a change that should be seen at once: forgetting the last drawing makes the four parts due
// at the next call of Due, whatever their intervals.
void TAnalysisPacing::ChangedNow() {
    for (TPart* part : {&readouts_, &traces_, &momentum_, &descriptions_}) {
        part->Behind = true;
        part->DrawnAt.reset();
    }
}

// Each part is judged by its own interval, so a slow one does not hold back a fast one. The call
// marks the parts it returns as drawn; asking twice for the same moment gives them once.
TAnalysisParts TAnalysisPacing::Due(double nowMs) {
    TAnalysisParts parts;
    parts.Readouts = readouts_.DueAt(nowMs, ReadoutIntervalMs);
    parts.Traces = traces_.DueAt(nowMs, TraceIntervalMs);
    parts.Momentum = momentum_.DueAt(nowMs, MomentumIntervalMs);
    parts.Descriptions = descriptions_.DueAt(nowMs, DescriptionIntervalMs);
    return parts;
}

// For parts drawn without having been asked for through Due. It clears their change and restarts
// their interval, so they are not drawn again straight away.
void TAnalysisPacing::Drawn(TAnalysisParts parts, double nowMs) {
    const std::pair<bool, TPart*> all[] = {
        {parts.Readouts, &readouts_},
        {parts.Traces, &traces_},
        {parts.Momentum, &momentum_},
        {parts.Descriptions, &descriptions_}};
    for (const auto& [drawn, part] : all)
        if (drawn) {
            part->Behind = false;
            part->DrawnAt = nowMs;
        }
}

// True while a change still waits for its interval. The caller must then ask Due again later, or
// the last change before a standstill would not be shown.
bool TAnalysisPacing::Behind() const {
    return readouts_.Behind || traces_.Behind || momentum_.Behind || descriptions_.Behind;
}
