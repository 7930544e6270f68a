#pragma once

// The classic panel's bars and their captions, made as the window lays them out.

#include <QRect>
#include <QString>

class QLabel;
class QScrollBar;
class QWidget;

// A horizontal bar of `min` … `max` at `position` whose keys move the thumb
// the way they point, one unit a click, a tenth of the range a page key.
QScrollBar* MakeScroll(QWidget* parent, const char* name, QRect geometry, int min, int max, int position);
// A caption centred over `geometry`, grown about its centre where the font is wider.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry);
