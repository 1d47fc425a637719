/*
 * Draws a land-battle building from the parts of its current animation frame, and chooses the
 * ambient loop it plays. Bldg_Draw walks the frame's child parts in order with one PartPass. The
 * pass fixes the damage variant once, and carries the fort tower's last show decision and a
 * running count of fire hotspots. Each part draws its picture, mirrored by its flip bits, and then
 * flames, a collapse or a part animation, as its tag asks. On the sound side, a compile-time table
 * maps each building type to a loop row. Bldg_PlayAmbient counts down a delay kept on each
 * building, and when it runs out and the building is near the screen, it starts a random sample
 * from the row.
 */
#include "landbattle/building_draw.h"

#include <algorithm>
#include <limits>

#include "engine/audio/sound_loops.h"
#include "engine/core/random.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_blit.h"
#include "landbattle/buildings.h"
#include "landbattle/scene_fire.h"
#include "landbattle/town_walls.h"
#include "runtime/building_types.h"
#include "runtime/camera.h"
#include "runtime/draw_target.h"
#include "runtime/land_records.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"

namespace {
// The ambient samples, numbered as the loop rows name them.
constexpr const char* kAmbientSamples[] = {
    "Barracks2_LOOP.wav", "Bell3.wav",   "Seagull1_1.wav", "Seagull1_3.wav", "Work1_Sawing1.wav", "Work1_Sawing2.wav",
    "Work4_Grind3.wav",   "Sails1.wav",  "Sails2.wav",     "Sails3.wav",     "Tavern1.wav",       "Tavern2.wav",
    "Market1.wav",        "Market2.wav", "Market3.wav",    "Market4.wav",
};
// The values must follow the order of kAmbientSamples, because Bldg_AmbientSampleName indexes that
// array by them.
enum AmbientSample : int16_t {
    kSampleBarracks,
    kSampleBell,
    kSampleSeagull1,
    kSampleSeagull3,
    kSampleSawing1,
    kSampleSawing2,
    kSampleGrind,
    kSampleSails1,
    kSampleSails2,
    kSampleSails3,
    kSampleTavern1,
    kSampleTavern2,
    kSampleMarket1,
    kSampleMarket2,
    kSampleMarket3,
    kSampleMarket4,
};

struct AmbientSource {
    int type;
    AmbientLoopRow row;
};
// Building types missing from this list keep a zeroed row. Its sample count of zero plays nothing.
constexpr AmbientSource kAmbientSources[] = {
    {0, {0, 5, 1, {kSampleSeagull1}}},                                                  // Barn
    {1, {0, 10, 2, {kSampleBarracks, kSampleSeagull1}}},                                // Barracks
    {5, {0, 0, 1, {kSampleBell}}},                                                      // Church
    {6, {0, 0, 1, {kSampleGrind}}},                                                     // Magazine
    {8, {0, 5, 2, {kSampleSeagull3, kSampleSeagull1}}},                                 // FarmHouse
    {15, {0, 5, 2, {kSampleTavern1, kSampleTavern2}}},                                  // Tavern
    {19, {0, 0, 2, {kSampleSawing2, kSampleSawing1}}},                                  // TimberShed
    {20, {0, 0, 1, {kSampleSeagull3}}},                                                 // ShipWright
    {36, {0, 0, 3, {kSampleSails1, kSampleSails2, kSampleSails3}}},                     // WindMill
    {67, {0, 5, 1, {kSampleSeagull3}}},                                                 // Stocks
    {68, {0, 10, 1, {kSampleSeagull3}}},                                                // Tools
    {69, {0, 5, 4, {kSampleMarket1, kSampleMarket2, kSampleMarket3, kSampleMarket4}}},  // MarketStall
    {100, {0, 10, 1, {kSampleSeagull1}}},                                               // stonewallgate
};

// This runs in constant evaluation, so an out-of-range type in kAmbientSources fails to compile.
// If a type is listed twice, the later entry wins.
constexpr std::array<AmbientLoopRow, kBuildingTypeCount> MakeAmbientRows() {
    std::array<AmbientLoopRow, kBuildingTypeCount> rows{};
    for (const AmbientSource& source : kAmbientSources) rows[static_cast<size_t>(source.type)] = source.row;
    return rows;
}
constexpr std::array<AmbientLoopRow, kBuildingTypeCount> kAmbientRows = MakeAmbientRows();

constexpr uint32_t kMarketStallType = 69;
constexpr int32_t kAmbientRange = 600;
// The loops start only for buildings within this window round the screen.
constexpr int32_t kAmbientWindowLow = -200;
// Screen coordinates count only strictly between the two bounds, so a building at x = -200 or x =
// 800 stays silent.
constexpr int32_t kAmbientWindowHigh = 800;

constexpr int32_t kPartHidden = 0x400;
constexpr int32_t kFlameHotspot = 301;
constexpr int32_t kCollapsePart = 501;
constexpr int32_t kFirstAnimPart = 150;
constexpr int32_t kLastAnimPart = 157;
constexpr int32_t kTurningPart = 151;  // a mill's sails or wheel
// The part animation slot drawn at parts 150..157.
constexpr size_t kAnimPartSlots[] = {5, 6, 7, 0, 1, 2, 3, 4};
constexpr int32_t kFireDrop = 4;  // the flames sit this many pixels below their hotspot

// A fort tower shows each of its optional parts only when the tower's byte has the part's bit.
struct TowerPart {
    int32_t code;
    uint8_t Building::*byte;
    uint8_t bit;
};
// Parts missing from this list make no decision of their own and follow the tower's last one.
constexpr TowerPart kTowerParts[] = {
    {13, &Building::towerParts, 0x10}, {12, &Building::towerParts, 0x20}, {11, &Building::towerParts, 0x40},
    {14, &Building::towerParts, 0x08}, {15, &Building::towerParts, 0x04}, {5, &Building::mortarBits, 0x01},
    {6, &Building::mortarBits, 0x02},  {7, &Building::mortarBits, 0x04},  {8, &Building::mortarBits, 0x08},
    {9, &Building::mortarBits, 0x10},  {2, &Building::mortarBits, 0x20},  {3, &Building::mortarBits, 0x40},
    {4, &Building::mortarBits, 0x80},
};

using LockedDraw = void (*)(const SurfaceDesc&, const ClipRect*, const SpriteFrame*, int32_t, int32_t);
// The index is the part's two flip bits: 0 plain, 1 mirrored in X, 2 mirrored in Y, 3 both.
constexpr LockedDraw kMirroredDraw[4] = {Sprite_DrawLocked, Sprite_DrawMirrorXLocked, Sprite_DrawMirrorYLocked,
                                         Sprite_DrawMirrorXYLocked};

// The state one pass over a frame's parts carries from part to part.
struct PartPass {
    const Building* building;
    int32_t x;
    int32_t y;
    int32_t variant;
    bool hideTurningPart;
    bool towerShows;  // a fort tower's last part decision holds for the parts that make none
    int32_t fireIndex;
};

// Integer halving means a building of strength 100 shows damage from 50 on, and one of strength 7
// from 3 on.
bool ShowsDamage(const Building& b) { return b.damage >= b.strength / 2; }

// The damaged look of a building that is not a wall: the fort tower, the shipwright and the middle
// bridges have a second damaged picture, the bridge ends none.
int32_t DamageVariant(uint32_t type) {
    if (type == 20 || type == kFortTowerType || (type >= 162 && type <= 164) || (type >= 170 && type <= 172)) return 2;
    if ((type >= 165 && type <= 169) || (type >= 173 && type <= 177)) return 0;
    return 1;
}

bool IsMill(uint32_t type) { return type == 21 || type == 36; }

// Walls take their variant from look and breakStyle whatever their damage. Other buildings keep
// variant 0 until they show damage, and a damaged mill also hides its turning part.
PartPass BeginPass(const Building& b, int32_t x, int32_t y) {
    PartPass pass{&b, x, y, 0, false, false, 0};
    if (Bldg_IsWallType(b.buildingType)) {
        pass.variant = Wall_SpriteVariant(b.look, b.breakStyle);
    } else if (ShowsDamage(b)) {
        pass.variant = DamageVariant(b.buildingType);
        pass.hideTurningPart = IsMill(b.buildingType);
    }
    return pass;
}

// Whether a fort tower shows the part: its own bit decides, parts 0 and 1 always show, the part
// animations 150..157 always, any other part as the last decision went (none yet: hidden).
bool TowerShows(PartPass& pass, int32_t code) {
    if (code >= kFirstAnimPart && code <= kLastAnimPart) return true;
    // The assignment records the decision and also yields true.
    if (code == 0 || code == 1) return pass.towerShows = true;
    for (const TowerPart& part : kTowerParts) {
        if (part.code == code) return pass.towerShows = (pass.building->*part.byte & part.bit) != 0;
    }
    return pass.towerShows;
}

// The sum is taken in 64 bits and clamped, so a large part offset saturates at the int32 limits
// instead of wrapping.
int32_t Shifted(int32_t at, int32_t by) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{at} + by, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void DrawPicture(const PartPass& pass, const AnimNode& part, int32_t x, int32_t y) {
    // Only leaf nodes without the hidden flag draw a picture. A null frame for the variant draws
    // nothing.
    if (Anim_Kind(part) != ANIM_KIND_LEAF || (part.flags & kPartHidden)) return;
    const SpriteFrame* picture = Sprite_FrameAfter(part.sprite, pass.variant);
    if (!picture) return;
    const auto flip = static_cast<size_t>((part.flags & ANIM_FLIP_MASK) >> kAnimFlipShift);
    kMirroredDraw[flip](gWorldDrawTarget.desc, &gWorldDrawTarget.clip, picture, x, y);
}

// Flames at a burning flame hotspot, from the shared fire of the building's facing, until it falls.
void DrawFire(const Building& b, int32_t index, int32_t x, int32_t y) {
    if (!b.firePoints || index >= b.firePointCount || b.firePoints[index].stage < 2) return;
    // Flames stop exactly when ShowsDamage starts. For strength 100, damage above 49 means no
    // flames, and for strength 101, damage of 50 or more.
    if (b.damage > b.strength / 2 - 1) return;
    // The shared fire players depend on the facing, and the hotspot index taken modulo
    // kFirePhaseCount picks among them, so successive hotspots use different players.
    const AnimPlayer& fire = Scene_FirePlayer(b.facing, index % static_cast<int32_t>(kFirePhaseCount));
    if (fire.frame)
        Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, fire.frame, x, Shifted(y, kFireDrop),
                                 {});
}

