/*
 * Turns the session's current state into short English lines with values at fixed decimals and
 * units attached. One switch over the initial state's kind words how it was made, and the full
 * line appends a width comparison for Gaussian kinds. The release line has its own switch: it
 * names the place for packets set down by position and falls back on the full line for several
 * other kinds. Nothing here changes the session.
 */
#include "StateNews.h"

#include "KeyboardCursor.h"
#include "Messages.h"
#include "NumberText.h"
#include "OscillatorScales.h"
#include "Session.h"

#include <cmath>
#include <numbers>

namespace {

// Closer than this to the coherent width counts as equal, dimensionless.
constexpr double CoherentWidthTolerance = 1e-9;

std::string HowMade(const TInitialState& initial, const OscillatorScales& scales) {
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian: return "Drawn Gaussian";
    case TInitialKind::Coherent: return "Coherent packet";
    case TInitialKind::Kicked: return "Kicked packet, v₀ = " + FixedText(initial.Velocity, 2) + " m/s";
    case TInitialKind::Eigenstate: return "Eigenstate n = " + std::to_string(initial.N);
    case TInitialKind::Superposition: {
        // The beat runs at the level distance times the angular frequency, so N and M must differ.
        // At 1 rad/s, levels 0 and 1 give 6.283 s, levels 0 and 2 half that.
        const double beat = 2.0 * std::numbers::pi / (std::abs(initial.M - initial.N) * scales.AngularFrequency);  // s
        return "Superposition of n = " + std::to_string(initial.N) + " and m = " + std::to_string(initial.M) +
               ", beat period " + FixedText(beat, 3) + " s";
    }
    case TInitialKind::MeasuredEnergy: return "After an energy measurement: n = " + std::to_string(initial.N);
    case TInitialKind::Quenched:
        return "Kept through a sudden change of the oscillator at t = " + FixedText(initial.QuenchedAt, 3) + " s";
    case TInitialKind::Levels: return "Levels " + LevelsText(initial.Levels);
    case TInitialKind::MeasuredPosition:
        return "After a position measurement at x = " + FixedText(initial.Center, 3) + " m";
    }
    // Reached only by a kind outside the listed values.
    return {};
}

}  // namespace

std::string InitialStateText(const TSession& session) {
    // Tested first, so Initial is not read while no packet exists.
    if (!session.State.PacketReady)
        return MessageText(TMessage::NoStatePlays);
    const TInitialState& initial = session.Initial;
    // Taken from the present mass and spring constant, so the ratio below compares with the
    // oscillator as it is now.
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    std::string text = HowMade(initial, scales);
    // A positive Alpha keeps the root and the division below defined.
    if (IsGaussianKind(initial.Kind) && initial.Alpha > 0.0) {
        // With Alpha = 1 per m² and Length = 1 m, 0.5 over 0.707 gives 0.707, "squeezed".
        const double width = 1.0 / (2.0 * std::sqrt(initial.Alpha));      // m: Δx
        const double coherentWidth = scales.Length / std::numbers::sqrt2;  // m: Δx₀
        const double ratio = width / coherentWidth;
        // Equality within the tolerance is tested first, so rounding cannot turn a coherent width
        // into squeezed or wide.
        const char* verdict = std::abs(ratio - 1.0) <= CoherentWidthTolerance ? "coherent width"
                              : ratio < 1.0                                    ? "squeezed"
                                                                               : "wide";
        text += "; Δx/Δx₀ = " + FixedText(ratio, 3) + ", " + verdict;
    }
    return text;
}

std::string ReleaseNewsText(const TSession& session) {
    const TInitialState& initial = session.Initial;
    const std::string place = PacketPlaceText(initial.Center, initial.Amplitude);
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian: return "Drawn Gaussian released at " + place;
    case TInitialKind::Coherent: return "Coherent packet released at " + place;
    case TInitialKind::Kicked:
        return "Kicked packet released at " + place + ", v₀ = " + FixedText(initial.Velocity, 2) + " m/s";
    case TInitialKind::MeasuredEnergy:
    case TInitialKind::MeasuredPosition: return {};
    case TInitialKind::Eigenstate:
    case TInitialKind::Superposition:
    case TInitialKind::Levels:
    // These kinds are told by what they are, not by a place.
    case TInitialKind::Quenched: return "Playing: " + InitialStateText(session);
    }
    return {};
}

std::string TimeNewsText(double simTime) { return "t = " + FixedText(simTime, 3) + " s"; }
