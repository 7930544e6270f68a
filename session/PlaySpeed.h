#pragma once

// How fast the simulated time runs at a position of the "Simulation Speed"
// bar, and how far one step of Step Forward or Back goes, the same for every
// shell.

// Simulated seconds per real second at bar position 1 … 100: position 50 is
// real time; above it the speed grows linearly to 53/3, below it falls
// hyperbolically to 3/52.
double PlaySpeedAtPosition(int position);

// The bar's position of real time, where a new window starts.
inline constexpr int RealTimeSpeedPosition = 50;

// Simulated seconds of one step at speed 1: a frame at 60 Hz.
inline constexpr double TimeStepAtRealTime = 1.0 / 60.0;