void DrawCollapse(const Building& b, int32_t x, int32_t y) {
    // The collapse shows once damage reaches strength/2 - 10, which is 40 for strength 100, and
    // only while its player is playing and has a frame.
    if (b.damage < b.strength / 2 - 10 || !(b.collapse.flags & ANIM_PLAYER_PLAYING) || !b.collapse.frame) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, b.collapse.frame, x, y, {});
}

void DrawPart(PartPass& pass, const AnimNode& part) {
    const Building& b = *pass.building;
    const int32_t code = part.tag;
    // The fire index advances for every fire hotspot before any hide test, so a hidden part still
    // uses up its index. Flame indices therefore follow the order of hotspots in the frame.
    const int32_t fireIndex = Bldg_IsFireHotspot(code) ? pass.fireIndex++ : -1;
    if (b.buildingType == kFortTowerType && !TowerShows(pass, code)) return;
    if (pass.hideTurningPart && code == kTurningPart) return;
    const int32_t x = Shifted(pass.x, part.x);
    const int32_t y = Shifted(pass.y, part.y);
    DrawPicture(pass, part, x, y);
    if (code == kFlameHotspot) DrawFire(b, fireIndex, x, y);
    if (code == kCollapsePart) DrawCollapse(b, x, y);
    // Parts 150..157 draw their slot's animation with its shadow, after the part's own picture.
    if (code >= kFirstAnimPart && code <= kLastAnimPart)
        Fx_DrawAnimShadowed(b.partAnims[kAnimPartSlots[code - kFirstAnimPart]], x, y);
}

