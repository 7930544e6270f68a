#include "ReadoutTable.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

enum Column { CaptionColumn, ValueColumn, UnitColumn, ColumnCount };

// Wide enough for any value a readout writes: a sign, four digits before
// the point or seven after it; for the widest unit with its power of ten;
// and for the longest word of a caption, which wraps between its words
// where even the value and its unit need the whole width.
const QString WidestValue = QStringLiteral("-0.0000000");
const QString WidestUnit = QStringLiteral("×\u2009" "10⁻³⁸ kg m/s");
// Under a caption: a value written with a power has five decimals, and one
// with seven has no power.
const QString WidestStackedLine = QStringLiteral("-0.00000 ×\u2009" "10⁻³⁸ kg m/s");
const QString WidestCaptionWord = QStringLiteral("frequency");
const QString WidestCaption = QStringLiteral("Classical particle turns at ±");  // to be wide enough for, where there is room
constexpr int CellPadding = 8;  // px: the style's margins either side of a cell's text

// The value and unit columns' fixed widths: the columns stand still as the numbers change.
int ValueWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(WidestValue) + CellPadding; }
int UnitWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(WidestUnit) + CellPadding; }

}  // namespace

class TReadoutTable::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<ReadoutRow> Rows;
    bool Stacked = false;  // the value and unit under the caption, in the first column

    void SetStacked(bool stacked) {
        if (stacked == Stacked || Rows.empty()) {
            Stacked = stacked;
            return;
        }
        Stacked = stacked;
        emit dataChanged(index(0, CaptionColumn), index(static_cast<int>(Rows.size()) - 1, CaptionColumn));
    }

    void Replace(const std::vector<ReadoutRow>& rows) {
        beginResetModel();
        Rows = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(Rows.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(Rows.size()))
            return {};
        const ReadoutRow& row = Rows[index.row()];
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() == CaptionColumn)
                return Stacked ? row.Caption + u'\n' + QStringList{row.Value, row.Unit}.join(u' ').trimmed() : row.Caption;
            return index.column() == ValueColumn ? row.Value : row.Unit;
        case Qt::AccessibleTextRole:
            return SpokenText(row);
        case Qt::TextAlignmentRole:
            // Values of a kind share their decimals: right-aligned, their points line up.
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (index.column() == ValueColumn ? Qt::AlignRight : Qt::AlignLeft));
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
};

TReadoutTable::TReadoutTable(const QString& name, QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setModel(model_);
    setAccessibleName(name);
    setAccessibleDescription(QStringLiteral("Up and Down move between the readouts; Ctrl+C copies them all."));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);  // Tab leaves the table for the next control
    setFocusPolicy(Qt::StrongFocus);
    // The look of a list of readouts rather than of a spreadsheet.
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(AdjustIgnored);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(CaptionColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(ValueColumn, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(UnitColumn, QHeaderView::Fixed);
    SizeValueColumns();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows are as tall as their wrapped captions; the table follows them.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { FitHeight(); });
    FitHeight();
}

QString TReadoutTable::SpokenText(const ReadoutRow& row) {
    if (!row.Spoken.isEmpty())
        return row.Spoken + QStringLiteral(", ") + row.SpokenValue;
    QStringList parts{row.Caption, row.Value};
    if (!row.Unit.isEmpty())
        parts << row.Unit;
    return parts.join(QStringLiteral(", "));
}

const std::vector<ReadoutRow>& TReadoutTable::Rows() const { return model_->Rows; }

void TReadoutTable::SetRows(const std::vector<ReadoutRow>& rows, bool tell) {
    std::vector<ReadoutRow>& shown = model_->Rows;
    if (rows.size() != shown.size()) {
        told_ = rows;  // a reset tells of every row
        const int current = currentIndex().isValid() ? currentIndex().row() : 0;
        model_->Replace(rows);
        if (!rows.empty()) {
            const QModelIndex index = model_->index(std::min(current, static_cast<int>(rows.size()) - 1), CaptionColumn);
            selectionModel()->setCurrentIndex(index, hasFocus() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                                : QItemSelectionModel::NoUpdate);
        }
        Arrange();
        FitHeight();
        return;
    }
    if (!tell) {
        if (rows != shown) {
            shown = rows;
            viewport()->update();  // drawn from the rows, told of nothing
        }
        return;
    }
    shown = rows;
    // One notice for each run of rows that changed since a reader was last
    // told: the time and the moving numbers are two runs while a state plays.
    int runStart = -1;
    for (int i = 0; i <= static_cast<int>(rows.size()); ++i) {
        const bool changed = i < static_cast<int>(rows.size()) && rows[i] != told_[i];
        if (changed) {
            told_[i] = rows[i];
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0) {
            emit model_->dataChanged(model_->index(runStart, 0), model_->index(i - 1, ColumnCount - 1));
            runStart = -1;
        }
    }
}

