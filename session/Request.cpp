/*
 * Turns name and value pairs, from a command line or a link's fragment, into a TRequest, writes
 * one back as pairs, and plays one on a session. Parsing goes through one table that holds each
 * option's description with the function reading its value; checks between options wait until all
 * pairs are read. Playing sets the oscillator and basis first, then makes the state, quenches,
 * measures, replays and goes to the instant asked for, stopping at the first failure. Refusals
 * travel as text, where an empty string means success, and a Spelling words option names as the
 * user types them.
 */
#include "Request.h"

#include "DataExport.h"
#include "Measurement.h"
#include "MeasurementRefusal.h"
#include "NumberText.h"
#include "NumericalReach.h"
#include "OscillatorScales.h"
#include "Recipe.h"
#include "Session.h"
#include "SimulationState.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <numbers>
#include <new>
#include <sstream>

namespace {

// The largest side a batch picture may have, px: two bitmaps of 4096 × 4096
// take 128 MB.
constexpr int MaxAreaSide = 4096;

// Columns and rows may lie anywhere, outside the area too, as the mouse's may.
constexpr long long AnyPixel = std::numeric_limits<int>::max();

// What an echoed value may take of a line: a link can carry a value of any
// length, and the whole of it would run out of the message.
constexpr std::size_t EchoedLength = 40;

// ---------------------------------------------------------------- spelling

class Spelling {
public:
    explicit Spelling(TRequestSpelling spelling) : spelling_(spelling) {}
    // "--release" or "release".
    std::string Name(const std::string& name) const {
        return spelling_ == TRequestSpelling::CommandLine ? "--" + name : name;
    }
    // "--release X,Y" or "release=X,Y".
    std::string WithValue(const std::string& name, const std::string& value) const {
        return spelling_ == TRequestSpelling::CommandLine ? "--" + name + " " + value : name + "=" + value;
    }
    // The readers return bare reasons without the option's name. It is put in front here, so one
    // reader serves the command line and links alike.
    std::string Error(const std::string& name, const std::string& reason) const {
        return Name(name) + ": " + reason;
    }
    TRequestSpelling Kind() const { return spelling_; }

private:
    TRequestSpelling spelling_;
};

// The start of a long text, cut between UTF-8 characters, never inside one.
std::string Echoed(const std::string& text) {
    if (text.size() <= EchoedLength)
        return text;
    // The limit counts bytes, not characters. A byte of the form 10xxxxxx continues a character,
    // so the cut moves back until it stands on a first byte: a three-byte character in bytes 39 to
    // 41 is left out whole, the cut going from 40 to 39. text[cut] exists because the text is
    // longer than the limit.
    std::size_t cut = EchoedLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

std::string Quoted(const std::string& text) { return '"' + Echoed(text) + '"'; }

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos)
        return {};
    // A character that is not a space has been found by now, so the search from the end finds one
    // too and the length is at least 1.
    return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
}

// ---------------------------------------------------------------- readers

// A whole number, optionally signed, with nothing else around it but spaces.
bool ReadWhole(const std::string& text, long long& value) {
    std::string digits = Trimmed(text);
    // from_chars takes a minus sign but no plus, so a leading plus is removed before the
    // conversion.
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    if (digits.empty() || digits == "-")
        return false;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The conversion stops quietly at the first character it cannot use, so stop must have reached
    // the end: "12px" converts to 12 but is refused. A number too large for long long comes back
    // with an error code instead.
    return error == std::errc() && stop == end;
}

