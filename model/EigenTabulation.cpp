/*
 * Locates a column's run of ψ values, with columns counted from 1.
 */
#include "EigenTabulation.h"

#include <cstddef>

const double* EigenTabulation::Column(int32_t column) const {
    return Values.data() + static_cast<std::size_t>(column - 1) * States;
}

double EigenTabulation::At(int n, int32_t column) const { return Column(column)[n]; }
