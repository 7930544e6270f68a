// The drawing area's exports: the picture as PNG and on the clipboard, and the
// state at the shown instant as CSV, written whole or not at all.

#include "WindowFixture.h"

#include "AnsweringDialogs.h"
#include "ChartSaving.h"
#include "Export.h"
#include "ExportFeature.h"
#include "HandoutFrame.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <complex>

namespace {

// One call of the window's ShowMessage, kept so a test can count the messages and compare their
// words afterwards.
struct Message {
    QString Title;
    QString Text;
};

// Splits one CSV row into numbers. A field that is no number records a failure and still adds 0,
// so the size counts the fields: an empty line gives one value, not none, and fails a caller that
// expects five.
std::vector<double> Numbers(const QString& line) {
    std::vector<double> values;
    for (const QString& field : line.split(u',')) {
        bool ok = false;
        values.push_back(field.toDouble(&ok));
        EXPECT_TRUE(ok) << field.toStdString();
    }
    return values;
}

}  // namespace

class ExportTest : public WindowTest {
protected:
    // The base set-up comes first because the dialogs are handed to its form. The lambdas capture
    // the fixture, so a test may change the answer after set-up and the next save dialog returns
    // the new path.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        auto dialogs = std::make_unique<TAnsweringDialogs>();
        dialogs->SavePath = [this] {
            ++asked;
            return answer;
        };
        dialogs->Message = [this](const QString& title, const QString& text) { messages.push_back({title, text}); };
        form->SetDialogs(std::move(dialogs));
    }

    // Plays a few frames so t > 0 and the amplitudes have turned.
    void PlayAWhile() {
        now += 700;
        ASSERT_TRUE(ServeFrames(2));
        ASSERT_GT(form->Session.Snapshot.SimTime, 0.0);
    }

    QTemporaryDir dir;
    // The path the save dialog returns; an empty one counts as cancelling.
    QString answer;
    // Counts the save dialogs opened, which tells an export that was cancelled from one that was
    // refused before asking.
    int asked = 0;
    std::vector<Message> messages;
};

// Each case makes a playing state: a drawn packet (real coefficients) and a
// superposition with a complex coefficient.
struct StateCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold nothing but
    // letters, digits and underscores.
    const char* name;
    std::function<void(TMainForm&)> make;
};

class ExportDataTest : public ExportTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ExportDataTest, TheFileHoldsTheModelsNumbersAtTheShownInstant) {
    GetParam().make(*form);
    PlayAWhile();
    answer = dir.filePath(QStringLiteral("state.csv"));
    // A copy, so the expected values below are worked out for the instant held just before the
    // export.
    const FrameSnapshot snapshot = form->Session.Snapshot;
    Exports().ExportData();
    ASSERT_TRUE(messages.empty());

    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const SimulationState& state = form->Session.State;
    // One index walks the whole file: header, grid table, blank line, coefficient table. Each part
    // must be read to its end before the next one starts.
    int i = 0;
    QStringList header;
    while (lines[i].startsWith(u'#'))
        header.push_back(lines[i++]);
    const QString headerText = header.join(u'\n');
    // The recipe's own parameters: a Gaussian's centre and α, or the levels.
    const TInitialState& initial = form->Session.Initial;
    // Seventeen significant digits are enough to give back the same double, so the header is
    // compared as text without losing precision.
    const QStringList recipe =
        IsGaussianKind(initial.Kind)
            ? QStringList{QStringLiteral("# centre: %1 m").arg(QString::number(initial.Center, 'g', 17)),
                          QStringLiteral("# alpha: %1 m^-2").arg(QString::number(initial.Alpha, 'g', 17))}
            : QStringList{QStringLiteral("# n: %1").arg(initial.N), QStringLiteral("# m: %1").arg(initial.M)};
    for (const QString& expected : recipe)
        EXPECT_TRUE(headerText.contains(expected)) << expected.toStdString();
    // The basis share is checked by its label alone, the other three with their values. The order
    // of the header lines is left open.
    for (const QString& expected :
         {QStringLiteral("# mass: %1 kg").arg(QString::number(state.Mass, 'g', 17)),
          QStringLiteral("# spring constant: %1 N/m").arg(QString::number(state.SpringConstant, 'g', 17)),
          QStringLiteral("# t: %1 s").arg(QString::number(snapshot.SimTime, 'g', 17)),
          QStringLiteral("# basis share: ")})
        EXPECT_TRUE(headerText.contains(expected)) << expected.toStdString();