// A decimal number as people write it ("2.5", "-.5", "1e-3"): a sign, digits
// with at most one point, an optional exponent; nothing else.
bool ReadDecimal(const std::string& text, double& value) {
    // The shape is checked by hand before a stream sees the text, so the stream's own leniency
    // does not matter: "inf" and "nan" fail for want of digits, and "0x10" fails because something
    // is left after the 0.
    const std::string t = Trimmed(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++digits;
    }
    // Digits before and after the point are counted together, so "5." and ".5" both pass while "."
    // or a lone sign does not.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++exponentDigits;
        // An exponent mark needs at least one digit of its own: "1e" and "1e+" are refused, not
        // read as 1.
        if (exponentDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    // The C locale's point, whatever the user's locale.
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    in >> value;
    // Past the double's range the stream fails; that is no finite number either.
    return !in.fail() && std::isfinite(value);
}

// The shortest decimal that reads back as the same double: "0.4", not "0.40000000000000002".
std::string ShortestText(double value) {
    // Tries 1 to 16 digits and takes the first text that ReadDecimal turns back into exactly this
    // double; 0.4 succeeds at the first try. A value that is not finite matches at no length,
    // since ReadDecimal refuses it, and falls through to the last return.
    for (int digits = 1; digits < 17; ++digits) {
        const std::string text = GeneralText(value, digits);
        double back = 0.0;
        if (ReadDecimal(text, back) && back == value)
            return text;
    }
    // Seventeen significant digits are enough to tell any double from its neighbours, so this text
    // needs no reading back.
    return GeneralText(value, 17);
}

// Only words the refusal; the caller has already found the value outside, as in "30 is out of
// range 1–25". The states option searches a reason for the words "out of range" to swap in its
// list of offered counts, so rewording this text changes that refusal too.
std::string OutOfRange(long long value, long long low, long long high) {
    return std::to_string(value) + " is out of range " + std::to_string(low) + "–" + std::to_string(high);
}

// "300" is not one of 100, 200, 400
std::string OfferedStatesText(const std::string& text) {
    std::string offered;
    // The list is built from OfferedStateCounts, so the message follows when the offered counts
    // change.
    for (int states : OfferedStateCounts)
        offered += (offered.empty() ? "" : ", ") + std::to_string(states);
    return Quoted(Trimmed(text)) + " is not one of " + offered;
}

// A whole number in [low, high], or the reason it is not.
std::string ReadInteger(const std::string& text, long long low, long long high, int& result) {
    long long value = 0;
    // The limits of int are tested apart from the caller's range, so the cast below keeps the
    // value whatever bounds are passed. On a refusal `result` keeps what it held before.
    if (!ReadWhole(text, value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return Quoted(text) + " is not a whole number";
    if (value < low || value > high)
        return OutOfRange(value, low, high);
    result = static_cast<int>(value);
    return {};
}

// Two whole numbers joined by `separator`.
std::string ReadPair(const std::string& text, char separator, const std::string& form, long long low,
                     long long high, int& first, int& second) {
    const std::size_t at = text.find(separator);
    // A second separator is refused as well as a missing one, so "1,2,3" is not taken for a pair
    // with something left over.
    if (at == std::string::npos || text.find(separator, at + 1) != std::string::npos)
        return Quoted(text) + " is not of the form " + form;
    const std::string parts[2] = {text.substr(0, at), text.substr(at + 1)};
    // The first number is stored before the second is read. When the second is refused, `first`
    // has already changed, so neither output may be used unless the returned text is empty.
    for (int i = 0; i < 2; ++i) {
        long long value = 0;
        if (!ReadWhole(parts[i], value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return Quoted(text) + " is not of the form " + form + " with whole numbers";
        if (value < low || value > high)
            return OutOfRange(value, low, high);
        (i == 0 ? first : second) = static_cast<int>(value);
    }
    return {};
}

// Two decimal numbers joined by a comma.
std::string ReadDecimalPair(const std::string& text, const std::string& form, double& first, double& second) {
    const std::size_t at = text.find(',');
    // The tests run from left to right, so the text is split only once exactly one comma is known
    // to be there. As in ReadPair, `first` may have been written when the second number is
    // refused.
    if (at == std::string::npos || text.find(',', at + 1) != std::string::npos ||
        !ReadDecimal(text.substr(0, at), first) || !ReadDecimal(text.substr(at + 1), second))
        return Quoted(text) + " is not of the form " + form + " with finite numbers";
    return {};
}

std::string ReadPath(const std::string& text, std::string& path) {
    // The name is taken as it stands, with no trimming, so spaces in it are kept. Only the empty
    // name is refused; whether the file can be written shows only when it is written.
    if (text.empty())
        return "the file name is empty";
    path = text;
    return {};
}

// One of a few named choices; the refusal lists them.
template <class Value>
std::string ReadChoice(const std::string& text, std::initializer_list<std::pair<const char*, Value>> choices,
                       Value& value) {
    // The comparison is exact, with neither trimming nor change of case. The names are gathered
    // while searching, so when no choice matches the refusal has the whole list ready.
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (text == name) {
            value = choice;
            return {};
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return Quoted(text) + " is not one of " + names;
}

// "0:1,1:1@90": levels, each named once, with finite amplitudes of at least 0
// (one above 0) and finite phases.
std::string ReadLevelsText(const std::string& text, std::vector<LevelWeight>& levels, int states) {
    levels.clear();
    std::size_t start = 0;
    // Takes one item between commas per turn. An empty item, from an empty text or a comma at the
    // end, has no colon and is refused, so at least one level has been read when the loop is left
    // by its break.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t colon = item.find(':');
        const std::size_t at = item.find('@');
        if (colon == std::string::npos || (at != std::string::npos && at < colon))
            return Quoted(item) + " is not of the form N:A or N:A@DEG";
        LevelWeight level;
        // The bound is one below `states`, as levels count from 0: a basis of 100 holds the levels
        // 0 to 99.
        if (std::string reason = ReadInteger(item.substr(0, colon), 0, states - 1, level.N); !reason.empty())
            return reason;
        // In "1:0.5@90" the colon is at 1 and the @ at 5, so 5 − 1 − 1 = 3 characters make the
        // amplitude "0.5". Without an @ the rest of the item is the amplitude and the phase keeps
        // its default.
        const std::string amplitude =
            item.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1);
        if (!ReadDecimal(amplitude, level.Amplitude) || level.Amplitude < 0.0)
            return Quoted(amplitude) + " is not an amplitude (a finite number, at least 0)";
        if (at != std::string::npos && !ReadDecimal(item.substr(at + 1), level.PhaseDegrees))
            return Quoted(item.substr(at + 1)) + " is not a phase in degrees";
        // Compares the new level with those already read. The numbers are compared, not the texts,
        // so "1:1,01:2" is caught as well. A repeat ends the reading, so the list never grows past
        // `states` entries.
        for (const LevelWeight& earlier : levels)
            if (earlier.N == level.N)
                return Quoted(text) + " names level " + std::to_string(level.N) + " twice";
        levels.push_back(level);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Amplitudes of 0 are accepted one by one, but a state made only of them has norm 0 and could
    // not be normalised, so at least one must be above 0.
    if (std::none_of(levels.begin(), levels.end(), [](const LevelWeight& level) { return level.Amplitude > 0.0; }))
        return Quoted(text) + " gives no level an amplitude above 0";
    return {};
}

// A seed: digits only, 0 … 2^64 − 1.
std::string ReadSeed(const std::string& text, uint64_t& seed) {
    const std::string digits = Trimmed(text);
    const char* end = digits.data() + digits.size();
    // Digits only: a minus sign is refused even where a conversion would wrap it round.
    const bool digitsOnly = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    // The text is known to be all digits here, so the conversion either takes the whole of it or
    // overflows, and the error code alone decides: 18446744073709551616, one past the largest
    // seed, is refused.
    if (!digitsOnly || std::from_chars(digits.data(), end, seed).ec != std::errc())
        return Quoted(text) + " is not a whole number 0–" + std::to_string(std::numeric_limits<uint64_t>::max());
    return {};
}

// measure=WHAT alone: the one measurement, at time= and with seed=.
bool IsSingleMeasurement(const std::string& text) { return text.find_first_of(":@,") == std::string::npos; }

std::string ReadMeasurementKind(const std::string& text, TMeasurementKind& kind) {
    return ReadChoice(text, {{"energy", TMeasurementKind::Energy}, {"position", TMeasurementKind::Position}}, kind);
}

// "energy" (its instant and seed given apart), or a chain
// "energy:42@0.5,position@0.25": each measurement WHAT[:SEED]@T.
std::string ReadMeasurements(const std::string& text, std::vector<TMeasurementStep>& steps) {
    steps.clear();
    if (IsSingleMeasurement(text)) {
        // The instant and the seed stay at their defaults here. ApplySingleMeasurement fills them
        // in from time= and seed= once every option has been read.
        TMeasurementStep step;
        if (std::string reason = ReadMeasurementKind(Trimmed(text), step.Kind); !reason.empty())
            return reason;
        steps.push_back(step);
        return {};
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t at = item.find('@');
        const std::size_t colon = item.find(':');
        // In a chain the @ is required and a colon may only stand before it. A colon after the @
        // would put a seed behind the instant, so it is refused here rather than in the number
        // reader.
        if (at == std::string::npos || (colon != std::string::npos && colon > at))
            return Quoted(item) + " is not of the form WHAT:SEED@T or WHAT@T (in a chain each measurement "
                                  "needs its instant)";
        TMeasurementStep step;
        const std::string kind = Trimmed(item.substr(0, std::min(colon, at)));
        if (std::string reason = ReadMeasurementKind(kind, step.Kind); !reason.empty())
            return reason;
        if (colon != std::string::npos) {
            if (std::string reason = ReadSeed(item.substr(colon + 1, at - colon - 1), step.Seed); !reason.empty())
                return reason;
            step.HasSeed = true;
        }
        // Each instant counts from the collapse before it, so the instants need not rise along the
        // chain; only a negative one is refused.
        if (!ReadDecimal(item.substr(at + 1), step.At) || step.At < 0.0)
            return Quoted(item.substr(at + 1)) + " is not a number of seconds, at least 0";
        steps.push_back(step);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return {};
}

// One row of the option table: what is shown of an option and where it is taken, together with the
// function that stores its value. Options come in the order the user gave them, so a Read can
// judge only its own value; whatever depends on another option belongs in CheckTogether or
// ApplySingleMeasurement.
struct Reader {
    TRequestOption Option;
    // Reads the value into the request; the reason it is bad, or empty.
    std::function<std::string(const std::string& value, TRequest& request)> Read;
};

// The table is built on the first call and then stays unchanged until the program ends, so the
// pointers ReaderNamed hands out remain valid. Its order is also the order of RequestOptions and
// of the names listed when an option is unknown.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {{"mass-position", "M", "The mass scroll bar's position, 1–25 (M × 1e-34 kg).", TOptionScope::Both},
         [](const std::string& v, TRequest& r) { return ReadInteger(v, 1, 25, r.MassPosition); }},
        {{"spring-position", "K", "The spring scroll bar's position, 1–50 (K × 4e-34 N/m).", TOptionScope::Both},
         [](const std::string& v, TRequest& r) { return ReadInteger(v, 1, 50, r.SpringPosition); }},
        {{"release", "X,Y", "The drawing-area pixel where the packet is shaped and released.", TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             // The source is set before the value is read, here and in the other options that make
             // a state. After a refusal the request is therefore partly filled, and only the error
             // that ParseRequest returns with it counts.
             r.Source = TStateSource::Release;
             // Any column, and rows above the area, are taken as the window takes them.
             return ReadPair(v, ',', "X,Y", -AnyPixel, AnyPixel, r.ReleaseX, r.ReleaseY);
         }},
        {{"gaussian", "X0,DX",
          "A drawn Gaussian by its centre and its spread Δx, in metres: the packet a release makes, the same on "
          "every screen.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             r.Source = TStateSource::Gaussian;
             if (std::string reason = ReadDecimalPair(v, "X0,DX", r.GaussianCenter, r.GaussianSpread);
                 !reason.empty())
                 return reason;
             // MakeState divides by the square of the spread, so 0 must be refused along with
             // negative values.
             if (!(r.GaussianSpread > 0.0))
                 return Quoted(v) + " has no spread (DX must be above 0 m)";
             return std::string();
         }},
        {{"kick", "V", "With a released or given Gaussian: the packet's starting velocity in m/s.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             double velocity = 0.0;
             if (!ReadDecimal(v, velocity))
                 return Quoted(v) + " is not a finite velocity in m/s";
             // The flag, not the velocity, says that a kick was asked for: a kick of 0 m/s still
             // goes through PlayKickedPacket and is still written back by FormatRequest.
             r.HasKick = true;
             r.KickVelocity = velocity;
             return std::string();
         }},
        {{"states", "N",
          "The number of eigenstates in the basis: 100 (default), 200 or 400, for far packets, narrow collapses "
          "and strong squeezing.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             int states = 0;
             // A number outside the range gets the list of offered counts, because the plain range
             // would seem to allow every number in it. Text that is no whole number keeps its own
             // reason. A number inside the range but not offered, such as 150, passes here and is
             // refused by the next test.
             if (std::string reason = ReadInteger(v, 1, MaxStateCount, states); !reason.empty())
                 return reason.find("out of range") == std::string::npos ? reason : OfferedStatesText(v);
             if (!IsOfferedStateCount(states))
                 return OfferedStatesText(v);
             r.States = states;
             return std::string();
         }},
        {{"eigenstate", "N", "Plays the eigenstate N, 0–99 (up to one below the states chosen), instead of a "
          "released packet.", TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             r.Source = TStateSource::Eigenstate;
             // Against the basis once every option is read: --states may come later.
             return ReadInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), r.LevelN);
         }},
        {{"superpose", "N,M",
          "Plays the equal superposition of the eigenstates N and M, 0–99 (up to one below the states chosen), "
          "N ≠ M.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             r.Source = TStateSource::Superposition;
             if (std::string reason = ReadPair(v, ',', "N,M", std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max(), r.LevelN, r.LevelM);
                 !reason.empty())
                 return reason;
             // The levels are compared as numbers, so "1,01" is refused too. Two equal levels
             // would be a single eigenstate and not a superposition.
             if (r.LevelN == r.LevelM)
                 return Quoted(v) + " names level " + std::to_string(r.LevelN) + " twice (N and M must differ)";
             return std::string();
         }},
        {{"levels", "N:A[@DEG],…",
          "Plays a superposition of chosen levels 0–99 (up to one below the states chosen), each with its relative amplitude A and its phase in "
          "degrees (0:1,1:1@90 is (ψ₀ + iψ₁)/√2).",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             r.Source = TStateSource::Levels;
             // Up to the largest basis here; against the one asked for once every option is read.
             return ReadLevelsText(v, r.Levels, MaxStateCount);
         }},
        {{"coherent", "X", "Plays a coherent packet (the ground state's width) centred at drawing-area column X.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             r.Source = TStateSource::Coherent;
             return ReadInteger(v, -AnyPixel, AnyPixel, r.CoherentColumn);
         }},
        {{"coherent-at", "X0", "Plays a coherent packet centred at X0 metres, the same on every screen.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             r.Source = TStateSource::CoherentAt;
             if (!ReadDecimal(v, r.CoherentCenter))
                 return Quoted(v) + " is not a finite position in m";
             return std::string();
         }},
        {{"quench", "K,T",
          "The spring becomes bar position K at T seconds after the start, the state kept, so it breathes; "
          "--time then counts from the quench.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             const std::size_t comma = v.find(',');
             // Only the first comma is looked for. Whatever follows it goes whole to ReadDecimal,
             // which refuses a second comma as part of the number.
             if (comma == std::string::npos)
                 return Quoted(v) + " is not of the form K,T";
             if (std::string reason = ReadInteger(v.substr(0, comma), 1, 50, r.QuenchSpringPosition); !reason.empty())
                 return reason;
             if (!ReadDecimal(v.substr(comma + 1), r.QuenchTime) || r.QuenchTime < 0.0)
                 return Quoted(v.substr(comma + 1)) + " is not a number of seconds, at least 0";
             r.HasQuench = true;
             return std::string();
         }},
        {{"measure", "WHAT or WHAT:SEED@T,…",
          "Measures energy or position at --time; the collapsed state is written at its t = 0 and the outcome "
          "printed (n=… or x_m=…). A chain energy:42@0.5,position:7@0.25 measures each at T s of the state the "
          "one before left, with its seed (:SEED may be left out); --time then counts from the last.",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             // A chain's instants are instants asked for, as time= is.
             if (!IsSingleMeasurement(v))
                 r.HasTime = true;
             return ReadMeasurements(v, r.Measurements);
         }},
        {{"seed", "S",
          "With --measure WHAT: the measurement's seed, 0–18446744073709551615 (default: from the clock, printed as "
          "seed=…).",
          TOptionScope::Both},
         [](const std::string& v, TRequest&) {
             // Checked here, applied once the measurement is known (ApplySingleMeasurement).
             uint64_t seed = 0;
             return ReadSeed(v, seed);
         }},
        {{"size", "WxH", "The drawing area's width and height in pixels (default 408x348).", TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             int width = 0;
             int height = 0;
             // Both sides are read into locals first, and the request changes only when the whole
             // size has passed. The pair reader refuses negative sides; the tests below judge
             // width and height together, so their messages can show the full size.
             if (std::string reason = ReadPair(v, 'x', "WxH", 0, std::numeric_limits<int>::max(), width, height);
                 !reason.empty())
                 return reason;
             const std::string size = std::to_string(width) + "x" + std::to_string(height);
             // A packet can be released only down to row height − 3, so a height of 3 leaves row 0
             // as the one row of the area that can shape it.
             if (width < 2 || height < 3)
                 return size + " is too small to draw (at least 2x3)";
             if (width > MaxAreaSide || height > MaxAreaSide)
                 return size + " is larger than " + std::to_string(MaxAreaSide) + "x" + std::to_string(MaxAreaSide);
             r.AreaWidth = width;
             r.AreaHeight = height;
             // Tells a given size from the default one even when the numbers agree. CheckTogether
             // needs this for links, where a release row can be checked early only if the link
             // names the size itself.
             r.HasSize = true;
             return std::string();
         }},
        {{"time", "T",
          "The instant drawn and exported, in seconds after the release, or after the last measurement of a "
          "chain (default 0).",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             // Any finite number passes here, negative ones included. Whether the instant can be
             // shown is asked of the session when the request is played, in GoToInstant.
             if (!ReadDecimal(v, r.Time))
                 return Quoted(v) + " is not a number of seconds";
             r.HasTime = true;
             return std::string();
         }},
        {{"view", "VIEW", "What the picture shows: density (default), reim or phase.", TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             return ReadChoice(v,
                               {{"density", TDensityView::Density},
                                {"reim", TDensityView::RealImaginary},
                                {"phase", TDensityView::Phase}},
                               r.View);
         }},
        {{"overlay", "LETTERS", OverlayHelp(), TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             // The marks are collected in a local and stored only when each letter has been
             // recognised. An empty item, as from a comma at the end, has no letter and is refused
             // like an unknown one.
             TOverlayOptions chosen;
             std::size_t start = 0;
             while (true) {
                 const std::size_t comma = v.find(',', start);
                 const std::string item = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                 const std::string letter = Trimmed(item);
                 const TOverlayMark* mark =
                     letter.size() == 1 ? OverlayWithLetter(static_cast<char>(std::toupper(letter[0]))) : nullptr;
                 if (!mark)
                     return Quoted(item) + " is not one of " + OverlayLetters(", ");
                 // Option is a pointer to a member, so this one line sets the flag of whichever
                 // mark was found. A letter given twice sets the same flag again and changes
                 // nothing.
                 chosen.*mark->Option = true;
                 if (comma == std::string::npos)
                     break;
                 start = comma + 1;
             }
             r.Overlays = chosen;
             return std::string();
         }},
        {{"theme", "THEME",
          "How the pictures are coloured: normal (default, the window's) or handout (dark on white with the axes "
          "and a title line, for paper).",
          TOptionScope::Both},
         [](const std::string& v, TRequest& r) {
             return ReadChoice(v, {{"normal", TFrameTheme::Normal}, {"handout", TFrameTheme::Handout}}, r.Theme);
         }},
        {{"png", "FILE", "Writes the drawing area's picture to FILE as PNG.", TOptionScope::CommandLine},
         [](const std::string& v, TRequest& r) { return ReadPath(v, r.PngPath); }},
        {{"svg", "FILE", "Writes the drawing area's picture to FILE as SVG.", TOptionScope::CommandLine},
         [](const std::string& v, TRequest& r) { return ReadPath(v, r.SvgPath); }},
        {{"csv", "FILE", "Writes the state at that instant to FILE as CSV.", TOptionScope::CommandLine},
         [](const std::string& v, TRequest& r) { return ReadPath(v, r.CsvPath); }},
        {{"wigner", "FILE",
          "Writes the Wigner function W(x, p) at that instant to FILE as CSV (x_m,p_kg_m_s,wigner_per_J_s on an "
          "81 × 81 grid that holds the state).",
          TOptionScope::CommandLine},
         [](const std::string& v, TRequest& r) { return ReadPath(v, r.WignerPath); }},
        {{"replay-at", "M,K",
          "With a measurement: the collapsed state played again at mass and spring positions M and K, as Replay "
          "after moving the bars does.",
          TOptionScope::Link},
         [](const std::string& v, TRequest& r) {
             int mass = 0;
             int spring = 0;
             // The pair is read with the full range of int, so a position outside its bar reaches
             // the tests below, whose messages say which of the two positions is wrong.
             if (std::string reason = ReadPair(v, ',', "M,K", std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max(), mass, spring);
                 !reason.empty())
                 return reason;
             // Each position against its own bar's range.
             if (mass < 1 || mass > 25)
                 return OutOfRange(mass, 1, 25) + " for the mass position";
             if (spring < 1 || spring > 50)
                 return OutOfRange(spring, 1, 50) + " for the spring position";
             r.HasReplayAt = true;
             r.ReplayMassPosition = mass;
             r.ReplaySpringPosition = spring;
             return std::string();
         }},
        {{"stopped", "", "The page opens stopped at the instant asked for.", TOptionScope::Link},
         [](const std::string&, TRequest& r) {
             // The empty value name in this row marks an option that stands alone; ParseRequest
             // then refuses a value for it.
             r.Stopped = true;
             return std::string();
         }},
    };
    return readers;
}

// The options that each make the whole state; a request takes exactly one.
constexpr const char* StateSourceOptions[] = {"release",  "gaussian", "eigenstate", "superpose",
                                              "levels",   "coherent", "coherent-at"};

bool IsStateSource(const std::string& name) {
    return std::any_of(std::begin(StateSourceOptions), std::end(StateSourceOptions),
                       [&](const char* source) { return name == source; });
}

std::string StateSourceList(const Spelling& spelling) {
    std::string list;
    for (const char* source : StateSourceOptions)
        list += (list.empty() ? "" : ", ") + spelling.Name(source);
    return list;
}

// Shows five of the source options with their values, as examples for a request that has no state.
// StateSourceList gives all the names, without values, for a request that has two.
std::string StateSourceExamples(const Spelling& spelling) {
    return spelling.WithValue("release", "X,Y") + ", " + spelling.WithValue("gaussian", "X0,DX") + ", " +
           spelling.WithValue("eigenstate", "N") + ", " + spelling.WithValue("superpose", "N,M") + " or " +
           spelling.WithValue("coherent", "X");
}

// For an area 348 pixels high the last row that shapes a packet is 348 − 3 = 345, and rows 346 and
// 347 are refused. CheckTogether and MakeState share this text, each with the height it checks
// against.
std::string BottomRowsText(int row, int height) {
    return "row " + std::to_string(row) + " is in the bottom two rows of a " + std::to_string(height) +
           "-pixel-high area (rows up to " + std::to_string(height - 3) + " shape a packet)";
}

// A level a request names against the basis it asks for: "250 is out of
// range 0–99", with the way to a larger basis while there is one.
std::string LevelBeyondBasis(const TRequest& r, const Spelling& spelling) {
    auto beyond = [&](const char* option, int n) {
        std::string reason = OutOfRange(n, 0, r.States - 1);
        // Names the first offered count that holds the level; that is the smallest one as long as
        // OfferedStateCounts is in rising order. With counts of 100, 200 and 400, level 250 is
        // pointed to 400. A negative level, or one past the last count, gets the range alone.
        for (int offered : OfferedStateCounts)
            if (n >= 0 && n < offered) {
                reason += " (" + spelling.WithValue("states", std::to_string(offered)) + " holds it)";
                break;
            }
        return spelling.Error(option, reason);
    };
    switch (r.Source) {
    case TStateSource::Eigenstate:
        return r.LevelN >= 0 && r.LevelN < r.States ? std::string() : beyond("eigenstate", r.LevelN);
    case TStateSource::Superposition:
        for (int n : {r.LevelN, r.LevelM})
            if (n < 0 || n >= r.States)
                return beyond("superpose", n);
        return {};
    case TStateSource::Levels:
        // Only the upper end needs testing here, since ReadLevelsText has already refused negative
        // levels. It read them against the largest basis, so level 150 passes there and is caught
        // here when the request keeps 100 states.
        for (const LevelWeight& level : r.Levels)
            if (level.N >= r.States)
                return beyond("levels", level.N);
        return {};
    default:
        return {};
    }
}

// Checks between options, once each has been read.
std::string CheckTogether(const TRequest& r, const Spelling& spelling) {
    // The checks stop at the first that fails, so their order decides which of several conflicts
    // is reported. Passing them all does not mean the request will play: the session may still
    // refuse the state or an instant.
    if (std::string beyond = LevelBeyondBasis(r, spelling); !beyond.empty())
        return beyond;
    const bool gaussianSource = r.Source == TStateSource::Release || r.Source == TStateSource::Gaussian;
    if (r.HasKick && !gaussianSource)
        return spelling.Error("kick", "needs " + spelling.WithValue("release", "X,Y") + " or " +
                                          spelling.WithValue("gaussian", "X0,DX") + ", the packet it kicks");
    // Only a link is refused here. On the command line a measurement without a state gets past
    // this test, and the batch check further down refuses it when files are to be written.
    if (!r.Measurements.empty() && r.Source == TStateSource::None &&
        spelling.Kind() == TRequestSpelling::Link)
        return spelling.Error("measure", "needs a state (" + StateSourceExamples(spelling) + ")");
    if (r.HasQuench && r.Source == TStateSource::None)
        return spelling.Error("quench", "needs a state (" + StateSourceExamples(spelling) + ")");
    if (r.HasReplayAt && r.Measurements.empty())
        return spelling.Error("replay-at", "needs " + spelling.WithValue("measure", "energy") + " or " +
                                               spelling.WithValue("measure", "position") + ", the state it replays");
    // The window may start without a state, with the prompt; a file needs one.
    if (r.Source == TStateSource::None && r.WritesFiles())
        return "batch mode needs a state: " + StateSourceExamples(spelling);
    // The window is always drawn in its own colours.
    if (r.Theme == TFrameTheme::Handout && r.PngPath.empty() && r.SvgPath.empty() &&
        spelling.Kind() == TRequestSpelling::CommandLine)
        return spelling.Error("theme", "handout colours a picture: give --png FILE or --svg FILE");
    // The bottom two rows would give a packet of zero or negative height; the
    // window ignores them. A link without a size is checked against the
    // page's area when it plays.
    if (r.Source == TStateSource::Release && r.ReleaseY > r.AreaHeight - 3 &&
        (r.HasSize || spelling.Kind() == TRequestSpelling::CommandLine))
        return spelling.Error("release", BottomRowsText(r.ReleaseY, r.AreaHeight));
    return {};
}

// One measurement whose collapse shows at its t = 0 is written as before
// chains were: at time=, with seed=.
bool WrittenAsOneMeasurement(const TRequest& r) {
    return r.Measurements.size() == 1 && r.Time == 0.0 && (r.HasTime || r.Measurements[0].At == 0.0);
}

// The result points into `pairs` and is valid only while that vector stays unchanged; null means
// that no pair has the name.
const TRequestPair* PairNamed(const std::vector<TRequestPair>& pairs, const char* name) {
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const TRequestPair& p) { return p.Name == name; });
    return found == pairs.end() ? nullptr : &*found;
}

