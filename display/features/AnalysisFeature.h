#pragma once

// The Analysis window, opened from the menu or F2 beside the main window.

#include "EnergyCopies.h"
#include "Feature.h"

#include <QPointer>
#include <QtGlobal>

#include <functional>

class TAnalysisWindow;
class TFeatureHost;

class TAnalysisFeature : public TFeature {
public:
    // `clock` paces the window's redraws while a packet plays.
    TAnalysisFeature(TFeatureHost& host, std::function<qint64()> clock);
    ~TAnalysisFeature() override;
    void AddEntries(QMenu& menu) override;

    // Opens the window, or raises and activates it; where the main window
    // shows Analysis panes of its own, the readouts there take the focus.
    // Returns the panes shown.
    TAnalysisWindow* Show();
    // The Analysis panes the main window shows itself (the lesson layout's),
    // which stand in for the separate window while they live; null for none.
    void ShowWithin(TAnalysisWindow* panes);
    TAnalysisWindow* Window() const;  // null until first shown
    void CloseWindow();               // the separate window, where it is open
    // Measures the energy of the copies in the panes shown, and says what was found.
    TEnergyCopies MeasureCopies();

private:
    TFeatureHost& host_;
    std::function<qint64()> clock_;
    QPointer<TAnalysisWindow> window_;  // made on first use; a child of the main window
    QPointer<TAnalysisWindow> within_;
};
