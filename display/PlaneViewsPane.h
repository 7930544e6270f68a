#pragma once

// The phasors and the Wigner function side by side in one pane, for the
// lesson layout: both follow the instant shown while the pane is shown, the
// arrows at the picture's pace, W only when the state or the instant changed.

#include <QWidget>

class QTimer;
class TPhasorWheel;
class TSession;
class TWignerPanel;

class TPlaneViewsPane : public QWidget {
public:
    TPlaneViewsPane(const TSession& session, QWidget* parent = nullptr);
    TPhasorWheel* Wheel() const { return wheel_; }
    TWignerPanel* Wigner() const { return wigner_; }
    void Refresh();  // both views of the session's last snapshot

private:
    const TSession& session_;
    TPhasorWheel* wheel_;
    TWignerPanel* wigner_;
    QTimer* timer_;
};
