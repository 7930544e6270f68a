// Numbers are written as printf writes them in the C locale, whatever locale
// the program runs in: the exported files must read back the same everywhere.

#include "NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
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

TEST(NumberText, KeepsThePointUnderALocaleWithADecimalComma) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ExpectCases();
    std::setlocale(LC_NUMERIC, before.c_str());
}
