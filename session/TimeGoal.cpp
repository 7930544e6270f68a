#include "TimeGoal.h"

#include "OscillatorScales.h"
#include "TimeReach.h"

#include <charconv>
#include <cmath>
#include <system_error>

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

// The whole text as one finite number.
TReading ReadNumber(std::string_view text, double& value) {
    std::string number(text);
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    // Typed in a locale that writes "2,5".
    if (number.find('.') == std::string::npos)
        if (const auto comma = number.find(','); comma != std::string::npos && number.find(',', comma + 1) == std::string::npos)
            number[comma] = '.';
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
    if (stop != end || error == std::errc::invalid_argument)
        return TReading::NotANumber;
    if (error == std::errc::result_out_of_range)
        return TReading::OutOfRange;
    return std::isfinite(value) ? TReading::Number : TReading::NotANumber;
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
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
