#include "tools/demo_sailing_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "runtime/campaign_map.h"
#include "runtime/tuning.h"
#include "tools/demo_campaign.h"
#include "tools/demo_sprites.h"

namespace {
constexpr double kTurn = 6.283185307179586;

using Canvas = DemoCanvas;

SpriteEntryImage Entry(const char* name, std::vector<RleFrameImage> frames) {
    SpriteEntryImage entry;
    entry.name = name;
    entry.rleFrames = std::move(frames);
    return entry;
}

SpriteEntryImage Solid(const char* name, int32_t count, int32_t width, int32_t height, uint8_t first) {
    std::vector<RleFrameImage> frames;
    for (int32_t i = 0; i < count; ++i)
        frames.push_back(Canvas(width, height, static_cast<uint8_t>(first + i)).Frame());
    return Entry(name, std::move(frames));
}

// A pointer per bearing byte round a disc: the dial markers and the wind marker.
SpriteEntryImage Pointers(const char* name, int32_t side, double radius, uint8_t body, uint8_t tip) {
    std::vector<RleFrameImage> frames;
    const double c = (side - 1) / 2.0;
    for (int32_t b = 0; b < 256; ++b) {
        Canvas canvas(side, side);
        canvas.Disc(c, c, radius, body);
        canvas.Ray(c, c, b, 0, c, tip);
        frames.push_back(canvas.Frame());
    }
    return Entry(name, std::move(frames));
}

// The flag of a nation (0..4) or a signal (5..11); `wave` shifts its folds.
Canvas FlagPicture(int32_t flag, int32_t wave, int32_t width, int32_t height) {
    Canvas canvas(width, height);
    const uint8_t ground = static_cast<uint8_t>(60 + 18 * flag);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool fold = ((x + wave * 3) / 4) % 2 == 0 && x > 1;
            const bool mark = flag < 5 ? (x == width / 3 || y == height / 2) : ((x / 3 + y / 3 + flag) % 2 == 0);
            canvas.Set(x, y, static_cast<uint8_t>((mark ? 240 : ground) - (fold ? 6 : 0)));
        }
    }
    return canvas;
}

SpriteEntryImage ButtonPictures() {
    std::vector<RleFrameImage> frames;
    Canvas normal(20, 20, 110);
    normal.Rect(2, 2, 17, 17, 130);
    Canvas pressed(20, 20, 200);
    pressed.Rect(2, 2, 17, 17, 170);
    frames.push_back(normal.Frame());
    frames.push_back(pressed.Frame());
    for (int32_t flag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        Canvas button(20, 20, 110);
        const Canvas picture = FlagPicture(flag, 0, 16, 12);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 16; ++x) button.Set(x + 2, y + 4, picture.pixels[static_cast<size_t>(y * 16 + x)]);
        frames.push_back(button.Frame());
    }
    return Entry("buttons", std::move(frames));
}

// Sky over a sea whose waves grow with the wind band.
SpriteEntryImage Strips() {
    std::vector<RleFrameImage> frames;
    for (int32_t band = 0; band < kDemoWindBands; ++band) {
        Canvas canvas(kDemoStripWidth, kDemoFlagBoxHeight);
        for (int32_t y = 0; y < kDemoFlagBoxHeight; ++y) {
            for (int32_t x = 0; x < kDemoStripWidth; ++x) {
                const double wave = std::sin((x + band * 5) * kTurn / kDemoStripWidth * 2) * (1 + band / 2.0);
                const bool sea = y > 56 + wave;
                canvas.Set(x, y, static_cast<uint8_t>(sea ? 150 + band : 210 - y / 4 - ((x + y) % 9 == 0 ? band : 0)));
            }
        }
        frames.push_back(canvas.Frame());
    }
    return Entry("strips", std::move(frames));
}

SpriteEntryImage Gauge() {
    std::vector<RleFrameImage> frames;
    for (int32_t level = 0; level < kDemoGaugeFrames; ++level) {
        Canvas canvas(16, 81, 50);
        canvas.Rect(2, 80 - 8 * (level + 1), 13, 79, 230);
        frames.push_back(canvas.Frame());
    }
    return Entry("gauge", std::move(frames));
}

