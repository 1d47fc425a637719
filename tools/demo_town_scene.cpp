#include "tools/demo_town_scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "landbattle/building_draw.h"
#include "landbattle/building_looks.h"
#include "runtime/building_outlines.h"
#include "runtime/geo_shape.h"
#include "tools/demo_sailing_art.h"
#include "tools/demo_sprites.h"

namespace {
constexpr uint8_t kInk = 16;
constexpr uint8_t kWindow = 40;
constexpr uint8_t kChimney = 32;
constexpr uint8_t kWall = 150;
constexpr uint8_t kDamagedWall = 96;
constexpr uint8_t kDamagedRoof = 64;
constexpr uint8_t kRubble = 72;
constexpr uint8_t kRubbleDark = 48;
constexpr uint8_t kStone = 136;
constexpr uint8_t kStoneTop = 176;
constexpr uint8_t kBanner = 230;
constexpr uint8_t kTrunk = 56;
constexpr uint8_t kLeaves = 100;
constexpr uint8_t kRock = 120;
constexpr uint8_t kBarrel = 88;
// The roofs of the nation looks: English, French, Spanish.
constexpr uint8_t kNationRoofs[] = {208, 112, 184};

// Part codes the town scene gives a meaning to.
constexpr int32_t kBodyPart = 0;
constexpr int32_t kTowerTopPart = 1;
constexpr int32_t kSmokeHotspot = 101;
constexpr int32_t kFlameHotspot = 301;
constexpr int32_t kCollapsePart = 501;
// The fort tower's turrets and banners, shown by the tower's part bits, and its mortar places by
// direction (north first, clockwise), shown by its mortar bits.
constexpr int32_t kTurretParts[] = {11, 12, 13};
constexpr int32_t kBannerParts[] = {14, 15};
constexpr int32_t kMortarParts[] = {5, 6, 7, 8, 9, 2, 3, 4};

constexpr int32_t kFacings = 8;
constexpr int32_t kWallFacings = 4;
constexpr size_t kBarrelSectors = 16;
constexpr int32_t kFrameTicks = 8;

enum class LookKind { House, Tower, Wall, WallEnd, Tree, Rock };
struct DemoLook {
    int16_t type;
    LookKind kind;
    int32_t side;    // the square outline's side, in battle pixels
    int32_t height;  // how far the walls rise on the screen
    uint8_t roof;    // 0: the nation's roof
};
// Every type the demo layouts place.
constexpr DemoLook kLooks[] = {
    {1, LookKind::House, 72, 20, 0},     // Barracks
    {5, LookKind::House, 64, 32, 0},     // Church
    {9, LookKind::House, 80, 28, 0},     // Governor
    {12, LookKind::House, 48, 16, 196},  // StreetHouse1
    {13, LookKind::House, 48, 16, 164},  // StreetHouse2
    {14, LookKind::House, 48, 18, 220},  // StreetHouse3
    {15, LookKind::House, 56, 18, 0},    // Tavern
    {16, LookKind::House, 56, 20, 240},  // TreasuryMed
    {20, LookKind::House, 80, 18, 124},  // ShipWright
    {39, LookKind::House, 72, 22, 168},  // WareHouse
    {45, LookKind::Wall, 16, 16, 0},     // TurretWall90
    {48, LookKind::Tower, 64, 40, 0},    // Turret
    {49, LookKind::WallEnd, 16, 16, 0},  // Turret2Wall_NSEW
    {104, LookKind::Rock, 0, 0, 0},      // Rock1
    {159, LookKind::Tree, 0, 0, 0},      // tree8
};
constexpr int kChurch = 5;
// A wall piece is as long as the distance at which it finds its neighbours.
constexpr int32_t kWallLength = 96;

// A box seen from above and the south: its top (width x depth) over its front (width x rise).
void DrawBox(DemoCanvas& c, int32_t left, int32_t top, int32_t width, int32_t depth, int32_t rise, uint8_t topColour,
             uint8_t frontColour) {
    const int32_t right = left + width - 1;
    const int32_t bottom = top + depth + rise - 1;
    c.Rect(left, top, right, bottom, kInk);
    c.Rect(left + 1, top + 1, right - 1, top + depth - 1, topColour);
    c.Rect(left + 1, top + depth + 1, right - 1, bottom - 1, frontColour);
}

// Clears the part of a picture that fell and leaves rubble at its foot.
void Ruin(DemoCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    c.Rect(left, top, right, bottom, 0);
    const int32_t heap = bottom - (bottom - top) / 3;
    c.Rect(left, heap, right, bottom, kRubble);
    for (int32_t y = heap; y <= bottom; y += 2)
        for (int32_t x = left + (y % 4) / 2; x <= right; x += 3) c.Set(x, y, kRubbleDark);
}

uint8_t RoofOf(const DemoLook& look, int style) { return look.roof ? look.roof : kNationRoofs[style]; }

// The church's bell tower stands on the left of the English roof, in the middle of the Spanish
// one and on the right of the French one.
void DrawBellTower(DemoCanvas& c, const DemoLook& look, int style) {
    constexpr int32_t kPlaces[] = {1, 5, 3};
    const int32_t width = look.side / 4;
    const int32_t left = look.side * kPlaces[style] / 8;
    DrawBox(c, left, 0, width, width / 2, look.side / 2 + look.height / 2 - width / 2, kStoneTop, kStone);
}

void DrawFront(DemoCanvas& c, const DemoLook& look, uint8_t colour) {
    const int32_t wallTop = look.side / 2;
    const int32_t door = look.side / 8;
    c.Rect(look.side / 2 - door / 2, wallTop + look.height / 2, look.side / 2 + door / 2, wallTop + look.height - 2,
           colour);
    for (int32_t x = look.side / 8; x + 4 < look.side - look.side / 8; x += look.side / 4)
        if (x + 4 < look.side / 2 - door || x > look.side / 2 + door)
            c.Rect(x, wallTop + 3, x + 3, wallTop + 6, colour);
}

// Variant 0 standing, 1 damaged (darker, its roof holed), 2 a heap of ruins. The fort tower is
// of stone.
RleFrameImage HousePicture(const DemoLook& look, int style, int variant) {
    DemoCanvas c(look.side, look.side / 2 + look.height);
    if (variant == 2) {
        Ruin(c, 0, look.side / 4, look.side - 1, c.height - 1);
        return c.Frame();
    }
    const bool tower = look.kind == LookKind::Tower;
    const bool damaged = variant == 1;
    const uint8_t roof = tower ? kStoneTop : RoofOf(look, style);
    DrawBox(c, 0, 0, look.side, look.side / 2, look.height, damaged ? kDamagedRoof : roof,
            damaged ? kDamagedWall
            : tower ? kStone
                    : kWall);
    if (look.type == kChurch) DrawBellTower(c, look, style);
    DrawFront(c, look, kWindow);
    if (damaged) {
        c.Disc(look.side * 2 / 3, look.side / 5, look.side / 7, 0);
        Ruin(c, 0, look.side / 2, look.side / 6, c.height - 1);
    }
    return c.Frame();
}

SpriteEntryImage Entry(const char* name, std::vector<RleFrameImage> frames) {
    SpriteEntryImage entry;
    entry.name = name;
    entry.rleFrames = std::move(frames);
    return entry;
}

SpriteEntryImage BoxEntry(const char* name, int32_t width, int32_t height, uint8_t colour) {
    DemoCanvas c(width, height, kInk);
    c.Rect(1, 1, width - 2, height - 2, colour);
    return Entry(name, {c.Frame()});
}

// A point part draws nothing: a fire point or the collapse's place.
SpriteEntryImage PointEntry() { return Entry("point", {DemoCanvas(1, 1).Frame()}); }

struct LookPart {
    uint16_t entry;
    uint16_t frame;
    int32_t x;
    int32_t y;
    int32_t code;
};
using LookFrame = std::vector<LookPart>;
// A look's frame with the lowest row its pictures draw, from the building's point.
struct LookAnim {
    LookFrame parts;
    int32_t lowestRow;
};

void LinkRing(AnimNode* first, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        first[i].next = &first[(i + 1) % count];
        first[i].prev = &first[(i + count - 1) % count];
    }
}

