/*
 * Links each wall segment to the pieces found on either side of it and spreads a segment's fall
 * along those links. Wall_LinkChains stores every segment's two neighbour references and tower
 * bytes. Wall_CollapseStep reads them each frame: it hands the damage to one linked neighbour,
 * sets break styles on the segment and its neighbours, erases broken footprints from the scratch
 * surface and repaints adjacent fort towers. Wall_SpriteVariant maps a look and a break style to a
 * picture.
 */
#include "landbattle/town_walls.h"

#include "engine/core/random.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/math.h"
#include "landbattle/ground_map.h"
#include "runtime/effects.h"
#include "runtime/object_ref.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/building_geometry.h"

WallFallHooks gWallFallHooks;

namespace {
constexpr int32_t kProbeDistance = 1'500;
constexpr int kNoProbe = -1;
constexpr int32_t kWallFallWeapon = 24;
constexpr int32_t kExplosionSpread = 800;

// Side 0 probes the left direction and side 1 the right, as byte angles into the sine table;
// kNoProbe leaves that side empty.
struct WallProbes {
    int16_t look;
    int left;  // byte direction, or none
    int right;
    bool corner;  // both tower bytes cleared after the search
};

constexpr WallProbes kWallProbes[] = {
    {272, 192, kNoProbe, false}, {270, kNoProbe, 64, false}, {229, 192, 64, true},        {271, 0, kNoProbe, false},
    {269, kNoProbe, 128, false}, {228, 0, 128, true},        {279, 224, kNoProbe, false}, {289, 160, kNoProbe, false},
    {284, kNoProbe, 32, false},  {274, kNoProbe, 96, false}, {238, 224, 96, true},        {288, 32, 160, true},
};

const WallProbes* ProbesOf(int16_t look) {
    for (const WallProbes& probes : kWallProbes)
        if (probes.look == look) return &probes;
    return nullptr;
}

bool IsTowerType(uint32_t type) { return type == kFortTowerType; }

// The neighbour found 1,500 units from the wall in the direction: a wall segment there, else a
// fort tower; the tower byte tells whether a tower stood there.
void ProbeSide(Building* wall, int side, int direction) {
    // Both are cleared first, so a side with no probe or nothing at the point ends with no
    // neighbour and no tower.
    wall->wallNeighbours[side] = ObjRef{};
    wall->neighbourIsTower[side] = 0;
    if (direction == kNoProbe) return;
    const auto a = static_cast<uint8_t>(direction);
    // X adds the angle's sine and y subtracts the value a quarter turn on, both scaled by >>15, so
    // a table value of 16384 puts the point 750 units out.
    const int32_t x = wall->header.x + static_cast<int32_t>((int64_t{gSineTable[a]} * kProbeDistance) >> 15);
    const int32_t y = wall->header.y - static_cast<int32_t>((int64_t{gSineTable[a + 64]} * kProbeDistance) >> 15);
    Building* found = Bldg_TowerAt(x, y, wall);
    // The tower byte stays set even when a wall segment at the same point takes the reference, and
    // Linked then refuses that side.
    wall->neighbourIsTower[side] = found ? 1 : 0;
    if (Building* segment = Bldg_WallAt(x, y, wall)) found = segment;
    if (found) wall->wallNeighbours[side] = Obj_MakeRef(&found->header);
}

Building* Neighbour(const Building* wall, int side) {
    WorldObject* o = Obj_Resolve(wall->wallNeighbours[side]);
    return o && o->type == OBJ_BUILDING ? Land_AsBuilding(o) : nullptr;
}

// A neighbour the fall passes through: linked as a wall, not a tower.
Building* Linked(const Building* wall, int side) {
    Building* b = Neighbour(wall, side);
    return b && wall->neighbourIsTower[side] == 0 && !IsTowerType(b->buildingType) ? b : nullptr;
}

// Down one point before half strength: strength 100 falls at damage 49.
bool IsDown(const Building* b) { return b->damage >= b->strength / 2 - 1; }

void RepaintIfTower(Building* b) {
    if (b && IsTowerType(b->buildingType)) Bldg_DrawFootprint(gScratchSurface, b);
}

void PassDamageOn(const Building* wall, Building* left, Building* right) {
    // Each side scores its damage plus one, and a missing side scores 0. The higher score takes
    // the wall's damage as its own, and a tie between two present sides goes by a random bit. Left
    // 10 and right 30 score 11 and 31, so the right one takes it.
    const int32_t l = left ? left->damage + 1 : 0;
    const int32_t r = right ? right->damage + 1 : 0;
    Building* to = nullptr;
    if (l > r) {
        to = left;
    } else if (r > l) {
        to = right;
    } else if (l != 0) {
        to = (Rand_Next() & 1) ? right : left;
    }
    if (to) to->damage = wall->damage;
}

struct StyleRow {
    uint8_t left;
    uint8_t own;
    uint8_t right;
};

void SetBreakStyles(Building* wall, Building* left, Building* right) {
    if (left && left->destroyed && right && right->destroyed) {
        wall->breakStyle = 3;
        return;
    }
    // Bit 2 is always set, so flags is 2, 3, 6 or 7.
    const int flags = (left && (IsDown(left) || left->breakStyle == 2) ? 4 : 0) | 2 |
                      (right && (IsDown(right) || right->breakStyle == 1) ? 1 : 0);
    if (flags == 2) {
        // Here a fort tower counts as a neighbour too: the segment breaks away from it.
        if (Neighbour(wall, 0)) wall->breakStyle = 1;
        // The right side, checked second, wins when both sides hold a reference.
        if (Neighbour(wall, 1)) wall->breakStyle = 2;
        return;
    }
    // Flags 3 gives left 0, own 2, right 1; flags 6 gives 2, 1, 0; flags 7 gives 2, 3, 1. A
    // neighbour already at style 3 keeps it, and the segment's own style changes only from 0 or to
    // 3.
    const StyleRow row = flags == 3 ? StyleRow{0, 2, 1} : flags == 6 ? StyleRow{2, 1, 0} : StyleRow{2, 3, 1};
    if (left && left->breakStyle < 3) left->breakStyle = row.left;
    if (right && right->breakStyle < 3) right->breakStyle = row.right;
    if (wall->breakStyle == 0 || row.own == 3) wall->breakStyle = row.own;
}
}  // namespace

