// The Analysis plan against closed forms: the ground state's readouts, a
// coherent packet's traces (⟨x⟩(t) = x0 cos ωt, its path on the classical
// ellipse, spreads at the ground state's), round ticks on every value axis,
// a table behind every chart, and the pacing of the redraws.

#include "AnalysisPlan.h"
#include "OscillatorScales.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

const TReadoutPlanRow& Row(const std::vector<TReadoutPlanRow>& rows, const std::string& key) {
    for (const TReadoutPlanRow& row : rows)
        if (row.Key == key)
            return row;
    ADD_FAILURE() << "no row " << key;
    return rows.front();
}

// The shown value back as a number in the shown unit, its power of ten applied.
double ShownValue(const TReadoutPlanRow& row) {
    double value = std::stod(row.Value);
    if (const std::size_t at = row.Unit.find("10"); row.Unit.rfind("×", 0) == 0 && at != std::string::npos) {
        static const std::string Digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        std::string rest = row.Unit.substr(at + 2);
        int sign = 1, exponent = 0;
        if (rest.rfind("⁻", 0) == 0) {
            sign = -1;
            rest = rest.substr(std::string("⁻").size());
        }
        for (bool more = true; more;) {
            more = false;
            for (int d = 0; d < 10; ++d)
                if (rest.rfind(Digits[d], 0) == 0) {
                    exponent = exponent * 10 + d;
                    rest = rest.substr(Digits[d].size());
                    more = true;
                }
        }
        value *= std::pow(10.0, sign * exponent);
    }
    return value;
}

const TChartSeries& SeriesOf(const TChartPlan& chart, const std::string& name) {
    for (const TChartSeries& series : chart.Series)
        if (series.Name == name)
            return series;
    ADD_FAILURE() << chart.Title << " has no series " << name;
    return chart.Series.front();
}

}  // namespace

TEST(AnalysisPlan, GroundStateReadoutsAreItsClosedFormsInSiAndInNaturalUnits) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(0);
    session.SetTime(0.3);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    TAnalysisPlanner planner(session);
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    const struct {
        const char* key;
        double si;        // closed form
        double natural;   // in the oscillator's unit
        const char* naturalUnit;
    } cases[] = {
        {"t", 0.3, 0.3 / scales.Period, "T"},
        {"E", scales.EnergyQuantum / 2, 0.5, "ħω"},
        {"E_over_hbar_omega", 0.5, 0.5, ""},
        {"x_mean", 0.0, 0.0, "ℓ"},
        {"x_sd", scales.Length / std::sqrt(2.0), 1 / std::sqrt(2.0), "ℓ"},
        {"p_sd", scales.MomentumUnit / std::sqrt(2.0), 1 / std::sqrt(2.0), "ħ/ℓ"},
        {"uncertainty_ratio", 1.0, 1.0, ""},
        {"basis_share", 1.0, 1.0, ""},
    };
    for (const bool natural : {false, true}) {
        TOverlayOptions overlays = session.Overlays();
        overlays.NaturalLengths = natural;  // the session's option of units
        session.SetOverlays(overlays);
        const TReadoutPlan plan = planner.ReadoutRows();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (natural ? " natural" : " SI"));
            const TReadoutPlanRow& row = Row(plan.State, c.key);
            EXPECT_NEAR(row.Si, c.si, 1e-9 * std::max(std::abs(c.si), scales.Length));
            const double expected = natural ? c.natural : c.si;
            // Six significant digits of the largest of its unit.
            const double scale = std::max(std::abs(expected), natural ? 1.0 : std::abs(c.si) + 1e-40);
            EXPECT_NEAR(ShownValue(row), expected, 1e-5 * scale);
            if (natural) {
                EXPECT_NE(row.Unit.find(c.naturalUnit), std::string::npos) << row.Unit;
            }
        }
        // An eigenstate was not drawn: its Gaussian's rows say so.
        for (const TReadoutPlanRow& row : plan.Drawn)
            EXPECT_EQ(row.Value, "—") << row.Key;
    }
    const TReadoutPlan plan = planner.ReadoutRows();
    const TReadoutPlanRow& mean = Row(plan.State, "x_mean");
    EXPECT_EQ(mean.Caption, "Mean position ⟨x⟩");
    EXPECT_EQ(mean.Spoken, "mean position");  // words a screen reader says, not the bare symbol
    EXPECT_EQ(mean.Value, "0.00000");          // no "-0": a zero has no sign
    const TReadoutPlanRow& energy = Row(plan.State, "E");
    EXPECT_EQ(energy.SpokenValue, "0.50000 h-bar omega");  // natural units are on: in words, not "h stroke"
    TOverlayOptions si = session.Overlays();
    si.NaturalLengths = false;
    session.SetOverlays(si);
    const TReadoutPlan inSi = planner.ReadoutRows();
    // The unit's shared power of ten in words, not "10⁻ cubed⁴".
    const std::string spread = Row(inSi.State, "p_sd").SpokenValue;
    EXPECT_EQ(spread.find("10⁻"), std::string::npos) << spread;
    EXPECT_NE(spread.find("times 10 to the minus 34"), std::string::npos) << spread;
}