// measure=WHAT is measured at time= with seed=, and the collapse shows at
// its own t = 0: the one measurement becomes the chain's one step.
std::string ApplySingleMeasurement(const std::vector<TRequestPair>& pairs, TRequest& r, const Spelling& spelling) {
    const TRequestPair* measure = PairNamed(pairs, "measure");
    const bool single = measure && IsSingleMeasurement(measure->Value.value_or(""));
    if (const TRequestPair* seed = PairNamed(pairs, "seed")) {
        if (!measure)
            return spelling.Error("seed", "needs " + spelling.WithValue("measure", "energy") + " or " +
                                              spelling.WithValue("measure", "position"));
        if (!single)
            return spelling.Error("seed", "a chain's seeds are in its entries (" +
                                              spelling.WithValue("measure", "WHAT:SEED@T,…") + ")");
        // The table's reader for seed= has already accepted this text, so the returned reason is
        // not needed. The list has exactly one step here, because ReadMeasurements adds one for a
        // text without ':', '@' or ','.
        ReadSeed(seed->Value.value_or(""), r.Measurements.front().Seed);
        r.Measurements.front().HasSeed = true;
    }
    if (single) {
        // With time=0.5 and measure=energy the step gets the instant 0.5 and Time becomes 0, so
        // playing ends at the moment of the collapse. Left in place, the 0.5 would be counted a
        // second time, from the collapse on.
        r.Measurements.front().At = r.Time;
        r.Time = 0.0;
    }
    return {};
}

