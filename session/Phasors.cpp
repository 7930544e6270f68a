#include "Phasors.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double SmallestWeightShare = 1e-4;
}  // namespace

std::vector<TPhasor> PhasorsOf(const FrameSnapshot& snapshot, int most) {
    std::vector<TPhasor> phasors;
    double largest = 0.0;
    for (int n = 0; n < snapshot.States(); ++n)
        largest = std::max(largest, std::norm(snapshot.Amplitude(n)));
    if (!(largest > 0.0))
        return phasors;
    for (int n = 0; n < snapshot.States(); ++n) {
        const std::complex<double> a = snapshot.Amplitude(n);
        if (std::norm(a) >= SmallestWeightShare * largest)
            phasors.push_back({n, std::abs(a), std::arg(a)});
    }
    if (static_cast<int>(phasors.size()) > most) {
        std::nth_element(phasors.begin(), phasors.begin() + most, phasors.end(),
                         [](const TPhasor& a, const TPhasor& b) { return a.Length > b.Length; });
        phasors.resize(most);
        std::sort(phasors.begin(), phasors.end(), [](const TPhasor& a, const TPhasor& b) { return a.Level < b.Level; });
    }
    return phasors;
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