TEST(AnalysisPlan, CoherentPacketTracesFollowTheClassicalParticleForThreeWholePeriods) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapeCoherentPacketAt(-1.2);
    session.PlayShapedPacket(TInitialKind::Coherent);
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    session.SetTime(4.5 * scales.Period);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    TAnalysisPlanner planner(session);
    const TTracePlans traces = planner.Traces();
    const double x0 = -1.2, omega = scales.AngularFrequency, m = session.State.Mass;

    const TChartSeries& mean = SeriesOf(traces.MeanPosition, "⟨x⟩(t)");
    ASSERT_EQ(mean.X.size(), static_cast<std::size_t>(TAnalysisPlanner::TracePoints));
    // The whole three periods at once, up to now.
    EXPECT_NEAR(mean.X.front(), 1.5 * scales.Period, 1e-12);
    EXPECT_NEAR(mean.X.back(), 4.5 * scales.Period, 1e-12);
    for (std::size_t i = 0; i < mean.X.size(); ++i)
        EXPECT_NEAR(mean.Y[i], x0 * std::cos(omega * mean.X[i]), 1e-6) << "t = " << mean.X[i];
    const TChartSeries& classical = SeriesOf(traces.MeanPosition, "classical x(t)");
    for (std::size_t i = 0; i < classical.X.size(); ++i)
        EXPECT_NEAR(classical.Y[i], x0 * std::cos(omega * classical.X[i]), 1e-6);

    // (⟨x⟩, ⟨p⟩) on the ellipse (x/x0)² + (p/(m ω x0))² = 1, ⟨p⟩ in the axis' power of ten.
    const TChartSeries& path = SeriesOf(traces.PhaseSpace, "(⟨x⟩, ⟨p⟩)");
    const double pUnit = std::pow(10.0, std::floor(std::log10(scales.MomentumUnit)));
    for (std::size_t i = 0; i < path.X.size(); ++i)
        EXPECT_NEAR(std::hypot(path.X[i] / x0, path.Y[i] * pUnit / (m * omega * x0)), 1.0, 1e-5);

    // A coherent packet keeps the ground state's spreads: three lines at 1.
    for (const char* name : {"Δx / (ℓ/√2)", "Δp / (ħ/ℓ√2)", "Δx·Δp / (ħ/2)"})
        for (const double y : SeriesOf(traces.Spreads, name).Y)
            EXPECT_NEAR(y, 1.0, 1e-6) << name;

    // The same chart asked for twice is the same: nothing is recorded between.
    EXPECT_EQ(planner.Traces().MeanPosition.Series.front().Y, mean.Y);
    EXPECT_NE(traces.MeanPosition.Description.find("⟨x⟩ = "), std::string::npos);
}

