// The session's entry points: what each changes, what it tells listeners and
// in which order, what a fault leaves, replaying each kind of state, stepping
// time and measuring with a seed.

#include "Session.h"

#include "Eigenstates.h"
#include "FaultSeam.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "Measurement.h"
#include "NumberText.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "PlaySpeed.h"
#include "ScreenMapping.h"
#include "TracePlan.h"
#include "WavePacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Writes down each event with the time the session held when it was told.
class Recorder : public TSessionListener {
public:
    // The recorder keeps a reference and reads the session's time during each callback, so the
    // session must be constructed first.
    explicit Recorder(const TSession& session) : session_(session) {}
    std::vector<std::string> Events;
    std::vector<double> Times;  // s

    void StateChanging() override { Note("changing"); }
    void PacketReleased() override { Note("released"); }
    void OscillatorChanged() override { Note("oscillator"); }
    void AreaResized() override { Note("resized"); }
    void TimeChanged() override { Note("time"); }
    void MeasurementChanged() override { Note("measurement"); }
    void ViewChanged() override { Note("view"); }
    void BasisChanged() override { Note("basis"); }

private:
    // Both lists grow together, so Times[i] is the session's time at the moment Events[i] was
    // told. This is how a test can see whether a listener ran before or after a reset.
    void Note(const char* event) {
        Events.push_back(event);
        Times.push_back(session_.State.SimTime.load());
    }
    const TSession& session_;
};

using Events = std::vector<std::string>;

// Each test starts with a 408 by 348 area, no packet and an empty record. The listener is added
// after the first resize, so that "resized" event is not in the record.
class SessionTest : public testing::Test {
protected:
    void SetUp() override {
        session.ResizeArea(408, 348);
        session.AddListener(recorder);
    }
    // An armed fault that no test step has met would otherwise still be waiting when the next test
    // runs.
    void TearDown() override { DisarmFaults(); }

    void Release(int x, int y) {
        session.ShapePacket(x, y);
        session.ReleasePacket();
    }

    // Members are initialised in the order of declaration, so session has to stay above recorder,
    // which takes a reference to it.
    TSession session;
    Recorder recorder{session};
};

TEST_F(SessionTest, EntryPointsChangeTheSessionThenTellListenersInOrder) {
    Release(204, 247);
    EXPECT_EQ(recorder.Events, (Events{"changing", "released"}));
    EXPECT_TRUE(session.State.PacketReady);
    EXPECT_TRUE(EigenTableIsCurrent(session.State));
    EXPECT_EQ(session.Initial.Kind, TInitialKind::DrawnGaussian);
    EXPECT_EQ(session.Initial.Alpha, session.State.Alpha);

    // Playback stops at "changing", before the time it writes is reset.
    session.SetTime(0.5);
    recorder.Events.clear();
    recorder.Times.clear();
    session.PlayEigenstate(3);
    EXPECT_EQ(recorder.Events, (Events{"changing", "released"}));
    // The first time is still 0.5, so a listener told "changing" can stop its clock before the
    // reset; by "released" the time is already 0.
    EXPECT_EQ(recorder.Times, (std::vector<double>{0.5, 0.0}));

    recorder.Events.clear();
    session.ChangeOscillator(MassAtPosition(2), SpringConstantAtPosition(5));
    EXPECT_EQ(recorder.Events, (Events{"changing", "oscillator"}));
    // The old packet was expanded in the previous oscillator's levels, so after the change it no
    // longer counts as ready.
    EXPECT_FALSE(session.State.PacketReady);
    EXPECT_EQ(session.State.Mass, MassAtPosition(2));

    // A packet playing while the area changes is tabulated for the new width.
    session.PlayEigenstate(2);
    recorder.Events.clear();
    session.ResizeArea(200, 150);
    EXPECT_EQ(recorder.Events, (Events{"resized"}));
    EXPECT_TRUE(EigenTableIsCurrent(session.State));
    EXPECT_EQ(session.State.EigenTable.Columns, 199);
}

