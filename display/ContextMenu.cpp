#include "Main.h"

#include "AnalysisFeature.h"
#include "DragFeature.h"
#include "ExportFeature.h"
#include "HelpFeature.h"
#include "Announcement.h"
#include "AnnouncementFeature.h"
#include "KeyboardDrawFeature.h"
#include "LessonFeature.h"
#include "MeasurementFeature.h"
#include "PlaneViewsFeature.h"
#include "SoundFeature.h"
#include "StateFeature.h"
#include "TimeFeature.h"
#include "ViewFeature.h"
#include "KeyboardMenu.h"

#include "Commands.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// The order of the features is the order of their groups in the menu.
void TMainForm::CreateFeatures() {
    features_.push_back(std::make_unique<TAnalysisFeature>(*this));
    features_.push_back(std::make_unique<TLessonFeature>(*this));
    features_.push_back(std::make_unique<TViewFeature>(*this));
    // After the views: its entry goes into their submenu.
    features_.push_back(std::make_unique<TPlaneViewsFeature>(*this));
    features_.push_back(std::make_unique<TTimeFeature>(*this));
    features_.push_back(std::make_unique<TStateFeature>(*this));
    // Before the modified drags: while the keys shape, the pointer's moves are its.
    features_.push_back(std::make_unique<TKeyboardDrawFeature>(*this));
    features_.push_back(std::make_unique<TDragFeature>(*this));
    features_.push_back(std::make_unique<TMeasurementFeature>(*this));
    features_.push_back(std::make_unique<TExportFeature>(*this));
    features_.push_back(std::make_unique<TSoundFeature>(*this));
    features_.push_back(std::make_unique<THelpFeature>(*this));
    features_.push_back(std::make_unique<TAnnouncementFeature>(*this));
}

void TMainForm::CreateContextMenu() {
    ContextMenu = new QMenu(this);
    ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
    ContextMenu->setAccessibleName(QStringLiteral("Drawing area menu"));
    for (const auto& feature : features_) {
        const qsizetype before = ContextMenu->actions().size();
        QAction* separator =
            before == 0 || feature->JoinsPreviousGroup() ? nullptr : ContextMenu->addSeparator();
        feature->AddEntries(*ContextMenu);
        // A feature without entries leaves no empty group.
        if (separator && ContextMenu->actions().size() == before + 1) {
            ContextMenu->removeAction(separator);
            delete separator;
        }
    }
    GiveAccelerators(*ContextMenu);
    OpenMenuFromKeyboard(*this);
}

bool TMainForm::DragOfAFeature(const std::function<bool(TFeature&)>& handles) {
    for (const auto& feature : features_)
        if (handles(*feature))
            return true;
    return false;
}

QAction* TMainForm::AddEntry(QMenu& menu, TCommandId id, std::function<void()> triggered) {
    const TCommandEntry& command = CommandOf(id);
    return AddEntry(menu, QString::fromUtf8(command.Text),
                    QKeySequence(QString::fromUtf8(command.Key), QKeySequence::PortableText), std::move(triggered));
}

QMenu* AddSubmenu(QMenu& menu, TCommandId memberOf) {
    return menu.addMenu(QString::fromUtf8(CommandOf(memberOf).Menu));
}

QAction* TMainForm::AddEntry(QMenu& menu, const QString& text, const QKeySequence& shortcut,
                             std::function<void()> triggered) {
    QAction* action = menu.addAction(text);
    action->setShortcut(shortcut);
    // The shortcut also works while the menu is closed: the window holds the
    // action too, and the menu shows the key beside the entry.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, triggered = std::move(triggered)] {
        // While a drag shapes a packet its release is what plays next: no
        // entry may replace, move or redraw the state under the preview.
        if (!Session.State.Dragging)
            triggered();
    });
    return action;
}

void TMainForm::ShowContextMenu(const QPoint& globalPosition) {
    if (ContextMenu && !ContextMenu->isEmpty()) {
        ContextMenu->popup(globalPosition);
        // A popup menu gets no focus event a screen reader would speak.
        Announce(*this, ContextMenu->accessibleName());
    }
}

void TPaintBox::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextMenu)
        OnContextMenu(event);
}

// The Menu key goes to the focused control, which passes it up here; the
// menu then opens over the drawing area. Right clicks on the panel open nothing.
void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    ShowContextMenu(PaintBox->mapToGlobal(PaintBox->rect().center()));
    event->accept();
}
