#pragma once

// Energy and position measurements of the playing state from the menu, the
// energy measured on many copies in the Analysis window, and the measurement
// line kept in the drawing area's description.

#include "Feature.h"
#include "Session.h"

class TFeatureHost;

class TMeasurementFeature : public TFeature, private TSessionListener {
public:
    explicit TMeasurementFeature(TFeatureHost& host);
    ~TMeasurementFeature() override;
    void AddEntries(QMenu& menu) override;
    bool JoinsPreviousGroup() const override { return true; }

    void MeasureEnergy();
    void MeasurePosition();
    void MeasureCopies();  // the statistics of 1000 copies, in the Analysis window or the lesson layout

private:
    void MeasurementChanged() override;  // the line is described, or its description withdrawn
    void HoldIfWatched();                // checks Stopped when the next collapse is to be watched

    TFeatureHost& host_;
};
