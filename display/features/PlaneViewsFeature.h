#pragma once

// Two more views of the instant shown, each in a window of its own beside
// the main one, from the View menu: the phasors c_n e^{−iE_n t/ħ} turning
// (W), where a beat shows as two arrows drifting apart and back, and the
// Wigner function W(x, p) (Z), which goes negative where no classical
// distribution could describe the state.

#include "Feature.h"

#include <QPointer>

class TFeatureHost;
class TPhasorWheel;
class TTimedWindow;
class TWignerPanel;
class TWignerView;

class TPlaneViewsFeature : public TFeature {
public:
    explicit TPlaneViewsFeature(TFeatureHost& host) : host_(host) {}
    void AddEntries(QMenu& menu) override;
    bool JoinsPreviousGroup() const override { return true; }  // its entries are in the views' submenu

    void ShowPhasors();
    void ShowWigner();
    TPhasorWheel* Wheel() const { return wheel_; }
    TWignerView* Wigner() const;
    TWignerPanel* WignerPanel() const { return wigner_; }
    void RefreshPhasors();  // the arrows of the instant shown
    void RefreshWigner();   // W of the instant shown

private:
    TFeatureHost& host_;
    QPointer<TTimedWindow> phasorWindow_;
    QPointer<TTimedWindow> wignerWindow_;
    TPhasorWheel* wheel_ = nullptr;
    TWignerPanel* wigner_ = nullptr;
};