TEST_F(SessionTest, AFaultWhileTabulatingLeavesThePreviousStateAndTellsNoOne) {
    session.PlaySuperposition(1, 4);
    // A copy, because the plays below would otherwise change the value they are compared with.
    const Expansion before = session.State.Coefficients;
    session.SetTime(0.25);
    recorder.Events.clear();
    for (const std::function<void()>& play : std::vector<std::function<void()>>{
             [&] { session.PlayEigenstate(7); }, [&] { Release(100, 100); }, [&] { session.Replay(); }}) {
        // Armed anew in each pass, so that all three ways of playing meet the overflow while the
        // table is being filled.
        ArmFault(FaultSite::FillEigenTable, FloatingPointFaultKind::Overflow);
        EXPECT_ANY_THROW(play());
        EXPECT_EQ(session.State.Coefficients, before);
        // Release shapes a packet before it fails, yet the description must still be the
        // superposition's; otherwise the Replay in the next pass would make a different state.
        EXPECT_EQ(session.Initial.Kind, TInitialKind::Superposition);
        EXPECT_EQ(session.State.SimTime.load(), 0.25);
        EXPECT_TRUE(recorder.Events.empty());
    }
}

TEST_F(SessionTest, ReplayMakesEachKindAgainAtTheCurrentOscillator) {
    EXPECT_FALSE(session.CanReplay()) << "nothing has played";
    EXPECT_FALSE(session.Replay());

    const double mass = MassAtPosition(3);
    const double spring = SpringConstantAtPosition(7);
    const struct {
        const char* name;
        std::function<void()> play;
        std::function<Expansion()> expected;  // at the new oscillator
    } cases[] = {
        {"drawn", [&] { Release(150, 200); }, [&] {
             SimulationState state;
             InitialiseState(state);
             state.Mass = mass, state.SpringConstant = spring;
             state.Amplitude = session.Initial.Amplitude, state.Center = session.Initial.Center;
             state.Alpha = session.Initial.Alpha;
             UpdateGeometry(state, 408, 348);
             ComputeCoefficients(state);
             return state.Coefficients;
         }},
        {"coherent", [&] { session.ShapeCoherentPacket(250); session.PlayShapedPacket(TInitialKind::Coherent); },
         [&] {
             const double alpha = 1.0 / (2.0 * std::pow(ScalesOf(mass, spring).Length, 2));
             return MovingGaussianExpansion(mass, spring, std::pow(alpha / static_cast<double>(HalfPi), 0.25),
                                            session.Initial.Center, alpha, 0.0);
         }},
        {"kicked", [&] { session.ShapePacket(120, 220); session.PlayKickedPacket(1.5); },
         [&] {
             return MovingGaussianExpansion(mass, spring, session.Initial.Amplitude, session.Initial.Center,
                                            session.Initial.Alpha, 1.5);
         }},
        {"eigenstate", [&] { session.PlayEigenstate(5); }, [] { return EigenstateExpansion(5); }},
        {"superposition", [&] { session.PlaySuperposition(2, 6); }, [] { return SuperpositionExpansion(2, 6); }},
    };
    for (const auto& c : cases) {
        session.ChangeOscillator(DefaultMass, DefaultSpringConstant);
        c.play();
        const TInitialState made = session.Initial;
        session.ChangeOscillator(mass, spring);
        ASSERT_TRUE(session.Replay()) << c.name;
        EXPECT_TRUE(session.State.PacketReady) << c.name;
        EXPECT_EQ(session.Initial.Kind, made.Kind) << c.name;
        EXPECT_EQ(session.Initial.Center, made.Center) << c.name;
        EXPECT_EQ(session.Initial.N, made.N) << c.name;
        const Expansion expected = c.expected();
        for (int n = 0; n < DefaultStateCount; ++n)
            ASSERT_NEAR(std::abs(session.State.Coefficients[n] - expected[n]), 0.0, 1e-9) << c.name << " n " << n;
    }
}

