#pragma once

#include "Basis.h"
#include "Extended.h"

#include <cstdint>


inline constexpr Extended HBar = 1.0545717e-34_x;              // J s: reduced Planck constant
inline constexpr Extended PiHBar = 3.3130347054036996e-34_x;   // J s: π × HBar
inline constexpr Extended HalfPi = 1.5707963267948966_x;

inline constexpr Extended SpringUnit = 4e-34_x; // N/m per spring scroll position (1..50)
inline constexpr Extended MassUnit = 1e-34_x;   // kg per mass scroll position (1..25)

// The spring constant and mass the window's scroll bars stand for.
inline double SpringConstantAtPosition(int position) { return static_cast<double>(position * SpringUnit); } // N/m
inline double MassAtPosition(int position) { return static_cast<double>(position * MassUnit); }                // kg

inline constexpr double DefaultSpringConstant = 4e-34; // N/m
inline constexpr double DefaultMass = 1e-34;           // kg
inline constexpr int32_t DefaultColumnStep = 3;        // px

inline constexpr double AreaSpanMetres = 5.0;        // the drawing area always spans 5 m
inline constexpr double DensityScale = 1.0;          // plotted unit of densities, m^-1
inline constexpr double EnergyScale = 1e-33;         // plotted unit of energies, J
