// Numbers are written as printf writes them in the C locale, whatever locale
// the program runs in: the exported files must read back the same everywhere.

#include "NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct Case {
    double Value;
    int Digits;
    const char* General;
    const char* Fixed;
};

const Case Cases[] = {
    {0.1, 17, "0.10000000000000001", "0.10000000000000000555"},
    {-1.5e-34, 3, "-1.5e-34", "-0.000"},
    {6.62607015e-34, 17, "6.6260701499999998e-34", "0.00000000000000000000"},
    {123456.789, 3, "1.23e+05", "123456.789"},
    {2.0, 17, "2", "2.00000000000000000000"},
    {-0.0, 3, "-0", "-0.000"},
    {1e300, 2, "1e+300", nullptr},
    {std::numeric_limits<double>::infinity(), 3, "inf", "inf"},
};

void ExpectCases() {
    for (const Case& c : Cases) {
        EXPECT_EQ(GeneralText(c.Value, c.Digits), c.General) << c.Value;
        if (c.Fixed) {
            EXPECT_EQ(FixedText(c.Value, c.Digits == 17 ? 20 : c.Digits), c.Fixed) << c.Value;
        }
    }
    // A large number in fixed notation keeps every digit.
    const std::string huge = FixedText(1e300, 2);
    EXPECT_EQ(huge.size(), 301u + 3u);
    EXPECT_EQ(huge.substr(0, 2), "10");
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
}

}  // namespace

TEST(NumberText, WritesPrintfsTextInTheCLocale) { ExpectCases(); }

// A locale whose decimal point is a comma, compiled for this test into a
// folder of its own, so the test runs wherever the C library's locale
// sources are (the package `locales`, which scripts/setup.sh installs),
// whichever locales the machine has made.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        char folder[] = "/tmp/zerthane-locale-XXXXXX";
        if (!mkdtemp(folder))
            return;
        folder_ = folder;
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
        // localedef warns, and may exit 1, over a definition it still writes.
        (void)std::system(command.c_str());
        const char* was = std::getenv("LOCPATH");
        if (was)
            oldPath_ = was;
        hadPath_ = was != nullptr;
        setenv("LOCPATH", folder_.c_str(), 1);
    }
    ~DecimalCommaLocale() {
        if (hadPath_)
            setenv("LOCPATH", oldPath_.c_str(), 1);
        else
            unsetenv("LOCPATH");
        if (!folder_.empty())
            (void)std::system(("rm -rf " + folder_).c_str());
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    static constexpr const char* Name = "de_DE.UTF-8";

private:
    std::string folder_;
    std::string oldPath_;
    bool hadPath_ = false;
};

TEST(NumberText, KeepsThePointUnderALocaleWithADecimalComma) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const DecimalCommaLocale locale;
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, DecimalCommaLocale::Name))
        << "could not make " << DecimalCommaLocale::Name << " with localedef: scripts/setup.sh installs `locales`";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectCases();
    std::setlocale(LC_NUMERIC, before.c_str());
}
