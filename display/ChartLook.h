#pragma once

// How every chart of the Analysis panes looks: small margins, the legend at
// the bottom, antialiased curves on a white ground.

class QChartView;

void GiveChartItsLook(QChartView& view);
