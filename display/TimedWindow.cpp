/*
 * Hosts a view in a window of its own whose timer runs from construction on, though a tick redraws
 * only while the window is visible.
 */
#include "TimedWindow.h"

#include <QTimer>
#include <QVBoxLayout>

TTimedWindow::TTimedWindow(QWidget& owner, const QString& title, QWidget* view, int intervalMs,
                           std::function<void()> refresh)
    : QWidget(&owner, Qt::Window), refresh_(std::move(refresh)), timer_(new QTimer(this)) {
    setWindowTitle(title);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    view->setParent(this);
    layout->addWidget(view);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh_();
    });
    timer_->start();
}

void TTimedWindow::ShowNow() {
    show();
    raise();
    activateWindow();
    // Without this the view would stay stale until the next tick.
    refresh_();
}
