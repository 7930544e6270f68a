#pragma once

// The keyboard shortcuts and mouse actions, listed from the window's actions
// when opened.

#include "Feature.h"

#include <QPointer>

class QDialog;
class TFeatureHost;

class THelpFeature : public TFeature {
public:
    explicit THelpFeature(TFeatureHost& host) : host_(host) {}
    void AddEntries(QMenu& menu) override;

    void ShowShortcutHelp();
    // Says the playing state in one sentence: what it is, where it is and goes, its energy.
    void DescribeState();
    QDialog* ShortcutHelp() const;  // the open help dialog, if any

private:
    TFeatureHost& host_;
    QPointer<QDialog> dialog_;
};
