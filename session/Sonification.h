#pragma once

// The state as sound, for a student who cannot see the packet swing: ⟨x⟩ as
// pitch and stereo position with a tick at each classical turning point, the
// level weights |c_n|² as a chord, and a sweep of |Ψ(x)|² from left to
// right. The shells only play what is decided here (the page through its
// audio graph, the desktop through the samples TSonifier renders), so both
// sound alike. Everything stays quiet: no sum of voices reaches a quarter of
// full scale, so nothing clips.

#include "Expansion.h"
#include "FrameSnapshot.h"
#include "SimulationState.h"

#include <vector>

// Full scale is 1; every voice together stays below this.
inline constexpr double SonificationHeadroom = 0.25;

struct PositionTone {
    double Frequency = 0.0;  // Hz: 440 at the centre, an octave up at the right edge, down at the left
    double Pan = 0.0;        // −1 left .. +1 right, as x runs over the area
    double Gain = 0.0;       // of full scale
};
// ⟨x⟩ (m) over an area reaching ±halfSpan (m) from the centre; beyond it the
// tone stays at the edge's pitch and side.
PositionTone ToneOfPosition(double meanX, double halfSpan);

// True when ⟨p⟩ changed sign between two frames (kg m/s): the classical
// particle turned, and a tick is heard.
bool PassedTurningPoint(double previousMomentum, double momentum);

// One partial of the levels' chord: level n sounds at (2n + 1) × 110 Hz, so
// equally spaced energies are heard as the odd harmonics of one note, with a
// gain in proportion to |c_n|². Levels above 8 kHz are left out (their sum is
// still heard: the gains are shared out over the levels kept).
struct Partial {
    int Level = 0;
    double Frequency = 0.0;  // Hz
    double Gain = 0.0;       // of full scale
};
std::vector<Partial> ChordOfWeights(const Expansion& amplitudes);

// The chord of `partials` for `seconds` at `sampleRate` Hz, mono, faded in
// and out so it starts and ends without a click.
std::vector<float> SamplesOfChord(const std::vector<Partial>& partials, int sampleRate, double seconds);

// What the motion sounds like frame by frame: the tone of the playing
// state's ⟨x⟩ over the drawing area, and a tick when its ⟨p⟩ turned since the
// frame before. Without a packet the tone is silent and the next one starts afresh.
struct MotionSoundStep {
    PositionTone Tone;
    bool Tick = false;
};
class TMotionSound {
public:
    MotionSoundStep Step(const SimulationState& state, const FrameSnapshot& snapshot);

private:
    bool hasMomentum_ = false;
    double lastMomentum_ = 0.0;  // kg m/s
    double lastTime_ = 0.0;      // s: a time that went back is a new start
};

// A sweep of a density sampled left to right (any unit): a tone whose pitch
// rises with x (220 to 880 Hz) and whose loudness follows the density, over
// `seconds` at `sampleRate` Hz, mono.
std::vector<float> SweepOfDensity(const std::vector<double>& density, int sampleRate, double seconds);

// What each edition says when a sound starts or stops.
enum class TSoundNews { MotionOn, MotionOff, DensitySweep, LevelChord };
const char* SoundNewsText(TSoundNews news);

// Renders the position tone and the turning ticks as interleaved stereo
// samples, gliding between the values it is given so a frame's jump is no
// click. Silent while stopped.
class TSonifier {
public:
    explicit TSonifier(int sampleRate);
    void SetTone(const PositionTone& tone) { target_ = tone; }
    void Tick();                   // a turning point: a short click-free blip
    void SetPlaying(bool playing) { playing_ = playing; }
    void Render(float* stereo, int frames);  // 2 × frames samples

private:
    int sampleRate_;
    PositionTone target_;
    PositionTone current_;
    double phase_ = 0.0;          // of the tone, turns
    double tickPhase_ = 0.0;      // turns
    int tickRemaining_ = 0;       // samples left of the blip
    double envelope_ = 0.0;       // 0 silent .. 1 sounding: fades in and out with playing
    bool playing_ = false;
};
