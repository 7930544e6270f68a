// The states a lesson starts from and the measurements that collapse them,
// as entries of the drawing area's menu; and replaying the state that plays.

#include "Main.h"

#include "AnalysisWindow.h"
#include "EnergyStatisticsPanel.h"
#include "FaultReport.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "WavePacket.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace {

// Offers n as the starting value and writes to it only on OK, so a cancelled dialog leaves the
// caller's level as it was. The input box holds the level between 0 and StateCount - 1.
bool AskEigenstateByDialog(QWidget* parent, int& n) {
    bool accepted = false;
    const int chosen = QInputDialog::getInt(parent, QStringLiteral("Eigenstate"),
                                            QStringLiteral("Energy level n (0 to %1):").arg(StateCount - 1), n, 0,
                                            StateCount - 1, 1, &accepted);
    if (accepted)
        n = chosen;
    return accepted;
}

// Two spin boxes; OK stays disabled while they name the same level, which
// would be no superposition.
bool AskSuperpositionByDialog(QWidget* parent, int& n, int& m) {
    // Lives on the stack and owns the widgets made below as its children, so they go with it on
    // either return.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Superposition"));
    auto* layout = new QFormLayout(&dialog);
    auto* first = new QSpinBox(&dialog);
    auto* second = new QSpinBox(&dialog);
    // The range comes before the values: a spin box clamps a value to the range it has at that
    // moment.
    for (QSpinBox* box : {first, second})
        box->setRange(0, StateCount - 1);
    first->setValue(n);
    second->setValue(m);
    first->setAccessibleName(QStringLiteral("First level n"));
    second->setAccessibleName(QStringLiteral("Second level m"));
    layout->addRow(QStringLiteral("Level &n:"), first);
    layout->addRow(QStringLiteral("Level &m:"), second);
    auto* note = new QLabel(&dialog);
    layout->addRow(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Captures the local pointers by reference, which holds because the dialog and its connections
    // end before this function returns.
    const auto check = [&] {
        const bool distinct = first->value() != second->value();
        buttons->button(QDialogButtonBox::Ok)->setEnabled(distinct);
        note->setText(distinct ? QString() : QStringLiteral("n and m must differ."));
    };
    QObject::connect(first, &QSpinBox::valueChanged, &dialog, check);
    QObject::connect(second, &QSpinBox::valueChanged, &dialog, check);
    // The signals come only when a value changes, so the first pair is checked by hand; starting
    // with two equal levels, OK is disabled from the outset.
    check();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Read only after acceptance; on Cancel both of the caller's levels stay unchanged.
    n = first->value();
    m = second->value();
    return true;
}

// The kinds whose record holds a Gaussian's centre and alpha, which can be played again only if
// alpha is positive.
bool IsGaussianKind(TInitialKind kind) {
    return kind == TInitialKind::DrawnGaussian || kind == TInitialKind::Coherent || kind == TInitialKind::Kicked ||
           kind == TInitialKind::MeasuredPosition;
}

}  // namespace

// Meant for one call per form: each call connects the two signals at the end anew.
void TMainForm::AddStateEntries(QMenu& menu) {
    QMenu* states = menu.addMenu(QStringLiteral("Initial State"));
    AddEntry(*states, QStringLiteral("Eigenstate n…"), QKeySequence(Qt::Key_E), [this] {
        // The level last played is offered again; after any other kind of state the offer is 0.
        int n = Initial.Kind == TInitialKind::Eigenstate ? Initial.N : 0;
        // AskEigenstate, when set, answers in place of the dialog. Either way n is passed by the
        // caller's variable and is played only if the answer is yes.
        const bool chosen = AskEigenstate ? AskEigenstate(n) : AskEigenstateByDialog(this, n);
        if (chosen)
            RunHandler(this, [&] { PlayEigenstate(n); });
    });
    AddEntry(*states, QStringLiteral("Superposition of n and m…"), QKeySequence(Qt::Key_S), [this] {
        // Levels 0 and 1 are offered unless a superposition was the last state; they differ, so
        // the dialog opens with OK enabled.
        int n = 0;
        int m = 1;
        if (Initial.Kind == TInitialKind::Superposition) {
            n = Initial.N;
            m = Initial.M;
        }
        const bool chosen = AskSuperposition ? AskSuperposition(n, m) : AskSuperpositionByDialog(this, n, m);
        if (chosen)
            RunHandler(this, [&] { PlaySuperposition(n, m); });
    });
    // The drags are made with the mouse; these entries only say how.
    states->addAction(QStringLiteral("Coherent packet: hold Shift while dragging"))->setEnabled(false);
    states->addAction(QStringLiteral("Kicked packet: hold Ctrl at the press, drag sideways"))->setEnabled(false);

    QMenu* measure = menu.addMenu(QStringLiteral("Measure"));
    AddEntry(*measure, QStringLiteral("Energy"), QKeySequence(Qt::Key_M), [this] {
        RunHandler(this, [this] { MeasureEnergy(); });
    });
    AddEntry(*measure, QStringLiteral("Position"), QKeySequence(Qt::Key_P), [this] {
        RunHandler(this, [this] { MeasurePosition(); });
    });
    // The copies' histogram lives in the Analysis window, beside the other charts of the state.
    AddEntry(*measure, QStringLiteral("Energy on 1000 copies…"), QKeySequence(), [this] {
        // The window is shown before its panel is reached through AnalysisWindow.
        ShowAnalysisWindow();
        AnalysisWindow->EnergyStatistics->MeasureCopies();
    });

    // A new state or oscillator ends what the last measurement found.
    connect(this, &TMainForm::PacketReleased, this, [this] { ClearMeasurementLine(); });
    connect(this, &TMainForm::OscillatorChanged, this, [this] { ClearMeasurementLine(); });
}

