#pragma once
// The town walls: segments linked into chains that pass their fall on to their neighbours, the
// break styles that pick their fallen pictures, and the wall and tower look-ups by position.
#include <cstdint>

#include "runtime/land_records.h"

// The alarm a wall's fall raises; unset, the fall raises none. The explosion it shows is the first
// of the building collapse animations the battle screen hands over (none while it has none).
struct WallFallHooks {
    // Alarms the town at the point, the wall as the source, with the weapon value.
    void (*raiseAlarm)(WorldObject* source, int32_t x, int32_t y, int32_t weapon) = nullptr;
};
extern WallFallHooks gWallFallHooks;

// The first wall segment, or fort tower, whose rectangle holds the point.
Building* Bldg_WallAt(int32_t x, int32_t y, const Building* except);
Building* Bldg_TowerAt(int32_t x, int32_t y, const Building* except);

// Links every wall segment to the neighbours its look probes for. Runs after the footprints, and
// again once duplicate buildings are gone so that no link names a destroyed twin.
void Wall_LinkChains();

// One frame of a wall segment's fall (the building's tick calls it for wall types): once its
// damage reaches half its strength less one, it passes the damage on along the chain, sets its
// and its neighbours' break styles and repaints the ground map where they broke.
void Wall_CollapseStep(Building* wall);

// The picture variant of a wall segment of the look in the break style.
int32_t Wall_SpriteVariant(int32_t look, uint8_t breakStyle);
