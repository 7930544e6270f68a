/*
 * Rewrites displayed text and numbers as words a speech synthesiser can say. SpokenText scans from
 * left to right and at each position tries a number with its power and unit, then a shared power,
 * then the symbol table, then single operators, and CollapseSpaces tidies the result. SpokenNumber
 * and SpokenQuantity start from values instead of text, and the functions further down build whole
 * sentences from state, grid and settings. The tables are constant and searched for the first
 * match, so their order decides what is said.
 */
#include "SpokenText.h"

#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Below this share of the swing ⟨x⟩ is at the centre, and ⟨p⟩/(mω) at rest.
constexpr double CentreShare = 0.1;
// Past this share of the swing the packet is near a turning point.
constexpr double TurningShare = 0.8;
// A swing below this share of the natural length is no swing at all.
constexpr double StillShare = 0.05;

// The singular is used only after a bare "1". Units that are spoken alike either way, such as "per
// metre", carry the same words twice.
struct UnitWords {
    std::string_view Symbol;
    std::string_view Singular;
    std::string_view Plural;
};

// Longest symbols first where one begins another ("kg m/s" before "kg",
// "ħ/ℓ" before "ħ").
constexpr std::array<UnitWords, 20> Units = {{
    {"kg m/s", "kilogram metre per second", "kilogram metres per second"},
    {"m/s", "metre per second", "metres per second"},
    {"N/m", "newton per metre", "newtons per metre"},
    {"rad/s", "radian per second", "radians per second"},
    {"m^-1/2", "per square root metre", "per square root metre"},
    {"m^-1", "per metre", "per metre"},
    {"m⁻¹", "per metre", "per metre"},
    {"1/m", "per metre", "per metre"},
    {"per m", "per metre", "per metre"},
    {"kg", "kilogram", "kilograms"},
    {"ħω", "h-bar omega", "h-bar omega"},
    {"ħ/ℓ", "h-bar per natural length", "h-bar per natural length"},
    {"ħ/2", "h-bar over 2", "h-bar over 2"},
    {"ms", "millisecond", "milliseconds"},
    {"px", "pixel", "pixels"},
    {"J", "joule", "joules"},
    {"m", "metre", "metres"},
    {"s", "second", "seconds"},
    {"T", "period", "periods"},
    {"ℓ", "natural length", "natural lengths"},
}};

// Symbols in words, the longest first where one contains another.
constexpr std::array<std::pair<std::string_view, std::string_view>, 41> Symbols = {{
    {"Δx·Δp/(ħ/2)", "position spread times momentum spread over h-bar over 2"},
    {"⟨E⟩/ħω", "mean energy over h-bar omega"},
    {"Σ|cₙ|²", "basis share"},
    {"|cₙ|²", "level weights"},
    {"|Ψ|²", "probability density"},
    {"|φ|²", "momentum density"},
    {"⟨x⟩", "mean position"},
    {"⟨p⟩", "mean momentum"},
    {"⟨E⟩", "mean energy"},
    {"Δx₀", "ground state position spread"},
    {"Δx", "position spread"},
    {"Δp", "momentum spread"},
    {"χ²", "chi squared"},
    {"ħω", "h-bar omega"},
    {"ħ/ℓ", "h-bar per natural length"},
    {"ħ", "h-bar"},
    {"ω", "omega"},
    {"ℓ", "ell"},
    {"½", "one half"},
    {"¼", "one quarter"},
    {"¾", "three quarters"},
    {"ψ", "psi"},
    {"Ψ", "Psi"},
    {"φ", "phi"},
    {"π", "pi"},
    {"α", "alpha"},
    {"ξ", "xi"},
    {"√", "square root of "},
    {"²", " squared"},
    {"³", " cubed"},
    {"ₙ", " n"},
    {"₀", " nought"},
    {"·", " times "},
    {"×", " times "},
    {"−", "minus "},
    {"±", "plus or minus "},
    {"≈", " approximately "},
    {"≤", " at most "},
    {"≥", " at least "},
    {"→", " to "},
    {"—", ", "},
}};

// `at` may equal the text's length, where nothing but an empty prefix matches, but must not exceed
// it, since substr would throw. Callers therefore step forward only past bytes they have already
// matched or checked.
bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// The superscript digits and minus sign written after "10".
constexpr std::array<std::string_view, 10> SuperscriptDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};

