/*
 * Paints each building's rotated outline polygons into the 8-bit ground map on the scratch
 * surface, using each polygon's class as the pixel value. From the same rotated points it records
 * door, passage and inner points, the base rectangle and the sort bounds in world units. Placing
 * and redrawing first set the scene origin from the loaded town, then run Bldg_DrawFootprint and
 * then Bldg_StorePolygonPoints on each building, so the midpoints stored second replace the box
 * centres recorded first. Door records go into arrays that Bldg_AllocateEntrances must have sized
 * beforehand.
 */
#include "landbattle/ground_map.h"

#include <algorithm>
#include <vector>

#include "economy/econ_tables.h"
#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "landbattle/town_walls.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/building_geometry.h"

FootprintHooks gFootprintHooks;

namespace {
// Building type that Bldg_PlaceFootprints turns into a keg and removes from the map.
constexpr uint32_t kPowderBarrelType = 65;
constexpr int32_t kMapPixelPoints = 8;  // outline pixels to a map pixel
constexpr size_t kExtraEntryBytes = 16;

struct PointBox {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

bool IsDoor(const VfPolygon& polygon) { return polygon.code == kGroundDoor; }

std::vector<MathPoint> RotatedPoints(const VfShape& shape, const VfPolygon& polygon, uint8_t angle) {
    std::vector<MathPoint> points;
    points.reserve(polygon.asRead.size());
    // Door polygons pass the door flag to Bldg_RotatePoint. Points keep their read order, which
    // Bldg_StorePolygonPoints relies on when it takes points 0 and 2.
    for (const MathPoint& p : polygon.asRead) points.push_back(Bldg_RotatePoint(shape, p, angle, IsDoor(polygon)));
    return points;
}

PointBox BoxOf(const std::vector<MathPoint>& points) {
    // Reads points[0], so the list must not be empty; every caller skips polygons that have no
    // points.
    PointBox box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const MathPoint& p : points) {
        box.left = std::min<int64_t>(box.left, p.x);
        box.top = std::min<int64_t>(box.top, p.y);
        box.right = std::max<int64_t>(box.right, p.x);
        box.bottom = std::max<int64_t>(box.bottom, p.y);
    }
    return box;
}

// A rotated outline value as a world coordinate about the building's.
int32_t ToWorld(int32_t position, int64_t value) {
    // Computed in 64 bits before narrowing, so the product does not overflow int32 midway; a
    // negative value lands before the building's position.
    return static_cast<int32_t>(int64_t{position} + value * kOutlinePixelUnits);
}

void SetPoint(int32_t* point, const Building* b, int64_t x, int64_t y) {
    point[0] = ToWorld(b->header.x, x);
    point[1] = ToWorld(b->header.y, y);
}

// Fills the polygon and draws its closed outline in the code, as a pen and brush of one colour do.
void PaintPolygon(Surface* surface, const Building* b, const std::vector<MathPoint>& rotated, uint8_t code) {
    std::vector<MathPoint> pixels;
    pixels.reserve(rotated.size());
    for (const MathPoint& p : rotated) pixels.push_back(Bldg_MapPixel(b, p));
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    // With no surface or a failed lock nothing is painted, although the caller has already
    // recorded this polygon's points.
    if (!surface || Surface_Lock(surface, &desc) != SURFACE_OK) return;
    // The class code is the pixel value for both fill and outline, so the map holds class numbers
    // that Land_GroundClassAt reads back.
    Gfx_FillPolygon(&desc, nullptr, pixels, code);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const MathPoint& a = pixels[i];
        // The modulo closes the outline by joining the last point to the first; a one-point
        // polygon draws a line onto itself.
        const MathPoint& c = pixels[(i + 1) % pixels.size()];
        Gfx_DrawLineLocked(&desc, nullptr, a.x, a.y, c.x, c.y, code);
    }
    Surface_Unlock(surface);
}