Building* Bldg_WallAt(int32_t x, int32_t y, const Building* except) {
    return Bldg_FindAtPoint(x, y, Bldg_IsWallType, except);
}

Building* Bldg_TowerAt(int32_t x, int32_t y, const Building* except) {
    return Bldg_FindAtPoint(x, y, IsTowerType, except);
}

void Wall_LinkChains() {
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        Building* wall = Land_AsBuilding(o);
        const WallProbes* probes = ProbesOf(wall->look);
        if (!probes) continue;
        ProbeSide(wall, 0, probes->left);
        ProbeSide(wall, 1, probes->right);
        // Clearing both bytes lets a corner pass its fall to a segment found where a tower also
        // stands.
        if (probes->corner) wall->neighbourIsTower[0] = wall->neighbourIsTower[1] = 0;
    }
}

void Wall_CollapseStep(Building* wall) {
    if (!IsDown(wall) || wall->destroyed) return;
    // Set first, so each segment passes its fall on at most once, however many frames it stays
    // down.
    wall->destroyed = 1;
    // Styles are read before the pass, so only pieces that go from 0 to a break style in this step
    // are erased and repainted.
    const uint8_t ownBefore = wall->breakStyle;
    Building* left = Linked(wall, 0);
    Building* right = Linked(wall, 1);
    const uint8_t leftBefore = left ? left->breakStyle : 0;
    const uint8_t rightBefore = right ? right->breakStyle : 0;
    PassDamageOn(wall, left, right);
    SetBreakStyles(wall, left, right);

    const bool ownBroke = ownBefore == 0 && wall->breakStyle != 0;
    if (ownBroke) {
        Bldg_EraseFootprint(gScratchSurface, wall);
        RepaintIfTower(Neighbour(wall, 0));
        RepaintIfTower(Neighbour(wall, 1));
    }
    const bool leftBroke = left && leftBefore == 0 && left->breakStyle != 0;
    if (leftBroke) {
        Bldg_EraseFootprint(gScratchSurface, left);
        RepaintIfTower(Neighbour(left, 1));
    }
    if (!right || rightBefore != 0 || right->breakStyle == 0) return;
    // The alarm and the explosion at the right neighbour come only when neither the segment nor
    // its left neighbour broke in this step.
    if (!ownBroke && !leftBroke) {
        if (gWallFallHooks.raiseAlarm)
            gWallFallHooks.raiseAlarm(&wall->header, right->header.x, right->header.y, kWallFallWeapon);
        if (AnimBank* blast = Hook_BuildingBlastAnims())
            Fx_SpawnExplosion(blast, right->header.x, right->header.y, 1, kExplosionSpread);
    }
    Bldg_EraseFootprint(gScratchSurface, right);
    RepaintIfTower(Neighbour(right, 0));
}

int32_t Wall_SpriteVariant(int32_t look, uint8_t breakStyle) {
    if (breakStyle == 0) return 0;
    // For look 228, styles 1 to 3 give 6, 4, 2; the other corner looks give 4, 6, 2; styles above
    // 3 give 0.
    if (look == 228) {
        constexpr int32_t kVariants[] = {6, 4, 2};
        return breakStyle <= 3 ? kVariants[breakStyle - 1] : 0;
    }
    if (look == 229 || look == 238 || look == 288) {
        constexpr int32_t kVariants[] = {4, 6, 2};
        return breakStyle <= 3 ? kVariants[breakStyle - 1] : 0;
    }
    // Single-probe looks show variant 4 for any break style.
    const bool single = (look >= 269 && look <= 272) || look == 274 || look == 279 || look == 284 || look == 289;
    return single ? 4 : 0;
}
