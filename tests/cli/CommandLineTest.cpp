// The program's command line: good and bad invocations of the real binary
// with no display, and a batch run against the window's own export.

#include "Export.h"
#include "ExportFeature.h"
#include "FaultReport.h"
#include "LessonFeature.h"
#include "Main.h"
#include "WindowStart.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

struct ProgramRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

class CommandLineTest : public testing::Test {
protected:
    // Plays a state in a window of a 300 x 250 drawing area as `play` says, and
    // saves its image and data as window.png and window.csv, as a user would
    // with Save Image and Export Data. No fault box may show.
    void ExportFromWindow(const std::function<void(TMainForm&)>& play) {
        std::vector<QString> faults;
        SetFaultBoxPresenter([&](QWidget*, const QString&, const QString& text) { faults.push_back(text); });
        {
            TMainForm form;
            form.resize(300 + TMainForm::PanelWidth, 250);
            form.StopCheckBox->setChecked(true);
            form.show();
            play(form);
            // Answers the save dialog with the path asked for.
            class SaveAs : public TDialogs {
            public:
                QString Answer;
                bool AskNumber(const QString&, const QString&, int, int, int&) override { return false; }
                bool AskTwoDifferentNumbers(const QString&, int, int, int&, int&) override { return false; }
                QString AskSavePath(const QString&, const QString&, const QString&) override { return Answer; }
                bool AskTime(const QString&, const QString&, QString&, TTimeUnit&, const TTimeRefusal&) override {
                    return false;
                }
                void ShowMessage(const QString&, const QString& text) override { ADD_FAILURE() << text.toStdString(); }
            };
            auto dialogs = std::make_unique<SaveAs>();
            SaveAs& answers = *dialogs;
            form.SetDialogs(std::move(dialogs));
            TExportFeature& exports = form.Feature<TExportFeature>();
            answers.Answer = Path("window.png");
            exports.SaveImage();
            answers.Answer = Path("window.csv");
            exports.ExportData();
            for (const char* handout : {"window-handout.png", "window-handout.svg"}) {
                answers.Answer = Path(handout);
                exports.SaveHandout();
            }
        }
        SetFaultBoxPresenter({});
        EXPECT_TRUE(faults.empty());
    }

    // batch.png and batch.csv are the window's files, byte for byte.
    void ExpectBatchFilesAreTheWindows() {
        const auto contents = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        EXPECT_FALSE(contents(Path("batch.csv")).isEmpty());
        EXPECT_EQ(contents(Path("batch.csv")), contents(Path("window.csv")));
        const QImage png(Path("batch.png"));
        ASSERT_EQ(png.size(), QSize(300, 250));
        EXPECT_EQ(png, QImage(Path("window.png")));
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(runtime.isValid());
        ASSERT_FALSE(Program().isEmpty()) << "ZERTHANE_PROGRAM names the program";
    }

    static QString Program() { return qEnvironmentVariable("ZERTHANE_PROGRAM"); }

    // How a run's surroundings differ from a plain shell without a display.
    struct Surroundings {
        // Changes the environment after the display has been taken out of it.
        std::function<void(QProcessEnvironment&)> Environment;
        // Bytes a file the program writes may hold; beyond, a write fails as on
        // a full disk (the signal that would end the program is ignored).
        rlim_t FileSizeLimit = RLIM_INFINITY;
        // Bytes of address space the program may take; beyond, memory runs out.
        rlim_t AddressSpaceLimit = RLIM_INFINITY;
    };

    // Runs the program in `dir` with no display and no platform chosen.
    ProgramRun Start(const QStringList& arguments) const { return Start(arguments, Surroundings()); }
    ProgramRun Start(const QStringList& arguments, const Surroundings& surroundings) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // A private runtime folder keeps Qt from warning about a missing one.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (surroundings.Environment)
            surroundings.Environment(environment);
        QProcess process;
        process.setProcessEnvironment(environment);
        if (surroundings.FileSizeLimit != RLIM_INFINITY || surroundings.AddressSpaceLimit != RLIM_INFINITY) {
            const rlim_t fileSize = surroundings.FileSizeLimit;
            const rlim_t addressSpace = surroundings.AddressSpaceLimit;
            process.setChildProcessModifier([fileSize, addressSpace] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit bytes{fileSize, fileSize};
                setrlimit(RLIMIT_FSIZE, &bytes);
                const rlimit space{addressSpace, addressSpace};
                setrlimit(RLIMIT_AS, &space);
            });
        }
        process.setWorkingDirectory(dir.path());
        process.start(Program(), arguments);
        ProgramRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not finish";
            return run;
        }
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.Out = QString::fromUtf8(process.readAllStandardOutput());
        run.Err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QTemporaryDir runtime;
};

QStringList Split(const char* arguments) {
    return QString::fromUtf8(arguments).split(u' ', Qt::SkipEmptyParts);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a data file says of the state: its header's numbers and its
// coefficient table.
struct ExportedState {
    double Center = 0.0;  // m
    double Alpha = 0.0;   // m^-2
    double Time = -1.0;   // s
    std::vector<std::complex<double>> Coefficients;
    std::vector<double> Energies;  // J
};

ExportedState ReadExport(const QString& path) {
    ExportedState state;
    const QString text = QString::fromUtf8(Contents(path));
    const auto header = [&](const char* name) {
        const QString start = QStringLiteral("# %1: ").arg(QLatin1StringView(name));
        for (const QString& line : text.split(u'\n'))
            if (line.startsWith(start))
                return line.mid(start.size()).section(u' ', 0, 0).toDouble();
        return std::nan("");
    };
    state.Center = header("centre");
    state.Alpha = header("alpha");
    state.Time = header("t");
    const QString table = text.section(QStringLiteral("n,c_n,c_n_squared,energy_J,c_n_im\n"), 1);
    for (const QString& row : table.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(u',');
        if (cells.size() != 5)
            continue;
        state.Coefficients.emplace_back(cells[1].toDouble(), cells[4].toDouble());
        state.Energies.push_back(cells[3].toDouble());
    }
    return state;
}

// ⟨E⟩ = Σ|c_n|² E_n, J.
double MeanEnergy(const ExportedState& state) {
    double energy = 0.0;
    for (std::size_t n = 0; n < state.Coefficients.size(); ++n)
        energy += std::norm(state.Coefficients[n]) * state.Energies[n];
    return energy;
}

constexpr double Hbar = 1.054571817e-34;  // J s
constexpr double UnitMass = 1e-34;        // kg at mass position 1
constexpr double UnitSpring = 4e-34;      // N/m at spring position 1

}  // namespace

