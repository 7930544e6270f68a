/*
 * Picks the levels worth drawing from a snapshot, finds a place for each arrow's number and puts
 * the arrows into words. Levels are chosen by their squared modulus relative to the heaviest one,
 * so the choice does not depend on the state being normalised. Numbers are placed greedily: each
 * takes the first free candidate and is not moved afterwards, so labels earlier in the list get
 * the better places.
 */
#include "Phasors.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {
// A share of |c_n|², not of the length: an arrow shorter than a hundredth of the longest is left
// out.
constexpr double SmallestWeightShare = 1e-4;
}  // namespace

std::vector<TPhasor> PhasorsOf(const FrameSnapshot& snapshot, int most) {
    std::vector<TPhasor> phasors;
    double largest = 0.0;
    for (int n = 0; n < snapshot.States(); ++n)
        largest = std::max(largest, std::norm(snapshot.Amplitude(n)));
    // With every amplitude zero the threshold below would be zero as well and would let all levels
    // through.
    if (!(largest > 0.0))
        return phasors;
    for (int n = 0; n < snapshot.States(); ++n) {
        const std::complex<double> a = snapshot.Amplitude(n);
        if (std::norm(a) >= SmallestWeightShare * largest)
            phasors.push_back({n, std::abs(a), std::arg(a)});
    }
    if (static_cast<int>(phasors.size()) > most) {
        // nth_element only gathers the `most` longest at the front, in no useful order, so the
        // survivors are sorted by level again after the cut.
        std::nth_element(phasors.begin(), phasors.begin() + most, phasors.end(),
                         [](const TPhasor& a, const TPhasor& b) { return a.Length > b.Length; });
        phasors.resize(most);
        std::sort(phasors.begin(), phasors.end(), [](const TPhasor& a, const TPhasor& b) { return a.Level < b.Level; });
    }
    return phasors;
}

std::vector<TLabelPlace> PhasorLabelPlaces(const std::vector<TPhasorLabel>& labels, double width, double height) {
    constexpr double Gap = 4.0;  // px between the tip and its number, and between numbers
    constexpr int Rows = 12;     // how far up or down a number may move, in its own heights
    std::vector<TLabelPlace> places;
    // places[i] belongs to labels[i], as one place is pushed for each label in turn. Boxes need 1
    // px of air sideways but may touch vertically.
    const auto free = [&](const TLabelPlace& at, const TPhasorLabel& label) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const TPhasorLabel& other = labels[i];
            if (at.X < places[i].X + other.Width + 1.0 && places[i].X < at.X + label.Width + 1.0 &&
                at.Y < places[i].Y + other.Height && places[i].Y < at.Y + label.Height)
                return false;
        }
        return true;
    };
    const auto inside = [&](const TLabelPlace& at, const TPhasorLabel& label) {
        return at.X >= 0.0 && at.Y >= 0.0 && at.X + label.Width <= width && at.Y + label.Height <= height;
    };
    for (const TPhasorLabel& label : labels) {
        const double right = label.TipX + Gap, left = label.TipX - Gap - label.Width;
        const double above = label.TipY - Gap - label.Height, below = label.TipY + Gap;
        std::vector<TLabelPlace> candidates = {{right, above}, {right, below}, {left, above}, {left, below}};
        // Nearer rows come first, so a number strays no further than it must. A label 12 px high
        // moves in steps of 13 px; with the four places beside the tip that makes 4 + 12 × 4 = 52
        // candidates.
        for (int row = 1; row <= Rows; ++row) {
            const double step = row * (label.Height + 1.0);
            for (const double x : {right, left})
                candidates.insert(candidates.end(), {{x, above - step}, {x, below + step}});
        }
        // Inside the view first; a number that fits nowhere there overlaps none at least.
        std::optional<TLabelPlace> chosen;
        for (const bool mustBeInside : {true, false}) {
            for (const TLabelPlace& at : candidates)
                if ((!mustBeInside || inside(at, label)) && free(at, label)) {
                    chosen = at;
                    break;
                }
            if (chosen)
                break;
        }
        // If both passes fail, the place above and right is taken despite the overlap. An entry is
        // needed for every label, since the caller and `free` both match places to labels by
        // index.
        places.push_back(chosen.value_or(candidates.front()));
    }
    return places;
}

std::string PhasorsText(const std::vector<TPhasor>& phasors) {
    if (phasors.empty())
        return "no state plays";
    std::string text;
    for (const TPhasor& phasor : phasors) {
        text += (text.empty() ? "" : "; ") + std::string("level ") + std::to_string(phasor.Level) + ": length " +
                FixedText(phasor.Length, 2) + ", at " +
                FixedText(phasor.Angle * 180.0 / std::numbers::pi, 0) + " degrees";
    }
    return text;
}