SpriteEntryImage Chart() {
    Canvas canvas(kDemoChartWidth, kDemoChartHeight);
    for (int32_t y = 0; y < kDemoChartHeight; ++y)
        for (int32_t x = 0; x < kDemoChartWidth; ++x)
            canvas.Set(x, y,
                       DemoCampaign_IsLand(x * kSeaMaskWidth / kDemoChartWidth, y * kSeaMaskHeight / kDemoChartHeight)
                           ? 90
                           : 150);
    return Entry("chart", {canvas.Frame()});
}

SpriteEntryImage Backdrop() {
    Canvas canvas(800, 600, 36);
    canvas.Rect(0, 0, 555, 555, 24);
    canvas.Rect(572, 0, 574, 599, 70);
    return Entry("backdrop", {canvas.Frame()});
}

using Part = DemoAnimPart;
using AnimSpec = DemoAnimSpec;

constexpr int32_t kShipSide = 33;
constexpr int32_t kShipFlagWidth = 8;
constexpr uint8_t kBatteredColour = 16;
// A flag hangs from the mast's top at the class's flag height, at most 27 pixels, and is 16 high.
constexpr int32_t kMastPoleWidth = 2;
constexpr int32_t kMastPoleHeight = 44;
constexpr uint8_t kMastColour = 40;
constexpr uint16_t kMastEntry = 1;

// A hull along the heading with its masts' sails across it; far ships are drawn lighter.
Canvas ShipPicture(int32_t shipClass, int32_t sector, bool far) {
    Canvas canvas(kShipSide, kShipSide);
    const double c = (kShipSide - 1) / 2.0;
    const double a = sector * 16 * kTurn / 256;
    const double length = 15 - 1.5 * shipClass;
    const double beam = 5 - 0.5 * shipClass;
    const int32_t masts = shipClass < 2 ? 3 : (shipClass < 4 ? 2 : 1);
    for (int32_t y = 0; y < kShipSide; ++y) {
        for (int32_t x = 0; x < kShipSide; ++x) {
            const double u = (x - c) * std::sin(a) - (y - c) * std::cos(a);
            const double v = (x - c) * std::cos(a) + (y - c) * std::sin(a);
            const bool hull = (u * u) / (length * length) + (v * v) / (beam * beam) <= 1;
            bool sail = false;
            for (int32_t m = 0; m < masts; ++m) {
                const double at = length * (0.5 - (m + 0.5) / masts) * 0.9;
                sail = sail || (std::abs(u - at) < 1.2 && std::abs(v) < beam + 3);
            }
            if (sail)
                canvas.Set(x, y, far ? 215 : 235);
            else if (hull)
                canvas.Set(x, y, static_cast<uint8_t>((far ? 90 : 64) + 4 * shipClass));
        }
    }
    return canvas;
}

// The battle view shows 16 world units a pixel across and 32 down. A class's battle picture is
// its hull outline at that scale, so that a ship is seen, and clicked, where it lies and touches
// another where the two hulls meet.
constexpr int32_t kBattleUnitsX = 16;
constexpr int32_t kBattleUnitsY = 32;

int32_t BattleHalfLength(int32_t shipClass) {
    const TuningBlock& tuning = Tune_Defaults();
    return shipClass < 6 ? tuning.hullHalfLength[static_cast<size_t>(shipClass)] : tuning.boatHalfLength;
}

int32_t BattlePictureSide(int32_t shipClass) { return 2 * (BattleHalfLength(shipClass) / kBattleUnitsX) + 1; }

