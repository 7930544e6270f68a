#include "NumberText.h"

#include <array>
#include <charconv>

std::string GeneralText(double value, int significantDigits) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, significantDigits);
    return std::string(buffer.data(), result.ptr);
}

std::string FixedText(double value, int decimals) {
    // Fixed notation of a large number takes one character per digit.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}
