/*
 * Turns a building's layout angle or facing into a byte rotation, turns its outline points about
 * the shape's centre, and draws its deck and wall polygons on the battle radar.
 * Bldg_DrawRadarOutline takes the shape from the outline tables through Bldg_Shape and the angle
 * once. It then rotates both ends of each polygon edge with Bldg_RotatePoint and scales them down
 * by the radar divisor before drawing.
 */
#include "ships/building_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "runtime/building_outlines.h"
#include "runtime/radar_scale.h"
#include "ships/land_panel.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Beyond this the degrees cannot name a table entry and would not fit an int32.
constexpr double kDegreesLimit = 1.0e6;
constexpr int32_t kDoorDrop = 8;
constexpr uint8_t kDeckOutlineColour = 156;
constexpr uint8_t kWallOutlineColour = 34;

// Types whose shape turns with the layout angle: gates, wall segments and their corners.
bool TurnsWithLayoutAngle(uint32_t type) {
    return type == 37 || type == 38 || type == 45 || type == 49 || type == 50 || (type >= 74 && type <= 79);
}

bool IsBridge(uint32_t type) { return type >= 162 && type <= 177; }

// A quarter turn is 64, so only the negative quarter turns map: -90 gives 192. Any other value,
// +90 and INT32_MAX included, gives 255.
uint8_t AngleFromDegrees(int32_t degrees) {
    switch (degrees) {
        case 0: return 0;
        case -90: return 192;
        case -180: return 128;
        case -270: return 64;
        default: return kNoAngleByte;
    }
}

// The eighths of a turn are one step short of exact for the odd facings.
uint8_t AngleFromFacing(int32_t facing) {
    constexpr uint8_t kFacingAngles[8] = {0, 223, 192, 159, 128, 95, 64, 31};
    return facing >= 0 && facing < 8 ? kFacingAngles[facing] : kNoAngleByte;
}
}  // namespace

int32_t Bldg_LayoutDegrees(double radians) {
    // Rounded to whole degrees, so pi/2 gives 90.
    const double degrees = std::round(radians * 180.0 / kPi);
    // Not a number, an infinity or a huge value gives INT32_MAX, which AngleFromDegrees turns into
    // 255.
    if (!std::isfinite(degrees) || std::fabs(degrees) > kDegreesLimit) return INT32_MAX;
    return static_cast<int32_t>(degrees);
}

uint8_t Bldg_AngleByte(const Building* building) {
    const uint32_t type = building->buildingType;
    if (TurnsWithLayoutAngle(type)) return AngleFromDegrees(Bldg_LayoutDegrees(building->layoutAngle));
    // Bridges keep angle 0 whatever their facing.
    if (IsBridge(type)) return 0;
    return AngleFromFacing(building->facing);
}

const VfShape* Bldg_Shape(const Building* building) {
    // Type and look are checked against the table sizes before indexing.
    if (building->buildingType >= static_cast<uint32_t>(kOutlineTypeCount) || building->style >= kOutlineNationCount)
        return nullptr;
    return gBuildingOutlines[building->buildingType][building->style];
}

MathPoint Bldg_RotatePoint(const VfShape& shape, MathPoint point, uint8_t angle, bool door) {
    // Points are moved to the shape's centre, half its right and bottom bounds, before turning.
    const int64_t px = int64_t{point.x} - shape.bounds.right / 2;
    const int64_t py = int64_t{point.y} - shape.bounds.bottom / 2 + (door ? kDoorDrop : 0);
    // The entry 64 steps on is a quarter turn later, which serves as the cosine.
    const int64_t s = gSineTable[angle];
    const int64_t c = gSineTable[angle + 64];
    // Outline points are small; a hostile file's are kept within reach of the 32-bit maths after.
    constexpr int64_t kReach = int64_t{1} << 26;
    // A plane rotation with the table values as fractions of 2^15.
    const int64_t rx = std::clamp((c * px - s * py) >> 15, -kReach, kReach);
    const int64_t ry = std::clamp((c * py + s * px) >> 15, -kReach, kReach);
    return {static_cast<int32_t>(rx), static_cast<int32_t>(ry)};
}

bool Bldg_IsWallType(uint32_t type) { return (type >= 45 && type <= 47) || (type >= 49 && type <= 54); }

void Bldg_DrawRadarOutline(const Building* building, int32_t x, int32_t y, const SurfaceDesc& desc,
                           const ClipRect* clip) {
    const VfShape* shape = Bldg_Shape(building);
    // A radar scale below one outline unit gives a divisor of 0, and nothing is drawn.
    const int32_t divisor = gRadarScale / kOutlinePixelUnits;
    if (!shape || divisor <= 0) return;
    const uint8_t angle = Bldg_AngleByte(building);
    for (const VfPolygon& polygon : shape->polygons) {
        // Only deck and wall polygons reach the radar.
        if (polygon.code != kGroundDeck && polygon.code != kGroundWall) continue;
        const uint8_t colour = polygon.code == kGroundDeck ? kDeckOutlineColour : kWallOutlineColour;
        const size_t count = polygon.asRead.size();
        for (size_t i = 0; i < count; ++i) {
            const MathPoint a = Bldg_RotatePoint(*shape, polygon.asRead[i], angle, false);
            // The index wraps to close each polygon back to its first point.
            const MathPoint b = Bldg_RotatePoint(*shape, polygon.asRead[(i + 1) % count], angle, false);
            Gfx_DrawLineLocked(&desc, clip, x + a.x / divisor, y + a.y / divisor, x + b.x / divisor, y + b.y / divisor,
                               colour);
        }
    }
}
