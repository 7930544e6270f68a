#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// printf's text with the locale's decimal point made '.': printf groups no
// thousands without the ' flag, so the point is the only mark a locale
// changes. (std::to_chars would need no mending, but not every standard
// library the engine is built with has it for floating point.)
template <std::size_t Size>
std::string InCLocale(const char* format, int precision, double value) {
    std::array<char, Size> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    std::string text(buffer.data(), length < 0 ? 0 : std::min<std::size_t>(length, buffer.size() - 1));
    const char* point = std::localeconv()->decimal_point;
    if (point && std::strcmp(point, ".") != 0)
        if (const std::size_t at = text.find(point); at != std::string::npos)
            text.replace(at, std::strlen(point), ".");
    return text;
}

}  // namespace

std::string GeneralText(double value, int significantDigits) {
    return InCLocale<64>("%.*g", significantDigits, value);
}

std::string FixedText(double value, int decimals) {
    // Fixed notation of a large number takes one character per digit.
    return InCLocale<400>("%.*f", decimals, value);
}

std::string SuperscriptText(int exponent) {
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(exponent < 0 ? -static_cast<long>(exponent) : exponent))
        text += digits[digit - '0'];
    return text;
}

int DecimalExponent(double magnitude, int decimals) {
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // Rounded to its decimals the mantissa may carry into the next power.
    if (std::round(magnitude / std::pow(10.0, exponent - decimals)) >= 10.0 * std::pow(10.0, decimals))
        ++exponent;
    return exponent;
}