    ASSERT_EQ(lines[i++], QStringLiteral("x_m,density_per_m,re_psi,im_psi,potential_J"));
    bool turned = false;
    // Column 0 has no row: a width of 500 would give 499 rows, for columns 1 to 499. Should the
    // table be shorter, the blank line after it yields one value and the size check stops the
    // test.
    for (int column = 1; column < state.AreaWidth; ++column, ++i) {
        const std::vector<double> v = Numbers(lines[i]);
        ASSERT_EQ(v.size(), 5u);
        const double x = ColumnToX(state, column);
        const std::complex<double> psi = PsiAt(state, snapshot, column);
        // Exact equality is meant here and below: the file must hold enough digits for each double
        // to come back bit for bit.
        EXPECT_EQ(v[0], x) << column;
        EXPECT_EQ(v[1], DensityAt(state, snapshot, column)) << column;
        EXPECT_EQ(v[2], psi.real()) << column;
        EXPECT_EQ(v[3], psi.imag()) << column;
        EXPECT_EQ(v[4], Potential(state, x)) << column;
        // Remembers whether some imaginary part differs from zero; otherwise a column of zeros
        // could match a wave function that never turned.
        turned = turned || v[3] != 0.0;
    }
    EXPECT_TRUE(turned) << "at t > 0 some of Ψ is imaginary";
    EXPECT_EQ(lines[i++], QString());
    ASSERT_EQ(lines[i++], QStringLiteral("n,c_n,c_n_squared,energy_J,c_n_im"));
    // The spacing of the oscillator's levels, ħ·sqrt(k/m). Level n lies at n + 0.5 of these, so
    // state 0 has half a quantum and state 2 has 2.5.
    const double quantum = 1.0545717e-34 * std::sqrt(state.SpringConstant / state.Mass);
    for (int n = 0; n < DefaultStateCount; ++n, ++i) {
        const std::vector<double> v = Numbers(lines[i]);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_EQ(v[0], n);
        EXPECT_EQ(v[1], state.Coefficients[n].real()) << n;
        EXPECT_EQ(v[2], std::norm(state.Coefficients[n])) << n;
        // The energy is worked out here on its own, so the last digits may differ by rounding; the
        // tolerance is relative and grows with the level.
        EXPECT_NEAR(v[3], (n + 0.5) * quantum, 1e-12 * (n + 0.5) * quantum) << n;
        EXPECT_EQ(v[4], state.Coefficients[n].imag()) << n;
    }
    EXPECT_EQ(lines[i], QString()) << "the file ends after state 99";
}

INSTANTIATE_TEST_SUITE_P(
    States, ExportDataTest,
    testing::Values(StateCase{"DrawnPacket",
                              [](TMainForm& form) {
                                  form.PaintBoxMouseDown(Qt::LeftButton, 250, 200);
                                  form.PaintBoxMouseUp(Qt::LeftButton, 250, 200);
                              }},
                    StateCase{"ComplexSuperposition",
                              [](TMainForm& form) {
                                  // Starts with all coefficients zero. The two set below give 0.36
                                  // + 0.64 = 1, so the state is normalised, and the imaginary one
                                  // fills the c_n_im column with something other than zero.
                                  Expansion c{};
                                  c[0] = 0.6;
                                  c[1] = std::complex<double>(0.0, 0.8);
                                  form.Session.PlayExpansion(c, {TInitialKind::Superposition, 0, 0, 0, 0, 0, 1});
                              }}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Before a packet and while one plays, the file and the clipboard hold the
// picture shown, pixel for pixel.
TEST_F(ExportTest, ImagesAreTheFrameShown) {
    // The pass without a packet has to come first, since the second pass releases one into the
    // same window.
    for (const bool released : {false, true}) {
        if (released) {
            Press(300, 250);
            Release(300, 250);
            PlayAWhile();
        }
        // Taken once per pass, so the file and the clipboard are both held against the same
        // picture.
        const QImage shown = Frame();
        answer = dir.filePath(QStringLiteral("frame%1.png").arg(released));
        Exports().SaveImage();
        const QImage saved(answer);
        ASSERT_FALSE(saved.isNull()) << released;
        EXPECT_EQ(saved.size(), QSize(form->PaintBox->width(), form->PaintBox->height()));
        // Images of different formats do not compare equal, and a loaded PNG picks its own format,
        // hence the conversion first.
        EXPECT_EQ(saved.convertToFormat(shown.format()), shown) << released;

        Exports().CopyImage();
        EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(shown.format()), shown) << released;
    }
    EXPECT_TRUE(messages.empty());
}

// A chart saved as PNG carries a line below it naming the state and the
// instant it shows, as a handout's title does; without one it is the chart alone.
TEST_F(ExportTest, ASavedChartCarriesItsCaptionBelowIt) {
    QChartView view;
    view.resize(300, 200);
    const QImage bare = QImage::fromData(ChartPng(view, 2.0));
    const QString caption = QString::fromStdString(
        HandoutTitle(form->Session.State, form->Session.Initial, form->Session.Snapshot.SimTime));
    const QImage captioned = QImage::fromData(ChartPng(view, 2.0, caption));
    ASSERT_FALSE(bare.isNull() || captioned.isNull());
    // The scale multiplies both sides: a viewport of 300×200 gives an image of 600×400.
    EXPECT_EQ(bare.size(), view.viewport()->size() * 2);
    ASSERT_EQ(captioned.width(), bare.width());
    ASSERT_GT(captioned.height(), bare.height() + 20) << "a line of its own";
    EXPECT_EQ(captioned.copy(0, 0, bare.width(), bare.height()), bare) << "the chart itself unchanged";
    // Counts dark pixels in the added strip alone, starting at the first row below the chart, so
    // the chart's own lines and letters cannot make up the number. A blank strip would give 0.
    int dark = 0;
    for (int y = bare.height(); y < captioned.height(); ++y)
        for (int x = 0; x < captioned.width(); ++x)
            dark += qGray(captioned.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50) << "the caption's letters";
}

TEST_F(ExportTest, DataBeforeAPacketIsRefusedWithAMessage) {
    Exports().ExportData();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, QStringLiteral("Draw a packet first: there is no state to export."));
    // The check for a packet must come before the dialog, or the user would pick a path for
    // nothing.
    EXPECT_EQ(asked, 0) << "no file is asked for";
}