void RecordBox(Building* b, uint16_t code, const PointBox& box, int32_t* nextDoor) {
    // Integer midpoint truncating toward zero: left -5 and right 2 give -1.
    const int64_t cx = (box.left + box.right) / 2;
    const int64_t cy = (box.top + box.bottom) / 2;
    switch (code) {
        case kGroundDoor:
            // Door polygons fill doors in outline order. The counter advances even past doorCount,
            // so surplus doors are dropped rather than written out of range.
            if (*nextDoor < b->doorCount && b->doors) {
                DoorPoint& door = b->doors[*nextDoor];
                door.x = ToWorld(b->header.x, cx);
                door.y = ToWorld(b->header.y, cy);
            }
            ++*nextDoor;
            break;
        case kGroundWall:
            // A later wall polygon overwrites an earlier one's rectangle; Bldg_FindAtPoint tests
            // this rectangle.
            b->baseRect[0] = ToWorld(b->header.x, box.left);
            b->baseRect[1] = ToWorld(b->header.y, box.top);
            b->baseRect[2] = ToWorld(b->header.x, box.right);
            b->baseRect[3] = ToWorld(b->header.y, box.bottom);
            // What lies below the base is in front of the building, what lies above it behind.
            b->sortLowerBound = b->baseRect[3];
            b->sortUpperBound = b->baseRect[1];
            break;
        case kGroundPassage: SetPoint(b->passagePoint, b, cx, cy); break;
        case kGroundInner: SetPoint(b->kPoint, b, cx, cy); break;
        default: break;
    }
}

int32_t CountPolygons(const VfShape* shape, uint16_t code) {
    if (!shape) return 0;
    return static_cast<int32_t>(std::count_if(shape->polygons.begin(), shape->polygons.end(),
                                              [code](const VfPolygon& p) { return p.code == code; }));
}
}  // namespace

MathPoint Bldg_MapPixel(const Building* building, MathPoint rotated) {
    // Building and origin are each shifted to pixels before subtracting. Building x 12,800 and
    // origin x 256 give 100 - 2 = 98, and a rotated x of 20 adds 20 / 8 = 2, giving pixel 100.
    const int32_t x = (building->header.x >> kGroundPixelShift) - (gSceneOrigin.x >> kGroundPixelShift);
    const int32_t y = (building->header.y >> kGroundPixelShift) - (gSceneOrigin.y >> kGroundPixelShift);
    return {x + rotated.x / kMapPixelPoints, y + rotated.y / kMapPixelPoints};
}

void Bldg_AllocateEntrances(Building* building) {
    // Earlier arrays are freed first, so a second call does not leak; delete[] on null does
    // nothing.
    delete[] building->doors;
    delete[] building->doorExtra;
    delete[] building->blockedPolygons;
    delete[] building->blockedExtra;
    const VfShape* shape = Bldg_Shape(building);
    const int32_t doors = CountPolygons(shape, kGroundDoor);
    const int32_t blocked = CountPolygons(shape, kGroundBlocked);
    // The arrays start zeroed. A zero count leaves null pointers, which RecordBox and
    // Bldg_StorePolygonPoints check before writing.
    building->doors = doors > 0 ? new DoorPoint[doors]{} : nullptr;
    building->doorExtra = doors > 0 ? new uint8_t[doors * kExtraEntryBytes]{} : nullptr;
    building->doorCount = doors;
    building->blockedPolygons = blocked > 0 ? new DoorPoint[blocked]{} : nullptr;
    building->blockedExtra = blocked > 0 ? new uint8_t[blocked * kExtraEntryBytes]{} : nullptr;
    building->blockedCount = blocked;
}

void Bldg_DrawFootprint(Surface* surface, Building* building) {
    const VfShape* shape = Bldg_Shape(building);
    if (!shape) return;
    const uint8_t angle = Bldg_AngleByte(building);
    int32_t nextDoor = 0;
    for (const VfPolygon& polygon : shape->polygons) {
        if (polygon.asRead.empty()) continue;
        const std::vector<MathPoint> rotated = RotatedPoints(*shape, polygon, angle);
        // Every non-empty polygon is recorded, class 0 included; RecordBox ignores class 0 and it
        // is not painted.
        RecordBox(building, polygon.code, BoxOf(rotated), &nextDoor);
        if (polygon.code != 0) PaintPolygon(surface, building, rotated, static_cast<uint8_t>(polygon.code));
    }
}

void Bldg_EraseFootprint(Surface* surface, Building* building) {
    const VfShape* shape = Bldg_Shape(building);
    if (!shape) return;
    const uint8_t angle = Bldg_AngleByte(building);
    for (const VfPolygon& polygon : shape->polygons) {
        // Each polygon is refilled and outlined with its own points, so exactly the drawn area
        // becomes passage; the recorded points and rectangle are left as they were.
        if (!polygon.asRead.empty())
            PaintPolygon(surface, building, RotatedPoints(*shape, polygon, angle), kGroundPassage);
    }
}

