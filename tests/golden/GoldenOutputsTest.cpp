// Runs the batch program for every case of cases.txt and compares what it
// writes with the expected files: every pixel of the picture, and every word
// and number (within a tolerance, see NumbersWithinTolerance.h) of the data
// and of what it prints.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "NumbersWithinTolerance.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// One line of the table. Name is also the stem of the expected .png, .csv and .out files.
struct GoldenCase {
    std::string Name;
    QStringList Arguments;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.Name; }

// The directory is fixed when the test is compiled, while the program under test is taken from the
// environment at run time.
QString GoldenDir() { return QStringLiteral(ZERTHANE_GOLDEN_DIR); }

// Called while the parameterised tests are registered, before any of them runs, so a file that
// cannot be opened gives an empty list rather than a failed assertion here.
std::vector<GoldenCase> ReadCases() {
    std::vector<GoldenCase> cases;
    QFile file(GoldenDir() + QStringLiteral("/cases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A trimmed line that is not empty has at least one word, so takeFirst always finds a
        // name. The remaining words become the arguments; splitting at spaces means that no
        // argument can contain one, even in quotes.
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const QString name = words.takeFirst();
        cases.push_back({name.toStdString(), words});
    }
    return cases;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first pixel where the two pictures differ, as a message; empty when equal.
std::string FirstDifferentPixel(const QImage& actual, const QImage& expected) {
    // Equal sizes are required before pixels are read, because the loops below use one picture's
    // bounds for both. A picture that failed to load is null and reports as 0x0.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + ", expected " +
               std::to_string(expected.width()) + "x" + std::to_string(expected.height());
    // A common format makes the comparison independent of how each PNG stores its pixels, while
    // differences in alpha still count.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): got #" +
                       QString::number(a.pixel(x, y), 16).toStdString() + ", expected #" +
                       QString::number(e.pixel(x, y), 16).toStdString();
    return {};
}

class GoldenOutputsTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenOutputsTest, BatchRunWritesTheExpectedFiles) {
    const GoldenCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("a.png"));
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    QProcess process;
    // As generate.sh runs it, whatever display the test has.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("ZERTHANE_PROGRAM"),
                  c.Arguments + QStringList{QStringLiteral("--png"), png, QStringLiteral("--csv"), csv});
    ASSERT_TRUE(process.waitForFinished(60000)) << c.Name;
    ASSERT_EQ(process.exitCode(), 0) << c.Name << ": " << process.readAllStandardError().toStdString();

    const QString expected = GoldenDir() + QStringLiteral("/expected/") + QString::fromStdString(c.Name);
    const QImage expectedPicture(expected + QStringLiteral(".png"));
    ASSERT_FALSE(expectedPicture.isNull()) << c.Name << ": no expected picture";
    EXPECT_EQ(FirstDifferentPixel(QImage(png), expectedPicture), "") << c.Name << ".png";
    EXPECT_EQ(golden::FirstDisagreement(Contents(csv), Contents(expected + QStringLiteral(".csv"))), "") << c.Name << ".csv";
    EXPECT_EQ(golden::FirstDisagreement(process.readAllStandardOutput(), Contents(expected + QStringLiteral(".out"))), "")
        << c.Name << ".out";
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenOutputsTest, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             // GoogleTest does not accept a hyphen in a parameter name, so "a-b"
                             // is listed as "a_b". Names must stay unique after this: "a-b" and
                             // "a_b" together would collide.
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The comparison lets through what processors differ by, and nothing a reader would notice.
TEST(GoldenComparisonTest, AcceptsUlpsAndRefusesRealChanges) {
    const QByteArray expected = "# t: 0.69999999999999996 s\nx_m,re_psi\n-2.475,0.002320364937492281\n2.475,-0.5\n";
    struct Case {
        const char* Name;
        QByteArray Actual;
        bool Agrees;
    };
    const Case cases[] = {
        {"identical", expected, true},
        {"one ulp", "# t: 0.69999999999999996 s\nx_m,re_psi\n-2.475,0.0023203649374922814\n2.475,-0.5\n", true},
        {"small value within its column's scale",
         "# t: 0.69999999999999996 s\nx_m,re_psi\n-2.475,0.0023203649374922861\n2.475,-0.5\n", true},
        {"a digit that shows", "# t: 0.69999999999999996 s\nx_m,re_psi\n-2.475,0.002320364938\n2.475,-0.5\n",
         false},
        {"header number", "# t: 0.70000000000001 s\nx_m,re_psi\n-2.475,0.002320364937492281\n2.475,-0.5\n", false},
        {"a changed word", "# t: 0.69999999999999996 m\nx_m,re_psi\n-2.475,0.002320364937492281\n2.475,-0.5\n",
         false},
        {"sign", "# t: 0.69999999999999996 s\nx_m,re_psi\n-2.475,0.002320364937492281\n2.475,0.5\n", false},
        {"a missing line", "# t: 0.69999999999999996 s\nx_m,re_psi\n-2.475,0.002320364937492281\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(golden::FirstDisagreement(c.Actual, expected).empty(), c.Agrees) << c.Name;
}

// An empty or unreadable table would pass by comparing nothing.
TEST(GoldenCasesTest, TheTableHasCases) { EXPECT_GE(ReadCases().size(), 20u); }

}  // namespace