// Reads a superscript exponent at `at`; returns its length in bytes (0: none).
std::size_t ReadSuperscript(std::string_view text, std::size_t at, std::string& exponent) {
    // Superscripts take two or three bytes each in UTF-8, so they are compared as strings and the
    // length is counted in bytes: "⁻³⁴" gives "minus 34" and 3 + 2 + 3 = 8.
    std::size_t length = 0;
    exponent.clear();
    if (StartsWith(text, at, "⁻")) {
        exponent = "minus ";
        length = std::string_view("⁻").size();
    }
    bool anyDigit = false;
    // Each pass takes one digit, and the first pass that finds none ends the loop.
    for (bool found = true; found;) {
        found = false;
        for (std::size_t d = 0; d < SuperscriptDigits.size(); ++d)
            if (StartsWith(text, at + length, SuperscriptDigits[d])) {
                exponent += static_cast<char>('0' + d);
                length += SuperscriptDigits[d].size();
                found = anyDigit = true;
                break;
            }
    }
    // A minus sign with no digit after it returns 0 although `exponent` already holds "minus ", so
    // callers must look at the length before using the text.
    return anyDigit ? length : 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An ASCII number at `at` ("-8.61e-35", "3", "0.25"): its length, 0 if none.
// Its mantissa goes to `mantissa` and its e-notation exponent, if any, to
// `exponent`.
std::size_t ReadNumber(std::string_view text, std::size_t at, std::string& mantissa, std::string& exponent) {
    // For "-8.61e-35" the mantissa becomes "-8.61", the exponent "-35" and the length 9. When 0 is
    // returned, neither output has been touched.
    std::size_t i = at;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    // The point belongs to the number only if a digit follows, so the full stop in "level 3."
    // stays punctuation.
    if (i < text.size() && text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    // Nothing was read after the optional sign, so a lone hyphen is not a number.
    if (i == digitsStart)
        return 0;
    mantissa = std::string(text.substr(at, i - at));
    exponent.clear();
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        const std::size_t expDigits = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        // Without digits the "e" is left in the text: "2em" reads as the number 2 followed by
        // "em".
        if (j > expDigits) {
            exponent = std::string(text.substr(i + 1, j - i - 1));
            i = j;
        }
    }
    return i - at;
}

// Takes the exponent as ReadNumber leaves it, sign included: "+05" becomes "5" and "-35" becomes
// "minus 35".
std::string SpokenExponent(std::string exponent) {
    if (!exponent.empty() && exponent[0] == '+')
        exponent.erase(0, 1);
    if (!exponent.empty() && exponent[0] == '-')
        exponent = "minus " + exponent.substr(1);
    // "e-05" is said "minus 5".
    const std::size_t digits = exponent.rfind(' ') == std::string::npos ? 0 : exponent.rfind(' ') + 1;
    // Stops while one digit is left, so "00" becomes "0" and not an empty string.
    while (exponent.size() > digits + 1 && exponent[digits] == '0')
        exponent.erase(digits, 1);
    return exponent;
}

// Needs a mantissa that is not empty, which holds whenever ReadNumber returned a length above 0.
std::string SpokenMantissa(const std::string& mantissa) {
    return mantissa[0] == '-' ? "minus " + mantissa.substr(1) : mantissa;
}

// The cast matters because isalnum is undefined for negative values, and bytes of UTF-8 symbols
// can be negative as plain char.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The unit written after a number at `at` (after one space), if one is known
// and ends at a word boundary: its length, with the words for it.
std::size_t ReadUnit(std::string_view text, std::size_t at, bool singular, std::string& words) {
    // Order settles cases the boundary test cannot: "m" at the start of "m/s" is followed by a
    // slash, which is not a word character, so "m/s" has to come first in the table.
    for (const UnitWords& unit : Units) {
        if (!StartsWith(text, at, unit.Symbol))
            continue;
        const std::size_t end = at + unit.Symbol.size();
        // Keeps "3 metres" from matching "m" and becoming "3 metres" plus leftover letters; the
        // search goes on with the remaining units.
        if (end < text.size() && IsWordCharacter(text[end]))
            continue;
        words = std::string(singular ? unit.Singular : unit.Plural);
        return unit.Symbol.size();
    }
    return 0;
}

// Lets the rewrites put spaces around their words without looking at their neighbours. "Δx = 3"
// first becomes "position spread", a doubled space, "equals", another doubled space and "3", and
// leaves here with single spaces.
std::string CollapseSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // No space before punctuation that a rewrite left behind.
    std::string tidy;
    // Looking one character ahead is enough, since the first pass has reduced each run of spaces
    // to one.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == ' ' && i + 1 < out.size() && (out[i + 1] == ',' || out[i + 1] == ';' || out[i + 1] == ')' ||
                                                       out[i + 1] == '.' || out[i + 1] == ':'))
            continue;
        tidy += out[i];
    }
    return tidy;
}

}  // namespace

