#include "ControlWords.h"

#include "NumberText.h"
#include "SpokenText.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Ordinal(int n) {
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(n) + suffix;
}

}  // namespace

std::string ColumnStepWords(int columnStep) {
    return columnStep <= 1 ? "every column" : "every " + Ordinal(columnStep) + " column";
}

std::string PlaySpeedWords(double playSpeed) {
    // Position 50 gives 1 (to the last bit where long double is extended, to
    // a few ulp where it is a double, as in the page): it is named, not a factor.
    return std::fabs(playSpeed - 1.0) < 1e-12 ? "real time" : GeneralText(playSpeed, 3) + " times real time";
}

std::string MassWords(double mass) { return "particle mass " + SpokenQuantity(mass, 2, "kg"); }

std::string SpringWords(double springConstant, double mass) {
    const double omega = std::sqrt(springConstant / mass);  // rad/s
    return "spring constant " + SpokenQuantity(springConstant, 2, "N/m") + ", omega " +
           SpokenQuantity(omega, 3, "rad/s");
}

namespace {

std::string Formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string MassValueText(double mass) { return Formatted("%.1e", mass) + " kg"; }

std::string SpringValueText(double springConstant, double mass) {
    const double omega = std::sqrt(springConstant / mass);  // rad/s
    return Formatted("%.1e", springConstant) + " N/m, ω = " + Formatted("%.2f", omega) + " rad/s";
}
