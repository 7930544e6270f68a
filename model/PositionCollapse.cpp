#include "PositionCollapse.h"
#include "Extended.h"

#include "FloatingPointFault.h"
#include "GaussianExpansion.h"
#include "Measurement.h"
#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>

namespace {

struct Candidate {
    double Alpha;
    double Amplitude;
    Expansion Coefficients;
    double HeldShare;
};

Candidate CandidateAt(double x, double mass, double springConstant, int states, Extended logAlpha) {
    const Extended alpha = std::exp(logAlpha);
    const double amplitude = static_cast<double>(std::pow(alpha / HalfPi, 0.25_x));
    Candidate candidate{static_cast<double>(alpha), amplitude,
                        MovingGaussianExpansion(mass, springConstant, amplitude, x, static_cast<double>(alpha), 0.0, states),
                        0.0};
    candidate.HeldShare = BasisShare(candidate.Coefficients);
    return candidate;
}

CollapsedPacket PacketOf(const Candidate& candidate, double x) {
    const double width = static_cast<double>(0.5_x / std::sqrt(static_cast<Extended>(candidate.Alpha)));
    return {candidate.Amplitude, x, candidate.Alpha, width, candidate.HeldShare, candidate.Coefficients};
}

} // namespace

CollapsedPacket CollapseAtPosition(double x, double mass, double springConstant, int states) {
    if (!std::isfinite(x) || !std::isfinite(mass) || !std::isfinite(springConstant) || !(mass > 0.0) ||
        !(springConstant > 0.0))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);

    // The held share rises with α from a packet too wide for the basis, peaks
    // near the ground state's α0 = mω/(2ħ) and falls again for packets too
    // narrow. Scan ln α over α0·e^±10, far past both sides, then refine the
    // last step at which it is still held.
    const Extended groundAlpha = std::sqrt(static_cast<Extended>(springConstant) * mass) / (2.0_x * HBar);
    const Extended logGround = std::log(groundAlpha);
    constexpr int ScanSteps = 200;
    constexpr Extended ScanHalfRange = 10.0_x;
    const Extended scanStep = 2.0_x * ScanHalfRange / ScanSteps;

    constexpr int GroundStep = ScanSteps / 2;
    int lastHeld = -1;
    int best = GroundStep;
    double bestShare = -1.0;
    for (int i = 0; i <= ScanSteps; ++i) {
        const Candidate candidate = CandidateAt(x, mass, springConstant, states, logGround - ScanHalfRange + scanStep * i);
        if (candidate.HeldShare >= CollapseHeldShare)
            lastHeld = i;
        if (i >= GroundStep && candidate.HeldShare > bestShare) {
            bestShare = candidate.HeldShare;
            best = i;
        }
    }

    constexpr int Refinements = 60;
    if (lastHeld < 0) {
        // Nothing is held well enough: golden-section search for the best-held
        // α between the scan's neighbours of its best point, no wider than
        // the ground state. (Far out a packet many lengths wide, half of it
        // inside, would be held better, but it is no localisation at x.)
        constexpr Extended InverseGolden = 0.6180339887498948482_x;
        Extended low = logGround - ScanHalfRange + scanStep * std::max(best - 1, GroundStep);
        Extended high = logGround - ScanHalfRange + scanStep * std::min(best + 1, ScanSteps);
        for (int i = 0; i < Refinements; ++i) {
            const Extended left = high - InverseGolden * (high - low);
            const Extended right = low + InverseGolden * (high - low);
            if (CandidateAt(x, mass, springConstant, states, left).HeldShare >=
                CandidateAt(x, mass, springConstant, states, right).HeldShare)
                high = right;
            else
                low = left;
        }
        return PacketOf(CandidateAt(x, mass, springConstant, states, 0.5_x * (low + high)), x);
    }
    if (lastHeld == ScanSteps)
        return PacketOf(CandidateAt(x, mass, springConstant, states, logGround + ScanHalfRange), x);

    // Held at `low`, not at `high`: bisect in ln α, keeping the held end.
    Extended low = logGround - ScanHalfRange + scanStep * lastHeld;
    Extended high = low + scanStep;
    for (int i = 0; i < Refinements; ++i) {
        const Extended middle = 0.5_x * (low + high);
        if (CandidateAt(x, mass, springConstant, states, middle).HeldShare >= CollapseHeldShare)
            low = middle;
        else
            high = middle;
    }
    return PacketOf(CandidateAt(x, mass, springConstant, states, low), x);
}