// The frame's own offset puts the look's depth key on the lowest row it draws: the land view
// draws a building after the ground strip its key falls in, and a key on its top let the later
// strips paint over the lower half of its walls and its door.
int32_t KeyOffset(const LookAnim& look) {
    int32_t top = INT32_MAX;
    for (const LookPart& part : look.parts) top = std::min(top, part.y);
    return look.lowestRow - top;
}

// Animation a shows looks[a], a frame of coded parts that stands still.
std::vector<uint8_t> WriteLookAnims(const std::vector<LookAnim>& looks) {
    size_t partCount = 0;
    for (const LookAnim& look : looks) partCount += look.parts.size();
    const size_t count = looks.size();
    AnimBank bank;
    bank.nodes.assign(2 * count + partCount, AnimNode{});
    bank.animCount = static_cast<int32_t>(count);
    AnimNode* nodes = bank.nodes.data();
    size_t partAt = 2 * count;
    for (size_t a = 0; a < count; ++a) {
        AnimNode& anim = nodes[a];
        AnimNode& frame = nodes[count + a];
        anim.next = anim.prev = &anim;
        anim.firstChild = &frame;
        anim.childCount = 1;
        anim.ticks = 1;
        anim.flags = ANIM_LOOP;
        frame.next = frame.prev = &frame;
        frame.firstChild = &nodes[partAt];
        frame.childCount = static_cast<int32_t>(looks[a].parts.size());
        frame.ticks = kFrameTicks;
        frame.y = KeyOffset(looks[a]);
        for (const LookPart& part : looks[a].parts) {
            AnimNode& leaf = nodes[partAt++];
            leaf.flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
            leaf.entryIndex = part.entry;
            leaf.frameIndex = part.frame;
            leaf.x = part.x;
            leaf.y = part.y;
            leaf.tag = part.code;
        }
        LinkRing(frame.firstChild, looks[a].parts.size());
    }
    return Anim_WriteBank(bank, ANIM_MAGIC_AB01);
}

