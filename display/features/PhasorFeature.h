#pragma once

// A window of the phasors c_n e^{−iE_n t/ħ} turning with the instant shown
// (W), beside the main window: a beat shows as two arrows drifting apart and
// back, a coherent packet as arrows fanned out in step.

#include "Feature.h"

#include <QPointer>

class QTimer;
class QWidget;
class TMainForm;
class TPhasorWheel;

class TPhasorFeature : public TFeature {
public:
    explicit TPhasorFeature(TMainForm& form) : form_(form) {}
    void AddEntries(QMenu& menu) override;
    bool JoinsPreviousGroup() const override { return true; }  // its entry is in the views' submenu

    QWidget* Show();  // opens the window or raises it
    TPhasorWheel* Wheel() const { return wheel_; }
    void Refresh();   // the arrows of the instant shown

private:
    TMainForm& form_;
    QPointer<QWidget> window_;
    TPhasorWheel* wheel_ = nullptr;
    QTimer* timer_ = nullptr;
    int ticksSinceTold_ = 0;
};
