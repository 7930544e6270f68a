#pragma once

// The frame that holds the window's controls. It looks like a raised panel,
// but assistive technology must see a group inside the window: Qt reports a
// QFrame as a border, which AT-SPI turns into "frame", the role of a
// top-level window, and a screen reader then ignores focus and value changes
// inside it as if they happened in an inactive window.

#include <QFrame>

class TControlPanel : public QFrame {
    Q_OBJECT

public:
    explicit TControlPanel(QWidget* parent);
};
