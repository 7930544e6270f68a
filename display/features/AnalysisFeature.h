#pragma once

// The Analysis window, opened from the menu or F2 beside the main window.

#include "EnergyCopies.h"
#include "Feature.h"

#include <QPointer>

#include <functional>

class TAnalysisWindow;
class TFeatureHost;

class TAnalysisFeature : public TFeature {
public:
    // `makeWindow` makes the window, owned by the main window, on first use.
    TAnalysisFeature(TFeatureHost& host, std::function<TAnalysisWindow*()> makeWindow)
        : host_(host), makeWindow_(std::move(makeWindow)) {}
    void AddEntries(QMenu& menu) override;

    // Opens the window, or raises and activates it; in the lesson layout its
    // panes are the window's own, and the readouts take the focus. Returns
    // the panes shown.
    TAnalysisWindow* Show();
    TAnalysisWindow* Window() const;  // null until first shown
    void CloseWindow();               // the separate window, where it is open
    // Measures the energy of the copies in the panes shown, and says what was found.
    TEnergyCopies MeasureCopies();

private:
    TFeatureHost& host_;
    std::function<TAnalysisWindow*()> makeWindow_;
    QPointer<TAnalysisWindow> window_;  // made on first use; a child of the main window
};
