#include "HelpFeature.h"

#include "Commands.h"
#include "DataExport.h"
#include "FeatureHost.h"
#include "Readouts.h"
#include "SpokenText.h"

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

void THelpFeature::AddEntries(QMenu& menu) {
    host_.AddEntry(menu, TCommandId::DescribeState, [this] { DescribeState(); });
    host_.AddEntry(menu, TCommandId::KeyboardShortcuts, [this] { ShowShortcutHelp(); });
}

void THelpFeature::DescribeState() {
    const TSession& session = host_.Session;
    const SimulationState& state = session.State;
    const AnalysisReadouts readouts = ReadoutsAt(state.Mass, state.SpringConstant, HasExportableState(state),
                                                 state.Coefficients, session.Snapshot, session.Initial);
    // The engine's words, the page's too, at the instant on screen.
    const QString words = QString::fromStdString(SpokenStateDescription(session.Initial, readouts));
    host_.Announce(words.left(1).toUpper() + words.mid(1) + u'.');
}

namespace {

using HelpRow = std::pair<QString, QString>;  // keys or mouse action, what it does

// Turns a menu text into what the menu shows. A doubled ampersand stands for a real one, so it is
// parked as a control character while the single mnemonic marks are removed, then put back: "Cut
// && &Paste" becomes "Cut & Paste". Removing the marks first would lose the real ampersand too.
QString PlainText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// What each entry of `menu` and of its submenus is called there: an entry of
// a submenu with the submenu's name before its own ("Measure Energy").
void NameEntries(const QMenu& menu, const QString& within, QHash<const QAction*, QString>& names) {
    for (const QAction* entry : menu.actions()) {
        const QString name = within.isEmpty() ? PlainText(entry->text()) : within + u' ' + PlainText(entry->text());
        if (entry->menu())
            NameEntries(*entry->menu(), name, names);
        else
            names.insert(entry, name);
    }
}

// A list whose first Down goes to its first row: an item view makes the first row
// current, unmarked and unsaid, as the focus arrives, and Down then went on
// to the second.
class THelpTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (currentIndex().isValid()) {
            QTableWidget::focusInEvent(event);
            return;
        }
        // The item view's own focus-in would make the first row current: skipped.
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
};

}  // namespace

void THelpFeature::ShowShortcutHelp() {
    // Made afresh each time: the entries other features added since are listed too.
    delete dialog_;
    auto* dialog = new QDialog(&host_.Window());
    dialog_ = dialog;
    dialog->setObjectName(QStringLiteral("ShortcutHelp"));
    dialog->setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    QHash<const QAction*, QString> names;
    if (const QMenu* menu = host_.Menu())
        NameEntries(*menu, {}, names);
    std::vector<HelpRow> rows;
    for (const QAction* action : host_.Window().actions())
        if (!action->shortcut().isEmpty())
            rows.emplace_back(action->shortcut().toString(QKeySequence::NativeText),
                              names.value(action, PlainText(action->text())));
    for (const THelpRow& row : FixedHelpRows())
        rows.emplace_back(QString::fromUtf8(row.Keys), QString::fromUtf8(row.What));

    auto* table = new THelpTable(static_cast<int>(rows.size()), 2, dialog);
    table->setObjectName(QStringLiteral("ShortcutTable"));
    table->setAccessibleName(QStringLiteral("Keyboard shortcuts and mouse actions"));
    table->setHorizontalHeaderLabels({QStringLiteral("Keys or mouse"), QStringLiteral("Does")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(rows[row].first));
        table->setItem(row, 1, new QTableWidgetItem(rows[row].second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    // Every column whole and every row in view where the screen has room.
    // Where it is too short for all the rows, a scroll bar takes its width
    // beside the text rather than from it; where it is too narrow for the
    // columns, the dialog is wider than the screen rather than cut the text.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const int allRowsHeight = dialog->sizeHint().height();
    const QScreen* on = host_.Window().screen();
    const QSize most = on ? on->availableGeometry().size() * 9 / 10 : QSize(allRowsHeight, allRowsHeight);
    const bool rowsScroll = allRowsHeight > most.height();
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth() +
                           (rowsScroll ? table->verticalScrollBar()->sizeHint().width() : 0));
    QSize fitted = dialog->sizeHint();
    fitted.setHeight(std::min(fitted.height(), most.height()));
    fitted.setWidth(std::max(std::min(fitted.width(), most.width()), dialog->minimumSizeHint().width()));
    dialog->resize(fitted);
    // Escape closes it as any dialog's reject does.
    dialog->show();
}

QDialog* THelpFeature::ShortcutHelp() const { return dialog_; }