// Each bad invocation exits 2 with one line naming the argument, and writes
// nothing, not even the files of the arguments that were good.
TEST_F(CommandLineTest, BadInvocationsExitWithOneLineAndWriteNothing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"--mass-position 26 --release 200,200 --png a.png", "zerthane: --mass-position: 26 is out of range 1–25"},
        {"--mass-position 0 --release 200,200 --png a.png", "zerthane: --mass-position: 0 is out of range 1–25"},
        {"--spring-position 51 --release 200,200 --csv a.csv", "zerthane: --spring-position: 51 is out of range 1–50"},
        {"--spring-position 2.5 --release 200,200 --csv a.csv",
         "zerthane: --spring-position: \"2.5\" is not a whole number"},
        {"--release 200 --png a.png", "zerthane: --release: \"200\" is not of the form X,Y"},
        {"--release 200,y --png a.png", "zerthane: --release: \"200,y\" is not of the form X,Y with whole numbers"},
        {"--release 200,346 --png a.png --csv a.csv",
         "zerthane: --release: row 346 is in the bottom two rows of a 348-pixel-high area (rows up to 345 shape a "
         "packet)"},
        {"--size 100x50 --release 10,48 --png a.png",
         "zerthane: --release: row 48 is in the bottom two rows of a 50-pixel-high area (rows up to 47 shape a "
         "packet)"},
        {"--size 1x348 --release 0,100 --png a.png", "zerthane: --size: 1x348 is too small to draw (at least 2x3)"},
        {"--size 408x2 --release 0,0 --png a.png", "zerthane: --size: 408x2 is too small to draw (at least 2x3)"},
        {"--size 408 --release 0,0 --png a.png", "zerthane: --size: \"408\" is not of the form WxH"},
        {"--time soon --release 200,200 --csv a.csv", "zerthane: --time: \"soon\" is not a number of seconds"},
        {"--view chart --release 200,200 --csv a.csv",
         "zerthane: --view: \"chart\" is not one of density, reim, phase"},
        {"--overlay T,Q --release 200,200 --csv a.csv",
         "zerthane: --overlay: \"Q\" is not one of T, X, C, B, H, F"},
        {"--overlay TX --release 200,200 --csv a.csv",
         "zerthane: --overlay: \"TX\" is not one of T, X, C, B, H, F"},
        {"--overlay A,L,Z --release 200,200 --png a.png",
         "zerthane: --overlay: \"Z\" is not one of T, X, C, B, H, F, A, L\n"},
        {"--theme paper --release 200,200 --png a.png",
         "zerthane: --theme: \"paper\" is not one of normal, handout\n"},
        {"--theme handout --release 200,200 --csv a.csv",
         "zerthane: --theme: handout colours a picture: give --png FILE or --svg FILE\n"},
        {"--theme handout --svg a.svg", "zerthane: batch mode needs a state: "},
        {"--release 200,200 --png ./a.png --svg a.png",
         "zerthane: --svg: a.png is also the --png file (give each its own file)\n"},
        {"--release 200,200 --svg a.csv --csv ./a.csv",
         "zerthane: --csv: ./a.csv is also the --svg file (give each its own file)\n"},
        {"--release 200,200 --png a.png --svg missing/a.svg --csv a.csv",
         "zerthane: --svg: could not write missing/a.svg: No such file or directory\n"},
        {"--png a.png", "zerthane: batch mode needs a state: --release X,Y, --gaussian X0,DX, --eigenstate N, "
                        "--superpose N,M or --coherent X"},
        {"--measure energy --csv a.csv", "zerthane: batch mode needs a state: --release X,Y, --gaussian X0,DX, "
                                         "--eigenstate N, --superpose N,M or --coherent X"},
        {"--eigenstate 100 --png a.png", "zerthane: --eigenstate: 100 is out of range 0–99"},
        {"--eigenstate -1 --png a.png", "zerthane: --eigenstate: -1 is out of range 0–99"},
        {"--eigenstate two --csv a.csv", "zerthane: --eigenstate: \"two\" is not a whole number"},
        {"--superpose 3,3 --png a.png", "zerthane: --superpose: \"3,3\" names level 3 twice (N and M must differ)"},
        {"--superpose 0,100 --png a.png", "zerthane: --superpose: 100 is out of range 0–99"},
        {"--superpose 1 --png a.png", "zerthane: --superpose: \"1\" is not of the form N,M"},
        {"--coherent 1.5 --png a.png", "zerthane: --coherent: \"1.5\" is not a whole number"},
        {"--release 200,200 --kick fast --png a.png", "zerthane: --kick: \"fast\" is not a finite velocity in m/s"},
        {"--release 200,200 --kick inf --png a.png", "zerthane: --kick: \"inf\" is not a finite velocity in m/s"},
        {"--eigenstate 2 --kick 1 --png a.png",
         "zerthane: --kick: needs --release X,Y or --gaussian X0,DX, the packet it kicks"},
        {"--kick 1 --png a.png", "zerthane: --kick: needs --release X,Y or --gaussian X0,DX, the packet it kicks"},
        {"--eigenstate 2 --seed 4 --png a.png",
         "zerthane: --seed: needs --measure energy or --measure position"},
        {"--eigenstate 2 --measure momentum --png a.png",
         "zerthane: --measure: \"momentum\" is not one of energy, position"},
        {"--eigenstate 2 --measure energy --seed -1 --png a.png",
         "zerthane: --seed: \"-1\" is not a whole number 0–18446744073709551615"},
        {"--eigenstate 2 --measure energy --seed 18446744073709551616 --png a.png",
         "zerthane: --seed: \"18446744073709551616\" is not a whole number 0–18446744073709551615"},
        {"--release 200,200 --eigenstate 3 --png a.png",
         "zerthane: --eigenstate: the state is already made by --release (give one of --release, --gaussian, "
         "--eigenstate, --superpose, --levels, --coherent, --coherent-at)"},
        {"--coherent 10 --superpose 1,2 --csv a.csv",
         "zerthane: --superpose: the state is already made by --coherent (give one of --release, --gaussian, "
         "--eigenstate, --superpose, --levels, --coherent, --coherent-at)"},
        // Without a file the window would start, and there is no display for it.
        {"--eigenstate 1 --measure energy", "zerthane: no display found"},
        {"--eigenstate 1 --measure energy --seed 3 --png missing/a.png",
         "zerthane: --png: could not write missing/a.png: No such file or directory"},
        {"--release 200,200", "zerthane: no display found"},
        {"--release 200,200 --csv a.csv --png missing/a.png",
         "zerthane: --png: could not write missing/a.png: No such file or directory"},
        {"--release 200,200 --png a.png --csv folder", "zerthane: --csv: could not write folder: "},
        {"--release 200,200 --png same.out --csv same.out",
         "zerthane: --csv: same.out is also the --png file (give each its own file)"},
        {"--release 200,200 --png a.out --csv ./a.out",
         "zerthane: --csv: ./a.out is also the --png file (give each its own file)"},
        {"--release 300,150 --release 10,10 --png a.png", "zerthane: --release: given more than once"},
        {"--time 1 --time 2 --release 200,200 --png a.png", "zerthane: --time: given more than once"},
        {"--release 200,200 --time 1e15 --png a.png", "zerthane: --time: 1e+15 s is past "},
        {"--release 200,200 --time -1e300 --png a.png",
         "zerthane: --time: -1e+300 s is before the release: the time cannot be negative"},
        {"--mass-position 25 --spring-position 50 --coherent 0 --measure energy --seed 1 --csv a.csv",
         "zerthane: --measure: the 100 eigenstates hold only "},
        {"--release 100000,200 --measure position --seed 1 --csv a.csv",
         "zerthane: --measure: the 100 eigenstates hold only "},
        {"--release 200,200 --png a.png --colour red", "zerthane: Unknown option 'colour'."},
        {"--bogus", "zerthane: Unknown option 'bogus'."},
        {"picture.png", "zerthane: unexpected argument \"picture.png\""},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Start(Split(c.arguments));
        EXPECT_EQ(run.ExitCode, 2) << c.arguments;
        EXPECT_TRUE(run.Err.startsWith(QString::fromUtf8(c.line))) << c.arguments << "\n" << run.Err.toStdString();
        EXPECT_EQ(run.Err.count(u'\n'), 1) << c.arguments << "\n" << run.Err.toStdString();
        EXPECT_TRUE(Files().isEmpty()) << c.arguments;
        EXPECT_TRUE(QDir(Path("folder")).isEmpty()) << c.arguments;
    }
}

