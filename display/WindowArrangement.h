#pragma once

// What an arrangement of the window other than its classic one (the lesson
// layout) takes of it: the panel and its controls, which it places anew and
// gives back, and how the drawing area shows its frames there. The window
// still fits its pictures to each new size of the drawing area.

#include "FramePlan.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

struct TPanelParts {
    QFrame* Panel;
    QCheckBox* Stop;
    QPushButton* About;
    struct TBar {
        QLabel* Caption;  // over the bar, and its buddy
        QScrollBar* Bar;
    };
    TBar Resolution, Speed, Mass, Spring;
};

class TArrangeableWindow {
public:
    virtual ~TArrangeableWindow() = default;

    virtual TPanelParts PanelParts() const = 0;
    // How the drawing area shows its frames beyond the plan, from the next frame on.
    virtual TFrameLook& Look() = 0;
    // The arrangement gave the drawing area a new size: the window fits its
    // pictures and its worker to it.
    virtual void AreaSizedElsewhere() = 0;
};