// A larger basis makes the playing packet again: the levels both bases hold
// keep their coefficients, the share grows, the instant shown stays; a count
// not offered, or a level the smaller basis lacks, changes nothing.
TEST_F(SessionTest, TheBasisGrowsUnderThePlayingState) {
    // A coherent packet 14 lengths out: ⟨n⟩ ≈ 98, so 100 states hold about half of it.
    session.ShapeCoherentPacketAt(14.0 * ScalesOf(session.State.Mass, session.State.SpringConstant).Length);
    session.PlayShapedPacket(TInitialKind::Coherent);
    session.SetTime(0.3);
    session.TakeFrameSnapshot();
    const Expansion small = session.State.Coefficients;
    recorder.Events.clear();
    session.SetStateCount(400);
    EXPECT_EQ((Events{"changing", "released", "changing", "time", "basis"}), recorder.Events);
    ASSERT_EQ(session.State.Coefficients.States(), 400);
    ASSERT_TRUE(EigenTableIsCurrent(session.State));
    for (int n = 0; n < DefaultStateCount; ++n)
        EXPECT_NEAR(std::abs(session.State.Coefficients[n] - small[n]), 0.0, 1e-10) << n;
    EXPECT_LT(BasisShare(small), 0.7);
    EXPECT_GT(BasisShare(session.State.Coefficients), 0.999);
    EXPECT_EQ(session.State.SimTime.load(), 0.3);
    EXPECT_NE(session.PlanFrame().BasisNotice.find("The 100 states"), 0u);

    EXPECT_THROW(session.SetStateCount(300), std::invalid_argument);
    session.PlayEigenstate(250);
    EXPECT_THROW(session.SetStateCount(200), std::out_of_range);
    EXPECT_EQ(session.StateCount(), 400);
    EXPECT_EQ(std::norm(session.State.Coefficients[250]), 1.0);
    session.PlayEigenstate(150);
    session.SetStateCount(200);
    EXPECT_EQ(session.State.Coefficients.States(), 200);
    EXPECT_EQ(std::norm(session.State.Coefficients[150]), 1.0);
}

TEST_F(SessionTest, StepsReturnToTheSameInstantAndNeverGoBeforeTheRelease) {
    session.StepTime(1, 0.1);
    EXPECT_EQ(session.State.SimTime.load(), 0.0) << "no packet: no time to step";
    EXPECT_TRUE(recorder.Events.empty());

    session.PlayEigenstate(1);
    session.SetTime(0.3);
    for (int i = 0; i < 7; ++i)
        session.StepTime(1, 1.0 / 60.0);
    // Adding 1/60 seven times and taking it away again in floating point need not give 0.3 back,
    // but the check below asks for exact equality.
    for (int i = 0; i < 7; ++i)
        session.StepTime(-1, 1.0 / 60.0);
    EXPECT_EQ(session.State.SimTime.load(), 0.3);
    // A hundred steps back are about 1.67 s, more than the 0.3 s available, so the time stops at
    // 0.
    session.StepTime(-100, 1.0 / 60.0);
    EXPECT_EQ(session.State.SimTime.load(), 0.0);
    session.SetTime(1.25);
    session.ResetTime();
    EXPECT_EQ(session.State.SimTime.load(), 0.0);
}

