#include "AnalysisReadouts.h"

#include "Main.h"

#include <cmath>

AnalysisReadouts ReadoutsAt(double mass, double springConstant, bool packetReady, const Expansion& coefficients,
                            const FrameSnapshot& snapshot, const TInitialState& initial) {
    AnalysisReadouts readouts;
    readouts.Scales = ScalesOf(mass, springConstant);
    if (!packetReady)
        return readouts;
    readouts.HasPacket = true;
    readouts.Time = snapshot.SimTime;
    readouts.State = ObservablesOf(snapshot.Amplitudes(), mass, springConstant);
    const StateObservables start = ObservablesOf(coefficients, mass, springConstant);
    readouts.Classical = ClassicalAt(start.XMean, start.PMean, mass, springConstant, snapshot.SimTime);
    readouts.HasDrawnGaussian = initial.Kind == TInitialKind::DrawnGaussian;
    if (readouts.HasDrawnGaussian)
        readouts.Drawn = DrawnGaussianValues(initial.Center, initial.Alpha, mass, springConstant);
    return readouts;
}

std::vector<ReadoutLine> ReadoutLines(const AnalysisReadouts& r) {
    std::vector<ReadoutLine> lines = {
        {"t", r.Time, "s"},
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

QString ReadoutClipboardText(const AnalysisReadouts& readouts) {
    QString text;
    for (const ReadoutLine& line : ReadoutLines(readouts))
        text += QString::fromLatin1(line.Label) + u'\t' + QString::number(line.Value, 'g', 17) + u'\t' +
                QString::fromLatin1(line.Unit) + u'\n';
    return text;
}

QString PowerText(long exponent) {
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = exponent < 0 ? QStringLiteral("⁻") : QString();
    for (QChar c : QString::number(std::abs(exponent)))
        text += QChar(digits[c.digitValue()]);
    return text;
}

QString QuantityText(double value, const QString& unit) {
    QString number;
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || value == 0.0 || (magnitude >= 1e-3 && magnitude < 1e4)) {
        number = QString::number(value, 'g', 6);
    } else {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        double mantissa = value / std::pow(10.0, exponent);
        // Rounding to six digits can carry into the next power: 9.999999 → 10.
        if (std::abs(QString::number(mantissa, 'f', 5).toDouble()) >= 10.0) {
            ++exponent;
            mantissa /= 10.0;
        }
        number = QString::number(mantissa, 'f', 5) + QStringLiteral(" × 10") + PowerText(exponent);
    }
    return unit.isEmpty() || unit == QStringLiteral("1") ? number : number + u' ' + unit;
}
