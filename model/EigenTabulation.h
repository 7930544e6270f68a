#pragma once

#include <cstdint>
#include <vector>

// ψ_n tabulated at the drawing area's pixel columns 1 .. Columns, together with
// what it was tabulated for, so a stale table can be recognised.
//
// Stored column by column (the states of one column side by side) because a
// frame sums over the states of one column at a time.
struct EigenTabulation {
    int32_t Columns = 0;          // tabulated columns: 1 .. Columns (area width − 1)
    int32_t States = 0;           // ψ_0 .. ψ_{States−1} at each column
    double Mass = 0.0;            // kg the table was made for
    double SpringConstant = 0.0;  // N/m the table was made for
    double PixelsPerUnit = 0.0;   // px/m the table was made for
    std::vector<double> Values;   // Values[(column − 1) × States + n] = ψ_n, m^-1/2

    double At(int n, int32_t column) const;
    const double* Column(int32_t column) const;
};
