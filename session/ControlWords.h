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