TEST(AnalysisPlan, EveryValueAxisIsTickedAtRoundMultiplesAndEveryChartHasATable) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapePacket(120, 200);
    session.ReleasePacket();
    session.SetTime(0.7);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    TAnalysisPlanner planner(session);
    TEnergyCopies copies = MeasureEnergyCopies(session.State, session.StartMeasurement(), TAnalysisPlanner::Copies);
    ASSERT_TRUE(copies.Measured);
    const TTracePlans traces = planner.Traces();
    const TChartPlan charts[] = {planner.Weights(),  traces.MeanPosition, traces.PhaseSpace, traces.Spreads,
                                 planner.Momentum(), planner.CopiesHistogram(&copies)};
    const auto isRound = [](double interval) {
        const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval) + 1e-9));
        return std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9;
    };
    for (const TChartPlan& chart : charts) {
        SCOPED_TRACE(chart.Title);
        EXPECT_FALSE(chart.Description.empty());
        EXPECT_FALSE(chart.FileStem.empty());
        for (const TChartAxis* axis : {&chart.X, &chart.Y}) {
            EXPECT_LT(axis->Ticks.Low, axis->Ticks.High) << axis->Title;
            EXPECT_TRUE(isRound(axis->Ticks.Interval)) << axis->Title << " every " << axis->Ticks.Interval;
            const std::vector<double> ticks = AxisTickValues(*axis);
            EXPECT_GE(ticks.size(), 2u) << axis->Title;
            EXPECT_LE(ticks.size(), 11u) << axis->Title;
        }
        const TChartTable table = ChartTable(chart);
        EXPECT_GE(table.Columns.size(), 2u);
        EXPECT_FALSE(table.Rows.empty());
        for (const auto& row : table.Rows)
            ASSERT_EQ(row.size(), table.Columns.size());
        // The SVG draws every line the plan has, and every bar.
        const std::string svg = ChartSvgFromPlan(chart, 380, 210);
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        std::size_t lines = 0, bars = 0;
        for (const TChartSeries& series : chart.Series) {
            if (series.Look == TSeriesLook::Bars)
                bars += series.X.size();
            else if (series.Look != TSeriesLook::Points && !series.X.empty())
                ++lines;
        }
        const auto count = [&](const std::string& tag) {
            std::size_t found = 0;
            for (std::size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1))
                ++found;
            return found;
        };
        EXPECT_EQ(count("<polyline"), lines);
        EXPECT_GE(count("<rect"), bars);
    }
    // The histogram's table: a row per charted level, found beside expected.
    const TChartTable levels = ChartTable(charts[5]);
    EXPECT_EQ(levels.Columns.size(), 3u);
    EXPECT_EQ(levels.Rows.size(), static_cast<std::size_t>(copies.Last - copies.First + 1));
}

TEST(AnalysisPlan, MomentumAxisGrowsOnlyUntilTheNextPacket) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapePacket(150, 60);  // narrow: its momentum spread breathes
    session.ReleasePacket();
    TAnalysisPlanner planner(session);
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    double top = 0.0;
    for (int eighth = 0; eighth <= 8; ++eighth) {
        session.SetTime(eighth * scales.Period / 8);
        ASSERT_TRUE(session.TakeFrameSnapshot());
        const double high = planner.Momentum().Y.Ticks.High;
        EXPECT_GE(high, top) << eighth;
        top = high;
    }
    session.PlayEigenstate(0);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_LT(planner.Momentum().Y.Ticks.High, top);
}