// An option that the given spelling does not take is treated as unknown, as png is in a link, so
// the caller needs no separate test for it.
const Reader* ReaderNamed(const std::string& name, TRequestSpelling spelling) {
    for (const Reader& reader : Readers())
        if (name == reader.Option.Name && TakesOption(reader.Option, spelling))
            return &reader;
    return nullptr;
}

}  // namespace

// These names go into requests, so they must stay the ones ReadMeasurementKind accepts. A value
// that is neither kind gives an empty text, not null.
const char* MeasurementKindName(TMeasurementKind kind) {
    return kind == TMeasurementKind::Position ? "position" : kind == TMeasurementKind::Energy ? "energy" : "";
}

std::string MeasurementChainText(const std::vector<TMeasurementStep>& steps) {
    std::string text;
    for (const TMeasurementStep& step : steps) {
        text += (text.empty() ? "" : ",") + std::string(MeasurementKindName(step.Kind));
        if (step.HasSeed)
            text += ":" + std::to_string(step.Seed);
        // The instant is written even when it is 0, because the reader of a chain refuses an entry
        // without an @. ShortestText makes it read back as the same double.
        text += "@" + ShortestText(step.At);
    }
    return text;
}

const std::vector<TRequestOption>& RequestOptions() {
    // Copied once from the reader table, so the options shown and the options parsed cannot drift
    // apart. The returned reference stays valid for the rest of the program.
    static const std::vector<TRequestOption> options = [] {
        std::vector<TRequestOption> list;
        for (const Reader& reader : Readers())
            list.push_back(reader.Option);
        return list;
    }();
    return options;
}

