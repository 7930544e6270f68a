#pragma once

// Between pixels of the drawing area and physical coordinates. The area spans
// 5 m with x = 0 at its middle column; plotted values rise from the bottom row.

#include "SimulationState.h"

#include <cstdint>

void UpdateGeometry(SimulationState& state, int32_t width, int32_t height);

// m at a pixel column. Raises the division-by-zero fault on an area of width 0,
// which has no columns to map.
double ColumnToX(const SimulationState& state, int32_t column);

// Plotted value (in units of `scale`) at a pixel row.
double RowToValue(const SimulationState& state, int32_t row, double scale);

// Pixel row of a plotted value, rounded half to even. Rows far outside the area
// are clamped to a range drawing can still clip.
int32_t ValueToRow(const SimulationState& state, double value, double scale);
