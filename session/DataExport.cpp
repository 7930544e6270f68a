/*
 * Writes the state at one instant as CSV text, in two forms that share their opening '#' lines:
 * the wave function with its coefficients, or a grid of the Wigner function. HeaderLines describes
 * the oscillator, the recipe, any measurements, the time and the share, and each export then adds
 * its own notes, column names and rows. The instant comes from the snapshot, while the mass, the
 * spring constant and the coefficients at t = 0 come from the state, so the two must belong
 * together. Callers ask HasExportableState first, because the writers do not check.
 */
#include "DataExport.h"

#include "Eigenstates.h"
#include "NumberText.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "Request.h"
#include "ScreenMapping.h"
#include "WavePacket.h"
#include "Wigner.h"

#include <complex>

namespace {

// Round-trippable: 17 significant digits read back as the same double.
std::string Number(double value) { return GeneralText(value, 17); }

// How the state was made: its kind, then the parameters of that kind only.
std::string RecipeLines(const TInitialState& initial) {
    // A new kind needs a case in the switch below; without one its recipe would be this line
    // alone, with no parameters.
    std::string text = "# state: " + KindName(initial.Kind) + "\n";
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian:
    case TInitialKind::Coherent:
    case TInitialKind::Kicked:
    // A measured position is described like a drawn packet, by centre and alpha, so it shares
    // these lines.
    case TInitialKind::MeasuredPosition:
        text += "# centre: " + Number(initial.Center) + " m\n";
        text += "# alpha: " + Number(initial.Alpha) + " m^-2\n";
        // Only a kicked packet gets a velocity line; for the other three kinds the field is left
        // out rather than written as zero.
        if (initial.Kind == TInitialKind::Kicked)
            text += "# velocity: " + Number(initial.Velocity) + " m/s\n";
        break;
    case TInitialKind::Eigenstate:
    case TInitialKind::MeasuredEnergy:
        text += "# n: " + std::to_string(initial.N) + "\n";
        break;
    case TInitialKind::Superposition:
        text += "# n: " + std::to_string(initial.N) + "\n";
        text += "# m: " + std::to_string(initial.M) + "\n";
        break;
    // The values before the quench are written here; the mass and spring constant after it already
    // stand in the header's first lines.
    case TInitialKind::Quenched:
        text += "# quench: from mass " + Number(initial.MassBefore) + " kg and spring constant " +
                Number(initial.SpringBefore) + " N/m, at t = " + Number(initial.QuenchedAt) +
                " s of the state before; its t = 0 is that instant\n";
        break;
    case TInitialKind::Levels:
        text += "# levels: " + LevelsText(initial.Levels) + " (n:relative amplitude@phase in degrees)\n";
        break;
    }
    return text;
}

}  // namespace

// The order matters little for the result but spares the table check when no packet is ready. A
// table that no longer matches the state also means no export.
bool HasExportableState(const SimulationState& state) { return state.PacketReady && EigenTableIsCurrent(state); }

namespace {

// The lines every export opens with: the oscillator, the recipe, the instant and the share.
std::string HeaderLines(const SimulationState& state, const TInitialState& initial, const FrameSnapshot& snapshot,
                        const std::vector<TMeasurementStep>& measurements, const char* what) {
    // The observables are taken from the snapshot's amplitudes, so the share written below belongs
    // to the same instant as the t line.
    const StateObservables observables = ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    std::string text;
    text += std::string("# Zerthane ") + what + " at one instant\n";
    text += "# mass: " + Number(state.Mass) + " kg\n";
    text += "# spring constant: " + Number(state.SpringConstant) + " N/m\n";
    // Named only for a basis other than the default, so files of the default stay as they were.
    if (state.Coefficients.States() != DefaultStateCount)
        text += "# basis: " + std::to_string(state.Coefficients.States()) + " eigenstates\n";
    text += RecipeLines(initial);
    // The chain a link and the command line replay, every seed in it.
    if (!measurements.empty())
        text += "# measurements: " + MeasurementChainText(measurements) +
                " (each WHAT:SEED@T: what was measured, the seed that draws its outcome again and "
                "the instant in s on the clock of the state it measured)\n";
    text += "# t: " + Number(snapshot.SimTime) + " s\n";
    text += "# basis share: " + Number(observables.BasisShare) + " (dimensionless, sum of |c_n|^2)\n";
    return text;
}

}  // namespace

std::string DataCsv(const SimulationState& state, const TInitialState& initial, const FrameSnapshot& snapshot,
                    const std::vector<TMeasurementStep>& measurements) {
    // The spacing of the energy levels is fetched once here and used for each row of the second
    // table.
    const double energyQuantum = ScalesOf(state.Mass, state.SpringConstant).EnergyQuantum;  // J
    std::string text = HeaderLines(state, initial, snapshot, measurements, "data");
    text += "# re_psi and im_psi in m^-1/2; c_n and c_n_im are the real and imaginary parts of the "
            "coefficient on the eigenstate n\n";
    text += "# c_n and c_n_im are at t = 0, when the state began to play; at t each has turned by "
            "exp(-i (n + 1/2) omega t)\n";

    text += "x_m,density_per_m,re_psi,im_psi,potential_J\n";
    // Starts at 1 and stops before the width: an area 800 wide gives 799 rows, and one of width 1
    // or less gives the column names alone.
    for (int column = 1; column < state.AreaWidth; ++column) {
        const double x = ColumnToX(state, column);
        const std::complex<double> psi = PsiAt(state, snapshot, column);
        text += Number(x) + ',' + Number(DensityAt(state, snapshot, column)) + ',' + Number(psi.real()) + ',' +
                Number(psi.imag()) + ',' + Number(Potential(state, x)) + '\n';
    }

    // The leading line break makes the blank line that separates the two tables.
    text += "\nn,c_n,c_n_squared,energy_J,c_n_im\n";
    for (int n = 0; n < state.Coefficients.States(); ++n) {
        // Read from the state, not the snapshot, so these are the values at t = 0, while the table
        // above is at t.
        const std::complex<double> c = state.Coefficients[n];
        // std::norm is the squared modulus, not the modulus: 0.6 + 0.8i gives 1. The energy starts
        // at half a quantum for n = 0 and rises by one quantum a row.
        text += std::to_string(n) + ',' + Number(c.real()) + ',' + Number(std::norm(c)) + ',' +
                Number((n + 0.5) * energyQuantum) + ',' + Number(c.imag()) + '\n';
    }
    return text;
}

std::string WignerCsv(const SimulationState& state, const TInitialState& initial, const FrameSnapshot& snapshot,
                      const std::vector<TMeasurementStep>& measurements, int points) {
    // The same count is used for x and p, so the size grows with its square: 81 points make 6561
    // rows.
    const WignerGrid grid = WignerOnGrid(snapshot.Amplitudes(), state.Mass, state.SpringConstant, points, points);
    std::string text = HeaderLines(state, initial, snapshot, measurements, "Wigner function");
    text += "# W(x, p) exact from the amplitudes at t, per J s; it integrates to the basis share over the plane\n";
    text += "# lowest value: " + Number(grid.Minimum) + " per J s" +
            (grid.Minimum < 0.0 ? " (negative: no classical probability)" : "") + "\n";
    text += "x_m,p_kg_m_s,wigner_per_J_s\n";
    // The row of p is the outer loop, so x changes fastest from line to line.
    for (int row = 0; row < grid.Rows; ++row)
        for (int column = 0; column < grid.Columns; ++column)
            text += Number(grid.XAt(column)) + ',' + Number(grid.PAt(row)) + ',' + Number(grid.At(column, row)) + '\n';
    return text;
}