TEST(AnalysisPacing, EachPartIsRedrawnOnlyWhenBehindAndAtItsOwnPace) {
    TAnalysisPacing pacing;
    const auto parts = [](const TAnalysisParts& p) {
        return std::string(p.Readouts ? "R" : "") + (p.Traces ? "T" : "") + (p.Momentum ? "M" : "") +
               (p.Descriptions ? "D" : "");
    };
    EXPECT_EQ(parts(pacing.Due(0)), "RTMD");  // the first tick draws everything
    EXPECT_EQ(parts(pacing.Due(5000)), "");    // nothing changed since
    const struct {
        double at;  // ms: a frame at it, then a tick
        const char* due;
    } frames[] = {{50, ""}, {101, "M"}, {150, ""}, {201, "T"}, {450, "TM"}, {501, "R"}, {1001, "TMD"}, {1100, "R"}};
    for (const auto& f : frames) {
        pacing.Changed();
        EXPECT_EQ(parts(pacing.Due(f.at)), f.due) << f.at;
    }
    pacing.ChangedNow();  // new units: at once
    EXPECT_EQ(parts(pacing.Due(1150)), "RTMD");
}

TEST(ShownQuantityText, RoundsToSixDigitsWithAPowerOnlyOutsideTheReadableRange) {
    const struct {
        double value;
        const char* unit;
        const char* shown;
    } cases[] = {
        {1.23456789e-17, "m", "1.23457 × 10⁻¹⁷ m"},
        {9.999996e-5, "s", "1.00000 × 10⁻⁴ s"},  // the mantissa rounds up into the next power
        {-9.9999996e-4, "1", "-1.00000 × 10⁻³"},
        {9.99999e-4, "J", "9.99999 × 10⁻⁴ J"},
        {12345.6, "m", "1.23456 × 10⁴ m"},
        {0.5, "m", "0.5 m"},
        {0.0, "m", "0 m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownQuantityText(c.value, c.unit), c.shown) << c.value;
}

// Rows as the readout tables show them: a value that rounds to zero reads
// "0.00000", never "-0.00000"; rows of a unit share their power of ten, and
// each pure number keeps its own power and decimals.
TEST(PlanReadoutRows, ZeroHasNoSignAndPureNumbersKeepTheirOwnPower) {
    const OscillatorScales scales = ScalesOf(1e-34, 4e-34);
    const std::vector<ReadoutLine> lines = {
        {"x", -1e-9, "m"}, {"y", 1.25, "m"}, {"share", 0.47, "1"}, {"energy", 12345.6, "1"}, {"ratio", 1.0, "1"},
    };
    const std::vector<TReadoutPlanRow> rows = PlanReadoutRows(lines, scales, false);
    ASSERT_EQ(rows.size(), lines.size());
    const std::pair<const char*, const char*> shown[] = {
        {"0.00000", "m"}, {"1.25000", "m"}, {"0.470000", ""}, {"1.23456", "×\u2009" "10⁴"}, {"1.00000", ""}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Value, shown[i].first) << rows[i].Key;
        EXPECT_EQ(rows[i].Unit, shown[i].second) << rows[i].Key;
    }
}

// A larger basis: the weights chart has a bar per state of it, and its texts count them.
TEST(AnalysisPlan, WeightsAndTheShareSentenceCountTheBasis) {
    TSession session;
    session.ResizeArea(408, 348);
    session.SetStateCount(200);
    session.PlayEigenstate(150);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    TAnalysisPlanner planner(session);
    const TChartPlan weights = planner.Weights();
    ASSERT_EQ(weights.Series.front().X.size(), 200u);
    EXPECT_NEAR(weights.Series.front().Y[150], 1.0, 1e-12);
    EXPECT_GT(weights.X.Ticks.High, 150.0) << "n = 150 in view";
    EXPECT_NE(weights.Description.find("the 200 states hold"), std::string::npos) << weights.Description;
    session.ChangeOscillator(session.State.Mass, session.State.SpringConstant);  // the packet goes
    EXPECT_NE(planner.Weights().Description.find("n = 0 to 199"), std::string::npos);
}

// Across a quench the traces run on: before t = 0 the state that played on
// the old spring, at its own width, dotted and said so.
TEST(AnalysisPlan, TracesRunOnAcrossAQuench) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(0);
    const double mass = session.State.Mass, oldSpring = session.State.SpringConstant;
    session.SetTime(0.3);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    session.QuenchOscillator(mass, 4 * oldSpring);
    session.SetTime(0.2);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    TAnalysisPlanner planner(session);
    const TTracePlans traces = planner.Traces();
    const TChartSeries& before = SeriesOf(traces.MeanPosition, "⟨x⟩ before");
    ASSERT_GT(before.X.size(), 1u);
    for (const double t : before.X)
        EXPECT_LE(t, 0.0);
    // Δx before, in the new ground state's spread: ℓ_old/ℓ_new = (k_new/k_old)^¼ = √2.
    const TChartSeries* spreadBefore = nullptr;
    for (const TChartSeries& series : traces.Spreads.Series)
        if (series.Look == TSeriesLook::Earlier && !spreadBefore)
            spreadBefore = &series;
    ASSERT_NE(spreadBefore, nullptr);
    for (const double y : spreadBefore->Y)
        EXPECT_NEAR(y, std::sqrt(2.0), 1e-9);
    EXPECT_NE(traces.MeanPosition.Description.find("before the quench"), std::string::npos)
        << traces.MeanPosition.Description;
}

