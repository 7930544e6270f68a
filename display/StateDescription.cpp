#include "StateDescription.h"

#include "Session.h"
#include "OscillatorScales.h"

#include <cmath>
#include <numbers>

namespace {

// Closer than this to the coherent width counts as equal, dimensionless.
constexpr double CoherentWidthTolerance = 1e-9;

QString HowMade(const TInitialState& initial, const OscillatorScales& scales) {
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian:
        return QStringLiteral("Drawn Gaussian");
    case TInitialKind::Coherent:
        return QStringLiteral("Coherent packet");
    case TInitialKind::Kicked:
        return QStringLiteral("Kicked packet, v₀ = %1 m/s").arg(initial.Velocity, 0, 'f', 2);
    case TInitialKind::Eigenstate:
        return QStringLiteral("Eigenstate n = %1").arg(initial.N);
    case TInitialKind::Superposition: {
        const double beat = 2.0 * std::numbers::pi / (std::abs(initial.M - initial.N) * scales.AngularFrequency);  // s
        return QStringLiteral("Superposition of n = %1 and m = %2, beat period %3 s")
            .arg(initial.N)
            .arg(initial.M)
            .arg(beat, 0, 'f', 3);
    }
    case TInitialKind::MeasuredEnergy:
        return QStringLiteral("After an energy measurement: n = %1").arg(initial.N);
    case TInitialKind::Quenched:
        return QStringLiteral("Kept through a sudden change of the oscillator at t = %1 s")
            .arg(initial.QuenchedAt, 0, 'f', 3);
    case TInitialKind::Levels:
        return QStringLiteral("Levels ") + QString::fromStdString(LevelsText(initial.Levels));
    case TInitialKind::MeasuredPosition:
        return QStringLiteral("After a position measurement at x = %1 m").arg(initial.Center, 0, 'f', 3);
    }
    return {};
}

}  // namespace

QString DescribeInitialState(const TSession& session) {
    if (!session.State.PacketReady)
        return QStringLiteral("No state plays: draw a packet.");
    const TInitialState& initial = session.Initial;
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    QString text = HowMade(initial, scales);
    if (IsGaussianKind(initial.Kind) && initial.Alpha > 0.0) {
        const double width = 1.0 / (2.0 * std::sqrt(initial.Alpha));         // m: Δx
        const double coherentWidth = scales.Length / std::numbers::sqrt2;     // m: Δx₀
        const double ratio = width / coherentWidth;
        const QString verdict = std::abs(ratio - 1.0) <= CoherentWidthTolerance ? QStringLiteral("coherent width")
                                : ratio < 1.0                                    ? QStringLiteral("squeezed")
                                                                                 : QStringLiteral("wide");
        text += QStringLiteral("; Δx/Δx₀ = %1, %2").arg(ratio, 0, 'f', 3).arg(verdict);
    }
    return text;
}