struct LookFiles {
    std::vector<uint8_t> sprites;
    std::vector<uint8_t> anims;
};

enum HouseEntry : uint16_t { kBodyEntry, kChimneyEntry, kPointEntry, kFirstExtraEntry };

// The body centred on the building's point, two smoking chimneys that flames burst from, a fire
// point under the roof and the collapse's place at the foot.
LookAnim HouseFrame(const DemoLook& look) {
    const int32_t roofTop = -look.side / 4 - look.height;
    return {{{kBodyEntry, 0, -look.side / 2, roofTop, kBodyPart},
             {kChimneyEntry, 0, -look.side / 4, roofTop + 2, kFlameHotspot},
             {kChimneyEntry, 0, look.side / 4 - 4, roofTop + 4, kFlameHotspot},
             {kPointEntry, 0, 0, -look.height, kSmokeHotspot},
             {kPointEntry, 0, 0, 0, kCollapsePart}},
            roofTop + look.side / 2 + look.height - 1};
}

std::vector<SpriteEntryImage> HouseEntries(const DemoLook& look, int style) {
    std::vector<RleFrameImage> body;
    for (int variant = 0; variant < 3; ++variant) body.push_back(HousePicture(look, style, variant));
    return {Entry("body", std::move(body)), BoxEntry("chimney", 4, 6, kChimney), PointEntry()};
}

LookFiles HouseFiles(const DemoLook& look, int style) {
    return {Sprite_WriteBank01(HouseEntries(look, style)),
            WriteLookAnims(std::vector<LookAnim>(static_cast<size_t>(kFacings), HouseFrame(look)))};
}

enum TowerEntry : uint16_t { kTopEntry = kFirstExtraEntry, kTurretEntry, kBannerEntry, kMortarEntry };

