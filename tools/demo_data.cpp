/*
 * Builds the demo game folder's start-up data in memory and writes it with the engine's own
 * writers. The files are a palette with shade and blend tables derived from it, a sine table, the
 * config record and the GUI files: a gadget and background sprite bank, a scroll-bar and border
 * layout, and a cursor bank with its animations. The byte builders can be called on their own, and
 * the Write functions turn them into files and report false on a failed write.
 */
#include "tools/demo_data.h"

#include <cstring>

#include "engine/config/config_file.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_shared_files.h"
#include "tools/demo_sprites.h"

namespace {

// A pointer: a filled wedge with a dark outline, transparent (0) elsewhere.
RleFrameImage PointerFrame() {
    std::vector<uint8_t> pixels(kDemoCursorWidth * kDemoCursorHeight, 0);
    for (int32_t y = 0; y < kDemoCursorHeight; ++y) {
        // Row y is y + 1 pixels wide up to the cursor width, so the wedge grows by one pixel per
        // row: row 0 is a single outline pixel and the last row is a full 8-pixel outline.
        int32_t span = std::min(y + 1, kDemoCursorWidth);
        for (int32_t x = 0; x < span; ++x) {
            bool edge = x == 0 || x == span - 1 || y == kDemoCursorHeight - 1;
            pixels[static_cast<size_t>(y * kDemoCursorWidth + x)] = edge ? kDemoCursorOutline : kDemoCursorColour;
        }
    }
    return {kDemoCursorWidth, kDemoCursorHeight, Sprite_EncodeRle(pixels, kDemoCursorWidth, kDemoCursorHeight, 0)};
}

ElementTemplate Element(int32_t id, ClipRect rect, uint32_t flags, uint16_t frame) {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    t.kinds.fill(IMG_SPRITE);
    // Every image slot shows a sprite with the frame number in the upper 16 bits and the low 16
    // bits zero, so frame 33 becomes 0x00210000.
    t.images.fill(static_cast<uint32_t>(frame) << 16);
    return t;
}

LayoutWindowRecord Window(const char* name, int32_t first, int32_t count) {
    LayoutWindowRecord w;
    w.name = name;
    w.flags = WF_BACKDROP;
    w.rect = {0, 0, 99, 99};
    w.contentWidth = 92;
    w.contentHeight = 92;
    w.firstElement = first;
    w.elementCount = count;
    return w;
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // An empty byte vector counts as a failed build and is never written.
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

// Frames 0 to 50 give colours 32 to 232 in steps of 4.
uint8_t DemoData_GadgetColour(int32_t frame) { return static_cast<uint8_t>(32 + frame * 4); }

Palette DemoData_Palette() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        // A grey ramp with a blue tint in the upper half, so gadgets and text stand apart.
        auto level = static_cast<uint8_t>(i);
        // Above 127 the blue channel moves halfway to 255, so level 200 gives 255 - 55 / 2 = 228.
        palette[i] = {level, level, static_cast<uint8_t>(i < 128 ? level : 255 - (255 - level) / 2), 0};
    }
    return palette;
}

