/*
 * Builds the voyage screen's layout and sprite bank in memory and writes them, with the demo
 * font's glyphs and table, into the game folder. The layout's one window holds a backdrop element
 * drawing the bank's only entry and a wrapped text element over it.
 */
#include "tools/demo_voyage.h"

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"
#include "seamap/voyage_screen.h"
#include "tools/demo_pixel_font.h"

namespace {
constexpr ClipRect kWindowRect = {150, 250, 649, 349};
// With the window from 150 to 649 and 250 to 349 this gives 500 by 100, the size of both the
// window's content and the backdrop frame.
constexpr int32_t kWidth = kWindowRect.right - kWindowRect.left + 1;
constexpr int32_t kHeight = kWindowRect.bottom - kWindowRect.top + 1;
constexpr uint8_t kBackdropColour = 40;
constexpr uint32_t kTextFont = 4u << kElementFontShift;

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // An empty result counts as failure, so no empty file is written.
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

std::vector<uint8_t> DemoVoyage_Layout() {
    ElementTemplate backdrop;
    backdrop.id = 0;
    backdrop.rect = {0, 0, kWidth - 1, kHeight - 1};
    backdrop.kinds.fill(IMG_SPRITE);
    backdrop.images.fill(0);
    ElementTemplate text;
    text.id = 1;
    // Inset 16 pixels on every side: 16..483 across, 16..83 down.
    text.rect = {16, 16, kWidth - 17, kHeight - 17};
    text.flags = kTextFont | EF_WRAP_TEXT | EF_CENTRE_Y;
    LayoutDesc layout;
    LayoutWindowRecord window;
    window.name = "MainWindow";
    window.flags = WF_BACKDROP;
    window.rect = kWindowRect;
    window.contentWidth = kWidth;
    window.contentHeight = kHeight;
    window.firstElement = 0;
    // These must match the order of layout.elements below: backdrop first, then text.
    window.elementCount = 2;
    layout.windows.push_back(window);
    layout.elements = {backdrop, text};
    return Ui_WriteLayout(layout);
}

std::vector<uint8_t> DemoVoyage_Bank() {
    SpriteEntryImage backdrop;
    backdrop.name = "SB00";
    const std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight), kBackdropColour);
    backdrop.rleFrames.push_back({kWidth, kHeight, Sprite_EncodeRle(pixels, kWidth, kHeight, 0)});
    return Sprite_WriteBank01(std::span<const SpriteEntryImage>(&backdrop, 1));
}

bool DemoVoyage_WriteFiles() {
    // Each step runs only if the ones before succeeded. "gfx/ts" holds the font files.
    return File_CreateFolder("gfx/voy") && File_CreateFolder("gfx/ts") &&
           WriteBytes(kVoyageLayoutPath, DemoVoyage_Layout()) && WriteBytes(kVoyageBankPath, DemoVoyage_Bank()) &&
           WriteBytes(kVoyageGlyphsPath, DemoFont_GlyphBank()) && WriteBytes(kVoyageFontTablePath, DemoFont_Table());
}