RleFrameImage Battlements(int32_t width) {
    DemoCanvas c(width, 4, kInk);
    c.Rect(1, 1, width - 2, 2, kStoneTop);
    for (int32_t x = 2; x < width - 2; x += 6) c.Rect(x, 0, x + 2, 0, 0);
    return c.Frame();
}

// The tower's optional parts follow its top: the fire points and the collapse come first, so
// that a hidden part never hides them.
LookAnim TowerFrame(const DemoLook& look) {
    LookAnim tower = HouseFrame(look);
    LookFrame& parts = tower.parts;
    const int32_t roofTop = -look.side / 4 - look.height;
    parts.push_back({kTopEntry, 0, -look.side / 2, roofTop, kTowerTopPart});
    for (int32_t k = 0; k < 3; ++k)
        parts.push_back({kTurretEntry, 0, -look.side / 2 + 4 + k * (look.side / 2 - 8), roofTop - 8, kTurretParts[k]});
    for (int32_t k = 0; k < 2; ++k)
        parts.push_back({kBannerEntry, 0, -look.side / 2 + 2 + k * (look.side - 8), roofTop - 10, kBannerParts[k]});
    for (int32_t k = 0; k < 8; ++k) {
        const double a = k * 6.283185307179586 / 8;
        const auto x = static_cast<int32_t>(std::lround(std::sin(a) * (look.side / 2 - 6)));
        const auto y = static_cast<int32_t>(std::lround(-std::cos(a) * (look.side / 4 - 3)));
        parts.push_back({kMortarEntry, 0, x - 3, roofTop + look.side / 4 + y - 2, kMortarParts[k]});
    }
    return tower;
}

LookFiles TowerFiles(const DemoLook& look) {
    std::vector<SpriteEntryImage> entries = HouseEntries(look, 0);
    entries.push_back(Entry("top", {Battlements(look.side)}));
    entries.push_back(BoxEntry("turret", 8, 10, kStoneTop));
    entries.push_back(BoxEntry("banner", 4, 8, kBanner));
    entries.push_back(BoxEntry("mortar", 6, 4, kInk));
    return {Sprite_WriteBank01(entries),
            WriteLookAnims(std::vector<LookAnim>(static_cast<size_t>(kFacings), TowerFrame(look)))};
}

// A wall piece runs north-south at facings 0 and 2, east-west at 1 and 3 (its outline turns with
// it); an end piece stands its post at the end with no neighbour (north, west, south, east).
struct WallView {
    bool eastWest;
    int32_t facing;
};

struct WallCanvas {
    int32_t width;
    int32_t depth;
};
WallCanvas WallSize(const WallView& view, const DemoLook& look) {
    return view.eastWest ? WallCanvas{kWallLength, look.side / 2} : WallCanvas{look.side, kWallLength / 2};
}

// The half toward the west (east-west) or the south (north-south), else the other half.
void RuinHalf(DemoCanvas& c, const WallView& view, bool westOrSouth) {
    if (view.eastWest) {
        const int32_t left = westOrSouth ? 0 : c.width / 2;
        Ruin(c, left, 0, left + c.width / 2 - 1, c.height - 1);
    } else {
        const int32_t half = (c.height - 1) / 2;
        Ruin(c, 0, westOrSouth ? half : 0, c.width - 1, westOrSouth ? c.height - 1 : half);
    }
}

// The end piece's post, capped dark, at the end that has no neighbour.
void DrawPost(DemoCanvas& c, const WallView& view, const DemoLook& look) {
    const bool atStart = view.facing < 2;
    const WallCanvas size = WallSize(view, look);
    if (view.eastWest) {
        DrawBox(c, atStart ? 0 : c.width - look.side, 0, look.side, size.depth, look.height, kWindow, kStone);
        return;
    }
    const int32_t cap = look.side;
    DrawBox(c, 0, atStart ? 0 : size.depth - cap, look.side, cap, atStart ? look.height / 4 : look.height, kWindow,
            kStone);
}

