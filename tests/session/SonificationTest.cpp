// The state as sound, computed offline: pitches, pans, ticks, the chord and
// the sweep for a table of states, and a renderer that never clips.

#include "Sonification.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(Sonification, PositionSetsPitchAndSide) {
    const double halfSpan = 2.5;  // m
    const struct {
        double X, Frequency, Pan;
    } cases[] = {{0.0, 440.0, 0.0},   {2.5, 880.0, 1.0},  {-2.5, 220.0, -1.0},         {1.25, 622.253967, 0.5},
                 {-9.0, 220.0, -1.0}, {40.0, 880.0, 1.0}, {std::nan(""), 440.0, 0.0}};
    for (const auto& c : cases) {
        const PositionTone tone = ToneOfPosition(c.X, halfSpan);
        EXPECT_NEAR(tone.Frequency, c.Frequency, 1e-6) << c.X;
        EXPECT_DOUBLE_EQ(tone.Pan, c.Pan) << c.X;
        EXPECT_LE(tone.Gain, SonificationHeadroom);
    }
}

// A coherent packet swings: its pitch falls and rises with ⟨x⟩ and a tick
// sounds twice a period, at the turning points.
TEST(Sonification, ACoherentPacketTicksTwiceAPeriod) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapeCoherentPacket(120);
    session.PlayShapedPacket(TInitialKind::Coherent);
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    std::vector<double> times;
    for (int i = 1; i <= 200; ++i)
        times.push_back(i * 2.0 * scales.Period / 200.0 + 0.01 * scales.Period);
    const std::vector<StateObservables> history =
        ObservablesOverTime(session.State.Coefficients, session.State.Mass, session.State.SpringConstant, times);
    int ticks = 0;
    double lowest = 1e9, highest = 0.0;
    for (std::size_t i = 1; i < history.size(); ++i) {
        ticks += PassedTurningPoint(history[i - 1].PMean, history[i].PMean);
        const double frequency = ToneOfPosition(history[i].XMean, 2.5).Frequency;
        lowest = std::min(lowest, frequency);
        highest = std::max(highest, frequency);
    }
    EXPECT_EQ(ticks, 4);  // two periods
    EXPECT_LT(lowest, 400.0);
    EXPECT_GT(highest, 480.0);
    EXPECT_FALSE(PassedTurningPoint(0.0, 0.0));
}

TEST(Sonification, LevelWeightsSoundAsOddHarmonics) {
    Expansion eigenstate{};
    eigenstate[3] = 1.0;
    const std::vector<Partial> one = ChordOfWeights(eigenstate);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].Frequency, 770.0);
    Expansion pair{};
    pair[0] = std::sqrt(0.5);
    pair[1] = std::complex<double>(0.0, std::sqrt(0.5));
    pair[40] = 1e-3;  // 8910 Hz: left out, its weight shared by the others
    const std::vector<Partial> two = ChordOfWeights(pair);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].Frequency, 110.0);
    EXPECT_DOUBLE_EQ(two[1].Frequency, 330.0);
    EXPECT_NEAR(two[0].Gain, two[1].Gain, 1e-15);
    double total = 0.0;
    for (const Partial& partial : two)
        total += partial.Gain;
    EXPECT_LE(total, SonificationHeadroom);
    EXPECT_TRUE(ChordOfWeights(Expansion{}).empty());
}

TEST(Sonification, SweepFollowsTheDensityQuietly) {
    std::vector<double> density(100, 0.0);
    for (int i = 0; i < 100; ++i)
        density[i] = std::exp(-0.5 * (i - 70) * (i - 70) / 25.0);
    const std::vector<float> sweep = SweepOfDensity(density, 8000, 1.0);
    ASSERT_EQ(sweep.size(), 8000u);
    auto loudness = [&](int first, int last) {
        float peak = 0.0f;
        for (int i = first; i < last; ++i)
            peak = std::max(peak, std::fabs(sweep[i]));
        return peak;
    };
    EXPECT_GT(loudness(5400, 5800), 0.15f);  // the peak at 70 % of the way
    EXPECT_LT(loudness(1000, 2000), 1e-6f);  // nothing on the left
    EXPECT_LE(loudness(0, 8000), SonificationHeadroom);
    EXPECT_EQ(SweepOfDensity({}, 8000, 1.0), std::vector<float>(8000, 0.0f));
}

// Tones jumping from edge to edge with ticks on top stay below the headroom;
// a tone on the right is louder on the right; stopped, it fades to silence.
TEST(Sonification, RendererNeverClipsAndFallsSilentWhenStopped) {
    TSonifier sonifier(48000);
    sonifier.SetPlaying(true);
    std::vector<float> block(2 * 4800);
    float peak = 0.0f;
    for (int i = 0; i < 20; ++i) {
        sonifier.SetTone(ToneOfPosition(i % 2 ? 2.5 : -2.5, 2.5));
        sonifier.Tick();
        sonifier.Render(block.data(), 4800);
        for (float sample : block) {
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::fabs(sample));
        }
    }
    EXPECT_LE(peak, SonificationHeadroom);
    EXPECT_GT(peak, 0.05f);

    sonifier.SetTone(ToneOfPosition(2.5, 2.5));
    sonifier.Render(block.data(), 4800);
    double left = 0.0, right = 0.0;
    for (int i = 0; i < 4800; ++i) {
        left += block[2 * i] * block[2 * i];
        right += block[2 * i + 1] * block[2 * i + 1];
    }
    EXPECT_GT(right, 100.0 * left);

    sonifier.SetPlaying(false);
    sonifier.Render(block.data(), 4800);  // the fade
    sonifier.Render(block.data(), 4800);
    EXPECT_EQ(*std::max_element(block.begin(), block.end()), 0.0f);
    EXPECT_EQ(*std::min_element(block.begin(), block.end()), 0.0f);
}

// Frame by frame, as a shell calls it: a coherent packet ticks at its two
// turning points per period, the pitch follows ⟨x⟩ over the area, and without
// a packet the tone is silent.
TEST(Sonification, MotionSoundFollowsThePlayingFrames) {
    TSession session;
    session.ResizeArea(408, 348);
    TMotionSound sound;
    EXPECT_EQ(sound.Step(session.State, session.Snapshot).Tone.Gain, 0.0);
    session.ShapeCoherentPacket(60);  // far left
    session.PlayShapedPacket(TInitialKind::Coherent);
    const double period = ScalesOf(session.State.Mass, session.State.SpringConstant).Period;
    int ticks = 0;
    double lowest = 1e9;
    for (int frame = 1; frame <= 120; ++frame) {
        session.SetTime(frame * period / 60.0 + 0.003 * period);
        ASSERT_TRUE(session.TakeFrameSnapshot());
        const MotionSoundStep step = sound.Step(session.State, session.Snapshot);
        ticks += step.Tick;
        lowest = std::min(lowest, step.Tone.Frequency);
        EXPECT_GT(step.Tone.Gain, 0.0);
    }
    EXPECT_EQ(ticks, 4);
    EXPECT_LT(lowest, 300.0) << "far left is low";
    const std::vector<float> chord = SamplesOfChord(ChordOfWeights(session.State.Coefficients), 8000, 0.5);
    ASSERT_EQ(chord.size(), 4000u);
    EXPECT_EQ(chord.front(), 0.0f);
    EXPECT_LE(*std::max_element(chord.begin(), chord.end()), SonificationHeadroom);
}
