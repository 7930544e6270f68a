#include "Export.h"

#include "Eigenstates.h"
#include "Main.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <QBuffer>

#include <complex>

namespace {

// Round-trippable in any locale: QString::number always uses the C locale.
QString Number(double value) { return QString::number(value, 'g', 17); }

}  // namespace

bool HasExportableState(const SimulationState& state) {
    return state.PacketReady && EigenTableIsCurrent(state);
}

QString DataCsv(const SimulationState& state, const TInitialState& initial, const FrameSnapshot& snapshot) {
    const StateObservables observables = ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    const double energyQuantum = ScalesOf(state.Mass, state.SpringConstant).EnergyQuantum;  // J

    QString text;
    text += QStringLiteral("# Zerthane data at one instant\n");
    text += QStringLiteral("# mass: %1 kg\n").arg(Number(state.Mass));
    text += QStringLiteral("# spring constant: %1 N/m\n").arg(Number(state.SpringConstant));
    text += QStringLiteral("# centre: %1 m\n").arg(Number(initial.Center));
    text += QStringLiteral("# alpha: %1 m^-2\n").arg(Number(initial.Alpha));
    text += QStringLiteral("# t: %1 s\n").arg(Number(snapshot.SimTime));
    text += QStringLiteral("# basis share: %1 (dimensionless, sum of |c_n|^2)\n").arg(Number(observables.BasisShare));
    text += QStringLiteral("# re_psi and im_psi in m^-1/2; c_n and c_n_im are the real and imaginary parts of the "
                           "coefficient on the eigenstate n\n");

    text += QStringLiteral("x_m,density_per_m,re_psi,im_psi,potential_J\n");
    for (int column = 1; column < state.AreaWidth; ++column) {
        const double x = ColumnToX(state, column);
        const std::complex<double> psi = PsiAt(state, snapshot, column);
        text += Number(x) + u',' + Number(DensityAt(state, snapshot, column)) + u',' + Number(psi.real()) + u',' +
                Number(psi.imag()) + u',' + Number(Potential(state, x)) + u'\n';
    }

    text += QStringLiteral("\nn,c_n,c_n_squared,energy_J,c_n_im\n");
    for (int n = 0; n < StateCount; ++n) {
        const std::complex<double> c = state.Coefficients[n];
        text += QString::number(n) + u',' + Number(c.real()) + u',' + Number(std::norm(c)) + u',' +
                Number((n + 0.5) * energyQuantum) + u',' + Number(c.imag()) + u'\n';
    }
    return text;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString WriteFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("Could not write %1: %2").arg(path, reason);
}