// The record passed beside the expansion is what ReplayInitialState later works from. Its zeros
// stand where a Gaussian would have its shape and velocity, which an eigenstate has not.
void TMainForm::PlayEigenstate(int n) {
    PlayExpansion(EigenstateExpansion(n), {TInitialKind::Eigenstate, 0.0, 0.0, 0.0, 0.0, n});
}

void TMainForm::PlaySuperposition(int n, int m) {
    PlayExpansion(SuperpositionExpansion(n, m), {TInitialKind::Superposition, 0.0, 0.0, 0.0, 0.0, n, m});
}

// Starts the recorded state again from its beginning, with the mass and spring constant as they
// are now. Level states are rebuilt from their numbers, Gaussians from their recorded shape,
// except that a coherent packet keeps only its centre.
void TMainForm::ReplayInitialState() {
    // A copy, so the record read below stays whole even if starting a state writes to Initial.
    const TInitialState initial = Initial;
    // Before any packet was played there is no Gaussian to play again.
    if (IsGaussianKind(initial.Kind) && !(initial.Alpha > 0.0))
        return;
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian:
        // PlayShapedPacket is given only the kind, so the shape has to be in State before the
        // call.
        State.Amplitude = initial.Amplitude;
        State.Center = initial.Center;
        State.Alpha = initial.Alpha;
        PlayShapedPacket(TInitialKind::DrawnGaussian);
        break;
    case TInitialKind::Coherent: {
        // Coherent at the current mass and spring: the ground state's width,
        // α = 1/(2ℓ²) (m^-2), A = (2α/π)^(1/4) (m^-1/2), at the same centre.
        const double length = ScalesOf(State.Mass, State.SpringConstant).Length;
        // For ℓ = 0.1 m, α is 50 m^-2 and the amplitude (50 / 1.571)^(1/4), about 2.38 m^-1/2.
        // Dividing by HalfPi is the factor 2/π of the formula. The recorded alpha and amplitude
        // are not used, as they may belong to another mass or spring.
        State.Alpha = 1.0 / (2.0 * length * length);
        State.Amplitude = std::pow(State.Alpha / static_cast<double>(HalfPi), 0.25);
        State.Center = initial.Center;
        PlayShapedPacket(TInitialKind::Coherent);
        break;
    }
    case TInitialKind::Kicked:
    case TInitialKind::MeasuredPosition:
        // These two carry a velocity, which State's shape fields set above do not include, so they
        // go through an expansion. Passing the record on unchanged keeps a measured position from
        // being described as a kicked packet.
        PlayExpansion(MovingGaussianExpansion(State.Mass, State.SpringConstant, initial.Amplitude, initial.Center,
                                              initial.Alpha, initial.Velocity),
                      initial);
        break;
    case TInitialKind::Eigenstate:
        PlayEigenstate(initial.N);
        break;
    case TInitialKind::Superposition:
        PlaySuperposition(initial.N, initial.M);
        break;
    case TInitialKind::MeasuredEnergy:
        // Not through PlayEigenstate, which would record a plain eigenstate and lose that the
        // level came from a measurement.
        PlayExpansion(EigenstateExpansion(initial.N), initial);
        break;
    }
}
