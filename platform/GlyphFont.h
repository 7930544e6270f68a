#pragma once

// The window and the Analysis window write 10⁻³⁴ J, ψₙ and ⟨x⟩. Fonts
// without these glyphs (the URW fonts, for one) leave them blank, so
// "10⁻³⁴ J" would read "10 ³⁴ J".

#include <QString>

// The family asked for: it has every glyph the program writes.
inline const QString GlyphFontFamily = QStringLiteral("DejaVu Sans");

// Makes GlyphFontFamily the application's font at its present size, when the
// font database has it. Call once the application exists.
void UseFontWithTheProgramsGlyphs();
