/*
 * Swaps a screen's own glyph bank and font table into the display, remembering the previous ones,
 * and restores those on Free.
 */
#include "runtime/screen_fonts.h"

#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/display.h"

ScreenFonts::ScreenFonts() = default;
ScreenFonts::~ScreenFonts() = default;

void ScreenFonts::Load(const char* glyphsPath, const char* tablePath) {
    glyphs_ = Sprite_LoadBank(glyphsPath, true);
    // The palette every screen fades to: the display's own may still be dark from the fade.
    fonts_ = Font_Load(tablePath, glyphs_, &gScreenPalette, true);
    // If there is no display or the font table fails to load, nothing is swapped and the saved
    // previous fonts stay null.
    if (!gDisplay || !fonts_) return;
    previousGlyphs_ = gDisplay->fontBank;
    previousFonts_ = gDisplay->fontTable;
    gDisplay->fontBank = glyphs_;
    gDisplay->fontTable = fonts_->entries.data();
}

void ScreenFonts::Free() {
    // The previous fonts are restored only if the display still uses this object's table.
    if (gDisplay && fonts_ && gDisplay->fontTable == fonts_->entries.data()) {
        gDisplay->fontBank = previousGlyphs_;
        gDisplay->fontTable = previousFonts_;
    }
    fonts_.reset();
    Sprite_FreeBankRef(&glyphs_);
}
