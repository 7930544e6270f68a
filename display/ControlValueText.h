#pragma once

// What each scroll bar of the panel sets, as words: the bars' tooltips and
// the value a screen reader hears, instead of a bare position.

#include <QString>

class TSession;
class TWindowNews;
struct TPanelParts;

QString ColumnStepText(int columnStep);                  // "every 3rd column"
QString PlaySpeedText(double playSpeed);                 // "real time", "2.33 times real time"
QString MassText(double mass);                           // kg
QString SpringText(double springConstant, double mass);  // N/m with the angular frequency it gives

// Keeps the panel's bars' tooltips and accessible descriptions on the values
// `session`'s state holds, changing them after each bar's own handler and at
// each new size of the drawing area that `news` tells of.
void ShowControlValues(const TSession& session, TWindowNews& news, const TPanelParts& panel);
