#include "tools/demo_battle_icons.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/text.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sailing_art.h"
#include "tools/demo_sprites.h"

namespace {
constexpr int32_t kFigureFrames = 8;
constexpr int32_t kInfoAnimCount = 10;
constexpr uint16_t kIconEntry = 1;

constexpr uint8_t kSky = 200;
constexpr uint8_t kSea = 136;
constexpr uint8_t kHull = 40;
constexpr uint8_t kMast = 30;
constexpr uint8_t kSail = 250;
constexpr uint8_t kRope = 12;
constexpr uint8_t kMan = 16;
constexpr uint8_t kShore = 110;
constexpr uint8_t kCaptionBand = 28;
// The scene above the caption band, the waterline in it.
constexpr int32_t kSceneHeight = 30;
constexpr int32_t kWaterline = 20;

// Sky, sea and the caption's dark band with the word centred on it in the font's ink.
DemoCanvas IconGround(std::string_view caption) {
    DemoCanvas canvas(kDemoPopupIconWidth, kDemoPopupIconHeight, kSky);
    canvas.Rect(0, kWaterline, kDemoPopupIconWidth - 1, kSceneHeight, kSea);
    canvas.Rect(0, kSceneHeight + 1, kDemoPopupIconWidth - 1, kDemoPopupIconHeight - 1, kCaptionBand);
    const std::string text = Text_ToCp1252(caption);
    const auto width = static_cast<int32_t>(text.size()) * (kDemoFontWidth + 1) - 1;
    DemoFont_Write(canvas.pixels, canvas.width, canvas.height, (canvas.width - width) / 2, kSceneHeight + 2, text);
    return canvas;
}

// A ship abeam, from `left`, `length` pixels long: the hull tapering to the keel under the
// waterline, one mast with its sail edged dark against the sky.
void Ship(DemoCanvas& canvas, int32_t left, int32_t length) {
    const int32_t deck = kWaterline - 4;
    for (int32_t y = deck; y <= kWaterline + 4; ++y) {
        const int32_t inset = (y - deck) / 2;
        canvas.Rect(left + inset, y, left + length - 1 - inset, y, kHull);
    }
    const int32_t mast = left + length / 2;
    canvas.Rect(mast, 1, mast, deck - 1, kMast);
    canvas.Rect(mast - 7, 2, mast + 7, deck - 3, kMast);
    canvas.Rect(mast - 6, 3, mast + 6, deck - 4, kSail);
}

// A line of rope between two points, three pixels thick so that it reads at a glance.
void Rope(DemoCanvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int32_t steps = 4 * (x1 > x0 ? x1 - x0 : x0 - x1) + 4 * (y1 > y0 ? y1 - y0 : y0 - y1) + 1;
    for (int32_t i = 0; i <= steps; ++i) {
        const int32_t x = x0 + (x1 - x0) * i / steps;
        const int32_t y = y0 + (y1 - y0) * i / steps;
        canvas.Rect(x, y, x, y + 2, kRope);
    }
}

// Two hulls side by side, lashed by a grappling line with its hook over the right-hand rail; the
// line sags, then is hauled taut.
RleFrameImage Grappled(bool taut) {
    DemoCanvas canvas = IconGround("ABORDAGE");
    Ship(canvas, 2, 32);
    Ship(canvas, 38, 32);
    const int32_t rail = kWaterline - 5;
    const int32_t sag = taut ? 0 : 4;
    Rope(canvas, 30, rail, 36, rail + sag);
    Rope(canvas, 36, rail + sag, 42, rail);
    canvas.Rect(41, rail - 4, 43, rail + 2, kRope);
    canvas.Rect(44, rail - 4, 46, rail - 2, kRope);
    return canvas.Frame();
}

// A man (head and body) standing on a point of the plank.
void Man(DemoCanvas& canvas, int32_t x, int32_t feet) {
    canvas.Rect(x, feet - 8, x + 2, feet - 6, kMan);
    canvas.Rect(x - 1, feet - 5, x + 3, feet, kMan);
}

// Two hulls with a plank between them and a man walking it from left to right.
RleFrameImage Transfer(int32_t step) {
    DemoCanvas canvas = IconGround("TRANSFERT");
    Ship(canvas, 2, 30);
    Ship(canvas, 40, 30);
    const int32_t rail = kWaterline - 5;
    canvas.Rect(26, rail, 45, rail + 1, kRope);
    Man(canvas, 25 + 7 * step, rail - 1);
    return canvas.Frame();
}

// A ship off a shore with a boat rowing in between.
RleFrameImage Landing(int32_t step) {
    DemoCanvas canvas = IconGround("DÉBARQUER");
    Ship(canvas, 2, 30);
    for (int32_t y = kWaterline - 6; y <= kSceneHeight; ++y)
        canvas.Rect(58 - (y - kWaterline + 6), y, kDemoPopupIconWidth - 1, y, kShore);
    const int32_t boat = 36 + 4 * step;
    canvas.Rect(boat, kWaterline, boat + 9, kWaterline + 2, kHull);
    Man(canvas, boat + 4, kWaterline - 1);
    return canvas.Frame();
}

// The icons' frames in entry 1, where the animations below find them.
struct IconFrames {
    int32_t animation;
    std::vector<RleFrameImage> frames;
};
std::vector<IconFrames> Icons() {
    return {{DEMO_ICON_LANDING, {Landing(0), Landing(1), Landing(2)}},
            {DEMO_ICON_GRAPPLED, {Grappled(false), Grappled(true)}},
            {DEMO_ICON_TRANSFER, {Transfer(0), Transfer(1), Transfer(2)}}};
}
}  // namespace

std::vector<uint8_t> DemoBattle_InfoSprites(uint8_t figureColour) {
    SpriteEntryImage icons;
    icons.name = "icons";
    for (IconFrames& icon : Icons())
        for (RleFrameImage& frame : icon.frames) icons.rleFrames.push_back(std::move(frame));
    return Sprite_WriteBank01(std::vector<SpriteEntryImage>{
        DemoSprites_Frames("figure", kFigureFrames, 6, 14, figureColour), std::move(icons)});
}

std::vector<uint8_t> DemoBattle_InfoAnims() {
    // The boarding party's actions play once: a boarding waits for the first to end before the
    // fight begins, and for the won or lost one before it ends.
    std::vector<DemoAnim> anims;
    for (int32_t n = 0; n < kInfoAnimCount; ++n) {
        const DemoFramePart figure{{0, static_cast<uint16_t>(n % kFigureFrames), -3, -14}};
        anims.push_back({{DemoFrame{figure}}, 4, 0});
    }
    uint16_t frame = 0;
    for (const IconFrames& icon : Icons()) {
        DemoAnim& anim = anims[static_cast<size_t>(icon.animation)];
        anim = {{}, 12, ANIM_LOOP};
        for (size_t i = 0; i < icon.frames.size(); ++i)
            anim.frames.push_back(DemoFrame{DemoFramePart{{kIconEntry, frame++, 0, 0}}});
    }
    return DemoSprites_WriteAnimBank(anims);
}