TEST_F(CommandLineTest, GoodInvocationsExitZeroAndWriteWhatWasAskedFor) {
    const struct {
        const char* arguments;
        QSize pngSize;  // empty: no picture asked for
        bool csv;
        const char* warning = "";  // stderr, when the basis holds visibly less than the packet
    } cases[] = {
        {"--release 204,247 --png a.png", QSize(408, 348), false},
        {"--release 204,247 --csv a.csv", QSize(), true},
        {"--mass-position 25 --spring-position 50 --release 300,300 --time 2.5 --png a.png --csv a.csv",
         QSize(408, 348), true,
         "zerthane: warning: the 100 eigenstates hold only 0.787 of the state (basis share below 0.99); the files "
         "show that part of it\n"},
        {"--size 2x3 --release 1,0 --png a.png", QSize(2, 3), false},
        {"--size 640x200 --release 900,-40 --view phase --time 0.25 --png a.png --csv a.csv", QSize(640, 200),
         true},
        {"--release=100,100 --view=reim --csv=a.csv", QSize(), true},
        {"--eigenstate 2 --overlay t,x,C,b,H,f --png a.png", QSize(408, 348), false},
        {"--eigenstate 2 --overlay a,L --theme normal --png a.png", QSize(408, 348), false},
        {"--size 4096x300 --coherent 3000 --theme handout --overlay A,L,T --png a.png --csv a.csv", QSize(4096, 300),
         true},
    };
    for (const auto& c : cases) {
        QFile::remove(Path("a.png"));
        QFile::remove(Path("a.csv"));
        const ProgramRun run = Start(Split(c.arguments));
        EXPECT_EQ(run.ExitCode, 0) << c.arguments << "\n" << run.Err.toStdString();
        EXPECT_EQ(run.Err.toStdString(), c.warning) << c.arguments;
        const QImage png(Path("a.png"));
        EXPECT_EQ(png.isNull() ? QSize() : png.size(), c.pngSize) << c.arguments;
        QFile csv(Path("a.csv"));
        EXPECT_EQ(csv.exists(), c.csv) << c.arguments;
        if (c.csv && csv.open(QIODevice::ReadOnly)) {
            EXPECT_TRUE(csv.readAll().contains("n,c_n,c_n_squared,energy_J,c_n_im\n")) << c.arguments;
        }
    }
}

