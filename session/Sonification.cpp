/*
 * Turns the simulation's state into sound in two ways: whole buffers for the level chord and the
 * density sweep, and a tone with ticks that follows the motion. For the motion, TMotionSound::Step
 * reduces each frame to a target tone and a tick flag, remembering the last momentum and time.
 * TSonifier takes targets through SetTone and Tick and approaches them sample by sample in Render,
 * whose phases, envelope and blip counter carry over from one call to the next.
 */
#include "Sonification.h"

#include "Observables.h"
#include "ScreenMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double CentreFrequency = 440.0;  // Hz
// Tone and tick can sound together and reach at most 0.12 + 0.08 = 0.2, so raising either must
// keep their sum below SonificationHeadroom.
constexpr double ToneGain = 0.12;
constexpr double TickGain = 0.08;
constexpr double TickFrequency = 1760.0;   // Hz: two octaves over the centre, heard over the tone
constexpr double TickSeconds = 0.03;
constexpr double ChordGain = 0.2;          // all partials together
constexpr double ChordBase = 110.0;        // Hz: level n at (2n + 1) × this
constexpr double HighestPartial = 8000.0;  // Hz
constexpr double SweepGain = 0.2;
constexpr double GlideSeconds = 0.02;      // a new tone is reached in about this
constexpr double FadeSeconds = 0.05;       // starting and stopping

constexpr double TwoPi = 2.0 * std::numbers::pi;

}  // namespace

// The pitch is exponential in the position, so equal steps are equal musical intervals: halfway to
// the right edge gives 440 × 2^0.5, about 622 Hz. A span of zero or a mean that is not finite
// falls back to the centre.
PositionTone ToneOfPosition(double meanX, double halfSpan) {
    const double share = halfSpan > 0.0 && std::isfinite(meanX) ? std::clamp(meanX / halfSpan, -1.0, 1.0) : 0.0;
    return {CentreFrequency * std::exp2(share), share, ToneGain};
}

// Landing exactly on zero counts as the turn and leaving zero does not, so momenta 2, 0, -2 give
// one tick rather than two.
bool PassedTurningPoint(double previousMomentum, double momentum) {
    return (previousMomentum < 0.0 && momentum >= 0.0) || (previousMomentum > 0.0 && momentum <= 0.0);
}

// Gain first holds the raw weight and is rescaled once the total of the kept levels is known. The
// gains then add up to ChordGain: two equal weights get 0.1 each.
std::vector<Partial> ChordOfWeights(const Expansion& amplitudes) {
    std::vector<Partial> chord;
    double total = 0.0;
    for (int n = 0; n < amplitudes.States(); ++n) {
        const double frequency = ChordBase * (2 * n + 1);
        const double weight = std::norm(amplitudes[n]);
        // The highest level kept is 35, at 110 × 71 = 7810 Hz. The negated test also drops a NaN
        // weight.
        if (frequency > HighestPartial || !(weight > 0.0))
            continue;
        chord.push_back({n, frequency, weight});
        total += weight;
    }
    for (Partial& partial : chord)
        partial.Gain = ChordGain * partial.Gain / total;
    return chord;
}

std::vector<float> SweepOfDensity(const std::vector<double>& density, int sampleRate, double seconds) {
    const int frames = std::max(0, static_cast<int>(std::lround(seconds * sampleRate)));
    std::vector<float> samples(frames, 0.0f);
    double peak = 0.0;
    for (double value : density)
        if (std::isfinite(value))
            peak = std::max(peak, std::fabs(value));
    if (density.empty() || !(peak > 0.0) || frames == 0)
        return samples;
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double along = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;  // 0 left .. 1 right
        // At the last frame `along` is 1 and the product equals the column count, so the index is
        // held at the last column.
        const std::size_t column = std::min(density.size() - 1, static_cast<std::size_t>(along * density.size()));
        const double value = std::isfinite(density[column]) ? std::fabs(density[column]) / peak : 0.0;
        const double frequency = CentreFrequency / 2.0 * std::exp2(2.0 * along);  // 220 .. 880 Hz
        // The phase is summed step by step because the frequency changes with each frame; sin(2π f
        // t) with a moving f would sound at another pitch.
        phase = std::fmod(phase + frequency / sampleRate, 1.0);
        // Faded at both ends so the sweep starts and stops without a click.
        const double edge = std::min(1.0, std::min(along, 1.0 - along) * seconds / FadeSeconds);
        samples[i] = static_cast<float>(SweepGain * value * edge * std::sin(TwoPi * phase));
    }
    return samples;
}

