#pragma once

// The state editor: any superposition of the levels, each with an amplitude
// |c_n| and a phase, in a table of every level of the basis and as arrows
// on a wheel to drag; with the lessons' presets and a coherent packet by its
// complex α. It edits the text the command line's --levels reads, and the
// engine reads, writes and normalises it (LevelTable.h); OK with levels the
// engine refuses keeps the editor open, saying why.

#include "Dialogs.h"

#include "Basis.h"
#include "InitialStates.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TPhasorWheel;

class TStateEditor : public QDialog {
    Q_OBJECT

public:
    enum Column { LevelColumn, AmplitudeColumn, PhaseColumn, ShareColumn };

    // A row for each of the basis's `states` levels.
    TStateEditor(QWidget* parent, const QString& title, const std::vector<TLevelsPreset>& presets,
                 const QString& text, TLevelsRefusal refusal, int states = DefaultStateCount);

    QString Text() const;  // the levels as typed, what OK plays
    void SetText(const QString& text);  // as if typed: the table and the wheel follow when the engine reads it

    QTableWidget* Table() const { return table_; }
    TPhasorWheel* Wheel() const { return wheel_; }
    QLineEdit* Line() const { return line_; }
    QLabel* Shares() const { return shares_; }
    QDoubleSpinBox* AlphaMagnitude() const { return alphaMagnitude_; }
    QDoubleSpinBox* AlphaDegrees() const { return alphaDegrees_; }
    void UseAlpha();  // the coherent packet of the α given

private:
    void Show(const std::vector<LevelWeight>& levels, bool rewriteLine, bool rescale);
    void SetLevel(const LevelWeight& level);  // one level changed (amplitude 0 takes it out)
    void TableEdited(int row, int column);
    void Accept();

    TLevelsRefusal refusal_;
    int states_;                       // the basis's levels, a row each
    std::vector<LevelWeight> levels_;  // what the table and the wheel show
    bool showing_ = false;             // the table is being filled, not edited
    QComboBox* presets_ = nullptr;
    QLineEdit* line_ = nullptr;
    QTableWidget* table_ = nullptr;
    TPhasorWheel* wheel_ = nullptr;
    QLabel* shares_ = nullptr;
    QLabel* reason_ = nullptr;
    QDoubleSpinBox* alphaMagnitude_ = nullptr;
    QDoubleSpinBox* alphaDegrees_ = nullptr;
};