// Breaks by the wall's variant: 0 and 1 standing, 2 and 3 fallen, 4 and 5 broken toward the west
// (or south), 6 toward the east (or north).
RleFrameImage WallPicture(const WallView& view, const DemoLook& look, int variant) {
    const WallCanvas size = WallSize(view, look);
    DemoCanvas c(size.width, size.depth + look.height);
    DrawBox(c, 0, 0, size.width, size.depth, look.height, kStoneTop, kStone);
    if (look.kind == LookKind::WallEnd) DrawPost(c, view, look);
    if (variant == 2 || variant == 3) Ruin(c, 0, 0, c.width - 1, c.height - 1);
    if (variant >= 4) RuinHalf(c, view, variant < 6);
    return c.Frame();
}

constexpr int kWallVariants = 7;

LookFiles WallFiles(const DemoLook& look) {
    std::vector<SpriteEntryImage> entries(kWallFacings);
    std::vector<LookAnim> anims(kWallFacings);
    for (int32_t facing = 0; facing < kWallFacings; ++facing) {
        const auto anim = static_cast<size_t>(Scene_LookAnimation(Scene_LookIndex(look.type, facing), facing));
        const WallView view{facing % 2 == 1, facing};
        std::vector<RleFrameImage> frames;
        for (int variant = 0; variant < kWallVariants; ++variant) frames.push_back(WallPicture(view, look, variant));
        entries.at(anim) = Entry("wall", std::move(frames));
        const WallCanvas size = WallSize(view, look);
        const int32_t top = -size.depth / 2 - look.height;
        anims[anim] = {{{static_cast<uint16_t>(anim), 0, -size.width / 2, top, kBodyPart}},
                       top + size.depth + look.height - 1};
    }
    return {Sprite_WriteBank01(entries), WriteLookAnims(anims)};
}

RleFrameImage TreePicture() {
    DemoCanvas c(24, 36);
    c.Rect(10, 20, 13, 35, kTrunk);
    c.Disc(11.5, 11.5, 11.5, kInk);
    c.Disc(11.5, 11.5, 10.5, kLeaves);
    return c.Frame();
}

RleFrameImage RockPicture() {
    DemoCanvas c(20, 12);
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const double dx = (x - 9.5) / 10.0;
            const double dy = (y - 5.5) / 6.0;
            const double r = dx * dx + dy * dy;
            if (r <= 1.0) c.Set(x, y, r > 0.7 ? kInk : kRock);
        }
    return c.Frame();
}

// A decoration shows the frame of its facing: the same picture, its foot on the point.
LookFiles PropFiles(RleFrameImage picture) {
    const int32_t x = -picture.width / 2;
    const int32_t y = 2 - picture.height;
    // The depth key on the picture's lowest row, as a building's.
    const int32_t keyOffset = picture.height - 1;
    const std::vector<RleFrameImage> frames = {std::move(picture)};
    return {Sprite_WriteBank01(std::vector<SpriteEntryImage>{Entry("prop", frames)}),
            DemoSprites_WriteAnims({DemoAnimSpec(static_cast<size_t>(kFacings), DemoAnimPart{0, 0, x, y})}, kFrameTicks,
                                   ANIM_LOOP, keyOffset)};
}

LookFiles BarrelFiles() {
    DemoCanvas c(10, 12, kInk);
    c.Rect(1, 1, 8, 10, kBarrel);
    c.Rect(1, 3, 8, 3, kInk);
    c.Rect(1, 8, 8, 8, kInk);
    const std::vector<RleFrameImage> frames = {c.Frame()};
    return {
        Sprite_WriteBank01(std::vector<SpriteEntryImage>{Entry("barrel", frames)}),
        DemoSprites_WriteAnims(std::vector<DemoAnimSpec>(kBarrelSectors, DemoAnimSpec{{0, 0, -5, -11}}), kFrameTicks)};
}

LookFiles LookFilesOf(const DemoLook& look, int style) {
    switch (look.kind) {
        case LookKind::House: return HouseFiles(look, style);
        case LookKind::Tower: return TowerFiles(look);
        case LookKind::Wall:
        case LookKind::WallEnd: return WallFiles(look);
        case LookKind::Tree: return PropFiles(TreePicture());
        case LookKind::Rock: return PropFiles(RockPicture());
    }
    return {};
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_CreateFolder(path.substr(0, path.rfind('/'))) && File_Write(path, bytes);
}

