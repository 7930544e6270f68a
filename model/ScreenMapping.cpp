#include "ScreenMapping.h"
#include "Extended.h"

#include "FloatingPointFault.h"

#include <cmath>

void UpdateGeometry(SimulationState& state, int32_t width, int32_t height) {
    state.AreaWidth = width;
    state.AreaHeight = height;
    state.OriginX = width / 2;
    state.BaseY = height - 1;
    state.PixelsPerUnit = width / AreaSpanMetres;
}

namespace {
// An area of width 0 has no scale; mapping through it is a division by zero.
void RequireScale(const SimulationState& state) {
    if (state.PixelsPerUnit == 0.0)
        throw FloatingPointFault(FloatingPointFaultKind::DivisionByZero);
}
} // namespace

double ColumnToX(const SimulationState& state, int32_t column) {
    RequireScale(state);
    const Extended offset = static_cast<Extended>(column) - state.OriginX;
    return static_cast<double>(offset / state.PixelsPerUnit);
}

double RowToValue(const SimulationState& state, int32_t row, double scale) {
    RequireScale(state);
    const Extended rise = static_cast<Extended>(state.BaseY) - row;
    return static_cast<double>(rise / state.PixelsPerUnit * scale);
}

int32_t ValueToRow(const SimulationState& state, double value, double scale) {
    if (scale == 0.0)
        throw FloatingPointFault(FloatingPointFaultKind::DivisionByZero);
    const Extended exact = state.BaseY - static_cast<Extended>(value) * state.PixelsPerUnit / scale;
    // Far-off rows only need to stay far off: clamping keeps them out of the
    // area instead of letting the 32-bit row wrap back into it.
    constexpr Extended FarRow = 1 << 30;
    if (std::isnan(exact))
        return state.BaseY;
    if (exact > FarRow)
        return static_cast<int32_t>(FarRow);
    if (exact < -FarRow)
        return -static_cast<int32_t>(FarRow);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(exact));
}
