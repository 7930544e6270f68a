#pragma once

// What the Analysis shows, as plain data every shell only draws: the readout
// rows (caption for the eye, words for the ear, value and unit in SI or in
// the oscillator's own units), and each chart's series, axes with round
// ticks, title and one description, the copies' histogram with its summary.
// The traces over time are worked out for their whole three periods from the
// state alone, so they are the same whenever and however often they are
// asked for. TAnalysisPacing says which parts a tick of a shell's clock is
// due to redraw, so the desktop and the page redraw at one pace.

#include "EnergyCopies.h"
#include "FramePlan.h"
#include "Readouts.h"
#include "RoundTicks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSession;

// "1.23457 × 10⁻¹⁷ m": six significant digits, a power of ten only outside
// 0.001 … 10000; a pure number (unit "" or "1") has no unit written.
std::string ShownQuantityText(double value, std::string_view unit);
// In SI, or where `natural` and it has one, in the oscillator's unit ("0.5 ħω").
std::string ShownQuantityText(double si, std::string_view siUnit, const OscillatorScales& scales, bool natural);

// The caption of a readout's label ("Mean position ⟨x⟩" for "x_mean") and
// the words a screen reader says for it ("mean position"); a label not
// known is its own caption and words.
std::string ReadoutCaption(std::string_view label);
std::string ReadoutSpokenLabel(std::string_view label);

struct TAnalysisOptions {
    bool Natural = false;   // times in T, lengths in ℓ, energies in ħω, momenta in ħ/ℓ
    bool LogScale = false;  // the weights on a log scale
};

struct TReadoutPlanRow {
    std::string Key;      // the clipboard's label: "x_mean"
    std::string Caption;  // "Mean position ⟨x⟩": what the eye reads
    std::string Spoken;   // "mean position": what a screen reader says for the caption
    double Si = 0.0;      // the value in SI; NaN for none
    std::string SiUnit;   // "1" for a pure number
    std::string Value;    // "1.20000", "—" for none
    std::string Unit;     // "× 10⁻³⁴ J", "ħω"; empty for a pure number or none
    std::string SpokenValue;  // value and unit in words: "1.2 times 10 to the minus 34 joules"

    bool operator==(const TReadoutPlanRow&) const = default;
};

struct TReadoutPlan {
    bool HasPacket = false;
    // The state's rows (the oscillator's first, then the state's and the
    // classical particle's turning point), and the drawn Gaussian's own,
    // "—" where the state was not drawn. The two share their powers of ten.
    std::vector<TReadoutPlanRow> State, Drawn;
    std::string ShareText;      // "Σ|cₙ|² = 0.999", empty without a packet
    std::string ShareSentence;  // while the basis holds under 99 %; else empty
    std::string Clipboard;      // ReadoutClipboardText
};

// A row per line. Quantities of one unit share one power of ten, chosen from
// the largest of them, so neighbouring rows compare at a glance; pure
// numbers each have their own. A value that rounds to zero has no sign.
std::vector<TReadoutPlanRow> PlanReadoutRows(const std::vector<ReadoutLine>& lines, const OscillatorScales& scales,
                                             bool natural);
// `states`: how many eigenstates the basis has.
TReadoutPlan PlanReadouts(const AnalysisReadouts& readouts, bool natural, int states = DefaultStateCount);

enum class TSeriesLook {
    Line,     // solid
    Dashed,   // the classical particle's
    Earlier,  // dotted: the state a measurement collapsed, before it
    Mark,     // a thin vertical line at the measurement
    Bars,     // a bar at each x, BarWidth wide, BarOffset off it
    Points,   // a disc at each point
};

struct TChartSeries {
    std::string Name;  // the legend's entry
    TSeriesLook Look = TSeriesLook::Line;
    TRgb Colour;
    bool InLegend = true;
    std::vector<double> X, Y;  // in the axes' units
    double BarWidth = 0.8, BarOffset = 0.0;
};

struct TChartAxis {
    std::string Title;  // "t (s)", with its unit
    TRoundTicks Ticks;  // the range, and round ticks within it
    bool Log = false;   // decades from Low to High, a label every LogLabelEvery of them
    int LogLabelEvery = 4;
};

struct TChartPlan {
    std::string Name;         // what the chart is, for a screen reader: "Mean position over time"
    std::string Title;        // over the plot
    std::string FileStem;     // a saved chart's file: "zerthane-<stem>.png"
    std::string Description;  // one sentence of what it shows now
    TChartAxis X, Y;
    std::vector<TChartSeries> Series;
};