bool TakesOption(const TRequestOption& option, TRequestSpelling spelling) {
    // The second test compares two yes-or-no answers. Both yes is a command-line option on the
    // command line; both no is a link option in a link; a mixed pair is an option in the wrong
    // place.
    return option.Scope == TOptionScope::Both ||
           (option.Scope == TOptionScope::CommandLine) == (spelling == TRequestSpelling::CommandLine);
}

// Reads the pairs in the order given and returns at the first error. The request then holds only
// what was read up to there, so a caller must look at Error before using Request.
TParsedRequest ParseRequest(const std::vector<TRequestPair>& pairs, TRequestSpelling kind) {
    const Spelling spelling(kind);
    TParsedRequest parsed;
    std::vector<std::string> given;
    std::string firstSource;
    for (const TRequestPair& pair : pairs) {
        const Reader* reader = ReaderNamed(pair.Name, kind);
        if (!reader) {
            std::string names;
            for (const TRequestOption& option : RequestOptions())
                if (TakesOption(option, kind))
                    names += (names.empty() ? "" : ", ") + std::string(option.Name);
            parsed.Error = spelling.Error(Echoed(pair.Name), "not an option (" + names + ")");
            return parsed;
        }
        const bool takesValue = *reader->Option.ValueName != '\0';
        // A missing value and an empty one differ: "time" without '=' is refused here, while
        // "time=" carries an empty text and is left to the option's own reader.
        if (takesValue && !pair.Value) {
            parsed.Error = spelling.Error(pair.Name, "needs a value (" +
                                                         spelling.WithValue(pair.Name, reader->Option.ValueName) + ")");
            return parsed;
        }
        if (!takesValue && pair.Value) {
            parsed.Error = spelling.Error(pair.Name, "takes no value, not " + Quoted(*pair.Value));
            return parsed;
        }
        // A second value would otherwise silently replace the first.
        if (std::find(given.begin(), given.end(), pair.Name) != given.end()) {
            parsed.Error = spelling.Error(pair.Name, "given more than once (give it once)");
            return parsed;
        }
        given.push_back(pair.Name);
        // The same option given twice has been refused above, so a second source at this point is
        // a different one. Without this test the later option would silently win, as each source
        // overwrites the one stored before.
        if (IsStateSource(pair.Name)) {
            if (!firstSource.empty()) {
                parsed.Error = spelling.Error(pair.Name, "the state is already made by " + spelling.Name(firstSource) +
                                                             " (give one of " + StateSourceList(spelling) + ")");
                return parsed;
            }
            firstSource = pair.Name;
        }
        if (const std::string reason = reader->Read(pair.Value.value_or(""), parsed.Request); !reason.empty()) {
            parsed.Error = spelling.Error(pair.Name, reason);
            return parsed;
        }
    }
    // Needs time=, seed= and measure= together, and they may come in any order, so it waits for
    // the end of the loop. It runs before CheckTogether, which then sees the measurement in its
    // final form.
    if (parsed.Error = ApplySingleMeasurement(pairs, parsed.Request, spelling); !parsed.Error.empty())
        return parsed;
    parsed.Error = CheckTogether(parsed.Request, spelling);
    return parsed;
}