TEST_F(SessionTest, MeasurementsWithOneSeedFindTheSameAndSayWhat) {
    EXPECT_FALSE(session.MeasureEnergy());
    EXPECT_EQ(session.MeasurementLine(), "Draw a packet first.");
    // Even a refused measurement tells listeners, since the line now holds the request for a
    // packet.
    EXPECT_EQ(recorder.Events, (Events{"measurement"}));

    std::string lines[2];
    Expansion collapsed[2];
    for (int run = 0; run < 2; ++run) {
        // Measuring collapses the state, so the second run has to build the superposition again to
        // start from the same coefficients.
        session.PlaySuperposition(2, 5);
        EXPECT_TRUE(session.MeasurementLine().empty()) << "a new state ends the last measurement";
        session.SetMeasurementSeed(99);
        ASSERT_TRUE(session.MeasureEnergy());
        lines[run] = session.MeasurementLine();
        collapsed[run] = session.State.Coefficients;
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(collapsed[0], collapsed[1]);
    const int n = session.Initial.N;
    EXPECT_EQ(session.Initial.Kind, TInitialKind::MeasuredEnergy);
    EXPECT_TRUE(n == 2 || n == 5) << n;
    EXPECT_EQ(lines[0].rfind("E = (" + std::to_string(n) + " + ½)ħω = ", 0), 0u) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" J, seed 99")) << lines[0];

    // A time other than 0 makes the check for t = 0 after the measurement meaningful.
    session.SetTime(0.4);
    session.SetMeasurementSeed(5);
    ASSERT_TRUE(session.MeasurePosition());
    EXPECT_EQ(session.Initial.Kind, TInitialKind::MeasuredPosition);
    EXPECT_EQ(session.State.SimTime.load(), 0.0) << "the collapsed state plays from its own t = 0";
    EXPECT_TRUE(session.MeasurementLine().starts_with("x = ")) << session.MeasurementLine();
    EXPECT_TRUE(session.MeasurementLine().ends_with(", seed 5")) << session.MeasurementLine();

    recorder.Events.clear();
    session.ChangeOscillator(MassAtPosition(2), DefaultSpringConstant);
    EXPECT_TRUE(session.MeasurementLine().empty());
    // The third event comes from the measurement line being cleared; the same call with no line to
    // clear tells only the first two.
    EXPECT_EQ(recorder.Events, (Events{"changing", "oscillator", "measurement"}));
}

// While a measurement's outcome plays, the session keeps the state it
// collapsed and the instant shown when it was measured, for the traces; a
// measurement of that outcome keeps the outcome in turn; any other new state
// or a new oscillator forgets it.
TEST_F(SessionTest, KeepsTheMeasuredStateWhileTheOutcomePlays) {
    session.PlaySuperposition(0, 1);
    EXPECT_FALSE(session.MeasuredBefore().has_value());
    session.SetTime(0.7);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const Expansion superposition = session.State.Coefficients;
    session.SetMeasurementSeed(3);
    for (const bool energy : {true, false}) {
        SCOPED_TRACE(energy ? "energy" : "position");
        const Expansion measured = session.State.Coefficients;
        const double shown = session.Snapshot.SimTime;
        session.SetTime(shown + 0.25);  // the clock runs on ahead of the instant shown
        ASSERT_TRUE(energy ? session.MeasureEnergy() : session.MeasurePosition());
        ASSERT_TRUE(session.MeasuredBefore().has_value());
        EXPECT_EQ(session.MeasuredBefore()->Coefficients, measured);
        EXPECT_EQ(session.MeasuredBefore()->MeasuredAt, shown);
        session.SetTime(0.3);
        ASSERT_TRUE(session.TakeFrameSnapshot());
    }
    EXPECT_NE(session.MeasuredBefore()->Coefficients, superposition) << "the energy's outcome, measured in turn";
    session.PlayEigenstate(2);
    EXPECT_FALSE(session.MeasuredBefore().has_value());
    session.PlaySuperposition(0, 1);
    ASSERT_TRUE(session.MeasureEnergy());
    session.ChangeOscillator(MassAtPosition(2), DefaultSpringConstant);
    EXPECT_FALSE(session.MeasuredBefore().has_value());
}

