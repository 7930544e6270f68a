#pragma once

// The state as sound, off at first: the motion as a tone whose pitch and side
// follow ⟨x⟩ with a tick at each turning point (O), and on request the
// density swept from left to right and the level weights as a chord. What is
// heard is decided in the engine (Sonification.h); this plays it.

#include "Feature.h"
#include "Sonification.h"

#include <QObject>

#include <memory>

class QAction;
class QAudioSink;
class QTimer;
class TFeatureHost;
class TSoundSource;

class TSoundFeature : public QObject, public TFeature {
public:
    explicit TSoundFeature(TFeatureHost& host);
    ~TSoundFeature() override;
    void AddEntries(QMenu& menu) override;

    void SetMotionSound(bool on);
    bool MotionSoundOn() const { return motionOn_; }
    void PlayDensity();  // a two-second sweep of the frame's density
    void PlayLevels();   // the level weights as a chord

private:
    // False, having said why, when the system has no sound output.
    bool StartOutput();
    void Update();  // the tone of the frame shown; the output stops when nothing sounds

    TFeatureHost& host_;
    std::unique_ptr<TSoundSource> source_;
    QAudioSink* sink_ = nullptr;
    QTimer* ticker_ = nullptr;
    QAction* toggle_ = nullptr;
    TMotionSound motion_;
    bool motionOn_ = false;
};
