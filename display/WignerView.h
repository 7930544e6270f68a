#pragma once

// The Wigner function W(x, p) of the instant shown as a heat map: blue
// where it is negative, orange where positive, white at zero (a diverging
// scale that reads with the common colour-vision deficiencies), with the
// classical orbit of ⟨x⟩ and ⟨p⟩ over it. What it draws is the engine's
// (Wigner.h).

#include "Wigner.h"

#include <QImage>
#include <QWidget>

class TWignerView : public QWidget {
public:
    explicit TWignerView(QWidget* parent = nullptr);
    // The grid of the instant and the orbit's radius in the grid's units
    // (m and kg m/s, as the grid is).
    void SetGrid(WignerGrid grid, double orbitX, double orbitP);
    const WignerGrid& Grid() const { return grid_; }
    QSize sizeHint() const override { return {360, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WignerGrid grid_;
    double orbitX_ = 0.0;  // m: the orbit's half width
    double orbitP_ = 0.0;  // kg m/s: its half height
    QImage map_;
};