// A watched energy measurement: the weights before the collapse stand faint
// beside the one bar it left, in the legend, the description and the table;
// unwatched, the chart has its one series as before.
TEST(AnalysisPlan, AWatchedCollapseShowsTheWeightsBeforeBesideTheOutcome) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayLevels({{0, 1.0, 0.0}, {1, 1.0, 90.0}, {3, std::sqrt(2.0), 0.0}});
    ASSERT_TRUE(session.TakeFrameSnapshot());
    std::vector<double> expected(static_cast<std::size_t>(session.StateCount()), 0.0);
    expected[0] = expected[1] = 0.25;  // amplitudes 1 : 1 : √2
    expected[3] = 0.5;
    TAnalysisPlanner planner(session);
    session.SetStopsAtCollapse(true);
    ASSERT_EQ(planner.Weights().Series.size(), 1u) << "nothing measured yet";
    session.SetMeasurementSeed(7);
    ASSERT_TRUE(session.MeasureEnergy());
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const TChartPlan weights = planner.Weights();
    ASSERT_EQ(weights.Series.size(), 2u);
    const TChartSeries& before = SeriesOf(weights, "|cₙ|² before the collapse");
    const TChartSeries& after = SeriesOf(weights, "|cₙ|² after");
    EXPECT_TRUE(before.InLegend && after.InLegend);
    ASSERT_EQ(before.Y.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_NEAR(before.Y[n], expected[n], 1e-12) << "n = " << n;
    int ones = 0;
    for (std::size_t n = 0; n < after.Y.size(); ++n) {
        EXPECT_TRUE(std::abs(after.Y[n]) < 1e-12 || std::abs(after.Y[n] - 1.0) < 1e-12) << "n = " << n;
        ones += std::abs(after.Y[n] - 1.0) < 1e-12;
    }
    EXPECT_EQ(ones, 1);
    EXPECT_GT(expected[static_cast<std::size_t>(std::max_element(after.Y.begin(), after.Y.end()) - after.Y.begin())],
              0.1) << "the outcome is a level the state held";
    EXPECT_LT(before.BarOffset, after.BarOffset) << "side by side";
    EXPECT_NE(weights.Description.find("before the collapse"), std::string::npos) << weights.Description;
    const TChartTable table = ChartTable(weights);
    EXPECT_EQ(table.Columns, (std::vector<std::string>{"n", before.Name, after.Name}));
    session.SetTime(0.5);  // the weights do not change as the outcome plays: still beside it
    EXPECT_EQ(planner.Weights().Series.size(), 2u);
    session.SetStopsAtCollapse(false);
    EXPECT_EQ(planner.Weights().Series.size(), 1u) << "unwatched, as before";
}
