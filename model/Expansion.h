#pragma once

// The state's expansion on the eigenstates ψ_0 .. ψ_99: one complex,
// dimensionless coefficient per state. A drawn Gaussian at rest has real
// coefficients; a moving packet or a chosen superposition may not.

#include "PhysicalConstants.h"

#include <array>
#include <complex>

using Expansion = std::array<std::complex<double>, StateCount>;