Canvas BattleShipPicture(int32_t shipClass, int32_t sector) {
    const TuningBlock& tuning = Tune_Defaults();
    const double length = BattleHalfLength(shipClass);
    const double beam = shipClass < 6 ? tuning.hullHalfWidth[static_cast<size_t>(shipClass)] : tuning.boatHalfWidth;
    const int32_t side = BattlePictureSide(shipClass);
    Canvas canvas(side, side);
    const double c = (side - 1) / 2.0;
    const double a = sector * 16 * kTurn / 256;
    const int32_t masts = shipClass < 2 ? 3 : (shipClass < 4 ? 2 : shipClass < 6 ? 1 : 0);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const double wx = (x - c) * kBattleUnitsX;
            const double wy = (y - c) * kBattleUnitsY;
            const double u = wx * std::sin(a) - wy * std::cos(a);
            const double v = wx * std::cos(a) + wy * std::sin(a);
            if ((u * u) / (length * length) + (v * v) / (beam * beam) > 1) continue;
            bool sail = false;
            for (int32_t m = 0; m < masts; ++m) {
                const double at = length * (0.5 - (m + 0.5) / masts) * 0.9;
                sail = sail || std::abs(u - at) < 40;
            }
            canvas.Set(x, y, static_cast<uint8_t>(sail ? 235 : 64 + 4 * shipClass));
        }
    }
    return canvas;
}

// A part's damage pictures follow its own frame: every few pixels of the ship go dark, more of
// them at the second stage.
void Batter(Canvas& picture, int32_t stage) {
    if (stage == 0) return;
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            if (picture.pixels[static_cast<size_t>(y * picture.width + x)] != 0 && (x * 7 + y * 3) % (5 - stage) == 0)
                picture.Set(x, y, kBatteredColour);
}

// The mast that a sailing ship's flag flies from: a pole rising from the ship's middle, dented at
// the first damage stage and broken off at the second.
SpriteEntryImage MastPoles() {
    std::vector<RleFrameImage> frames;
    for (int32_t stage = 0; stage < kDamageStages; ++stage) {
        Canvas pole(kMastPoleWidth, kMastPoleHeight);
        const int32_t top = stage == 2 ? kMastPoleHeight / 2 : 0;
        for (int32_t y = top; y < kMastPoleHeight; ++y)
            for (int32_t x = 0; x < kMastPoleWidth; ++x)
                pole.Set(x, y, stage == 1 && y % 5 == 0 ? kBatteredColour : kMastColour);
        frames.push_back(pole.Frame());
    }
    return Entry("mast", std::move(frames));
}
}  // namespace

std::vector<uint8_t> DemoSailing_ScreenBank() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(ButtonPictures());
    entries.push_back(Strips());
    entries.push_back(Gauge());
    entries.push_back(Pointers("wind", 13, 3, 200, 250));
    entries.push_back(Solid("mast", 1, 3, 56, 70));
    entries.push_back(Chart());
    std::vector<RleFrameImage> pictures;
    for (int32_t k = 0; k < 5; ++k) {
        Canvas canvas(40, 40, static_cast<uint8_t>(100 + 25 * k));
        canvas.Disc(19.5, 19.5, 8 + 2 * k, static_cast<uint8_t>(220 - 20 * k));
        pictures.push_back(canvas.Frame());
    }
    entries.push_back(Entry("pictures", std::move(pictures)));
    entries.push_back(Solid("position", 1, 5, 5, 250));
    entries.push_back(Backdrop());
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoSailing_FlagSprites() {
    std::vector<RleFrameImage> frames;
    for (int32_t flag = 0; flag < kDemoFlagAnims; ++flag)
        for (int32_t wave = 0; wave < 3; ++wave) frames.push_back(FlagPicture(flag, wave, 24, 16).Frame());
    return Sprite_WriteBank01(std::vector<SpriteEntryImage>{Entry("flags", std::move(frames))});
}

// Each flag waves through three frames, hanging from its top-left corner.
std::vector<uint8_t> DemoSailing_FlagAnims() {
    std::vector<AnimSpec> anims;
    for (int32_t flag = 0; flag < kDemoFlagAnims; ++flag) {
        AnimSpec anim;
        for (int32_t wave = 0; wave < 3; ++wave) anim.push_back({0, static_cast<uint16_t>(flag * 3 + wave), 0, 0});
        anims.push_back(anim);
    }
    return DemoSprites_WriteAnims(anims, 6);
}

