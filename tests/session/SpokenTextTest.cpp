// The words a screen reader is handed: numbers, units, symbols and the
// state's description, against what a listener should hear.

#include "SpokenText.h"

#include "ControlWords.h"
#include "OscillatorScales.h"
#include "PlaySpeed.h"
#include "Readouts.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <string>

TEST(SpokenText, NumbersAndQuantities) {
    const struct {
        double Value;
        int Digits;
        const char* Unit;
        const char* Words;
    } cases[] = {
        {2e-34, 2, "kg", "2.0 times 10 to the minus 34 kilograms"},
        {8.61e-35, 3, "kg m/s", "8.61 times 10 to the minus 35 kilogram metres per second"},
        {4e-34, 2, "N/m", "4.0 times 10 to the minus 34 newtons per metre"},
        {0.25, 2, "m", "0.25 metres"},
        {-3.5, 2, "m/s", "minus 3.5 metres per second"},
        {1.0, 1, "m", "1 metre"},
        {3.5, 2, "ħω", "3.5 h-bar omega"},
        {1234.0, 3, "s", "1234 seconds"},
        {45200.0, 3, "s", "4.52 times 10 to the 4 seconds"},
        {-0.000001, 3, "m", "minus 1.00 times 10 to the minus 6 metres"},
        {0.0, 3, "J", "0 joules"},
        {0.9999999, 3, "1", "1.00"},
        {2.0, 2, "T", "2.0 periods"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenQuantity(c.Value, c.Digits, c.Unit), c.Words) << c.Value << " " << c.Unit;
}

// What the readouts, captions and outcomes write, as it should be heard:
// none of the symbols a synthesiser mangles is left.
TEST(SpokenText, ShownTextInWords) {
    const struct {
        const char* Shown;
        const char* Words;
    } cases[] = {
        {"m = 2.0 × 10⁻³⁴ kg", "m equals 2.0 times 10 to the minus 34 kilograms"},
        {"× 10⁻³⁵ kg m/s", "times 10 to the minus 35 kilogram metres per second"},
        {"⟨p⟩ 8.61e-35 kg m/s", "mean momentum 8.61 times 10 to the minus 35 kilogram metres per second"},
        {"(0 + ½)ħω", "0 plus one half h-bar omega"},
        {"⟨x⟩ = −0.20 m", "mean position equals minus 0.20 metres"},
        {"Δx·Δp/(ħ/2) = 1.00", "position spread times momentum spread over h-bar over 2 equals 1.00"},
        {"⟨E⟩/ħω = 3.5", "mean energy over h-bar omega equals 3.5"},
        {"Σ|cₙ|² = 0.990", "basis share equals 0.990"},
        {"t = 2.556 s", "t equals 2.556 seconds"},
        {"n=3", "n equals 3"},
        {"x_m=-1.25", "x_m equals minus 1.25"},
        {"χ² = 4.2", "chi squared equals 4.2"},
        {"1e+300 s", "1 times 10 to the 300 seconds"},
        {"Natural units", "Natural units"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenText(c.Shown), c.Words) << c.Shown;
}

// The news both editions announce, as it is heard: no seed, no symbol, every
// unit in words. The page's form ends its sentences with "Playing." or
// "Stopped at t = …".
TEST(SpokenText, NewsOfBothEditionsInWords) {
    const struct {
        const char* Shown;
        const char* Words;
    } cases[] = {
        {"Drawn Gaussian released at x = 0.52 m, height 1.23 per m",
         "Drawn Gaussian released at x equals 0.52 metres, height 1.23 per metre"},
        {"Kicked packet released at x = -0.25 m, height 0.5 per m, v₀ = 1.50 m/s. Playing.",
         "Kicked packet released at x equals minus 0.25 metres, height 0.5 per metre, v nought equals 1.50 metres "
         "per second. Playing."},
        {"Packet at x = 0.52 m, height 1.23e-3 per m, kick 0.40 m/s",
         "Packet at x equals 0.52 metres, height 1.23 times 10 to the minus 3 per metre, kick 0.40 metres per second"},
        {"Measured E = (3 + ½)ħω = 1.05e-34 J, seed 1074043937598957652",
         "Measured E equals 3 plus one half h-bar omega equals 1.05 times 10 to the minus 34 joules"},
        {"Measured: x = 0.123 m, Δx = 0.050 m (basis share 0.9990), seed 18446744073709551615. Stopped at t = 0.000 s.",
         "Measured: x equals 0.123 metres, position spread equals 0.050 metres basis share 0.9990. Stopped at t "
         "equals 0.000 seconds."},
        {"1000 copies measured: χ² = 4.20 with 9 degrees of freedom, p = 0.898; seed 42",
         "1000 copies measured: chi squared equals 4.20 with 9 degrees of freedom, p equals 0.898"},
        {"t = 2.556 s", "t equals 2.556 seconds"},
        {"Stopped at t = 1.000 s.", "Stopped at t equals 1.000 seconds."},
        {"Playing: Eigenstate n = 3. Playing.", "Playing: Eigenstate n equals 3. Playing."},
        // Only a seed's number goes: a word after "seed" stays.
        {"a seed 12 ways, seed words", "a seed 12 ways, seed words"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenNews(c.Shown), c.Words) << c.Shown;
}

// A unit symbol inside a word is no unit: "ms" in "items", "m" in "mass".
TEST(SpokenText, LeavesWordsThatBeginWithAUnitAlone) {
    EXPECT_EQ(SpokenText("3 items"), "3 items");
    EXPECT_EQ(SpokenText("2 mass units"), "2 mass units");
    EXPECT_EQ(SpokenText("level 12"), "level 12");
}

namespace {

std::string DescribeAt(TSession& session, double seconds) {
    session.SetTime(seconds);
    EXPECT_TRUE(session.TakeFrameSnapshot());
    const AnalysisReadouts readouts =
        ReadoutsAt(session.State.Mass, session.State.SpringConstant, session.State.PacketReady,
                   session.State.Coefficients, session.Snapshot, session.Initial);
    return SpokenStateDescription(session.Initial, readouts);
}

}  // namespace

// A coherent packet swings as the classical particle: it starts at rest at
// its turning point, passes the centre at T/4 and turns on the far side at T/2.
TEST(SpokenStateDescription, FollowsACoherentPacketThroughItsSwing) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapeCoherentPacket(100);  // left of the centre column 204
    session.PlayShapedPacket(TInitialKind::Coherent);
    const double period = ScalesOf(session.State.Mass, session.State.SpringConstant).Period;  // s
    const struct {
        double Share;  // of the period
        const char* Words;
    } cases[] = {
        {0.0, "a coherent packet left of centre, at its turning point"},
        {0.04, "a coherent packet left of centre moving right, near its turning point"},
        {0.125, "a coherent packet left of centre moving right"},
        {0.25, "a coherent packet at the centre moving right"},
        {0.375, "a coherent packet right of centre moving right"},
        {0.5, "a coherent packet right of centre, at its turning point"},
        {0.75, "a coherent packet at the centre moving left"},
    };
    for (const auto& c : cases) {
        const std::string words = DescribeAt(session, c.Share * period);
        EXPECT_EQ(words.substr(0, words.find(';')), c.Words) << c.Share << " T";
        EXPECT_NE(words.find("; mean energy "), std::string::npos) << words;
        EXPECT_EQ(words.substr(words.size() - 11), "h-bar omega") << words;
    }
}

TEST(SpokenStateDescription, StationaryStatesAndNoState) {
    TSession session;
    session.ResizeArea(408, 348);
    TInitialState none;
    EXPECT_EQ(SpokenStateDescription(none, AnalysisReadouts{}), "no state plays; draw a packet");
    session.PlayEigenstate(3);
    EXPECT_EQ(DescribeAt(session, 0.7), "the eigenstate 3 at rest at the centre; mean energy 3.5 h-bar omega");
    session.PlaySuperposition(0, 1);
    EXPECT_EQ(DescribeAt(session, 0.0).substr(0, 35), "a superposition of levels 0 and 1 r");
}

// What each bar sets, as both editions say it.
TEST(ControlWords, EachBarInWords) {
    EXPECT_EQ(ColumnStepWords(1), "every column");
    EXPECT_EQ(ColumnStepWords(3), "every 3rd column");
    EXPECT_EQ(ColumnStepWords(12), "every 12th column");
    EXPECT_EQ(PlaySpeedWords(1.0), "real time");
    EXPECT_EQ(PlaySpeedWords(0.75), "0.75 times real time");
    EXPECT_EQ(MassWords(2e-34), "particle mass 2.0 times 10 to the minus 34 kilograms");
    EXPECT_EQ(SpringWords(4e-34, 1e-34),
              "spring constant 4.0 times 10 to the minus 34 newtons per metre, omega 2.00 radians per second");
}
