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

namespace {

// A unit written after the number ("2.5 s", "2T") takes the place of the one
// chosen; what is left is the number.
TTimeUnit TakeTypedUnit(std::string_view& text, TTimeUnit chosen) {
    if (text.empty())
        return chosen;
    const char last = text.back();
    if (last != 's' && last != 'T')
        return chosen;
    text.remove_suffix(1);
    text = Trimmed(text);
    return last == 's' ? TTimeUnit::Seconds : TTimeUnit::Periods;
}

}  // namespace

TTimeGoal ReadTimeGoal(std::string_view text, TTimeUnit unit, double mass, double springConstant, int states) {
    text = Trimmed(text);
    const std::string typed(text);
    if (text.empty())
        return {0.0, "Type a time, such as 2.5, 2.5 s or 2 T."};
    unit = TakeTypedUnit(text, unit);
    const char* const unitName = unit == TTimeUnit::Seconds ? " s" : " T";
    const std::string number(text);
    double value = 0.0;
    switch (text.empty() ? TReading::NotANumber : ReadNumber(text, value)) {
    case TReading::Number: break;
    case TReading::NotANumber:
        return {0.0, "\"" + typed + "\" is not a time: type a number, such as 2.5, with s or T after it if you like."};
    case TReading::OutOfRange: return {0.0, number + unitName + " is too large or too small to read."};
    }
    const double seconds = unit == TTimeUnit::Seconds ? value : value * ScalesOf(mass, springConstant).Period;
    if (std::isinf(seconds) && !std::isinf(value))
        return {0.0, number + unitName + " is too large or too small to read."};
    if (std::string refusal = TimeRefusalText(seconds, mass, springConstant, number + unitName, states);
        !refusal.empty())
        return {0.0, refusal + "."};
    return {seconds + 0.0, {}};  // + 0.0: a typed −0 is the release itself
}

std::string TimeGoalText(double seconds, TTimeUnit unit, double mass, double springConstant) {
    const double value = unit == TTimeUnit::Seconds ? seconds : seconds / ScalesOf(mass, springConstant).Period;
    // To the readout's thousandth, without the zeros after it: the clock's
    // sums leave digits no one typed ("72.12200000000128").
    std::string text = FixedText(value, 3);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}
