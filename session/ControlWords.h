#pragma once

// What each bar of the panel sets, in words a screen reader says right:
// the desktop's accessible descriptions and the page's value texts, so a
// bar change is heard the same in both: "particle mass 2.0 times 10 to the
// minus 34 kilograms", not a bare position.

#include <string>

std::string ColumnStepWords(int columnStep);                  // "every 3rd column"
std::string PlaySpeedWords(double playSpeed);                 // "real time", "2.33 times real time"
std::string MassWords(double mass);                           // kg
std::string SpringWords(double springConstant, double mass);  // N/m, with the angular frequency it gives

// The same values as the lesson layout writes them under the bars, with symbols.
std::string MassValueText(double mass);                           // "1.0e-34 kg"
std::string SpringValueText(double springConstant, double mass);  // "1.0e-30 N/m, ω = 3.16 rad/s"
// The button beside the speed that sets it to real time, and what it does.
inline constexpr const char* RealTimeText = "Real time";
inline constexpr const char* RealTimeDescription = "Sets the simulation speed to real time.";
