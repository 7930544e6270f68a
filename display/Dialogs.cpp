#include "Dialogs.h"

#include "StateEditor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

bool TWidgetDialogs::AskNumber(const QString& title, const QString& label, int low, int high, int& value) {
    bool accepted = false;
    // On cancel getInt returns the starting value, which could also be a confirmed answer, so only
    // the flag tells the two apart.
    const int chosen = QInputDialog::getInt(parent_, title, label, value, low, high, 1, &accepted);
    if (accepted)
        value = chosen;
    return accepted;
}

// Two spin boxes; OK stays disabled while they hold the same number.
bool TWidgetDialogs::AskTwoDifferentNumbers(const QString& title, int low, int high, int& first, int& second) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(title);
    auto* layout = new QFormLayout(&dialog);
    auto* firstBox = new QSpinBox(&dialog);
    auto* secondBox = new QSpinBox(&dialog);
    // The range comes before the values: a new spin box holds 0 to 99 and would cut a level of 120
    // to 99. Starting values outside low … high are clamped in the same way.
    for (QSpinBox* box : {firstBox, secondBox})
        box->setRange(low, high);
    firstBox->setValue(first);
    secondBox->setValue(second);
    firstBox->setAccessibleName(QStringLiteral("First level n"));
    secondBox->setAccessibleName(QStringLiteral("Second level m"));
    layout->addRow(QStringLiteral("Level &n:"), firstBox);
    layout->addRow(QStringLiteral("Level &m:"), secondBox);
    auto* note = new QLabel(&dialog);
    layout->addRow(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Runs at each change of either box: 3 and 3 disable OK and show the note, 3 and 4 enable it
    // and clear the note.
    const auto check = [&] {
        const bool distinct = firstBox->value() != secondBox->value();
        buttons->button(QDialogButtonBox::Ok)->setEnabled(distinct);
        note->setText(distinct ? QString() : QStringLiteral("n and m must differ."));
    };
    QObject::connect(firstBox, &QSpinBox::valueChanged, &dialog, check);
    QObject::connect(secondBox, &QSpinBox::valueChanged, &dialog, check);
    // The starting values were set before the connections, so no signal has run the check yet;
    // without this call, two equal ones would open with OK enabled.
    check();
    // A disabled OK takes neither a click nor Enter, so the numbers read after acceptance differ.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    first = firstBox->value();
    second = secondBox->value();
    return true;
}

QString TWidgetDialogs::AskSavePath(const QString& caption, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, caption, suggested, filter);
}

void TWidgetDialogs::ShowMessage(const QString& title, const QString& text) {
    // A modal box runs its own event loop, so the worker's frames keep being drawn.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

namespace {

// OK and Cancel under the rows of `layout`; OK is taken only when `why`
// says nothing, and otherwise the reason shows under the rows and `line`
// keeps what was typed, selected, for the user to mend.
void AddButtonsRefusingWithReason(QDialog& dialog, QFormLayout& layout, QLineEdit& line,
                                  std::function<QString()> why) {
    auto* reason = new QLabel(&dialog);
    reason->setWordWrap(true);
    reason->hide();
    layout.addRow(reason);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout.addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &line, reason, why = std::move(why)] {
        const QString refused = why();
        if (refused.isEmpty()) {
            dialog.accept();
            return;
        }
        reason->setText(refused);
        reason->show();
        // Told with the line when the focus comes back to it.
        line.setAccessibleDescription(refused);
        line.setFocus();
        line.selectAll();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}

}  // namespace

// A line for the number and a choice of its unit; OK is taken only for a
// time the caller accepts, and otherwise the reason shows under the line,
// which keeps what was typed, selected, for the user to mend.
bool TWidgetDialogs::AskTime(const QString& title, const QString& periodNote, QString& text, TTimeUnit& unit,
                             const TTimeRefusal& refusal) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(title);
    auto* layout = new QFormLayout(&dialog);
    auto* line = new QLineEdit(text, &dialog);
    line->setAccessibleName(QStringLiteral("Time"));
    line->selectAll();
    layout->addRow(QStringLiteral("&Time:"), line);
    auto* seconds = new QRadioButton(QStringLiteral("in &seconds"), &dialog);
    auto* periods = new QRadioButton(QStringLiteral("in &periods T"), &dialog);
    (unit == TTimeUnit::Periods ? periods : seconds)->setChecked(true);
    layout->addRow(seconds);
    layout->addRow(periods);
    layout->addRow(new QLabel(periodNote, &dialog));
    const auto chosenUnit = [periods] { return periods->isChecked() ? TTimeUnit::Periods : TTimeUnit::Seconds; };
    AddButtonsRefusingWithReason(dialog, *layout, *line,
                                 [&] { return refusal ? refusal(line->text(), chosenUnit()) : QString(); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = line->text();
    unit = chosenUnit();
    return true;
}

bool TWidgetDialogs::AskLevels(const QString& title, const std::vector<TLevelsPreset>& presets, QString& text,
                               const TLevelsRefusal& refusal, int states) {
    TStateEditor editor(parent_, title, presets, text, refusal, states);
    if (editor.exec() != QDialog::Accepted)
        return false;
    text = editor.Text();
    return true;
}