int TReadoutTable::ScrollBarRoom() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 4; }

int TReadoutTable::SideBySideWidth() const {
    // A long caption may take two lines beside its value; no word is broken.
    int caption = 0;
    for (const ReadoutRow& row : model_->Rows) {
        caption = std::max(caption, (fontMetrics().horizontalAdvance(row.Caption) * 3 + 4) / 5);
        for (const QString& word : row.Caption.split(u' ', Qt::SkipEmptyParts))
            caption = std::max(caption, fontMetrics().horizontalAdvance(word));
    }
    return caption + CellPadding + ValueWidth(fontMetrics()) + UnitWidth(fontMetrics()) + 2 * frameWidth();
}

void TReadoutTable::SizeValueColumns() {
    horizontalHeader()->resizeSection(ValueColumn, ValueWidth(fontMetrics()));
    horizontalHeader()->resizeSection(UnitColumn, UnitWidth(fontMetrics()));
}

void TReadoutTable::Arrange() {
    // Back to side by side only with a scroll bar's width to spare while the
    // column it stands in scrolls: the bar comes and goes with the rows'
    // height, and the width it takes must not turn the arrangement back.
    bool scrolled = false;
    for (const QWidget* w = parentWidget(); w && !scrolled; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            scrolled = area->verticalScrollBar()->isVisible();
    const int spare = model_->Stacked && scrolled ? ScrollBarRoom() : 0;
    const bool stacked = width() < SideBySideWidth() + spare;
    model_->SetStacked(stacked);
    setColumnHidden(ValueColumn, stacked);
    setColumnHidden(UnitColumn, stacked);
    verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

QSize TReadoutTable::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int line = std::max(metrics.horizontalAdvance(WidestCaptionWord),
                              metrics.horizontalAdvance(WidestStackedLine));
    return {line + CellPadding + 2 * frameWidth(), height()};
}

QSize TReadoutTable::sizeHint() const {
    // Asked before the first rows come, as the window is laid out; with the
    // room Arrange asks to spare and every caption on one line.
    const int sideBySide = std::max(fontMetrics().horizontalAdvance(WidestCaption) + CellPadding +
                                        ValueWidth(fontMetrics()) + UnitWidth(fontMetrics()) + 2 * frameWidth(),
                                    SideBySideWidth());
    return {sideBySide + ScrollBarRoom(), height()};
}

void TReadoutTable::FitHeight() {
    const int height = verticalHeader()->length() + 2 * frameWidth();
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
}

void TReadoutTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Side by side where the captions fit on one line beside the values;
    // the values under their captions where not. Either way the captions
    // wrap anew at the new width.
    Arrange();
}

void TReadoutTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Larger text, such as a projector's, needs wider values and units.
    if (event->type() == QEvent::FontChange) {
        SizeValueColumns();
        Arrange();
        FitHeight();
    }
}

void TReadoutTable::updateGeometries() {
    QTableView::updateGeometries();
    // The rows may have been laid out anew since the last sectionResized.
    FitHeight();
}

void TReadoutTable::focusInEvent(QFocusEvent* event) {
    if (rowChosen_) {
        QTableView::focusInEvent(event);
    } else {
        // The item view's own focus-in would make the first row current: skipped.
        selectionModel()->clearCurrentIndex();
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    if (currentIndex().isValid())
        selectRow(currentIndex().row());
}

void TReadoutTable::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    rowChosen_ = currentIndex().isValid();
}

void TReadoutTable::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // The row marked only while the keyboard is in the table.
    clearSelection();
}

void TReadoutTable::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C is the window's: it copies every readout, not one cell.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
    rowChosen_ = rowChosen_ || (event->isAccepted() && currentIndex().isValid());
}
