#pragma once

// Ticks a reader reads at a glance: every tick a multiple of 1, 2 or 5 ×
// 10^k, and counts ticked at whole numbers only. The axis keeps its range;
// only the multiples within it are ticked.

struct TRoundTicks {
    double Low = 0.0;  // the axis' range
    double High = 1.0;
    double Interval = 0.2;  // the ticks: every multiple of it from Low to High
    int Decimals = 1;       // enough to write every tick exactly: 2 for 0.05, 0 for 5
};

// The smallest round interval that puts at most `mostTicks` (>= 2) ticks on
// `low` … `high`. An empty or reversed range is widened about its middle to
// a span of 1, or of half its size where the values are large.
TRoundTicks RoundTicksFor(double low, double high, int mostTicks = 6);

// For counts from 0 up to `highest`: as RoundTicksFor(0, highest), the
// interval a whole number, 1 at the least; the range reaches 1 at the least.
TRoundTicks CountTicksFor(double highest, int mostTicks = 6);