TEST_F(ExportTest, ACancelledDialogWritesNothing) {
    Press(250, 200);
    Release(250, 200);
    answer.clear();
    Exports().SaveImage();
    Exports().ExportData();
    // Both exports got as far as the dialog, so the empty folder and the missing messages come
    // from the cancelling. The packet released above is needed for this, as the data export
    // refuses without one.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A path that cannot be written leaves no file, not even a partial or
// temporary one, names the path and the reason, and playback goes on.
TEST_F(ExportTest, AnUnwritablePathLeavesNoFileAndPlaybackGoesOn) {
    Press(250, 200);
    Release(250, 200);
    // A folder now stands where the second case wants to write its file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    const struct {
        const char* what;
        QString path;
    } paths[] = {
        {"under a folder that does not exist", dir.filePath(QStringLiteral("missing/out.file"))},
        {"a folder", dir.filePath(QStringLiteral("taken"))},
    };
    const std::function<void()> exports[] = {[&] { Exports().SaveImage(); }, [&] { Exports().ExportData(); }};
    for (const auto& p : paths)
        for (const auto& write : exports) {
            // Emptied for each export, so the count of one below belongs to this write alone.
            messages.clear();
            answer = p.path;
            write();
            ASSERT_EQ(messages.size(), 1u) << p.what;
            EXPECT_EQ(messages[0].Title, QStringLiteral("Zerthane"));
            EXPECT_TRUE(messages[0].Text.startsWith(QStringLiteral("Could not write ") + p.path + u':'))
                << messages[0].Text.toStdString();
            // At least three characters must follow the colon: a space and two or more of the
            // reason.
            EXPECT_GT(messages[0].Text.size(), (QStringLiteral("Could not write ") + p.path + u':').size() + 2)
                << "a reason follows";
            // Hidden entries are listed too, so a temporary file with a leading dot would also be
            // found.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("taken")})
                << p.what;
            EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("taken"))).isEmpty()) << p.what;
            // The clock moves on and frames must still be served, which shows that the failed
            // export did not stop playback.
            now += 100;
            ASSERT_TRUE(ServeFrames(2)) << p.what;
        }
}

namespace {

// While it lives, a file may hold at most `bytes`: a longer write fails as
// on a full disk, and the signal that would end the process is ignored.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, so no write can meet the limit while SIGXFSZ
    // still ends the process; the write then fails with an error instead. The limit holds for the
    // whole process, not just for the export.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays, since an ordinary process could not
        // raise it again afterwards.
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit is lifted while the signal is still ignored, and only
    // then does the old handler return.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put the old limit and handler back a second time, perhaps while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace

// A file that cannot be written whole is reported with the system's reason,
// and the file that was there is left as it was.
TEST_F(ExportTest, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    Press(250, 200);
    Release(250, 200);
    // These 13 bytes also serve as the limit below: the old file just fits, and an export fails
    // once it grows past 13 bytes.
    const QByteArray old = "an older file";
    const std::function<void()> exports[] = {[&] { Exports().SaveImage(); }, [&] { Exports().ExportData(); }};
    for (const auto& write : exports) {
        answer = dir.filePath(QStringLiteral("old.file"));
        QFile file(answer);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        // Closing puts the old bytes on disk before the export runs, and lets the same object be
        // opened again for reading.
        file.close();
        messages.clear();
        {
            // Lives for the write alone, so the checks after this block run with the usual limit
            // back in place.
            const FileSizeLimit limit(old.size());
            write();
        }
        ASSERT_EQ(messages.size(), 1u);
        // "File too large" is the system's own text for a write beyond the size limit.
        EXPECT_EQ(messages[0].Text, QStringLiteral("Could not write %1: File too large").arg(answer));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("old.file")});
    }
}