bool WriteLook(const std::string& path, const LookFiles& files) {
    return WriteBytes(path + ".SpB", files.sprites) && WriteBytes(path + ".AnB", files.anims);
}

// Each look once: a type without nation looks has one, whichever style asks for it.
bool WriteLooks() {
    std::set<std::string> written;
    for (const DemoLook& look : kLooks) {
        for (const uint8_t style : kDemoSceneStyles) {
            const int own = Scene_LookStyle(look.type, style);
            const std::string path = Scene_LookPath(look.type, own);
            if (written.insert(path).second && !WriteLook(path, LookFilesOf(look, own))) return false;
        }
    }
    return WriteLook("Graphics/Buildings/Furniture/PowderBarrel", BarrelFiles());
}

VfPolygon Box(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    VfPolygon polygon;
    polygon.code = code;
    polygon.box = {left, top, right, bottom};
    polygon.asRead = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return polygon;
}

constexpr uint16_t kDoorKind = 63;
constexpr uint16_t kPassageKind = 92;
constexpr uint16_t kInnerKind = 107;
constexpr int32_t kWallThickness = 16;  // two ground-map pixels
constexpr int32_t kPassageLength = 24;
constexpr int32_t kDoorDrop = 8;

// The base; for a building people enter, its walls round the inside, a door through the middle of
// the south wall and the passage outside it.
VfShape Outline(const DemoLook& look) {
    const bool wall = look.kind == LookKind::Wall || look.kind == LookKind::WallEnd;
    const int32_t width = look.side;
    const int32_t height = wall ? kWallLength : look.side;
    VfShape shape;
    shape.bounds = {0, 0, width - 1, height - 1};
    shape.polygons.push_back(Box(kBaseOutlineKind, 0, 0, width - 1, height - 1));
    if (wall) return shape;
    const int32_t inner = kWallThickness;
    // The door takes the middle half of the wall.
    const int32_t doorLeft = width / 4;
    const int32_t doorRight = width - 1 - width / 4;
    shape.polygons.push_back(Box(kInnerKind, inner, inner, width - 1 - inner, height - 1 - inner));
    // The game lowers a door by kDoorDrop as it places it: drawn this high, it spans the wall.
    shape.polygons.push_back(
        Box(kDoorKind, doorLeft, height - 1 - inner - kDoorDrop, doorRight, height - 1 - kDoorDrop));
    shape.polygons.push_back(Box(kPassageKind, doorLeft, height, doorRight, height + kPassageLength - 1));
    return shape;
}

bool HasNationOutlines(int type) { return type == kChurchType || type == kGovernorType; }

bool WriteOutlines() {
    for (const DemoLook& look : kLooks) {
        if (look.side == 0) continue;
        for (const uint8_t style : kDemoSceneStyles) {
            if (style != 0 && !HasNationOutlines(look.type)) continue;
            if (!WriteBytes(Outline_Path(look.type, style), Geo_WriteShape(Outline(look)))) return false;
        }
    }
    return true;
}

// A quarter second of a square wave, each sample its own pitch.
std::vector<uint8_t> AmbientLoop(int16_t sample) {
    std::vector<uint8_t> samples(5512);
    const size_t period = 6 + 2 * static_cast<size_t>(sample);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / period) % 2 ? 0x90 : 0x70;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteAmbientLoops() {
    for (const DemoLook& look : kLooks) {
        const AmbientLoopRow& row = Bldg_AmbientRow(look.type);
        for (uint8_t k = 0; k < row.sampleCount && k < kAmbientMaxSamples; ++k) {
            const int16_t sample = row.samples[k];
            const char* name = Bldg_AmbientSampleName(sample);
            if (name && !WriteBytes(std::string("Audio/Ambient/") + name, AmbientLoop(sample))) return false;
        }
    }
    return true;
}
}  // namespace

bool DemoTownScene_WriteFiles() { return WriteLooks() && WriteOutlines() && WriteAmbientLoops(); }