std::string SpokenNumber(double value, int significantDigits) {
    // Handled first, because neither an exponent nor digits can be taken from such values.
    if (!std::isfinite(value))
        return std::isnan(value) ? "not a number" : value > 0 ? "infinity" : "minus infinity";
    significantDigits = std::max(1, significantDigits);
    // The digits are made from the magnitude and the sign is added as a word at the end, so no
    // hyphen reaches the synthesiser.
    const double magnitude = std::fabs(value);
    std::string text;
    if (magnitude == 0.0) {
        text = "0";
    } else {
        const int decimals = significantDigits - 1;
        const int exponent = DecimalExponent(magnitude, decimals);
        // Exponents from -2 to 3 are spoken as plain decimals, the rest as a mantissa times a
        // power of ten.
        if (exponent >= -2 && exponent < 4) {
            // With two significant digits and exponent 3 the decimals would be 1 - 3 = -2, so they
            // are held at 0.
            text = FixedText(magnitude, std::max(0, decimals - exponent));
        } else {
            const double mantissa = magnitude / std::pow(10.0, exponent);
            text = FixedText(mantissa, decimals) + " times 10 to the " + (exponent < 0 ? "minus " : "") +
                   std::to_string(std::abs(exponent));
        }
        // A value that rounds to zero has no sign to speak.
        if (value < 0.0 && text.find_first_not_of("0.") != std::string::npos)
            text = "minus " + text;
    }
    return text;
}

// Unlike ReadUnit, this needs the whole symbol to match. A symbol that is not in the table goes
// through SpokenText, where `singular` has no effect; SpokenText does not call back here, so the
// two cannot recurse.
std::string SpokenUnit(std::string_view symbol, bool singular) {
    for (const UnitWords& unit : Units)
        if (unit.Symbol == symbol)
            return std::string(singular ? unit.Singular : unit.Plural);
    // "1" marks a quantity without a dimension, for which SpokenQuantity says the number alone.
    if (symbol == "1" || symbol.empty())
        return {};
    return SpokenText(symbol);
}

std::string SpokenQuantity(double value, int significantDigits, std::string_view unitSymbol) {
    const std::string number = SpokenNumber(value, significantDigits);
    // The comparison is with the spoken text, not the value, so "1" takes the singular while
    // "1.00" and "minus 1" take the plural.
    const std::string unit = SpokenUnit(unitSymbol, number == "1");
    return unit.empty() ? number : number + " " + unit;
}

