/*
 * Gathers the numbers that describe the instant shown and lays them out as labelled SI values.
 * ReadoutsAt computes them, ReadoutLines puts them in a fixed order with their units, and
 * ReadoutClipboardText writes those lines as tab-separated text. HasPacket links the steps: while
 * it is unset, the quantities of the state are neither computed nor listed.
 */
#include "Readouts.h"

#include "NumberText.h"

AnalysisReadouts ReadoutsAt(double mass, double springConstant, bool packetReady, const Expansion& coefficients,
                            const FrameSnapshot& snapshot, const TInitialState& initial) {
    AnalysisReadouts readouts;
    readouts.Mass = mass;
    readouts.SpringConstant = springConstant;
    readouts.Scales = ScalesOf(mass, springConstant);
    // Mass, spring constant and scales are filled in before this return because ReadoutLines lists
    // them with or without a packet.
    if (!packetReady)
        return readouts;
    readouts.HasPacket = true;
    readouts.Time = snapshot.SimTime;
    readouts.State = ObservablesOf(snapshot.Amplitudes(), mass, springConstant);
    const StateObservables start = ObservablesOf(coefficients, mass, springConstant);
    // The classical particle starts from the means of `coefficients`, not of the snapshot. It is
    // carried forward by the whole SimTime, so starting from amplitudes that have already evolved
    // would count the time twice.
    readouts.Classical = ClassicalAt(start.XMean, start.PMean, mass, springConstant, snapshot.SimTime);
    // Every packet shaped with the mouse is a Gaussian of its own: drawn,
    // at the coherent width (Shift) or kicked (Ctrl).
    readouts.HasDrawnGaussian = initial.Kind == TInitialKind::DrawnGaussian || initial.Kind == TInitialKind::Coherent ||
                                initial.Kind == TInitialKind::Kicked;
    // Velocity is passed on for a kicked packet alone; the other two kinds get 0 whatever the
    // field holds.
    if (readouts.HasDrawnGaussian)
        readouts.Drawn = DrawnGaussianValues(initial.Center, initial.Alpha, mass, springConstant,
                                             initial.Kind == TInitialKind::Kicked ? initial.Velocity : 0.0);
    return readouts;
}

// Gives seven lines without a packet and seventeen with one, the extra ten appended so that the
// first seven keep their positions.
std::vector<ReadoutLine> ReadoutLines(const AnalysisReadouts& r) {
    std::vector<ReadoutLine> lines = {
        {"t", r.Time, "s"},
        {"m", r.Mass, "kg"},
        {"k", r.SpringConstant, "N/m"},
        {"T", r.Scales.Period, "s"},
        {"omega", r.Scales.AngularFrequency, "rad/s"},
        {"hbar_omega", r.Scales.EnergyQuantum, "J"},
        {"natural_length", r.Scales.Length, "m"},
    };
    if (!r.HasPacket)
        return lines;
    lines.insert(lines.end(), {
                                  {"basis_share", r.State.BasisShare, "1"},
                                  {"E", r.State.Energy, "J"},
                                  {"E_over_hbar_omega", r.State.EnergyOverHBarOmega, "1"},
                                  {"x_mean", r.State.XMean, "m"},
                                  {"x_sd", r.State.XSd, "m"},
                                  {"p_mean", r.State.PMean, "kg m/s"},
                                  {"p_sd", r.State.PSd, "kg m/s"},
                                  {"uncertainty_ratio", r.State.UncertaintyRatio, "1"},
                                  {"classical_x", r.Classical.Position, "m"},
                                  {"classical_p", r.Classical.Momentum, "kg m/s"},
                              });
    return lines;
}

std::string ReadoutClipboardText(const AnalysisReadouts& readouts) {
    std::string text;
    // Seventeen significant digits let a double be read back exactly, at the price of texts such
    // as 0.10000000000000001 for 0.1.
    for (const ReadoutLine& line : ReadoutLines(readouts))
        text += std::string(line.Label) + '\t' + GeneralText(line.Value, 17) + '\t' + line.Unit + '\n';
    return text;
}
