#pragma once

// How every chart of the Analysis panes looks: small margins, the legend at
// the bottom, antialiased curves on a white ground, round time ticks.

#include "RoundTicks.h"

#include <QColor>

struct TRgb;
struct TChartSeries;

class QChart;
class QChartView;
class QObject;
class QValueAxis;
class QXYSeries;

void GiveChartItsLook(QChartView& view);

// Shows `from` … `to` (from < to) on a time axis that follows the present:
// its ticks sit at round multiples (1, 2 or 5 × 10^k), two to five to the
// span, so the labels read "−4", "−2", "0" and keep their texts while the
// axis moves, instead of new fractions at every step.
void ShowTimeSpan(QValueAxis& axis, double from, double to);

// Shows `ticks` on a value axis: its range, a tick and a label at every
// multiple of the interval within it, each label written exactly.
void ShowRoundTicks(QValueAxis& axis, const TRoundTicks& ticks);

// Puts `series` on `chart`, on its first horizontal and vertical axes, with
// an entry in the legend or none, or takes it off, legend entry and all, into
// the keeping of `keeper`. (A legend entry hidden and shown again keeps no
// room for its text.)
void ShowSeriesOn(QChart& chart, QXYSeries& series, bool shown, QObject& keeper, bool inLegend = true);

// The plan's colour of a series, as Qt has it.
QColor ColourOf(const TRgb& colour);

// Draws `series` in the colour the plan gives `planned`, keeping its pen's
// style, width and transparency (a scatter series its fill).
void TakeColourOf(QXYSeries& series, const TChartSeries& planned);
