/*
 * Plays the state as sound through one audio sink that pulls its samples from TSoundSource. A
 * timer runs Update, which passes the tone of the current snapshot to the source's renderer, while
 * density sweeps and level chords are queued as clips and mixed over it. The output starts only
 * when the motion sound or a clip asks for it. Update stops sink and timer together once the
 * motion sound is off and the clip queue is empty.
 */
#include "SoundFeature.h"

#include "FeatureHost.h"
#include "FeatureMenu.h"
#include "WavePacket.h"

#include <QAction>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace {

constexpr int SampleRate = 48000;     // Hz
constexpr int UpdateMs = 20;          // the tone follows the frames this often
constexpr double SweepSeconds = 2.0;
constexpr double ChordSeconds = 1.5;

}  // namespace

// Pulled by the audio output: the motion's tone from the engine's renderer,
// with any clip asked for (a sweep, a chord) added on both sides.
class TSoundSource : public QIODevice {
public:
    TSoundSource() : sonifier_(SampleRate) { open(QIODevice::ReadOnly); }

    TSonifier& Sonifier() { return sonifier_; }
    // Clips line up one behind the other: a chord asked for during a sweep is heard after it.
    void Queue(const std::vector<float>& clip) { clip_.insert(clip_.end(), clip.begin(), clip.end()); }
    bool ClipPlaying() const { return !clip_.empty(); }

    bool isSequential() const override { return true; }
    // A fixed amount is reported because samples are made on demand, so there is no store to run
    // empty.
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // A stereo frame is two floats, 8 bytes: a request for 4096 bytes gives 512 frames and
        // 1024 floats. Bytes beyond the last whole frame are left out of the returned count.
        const int frames = static_cast<int>(maxSize / static_cast<qint64>(2 * sizeof(float)));
        buffer_.resize(2 * static_cast<std::size_t>(frames));
        sonifier_.Render(buffer_.data(), frames);
        // A clip holds one sample per frame, added to left and right alike; when it ends within a
        // buffer, the rest keeps the tone alone.
        for (int i = 0; i < frames && !clip_.empty(); ++i) {
            buffer_[2 * i] += clip_.front();
            buffer_[2 * i + 1] += clip_.front();
            clip_.pop_front();
        }
        std::memcpy(data, buffer_.data(), buffer_.size() * sizeof(float));
        return static_cast<qint64>(buffer_.size() * sizeof(float));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TSonifier sonifier_;
    std::deque<float> clip_;
    std::vector<float> buffer_;
};

TSoundFeature::TSoundFeature(TFeatureHost& host) : host_(host), source_(std::make_unique<TSoundSource>()) {
    ticker_ = new QTimer(this);
    ticker_->setInterval(UpdateMs);
    connect(ticker_, &QTimer::timeout, this, [this] { Update(); });
}

// The sink is a child object, deleted only after the members, so it must stop pulling before
// source_ is destroyed.
TSoundFeature::~TSoundFeature() {
    if (sink_)
        sink_->stop();
}

void TSoundFeature::AddEntries(QMenu& menu) {
    QMenu* sound = AddSubmenu(menu, TCommandId::SoundOfMotion);
    toggle_ = host_.AddEntry(*sound, TCommandId::SoundOfMotion, [this] { SetMotionSound(!motionOn_); });
    toggle_->setCheckable(true);
    // A click flips a checkable action by itself; the mark is set back to motionOn_, which stays
    // false when no output could start.
    connect(toggle_, &QAction::triggered, this, [this] { toggle_->setChecked(motionOn_); });
    host_.AddEntry(*sound, TCommandId::SoundOfDensity, [this] { PlayDensity(); });
    host_.AddEntry(*sound, TCommandId::SoundOfLevels, [this] { PlayLevels(); });
}

bool TSoundFeature::StartOutput() {
    // An output already running is kept, so a new clip simply joins the queue.
    if (sink_ && sink_->state() != QAudio::StoppedState)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        host_.Announce(QStringLiteral("No sound output was found: the sound stays off."));
        return false;
    }
    if (!sink_) {
        QAudioFormat format;
        format.setSampleRate(SampleRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Float);
        sink_ = new QAudioSink(device, format, this);
    }
    sink_->start(source_.get());
    if (sink_->error() != QAudio::NoError) {
        host_.Announce(QStringLiteral("The sound output could not start: the sound stays off."));
        return false;
    }
    ticker_->start();
    return true;
}

void TSoundFeature::SetMotionSound(bool on) {
    // StartOutput has said why there is no sound.
    const bool unheard = on && !StartOutput();
    // A failed start still goes on to set the mark and the tone to off, but returns before the
    // news, so that only the reason is announced.
    if (unheard)
        on = false;
    motionOn_ = on;
    if (toggle_)
        toggle_->setChecked(on);
    Update();
    if (unheard)
        return;
    host_.Announce(QString::fromUtf8(SoundNewsText(on ? TSoundNews::MotionOn : TSoundNews::MotionOff)));
}

void TSoundFeature::PlayDensity() {
    const TSession& session = host_.Session;
    // The packet is tested first, so that no output is started with nothing to play.
    if (!session.State.PacketReady || !StartOutput())
        return;
    std::vector<double> density;
    for (int column = 1; column < session.State.AreaWidth; ++column)
        density.push_back(DensityAt(session.State, session.Snapshot, column));
    source_->Queue(SweepOfDensity(density, SampleRate, SweepSeconds));
    host_.Announce(QString::fromUtf8(SoundNewsText(TSoundNews::DensitySweep)));
}

void TSoundFeature::PlayLevels() {
    const TSession& session = host_.Session;
    if (!session.State.PacketReady || !StartOutput())
        return;
    source_->Queue(SamplesOfChord(ChordOfWeights(session.Snapshot.Amplitudes()), SampleRate, ChordSeconds));
    host_.Announce(QString::fromUtf8(SoundNewsText(TSoundNews::LevelChord)));
}

void TSoundFeature::Update() {
    const TSession& session = host_.Session;
    TSonifier& sonifier = source_->Sonifier();
    // Stepped even with the motion sound off, while a clip keeps the timer running; only the tick
    // depends on motionOn_.
    const MotionSoundStep step = motion_.Step(session.State, session.Snapshot);
    sonifier.SetTone(step.Tone);
    if (step.Tick && motionOn_)
        sonifier.Tick();
    // Quiet while stopped, as the picture stands still.
    const bool playing = motionOn_ && session.State.PacketReady && !host_.Stopped();
    sonifier.SetPlaying(playing);
    // With the motion sound on, the sink stays open even while the picture stands still. Once the
    // ticker is stopped, StartOutput has to start it again.
    if (!motionOn_ && !source_->ClipPlaying() && sink_ && sink_->state() != QAudio::StoppedState) {
        sink_->stop();
        ticker_->stop();
    }
}
