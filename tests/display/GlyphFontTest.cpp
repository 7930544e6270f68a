// The application's font writes every glyph the windows use, and asking for
// it leaves the start-up window as it looked with the platform's default
// font (DejaVu Sans where it is installed, as on the test machines).

#include "GlyphFont.h"
#include "Main.h"

#include <QApplication>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

QImage StartUpWindow() {
    TMainForm form;
    form.show();
    return form.grab().toImage();
}

}  // namespace

TEST(GlyphFont, TheApplicationFontHasTheProgramsGlyphsAndTheWindowLooksTheSame) {
    const QFont platformDefault = QApplication::font();
    const QImage before = StartUpWindow();
    UseFontWithTheProgramsGlyphs();
    const QFont font = QApplication::font();
    EXPECT_EQ(font.families().value(0), GlyphFontFamily);
    EXPECT_EQ(font.pointSizeF(), platformDefault.pointSizeF());
    const QRawFont face = QRawFont::fromFont(font);
    for (const char32_t glyph : {U'⁻', U'³', U'₀', U'ₙ', U'⟨', U'⟩', U'ψ', U'ħ', U'Δ', U'·', U'½'})
        EXPECT_TRUE(face.supportsCharacter(glyph)) << "U+" << std::hex << static_cast<unsigned>(glyph);
    EXPECT_EQ(StartUpWindow(), before);
    QApplication::setFont(platformDefault);
}
