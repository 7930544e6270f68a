#pragma once

// Time control: step forward and back while Stopped, go back to the release,
// and replay the state last played at the current mass and spring constant.

#include "Feature.h"
#include "PlaySpeed.h"

class QAction;
class TMainForm;

class TTimeFeature : public TFeature {
public:
    static constexpr double StepSeconds = TimeStepAtRealTime;  // simulated s per step at speed 1

    explicit TTimeFeature(TMainForm& form) : form_(form) {}
    void AddEntries(QMenu& menu) override;

    // Forward (> 0) or back (< 0), never before the release; only while
    // "Stopped" is checked, for the worker owns the time while it plays.
    void StepTime(int steps);
    void BackToRelease();  // pauses the worker first, and resumes it unless Stopped
    void Replay();         // the last state played again

private:
    TMainForm& form_;
    QAction* replayAction_ = nullptr;
};