// The way back from a request to pairs, for one spelling. Values equal to the default are left out
// and the order is fixed, so the same request gives the same text each time. File names go only to
// the command line; replay-at and stopped go only to a link.
std::vector<TRequestPair> FormatRequest(const TRequest& r, TRequestSpelling spelling) {
    std::vector<TRequestPair> pairs;
    auto add = [&](const char* name, std::string value) { pairs.push_back({name, std::move(value)}); };
    // A position of 1 is not written, here and for the spring, so it has to remain the request's
    // default, or the text would read back as another oscillator.
    if (r.MassPosition != 1)
        add("mass-position", std::to_string(r.MassPosition));
    if (r.SpringPosition != 1)
        add("spring-position", std::to_string(r.SpringPosition));
    if (r.States != DefaultStateCount)
        add("states", std::to_string(r.States));
    switch (r.Source) {
    case TStateSource::Release:
        add("release", std::to_string(r.ReleaseX) + "," + std::to_string(r.ReleaseY));
        break;
    case TStateSource::Gaussian:
        add("gaussian", ShortestText(r.GaussianCenter) + "," + ShortestText(r.GaussianSpread));
        break;
    case TStateSource::Eigenstate:
        add("eigenstate", std::to_string(r.LevelN));
        break;
    case TStateSource::Superposition:
        add("superpose", std::to_string(r.LevelN) + "," + std::to_string(r.LevelM));
        break;
    case TStateSource::Levels:
        add("levels", LevelsText(r.Levels));
        break;
    case TStateSource::Coherent:
        add("coherent", std::to_string(r.CoherentColumn));
        break;
    case TStateSource::CoherentAt:
        add("coherent-at", ShortestText(r.CoherentCenter));
        break;
    case TStateSource::None:
        break;
    }
    if (r.HasKick)
        add("kick", ShortestText(r.KickVelocity));
    if (r.HasSize)
        add("size", std::to_string(r.AreaWidth) + "x" + std::to_string(r.AreaHeight));
    if (r.HasQuench)
        add("quench", std::to_string(r.QuenchSpringPosition) + "," + ShortestText(r.QuenchTime));
    // Writes a single measurement as three separate options and a chain as one text. In the first
    // case the instant comes from the step, not from Time, undoing what ApplySingleMeasurement
    // did.
    if (WrittenAsOneMeasurement(r)) {
        const TMeasurementStep& step = r.Measurements.front();
        if (r.HasTime)
            add("time", ShortestText(step.At));
        add("measure", MeasurementKindName(step.Kind));
        if (step.HasSeed)
            add("seed", std::to_string(step.Seed));
    } else {
        if (!r.Measurements.empty())
            add("measure", MeasurementChainText(r.Measurements));
        // A chain asks for an instant already.
        if (r.HasTime && (r.Measurements.empty() || r.Time != 0.0))
            add("time", ShortestText(r.Time));
    }
    if (spelling == TRequestSpelling::Link && r.HasReplayAt)
        add("replay-at", std::to_string(r.ReplayMassPosition) + "," + std::to_string(r.ReplaySpringPosition));
    if (r.View != TDensityView::Density)
        add("view", r.View == TDensityView::RealImaginary ? "reim" : "phase");
    if (const std::string letters = OverlayLettersOf(r.Overlays); !letters.empty())
        add("overlay", letters);
    if (r.Theme == TFrameTheme::Handout)
        add("theme", "handout");
    if (spelling == TRequestSpelling::CommandLine) {
        if (!r.PngPath.empty())
            add("png", r.PngPath);
        if (!r.SvgPath.empty())
            add("svg", r.SvgPath);
        if (!r.CsvPath.empty())
            add("csv", r.CsvPath);
        if (!r.WignerPath.empty())
            add("wigner", r.WignerPath);
    }
    // The pair has no value at all, which is what ParseRequest wants for an option that stands
    // alone. An empty text instead would add an '=' to the link and be refused when read.
    if (spelling == TRequestSpelling::Link && r.Stopped)
        pairs.push_back({"stopped", std::nullopt});
    return pairs;
}

