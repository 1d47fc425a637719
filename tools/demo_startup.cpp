/*
 * Generates the demo start-up assets: the loading pictures as 800 x 600 BMPs of a tinted checker
 * pattern, a two-entry glyph bank drawn from the demo pixel font at two scales, a font table, a
 * zero-margin kerning profile for the small font, and solid sky and portrait banks.
 * DemoStartup_WriteFiles drives the writing: loading files first (after creating "gfx/ld"), then
 * the sky and portrait banks, stopping at the first failure.
 */
#include "tools/demo_startup.h"

#include "engine/files/bmp.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank_file.h"
#include "runtime/loading_screen.h"
#include "runtime/startup_tables.h"
#include "tools/demo_sprites.h"

namespace {
constexpr int32_t kPictureWidth = 800;
constexpr int32_t kPictureHeight = 600;

// The pixel font's glyph of a byte, each of its pixels drawn as a square of the given side.
RleFrameImage GlyphFrame(uint8_t byte, int32_t scale) {
    // Each font pixel is repeated into a scale x scale square: texel (x, y) reads font pixel (x /
    // scale, y / scale).
    const int32_t width = kDemoFontWidth * scale;
    const int32_t height = kDemoFontHeight * scale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (DemoFont_Pixel(byte, x / scale, y / scale))
                pixels[static_cast<size_t>(y * width + x)] = kDemoGlyphColour;
    return {width, height, DemoFont_EncodeGlyph(pixels, width, height)};
}

SpriteEntryImage GlyphEntry(const char* name, int32_t scale) {
    SpriteEntryImage entry;
    entry.name = name;
    for (int32_t i = 0; i < kDemoGlyphCount; ++i)
        entry.rleFrames.push_back(GlyphFrame(static_cast<uint8_t>(33 + i), scale));
    return entry;
}

SpriteEntryImage SolidEntry(const char* name, int32_t frames, int32_t side, uint8_t colour) {
    SpriteEntryImage entry;
    entry.name = name;
    for (int32_t i = 0; i < frames; ++i)
        entry.rleFrames.push_back(DemoSprites_Solid(side, side, static_cast<uint8_t>(colour + i)));
    return entry;
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // An empty encoding counts as failure and nothing is written.
    return !bytes.empty() && File_Write(path, bytes);
}

bool WriteBank(const char* path, std::vector<SpriteEntryImage> entries) {
    return WriteBytes(path, Sprite_WriteBank01(entries));
}

bool WriteLoadingFiles() {
    if (!File_CreateFolder("gfx/ld")) return false;
    // Stops at the first picture that fails; the font bank and kerning are written only after
    // every picture.
    for (int choice = 0; choice < kLoadingPictureCount; ++choice)
        if (!WriteBytes(kLoadingPicturePaths[choice], DemoStartup_LoadingPicture(choice))) return false;
    return WriteBytes(kLoadingFontsPath, DemoStartup_FontBank()) &&
           WriteBytes(kLoadingKerningPath, DemoStartup_SmallKerning());
}
}  // namespace

uint8_t DemoStartup_LoadingPixel(int choice, int32_t x, int32_t y) {
    // Diagonal bands of 40-pixel squares cycling through eight levels 16, 24, ..., 72, with choice
    // shifting the cycle. Choice 0 gives 16 at (0, 0), 24 at (40, 0) and 16 again at (320, 0);
    // choice 3 gives 40 at (0, 0). The glyph colour 250 is never reached.
    return static_cast<uint8_t>(16 + ((x / 40 + y / 40 + choice) % 8) * 8);
}

Palette DemoStartup_LoadingPalette(int choice) {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        auto level = static_cast<uint8_t>(i);
        // Each picture has its own tint; the glyph colour stays white.
        palette[i] = {level, static_cast<uint8_t>(level / 2 + choice * 8), static_cast<uint8_t>(255 - level / 2), 0};
    }
    // Set after the loop so that the tint does not overwrite it.
    palette[kDemoGlyphColour] = {255, 255, 255, 0};
    return palette;
}

std::vector<uint8_t> DemoStartup_LoadingPicture(int choice) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kPictureWidth * kPictureHeight));
    for (int32_t y = 0; y < kPictureHeight; ++y)
        for (int32_t x = 0; x < kPictureWidth; ++x)
            pixels[static_cast<size_t>(y * kPictureWidth + x)] = DemoStartup_LoadingPixel(choice, x, y);
    Palette palette = DemoStartup_LoadingPalette(choice);
    return Bmp_Write({kPictureWidth, kPictureHeight}, palette, pixels);
}

std::vector<uint8_t> DemoStartup_FontBank() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(GlyphEntry("small", 1));
    entries.push_back(GlyphEntry("big", kDemoBigGlyphScale));
    return Sprite_WriteBank01(entries);
}

// No margin on any row: the glyphs keep the pen's one-pixel gap, which the narrow font needs.
std::vector<uint8_t> DemoStartup_FontTable() {
    FontTable table;
    for (size_t i = 0; i < kFontCount; ++i) {
        FontEntry& entry = table.entries[i];
        // Fonts alternate glyph sets: even indices draw bank entry 0 (small), odd ones entry 1
        // (big).
        entry.glyphIndex = static_cast<int32_t>(i % 2);
        entry.colour1 = {255, 255, 255, 0};
        entry.colour2 = {0, 0, 0, 0};
    }
    return Font_WriteTable(table);
}

std::vector<uint8_t> DemoStartup_SmallKerning() {
    KerningProfile profile;
    profile.glyphCount = kDemoGlyphCount;
    profile.rows = kDemoSmallGlyphHeight;
    // Two margins for every row of every glyph, all zero.
    profile.margins.assign(static_cast<size_t>(kDemoGlyphCount * kDemoSmallGlyphHeight * 2), 0);
    return Loading_WriteKerning(profile);
}

bool DemoStartup_WriteFiles() {
    std::vector<SpriteEntryImage> sky;
    sky.push_back(SolidEntry("clouds", 4, 32, 200));
    std::vector<SpriteEntryImage> portraits;
    // One frame each, coloured 60, 80 and 100 for the three portraits.
    for (int i = 0; i < kDemoPortraitCount; ++i)
        portraits.push_back(SolidEntry("portrait", 1, 48, static_cast<uint8_t>(60 + i * 20)));
    // The loading files come first; a failure there skips both banks.
    return WriteLoadingFiles() && WriteBank(kSkyBankPath, std::move(sky)) &&
           WriteBank(kOfficerPortraitsPath, std::move(portraits));
}
