/*
 * Converts between a superposition's levels, the rows of an editable table and the words that
 * describe them, and turns drags and key steps on an arrow into new amplitudes and phases.
 * Amplitudes stay relative throughout: shares are worked out from their squares and never written
 * back. LevelWheelScale supplies the scale from which dragging and stepping derive their grids, so
 * both need it above 0.
 */
#include "LevelTable.h"

#include "NumberText.h"
#include "PhysicalConstants.h"
#include "Request.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int SharesSaid = 6;

// The remainder lies in −180 to 180 and −180 becomes 180, so each direction has one value: 270
// gives −90.
double WholeDegrees(double degrees) {
    const double whole = std::round(std::remainder(degrees, 360.0));
    return whole == -180.0 ? 180.0 : whole + 0.0;  // + 0.0: no "-0"
}

}  // namespace

std::vector<TLevelRow> LevelRows(const std::vector<LevelWeight>& levels) {
    double total = 0.0;
    for (const LevelWeight& level : levels)
        total += level.Amplitude * level.Amplitude;
    std::vector<TLevelRow> rows;
    // Amplitudes 1 and 1 give shares of 0.5 each; with a total of 0 the shares are 0 instead of a
    // division by zero.
    for (const LevelWeight& level : levels)
        rows.push_back({level.N, level.Amplitude, level.PhaseDegrees,
                        total > 0.0 ? level.Amplitude * level.Amplitude / total : 0.0});
    std::sort(rows.begin(), rows.end(), [](const TLevelRow& a, const TLevelRow& b) { return a.N < b.N; });
    return rows;
}

std::vector<LevelWeight> LevelsOfRows(const std::vector<TLevelRow>& rows) {
    std::vector<LevelWeight> levels;
    for (const TLevelRow& row : rows)
        if (row.Amplitude > 0.0)
            levels.push_back({row.N, row.Amplitude, row.PhaseDegrees});
    return levels;
}

std::string LevelSharesText(const std::vector<LevelWeight>& levels) {
    std::vector<TLevelRow> rows = LevelRows(levels);
    std::erase_if(rows, [](const TLevelRow& row) { return !(row.Share > 0.0); });
    if (rows.empty())
        return "no level has an amplitude above 0";
    // Rows arrive sorted by n and the sort is stable, so equal shares stay in order of n.
    std::stable_sort(rows.begin(), rows.end(), [](const TLevelRow& a, const TLevelRow& b) { return a.Share > b.Share; });
    std::string text = "normalised as it plays: ";
    // A share of 0.0004 reads "0.04 %", where one decimal would show "0.0 %".
    for (std::size_t i = 0; i < rows.size() && i < SharesSaid; ++i)
        text += (i ? ", level " : "level ") + std::to_string(rows[i].N) + " holds " +
                FixedText(100.0 * rows[i].Share, rows[i].Share < 0.001 ? 2 : 1) + " %";
    if (rows.size() > SharesSaid)
        text += ", and " + std::to_string(rows.size() - SharesSaid) + " more levels the rest";
    return text;
}

double LevelWheelScale(const std::vector<LevelWeight>& levels) {
    double largest = 0.0;
    for (const LevelWeight& level : levels)
        largest = std::max(largest, level.Amplitude);
    if (!(largest > 0.0) || !std::isfinite(largest))
        return 1.0;
    // Starts at the power of ten at or below the largest amplitude: 3 gives 5, while 0.7 passes
    // 0.1, 0.2 and 0.5 and gives 1. The tolerance keeps a rounding error from pushing an exact
    // step up to the next.
    double power = std::pow(10.0, std::floor(std::log10(largest)));
    for (;; power *= 10.0)
        for (double step : {1.0, 2.0, 5.0})
            if (step * power >= largest * (1.0 - 1e-12))
                return step * power;
}

LevelWeight LevelDraggedTo(int n, double re, double im, double scale) {
    const double unit = scale / 1000.0;
    // With scale 1, the tip (0.3, 0.4) gives amplitude 0.5 at 53°. An amplitude rounded to 0 has
    // no direction, so its phase is set to 0.
    const double amplitude = std::round(std::hypot(re, im) / unit) * unit;
    const double degrees = amplitude > 0.0 ? WholeDegrees(std::atan2(im, re) * 180.0 / std::numbers::pi) : 0.0;
    return {n, amplitude, degrees};
}

LevelWeight LevelStepped(const LevelWeight& level, int amplitudeSteps, int phaseSteps, double scale) {
    const double step = scale / 20.0;
    // Steps land on the twentieths, so a few presses reach round values.
    const double amplitude = std::max(0.0, std::round(level.Amplitude / step + amplitudeSteps) * step);
    return {level.N, amplitude, WholeDegrees(level.PhaseDegrees + 5.0 * phaseSteps)};
}

// A coherent state's mean level is |α|², so the limit grows with the root of the count: a quarter
// of the default states gives 3.5. The 1e-9 keeps a product just under a whole tenth from losing
// that tenth.
double LargestCoherentAlpha(int states) {
    // Beyond it the packet's levels run past the basis; down to a tenth, a
    // value the editor's field can hold.
    return std::floor(7.0 * std::sqrt(states / static_cast<double>(DefaultStateCount)) * 10.0 + 1e-9) / 10.0;
}

// Returns the complaint, or an empty text on success; levelsText is written only on success.
std::string ReadCoherentAlpha(double magnitude, double degrees, std::string& levelsText, int states) {
    const double largest = LargestCoherentAlpha(states);
    if (!std::isfinite(magnitude) || magnitude < 0.0 || magnitude > largest)
        return "|α| must be from 0 to " + GeneralText(largest, 3) + " for " + std::to_string(states) +
               " levels to hold the packet";
    if (!std::isfinite(degrees))
        return "arg α must be a finite number of degrees";
    const double radians = degrees * std::numbers::pi / 180.0;
    levelsText = CoherentLevelsText(magnitude * std::cos(radians), magnitude * std::sin(radians), states);
    return {};
}

std::string LevelsHowText(int states) {
    return "Each level n (0 to " + std::to_string(states - 1) +
           ") as n:amplitude, with @phase in degrees where it is not 0; the amplitudes are relative and "
           "normalised as it plays: 0:1,1:1@90 is (ψ₀ + iψ₁)/√2. Drag an arrow's tip, or select a level and use "
           "Up/Down for its amplitude and Left/Right for its phase.";
}