bool InAmbientWindow(int32_t x, int32_t y) {
    return x > kAmbientWindowLow && x < kAmbientWindowHigh && y > kAmbientWindowLow && y < kAmbientWindowHigh;
}

bool AmbientSilenced(const Building& b, const AmbientLoopRow& row) {
    // A row marked -1, any damage, or a destroyed building silences the loop. Market stalls also
    // fall silent once the town has been bombarded.
    if (row.mark == -1 || b.damage != 0 || b.destroyed) return true;
    return b.buildingType == kMarketStallType && gTownScene.bombarded;
}

int16_t NextAmbientDelay(const AmbientLoopRow& row) {
    // A base delay of 10 gives 10..13, since 10/3+1 = 4, and a base delay of 5 gives 5..6. A base
    // delay of zero gives 0 or 1.
    if (row.baseDelay > 0) return static_cast<int16_t>(Rand_Next() % (row.baseDelay / 3 + 1) + row.baseDelay);
    return static_cast<int16_t>(Rand_Next() & 1);
}
}  // namespace

const AmbientLoopRow& Bldg_AmbientRow(int type) {
    // A type out of range gets a default-built row.
    static const AmbientLoopRow kSilent;
    return type >= 0 && type < kBuildingTypeCount ? kAmbientRows[static_cast<size_t>(type)] : kSilent;
}

