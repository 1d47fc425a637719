#pragma once
// What the battle screen's panel and radar read of the land battle: the landing party's group
// counts and tallies, its named persons, the boat groups marked for landing, the states of a land
// unit and the buildings' radar outlines. Until the land battle is built nobody is ashore.
#include <array>
#include <cstdint>

#include "engine/platform/surface.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"

// The landing party by weapon group (gLandingGroupCounts): cutlasses, muskets, grenades, pistols,
// cannons, powder and the seventh group.
constexpr int32_t kLandingGroupCount = 7;
constexpr int32_t kLandingBoatGroupCount = 12;

// The landing men with and without loot, with and without a prisoner, and what they have taken.
struct LandingTallies {
    int16_t withLoot = 0;
    int16_t withoutLoot = 0;
    int16_t withPrisoner = 0;
    int16_t withoutPrisoner = 0;
    int32_t moneyTaken = 0;
    int32_t jewelsTaken = 0;
};
extern LandingTallies gLandingTallies;

// The landing party's named persons: the ring's first (null: no ring) and its count.
extern LandUnit* gNamedPersonRing;
extern uint16_t gNamedPersonCount;
// The person after this one in the named-person ring.
LandUnit* Land_NextNamedPerson(const LandUnit* person);

bool Unit_IsActive(const LandUnit* unit);
bool Unit_IsTakenAboard(const LandUnit* unit);
bool Unit_IsInsideBuilding(const LandUnit* unit);

// The building's outline on the radar with its point at (x, y), into the locked surface.
void Bldg_DrawRadarOutline(const Building* building, int32_t x, int32_t y, const SurfaceDesc& desc,
                           const ClipRect* clip);
