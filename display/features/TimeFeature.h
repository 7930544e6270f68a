#pragma once

// Time control: step forward and back while Stopped, by a frame or by an
// eighth of a period, go to a typed instant, go back to the release, and
// replay the state last played at the current mass and spring constant.

#include "Feature.h"
#include "PlaySpeed.h"
#include "Session.h"
#include "TimeGoal.h"

#include <memory>

class QAction;
class QObject;
class TFeatureHost;

class TTimeFeature : public TFeature, private TSessionListener {
public:
    static constexpr double StepSeconds = TimeStepAtRealTime;  // simulated s per step at speed 1
    static constexpr int StepsPerPeriod = 8;                   // of the larger steps

    explicit TTimeFeature(TFeatureHost& host);
    ~TTimeFeature() override;
    void AddEntries(QMenu& menu) override;

    // Forward (> 0) or back (< 0), never before the release; only while
    // "Stopped" is checked, for the worker owns the time while it plays.
    void StepTime(int steps);
    // The same by eighths of the oscillator's period.
    void StepPeriodEighths(int steps);
    // Asks for an instant in seconds or periods, offering the one shown,
    // and shows it, playing on from it unless Stopped; what is not a time
    // to show is said in the open dialog and changes nothing.
    void GoToTime();
    void BackToRelease();  // pauses the worker first, and resumes it unless Stopped
    void Replay();         // the last state played again

private:
    void StepBy(int steps, double stepSeconds);
    void PacketReleased() override;  // there is something to replay

    TFeatureHost& host_;
    QAction* replayAction_ = nullptr;
    TTimeUnit goToUnit_ = TTimeUnit::Seconds;  // the unit last chosen in Go to Time
    std::unique_ptr<QObject> shiftedSymbols_;
};
