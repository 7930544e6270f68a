#pragma once

// Readouts as a read-only table a keyboard reaches with Tab and walks with
// the arrows: a row per quantity, its caption, value and unit in three
// columns, and every cell named with the whole readout in words ("mean
// position, 1.2 times 10 to the minus 17 metres") so a screen reader speaks
// it, not its symbols, wherever the focus stands in its row. Where it
// is too narrow for the captions beside their values, even on two lines, the
// value and unit go under the caption. It has no scroll bars of its own: it is as tall
// as its rows, and captions wrap rather than being cut short.

#include <QTableView>

#include <vector>

struct ReadoutRow {
    QString Caption;
    QString Value;
    QString Unit;  // empty for a pure number
    // What a screen reader says for the caption and for the value with its
    // unit ("mean position", "0.25 metres"); none: caption, value and unit.
    QString Spoken, SpokenValue;

    bool operator==(const ReadoutRow&) const = default;
};

class TReadoutTable : public QTableView {
    Q_OBJECT

public:
    TReadoutTable(const QString& name, QWidget* parent);

    // Shows `rows`. Cells that already show the same text are left alone, so
    // a playing state tells a screen reader only of the numbers that moved.
    // Without `tell` the rows are only drawn anew: a reader hears of them,
    // and of every row that changed meanwhile, at the next SetRows that tells.
    void SetRows(const std::vector<ReadoutRow>& rows, bool tell = true);
    const std::vector<ReadoutRow>& Rows() const;

    // "spoken caption, spoken value": what a screen reader says of a cell of
    // `row`; "caption, value, unit" for a row without words.
    static QString SpokenText(const ReadoutRow& row);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;

private:
    // A row the keys or the mouse went to: the focus comes back to it. Until
    // one is, the first Down goes to the first row (an item view makes that
    // row current, unsaid, as the focus arrives, and Down then went to the second).
    bool rowChosen_ = false;

    int SideBySideWidth() const;  // the least width for the captions beside their values
    int ScrollBarRoom() const;
    void SizeValueColumns();      // as wide as the font's widest value and unit
    void Arrange();               // side by side or stacked, for the width it has
    void FitHeight();

    class Model;
    Model* model_;
    std::vector<ReadoutRow> told_;  // the rows as a screen reader was last told of them
};
