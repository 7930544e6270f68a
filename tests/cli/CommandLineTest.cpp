// The program's command line: good and bad invocations of the real binary
// with no display, and a batch run against the window's own export.

#include "Export.h"
#include "FaultReport.h"
#include "Main.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(runtime.isValid());
        ASSERT_FALSE(Program().isEmpty()) << "ZERTHANE_PROGRAM names the program";
    }

    static QString Program() { return qEnvironmentVariable("ZERTHANE_PROGRAM"); }

    // Runs the program in `dir` with no display and no platform chosen.
    ProgramRun Start(const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // A private runtime folder keeps Qt from warning about a missing one.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess process;
        process.setProcessEnvironment(environment);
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
        {"--png a.png", "zerthane: --release: batch mode needs the point where the packet is released"},
        {"--release 200,200", "zerthane: batch mode needs --png FILE or --csv FILE"},
        {"--release 200,200 --csv a.csv --png missing/a.png",
         "zerthane: --png: could not write missing/a.png: No such file or directory"},
        {"--release 200,200 --png a.png --csv folder", "zerthane: --csv: could not write folder: "},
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
    } cases[] = {
        {"--release 204,247 --png a.png", QSize(408, 348), false},
        {"--release 204,247 --csv a.csv", QSize(), true},
        {"--mass-position 25 --spring-position 50 --release 300,300 --time 2.5 --png a.png --csv a.csv",
         QSize(408, 348), true},
        {"--size 2x3 --release 1,0 --png a.png", QSize(2, 3), false},
        {"--size 640x200 --release 900,-40 --view phase --time 0.25 --png a.png --csv a.csv", QSize(640, 200),
         true},
        {"--release=100,100 --view=reim --csv=a.csv", QSize(), true},
    };
    for (const auto& c : cases) {
        QFile::remove(Path("a.png"));
        QFile::remove(Path("a.csv"));
        const ProgramRun run = Start(Split(c.arguments));
        EXPECT_EQ(run.ExitCode, 0) << c.arguments << "\n" << run.Err.toStdString();
        EXPECT_EQ(run.Err, QString()) << c.arguments;
        const QImage png(Path("a.png"));
        EXPECT_EQ(png.isNull() ? QSize() : png.size(), c.pngSize) << c.arguments;
        QFile csv(Path("a.csv"));
        EXPECT_EQ(csv.exists(), c.csv) << c.arguments;
        if (c.csv && csv.open(QIODevice::ReadOnly)) {
            EXPECT_TRUE(csv.readAll().contains("n,c_n,c_n_squared,energy_J,c_n_im\n")) << c.arguments;
        }
    }
}

TEST_F(CommandLineTest, HelpAndVersionPrintAndExitZero) {
    const ProgramRun version = Start({QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, QStringLiteral("Zerthane 1.0.0\n"));
    const ProgramRun help = Start({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option : {"--mass-position", "--spring-position", "--release", "--size", "--time", "--view",
                               "--png", "--csv", "--version"})
        EXPECT_TRUE(help.Out.contains(QString::fromLatin1(option))) << option;
}

// The batch run's files are the window's own export of the same packet at the
// same instant, byte for byte.
TEST_F(CommandLineTest, ABatchRunWritesWhatTheWindowExports) {
    const ProgramRun run = Start(Split("--mass-position 3 --spring-position 20 --release 150,200 --time 0.5 "
                                "--size 300x250 --png batch.png --csv batch.csv"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    std::vector<QString> faults;
    SetFaultBoxPresenter([&](QWidget*, const QString&, const QString& text) { faults.push_back(text); });
    {
        TMainForm form;
        form.resize(300 + TMainForm::PanelWidth, 250);
        form.StopCheckBox->setChecked(true);
        form.show();
        form.MassScroll->setValue(3);
        form.SpringScroll->setValue(20);
        form.PaintBoxMouseDown(Qt::LeftButton, 150, 200);
        form.PaintBoxMouseUp(Qt::LeftButton, 150, 200);
        form.State.SimTime = 0.5;
        form.ComposeFrame();
        QString answer;
        form.AskSavePath = [&](QWidget*, const QString&, const QString&, const QString&) { return answer; };
        answer = Path("window.png");
        form.SaveImage();
        answer = Path("window.csv");
        form.ExportData();
    }
    SetFaultBoxPresenter({});
    EXPECT_TRUE(faults.empty());

    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray csv = bytes(Path("batch.csv"));
    EXPECT_TRUE(csv.contains("# t: 0.5 s\n"));
    EXPECT_EQ(csv, bytes(Path("window.csv")));
    const QImage png(Path("batch.png"));
    ASSERT_EQ(png.size(), QSize(300, 250));
    EXPECT_EQ(png, QImage(Path("window.png")));
}