std::vector<uint8_t> DemoSailing_ShipSprites() {
    std::vector<RleFrameImage> ships;
    for (int32_t shipClass = 0; shipClass < kDemoShipClasses; ++shipClass)
        for (int32_t sector = 0; sector < 16; ++sector)
            for (bool far : {false, true}) ships.push_back(ShipPicture(shipClass, sector, far).Frame());
    std::vector<RleFrameImage> flags;
    for (int32_t side = 0; side < 5; ++side) flags.push_back(FlagPicture(side, 0, kShipFlagWidth, 6).Frame());
    std::vector<SpriteEntryImage> entries;
    entries.push_back(Entry("ships", std::move(ships)));
    entries.push_back(Entry("flags", std::move(flags)));
    return Sprite_WriteBank01(entries);
}

// Frame 0 of a ship is the near picture, frame 1 the far one; a nation's flag flies above it.
std::vector<uint8_t> DemoSailing_ShipAnims() {
    std::vector<AnimSpec> anims;
    constexpr int32_t kOffset = -(kShipSide / 2);
    for (int32_t n = 0; n < kDemoShipClasses * 16; ++n)
        anims.push_back({{0, static_cast<uint16_t>(2 * n), kOffset, kOffset},
                         {0, static_cast<uint16_t>(2 * n + 1), kOffset, kOffset}});
    for (int32_t side = 0; side < 5; ++side) anims.push_back({{1, static_cast<uint16_t>(side), 4, -20}});
    return DemoSprites_WriteAnims(anims, 8);
}

std::vector<uint8_t> DemoShips_ClassSprites(int32_t shipClass) {
    std::vector<RleFrameImage> frames;
    for (int32_t sector = 0; sector < 16; ++sector) {
        for (int32_t stage = 0; stage < kDamageStages; ++stage) {
            Canvas picture = BattleShipPicture(shipClass, sector);
            Batter(picture, stage);
            frames.push_back(picture.Frame());
        }
    }
    std::vector<SpriteEntryImage> entries{Entry("ship", std::move(frames))};
    if (shipClass < kDemoShipClasses) entries.push_back(MastPoles());
    return Sprite_WriteBank01(entries);
}

namespace {
// The pixel of a ship's picture, from its middle, at a point along (u) and across (v) the hull of
// a ship drawn at picture sector `sector` of 16.
DemoAnimPart HullPoint(int32_t sector, double u, double v) {
    const double a = sector * 16 * kTurn / 256;
    const double wx = u * std::sin(a) + v * std::cos(a);
    const double wy = -u * std::cos(a) + v * std::sin(a);
    return {0, 0, static_cast<int32_t>(std::lround(wx / kBattleUnitsX)),
            static_cast<int32_t>(std::lround(wy / kBattleUnitsY))};
}

// The points where the ship drawing puts a sailing ship's overlays: each mast four times (its
// fire takes the third and fourth pair of the mast's overlays), and each gun deck once for its
// fire (61..66) and once for the shots' blasts (71..76); decks 0, 2 and 4 lie aft, amidships and
// forward on one side, 1, 3 and 5 on the other.
DemoFrame ClassAnchors(int32_t shipClass, int32_t sector) {
    constexpr int32_t kMastAnchor = 51;
    constexpr int32_t kDeckFireAnchor = 61;
    constexpr int32_t kDeckBlastAnchor = 71;
    const double length = BattleHalfLength(shipClass);
    const double beam = Tune_Defaults().hullHalfWidth[static_cast<size_t>(shipClass)];
    const int32_t masts = shipClass < 2 ? 3 : (shipClass < 4 ? 2 : 1);
    DemoFrame anchors;
    for (int32_t mast = 0; mast < 3; ++mast) {
        const double at = length * (0.5 - (std::min(mast, masts - 1) + 0.5) / masts) * 0.9;
        for (int32_t pair = 0; pair < 4; ++pair)
            anchors.push_back({HullPoint(sector, at + 16 * (pair % 2), 0), kMastAnchor + mast, ANIM_KIND_LIST});
    }
    for (int32_t deck = 0; deck < 6; ++deck) {
        const DemoAnimPart point = HullPoint(sector, length * 0.5 * (deck / 2 - 1), beam * (deck % 2 ? 0.5 : -0.5));
        anchors.push_back({point, kDeckFireAnchor + deck, ANIM_KIND_LIST});
        anchors.push_back({point, kDeckBlastAnchor + deck, ANIM_KIND_LIST});
    }
    return anchors;
}
}  // namespace

