#pragma once
// A screen's own fonts, put in the display's place while the screen runs; the display's previous
// fonts come back when the screen frees them.
#include <memory>

struct FontEntry;
struct FontTable;
struct SpriteBank;

class ScreenFonts {
public:
    ScreenFonts();
    ~ScreenFonts();
    ScreenFonts(const ScreenFonts&) = delete;
    ScreenFonts& operator=(const ScreenFonts&) = delete;

    // Loads the glyph bank and the font table (matched to the display's palette, with kerning
    // profiles) and puts them in the display's place.
    void Load(const char* glyphsPath, const char* tablePath);
    // Puts the display's previous fonts back, unless another screen has replaced them since.
    void Free();

private:
    SpriteBank* glyphs_ = nullptr;
    std::unique_ptr<FontTable> fonts_;
    SpriteBank* previousGlyphs_ = nullptr;
    FontEntry* previousFonts_ = nullptr;
};