std::vector<uint8_t> DemoData_ComponentsBank() {
    SpriteEntryImage gadgets;
    gadgets.name = "gadgets";
    for (int32_t i = 0; i < kDemoGadgetFrames; ++i)
        gadgets.rleFrames.push_back(DemoSprites_Solid(kDemoGadgetSide, kDemoGadgetSide, DemoData_GadgetColour(i)));
    SpriteEntryImage background;
    background.name = "background";
    // The background is stored as raw pixels, not RLE. Because x / 4 + y / 4 alternates every four
    // pixels, (0,0) is light and (4,0) is dark.
    background.rle = false;
    background.width = kDemoBackgroundSide;
    background.height = kDemoBackgroundSide;
    for (int32_t y = 0; y < kDemoBackgroundSide; ++y)
        for (int32_t x = 0; x < kDemoBackgroundSide; ++x)
            background.pixels.push_back(
                static_cast<uint8_t>(((x / 4 + y / 4) % 2) ? kDemoBackgroundDark : kDemoBackgroundLight));
    std::vector<SpriteEntryImage> entries;
    entries.push_back(std::move(gadgets));
    entries.push_back(std::move(background));
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoData_CustomControls() {
    constexpr uint32_t kArrow = EF_CLICKABLE | EF_AUTO_REPEAT;
    LayoutDesc layout;
    // "VScroll": up arrow, the track (id 1, which receives the standard thumb), down arrow.
    layout.elements.push_back(Element(UIID_VSCROLL_UP, {0, 0, -1, 17}, kArrow, 33));
    layout.elements.push_back(Element(1, {0, 18, -1, -19}, kArrow | EF_TILE, 24));
    layout.elements.push_back(Element(UIID_VSCROLL_DOWN, {0, -18, -1, -1}, kArrow, 36));
    layout.windows.push_back(Window("VScroll", 0, 3));
    // "HScroll": left arrow, the track with the thumb (id -17), right arrow.
    layout.elements.push_back(Element(UIID_HSCROLL_LEFT, {0, 0, 17, -1}, kArrow, 39));
    ElementTemplate track = Element(UIID_HSCROLL, {18, 0, -19, -1}, kArrow | EF_TILE, 28);
    // Index 6 is the thumb pushed three lines below. Elements are numbered by push order, so
    // inserting one earlier shifts this index and every later window's first index.
    track.firstChild = 6;
    track.childCount = 1;
    layout.elements.push_back(track);
    layout.elements.push_back(Element(UIID_HSCROLL_RIGHT, {-18, 0, -1, -1}, kArrow, 42));
    layout.elements.push_back(Element(UIID_HSCROLL_THUMB, {0, 0, 9, -1}, EF_CLICKABLE, 46));
    // HScroll counts only elements 3 to 5, and the thumb at 6 is reached only as the track's
    // child.
    layout.windows.push_back(Window("HScroll", 3, 3));
    // "WindowBorder": four tiled edges.
    layout.elements.push_back(Element(0, {0, 0, -1, 3}, EF_TILE, 1));
    layout.elements.push_back(Element(1, {-4, 0, -1, -1}, EF_TILE, 7));
    layout.elements.push_back(Element(2, {0, -4, -1, -1}, EF_TILE, 14));
    layout.elements.push_back(Element(3, {0, 0, 3, -1}, EF_TILE, 4));
    layout.windows.push_back(Window("WindowBorder", 7, 4));
    return Ui_WriteLayout(layout);
}

std::vector<uint8_t> DemoData_CursorBank() {
    SpriteEntryImage cursors;
    cursors.name = "cursors";
    cursors.rleFrames.push_back(PointerFrame());
    cursors.rleFrames.push_back(DemoSprites_Solid(kDemoCursorWidth, kDemoCursorHeight, kDemoCursorOutline));
    std::vector<SpriteEntryImage> entries;
    entries.push_back(std::move(cursors));
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoData_CursorAnims() {
    // Shape n: animation node n, its one frame node at n + shapes, its leaf at n + 2 x shapes.
    constexpr size_t kShapes = kDemoCursorShapes;
    AnimBank bank;
    bank.nodes.assign(3 * kShapes, AnimNode{});
    bank.animCount = kDemoCursorShapes;
    for (size_t n = 0; n < kShapes; ++n) {
        // These pointers point into the vector filled by assign, which must not be resized
        // afterwards or they dangle.
        AnimNode* nodes = bank.nodes.data();
        for (size_t k = 0; k < 3; ++k)
            nodes[n + k * kShapes].next = nodes[n + k * kShapes].prev = &nodes[n + k * kShapes];
        nodes[n].firstChild = &nodes[n + kShapes];
        nodes[n].childCount = 1;
        nodes[n].ticks = 1;
        nodes[n + kShapes].firstChild = &nodes[n + 2 * kShapes];
        nodes[n + kShapes].childCount = 1;
        nodes[n + kShapes].ticks = 1;
        AnimNode& leaf = nodes[n + 2 * kShapes];
        leaf.flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
        // Shape 3, the wait cursor, shows bank frame 1 (the solid block), and every other shape
        // shows frame 0, the pointer.
        leaf.frameIndex = n == 3 ? 1 : 0;
    }
    return Anim_WriteBank(bank, ANIM_MAGIC_AB01);
}

bool DemoData_WritePalette() {
    // The folder result is ignored, so only the palette write decides success.
    File_CreateFolder("data");
    return Pal_WritePalette("data/palette.dat", DemoData_Palette());
}

bool DemoData_WriteColourTables() {
    Palette palette = DemoData_Palette();
    // Both tables come from the same palette, and the blend table is built only if the shade table
    // was written.
    return Pal_WriteColourTable("data/fade.dat", Pal_BuildShadeTable(palette)) &&
           Pal_WriteColourTable("data/trans.dat", Pal_BuildBlendTable(palette));
}

bool DemoData_WriteSineTable() {
    File_CreateFolder("Data");
    return !Math_WriteSineTable(256, "Data/SinTable.dat").empty();
}

bool DemoData_WriteConfig() { return File_Write(kConfigPath, Cfg_EncodeStartRecord()); }

bool DemoData_WriteGuiFiles() {
    File_CreateFolder("data");
    // Files are written in this order, and writing stops at the first empty build or failed write.
    return WriteBytes(kGuiBankPath, DemoData_ComponentsBank()) &&
           WriteBytes(kSharedLayoutPath, DemoData_CustomControls()) &&
           WriteBytes(kCursorBankPath, DemoData_CursorBank()) && WriteBytes("data/cursors.AnB", DemoData_CursorAnims());
}