// Every measurement of a session shows the seed that replays its own outcome,
// not the session's first seed: a generator made from the shown seed draws the
// same level or position again, and the first draws from the seed given.
TEST_F(SessionTest, EachMeasurementShowsTheSeedThatReplaysIt) {
    session.SetMeasurementSeed(5);
    std::set<std::string> seeds;
    for (int i = 0; i < 4; ++i) {
        const bool energy = i % 2 == 0;
        SCOPED_TRACE(testing::Message() << "measurement " << i);
        Release(250, 200);  // t stays 0: every draw sees the released packet
        // Copied before measuring, because the collapse overwrites the coefficients that the
        // replayed draw needs.
        const Expansion released = session.State.Coefficients;
        ASSERT_TRUE(energy ? session.MeasureEnergy() : session.MeasurePosition());
        const std::string line = session.MeasurementLine();
        const std::size_t at = line.rfind("seed ");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string seedText = line.substr(at + 5);
        seeds.insert(seedText);
        MeasurementGenerator replay(std::stoull(seedText));
        if (energy) {
            EXPECT_EQ(session.Initial.N, DrawEnergyLevel(released, replay));
        } else {
            // The measured position is known here only through the line's text, so the second draw
            // is rounded to the same three decimals before comparing.
            const double x = DrawPosition(released, session.State.Mass, session.State.SpringConstant, replay);
            EXPECT_TRUE(line.starts_with("x = " + FixedText(x, 3) + " m")) << line;
        }
    }
    EXPECT_EQ(seeds.size(), 4u) << "each measurement has a seed of its own";
    EXPECT_TRUE(seeds.contains("5")) << "the first one draws from the seed given";
}

}  // namespace

