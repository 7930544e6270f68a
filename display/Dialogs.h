#pragma once

// What the features ask the user and tell them: one interface, so tests
// answer in place of the dialogs.

#include "TimeGoal.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

// Why what was typed in `unit` is not a time to go to; empty when it is.
using TTimeRefusal = std::function<QString(const QString& text, TTimeUnit unit)>;
// Why levels as typed cannot play, or empty.
using TLevelsRefusal = std::function<QString(const QString& text)>;
// A preset's name and its levels as typed.
using TLevelsPreset = std::pair<QString, QString>;

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // A whole number in [low, high], starting from `value`; false: cancelled.
    virtual bool AskNumber(const QString& title, const QString& label, int low, int high, int& value) = 0;
    // Two different whole numbers in [low, high]; false: cancelled.
    virtual bool AskTwoDifferentNumbers(const QString& title, int low, int high, int& first, int& second) = 0;
    // Where to save: the path, empty when cancelled.
    virtual QString AskSavePath(const QString& caption, const QString& suggested, const QString& filter) = 0;
    // Something went wrong.
    virtual void ShowMessage(const QString& title, const QString& text) = 0;
    // A time as typed and the unit chosen for it, starting from `text` and
    // `unit`; `periodNote` says how long a period is. OK with a time that
    // `refusal` refuses keeps the dialog open, saying why, with what was
    // typed still there to mend. False: cancelled.
    virtual bool AskTime(const QString& title, const QString& periodNote, QString& text, TTimeUnit& unit,
                         const TTimeRefusal& refusal) = 0;
    // Levels with amplitudes and phases as typed ("0:1,1:1@90"), starting
    // from `text`, or from a preset chosen, or edited in the state editor's
    // table and wheel; OK with levels `refusal` refuses keeps the dialog
    // open, saying why. False: cancelled, as a set of dialogs without it answers.
    // `states`: the basis's levels, a row each in the editor.
    virtual bool AskLevels(const QString& /*title*/, const std::vector<TLevelsPreset>& /*presets*/,
                           QString& /*text*/, const TLevelsRefusal& /*refusal*/, int /*states*/) {
        return false;
    }
};

// The dialogs themselves, modal over `parent`.
class TWidgetDialogs : public TDialogs {
public:
    explicit TWidgetDialogs(QWidget* parent) : parent_(parent) {}
    bool AskNumber(const QString& title, const QString& label, int low, int high, int& value) override;
    bool AskTwoDifferentNumbers(const QString& title, int low, int high, int& first, int& second) override;
    QString AskSavePath(const QString& caption, const QString& suggested, const QString& filter) override;
    void ShowMessage(const QString& title, const QString& text) override;
    bool AskTime(const QString& title, const QString& periodNote, QString& text, TTimeUnit& unit,
                 const TTimeRefusal& refusal) override;
    bool AskLevels(const QString& title, const std::vector<TLevelsPreset>& presets, QString& text,
                   const TLevelsRefusal& refusal, int states) override;

private:
    QWidget* parent_;
};
