// The shortcut list is read from the window's actions when it opens, so
// entries added by any feature are listed.

#include "WindowFixture.h"

#include "HelpFeature.h"

#include "Commands.h"

#include <QAction>
#include <QMenu>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// Adds two actions to the window, opens the shortcut dialog and compares its table with the
// actions the window holds at that moment, matching keys and description in the same row. It then
// looks up the gestures that belong to no action, checks that the columns fit without sideways
// scrolling, and closes the dialog with Escape.
bool HasRow(const QTableWidget& table, const QString& keys, const QString& does) {
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0)->text() == keys && table.item(row, 1)->text() == does)
            return true;
    return false;
}

// A row of `keys` whose entry is `entry`, itself or within its submenu ("Measure Energy").
bool HasEntry(const QTableWidget& table, const QString& keys, const QString& entry) {
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0)->text() == keys &&
            (table.item(row, 1)->text() == entry || table.item(row, 1)->text().endsWith(u' ' + entry)))
            return true;
    return false;
}

}  // namespace

TEST_F(WindowTest, ShortcutHelpListsEveryShortcutOfTheWindowAndClosesOnEscape) {
    // An entry another feature might add after start-up, and one with no key.
    auto* analysis = new QAction(QStringLiteral("&Analysis"), form.get());
    analysis->setShortcut(QKeySequence(Qt::Key_F2));
    form->addAction(analysis);
    form->addAction(new QAction(QStringLiteral("No key"), form.get()));

    THelpFeature& help = form->Feature<THelpFeature>();
    help.ShowShortcutHelp();
    ASSERT_TRUE(help.ShortcutHelp());
    const auto* table = help.ShortcutHelp()->findChild<QTableWidget*>(QStringLiteral("ShortcutTable"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(HasRow(*table, QStringLiteral("F2"), QStringLiteral("Analysis")));
    int withKeys = 0;
    for (const QAction* action : form->actions()) {
        if (action->shortcut().isEmpty())
            continue;
        ++withKeys;
        EXPECT_TRUE(HasEntry(*table, action->shortcut().toString(QKeySequence::NativeText),
                             QString(action->text()).remove(u'&')))
            << action->text().toStdString();
    }
    EXPECT_GE(withKeys, 5) << "F1, F2 and the three exports at least";
    // An entry of a submenu says which: "Energy" alone would not.
    EXPECT_TRUE(HasRow(*table, QStringLiteral("M"), QStringLiteral("Measure Energy")));
    EXPECT_TRUE(HasRow(*table, QStringLiteral("P"), QStringLiteral("Measure Position")));
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (const char* mouse : {"Left drag in the drawing area", "Release the left button",
                              "Right click, the Menu key or Shift+F10", "Shift+left drag in the drawing area",
                              "Ctrl+left drag in the drawing area",
                              "Shift+Ctrl+left drag in the drawing area", "Arrows in the drawing area",
                              "Escape in the drawing area"})
        EXPECT_FALSE(table->findItems(QString::fromUtf8(mouse), Qt::MatchExactly).isEmpty()) << mouse;
    // Every line whole: nothing to scroll sideways to.
    QCoreApplication::processEvents();
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0)
        << table->horizontalHeader()->length() << " in " << table->viewport()->width() << ", dialog "
        << help.ShortcutHelp()->width() << ", table " << table->width();

    // The first Down goes to the first row, which a reader then hears.
    QApplication::setActiveWindow(help.ShortcutHelp());
    ASSERT_TRUE(QTest::qWaitForWindowActive(help.ShortcutHelp()));
    auto* list = const_cast<QTableWidget*>(table);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);

    QTest::keyClick(help.ShortcutHelp(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!help.ShortcutHelp() || !help.ShortcutHelp()->isVisible()) << "Escape closes it";
}

// The window's entries are the engine's command table's, which the page's
// menu is built from too: every desktop entry of the table is in the menu
// with its text and key, and the menu has no entry with a key of its own.
TEST_F(WindowTest, TheMenuIsTheCommandTable) {
    std::vector<const QAction*> actions;
    std::function<void(const QMenu&)> collect = [&](const QMenu& menu) {
        for (const QAction* action : menu.actions())
            if (action->menu())
                collect(*action->menu());
            else if (!action->isSeparator())
                actions.push_back(action);
    };
    collect(*form->ContextMenu);
    int offered = 0;
    for (const TCommandEntry& command : Commands()) {
        if (!OfferedIn(command, TCommandShells::Desktop))
            continue;
        ++offered;
        // The menu gives each entry an access letter of its own choosing.
        const QString text = QString::fromStdString(PlainText(command.Text));
        const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
            return QString(action->text()).remove(u'&') == text;
        });
        ASSERT_NE(found, actions.end()) << command.Text;
        EXPECT_EQ((*found)->shortcut(), QKeySequence(QString::fromUtf8(command.Key), QKeySequence::PortableText))
            << command.Text;
    }
    for (const QAction* action : actions) {
        if (action->shortcut().isEmpty())
            continue;
        EXPECT_TRUE(std::any_of(Commands().begin(), Commands().end(),
                                [&](const TCommandEntry& command) {
                                    return QString::fromStdString(PlainText(command.Text)) ==
                                           QString(action->text()).remove(u'&');
                                }))
            << action->text().toStdString() << ": a key outside the table";
    }
    EXPECT_GE(offered, 30);
    // Names and keys are each given once.
    for (auto a = Commands().begin(); a != Commands().end(); ++a)
        for (auto b = a + 1; b != Commands().end(); ++b) {
            EXPECT_STRNE(a->Name, b->Name);
            if (*a->Key) {
                EXPECT_STRNE(a->Key, b->Key) << a->Text << " and " << b->Text;
            }
        }
}