// The speed bar: real time at its middle, and each side reaching its end.
TEST(PlaySpeed, IsRealTimeAtTheMiddleAndReachesBothEnds) {
    // The expected speeds follow (p − 47)/3 from the middle up and 3/(53 − p) below it: 51 gives
    // 4/3, 49 gives 3/4, and 100 gives 53/3.
    const struct {
        int Position;
        double Speed;
    } cases[] = {{50, 1.0}, {51, 4.0 / 3.0}, {100, 53.0 / 3.0}, {49, 0.75}, {1, 3.0 / 52.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(PlaySpeedAtPosition(c.Position), c.Speed, 4e-15 * c.Speed) << c.Position;
    EXPECT_EQ(PlaySpeedAtPosition(RealTimeSpeedPosition), 1.0) << "the Real time button's position";
}

// Keeping the state through a change of the spring: nothing is lost at the
// instant (⟨x⟩, ⟨p⟩ and the spreads go on), the packet plays on from t = 0 on
// the new oscillator, the listeners hear of both the oscillator and the
// state; with the option off a change clears the packet as always.
TEST_F(SessionTest, AChangeThatKeepsTheStateQuenchesIt) {
    session.ShapeCoherentPacket(100);
    session.PlayShapedPacket(TInitialKind::Coherent);
    const double mass = session.State.Mass;
    const OscillatorScales before = ScalesOf(mass, session.State.SpringConstant);
    session.SetTime(before.Period / 8.0);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const StateObservables then = ObservablesOf(session.Snapshot.Amplitudes(), mass, session.State.SpringConstant);
    recorder.Events.clear();
    session.SetKeepsStateOnChange(true);
    session.ChangeOscillator(mass, SpringConstantAtPosition(9));
    EXPECT_EQ(recorder.Events, (Events{"changing", "oscillator", "released"}));
    ASSERT_TRUE(session.State.PacketReady);
    EXPECT_EQ(session.Initial.Kind, TInitialKind::Quenched);
    EXPECT_DOUBLE_EQ(session.Initial.QuenchedAt, before.Period / 8.0);
    EXPECT_EQ(session.State.SimTime.load(), 0.0);
    EXPECT_EQ(session.State.SpringConstant, SpringConstantAtPosition(9));
    const StateObservables now = ObservablesOf(session.State.Coefficients, mass, session.State.SpringConstant);
    EXPECT_NEAR(now.XMean, then.XMean, 1e-10 * then.XSd);
    EXPECT_NEAR(now.PMean, then.PMean, 1e-10 * then.PSd);
    EXPECT_NEAR(now.XSd, then.XSd, 1e-10 * then.XSd);
    EXPECT_NEAR(now.BasisShare, 1.0, 1e-9);
    // A coherent packet of the old spring is squeezed for the stiffer one: it breathes.
    const OscillatorScales after = ScalesOf(mass, session.State.SpringConstant);
    const auto history = ObservablesOverTime(session.State.Coefficients, mass, session.State.SpringConstant,
                                             {0.0, after.Period / 4.0});
    EXPECT_GT(std::fabs(history[1].XSd / history[0].XSd - 1.0), 0.1);

    session.SetKeepsStateOnChange(false);
    session.ChangeOscillator(mass, SpringConstantAtPosition(2));
    EXPECT_FALSE(session.State.PacketReady);
}

// Across a quench the traces follow the quenched state from the instant of
// the change, and before it the state it replaced on the old oscillator: a
// ground state of ω₁ keeps σ₁² = ħ/(2mω₁) up to the quench at τ₀ and then
// breathes as σ²(τ) = σ₁²[cos²(ω₂τ) + (ω₁/ω₂)² sin²(ω₂τ)]. The basis notice
// follows the quenched state's share.
TEST_F(SessionTest, TracesAndTheNoticeFollowAQuench) {
    const double mass = session.State.Mass;
    const double k1 = SpringConstantAtPosition(2), k2 = SpringConstantAtPosition(18);
    session.ChangeOscillator(mass, k1);
    session.PlayEigenstate(0);
    const double quenchedAt = 0.3;  // s
    session.SetTime(quenchedAt);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    session.QuenchOscillator(mass, k2);
    const double w1 = ScalesOf(mass, k1).AngularFrequency, w2 = ScalesOf(mass, k2).AngularFrequency;
    const double sigma1Squared = static_cast<double>(HBar) / (2.0 * mass * w1);  // m²
    const double now = 0.2;  // s after the quench
    const double span = 3.0 * ScalesOf(mass, k2).Period;
    const TTraceObservables traces = TraceObservablesOf(session, now, span, 120);
    ASSERT_EQ(traces.Playing.size(), traces.Plan.Times.size());
    ASSERT_FALSE(traces.Earlier.empty()) << "the state before the quench shows before t = 0";
    EXPECT_DOUBLE_EQ(traces.Plan.EarlierShift, -quenchedAt);
    for (std::size_t i = 0; i < traces.Plan.Times.size(); ++i) {
        const double tau = traces.Plan.Times[i];
        const double c = std::cos(w2 * tau), s = std::sin(w2 * tau);
        const double exact = sigma1Squared * (c * c + (w1 / w2) * (w1 / w2) * s * s);
        EXPECT_NEAR(traces.Playing[i].XSd * traces.Playing[i].XSd / exact, 1.0, 1e-9) << "τ = " << tau;
    }
    for (std::size_t i = 0; i < traces.Earlier.size(); ++i)
        EXPECT_NEAR(traces.Earlier[i].XSd * traces.Earlier[i].XSd / sigma1Squared, 1.0, 1e-9)
            << "t = " << traces.Plan.EarlierTimes[i] << " of the state before";
    EXPECT_LE(traces.Plan.EarlierTimes.back(), quenchedAt);

    // A level the new basis cannot hold: the notice says what it holds now.
    session.ChangeOscillator(mass, SpringConstantAtPosition(50));
    session.PlayEigenstate(90);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_EQ(session.PlanFrame().BasisNotice, "");
    session.QuenchOscillator(mass, SpringConstantAtPosition(1));
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const double share = BasisShare(session.State.Coefficients);
    ASSERT_LT(share, 0.9);
    EXPECT_EQ(session.PlanFrame().BasisNotice, BasisNoticeText(share));
    // Any other state forgets what the quench replaced.
    session.PlayEigenstate(1);
    EXPECT_EQ(session.EarlierState(), nullptr);
}

// A state a basis of any size barely holds is not measured, in words that
// name that basis's count, not the default's.
TEST_F(SessionTest, TheRefusalToMeasureNamesTheBasisCount) {
    for (const int states : OfferedStateCounts) {
        session.SetStateCount(states);
        Expansion faint(states);
        faint[states - 1] = 1e-5;  // a share of 1e-10
        session.PlayExpansion(faint, {TInitialKind::Superposition, 0, 0, 0, 0, 3, 4});
        EXPECT_FALSE(session.MeasureEnergy());
        EXPECT_EQ(session.MeasurementLine(), "Not measured: the " + std::to_string(states) +
                                                 " eigenstates hold only 1e-10 of this state, too little to measure "
                                                 "(at least 1e-06).");
    }
}

// Watching a collapse: with the option on a measurement is to be held (the
// shell checks Stopped), its frame at t = 0 is fitted so the narrow packet's
// peak stays inside the area, and the density just before it lies faint
// beneath, until the clock moves on; the chain records what was measured.
TEST_F(SessionTest, AWatchedCollapseIsHeldFittedWithTheDensityBeforeBeneath) {
    session.PlaySuperposition(0, 3);
    EXPECT_FALSE(session.HoldsNextCollapse()) << "off at first";
    session.SetStopsAtCollapse(true);
    EXPECT_TRUE(session.HoldsNextCollapse());
    session.SetTime(0.4);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const std::vector<TPoint> before = session.PlanFrame().Density->Points;
    session.SetMeasurementSeed(12345);
    ASSERT_TRUE(session.MeasurePosition());
    EXPECT_EQ(session.MeasurementChain(),
              (std::vector<TMeasurementStep>{{TMeasurementKind::Position, true, 12345, 0.4}}));
    ASSERT_TRUE(session.TakeFrameSnapshot());
    ASSERT_TRUE(session.ShowsCollapse());
    const TFramePlan plan = session.PlanFrame();
    ASSERT_TRUE(plan.DensityBefore && plan.Density);
    EXPECT_EQ(plan.DensityBefore->Colour, WindowPalette.DensityBefore);
    // Drawn first of the curves, so the collapsed one lies over it.
    std::vector<TRgb> curves;
    for (const TDrawCommand& command : FrameDrawList(plan))
        if (const auto* line = std::get_if<TPolyline>(&command.Shape); line && command.Curve)
            curves.push_back(line->Colour);
    ASSERT_GE(curves.size(), 2u);
    EXPECT_EQ(curves[0], WindowPalette.DensityBefore);
    EXPECT_EQ(curves[1], WindowPalette.Density);
    ASSERT_EQ(plan.DensityBefore->Points.size(), before.size());
    // The same density as the frame before showed, drawn at the fitted scale.
    const double scaleRatio = DensityScale / plan.DensityScale;
    const int base = session.State.BaseY;
    for (std::size_t i = 0; i < before.size(); i += 8)
        EXPECT_NEAR(base - plan.DensityBefore->Points[i].Y, (base - before[i].Y) * scaleRatio, 1.5 + 0.02 * base)
            << "column " << before[i].X;
    int top = base;
    for (const TPoint& point : plan.Density->Points)
        top = std::min(top, point.Y);
    EXPECT_GT(top, 0) << "the collapsed peak stands inside the area";
    EXPECT_LT(top, base / 10) << "fitted near the top";
    EXPECT_NE(session.MeasurementLine().find("(basis share 0.9999)"), std::string::npos)
        << session.MeasurementLine();

    session.StepTime(1, 0.01);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_FALSE(session.PlanFrame().DensityBefore) << "the picture before belongs to the instant of the collapse";
    session.ResetTime();
    ASSERT_TRUE(session.TakeFrameSnapshot());
    session.SetStopsAtCollapse(false);
    EXPECT_FALSE(session.PlanFrame().DensityBefore);
    EXPECT_FALSE(session.HoldsNextCollapse());

    // A measurement of the outcome continues the chain; a new state starts a new one.
    session.SetStopsAtCollapse(true);
    ASSERT_TRUE(session.MeasureEnergy());
    ASSERT_EQ(session.MeasurementChain().size(), 2u);
    EXPECT_EQ(session.MeasurementChain()[1].Kind, TMeasurementKind::Energy);
    session.PlayEigenstate(2);
    EXPECT_TRUE(session.MeasurementChain().empty());
    EXPECT_FALSE(session.ShowsCollapse());
}
