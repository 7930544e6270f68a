/*
 * Opens a separate window of turning arrows from the views' submenu. The window is built on first
 * use and then kept; a timer hands the wheel fresh phasors from the session's snapshot, or an
 * empty list while no packet is ready.
 */
#include "PhasorFeature.h"

#include "Main.h"
#include "PhasorWheel.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int RefreshMs = 50;       // the arrows turn smoothly with the picture
constexpr int TellEveryTicks = 20;  // a screen reader hears the arrows once a second
}  // namespace

// The submenu is found by its object name, which TViewFeature sets, so that feature must add its
// entries first; if none is found, nothing is added.
void TPhasorFeature::AddEntries(QMenu& menu) {
    // In the views' submenu: another way to look at the same state.
    for (QAction* action : menu.actions())
        if (QMenu* views = action->menu(); views && views->objectName() == QStringLiteral("ViewMenu")) {
            views->addSeparator();
            form_.AddEntry(*views, TCommandId::Phasors, [this] { Show(); });
            return;
        }
}

QWidget* TPhasorFeature::Show() {
    if (!window_) {
        window_ = new QWidget(&form_, Qt::Window);
        window_->setWindowTitle(QStringLiteral("Phasors"));
        window_->setAccessibleName(QStringLiteral("Phasors"));
        auto* layout = new QVBoxLayout(window_);
        wheel_ = new TPhasorWheel(window_);
        layout->addWidget(wheel_);
        timer_ = new QTimer(window_);
        timer_->setInterval(RefreshMs);
        QObject::connect(timer_, &QTimer::timeout, window_, [this] { Refresh(); });
        timer_->start();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    Refresh();
    return window_;
}

void TPhasorFeature::Refresh() {
    // Closing the window only hides it, so the timer runs on and its ticks end here.
    if (!wheel_ || !window_ || !window_->isVisible())
        return;
    const TSession& session = form_.Session;
    std::vector<TPhasor> phasors =
        session.State.PacketReady ? PhasorsOf(session.Snapshot) : std::vector<TPhasor>();
    // 20 ticks of 50 ms make one second; the first refresh, at count 0, tells at once.
    if (ticksSinceTold_++ % TellEveryTicks == 0)
        wheel_->setAccessibleDescription(QString::fromStdString(PhasorsText(phasors)));
    // Moved last, since the description above still reads the list.
    wheel_->SetPhasors(std::move(phasors));
}
