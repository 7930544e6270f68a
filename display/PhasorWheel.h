#pragma once

// The phasors c_n e^{−iE_n t/ħ} of the instant shown, drawn as arrows from
// the centre of the complex plane, each with its n; the unit circle is
// |c| = 1. What it draws is the engine's (Phasors.h).

#include "Phasors.h"

#include <QWidget>

#include <vector>

class TPhasorWheel : public QWidget {
public:
    explicit TPhasorWheel(QWidget* parent = nullptr);
    void SetPhasors(std::vector<TPhasor> phasors);
    const std::vector<TPhasor>& Phasors() const { return phasors_; }
    QSize sizeHint() const override { return {320, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TPhasor> phasors_;
};