std::vector<uint8_t> DemoShips_ClassAnims(int32_t shipClass) {
    const int32_t side = BattlePictureSide(shipClass);
    const int32_t offset = -(side / 2);
    // The frames' own offset puts a ship's depth key at its picture's bottom, so that the battle
    // view draws it after the ground strips it stands over. The whole picture is the first gun
    // deck's part, so it shows that deck's damage; a sailing ship's overlays follow it.
    std::vector<DemoAnim> anims;
    for (int32_t sector = 0; sector < 64; ++sector) {
        DemoFrame frame = {{{0, static_cast<uint16_t>(sector / 4 * kDamageStages), offset, offset}, kShipClassPartTag}};
        if (shipClass < 6) {
            frame.push_back({{kMastEntry, 0, -kMastPoleWidth, -kMastPoleHeight}, kShipMastPartTag});
            const DemoFrame anchors = ClassAnchors(shipClass, sector / 4);
            frame.insert(frame.end(), anchors.begin(), anchors.end());
        }
        anims.push_back({{frame}, 8, ANIM_LOOP, 0, side});
    }
    return DemoSprites_WriteAnimBank(anims);
}

std::vector<uint8_t> DemoSailing_MainSprites() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(Solid("sparkle", 1, 3, 3, 250));
    entries.push_back(Solid("scenery", 4, 9, 9, 120));
    entries.push_back(Pointers("course", 15, 4, 230, 250));
    entries.push_back(Pointers("heading", 15, 3, 180, 250));
    entries.push_back(Pointers("town", 17, 7, 40, 200));
    // Entries 5..11: the sea creatures, a dark back that rolls through four frames.
    for (int32_t kind = 0; kind < 7; ++kind) {
        std::vector<RleFrameImage> frames;
        for (int32_t roll = 0; roll < 4; ++roll) {
            Canvas canvas(11, 7);
            canvas.Disc(5, 3.5 + (roll == 3 ? 1 : 0), 1.5 + roll % 3 + kind % 2, static_cast<uint8_t>(30 + 6 * kind));
            frames.push_back(canvas.Frame());
        }
        entries.push_back(Entry("creature", std::move(frames)));
    }
    entries.push_back(Pointers("fleet", 15, 5, 100, 250));
    return Sprite_WriteBank01(entries);
}

// Animation 0 a glint, 1..16 the sea creatures over the seven creature entries.
std::vector<uint8_t> DemoSailing_MainAnims() {
    std::vector<AnimSpec> anims = {{{0, 0, -1, -1}}};
    for (int32_t n = 1; n <= kDemoCreatureAnims; ++n) {
        AnimSpec anim;
        const auto entry = static_cast<uint16_t>(5 + n % 7);
        for (uint16_t roll = 0; roll < 4; ++roll) anim.push_back({entry, roll, -5, -3});
        anims.push_back(anim);
    }
    // A creature leaves the sea when its animation stops: it plays once.
    return DemoSprites_WriteAnims(anims, 10, 0);
}