// --wigner writes W(x, p) of the state at --time: for ψ₁ the closed form
// (−1/πħ) e^(−2H/ħω) (1 − 4H/ħω) at every grid point, its lowest value −1/(πħ)
// at the centre, and the whole grid holding the state (W sums to one).
TEST_F(CommandLineTest, WignerWritesTheWignerFunctionOnAGridThatHoldsTheState) {
    const ProgramRun run = Start(Split("--spring-position 4 --eigenstate 1 --time 0.3 --wigner w.csv"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QFile file(Path("w.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const qsizetype header = lines.indexOf("x_m,p_kg_m_s,wigner_per_J_s");
    ASSERT_GE(header, 0);
    const double hBar = 1.0545717e-34, mass = 1e-34, omega = std::sqrt(4 * 4e-34 / mass);
    double lowest = 0.0, sum = 0.0;
    std::vector<double> xs, ps;
    int points = 0;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(',');
        if (fields.size() != 3)
            continue;
        const double x = fields[0].toDouble(), p = fields[1].toDouble(), w = fields[2].toDouble();
        const double h = (p * p / (2 * mass) + mass * omega * omega * x * x / 2) / (hBar * omega);
        const double exact = -1.0 / (M_PI * hBar) * std::exp(-2 * h) * (1 - 4 * h);
        ASSERT_NEAR(w * hBar, exact * hBar, 1e-9) << lines[i].toStdString();
        lowest = std::min(lowest, w);
        sum += w;
        xs.push_back(x);
        ps.push_back(p);
        ++points;
    }
    EXPECT_GE(points, 60 * 60);
    EXPECT_NEAR(lowest * M_PI * hBar, -1.0, 1e-3);
    std::sort(xs.begin(), xs.end());
    std::sort(ps.begin(), ps.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
    const double cell = (xs[1] - xs[0]) * (ps[1] - ps[0]);
    EXPECT_NEAR(sum * cell, 1.0, 1e-6);
}

TEST_F(CommandLineTest, HelpAndVersionPrintAndExitZero) {
    const ProgramRun version = Start({QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, QStringLiteral("Zerthane 1.0.0\n"));
    const ProgramRun help = Start({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option : {"--mass-position", "--spring-position", "--release", "--kick", "--eigenstate",
                               "--superpose", "--coherent", "--measure", "--seed", "--size", "--time", "--view",
                               "--overlay", "--png", "--csv", "--version"})
        EXPECT_TRUE(help.Out.contains(QString::fromLatin1(option))) << option;
}

// In the window, what "--mass-position 3 --spring-position 20 --release 150,200
// --time 0.5" asks of the batch mode.
void ReleaseLikeTheBatchRun(TMainForm& form) {
    form.MassScroll->setValue(3);
    form.SpringScroll->setValue(20);
    form.PaintBoxMouseDown(Qt::LeftButton, 150, 200);
    form.PaintBoxMouseUp(Qt::LeftButton, 150, 200);
    form.Session.State.SimTime = 0.5;
    form.ComposeFrame();
}

// The batch run's files are the window's own export of the same packet at the
// same instant, byte for byte.
TEST_F(CommandLineTest, ABatchRunWritesWhatTheWindowExports) {
    const ProgramRun run = Start(Split("--mass-position 3 --spring-position 20 --release 150,200 --time 0.5 "
                                "--size 300x250 --png batch.png --csv batch.csv"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    ExportFromWindow(ReleaseLikeTheBatchRun);
    EXPECT_TRUE(Contents(Path("batch.csv")).contains("# t: 0.5 s\n"));
    ExpectBatchFilesAreTheWindows();
}

// Save Handout writes the batch mode's handout picture, as PNG and as SVG.
TEST_F(CommandLineTest, AHandoutBatchRunWritesWhatTheWindowsSaveHandoutWrites) {
    const ProgramRun run = Start(Split("--mass-position 3 --spring-position 20 --release 150,200 --time 0.5 "
                                       "--size 300x250 --theme handout --png batch.png --svg batch.svg"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Err, QString());
    ExportFromWindow(ReleaseLikeTheBatchRun);
    const QImage batch(Path("batch.png"));
    ASSERT_EQ(batch.size(), QSize(300, 250));
    EXPECT_EQ(batch, QImage(Path("window-handout.png")));
    // The face is named as each process' font database knows it.
    const auto withoutFace = [](QByteArray svg) {
        return QString::fromUtf8(svg).remove(QRegularExpression(QStringLiteral("font-family=\"[^\"]*\"")));
    };
    EXPECT_FALSE(Contents(Path("batch.svg")).isEmpty());
    EXPECT_EQ(withoutFace(Contents(Path("batch.svg"))), withoutFace(Contents(Path("window-handout.svg"))));
}

// A handout is dark on white with its axis along the bottom; its SVG is a
// document whose root is <svg> of the picture's size. The window's colours
// draw the axis light on black.
TEST_F(CommandLineTest, AHandoutIsDarkOnWhiteAndItsSvgIsAnSvgDocument) {
    const ProgramRun handout = Start(Split("--size 400x300 --eigenstate 1 --theme handout --overlay L "
                                           "--png handout.png --svg handout.svg"));
    ASSERT_EQ(handout.ExitCode, 0) << handout.Err.toStdString();
    const ProgramRun normal = Start(Split("--size 400x300 --eigenstate 1 --overlay A --png normal.png"));
    ASSERT_EQ(normal.ExitCode, 0) << normal.Err.toStdString();

    const QImage paper = QImage(Path("handout.png")).convertToFormat(QImage::Format_RGB32);
    const QImage screen = QImage(Path("normal.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(paper.size(), QSize(400, 300));
    int white = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            white += paper.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, paper.width() * paper.height() * 8 / 10) << "mostly white paper";
    const auto lightness = [](QRgb p) { return QColor(p).lightness(); };
    // The axis line along the bottom row, away from the packet and the labels.
    for (int x : {10, 100, 390}) {
        EXPECT_LT(lightness(paper.pixel(x, 299)), 80) << x;
        EXPECT_EQ(screen.pixel(x, 299), qRgb(200, 200, 200)) << x;
    }
    // A tick at x = 0, the middle column, rises from it.
    EXPECT_LT(lightness(paper.pixel(200, 296)), 80);
    // The title line's text in the top-left corner is dark too.
    int darkInTitle = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 200; ++x)
            darkInTitle += lightness(paper.pixel(x, y)) < 80;
    EXPECT_GT(darkInTitle, 100);

    QFile svg(Path("handout.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&svg);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QStringLiteral("svg"));
    EXPECT_EQ(reader.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 400 300"));
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

    // An SVG alone is a batch run too: no window, no display needed.
    const ProgramRun alone = Start(Split("--eigenstate 1 --svg alone.svg"));
    EXPECT_EQ(alone.ExitCode, 0) << alone.Err.toStdString();
    EXPECT_TRUE(Contents(Path("alone.svg")).contains("<svg"));
}

// Each state the command line can start from has the coefficients of that
// state, whatever instant is drawn.
TEST_F(CommandLineTest, EachStateSourcePlaysItsState) {
    const double half = 1.0 / std::sqrt(2.0);
    const struct {
        const char* arguments;
        int n;  // the non-zero coefficients are c_n = value and, when m >= 0, c_m = value
        int m;
        double value;
    } cases[] = {
        {"--eigenstate 7 --time 0.3 --csv a.csv", 7, -1, 1.0},
        {"--eigenstate 0 --csv a.csv", 0, -1, 1.0},
        {"--superpose 2,5 --time 1.2 --csv a.csv", 2, 5, half},
        {"--superpose 99,0 --csv a.csv", 0, 99, half},
    };
    for (const auto& c : cases) {
        QFile::remove(Path("a.csv"));
        const ProgramRun run = Start(Split(c.arguments));
        ASSERT_EQ(run.ExitCode, 0) << c.arguments << "\n" << run.Err.toStdString();
        const ExportedState state = ReadExport(Path("a.csv"));
        ASSERT_EQ(state.Coefficients.size(), 100u) << c.arguments;
        for (int n = 0; n < 100; ++n) {
            const double expected = n == c.n || n == c.m ? c.value : 0.0;
            EXPECT_NEAR(state.Coefficients[n].real(), expected, 1e-15) << c.arguments << " n=" << n;
            EXPECT_EQ(state.Coefficients[n].imag(), 0.0) << c.arguments << " n=" << n;
        }
    }
}

// The coherent packet is the ground state moved to the column: its width is
// the ground state's, α = mω/(2ħ) = √(mk)/(2ħ), and c_{n+1}/c_n = x0 √α / √(n+1).
TEST_F(CommandLineTest, ACoherentPacketIsTheGroundStateMovedToTheColumn) {
    const ProgramRun run = Start(Split("--coherent 260 --csv a.csv --png a.png"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_FALSE(QImage(Path("a.png")).isNull());
    const ExportedState state = ReadExport(Path("a.csv"));
    ASSERT_EQ(state.Coefficients.size(), 100u);
    const double groundAlpha = std::sqrt(UnitMass * UnitSpring) / (2.0 * Hbar);  // m^-2
    EXPECT_NEAR(state.Alpha, groundAlpha, 1e-6 * groundAlpha);
    // Column 260 of 408 lies right of the middle, within the area's 5 m.
    EXPECT_GT(state.Center, 0.3);
    EXPECT_LT(state.Center, 2.5);
    const double a = state.Center * std::sqrt(state.Alpha);
    for (int n = 0; n < 5; ++n)
        EXPECT_NEAR(state.Coefficients[n + 1].real() / state.Coefficients[n].real(), a / std::sqrt(n + 1.0), 1e-9)
            << n;
}

// A kick by v adds exactly ½mv² to the mean energy of a packet at rest, and
// gives its coefficients imaginary parts.
TEST_F(CommandLineTest, AKickAddsItsKineticEnergyToTheReleasedPacket) {
    ASSERT_EQ(Start(Split("--release 230,150 --csv rest.csv")).ExitCode, 0);
    for (const double velocity : {0.8, -1.5}) {
        const QString arguments = QStringLiteral("--release 230,150 --kick %1 --csv kicked.csv").arg(velocity);
        const ProgramRun run = Start(arguments.split(u' '));
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const ExportedState rest = ReadExport(Path("rest.csv"));
        const ExportedState kicked = ReadExport(Path("kicked.csv"));
        ASSERT_EQ(kicked.Coefficients.size(), 100u);
        EXPECT_EQ(kicked.Center, rest.Center);
        EXPECT_EQ(kicked.Alpha, rest.Alpha);
        const double kinetic = 0.5 * UnitMass * velocity * velocity;  // J
        EXPECT_NEAR(MeanEnergy(kicked) - MeanEnergy(rest), kinetic, 1e-6 * kinetic) << velocity;
        EXPECT_NE(kicked.Coefficients[1].imag(), 0.0) << velocity;
    }
}

// An energy measurement of a state with one level finds that level; the
// collapsed state is written at its own t = 0; without a seed the clock's
// seed is printed, and with one the run is the same every time.
TEST_F(CommandLineTest, AnEnergyMeasurementPrintsTheLevelFoundAndWritesTheCollapsedState) {
    const ProgramRun clock = Start(Split("--eigenstate 7 --time 2 --measure energy --csv a.csv"));
    ASSERT_EQ(clock.ExitCode, 0) << clock.Err.toStdString();
    const QStringList lines = clock.Out.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << clock.Out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("n=7"));
    bool isNumber = false;
    lines[1].mid(5).toULongLong(&isNumber);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("seed=")) && isNumber) << lines[1].toStdString();
    EXPECT_EQ(ReadExport(Path("a.csv")).Time, 0.0);

    const char* seeded = "--superpose 0,1 --time 0.7 --measure energy --seed 42 --png %1.png --csv %1.csv";
    const ProgramRun first = Start(QString::fromLatin1(seeded).arg(QLatin1StringView("first")).split(u' '));
    const ProgramRun second = Start(QString::fromLatin1(seeded).arg(QLatin1StringView("second")).split(u' '));
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    ASSERT_EQ(second.ExitCode, 0) << second.Err.toStdString();
    EXPECT_TRUE(first.Out == QStringLiteral("n=0\n") || first.Out == QStringLiteral("n=1\n")) << first.Out.toStdString();
    EXPECT_EQ(second.Out, first.Out);
    EXPECT_EQ(Contents(Path("second.csv")), Contents(Path("first.csv")));
    EXPECT_EQ(Contents(Path("second.png")), Contents(Path("first.png")));
    const ExportedState collapsed = ReadExport(Path("first.csv"));
    ASSERT_EQ(collapsed.Coefficients.size(), 100u);
    const int found = first.Out.mid(2).trimmed().toInt();
    EXPECT_EQ(collapsed.Coefficients[found], std::complex<double>(1.0));
    EXPECT_EQ(collapsed.Coefficients[1 - found], std::complex<double>(0.0));
}

// A position measurement is made at --time: a packet released right of the
// middle is found there at once and left of it half a period (π/ω, ω = 2/s)
// later. It prints the x found, which is the collapsed packet's centre.
TEST_F(CommandLineTest, APositionMeasurementIsMadeAtTheInstantAskedFor) {
    const struct {
        const char* time;
        bool right;
    } cases[] = {{"0", true}, {"1.5707963267948966", false}};
    for (const auto& c : cases) {
        const QString arguments =
            QStringLiteral("--release 320,120 --time %1 --measure position --seed 9 --csv a.csv").arg(c.time);
        const ProgramRun run = Start(arguments.split(u' '));
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        ASSERT_TRUE(run.Out.startsWith(QStringLiteral("x_m=")) && run.Out.endsWith(u'\n')) << run.Out.toStdString();
        EXPECT_EQ(run.Out.count(u'\n'), 1);
        bool isNumber = false;
        const double x = run.Out.mid(4).trimmed().toDouble(&isNumber);
        ASSERT_TRUE(isNumber) << run.Out.toStdString();
        EXPECT_EQ(x > 0.0, c.right) << c.time << ": x = " << x;
        const ExportedState collapsed = ReadExport(Path("a.csv"));
        EXPECT_EQ(collapsed.Center, x);
        EXPECT_EQ(collapsed.Time, 0.0);
    }
}

// A measured batch run writes what the window shows after the same
// measurement at the same instant, the outcome's line included.
TEST_F(CommandLineTest, AMeasuredBatchRunWritesWhatTheWindowExports) {
    const ProgramRun run = Start(Split("--superpose 0,3 --time 0.8 --measure position --seed 7 --size 300x250 "
                                       "--png batch.png --csv batch.csv"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    ExportFromWindow([](TMainForm& form) {
        form.Session.PlaySuperposition(0, 3);
        form.Session.State.SimTime = 0.8;
        form.ComposeFrame();
        form.Session.SetMeasurementSeed(7);
        form.Session.MeasurePosition();
    });
    ExpectBatchFilesAreTheWindows();
}

// A file that cannot be written whole, as on a full disk, is named with the
// system's reason, and every file that was there before is left as it was,
// also when the other file had already been put in place.
TEST_F(CommandLineTest, AFailedWriteSaysWhyAndLeavesTheOldFiles) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QByteArray oldPicture = "an older picture";
    const QByteArray oldData = "older data";
    const struct {
        const char* arguments;
        rlim_t fileSizeLimit;
        const char* line;
    } cases[] = {
        {"--size 2x3 --release 1,0 --png a.png", 8, "zerthane: --png: could not write a.png: File too large\n"},
        {"--release 200,200 --csv a.csv", 8, "zerthane: --csv: could not write a.csv: File too large\n"},
        {"--size 2x3 --release 1,0 --png a.png --csv a.csv", 2000,
         "zerthane: --csv: could not write a.csv: File too large\n"},
        {"--release 200,200 --png a.png --csv folder", RLIM_INFINITY,
         "zerthane: --csv: could not write folder: Is a directory\n"},
    };
    for (const auto& c : cases) {
        for (const auto& [name, contents] : {std::pair{"a.png", oldPicture}, std::pair{"a.csv", oldData}}) {
            QFile file(Path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        }
        const ProgramRun run = Start(Split(c.arguments), Surroundings{{}, c.fileSizeLimit});
        EXPECT_EQ(run.ExitCode, 2) << c.arguments;
        EXPECT_EQ(run.Err.toStdString(), c.line) << c.arguments;
        EXPECT_EQ(Contents(Path("a.png")), oldPicture) << c.arguments;
        EXPECT_EQ(Contents(Path("a.csv")), oldData) << c.arguments;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{QStringLiteral("a.csv"), QStringLiteral("a.png"), QStringLiteral("folder")}))
            << c.arguments;
        EXPECT_TRUE(QDir(Path("folder")).isEmpty()) << c.arguments;
    }
}

// Under an address-space limit a big picture is written whole, or one line
// says that memory ran out and nothing is written: never an empty picture
// with exit 0, never an abort. The limits step through the band where the
// program starts but the picture does not fit.
TEST_F(CommandLineTest, RunningOutOfMemoryGivesOneLineAndNoFile) {
#if ZERTHANE_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit here leaves";
#endif
    int ranOut = 0;
    for (rlim_t megabytes = 150; megabytes <= 750; megabytes += 50) {
        SCOPED_TRACE(megabytes);
        QFile::remove(Path("a.png"));
        QFile::remove(Path("a.csv"));
        const ProgramRun run = Start(Split("--size 4096x4096 --release 2000,2000 --png a.png --csv a.csv"),
                                     Surroundings{{}, RLIM_INFINITY, megabytes << 20});
        if (run.ExitCode == 0) {
            EXPECT_EQ(QImage(Path("a.png")).size(), QSize(4096, 4096));
            continue;
        }
        ++ranOut;
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("zerthane: ")) && run.Err.contains(QStringLiteral("memory")))
            << run.Err.toStdString();
        EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
        EXPECT_EQ(Files(), QStringList());
    }
    EXPECT_GT(ranOut, 0) << "the lowest limit leaves too little memory for the picture";
}

// Without a display the window cannot open: one line says so and how to run
// without one, instead of Qt's abort.
TEST_F(CommandLineTest, WithoutADisplayOneLineSaysHowToRunWithoutAWindow) {
    const ProgramRun run = Start({}, Surroundings{[](QProcessEnvironment& environment) { environment.clear(); }});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("zerthane: no display found"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("--png"))) << run.Err.toStdString();
    EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
    EXPECT_TRUE(Files().isEmpty());
}

// What is not a file to replace is written into (a FIFO, an open descriptor)
// or refused, and nothing that was there is removed; names as long as the
// folder takes work; a read-only file is refused; a hard link is the file it
// links; a link to no file yet makes that file.
TEST_F(CommandLineTest, TargetsThatAreNotPlainNewFiles) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("ff")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dd")));
    const ProgramRun fifoAndFolder = Start(Split("--release 204,247 --png ff --csv dd"));
    EXPECT_EQ(fifoAndFolder.ExitCode, 2);
    EXPECT_EQ(fifoAndFolder.Err.toStdString(), "zerthane: --csv: could not write dd: Is a directory\n");
    EXPECT_TRUE(QFileInfo(Path("ff")).exists() && !QFileInfo(Path("ff")).isFile());

    // Standard output as a file: the data arrive through the pipe.
    const ProgramRun out = Start(Split("--release 204,247 --csv /dev/fd/1"));
    EXPECT_EQ(out.ExitCode, 0) << out.Err.toStdString();
    EXPECT_TRUE(out.Out.contains(QStringLiteral("n,c_n,c_n_squared,energy_J,c_n_im\n")));

    const QString longest = QString(255, u'p');
    const QString longCsv = QString(250, u'c') + QStringLiteral(".csv");
    for (int run = 0; run < 2; ++run) {
        const ProgramRun longNames = Start({QStringLiteral("--eigenstate"), QStringLiteral("1"), QStringLiteral("--png"),
                                            longest, QStringLiteral("--csv"), longCsv});
        EXPECT_EQ(longNames.ExitCode, 0) << longNames.Err.toStdString();
        EXPECT_FALSE(QImage(dir.filePath(longest)).isNull());
    }

    QFile readOnly(Path("kept.png"));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly) && readOnly.write("kept") == 4);
    readOnly.close();
    ASSERT_EQ(::chmod(QFile::encodeName(Path("kept.png")).constData(), 0444), 0);
    const ProgramRun refused = Start(Split("--release 204,247 --png kept.png"));
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("zerthane: --png: could not write kept.png: Permission denied")))
        << refused.Err.toStdString();
    EXPECT_EQ(Contents(Path("kept.png")), "kept");

    ASSERT_EQ(::link(QFile::encodeName(Path("kept.png")).constData(), QFile::encodeName(Path("hard.png")).constData()), 0);
    const ProgramRun linked = Start(Split("--release 204,247 --svg kept.png --csv hard.png"));
    EXPECT_EQ(linked.ExitCode, 2);
    EXPECT_EQ(linked.Err.toStdString(), "zerthane: --csv: hard.png is also the --svg file (give each its own file)\n");

    ASSERT_TRUE(QFile::link(QStringLiteral("made.csv"), Path("link.csv")));
    const ProgramRun dangling = Start(Split("--release 204,247 --csv link.csv"));
    EXPECT_EQ(dangling.ExitCode, 0) << dangling.Err.toStdString();
    EXPECT_TRUE(QFileInfo(Path("link.csv")).isSymLink());
    EXPECT_TRUE(Contents(Path("made.csv")).contains("n,c_n,c_n_squared"));
}

// SIGINT or SIGTERM in the middle of a write removes the hidden files made
// beside the targets. The write is held at a FIFO nobody reads, after the
// other file has been written beside its place.
TEST_F(CommandLineTest, AnInterruptedWriteLeavesNoHiddenFiles) {
    // ThreadSanitizer holds a signal back until the program leaves the blocking
    // open of the FIFO, which no reader ends here.
    if (ZERTHANE_SANITIZED)
        GTEST_SKIP() << "a sanitizer's own signal handling delays the interrupt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("ff")).constData(), 0644), 0);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        // The test's own runner may have these ignored, which its children inherit.
        process.setChildProcessModifier([] {
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
        });
        process.start(Program(), Split("--release 204,247 --png a.png --csv ff"));
        ASSERT_TRUE(process.waitForStarted());
        const auto hidden = [&] { return QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden); };
        for (int wait = 0; wait < 3000 && hidden().isEmpty(); ++wait)
            QThread::msleep(10);
        ASSERT_FALSE(hidden().isEmpty()) << "the picture is written beside its place";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(hidden(), QStringList());
        EXPECT_EQ(Files(), QStringList());
        EXPECT_TRUE(QFileInfo(Path("ff")).exists());
    }
}

// The batch mode draws offscreen whatever platform the environment or Qt's
// -platform names, a display that is not there included; the window then
// says on one line that it cannot open, instead of Qt's abort.
TEST_F(CommandLineTest, APlatformChosenWithoutItsDisplayLeavesTheBatchModeAlone) {
    const struct {
        const char* variable;  // NAME=VALUE put into the environment, or empty
        const char* qtOption;  // Qt's own option before the program's, or empty
    } cases[] = {
        {"QT_QPA_PLATFORM=xcb", ""}, {"QT_QPA_PLATFORM=wayland", ""}, {"DISPLAY=:9999", ""},
        {"", "-platform nonsense"},  {"", "--platform xcb"},
    };
    for (const auto& c : cases) {
        const QString variable = QString::fromLatin1(c.variable);
        SCOPED_TRACE(std::string(c.variable) + c.qtOption);
        const Surroundings surroundings{[&](QProcessEnvironment& environment) {
            if (!variable.isEmpty())
                environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        }};
        QFile::remove(Path("a.png"));
        const ProgramRun batch = Start(Split(c.qtOption) + Split("--release 204,247 --png a.png"), surroundings);
        EXPECT_EQ(batch.ExitCode, 0);
        EXPECT_EQ(batch.Err.toStdString(), "");
        EXPECT_EQ(QImage(Path("a.png")).size(), QSize(408, 348));

        const ProgramRun window = Start(Split(c.qtOption), surroundings);
        EXPECT_EQ(window.ExitCode, 2);
        EXPECT_TRUE(window.Err.startsWith(QStringLiteral("zerthane: "))) << window.Err.toStdString();
        EXPECT_TRUE(window.Err.contains(QStringLiteral("--png"))) << window.Err.toStdString();
        EXPECT_EQ(window.Err.count(u'\n'), 1) << window.Err.toStdString();
    }
}

// When the 100 eigenstates hold too little of the packet, the files still
// show the part they hold, and one line on stderr says how much; stderr holds
// the program's own lines only, also where Qt would warn of a missing
// runtime folder.
TEST_F(CommandLineTest, APartlyHeldPacketIsWarnedOfOnOneLine) {
    const auto noRuntimeFolder = [](QProcessEnvironment& environment) {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    };
    const ProgramRun held = Start(Split("--release 204,247 --png a.png --csv a.csv"), Surroundings{noRuntimeFolder});
    EXPECT_EQ(held.ExitCode, 0);
    EXPECT_EQ(held.Err, QString());

    const ProgramRun far = Start(Split("--mass-position 25 --spring-position 50 --coherent 0 --csv far.csv"),
                                 Surroundings{noRuntimeFolder});
    EXPECT_EQ(far.ExitCode, 0);
    EXPECT_TRUE(far.Err.startsWith(QStringLiteral("zerthane: warning: the 100 eigenstates hold only ")))
        << far.Err.toStdString();
    EXPECT_EQ(far.Err.count(u'\n'), 1) << far.Err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("far.csv")));

    // A measurement's outcome follows the held part too, though the collapsed
    // state it writes is held whole.
    const ProgramRun measured = Start(Split("--mass-position 25 --spring-position 50 --release 300,300 "
                                            "--measure energy --seed 5 --csv measured.csv"),
                                      Surroundings{noRuntimeFolder});
    EXPECT_EQ(measured.ExitCode, 0);
    EXPECT_EQ(measured.Err.toStdString(), "zerthane: warning: the 100 eigenstates hold only 0.787 of the state (basis "
                                          "share below 0.99); the outcome was drawn from that part of it\n");
}

