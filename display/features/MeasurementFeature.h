#pragma once

// Energy and position measurements of the playing state from the menu, the
// energy measured on many copies in the Analysis window, and the measurement
// line kept in the drawing area's description.

#include "Feature.h"
#include "Session.h"

#include <QString>

class TMainForm;

class TMeasurementFeature : public TFeature, private TSessionListener {
public:
    explicit TMeasurementFeature(TMainForm& form);
    ~TMeasurementFeature() override;
    void AddEntries(QMenu& menu) override;
    bool JoinsPreviousGroup() const override { return true; }

    void MeasureEnergy();
    void MeasurePosition();
    void MeasureCopies();  // the statistics of 1000 copies, in the Analysis window or the lesson layout

private:
    void MeasurementChanged() override;  // the line is announced, or its announcement withdrawn

    TMainForm& form_;
    QString announced_;  // what the drawing area's description carries of the line
};
