#include "HandoutFrame.h"

#include "Eigenstates.h"
#include "NumberText.h"
#include "Session.h"

#include <cmath>
#include <cstdlib>

namespace {

// A number with a true minus sign, as print sets it.
std::string Signed(std::string text) {
    return !text.empty() && text.front() == '-' ? "−" + text.substr(1) : text;
}

std::string Metres(double x) { return Signed(FixedText(x, 2)) + " m"; }

// The drawn Gaussian's place and spread Δx = 1/(2√α).
std::string GaussianPlace(const TInitialState& initial) {
    std::string text = "at x₀ = " + Metres(initial.Center);
    // Without α above zero there is no finite spread, so only the place is given; α = 2.6 gives
    // 0.5/1.612 = 0.31 m.
    if (initial.Alpha > 0.0)
        text += ", Δx = " + Metres(0.5 / std::sqrt(initial.Alpha));
    return text;
}

}  // namespace

std::string PowerOfTenText(double value, int decimals) {
    // Zero, infinities and NaN have no decimal exponent, so they are written in plain fixed
    // notation.
    if (value == 0.0 || !std::isfinite(value))
        return Signed(FixedText(value, decimals));
    // 9.996 shown with two decimals is 1.00 × 10¹.
    const int exponent = DecimalExponent(std::abs(value), decimals);
    // The sign stays with the mantissa, as the exponent comes from the absolute value: −0.0025
    // with two decimals has exponent −3 and reads −2.50 × 10⁻³.
    return Signed(FixedText(value / std::pow(10.0, exponent), decimals)) + " × 10" + SuperscriptText(exponent);
}

std::string StateTitle(const TInitialState& initial) {
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian: return "Gaussian " + GaussianPlace(initial);
    case TInitialKind::Coherent: return "coherent packet at x₀ = " + Metres(initial.Center);
    case TInitialKind::Kicked:
        return "Gaussian " + GaussianPlace(initial) + ", kicked to v₀ = " + Signed(FixedText(initial.Velocity, 2)) +
               " m/s";
    case TInitialKind::Eigenstate: return "eigenstate n = " + std::to_string(initial.N);
    case TInitialKind::Superposition:
        return "superposition of n = " + std::to_string(initial.N) + " and " + std::to_string(initial.M);
    case TInitialKind::MeasuredEnergy: return "n = " + std::to_string(initial.N) + " after an energy measurement";
    case TInitialKind::Levels: return "levels " + LevelsText(initial.Levels);
    case TInitialKind::Quenched:
        return "kept through a change from k = " + PowerOfTenText(initial.SpringBefore, 2) + " N/m at t = " +
               FixedText(initial.QuenchedAt, 3) + " s";
    case TInitialKind::MeasuredPosition:
        return "packet at x₀ = " + Metres(initial.Center) + " after a position measurement";
    }
    return {};
}

std::string HandoutTitle(const SimulationState& state, const TInitialState& initial, double simTime) {
    // Parts apart by semicolons: a centred dot reads as a product beside
    // the values' units, and the state's own parts are apart by commas.
    std::string title = "m = " + PowerOfTenText(state.Mass, 2) + " kg; k = " +
                        PowerOfTenText(state.SpringConstant, 2) + " N/m";
    if (state.PacketReady)
        title += "; " + StateTitle(initial) + "; t = " + FixedText(simTime, 3) + " s";
    return title;
}

TFramePlan PlanHandoutFrame(TSession& session) {
    TOverlayOptions overlays = session.Overlays();
    overlays.Axes = true;
    const double scale = session.ViewDensityScale();
    TFramePlan plan = PlanFrame(session.State, session.Snapshot, session.View(), overlays, scale,
                                session.MeasurementLine(), HandoutPalette);
    // A watched collapse keeps the density before it on paper too, as the window's frame does.
    if (session.ShowsCollapse() && plan.Density && EigenTableIsCurrent(session.State))
        plan.DensityBefore =
            PlanDensityBefore(session.State, session.MeasuredBefore()->Shown, scale, HandoutPalette);
    plan.Title = HandoutTitle(session.State, session.Initial, session.Snapshot.SimTime);
    return plan;
}