std::vector<float> SamplesOfChord(const std::vector<Partial>& partials, int sampleRate, double seconds) {
    const int frames = std::max(0, static_cast<int>(std::lround(seconds * sampleRate)));
    std::vector<float> samples(frames, 0.0f);
    for (int i = 0; i < frames; ++i) {
        // These pitches are fixed, so time alone gives each phase.
        const double t = static_cast<double>(i) / sampleRate;  // s
        const double along = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
        const double edge = std::min(1.0, std::min(along, 1.0 - along) * seconds / FadeSeconds);
        double sum = 0.0;
        for (const Partial& partial : partials)
            sum += partial.Gain * std::sin(TwoPi * partial.Frequency * t);
        samples[i] = static_cast<float>(edge * sum);
    }
    return samples;
}

MotionSoundStep TMotionSound::Step(const SimulationState& state, const FrameSnapshot& snapshot) {
    MotionSoundStep step;
    if (!state.PacketReady || state.AreaWidth < 2) {
        // Forgetting the momentum keeps a later packet's first frame from being compared with the
        // old packet and ticking by mistake.
        hasMomentum_ = false;
        step.Tone = ToneOfPosition(0.0, 1.0);
        step.Tone.Gain = 0.0;
        return step;
    }
    const StateObservables now = ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    // The area's half width in metres: its right edge from the centre.
    const double halfSpan = std::fabs(ColumnToX(state, state.AreaWidth - 1) - ColumnToX(state, state.OriginX));
    step.Tone = ToneOfPosition(now.XMean, halfSpan);
    // Compares with the previous frame, so it has to run before the three assignments below
    // overwrite it.
    step.Tick = hasMomentum_ && snapshot.SimTime >= lastTime_ && PassedTurningPoint(lastMomentum_, now.PMean);
    hasMomentum_ = true;
    lastMomentum_ = now.PMean;
    lastTime_ = snapshot.SimTime;
    return step;
}

const char* SoundNewsText(TSoundNews news) {
    switch (news) {
    case TSoundNews::MotionOn:
        return "Sound of the motion on: the pitch follows the mean position, a tick at each turning point.";
    case TSoundNews::MotionOff: return "Sound of the motion off.";
    case TSoundNews::DensitySweep:
        return "The density from left to right: louder where it is higher, higher in pitch to the right.";
    case TSoundNews::LevelChord: return "The level weights as a chord: level n sounds at 2n + 1 times 110 hertz.";
    }
    return "";
}

TSonifier::TSonifier(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void TSonifier::Tick() {
    // About 1440 samples at 48 kHz. A tick during a blip starts the blip over.
    tickRemaining_ = static_cast<int>(TickSeconds * sampleRate_);
    tickPhase_ = 0.0;
}

void TSonifier::Render(float* stereo, int frames) {
    // Each sample closes this fraction of the remaining gap, which leaves about 37 % of it after
    // 20 ms whatever the sample rate. The envelope instead moves in equal steps, full swing in 50
    // ms.
    const double glide = 1.0 - std::exp(-1.0 / (GlideSeconds * sampleRate_));
    const double fade = 1.0 / (FadeSeconds * sampleRate_);
    // Must match the length set in Tick, so that `along` starts at 0 and the blip begins silent.
    const int tickLength = std::max(1, static_cast<int>(TickSeconds * sampleRate_));
    for (int i = 0; i < frames; ++i) {
        envelope_ = std::clamp(envelope_ + (playing_ ? fade : -fade), 0.0, 1.0);
        current_.Frequency += (target_.Frequency - current_.Frequency) * glide;
        current_.Pan += (target_.Pan - current_.Pan) * glide;
        current_.Gain += (target_.Gain - current_.Gain) * glide;
        phase_ = std::fmod(phase_ + current_.Frequency / sampleRate_, 1.0);
        double mono = envelope_ * std::min(current_.Gain, ToneGain) * std::sin(TwoPi * phase_);
        if (tickRemaining_ > 0) {
            // A Hann-shaped blip: no click at its ends.
            const double along = 1.0 - static_cast<double>(tickRemaining_) / tickLength;
            tickPhase_ = std::fmod(tickPhase_ + TickFrequency / sampleRate_, 1.0);
            mono += envelope_ * TickGain * 0.5 * (1.0 - std::cos(TwoPi * along)) * std::sin(TwoPi * tickPhase_);
            --tickRemaining_;
        }
        // Equal-power panning keeps the loudness as the packet crosses.
        const double angle = (std::clamp(current_.Pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        // Pan 0 gives π/4 and 0.707 on both sides; the squares of the two factors add up to 1 at
        // any pan.
        stereo[2 * i] = static_cast<float>(mono * std::cos(angle));
        stereo[2 * i + 1] = static_cast<float>(mono * std::sin(angle));
    }
}