// "3.40 × 10⁻³⁴ J" comes out as "3.40 times 10 to the minus 34 joules". Each turn of the loop
// moves `i` past at least one byte, which is what makes it end.
std::string SpokenText(std::string_view shown) {
    std::string out;
    std::string mantissa, exponent, unitWords;
    std::size_t i = 0;
    while (i < shown.size()) {
        // A number, perhaps with its power of ten and its unit.
        const bool numberMayStart = i == 0 || !IsWordCharacter(shown[i - 1]);
        // Digits inside a word are copied as they stand. In "3-4" the hyphen follows a digit, so
        // it is copied too and the 4 is not read as minus 4.
        if (numberMayStart) {
            if (const std::size_t length = ReadNumber(shown, i, mantissa, exponent); length > 0) {
                i += length;
                std::string spoken = SpokenMantissa(mantissa);
                if (!exponent.empty())
                    spoken += " times 10 to the " + SpokenExponent(exponent);
                // "× 10⁻³⁴" after the mantissa.
                for (std::string_view times : {" × 10", "×10", " x 10"})
                    if (StartsWith(shown, i, times)) {
                        std::string power;
                        // If no superscript follows the 10, nothing is consumed here and the
                        // symbol table later says "times" for the sign.
                        if (const std::size_t powerLength = ReadSuperscript(shown, i + times.size(), power)) {
                            spoken += " times 10 to the " + power;
                            i += times.size() + powerLength;
                        }
                        break;
                    }
                // The unit must come after exactly one space. If none is recognised, the space
                // stays and the following text is handled by the next turns of the loop.
                if (i + 1 < shown.size() && shown[i] == ' ') {
                    const bool one = spoken == "1" && exponent.empty();
                    if (const std::size_t unitLength = ReadUnit(shown, i + 1, one, unitWords)) {
                        spoken += " " + unitWords;
                        i += 1 + unitLength;
                    }
                }
                out += spoken;
                continue;
            }
        }
        // "× 10⁻³⁴" standing alone, as a shared power in a caption.
        if (StartsWith(shown, i, "× 10")) {
            std::string power;
            if (const std::size_t powerLength = ReadSuperscript(shown, i + std::string_view("× 10").size(), power)) {
                out += " times 10 to the " + power;
                i += std::string_view("× 10").size() + powerLength;
                if (i + 1 < shown.size() && shown[i] == ' ')
                    if (const std::size_t unitLength = ReadUnit(shown, i + 1, false, unitWords)) {
                        // A bare power of ten takes the plural, as there is no mantissa that could
                        // be 1.
                        out += " " + unitWords;
                        i += 1 + unitLength;
                    }
                continue;
            }
        }
        // The flag carries the match out of the inner loop, where a `continue` would only move on
        // to the next symbol.
        bool replaced = false;
        for (const auto& [symbol, words] : Symbols)
            if (StartsWith(shown, i, symbol)) {
                out += words;
                i += symbol.size();
                replaced = true;
                break;
            }
        if (replaced)
            continue;
        if (shown[i] == '+') {
            out += " plus ";
        } else if (shown[i] == '=') {
            out += " equals ";
        } else if (shown[i] == '/') {
            out += " over ";
        } else if (shown[i] == '(' || shown[i] == ')') {
            out += ' ';  // a synthesiser says "left paren"; the grouping is heard in the words
        } else {
            // Unknown multi-byte characters are copied one byte per turn and so arrive whole. An
            // ASCII hyphen also passes through here unchanged.
            out += shown[i];
        }
        ++i;
    }
    return CollapseSpaces(out);
}

// Removes the random seed before the text is spoken: "done, seed 42; next" is heard as "done;
// next".
std::string SpokenNews(std::string_view shown) {
    constexpr std::string_view Seed = "seed ";
    std::string kept;
    std::size_t i = 0;
    while (i < shown.size()) {
        // ", seed DIGITS" or "; seed DIGITS": the separator goes with the seed.
        if ((shown[i] == ',' || shown[i] == ';') && StartsWith(shown, i + 1, " ") && StartsWith(shown, i + 2, Seed)) {
            std::size_t end = i + 2 + Seed.size();
            const std::size_t digits = end;
            while (end < shown.size() && IsDigit(shown[end]))
                ++end;
            // Needs at least one digit and then a word boundary, so ", seed 42a" and ", seed
            // value" are kept.
            if (end > digits && (end == shown.size() || !IsWordCharacter(shown[end]))) {
                i = end;
                continue;
            }
        }
        kept += shown[i];
        ++i;
    }
    return SpokenText(kept);
}

namespace {

// Gives the opening words of the state description. The cases have no default label, so a compiler
// can warn when a new kind is added; the text after the switch serves values outside the listed
// ones.
std::string KindPhrase(const TInitialState& initial) {
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian:
        return "a drawn packet";
    case TInitialKind::Coherent:
        return "a coherent packet";
    case TInitialKind::Kicked:
        return "a kicked packet";
    case TInitialKind::Eigenstate:
        return "the eigenstate " + std::to_string(initial.N);
    case TInitialKind::Superposition:
        return "a superposition of levels " + std::to_string(initial.N) + " and " + std::to_string(initial.M);
    case TInitialKind::MeasuredEnergy:
        return "the eigenstate " + std::to_string(initial.N) + " an energy measurement left";
    case TInitialKind::MeasuredPosition:
        return "the packet a position measurement left";
    case TInitialKind::Quenched:
        return "the state kept through a sudden change";
    case TInitialKind::Levels: {
        std::string text = "a superposition of level";
        // Levels 0, 1 and 3 give "levels 0, 1 and 3", and a single level gives "level 2". The
        // plural "s" is added with the first number, and the last one is joined by "and".
        for (std::size_t i = 0; i < initial.Levels.size(); ++i)
            text += (i == 0 ? (initial.Levels.size() > 1 ? "s " : " ") : i + 1 == initial.Levels.size() ? " and " : ", ") +
                    std::to_string(initial.Levels[i].N);
        return text;
    }
    }
    return "a packet";
}

}  // namespace