void Bldg_StorePolygonPoints(Building* building) {
    const VfShape* shape = Bldg_Shape(building);
    if (!shape) return;
    const uint8_t angle = Bldg_AngleByte(building);
    for (const VfPolygon& polygon : shape->polygons) {
        // Needs points 0 and 2 and takes the midpoint between them, which for a four-corner
        // outline is the centre of its diagonal.
        if (polygon.asRead.size() < 3) continue;
        const std::vector<MathPoint> rotated = RotatedPoints(*shape, polygon, angle);
        const int64_t mx = (int64_t{rotated[0].x} + rotated[2].x) / 2;
        const int64_t my = (int64_t{rotated[0].y} + rotated[2].y) / 2;
        if (polygon.code == kGroundPassage) SetPoint(building->passagePoint, building, mx, my);
        if (polygon.code == kGroundInner) SetPoint(building->kPoint, building, mx, my);
        // Only doors[0] is written, so with several door polygons the last one's midpoint stays
        // there.
        if (polygon.code == kGroundDoor && building->doorCount > 0 && building->doors) {
            building->doors[0].x = ToWorld(building->header.x, mx);
            building->doors[0].y = ToWorld(building->header.y, my);
        }
    }
}

void Bldg_ComputeBounds(Building* building) {
    const VfShape* shape = Bldg_Shape(building);
    if (!shape) return;
    const uint8_t angle = Bldg_AngleByte(building);
    bool any = false;
    MathPoint left{};
    MathPoint right{};
    for (const VfPolygon& polygon : shape->polygons) {
        if (polygon.code != kGroundWall) continue;
        for (const MathPoint& p : polygon.asRead) {
            const MathPoint r = Bldg_RotatePoint(*shape, p, angle, false);
            // The leftmost point wins, with ties going to the larger y; the rightmost is chosen
            // the same way.
            if (!any || r.x < left.x || (r.x == left.x && r.y > left.y)) left = r;
            if (!any || r.x > right.x || (r.x == right.x && r.y > right.y)) right = r;
            any = true;
        }
    }
    // A building with no wall points keeps its earlier base fields.
    if (!any) return;
    building->baseX0 = ToWorld(building->header.x, left.x);
    building->baseY0 = ToWorld(building->header.y, left.y);
    building->baseX1 = ToWorld(building->header.x, right.x);
    building->baseY1 = ToWorld(building->header.y, right.y);
    building->baseMinY = std::min(building->baseY0, building->baseY1);
    building->baseMaxY = std::max(building->baseY0, building->baseY1);
}

namespace {
void PlaceSceneOrigin() {
    const int32_t town = gLoadedTown;
    // A negative or out-of-range town index leaves the origin as it was.
    if (town >= 0 && town < static_cast<int32_t>(gTownIconPos.size())) {
        gSceneOrigin.x = static_cast<int32_t>(gTownIconPos[town][0]) - kSceneOriginOffset;
        gSceneOrigin.y = static_cast<int32_t>(gTownIconPos[town][1]) - kSceneOriginOffset;
    }
}
}  // namespace

void Bldg_RedrawFootprints() {
    PlaceSceneOrigin();
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        Bldg_DrawFootprint(gScratchSurface, Land_AsBuilding(o));
        Bldg_StorePolygonPoints(Land_AsBuilding(o));
    }
}

void Bldg_PlaceFootprints() {
    PlaceSceneOrigin();
    WorldObject* next = nullptr;
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = next) {
        // The next link is read first, because Obj_Destroy below removes this object from the
        // list.
        next = o->nextOfType;
        Building* building = Land_AsBuilding(o);
        Bldg_DrawFootprint(gScratchSurface, building);
        Bldg_StorePolygonPoints(building);
        // A powder barrel is painted and its points stored first. Then the keg is placed at the
        // object's position, its outline is repainted as passage and the building is destroyed.
        if (building->buildingType != kPowderBarrelType) continue;
        if (gFootprintHooks.placeKeg) gFootprintHooks.placeKeg(o, o->x, o->y);
        Bldg_EraseFootprint(gScratchSurface, building);
        Obj_Destroy(o);
    }
    // Runs after every footprint is placed and every barrel is gone, so the chains see only the
    // remaining buildings.
    Wall_LinkChains();
}

Building* Bldg_FindAtPoint(int32_t x, int32_t y, bool (*accept)(uint32_t type), const Building* except) {
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        Building* b = Land_AsBuilding(o);
        if (b == except || (accept && !accept(b->buildingType))) continue;
        // Edges count as inside; the first match in list order is returned.
        if (x >= b->baseRect[0] && x <= b->baseRect[2] && y >= b->baseRect[1] && y <= b->baseRect[3]) return b;
    }
    return nullptr;
}
