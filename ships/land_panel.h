#pragma once
// What the battle screen's panel and radar read of the land battle beside its state block: the
// landing party's named persons in order, the states of a land unit and the buildings' radar
// outlines.
#include <array>
#include <cstdint>

#include "engine/platform/surface.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"

// The landing party by weapon group (gLandingGroupCounts): cutlasses, muskets, grenades, pistols,
// cannons, powder and the seventh group.
constexpr int32_t kLandingGroupCount = 7;
constexpr int32_t kLandingBoatGroupCount = 12;

// The person after this one in the named-person list (gLandBattle.namedPersons), null after the
// oldest.
LandUnit* Land_NextNamedPerson(const LandUnit* person);

bool Unit_IsActive(const LandUnit* unit);
// Taken off the field: dying, or gone back aboard at the treasure chest.
bool Unit_IsTakenAboard(const LandUnit* unit);
bool Unit_IsInsideBuilding(const LandUnit* unit);

// The building's outline on the radar with its point at (x, y), into the locked surface.
void Bldg_DrawRadarOutline(const Building* building, int32_t x, int32_t y, const SurfaceDesc& desc,
                           const ClipRect* clip);