std::string SpokenStateDescription(const TInitialState& initial, const AnalysisReadouts& readouts) {
    if (!readouts.HasPacket)
        return "no state plays; draw a packet";
    const StateObservables& state = readouts.State;
    // Dividing ⟨p⟩ by mω turns it into a length, so that position and momentum can be compared and
    // combined. Over a classical swing the two trade places while their hypotenuse stays the same.
    const double massOmega = readouts.Mass * readouts.Scales.AngularFrequency;  // kg/s
    const double speedAsLength = state.PMean / massOmega;                      // m: ⟨p⟩/(mω)
    const double swing = std::hypot(state.XMean, speedAsLength);                // m: the classical amplitude
    std::string text = KindPhrase(initial);
    // This test comes first because the shares below are relative to the swing, and for a nearly
    // still packet they would report directions that mean nothing.
    if (swing < StillShare * readouts.Scales.Length) {
        text += " at rest at the centre";
    } else {
        // With x = 3 and p/(mω) = 4 the swing is 5, and the centre reaches out to 0.5. As the two
        // lengths share one hypotenuse, a packet called "at the centre" cannot also be "at its
        // turning point".
        if (std::fabs(state.XMean) < CentreShare * swing)
            text += " at the centre";
        else
            text += state.XMean < 0.0 ? " left of centre" : " right of centre";
        if (std::fabs(speedAsLength) < CentreShare * swing)
            text += ", at its turning point";
        else {
            text += state.PMean > 0.0 ? " moving right" : " moving left";
            // With a swing of 5 this starts beyond 4, on the way out as well as on the way back;
            // the direction spoken just before tells which.
            if (std::fabs(state.XMean) > TurningShare * swing)
                text += ", near its turning point";
        }
    }
    // "3.5", not "3.50": three digits at most, as a teacher would say it.
    text += "; mean energy " + SpokenText(GeneralText(state.EnergyOverHBarOmega, 3)) + " h-bar omega";
    return text;
}

// Needs a positive maximum, because it sets the threshold and is the divisor for the depth.
std::string WignerNegativityText(const WignerGrid& grid) {
    if (grid.Values.empty() || !(grid.Maximum > 0.0))
        return "no state plays";
    // Only values below minus a thousandth of the maximum count, so tiny negative ripples do not
    // make a state sound non-classical.
    const auto negative = std::count_if(grid.Values.begin(), grid.Values.end(),
                                        [&](double w) { return w < -1e-3 * grid.Maximum; });
    if (negative == 0)
        return "W is nowhere negative: a classical distribution could be this state";
    // The share counts grid samples, so 12 of 400 gives 3 %. It is rounded to whole per cents, and
    // a very small region can be spoken as 0 %.
    const double share = 100.0 * static_cast<double>(negative) / static_cast<double>(grid.Values.size());
    return "W is negative in " + FixedText(share, 0) + " % of the plane shown, down to " +
           SpokenNumber(grid.Minimum / grid.Maximum, 2) + " of its peak: no classical distribution is this";
}

// Levels count from 0, so a basis of 40 states ends at level 39.
std::string BasisNews(int states) {
    return "The basis holds " + std::to_string(states) + " eigenstates, levels 0 to " + std::to_string(states - 1) +
           ".";
}

std::string StopAtCollapseNews(bool stops) {
    return stops ? "A measurement stops at its collapse, fitted to the area, the density before it faint beneath."
                 : "A measurement plays on from its collapse.";
}

std::string KeepStateNews(bool keeps) {
    return keeps ? "A change of mass or spring keeps the state: it plays on and breathes."
                 : "A change of mass or spring clears the packet.";
}
