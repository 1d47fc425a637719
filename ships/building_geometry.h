#pragma once
// A town building's outline in the world: its rotation from the layout, the rotated points of its
// shape, the points its footprint leaves (door, inner area, passage), the wall types, and its
// outline on the battle radar.
#include <cstdint>

#include "engine/gfx/math.h"
#include "engine/platform/surface.h"
#include "runtime/geo_shape.h"
#include "runtime/land_records.h"

// Ground classes of outline polygons: the code each polygon writes into the town's ground map.
constexpr uint16_t kGroundDoor = 63;
constexpr uint16_t kGroundDeck = 79;
constexpr uint16_t kGroundWall = 87;
constexpr uint16_t kGroundPassage = 92;
constexpr uint16_t kGroundInner = 107;
constexpr uint16_t kGroundBlocked = 133;

constexpr uint32_t kFortTowerType = 48;
constexpr uint8_t kNoAngleByte = 255;

// One world unit in sixteen: outline points are battle-view pixels.
constexpr int32_t kOutlinePixelUnits = 16;

// The layout angle in whole degrees, rounded to the nearest (not reduced to one turn); a value
// that is not a number or lies far beyond any turn gives INT32_MAX.
int32_t Bldg_LayoutDegrees(double radians);
// The byte rotation of the building's shape: from its layout angle for the gate, wall and corner
// types, 0 for bridges, else from its facing; 255 for an angle or facing outside the tables.
uint8_t Bldg_AngleByte(const Building* building);

// The building's outline for its type and nation look; null when there is none.
const VfShape* Bldg_Shape(const Building* building);
// A shape point turned by the angle byte about the shape's centre (a door polygon's point sits 8
// pixels lower first), in battle-view pixels relative to the building's position.
MathPoint Bldg_RotatePoint(const VfShape& shape, MathPoint point, uint8_t angle, bool door);

// True for the wall segments 45, 46, 47 and 49..54.
bool Bldg_IsWallType(uint32_t type);
