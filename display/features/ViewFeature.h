#pragma once

// The views of Ψ (density, real and imaginary parts, phase as colour) and the
// overlays, chosen from the menu or their keys; the choice is the session's.

#include "Feature.h"
#include "Session.h"

#include <QPointer>

class QTimer;

class TFeatureHost;

class TViewFeature : public TFeature, private TSessionListener {
public:
    explicit TViewFeature(TFeatureHost& host);
    ~TViewFeature() override;
    void AddEntries(QMenu& menu) override;

private:
    void AreaResized() override;  // a live resize goes on: the settling waits again

    TFeatureHost& host_;
    QPointer<QTimer> sizeSettling_;
};
