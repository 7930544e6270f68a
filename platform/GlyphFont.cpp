/*
 * Swaps only the family in a copy of the application's current font, so its other attributes carry
 * over.
 */
#include "GlyphFont.h"

#include <QFontDatabase>
#include <QGuiApplication>

void UseFontWithTheProgramsGlyphs() {
    if (!QFontDatabase::hasFamily(GlyphFontFamily))
        return;
    QFont font = QGuiApplication::font();
    font.setFamilies({GlyphFontFamily});
    QGuiApplication::setFont(font);
}
