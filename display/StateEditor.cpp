/*
 * Keeps a text line, a table and a wheel of arrows on the same set of levels, held in levels_.
 * Edits that can be read end in Show, which sorts the levels and refills table, wheel and shares;
 * those from the table and the wheel pass through SetLevel, which also has the line rewritten.
 * Text typed or set reaches Show only when ReadLevels has no objection. The line is what Text
 * returns and Accept checks, so it may hold text the table and wheel do not follow.
 */
#include "StateEditor.h"

#include "LevelTable.h"
#include "PhasorWheel.h"
#include "PhysicalConstants.h"
#include "Recipe.h"
#include "Request.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Six significant digits for a cell: 0.70710678 shows as 0.707107, while levels_ keeps the full
// value.
QString Number(double value) { return QString::number(value, 'g', 6); }

}  // namespace

// A state count that is not offered falls back to the default before the range of α, the table's
// rows and the reading of levels depend on it.
TStateEditor::TStateEditor(QWidget* parent, const QString& title, const std::vector<TLevelsPreset>& presets,
                           const QString& text, TLevelsRefusal refusal, int states)
    : QDialog(parent), refusal_(std::move(refusal)), states_(IsOfferedStateCount(states) ? states : DefaultStateCount) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    presets_ = new QComboBox(this);
    presets_->addItem(QStringLiteral("As typed below"));
    for (const auto& [name, levels] : presets)
        presets_->addItem(name, levels);
    form->addRow(QStringLiteral("&Preset:"), presets_);
    auto* alphaRow = new QHBoxLayout;
    alphaMagnitude_ = new QDoubleSpinBox(this);
    alphaMagnitude_->setRange(0.0, LargestCoherentAlpha(states_));
    alphaMagnitude_->setSingleStep(0.1);
    // Set after the range, so a basis whose largest α is below 1.5 starts at that limit.
    alphaMagnitude_->setValue(1.5);
    alphaMagnitude_->setAccessibleName(QStringLiteral("Magnitude of alpha"));
    alphaDegrees_ = new QDoubleSpinBox(this);
    alphaDegrees_->setRange(-180.0, 180.0);
    alphaDegrees_->setSingleStep(5.0);
    alphaDegrees_->setSuffix(QStringLiteral("°"));
    alphaDegrees_->setAccessibleName(QStringLiteral("Argument of alpha in degrees"));
    auto* useAlpha = new QPushButton(QStringLiteral("&Coherent Packet"), this);
    // Otherwise Enter in a field of the dialog could press this button instead of OK.
    useAlpha->setAutoDefault(false);
    auto* magnitude = new QLabel(QStringLiteral("&Modulus |α|"), this);
    magnitude->setBuddy(alphaMagnitude_);
    auto* argument = new QLabel(QStringLiteral("&Argument arg α"), this);
    argument->setBuddy(alphaDegrees_);
    alphaRow->addWidget(magnitude);
    alphaRow->addWidget(alphaMagnitude_);
    alphaRow->addWidget(argument);
    alphaRow->addWidget(alphaDegrees_);
    alphaRow->addWidget(useAlpha);
    form->addRow(QStringLiteral("Coherent α:"), alphaRow);
    line_ = new QLineEdit(this);
    line_->setAccessibleName(QStringLiteral("Levels"));
    line_->setAccessibleDescription(QStringLiteral("n:amplitude@phase in degrees, comma separated"));
    line_->setMinimumWidth(line_->fontMetrics().horizontalAdvance(QString(40, u'0')));
    form->addRow(QStringLiteral("&Levels:"), line_);

    auto* sides = new QHBoxLayout;
    layout->addLayout(sides, 1);
    table_ = new QTableWidget(states_, 4, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("n"), QStringLiteral("|cₙ|"), QStringLiteral("Phase (°)"), QStringLiteral("Share")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAccessibleName(QStringLiteral("Amplitude and phase of each level"));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setMinimumWidth(260);
    sides->addWidget(table_);
    wheel_ = new TPhasorWheel(this);
    wheel_->SetEditable(true);
    wheel_->setAccessibleName(QStringLiteral("Amplitudes as arrows"));
    sides->addWidget(wheel_, 1);
    auto* how = new QLabel(QString::fromStdString(LevelsHowText(states_)), this);
    how->setWordWrap(true);
    layout->addWidget(how);
    shares_ = new QLabel(this);
    shares_->setWordWrap(true);
    layout->addWidget(shares_);
    reason_ = new QLabel(this);
    reason_->setWordWrap(true);
    reason_->hide();
    layout->addWidget(reason_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    // Show and TableEdited use item() without a null check, so every cell gets its item here,
    // before cellChanged is connected. Level and share lack the editable flag and cannot be typed
    // over.
    for (int n = 0; n < states_; ++n) {
        auto* level = new QTableWidgetItem(QString::number(n));
        level->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(n, LevelColumn, level);
        auto* share = new QTableWidgetItem;
        share->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(n, ShareColumn, share);
        table_->setItem(n, AmplitudeColumn, new QTableWidgetItem);
        table_->setItem(n, PhaseColumn, new QTableWidgetItem);
    }

    // activated comes only from the user's choice, even of the entry already shown, so a preset
    // can be picked again to undo edits. Entry 0 carries no levels and changes nothing.
    connect(presets_, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            SetText(presets_->itemData(index).toString());
    });
    connect(useAlpha, &QPushButton::clicked, this, &TStateEditor::UseAlpha);
    // textEdited is not sent for setText, so the line rewritten by Show does not come back here.
    // Half-typed text leaves the last readable levels on display, and the line itself is not
    // rewritten under the cursor.
    connect(line_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        std::vector<LevelWeight> levels;
        if (ReadLevels(typed.toStdString(), levels, states_).empty())
            Show(levels, false, true);
    });
    connect(table_, &QTableWidget::cellChanged, this, &TStateEditor::TableEdited);
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { wheel_->SelectLevel(row); });
    connect(wheel_, &TPhasorWheel::LevelSelected, this, [this](int n) {
        table_->setCurrentCell(n, AmplitudeColumn);
    });
    // The scale stays put during a drag, because it is also what turns the pointer's place into an
    // amplitude; DragFinished fits it afterwards.
    connect(wheel_, &TPhasorWheel::LevelDragged, this, [this](int n, double re, double im) {
        SetLevel(LevelDraggedTo(n, re, im, wheel_->Scale()));
    });
    connect(wheel_, &TPhasorWheel::DragFinished, this, [this] { wheel_->SetScale(LevelWheelScale(levels_)); });
    // A level not in levels_ starts from amplitude 0 and phase 0. A step is complete in itself, so
    // the scale is fitted at once.
    connect(wheel_, &TPhasorWheel::LevelStepped, this, [this](int n, int amplitudeSteps, int phaseSteps) {
        LevelWeight level{n, 0.0, 0.0};
        for (const LevelWeight& known : levels_)
            if (known.N == n)
                level = known;
        SetLevel(LevelStepped(level, amplitudeSteps, phaseSteps, wheel_->Scale()));
        wheel_->SetScale(LevelWheelScale(levels_));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &TStateEditor::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Fills the cells with zeros first, so the table is not left blank if the text that follows
    // cannot be read.
    Show({}, false, true);
    SetText(text);
    line_->selectAll();
    // levels_ is sorted, so this is the lowest level in the state, whatever order the text gave.
    const int first = levels_.empty() ? 0 : levels_.front().N;
    table_->setCurrentCell(first, AmplitudeColumn);
    resize(760, 520);
}

QString TStateEditor::Text() const { return line_->text(); }

// The line takes the text even when it cannot be read; table and wheel then keep what they showed.
void TStateEditor::SetText(const QString& text) {
    line_->setText(text);
    std::vector<LevelWeight> levels;
    if (ReadLevels(text.toStdString(), levels, states_).empty())
        Show(levels, false, true);
}

// A refused α leaves line and levels as they were and only shows the reason; an accepted one goes
// the way of any other text.
void TStateEditor::UseAlpha() {
    std::string levels;
    const std::string refusal = ReadCoherentAlpha(alphaMagnitude_->value(), alphaDegrees_->value(), levels, states_);
    if (!refusal.empty()) {
        reason_->setText(QString::fromStdString(refusal));
        reason_->show();
        return;
    }
    SetText(QString::fromStdString(levels));
}

// rewriteLine is false where the line is the source or should stay as typed; rescale is false
// where the caller fits the wheel itself, or waits for a drag to end.
void TStateEditor::Show(const std::vector<LevelWeight>& levels, bool rewriteLine, bool rescale) {
    levels_ = levels;
    std::sort(levels_.begin(), levels_.end(), [](const LevelWeight& a, const LevelWeight& b) { return a.N < b.N; });
    if (rewriteLine)
        line_->setText(QString::fromStdString(LevelsText(levels_)));
    // setText on an item sends cellChanged at once; without this flag TableEdited would take each
    // filled cell for an edit and call Show again from within the loop.
    showing_ = true;
    // Levels not in the state keep these zeros. Each row's N is used as an index unchecked, so it
    // must be below states_.
    std::vector<double> amplitude(states_, 0.0), phase(states_, 0.0), share(states_, 0.0);
    for (const TLevelRow& row : LevelRows(levels_)) {
        amplitude[row.N] = row.Amplitude;
        phase[row.N] = row.PhaseDegrees;
        share[row.N] = row.Share;
    }
    for (int n = 0; n < states_; ++n) {
        table_->item(n, AmplitudeColumn)->setText(Number(amplitude[n]));
        table_->item(n, PhaseColumn)->setText(Number(phase[n]));
        table_->item(n, ShareColumn)->setText(share[n] > 0.0 ? QString::number(100.0 * share[n], 'f', 1) + " %"
                                                             : QString());
    }
    showing_ = false;
    // Levels of amplitude 0 get no arrow. The wheel takes radians, so 90° is passed as about
    // 1.571.
    std::vector<TPhasor> arrows;
    for (const LevelWeight& level : levels_)
        if (level.Amplitude > 0.0)
            arrows.push_back({level.N, level.Amplitude, level.PhaseDegrees * std::numbers::pi / 180.0});
    if (rescale)
        wheel_->SetScale(LevelWheelScale(levels_));
    wheel_->SetPhasors(std::move(arrows));
    const QString shares = QString::fromStdString(LevelSharesText(levels_));
    shares_->setText(shares);
    wheel_->setAccessibleDescription(shares);
}

// Replaces the level by removing it and appending the new one; Show restores the order. At
// amplitude 0 its phase is lost too, so a level brought back from the table starts at 0°.
void TStateEditor::SetLevel(const LevelWeight& level) {
    std::vector<LevelWeight> levels = levels_;
    std::erase_if(levels, [&](const LevelWeight& known) { return known.N == level.N; });
    if (level.Amplitude > 0.0)
        levels.push_back(level);
    Show(levels, true, false);
}

void TStateEditor::TableEdited(int row, int column) {
    if (showing_ || (column != AmplitudeColumn && column != PhaseColumn))
        return;
    // Starts from the known level so the other quantity survives: with 0.6 at 90°, typing 0.8
    // gives 0.8 at 90°. A phase typed for a level of amplitude 0 is dropped by SetLevel, and its
    // cell returns to 0.
    LevelWeight level{row, 0.0, 0.0};
    for (const LevelWeight& known : levels_)
        if (known.N == row)
            level = known;
    bool read = false;
    const double value = table_->item(row, column)->text().trimmed().toDouble(&read);
    if (read && std::isfinite(value) && (column == PhaseColumn || value >= 0.0)) {
        (column == AmplitudeColumn ? level.Amplitude : level.PhaseDegrees) = value;
        SetLevel(level);
        wheel_->SetScale(LevelWheelScale(levels_));
    } else {
        Show(levels_, false, false);  // what cannot be read is put back
    }
}

// Judges the line's raw text, not levels_. Without a refusal function, or with an empty answer
// from it, the dialog closes as accepted.
void TStateEditor::Accept() {
    const QString refused = refusal_ ? refusal_(line_->text()) : QString();
    if (refused.isEmpty()) {
        accept();
        return;
    }
    reason_->setText(refused);
    reason_->show();
    // Set before the focus moves, so a screen reader arriving at the line can find the reason
    // there.
    line_->setAccessibleDescription(refused);
    line_->setFocus();
    line_->selectAll();
}
