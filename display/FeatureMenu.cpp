/*
 * Builds the context menu by letting each feature append its entries in turn, with separators
 * between groups.
 */
#include "FeatureMenu.h"

#include "Feature.h"
#include "KeyboardMenu.h"

#include <QAction>
#include <QMenu>

QMenu* AddSubmenu(QMenu& menu, TCommandId memberOf) {
    return menu.addMenu(QString::fromUtf8(CommandOf(memberOf).Menu));
}

QMenu* MakeFeatureMenu(QWidget& owner, const std::vector<std::unique_ptr<TFeature>>& features) {
    auto* menu = new QMenu(&owner);
    menu->setObjectName(QStringLiteral("ContextMenu"));
    menu->setAccessibleName(QStringLiteral("Drawing area menu"));
    for (const auto& feature : features) {
        const qsizetype before = menu->actions().size();
        // With 4 actions before, the separator makes 5; a feature that then adds nothing leaves
        // the count at before + 1, and the separator goes again.
        QAction* separator = before == 0 || feature->JoinsPreviousGroup() ? nullptr : menu->addSeparator();
        feature->AddEntries(*menu);
        // A feature without entries leaves no empty group.
        if (separator && menu->actions().size() == before + 1) {
            menu->removeAction(separator);
            delete separator;
        }
    }
    // Runs once all the entries are in, since their letters must differ from each other.
    GiveAccelerators(*menu);
    return menu;
}
