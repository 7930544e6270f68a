#pragma once

// The Analysis window, opened from the menu or F2 beside the main window.

#include "Feature.h"

#include <QPointer>

class TAnalysisWindow;
class TMainForm;

class TAnalysisFeature : public TFeature {
public:
    explicit TAnalysisFeature(TMainForm& form) : form_(form) {}
    void AddEntries(QMenu& menu) override;

    // Opens the window, or raises and activates it; in the lesson layout its
    // panes are the window's own, and the readouts take the focus. Returns
    // the panes shown.
    TAnalysisWindow* Show();
    TAnalysisWindow* Window() const;  // null until first shown

private:
    TMainForm& form_;
    QPointer<TAnalysisWindow> window_;  // made on first use; a child of the main window
};
