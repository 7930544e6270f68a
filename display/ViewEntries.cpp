/*
 * Fills the menu with view and overlay choices and redraws the frame when one changes. The
 * callbacks write View or a flag in Overlays, then call ShowViewChoice, which composes and
 * presents the frame again; DrawFrameAdditions passes both values to the drawing code together
 * with the density scale. Those two members hold the truth, and the check marks are set again from
 * them whenever a menu is about to open. With Fit Height on, the scale comes from FitHeightCache,
 * which is notified once resizing has settled.
 */
#include "Main.h"

#include "FaultReport.h"
#include "FrameAdditions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

void TMainForm::AddViewEntries(QMenu& menu) {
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
        // Copied out of the table, which is gone when this method returns, while the callback runs
        // later.
        const TDensityView view = choice.view;
        QAction* action = AddEntry(*views, QString::fromLatin1(choice.text), QKeySequence(QString::fromLatin1(choice.key)),
                                   [this, view] {
                                       View = view;
                                       ShowViewChoice();
                                   });
        action->setCheckable(true);
        action->setChecked(View == view);
        // The enum value travels with the action as an int, so the aboutToShow handler can compare
        // it with View without the table.
        action->setData(static_cast<int>(view));
        group->addAction(action);
    }
    // The view may be set without the menu (a batch run): the marks follow it.
    connect(views, &QMenu::aboutToShow, this, [this, group] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == static_cast<int>(View));
    });

    const struct {
        // A pointer to member lets one callback body flip whichever flag its row names: Key_T
        // turns TimeReadout from false to true, and back on the next trigger.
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
    };
    std::vector<std::pair<QAction*, bool TOverlayOptions::*>> marks;
    for (const auto& overlay : overlays) {
        const auto option = overlay.option;
        QAction* action = AddEntry(menu, QString::fromLatin1(overlay.text), QKeySequence(overlay.key), [this, option] {
            Overlays.*option = !(Overlays.*option);
            ShowViewChoice();
        });
        action->setCheckable(true);
        // Checking is the callback's work: the action's own toggle would
        // disagree with the options once they are set without the menu.
        action->setChecked(Overlays.*option);
        marks.emplace_back(action, option);
    }
    connect(&menu, &QMenu::aboutToShow, this, [this, marks] {
        for (const auto& [action, option] : marks)
            action->setChecked(Overlays.*option);
    });

    // A live resize sends size after size: the fitted height searches the
    // peak again only once the size has stayed put this long.
    auto* sizeSettling = new QTimer(this);
    // Starting a running timer restarts it, so a burst of sizes ends in one timeout,
    // FitHeightSettleMs after the last.
    sizeSettling->setSingleShot(true);
    sizeSettling->setInterval(FitHeightSettleMs);
    connect(this, &TMainForm::AreaResized, sizeSettling, qOverload<>(&QTimer::start));
    connect(sizeSettling, &QTimer::timeout, this, [this] {
        FitHeightCache.SizeSettled();
        // The cache is told even while Fit Height is off; the redraw is skipped then, before a
        // packet is ready, and during a drag.
        if (Overlays.FitHeight && State.PacketReady && !State.Dragging)
            ShowViewChoice();
    });
}

double TMainForm::ViewDensityScale() {
    return Overlays.FitHeight ? FitHeightCache.ScaleFor(State) : DensityScale;
}

void TMainForm::DrawFrameAdditions(TBitmap& frame) {
    DrawViewAndOverlays(frame, *BackBitmap, State, Snapshot, View, Overlays, ViewDensityScale());
}

void TMainForm::ShowViewChoice() {
    if (!FrameBitmap)
        return;
    RunHandler(this, [this] {
        ComposeFrame();
        PresentFrame();
    });
}
