#pragma once

// Answers the window's questions as a test says, in place of the dialogs.

#include "Dialogs.h"

#include <QString>

#include <functional>
#include <vector>

class TAnsweringDialogs : public TDialogs {
public:
    std::function<bool(int& value)> Number;                        // empty: cancelled
    int NumberHigh = -1;  // the largest number the last AskNumber took
    std::function<bool(int& first, int& second)> TwoNumbers;       // empty: cancelled
    std::function<QString()> SavePath;                             // empty: cancelled
    std::function<void(const QString& title, const QString& text)> Message;
    // Asked again, with what it typed, while the dialog refuses it; empty: cancelled.
    std::function<bool(QString& text, TTimeUnit& unit)> Time;
    std::vector<QString> TimeRefusals;  // shown in the open dialog, in order
    // Asked again, with what it typed, while the dialog refuses it; empty: cancelled.
    std::function<bool(QString& text)> Levels;
    std::vector<QString> LevelsRefusals;

    bool AskNumber(const QString&, const QString&, int, int high, int& value) override {
        NumberHigh = high;
        return Number && Number(value);
    }
    bool AskTwoDifferentNumbers(const QString&, int, int, int& first, int& second) override {
        return TwoNumbers && TwoNumbers(first, second);
    }
    QString AskSavePath(const QString&, const QString&, const QString&) override {
        return SavePath ? SavePath() : QString();
    }
    void ShowMessage(const QString& title, const QString& text) override {
        if (Message)
            Message(title, text);
    }
    bool AskTime(const QString&, const QString&, QString& text, TTimeUnit& unit,
                 const TTimeRefusal& refusal) override {
        while (Time && Time(text, unit)) {
            const QString why = refusal ? refusal(text, unit) : QString();
            if (why.isEmpty())
                return true;
            TimeRefusals.push_back(why);
        }
        return false;
    }
    bool AskLevels(const QString&, const std::vector<TLevelsPreset>& presets, QString& text,
                   const TLevelsRefusal& refusal, int states) override {
        Presets = presets;
        States = states;
        while (Levels && Levels(text)) {
            const QString why = refusal ? refusal(text) : QString();
            if (why.isEmpty())
                return true;
            LevelsRefusals.push_back(why);
        }
        return false;
    }
    std::vector<TLevelsPreset> Presets;  // what the last levels dialog offered
    int States = 0;                      // the rows it had
};
