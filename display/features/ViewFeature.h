#pragma once

// The views of Ψ (density, real and imaginary parts, phase as colour) and the
// overlays, chosen from the menu or their keys; the choice is the session's.

#include "Feature.h"

class TMainForm;

class TViewFeature : public TFeature {
public:
    explicit TViewFeature(TMainForm& form) : form_(form) {}
    void AddEntries(QMenu& menu) override;

private:
    TMainForm& form_;
};
