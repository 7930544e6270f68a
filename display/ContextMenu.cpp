#include "Main.h"

#include "KeyboardMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// The order of the groups is the order of the menu.
void TMainForm::CreateContextMenu() {
    ContextMenu = new QMenu(this);
    ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
    ContextMenu->setAccessibleName(QStringLiteral("Drawing area menu"));
    AddAnalysisEntries(*ContextMenu);
    ContextMenu->addSeparator();
    AddViewEntries(*ContextMenu);
    ContextMenu->addSeparator();
    AddTimeEntries(*ContextMenu);
    ContextMenu->addSeparator();
    AddStateEntries(*ContextMenu);
    ContextMenu->addSeparator();
    AddExportEntries(*ContextMenu);
    ContextMenu->addSeparator();
    AddHelpEntries(*ContextMenu);
    OpenMenuFromKeyboard(*this);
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
    connect(action, &QAction::triggered, this, [triggered = std::move(triggered)] { triggered(); });
    return action;
}

void TMainForm::ShowContextMenu(const QPoint& globalPosition) {
    if (ContextMenu && !ContextMenu->isEmpty())
        ContextMenu->popup(globalPosition);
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