const char* Bldg_AmbientSampleName(int16_t sample) {
    // A sample number outside kAmbientSamples gives nullptr, and the caller then returns an empty
    // path.
    return sample >= 0 && static_cast<size_t>(sample) < std::size(kAmbientSamples) ? kAmbientSamples[sample] : nullptr;
}

std::string Bldg_NextAmbientPath(Building* building) {
    const AmbientLoopRow& row = Bldg_AmbientRow(static_cast<int>(building->buildingType));
    // A silenced building does not count its delay down.
    if (AmbientSilenced(*building, row)) return {};
    if (building->ambientDelay > 0) {
        --building->ambientDelay;
        return {};
    }
    // The delay is reset whenever it runs out, even when the building then turns out to be off
    // screen, so such buildings are tried only once per delay.
    building->ambientDelay = NextAmbientDelay(row);
    // If Render_WorldToScreen leaves x and y unwritten, these starting values fail the window
    // test.
    int32_t x = std::numeric_limits<int32_t>::min();
    int32_t y = std::numeric_limits<int32_t>::min();
    Render_WorldToScreen(building->header.x, building->header.y, &x, &y);
    if (!InAmbientWindow(x, y) || row.sampleCount == 0) return {};
    // The count is capped at kAmbientMaxSamples, so the pick stays inside row.samples.
    const int32_t count = std::min<int32_t>(row.sampleCount, kAmbientMaxSamples);
    const int32_t pick = count > 1 ? Rand_Next() % count : 0;
    const char* name = Bldg_AmbientSampleName(row.samples[static_cast<size_t>(pick)]);
    return name ? std::string("Audio/Ambient/") + name : std::string();
}

void Bldg_PlayAmbient(Building* building) {
    const std::string path = Bldg_NextAmbientPath(building);
    if (path.empty()) return;
    const MathPoint at{building->header.x, building->header.y};
    // The loop is keyed by the building and placed at its world position, with a range of
    // kAmbientRange.
    Snd_PlayLoopAt(building, path, &at, kAmbientRange, false);
}

void Bldg_Draw(WorldObject* object, int32_t screenX, int32_t screenY) {
    const Building* building = Land_AsBuilding(object);
    const AnimNode* frame = object->anim.frame;
    // A building with no frame, or whose frame has no child parts, draws nothing.
    if (!frame || !frame->firstChild) return;
    PartPass pass = BeginPass(*building, screenX, screenY);
    // Parts draw in child order, so later parts cover earlier ones. The pass's tower decision and
    // fire count also depend on this order.
    for (int32_t i = 0; i < frame->childCount; ++i) DrawPart(pass, frame->firstChild[i]);
}
