#pragma once

// The panel's bars with their physical values written beside them, and a
// button that puts the speed back to real time: for a class that reads the
// panel from across the room. The values follow the bars as they move.

#include <QObject>

class QLabel;
class QPushButton;
class QScrollBar;
class TSession;
class TWindowNews;
struct TPanelParts;

class TControlValues : public QObject {
public:
    // Made in the panel of `parts`, beside its bars; the layout that shows
    // them places them. They follow `session`'s state, which `news` tells
    // of where the bars' signals are blocked.
    TControlValues(const TSession& session, TWindowNews& news, const TPanelParts& parts);
    ~TControlValues() override;  // takes its labels and button out of the panel

    QLabel* ResolutionValue = nullptr;  // "every 3rd column"
    QLabel* SpeedValue = nullptr;       // "real time", "2.33 times real time"
    QLabel* MassValue = nullptr;        // kg
    QLabel* SpringValue = nullptr;      // N/m and the angular frequency it gives, rad/s
    QPushButton* RealTimeButton = nullptr;

private:
    void Update();

    const TSession& session_;
};