// The values an axis is ticked and labelled at: the multiples of its
// interval within its range, or on a log axis every LogLabelEvery-th decade.
std::vector<double> AxisTickValues(const TChartAxis& axis);

// A chart's numbers as a table: a column per axis and series where all
// the series share their x, else a row per point with the series named.
struct TChartTable {
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
};
TChartTable ChartTable(const TChartPlan& chart);

// The chart as an SVG document `width` × `height` px, drawn from the plan.
std::string ChartSvgFromPlan(const TChartPlan& chart, int width, int height);

// The traces of the last three periods: ⟨x⟩(t) beside the classical x(t),
// the path (⟨x⟩, ⟨p⟩) on the classical orbit, Δx(t), Δp(t) and Δx·Δp/(ħ/2).
struct TTracePlans {
    TChartPlan MeanPosition, PhaseSpace, Spreads;
};

// Each chart's description alone, for a shell that tells them at their own pace.
struct TAnalysisDescriptions {
    std::string Weights, MeanPosition, PhaseSpace, Momentum, Spreads;
};

// Plans of one session's Analysis. It keeps what must not jump while a
// packet plays: the momentum density's and the spreads' axes grow, never
// shrink, until the next packet, another oscillator or other units, which it
// notices itself.
class TAnalysisPlanner {
public:
    static constexpr double TracePeriods = 3.0;
    static constexpr int TracePoints = 151;     // over the three periods: 50 a period draw a smooth sine
    static constexpr int OrbitPoints = 201;
    static constexpr int MomentumPoints = 200;
    static constexpr int Copies = 1000;

    explicit TAnalysisPlanner(const TSession& session) : session_(session) {}

    TAnalysisOptions Options;

    // A new packet, none, or another oscillator: the growing axes start afresh.
    void PacketChanged();

    AnalysisReadouts Readouts() const;  // at the session's last snapshot
    TReadoutPlan ReadoutRows() const;
    TChartPlan Weights() const;
    // Whether the weights chart has the bars before a watched collapse beside
    // the present ones: while the collapsed state plays with collapses watched.
    // A shell redraws the weights when it changes (the option can be toggled).
    bool ShowsWeightsBefore() const;
    TTracePlans Traces();
    TChartPlan Momentum();
    TChartPlan CopiesHistogram(const TEnergyCopies* copies) const;  // none measured yet: null
    TAnalysisDescriptions Descriptions() const;

private:
    void FollowTheState();  // a new packet, oscillator or units: PacketChanged
    // `before`: what the dotted part before t = 0 is, or empty.
    static TAnalysisDescriptions TraceDescriptions(const AnalysisReadouts& r, bool natural, const std::string& before);
    static std::string MomentumDescription(const AnalysisReadouts& r, bool natural, double low, double high);
    static std::string SpreadsDescription(bool natural);

    const TSession& session_;
    double momentumTop_ = 0.0;  // per shown unit
    double spreadsTop_ = 0.0;
    // What the growing axes grew for.
    struct TFollowed {
        bool PacketReady = false, Natural = false;
        double Mass = 0.0, SpringConstant = 0.0;
        Expansion Coefficients{};
        bool operator==(const TFollowed&) const = default;
    } followed_;
};

// Which parts of the Analysis a tick of a shell's clock redraws: each only
// when something changed since it was drawn, and no more often than its
// pace: the readouts twice a second, the traces five times, the momentum
// density ten times, the descriptions (what a screen reader is told) once.
struct TAnalysisParts {
    bool Readouts = false, Traces = false, Momentum = false, Descriptions = false;
    bool Any() const { return Readouts || Traces || Momentum || Descriptions; }
};

class TAnalysisPacing {
public:
    static constexpr double ReadoutIntervalMs = 500;
    static constexpr double TraceIntervalMs = 200;
    static constexpr double MomentumIntervalMs = 100;
    static constexpr double DescriptionIntervalMs = 1000;

    // A new instant was drawn: every part is behind.
    void Changed();
    // A new packet or new units: every part is due at once.
    void ChangedNow();
    // What is due at `nowMs` (any steady clock, ms); those parts count as drawn then.
    TAnalysisParts Due(double nowMs);
    // Whether a part changed since it was drawn: a later tick has work.
    bool Behind() const;
    // `parts` were drawn at `nowMs` out of turn, all of what there was.
    void Drawn(TAnalysisParts parts, double nowMs);

private:
    struct TPart {
        bool Behind = true;
        std::optional<double> DrawnAt;
        bool DueAt(double now, double interval);
    };
    TPart readouts_, traces_, momentum_, descriptions_;
};