// Entry 0: a beach; entry 1: a mountain.
std::vector<uint8_t> DemoSailing_MountainSprites() {
    Canvas beach(30, 14);
    beach.Disc(14.5, 6.5, 6.5, 140);
    beach.Disc(10, 6.5, 5, 146);
    Canvas mountain(40, 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            if (std::abs(x - 20) * 3 <= y * 2)
                mountain.Set(x, y, static_cast<uint8_t>(y < 8 ? 245 : 70 + (x > 20 ? 12 : 0)));
    std::vector<SpriteEntryImage> entries;
    entries.push_back(Entry("beach", {beach.Frame()}));
    entries.push_back(Entry("mountain", {mountain.Frame()}));
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoSailing_MountainAnims() {
    return DemoSprites_WriteAnims({{{0, 0, -15, -7}}, {{1, 0, -20, -24}}}, 1);
}

// Four town pictures: a few houses round a fort.
std::vector<uint8_t> DemoSailing_TownIconSprites() {
    std::vector<RleFrameImage> frames;
    for (int32_t k = 0; k < 4; ++k) {
        Canvas canvas(32, 24);
        canvas.Rect(12, 8, 20, 20, 60);
        for (int32_t h = 0; h < 3 + k; ++h)
            canvas.Rect(2 + 7 * (h % 4), 14 + 5 * (h / 4) - (h % 2) * 10, 6 + 7 * (h % 4),
                        18 + 5 * (h / 4) - (h % 2) * 10, 230);
        frames.push_back(canvas.Frame());
    }
    return Sprite_WriteBank01(std::vector<SpriteEntryImage>{Entry("towns", std::move(frames))});
}

std::vector<uint8_t> DemoSailing_TownIconAnims() {
    std::vector<AnimSpec> anims;
    for (uint16_t k = 0; k < 4; ++k) anims.push_back({{0, k, -16, -12}});
    return DemoSprites_WriteAnims(anims, 1);
}

std::vector<uint8_t> DemoSprites_WriteAnims(const std::vector<DemoAnimSpec>& anims, int32_t ticks, uint16_t flags,
                                            int32_t frameY, int32_t partTag) {
    std::vector<DemoAnim> list;
    for (const DemoAnimSpec& spec : anims) {
        DemoAnim anim{{}, ticks, flags, 0, frameY};
        for (const DemoAnimPart& part : spec) anim.frames.push_back({{part, partTag}});
        list.push_back(std::move(anim));
    }
    return DemoSprites_WriteAnimBank(list);
}

// The nodes lie as the reader wants them: the animations first, then every frame, then every
// part, the children of one node side by side.
std::vector<uint8_t> DemoSprites_WriteAnimBank(const std::vector<DemoAnim>& anims) {
    size_t frameCount = 0;
    size_t partCount = 0;
    for (const DemoAnim& anim : anims) {
        frameCount += anim.frames.size();
        for (const DemoFrame& frame : anim.frames) partCount += frame.size();
    }
    AnimBank bank;
    bank.nodes.assign(anims.size() + frameCount + partCount, AnimNode{});
    bank.animCount = static_cast<int32_t>(anims.size());
    AnimNode* nodes = bank.nodes.data();
    size_t frameAt = anims.size();
    size_t partAt = anims.size() + frameCount;
    for (size_t a = 0; a < anims.size(); ++a) {
        const DemoAnim& spec = anims[a];
        const size_t n = spec.frames.size();
        AnimNode& anim = nodes[a];
        anim.next = anim.prev = &anim;
        if (n > 0) anim.firstChild = &nodes[frameAt];
        anim.childCount = static_cast<int32_t>(n);
        anim.ticks = 1;
        anim.flags = spec.flags;
        anim.tag = spec.tag;
        for (size_t f = 0; f < n; ++f) {
            AnimNode& frame = nodes[frameAt + f];
            frame.next = &nodes[frameAt + (f + 1) % n];
            frame.prev = &nodes[frameAt + (f + n - 1) % n];
            frame.ticks = spec.ticks;
            frame.y = spec.frameY;
            const DemoFrame& parts = spec.frames[f];
            frame.firstChild = &nodes[partAt];
            frame.childCount = static_cast<int32_t>(parts.size());
            for (size_t p = 0; p < parts.size(); ++p) {
                AnimNode& leaf = nodes[partAt + p];
                leaf.next = &nodes[partAt + (p + 1) % parts.size()];
                leaf.prev = &nodes[partAt + (p + parts.size() - 1) % parts.size()];
                leaf.flags = parts[p].flags;
                leaf.tag = parts[p].tag;
                leaf.entryIndex = parts[p].at.entry;
                leaf.frameIndex = parts[p].at.frame;
                leaf.x = parts[p].at.x;
                leaf.y = parts[p].at.y;
            }
            partAt += parts.size();
        }
        frameAt += n;
    }
    return Anim_WriteBank(bank, ANIM_MAGIC_AB01);
}
