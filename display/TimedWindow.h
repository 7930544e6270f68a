#pragma once

// A small window beside the main one that shows one view of the instant on
// screen and redraws it at its own pace while it is shown: the phasors,
// the Wigner function.

#include <QString>
#include <QWidget>

#include <functional>

class QTimer;

class TTimedWindow : public QWidget {
public:
    // `refresh` redraws `view` (which the window takes) every `intervalMs` while shown.
    TTimedWindow(QWidget& owner, const QString& title, QWidget* view, int intervalMs, std::function<void()> refresh);
    // Opens it, or raises it, drawn for now.
    void ShowNow();

private:
    std::function<void()> refresh_;
    QTimer* timer_;
};