// Batch options without a file to write start the window with what they ask
// for, played through the window's session as its mouse and menu play it.
TEST(WindowStartTest, BatchOptionsWithoutAFileStartTheWindowWithThatState) {
    const struct {
        const char* arguments;
        std::function<void(const TMainForm&)> expect;
    } cases[] = {
        {"--coherent 100",
         [](const TMainForm& form) {
             TSession shift;  // a Shift-drag released at column 100
             shift.ResizeArea(form.PaintBox->width(), form.PaintBox->height());
             shift.ShapeCoherentPacket(100);
             EXPECT_EQ(form.Session.Initial.Kind, TInitialKind::Coherent);
             EXPECT_EQ(form.Session.Initial.Center, shift.State.Center);
             EXPECT_FALSE(form.StopCheckBox->isChecked()) << "it plays";
         }},
        {"--eigenstate 3 --view phase --overlay T",
         [](const TMainForm& form) {
             EXPECT_EQ(form.Session.Initial.Kind, TInitialKind::Eigenstate);
             EXPECT_EQ(form.Session.Initial.N, 3);
             EXPECT_EQ(form.Session.View(), TDensityView::Phase);
             EXPECT_TRUE(form.Session.Overlays().TimeReadout);
         }},
        {"--mass-position 3 --spring-position 20 --release 150,200 --kick 0.5 --size 300x250 --time 0.5",
         [](const TMainForm& form) {
             EXPECT_EQ(form.MassScroll->value(), 3);
             EXPECT_EQ(form.SpringScroll->value(), 20);
             EXPECT_DOUBLE_EQ(form.Session.State.Mass, 3e-34);
             EXPECT_EQ(form.PaintBox->size(), QSize(300, 250));
             EXPECT_EQ(form.Session.Initial.Kind, TInitialKind::Kicked);
             EXPECT_EQ(form.Session.Initial.Velocity, 0.5);
             EXPECT_TRUE(form.StopCheckBox->isChecked()) << "held at the instant asked for";
             EXPECT_EQ(form.Session.State.SimTime.load(), 0.5);
         }},
        {"--eigenstate 3 --time 0",
         [](const TMainForm& form) {
             EXPECT_TRUE(form.StopCheckBox->isChecked()) << "an instant asked for is held, t = 0 too";
             EXPECT_EQ(form.Session.State.SimTime.load(), 0.0);
         }},
        {"--superpose 0,1 --measure energy --seed 7",
         [](const TMainForm& form) {
             EXPECT_EQ(form.Session.Initial.Kind, TInitialKind::MeasuredEnergy);
             EXPECT_TRUE(form.Session.MeasurementLine().ends_with("seed 7"));
         }},
        {"--mass-position 5",
         [](const TMainForm& form) {
             EXPECT_FALSE(form.Session.State.PacketReady) << "the prompt, at that mass";
             EXPECT_DOUBLE_EQ(form.Session.State.Mass, 5e-34);
         }},
    };
    std::vector<QString> faults;
    SetFaultBoxPresenter([&](QWidget*, const QString&, const QString& text) { faults.push_back(text); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const TCommand command = ParseCommandLine(QStringList{QStringLiteral("zerthane")} + Split(c.arguments));
        ASSERT_EQ(command.Mode, TCommandMode::Window) << command.Text.toStdString();
        TMainForm form;
        SetUpWindow(form, command.Batch);
        form.show();
        EXPECT_TRUE(StartWithState(form, command.Batch).isEmpty());
        c.expect(form);
    }
    SetFaultBoxPresenter({});
    EXPECT_TRUE(faults.empty());
}

// A size asked for is the window's, in the classic layout, even where the
// lesson layout was remembered; that stays remembered for a start without one.
TEST(WindowStartTest, ASizeAskedForOpensTheClassicWindowAtIt) {
    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    settings.setValue(TLessonFeature::OnKey(), true);
    settings.sync();
    for (const bool sized : {true, false}) {
        SCOPED_TRACE(sized ? "--size 300x250" : "no size");
        const TCommand command =
            ParseCommandLine(Split(sized ? "zerthane --eigenstate 3 --size 300x250" : "zerthane --eigenstate 3"));
        ASSERT_EQ(command.Mode, TCommandMode::Window) << command.Text.toStdString();
        TMainForm form;
        SetUpWindow(form, command.Batch);
        form.show();
        EXPECT_TRUE(StartWithState(form, command.Batch).isEmpty());
        EXPECT_EQ(form.Feature<TLessonFeature>().IsOn(), !sized);
        if (sized) {
            EXPECT_EQ(form.PaintBox->size(), QSize(300, 250));
        }
        EXPECT_TRUE(QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).value(TLessonFeature::OnKey()).toBool());
    }
    settings.remove(TLessonFeature::OnKey());
}

// A window that shows marks of its own already (the lesson layout's axes and
// ladder) keeps them when the command line asks for more.
TEST(WindowStartTest, MarksAskedForComeOnTopOfThoseShown) {
    const TCommand command = ParseCommandLine(Split("zerthane --eigenstate 3 --overlay T"));
    ASSERT_EQ(command.Mode, TCommandMode::Window) << command.Text.toStdString();
    TMainForm form;
    SetUpWindow(form, command.Batch);
    form.show();
    TOverlayOptions shown;
    shown.Axes = shown.EnergyLadder = true;
    form.Session.SetOverlays(shown);
    EXPECT_TRUE(StartWithState(form, command.Batch).isEmpty());
    EXPECT_TRUE(form.Session.Overlays().TimeReadout);
    EXPECT_TRUE(form.Session.Overlays().Axes);
    EXPECT_TRUE(form.Session.Overlays().EnergyLadder);
    EXPECT_FALSE(form.Session.Overlays().FitHeight);
}