namespace {

// The characters a fragment's names and values keep as they are (':' and
// '@' may stand in a fragment as they are, and keep levels and measurement
// chains readable); the rest are percent-encoded, so a value with '&' or '='
// reads back whole.
bool KeptInFragment(unsigned char c) {
    // The parameter is an unsigned char because isalnum is defined only for that range and EOF; a
    // negative char from a UTF-8 text would be outside it.
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == ',' || c == ':' || c == '@';
}

std::string Encoded(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Goes byte by byte, so a character of several bytes becomes several escapes: é, the bytes C3
    // A9, gives "%C3%A9". The bytes are taken unsigned, so that the shift below yields an index
    // from 0 to 15: for '&', 0x26, it gives 2, the mask gives 6, and the text is "%26".
    for (const unsigned char c : text) {
        if (KeptInFragment(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A fault's text as the window's error box shows it: a full stop after a
// last character that sorts after one.
std::string FaultSentence(const std::exception& fault) {
    // The library's own name for it says nothing to a user.
    if (dynamic_cast<const std::bad_alloc*>(&fault))
        return "not enough memory for this state";
    std::string text = fault.what();
    // Letters, digits and the bytes of UTF-8 characters sort after '.', so a text ending in one
    // gets its full stop. One ending in '.', '!' or ')' is left as it is. The cast keeps bytes
    // above 127 from counting as negative.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

// Makes the state as the window would; the line saying what went wrong, or empty.
std::string MakeState(TSession& session, const TRequest& r, const Spelling& spelling) {
    // Each case sets this before it calls the session, so that a fault thrown by the call is
    // reported under the option the user gave.
    const char* option = "";
    try {
        switch (r.Source) {
        case TStateSource::Release:
            option = "release";
            // The area is the page's own where a link gives no size.
            if (r.ReleaseY > session.State.AreaHeight - 3)
                return spelling.Error(option, BottomRowsText(r.ReleaseY, session.State.AreaHeight));
            session.ShapePacket(r.ReleaseX, r.ReleaseY);
            break;
        case TStateSource::Gaussian:
            // ShapeGaussian is given α, not the spread, so the spread is turned into 1/(4Δx²): 0.5
            // m gives 1 m^-2. The option's reader has made sure that the spread is above 0.
            option = "gaussian";
            // Δx = 1/(2√α).
            session.ShapeGaussian(r.GaussianCenter, 1.0 / (4.0 * r.GaussianSpread * r.GaussianSpread));
            break;
        case TStateSource::Eigenstate:
            option = "eigenstate";
            session.PlayEigenstate(r.LevelN);
            break;
        case TStateSource::Superposition:
            option = "superpose";
            session.PlaySuperposition(r.LevelN, r.LevelM);
            break;
        case TStateSource::Levels:
            option = "levels";
            session.PlayLevels(r.Levels);
            break;
        case TStateSource::Coherent:
            option = "coherent";
            // As a Shift-drag released at that column.
            session.ShapeCoherentPacket(r.CoherentColumn);
            session.PlayShapedPacket(TInitialKind::Coherent);
            break;
        case TStateSource::CoherentAt:
            option = "coherent-at";
            session.ShapeCoherentPacketAt(r.CoherentCenter);
            session.PlayShapedPacket(TInitialKind::Coherent);
            break;
        case TStateSource::None:
            return {};
        }
        // These two sources have only shaped a packet so far, and here it is set going, with or
        // without a velocity. The other sources have started playing within their own cases, so
        // they must not pass through here.
        if (r.Source == TStateSource::Release || r.Source == TStateSource::Gaussian) {
            if (r.HasKick)
                session.PlayKickedPacket(r.KickVelocity);
            else
                session.ReleasePacket();
        }
    } catch (const std::exception& fault) {
        return spelling.Error(option, FaultSentence(fault));
    }
    // The calls above are not asked whether they succeeded. Whether the session now holds a state
    // decides, so a call that returns without making one still ends in a message.
    if (HasExportableState(session.State))
        return {};
    switch (r.Source) {
    case TStateSource::Release:
        return spelling.Error(option, "no packet could be made at " + std::to_string(r.ReleaseX) + "," +
                                          std::to_string(r.ReleaseY));
    case TStateSource::Coherent:
        return spelling.Error(option, "no packet could be made at column " + std::to_string(r.CoherentColumn));
    default:
        return spelling.Error(option, "the state could not be made");
    }
}

}  // namespace

namespace {

// %XX decoded; false for a '%' without two hex digits after it.
bool PercentDecoded(const std::string& text, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // Everything outside an escape passes unchanged, '+' included: it is not turned into a
            // space, so "1e+3" keeps its sign.
            decoded += text[i];
            continue;
        }
        // The length is tested first, so an escape cut short is refused before its digits are
        // read: in "a%4" the '%' is at 1, and 1 + 2 reaches the size of 3.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        // Both characters are known to be hex digits, so the conversion cannot fail. "%E2" gives
        // 226, which the cast stores as that one byte; neighbouring escapes then join into a
        // character.
        decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return true;
}

// Whether `text` is whole UTF-8: a link's bytes that are not would be shown as garbage.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the character's length: 0xC3 shifted by 5 is 6, so
        // two bytes; 0xE2 shifted by 4 is 0xE, so three. A length of 0 marks a byte that cannot
        // begin a character, such as a stray continuation byte.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A character cut off at the end of the text is refused here, before the loop below would
        // read past the end.
        if (length == 0 || i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

}  // namespace

// Splits a fragment at each '&' and then at the first '=', with or without its leading '#'. On a
// bad part the whole list is dropped, not only that part, so an empty result means an error only
// when `error` has text.
std::vector<TRequestPair> FragmentPairs(const std::string& fragment, std::string& error) {
    error.clear();
    std::vector<TRequestPair> pairs;
    const std::string text = !fragment.empty() && fragment[0] == '#' ? fragment.substr(1) : fragment;
    std::size_t start = 0;
    // `end` is at most the size and `start` goes one past it, so the loop ends after the last
    // part. Empty parts, as in "a=1&&b=2" or after an '&' at the end, are skipped; an empty
    // fragment gives no pairs and no error.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty())
            continue;
        const std::size_t equals = item.find('=');
        TRequestPair pair;
        std::string value;
        // The parts are decoded only after the splitting, so an encoded '&' or '=' stays inside
        // its value. Without an '=' the position is npos, and the name is the whole item. UTF-8 is
        // tested after decoding, because the escapes may spell out single bytes.
        const bool good = PercentDecoded(item.substr(0, equals), pair.Name) && IsUtf8(pair.Name) &&
                          (equals == std::string::npos ||
                           (PercentDecoded(item.substr(equals + 1), value) && IsUtf8(value)));
        if (!good) {
            error = Quoted(item) + " is not a valid part of a link";
            return {};
        }
        // Keeps "time=", with an empty value, apart from "time", with none; ParseRequest refuses
        // the two for different reasons.
        if (equals != std::string::npos)
            pair.Value = value;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

// The reverse of FragmentPairs: names and values are encoded apart, so the '&' and '=' added here
// are the only bare ones in the text. The leading '#' is left to the caller.
std::string LinkFragment(const std::vector<TRequestPair>& pairs) {
    std::string fragment;
    for (const TRequestPair& pair : pairs) {
        fragment += (fragment.empty() ? "" : "&") + Encoded(pair.Name);
        if (pair.Value)
            fragment += "=" + Encoded(*pair.Value);
    }
    return fragment;
}

namespace {

// A request names its states itself: its own changes of the oscillator (its
// bars, replay-at) clear and make, whatever the user's switch to keep the
// state across a change says; the switch is as it was afterwards.
class TKeepingStateOff {
public:
    // The old setting is stored before the body switches it off. Copying is ruled out below, as
    // each copy would set the switch once more when it is destroyed.
    explicit TKeepingStateOff(TSession& session) : session_(session), keeps_(session.KeepsStateOnChange()) {
        session_.SetKeepsStateOnChange(false);
    }
    // Runs on each way out of the scope, so PlayRequest's early returns after a failure restore
    // the user's setting too.
    ~TKeepingStateOff() { session_.SetKeepsStateOnChange(keeps_); }
    TKeepingStateOff(const TKeepingStateOff&) = delete;
    TKeepingStateOff& operator=(const TKeepingStateOff&) = delete;

private:
    TSession& session_;
    bool keeps_;
};

}  // namespace

namespace {

// Goes to `at` (s) and takes the snapshot there, as a frame shown at that
// instant would; the line naming `option` when the instant is refused.
std::string GoToInstant(TSession& session, double at, const char* option, const Spelling& spelling) {
    // An instant can be refused in two ways, by a text that GoToTime returns or by an exception;
    // both end as a line under `option`. The callers pass the option that gave the instant, which
    // for a quench or a chain is not time.
    try {
        // Only once the oscillator is set is the phases' precision known.
        if (const std::string late = session.GoToTime(at); !late.empty())
            return spelling.Error(option, late);
        // A position is measured, and the oscillator quenched, at the instant last shown: this one.
        session.TakeFrameSnapshot();
    } catch (const std::exception& fault) {
        return spelling.Error(option, FaultSentence(fault));
    }
    return {};
}

// One measurement of the chain at its instant; the line saying why not, or empty.
std::string MeasureStep(TSession& session, const TMeasurementStep& step, const char* instantOption,
                        const Spelling& spelling, TPlayedRequest& played) {
    if (std::string failure = GoToInstant(session, step.At, instantOption, spelling); !failure.empty())
        return failure;
    const bool energy = step.Kind == TMeasurementKind::Energy;
    if (!CanBeMeasured(session.State.Coefficients)) {
        // The frame's measurement line says so too, as the Measure entries do.
        const std::string refusal = TooLittleHeldToMeasureText(BasisShare(session.State.Coefficients), session.State.States);
        energy ? session.MeasureEnergy() : session.MeasurePosition();
        return spelling.Error("measure", refusal);
    }
    try {
        // Set just before the measurement it belongs to, so each step of a chain draws with its
        // own seed. A step without one leaves the session's random source as it stands.
        if (step.HasSeed)
            session.SetMeasurementSeed(step.Seed);
        std::string outcome;
        if (energy) {
            if (session.MeasureEnergy())
                outcome = "n=" + std::to_string(session.Initial.N);
        } else if (session.MeasurePosition()) {
            // The collapsed packet is centred at the position found; 17 digits give the double back.
            outcome = "x_m=" + GeneralText(session.Initial.Center, 17);
        }
        // Both kinds of measurement leave the outcome empty when the session reports that none
        // took place, so this one test serves for either.
        if (outcome.empty())
            return spelling.Error("measure", "the state could not be measured");
        played.Outcome += (played.Outcome.empty() ? "" : "\n") + outcome;
        // The seed is read back from the session and recorded as given, also where the step named
        // none, so the caller can show which seed was in use. The outcomes above stand one to a
        // line, in the order measured.
        played.Measured.push_back({step.Kind, true, session.MeasurementRandom().Seed(), step.At});
    } catch (const std::exception& fault) {
        return spelling.Error("measure", FaultSentence(fault));
    }
    return {};
}

}  // namespace

// Describes the quench behind the present state as a request could name it, or gives nothing. The
// quench option holds only a spring position and an instant, so a change of mass, or a spring
// constant that is not exactly at a bar position, has no such form.
std::optional<TRequestQuench> RequestQuenchOf(const TSession& session) {
    const TInitialState& initial = session.Initial;
    if (!session.State.PacketReady || initial.Kind != TInitialKind::Quenched ||
        initial.MassBefore != session.State.Mass)
        return std::nullopt;
    // The bar's position of a spring constant, when it is one.
    const auto position = [](double spring) -> std::optional<int> {
        // Rounding finds the nearest position, and the comparison then demands that its spring
        // constant be exactly this one: a spring 2.4 times that of position 1 rounds to 2 and is
        // refused. Equality of doubles holds for springs that SpringConstantAtPosition itself
        // produced.
        const int at = static_cast<int>(std::lround(spring / SpringConstantAtPosition(1)));
        if (at < 1 || at > 50 || SpringConstantAtPosition(at) != spring)
            return std::nullopt;
        return at;
    };
    const std::optional<int> before = position(initial.SpringBefore), after = position(session.State.SpringConstant);
    if (!before || !after)
        return std::nullopt;
    return TRequestQuench{*before, *after, initial.QuenchedAt};
}

// Plays the request step by step and stops at the first failure, whose text is returned. What was
// done up to there is not undone, so after a failure the session may have a new oscillator or
// state; only the switch for keeping the state is put back.
TPlayedRequest PlayRequest(TSession& session, const TRequest& r, TRequestSpelling kind) {
    const Spelling spelling(kind);
    const TKeepingStateOff requestsOwnChanges(session);
    TPlayedRequest played;
    try {
        const double mass = MassAtPosition(r.MassPosition);
        const double spring = SpringConstantAtPosition(r.SpringPosition);
        // The bars' own handlers may have set the oscillator already; a change
        // would clear what they made.
        if (session.State.Mass != mass || session.State.SpringConstant != spring)
            session.ChangeOscillator(mass, spring);
        // Before the state is made: it is made once, on its own basis.
        if (session.StateCount() != r.States) {
            // Called with the values already set, for the clearing that a change brings while the
            // switch is off: the old state is gone before the basis is resized. When the request
            // makes no state of its own, the one being played is not cleared here.
            if (session.State.PacketReady && r.Source != TStateSource::None)
                session.ChangeOscillator(mass, spring);
            session.SetStateCount(r.States);
        }
        session.SetView(r.View);
        session.SetOverlays(BothMarks(session.Overlays(), r.Overlays));
    } catch (const std::exception& fault) {
        played.Failure = FaultSentence(fault);
        return played;
    }
    // A request without a source ends here, with the oscillator, basis, view and marks set. Its
    // time is not applied, since no state has been made to take there.
    if (r.Source == TStateSource::None)
        return played;
    if (played.Failure = MakeState(session, r, spelling); !played.Failure.empty())
        return played;
    // Read before the quench and the measurements, which replace the coefficients, so it belongs
    // to the state as it was first made.
    played.MadeShare = BasisShare(session.State.Coefficients);
    if (r.HasQuench) {
        if (played.Failure = GoToInstant(session, r.QuenchTime, "quench", spelling); !played.Failure.empty())
            return played;
        try {
            // The mass stays as it is and only the spring changes, which is the one kind of change
            // RequestQuenchOf can turn back into an option.
            session.QuenchOscillator(session.State.Mass, SpringConstantAtPosition(r.QuenchSpringPosition));
        } catch (const std::exception& fault) {
            played.Failure = spelling.Error("quench", FaultSentence(fault));
            return played;
        }
    }
    // Each measurement of the state the one before left, at its own instant.
    // A refused instant is named by the option that gave it.
    const char* instantOption = WrittenAsOneMeasurement(r) ? "time" : "measure";
    for (const TMeasurementStep& step : r.Measurements)
        if (played.Failure = MeasureStep(session, step, instantOption, spelling, played); !played.Failure.empty())
            return played;
    if (r.HasReplayAt) {
        try {
            // With the switch off, the change of oscillator clears the collapsed state, and Replay
            // then makes it again from its recipe on the new one. The order matters: a replay
            // before the change would be cleared by it.
            session.ChangeOscillator(MassAtPosition(r.ReplayMassPosition),
                                     SpringConstantAtPosition(r.ReplaySpringPosition));
            session.Replay();
        } catch (const std::exception& fault) {
            played.Failure = spelling.Error("replay-at", FaultSentence(fault));
            return played;
        }
    }
    // Comes last because the time counts from whatever happened last: the release, the quench, the
    // final collapse or the replay. After a single measurement it is 0, so the snapshot shows the
    // fresh collapse.
    played.Failure = GoToInstant(session, r.Time, "time", spelling);
    return played;
}

// Gives callers outside this file the same reader that the levels option uses, with the size of
// their own basis as the bound. The list is cleared first, and after a refusal it may hold the
// items read before the bad one.
std::string ReadLevels(const std::string& text, std::vector<LevelWeight>& levels, int states) {
    return ReadLevelsText(text, levels, states);
}

namespace {

// c_n = α^n/√n! (the common factor e^{−|α|²/2} goes with the normalising),
// written as amplitude and phase in degrees for the levels below `states`;
// `even` keeps only even levels, as the cat state (|α⟩ + |−α⟩) has them.
std::string LevelsOfPowers(double alphaRe, double alphaIm, bool even, int states) {
    const double magnitude = std::hypot(alphaRe, alphaIm);
    const double phase = std::atan2(alphaIm, alphaRe) * 180.0 / std::numbers::pi;  // degrees
    std::vector<LevelWeight> levels;
    double term = 1.0;  // |α|^n/√n!
    double largest = 0.0;
    // Each term comes from the one before, so neither |α|^n nor n!, which overflows a double past
    // 170, is ever computed. For |α| = 2 the terms are 1, 2, 2.83, 3.27, 3.27 and then fall.
    for (int n = 0; n < states; ++n) {
        if (n > 0)
            term *= magnitude / std::sqrt(static_cast<double>(n));
        largest = std::max(largest, term);
        // The terms rise until n is near |α|² and then fall, so a small term marks the tail only
        // against the largest so far. Terms of 1 or more are kept in any case. With α = 0 the term
        // at n = 1 is 0, and the list ends with level 0 alone.
        if (n > 0 && term < 1e-8 * largest && term < 1.0)
            break;
        // An odd level is skipped only after its term has been worked out, because the next even
        // term is built on it.
        if (even && n % 2 != 0)
            continue;
        // Brings the phase into −180 to 180 degrees: at 90 per level, level 3 has 270 and gets
        // −90. Rounding residue below 1e-9 is set to exactly 0, so that LevelsText leaves the
        // phase out.
        const double degrees = std::remainder(n * phase, 360.0);
        levels.push_back({n, term, std::fabs(degrees) < 1e-9 ? 0.0 : degrees});
    }
    return LevelsText(levels);
}

}  // namespace

// For α = 1.5 + i the size is √3.25, about 1.803, and the phase grows by about 33.69 degrees from
// each level to the next. The amplitudes are relative, with level 0 at 1.
std::string CoherentLevelsText(double alphaRe, double alphaIm, int states) {
    return LevelsOfPowers(alphaRe, alphaIm, false, states);
}

// α is real, so its phase is 0 or 180 degrees, and on even levels either comes to a multiple of
// 360. The text therefore has no phases and is the same for α and −α.
std::string CatLevelsText(double alpha, int states) { return LevelsOfPowers(alpha, 0.0, true, states); }

// Each preset pairs a name with a text in the form ReadLevels takes. The first three need only
// levels 0 to 2; the last two are worked out for `states`, so the list should be built anew when
// the basis changes.
std::vector<TLevelPreset> LevelPresets(int states) {
    return {
        {"ψ₀ + ψ₁, the beat", "0:1,1:1"},
        {"(ψ₀ + iψ₁)/√2, a quarter period on", "0:1,1:1@90"},
        {"Three levels, for revivals", "0:1,1:1,2:1"},
        {"A cat state of ±α, α = 2", CatLevelsText(2.0, states)},
        {"A coherent packet, α = 1.5 + i", CoherentLevelsText(1.5, 1.0, states)},
    };
}
