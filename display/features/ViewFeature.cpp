/*
 * Fills the menu with a submenu of three mutually exclusive views and a set of independent overlay
 * switches. The session holds the choice and the check marks mirror it: an entry's callback writes
 * to the session, and the marks are read back whenever the menu is about to show. Apart from the
 * menu, a single-shot timer reports to the session when a resized drawing area has settled.
 */
#include "ViewFeature.h"

#include "Announcement.h"
#include "FaultReport.h"
#include "Main.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <utility>
#include <vector>

void TViewFeature::AddEntries(QMenu& menu) {
    TSession& session = form_.Session;
    QMenu* views = menu.addMenu(QStringLiteral("View"));
    views->setObjectName(QStringLiteral("ViewMenu"));
    auto* group = new QActionGroup(views);
    group->setExclusive(true);
    const struct {
        TDensityView view;
        const char* text;
        const char* key;
    } choices[] = {
        {TDensityView::Density, "Density", "1"},
        {TDensityView::RealImaginary, "Real and Imaginary Parts", "2"},
        {TDensityView::Phase, "Phase as Colour", "3"},
    };
    for (const auto& choice : choices) {
        // Taken by value, as is the text, since the callback runs long after the local choices
        // array has gone.
        const TDensityView view = choice.view;
        const QString text = QString::fromLatin1(choice.text);
        QAction* action =
            form_.AddEntry(*views, text, QKeySequence(QString::fromLatin1(choice.key)), [this, view, text] {
                RunHandler(&form_, [this, view] { form_.Session.SetView(view); });
                Announce(form_, QStringLiteral("View: ") + text);
            });
        action->setCheckable(true);
        action->setChecked(session.View() == view);
        // The view travels with its action as an int, so the aboutToShow handler can match actions
        // to the session's view without a second list.
        action->setData(static_cast<int>(view));
        group->addAction(action);
    }
    // The view may be set without the menu: the marks follow it.
    QObject::connect(views, &QMenu::aboutToShow, views, [this, group] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == static_cast<int>(form_.Session.View()));
    });

    const struct {
        // A pointer to member names the switch, so one loop and one callback body serve all the
        // overlays.
        bool TOverlayOptions::*option;
        const char* text;
        Qt::Key key;
    } overlays[] = {
        {&TOverlayOptions::TimeReadout, "Time Readout", Qt::Key_T},
        {&TOverlayOptions::ExpectedPosition, "Mean Position and Spread", Qt::Key_X},
        {&TOverlayOptions::ClassicalParticle, "Classical Particle", Qt::Key_C},
        {&TOverlayOptions::BrightPotential, "Bright Potential", Qt::Key_B},
        {&TOverlayOptions::HideDensity, "Hide Density", Qt::Key_H},
        {&TOverlayOptions::FitHeight, "Fit Height", Qt::Key_F},
        {&TOverlayOptions::Axes, "Axes", Qt::Key_A},
        {&TOverlayOptions::EnergyLadder, "Energy Ladder", Qt::Key_L},
    };
    std::vector<std::pair<QAction*, bool TOverlayOptions::*>> marks;
    for (const auto& overlay : overlays) {
        const auto option = overlay.option;
        const QString text = QString::fromLatin1(overlay.text);
        QAction* action = form_.AddEntry(menu, text, QKeySequence(overlay.key), [this, option, text] {
            // The whole set is fetched afresh, one switch flipped and the set written back, so the
            // other switches keep what the session holds now.
            TOverlayOptions chosen = form_.Session.Overlays();
            chosen.*option = !(chosen.*option);
            RunHandler(&form_, [this, &chosen] { form_.Session.SetOverlays(chosen); });
            // Read back from the session, not from chosen, so the words tell what is in force
            // after the call.
            Announce(form_,
                       text + (form_.Session.Overlays().*option ? QStringLiteral(" on") : QStringLiteral(" off")));
        });
        action->setCheckable(true);
        // Checking is the callback's work: the action's own toggle would
        // disagree with the options once they are set without the menu.
        action->setChecked(session.Overlays().*option);
        marks.emplace_back(action, option);
    }
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this, marks] {
        for (const auto& [action, option] : marks)
            action->setChecked(form_.Session.Overlays().*option);
    });

    // A live resize sends size after size: the fitted height searches the
    // peak again only once the size has stayed put this long.
    auto* sizeSettling = new QTimer(&form_);
    sizeSettling->setSingleShot(true);
    sizeSettling->setInterval(FitHeightSettleMs);
    // Each new size restarts the wait: sizes at 0, 100 and 200 ms give a single timeout, at 350
    // ms.
    QObject::connect(&form_, &TMainForm::AreaResized, sizeSettling, qOverload<>(&QTimer::start));
    QObject::connect(sizeSettling, &QTimer::timeout, &form_, [this] {
        TSession& session = form_.Session;
        // The session hears of the settled area in every case; a new frame is asked for only with
        // Fit Height on, a packet ready and no drag in progress.
        session.AreaSettled();
        if (session.Overlays().FitHeight && session.State.PacketReady && !session.State.Dragging)
            form_.ShowFrame();
    });
}
