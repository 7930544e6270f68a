/*
 * Fills the menu with the views of the state, as an exclusive group in a submenu, and with one
 * on/off entry for each command that has an overlay mark. The callbacks change the session and
 * announce the outcome; as the session holds the choice, the marks are set from it again whenever
 * a menu is about to show. Resizes reach this class as a session listener and restart a
 * single-shot timer, whose end lets the fitted height be worked out anew.
 */
#include "ViewFeature.h"

#include "FaultReport.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"
#include "FitHeight.h"

#include <string_view>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <utility>
#include <vector>

// The session keeps a reference to this listener until the destructor removes it, so the host and
// its session must outlive this object.
TViewFeature::TViewFeature(TFeatureHost& host) : host_(host) { host_.Session.AddListener(*this); }

TViewFeature::~TViewFeature() { host_.Session.RemoveListener(*this); }

void TViewFeature::AreaResized() {
    // The timer exists only after AddEntries, and a resize may come earlier. Starting a running
    // timer begins its wait again.
    if (sizeSettling_)
        sizeSettling_->start();
}

void TViewFeature::AddEntries(QMenu& menu) {
    TSession& session = host_.Session;
    QMenu* views = AddSubmenu(menu, TCommandId::ViewDensity);
    // The phasor and plane views features look for this name to add their own entries here;
    // changing it would leave those out.
    views->setObjectName(QStringLiteral("ViewMenu"));
    auto* group = new QActionGroup(views);
    group->setExclusive(true);
    const struct {
        TDensityView view;
        TCommandId command;
    } choices[] = {
        {TDensityView::Density, TCommandId::ViewDensity},
        {TDensityView::RealImaginary, TCommandId::ViewRealImaginary},
        {TDensityView::Phase, TCommandId::ViewPhase},
    };
    for (const auto& choice : choices) {
        const TDensityView view = choice.view;
        const QString text = QString::fromUtf8(CommandOf(choice.command).Text);
        QAction* action =
            host_.AddEntry(*views, choice.command, [this, view, text] {
                RunHandler(&host_.Window(), [this, view] { host_.Session.SetView(view); });
                host_.Announce(QStringLiteral("View: ") + text);
            });
        action->setCheckable(true);
        action->setChecked(session.View() == view);
        action->setData(static_cast<int>(view));
        group->addAction(action);
    }
    // The view may be set without the menu: the marks follow it.
    QObject::connect(views, &QMenu::aboutToShow, views, [this, group] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == static_cast<int>(host_.Session.View()));
    });

    // Each overlay's entry is the command whose key is the mark's letter.
    std::vector<std::pair<QAction*, bool TOverlayOptions::*>> marks;
    for (const TCommandEntry& command : Commands()) {
        const TOverlayMark* mark = OverlayOfCommand(command);
        if (!mark)
            continue;
        const auto option = mark->Option;
        const QString text = QString::fromUtf8(command.Text);
        QAction* action = host_.AddEntry(menu, command.Id, [this, option, text] {
            // The options are set as a whole, so a copy of the present ones is taken and a single
            // member flipped, leaving the other overlays as they are.
            TOverlayOptions chosen = host_.Session.Overlays();
            chosen.*option = !(chosen.*option);
            RunHandler(&host_.Window(), [this, &chosen] { host_.Session.SetOverlays(chosen); });
            // Read from the session after the change, so the words match what is in force.
            host_.Announce(
                       text + (host_.Session.Overlays().*option ? QStringLiteral(" on") : QStringLiteral(" off")));
        });
        action->setCheckable(true);
        // Checking is the callback's work: the action's own toggle would
        // disagree with the options once they are set without the menu.
        action->setChecked(session.Overlays().*option);
        marks.emplace_back(action, option);
    }
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this, marks] {
        for (const auto& [action, option] : marks)
            action->setChecked(host_.Session.Overlays().*option);
    });

    // A live resize sends size after size: the fitted height searches the
    // peak again only once the size has stayed put this long.
    sizeSettling_ = new QTimer(&host_.Window());
    sizeSettling_->setSingleShot(true);
    sizeSettling_->setInterval(FitHeightSettleMs);
    QObject::connect(sizeSettling_, &QTimer::timeout, sizeSettling_, [this] {
        TSession& session = host_.Session;
        session.AreaSettled();
        // A new frame is needed only if the height is fitted and a packet is there; during a drag
        // none is asked for.
        if (session.Overlays().FitHeight && session.State.PacketReady && !session.State.Dragging)
            host_.ShowFrame();
    });
}
