#pragma once

// The Wigner function W(x, p) of the instant shown as a heat map: blue
// where it is negative, orange where positive, white at zero (a diverging
// scale that reads with the common colour-vision deficiencies), with the
// classical orbit of ⟨x⟩ and ⟨p⟩ over it, in SI or the oscillator's units.
// What it draws, its colours and its words are the engine's (PlaneViews.h).

#include "PlaneViews.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

class QCheckBox;
class TSession;

class TWignerView : public QWidget {
public:
    explicit TWignerView(QWidget* parent = nullptr);
    void SetPlan(TWignerPlan plan);
    const TWignerPlan& Plan() const { return plan_; }
    QSize sizeHint() const override { return {360, 380}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TWignerPlan plan_;
    QImage map_;
};

// The view with its choice of units, drawn again for the session's last
// snapshot only when the state, the instant or the units changed: W is a
// grid of sums over pairs of levels.
class TWignerPanel : public QWidget {
public:
    explicit TWignerPanel(QWidget* parent = nullptr);
    TWignerView* View() const { return view_; }
    QCheckBox* NaturalUnits() const { return natural_; }
    // Draws W of `session`'s instant unless it is what is drawn; true when it drew.
    bool Refresh(const TSession& session);
    int Computed() const { return computed_; }  // how many grids it has worked out

private:
    TWignerView* view_;
    QCheckBox* natural_;
    std::vector<double> drawnFor_;  // the amplitudes, mass, spring and units drawn
    std::vector<double> toldFor_;   // the state last told in words
    int computed_ = 0;
    QElapsedTimer told_;
};
