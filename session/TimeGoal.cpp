#include "TimeGoal.h"

#include "NumberText.h"
#include "OscillatorScales.h"
#include "TimeReach.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

enum class TReading { Number, NotANumber, OutOfRange };

// The whole text as one decimal number: digits, a point and an exponent,
// with a sign. strtod reads the locale's decimal point, so the C locale's is
// put in its place first. (std::from_chars would need no mending, but not
// every standard library the engine is built with has it for floating point.)
TReading ReadNumber(std::string_view text, double& value) {
    std::string number(text);
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    // Typed in a locale that writes "2,5".
    if (const auto comma = number.find(','); comma != std::string::npos && number.find_first_of(".,", comma + 1) == std::string::npos &&
                                              number.find('.') == std::string::npos)
        number[comma] = '.';
    if (number.empty() || number.front() == '+' || number.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return TReading::NotANumber;
    const char* point = std::localeconv()->decimal_point;
    if (point && std::strcmp(point, ".") != 0)
        if (const auto at = number.find('.'); at != std::string::npos)
            number.replace(at, 1, point);
    errno = 0;
    char* stop = nullptr;
    value = std::strtod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size())
        return TReading::NotANumber;
    // Too small a number reads as 0 or a subnormal, which is a time; too large is not.
    if (errno == ERANGE && std::abs(value) == HUGE_VAL)
        return TReading::OutOfRange;
    return TReading::Number;
}

}  // namespace

TTimeGoal ReadTimeGoal(std::string_view text, TTimeUnit unit, double mass, double springConstant) {
    text = Trimmed(text);
    const std::string typed(text);
    const char* const unitName = unit == TTimeUnit::Seconds ? " s" : " T";
    double value = 0.0;
    if (text.empty())
        return {0.0, "Type a time, such as 2.5."};
    switch (ReadNumber(text, value)) {
    case TReading::Number: break;
    case TReading::NotANumber: return {0.0, "\"" + typed + "\" is not a number: type a time, such as 2.5."};
    case TReading::OutOfRange: return {0.0, typed + unitName + " is too large or too small to read."};
    }
    if (value < 0.0)
        return {0.0, typed + unitName + " is before the release: the time cannot be negative."};
    const double seconds = unit == TTimeUnit::Seconds ? value : value * ScalesOf(mass, springConstant).Period;
    if (std::string late = TooLateForPhasesText(seconds, mass, springConstant); !late.empty())
        return {0.0, late + "."};
    return {seconds + 0.0, {}};  // + 0.0: a typed −0 is the release itself
}

std::string TimeGoalText(double seconds, TTimeUnit unit, double mass, double springConstant) {
    const double value = unit == TTimeUnit::Seconds ? seconds : seconds / ScalesOf(mass, springConstant).Period;
    // The fewest digits that read back as the same number.
    std::string text;
    for (int digits = 1; digits <= 17; ++digits) {
        text = GeneralText(value, digits);
        double back = 0.0;
        if (ReadNumber(text, back) == TReading::Number && back == value)
            break;
    }
    return text;
}
