/*
 * Decides the draw order of world objects, both for one object being inserted into a render list
 * and for pairwise tests between ships, units and buildings. Render_InsertStep is called once per
 * list entry and picks a rule from the two objects' types. Ships are compared along their keel
 * lines and buildings along their base lines. Movers near a building are compared against its base
 * line, and a plain y comparison covers every other pair. Ship geometry comes from the
 * shipHullOutline hook; when that hook is absent or fails, the ship rules fall back to y.
 */
#include "runtime/render_order.h"

#include <cstdint>
#include <utility>

#include "engine/gfx/math.h"
#include "runtime/land_records.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"

namespace {
// Buildings in front of which a land unit with its layer byte set always stands.
constexpr uint32_t kLayeredFirst = 162;
constexpr uint32_t kLayeredLast = 177;
// A mover counts as beside a building only when its x lies strictly inside the base span widened
// by this many units on each side. For example, with baseX0 = 100, a mover at x = -220 or less
// falls back to the y rule.
constexpr int32_t kBuildingReach = 320;

bool IsMover(const WorldObject* object) {
    return object->type == OBJ_SHIP || object->type == OBJ_EFFECT || object->type == OBJ_LAND_UNIT;
}

// The override applies only when all three hold: the object is a land unit, its layer byte is
// nonzero, and the building type lies in 162..177 inclusive.
bool LayeredUnitAgainst(const WorldObject* unit, uint32_t buildingType) {
    return unit->type == OBJ_LAND_UNIT && Land_AsUnit(unit)->layer != 0 && buildingType >= kLayeredFirst &&
           buildingType <= kLayeredLast;
}

// Never returns End. An entry that is higher on screen (smaller y) becomes the anchor, while an
// equal or larger y leaves the scan going.
ScanStep YRule(const WorldObject* object, const WorldObject* entry) {
    return entry->y < object->y ? ScanStep::Anchor : ScanStep::Pass;
}

// Linearly interpolates the base line from (baseX0, baseY0) to (baseX1, baseY1), using int64 to
// avoid overflow. For example, a base from (100,200) to (300,300) gives 200 + 100*100/200 = 250 at
// x = 200. A vertical base returns baseY0 and so avoids dividing by zero.
int64_t BaseLineY(const Building* b, int32_t x) {
    if (b->baseX1 == b->baseX0) return b->baseY0;
    return b->baseY0 + int64_t{b->baseY1 - b->baseY0} * (x - b->baseX0) / (b->baseX1 - b->baseX0);
}

// A mover offered against a building already in the list.
ScanStep MoverAgainstBuilding(const WorldObject* object, const Building* b) {
    const int32_t x = object->x;
    const int32_t y = object->y;
    ScanStep step;
    // Left of the base, the mover compares with the left end's y; inside the span, it compares
    // with the base line; right of it, it compares with the right end's y. A larger y means the
    // mover is in front, so the building becomes the anchor; otherwise the scan ends.
    if (x <= b->baseX0 - kBuildingReach || x >= b->baseX1 + kBuildingReach) {
        return YRule(object, &b->header);
    } else if (x < b->baseX0) {
        step = y > b->baseY0 ? ScanStep::Anchor : ScanStep::End;
    } else if (x < b->baseX1) {
        // baseMinY and baseMaxY settle most cases without the interpolation.
        if (y < b->baseMinY) {
            step = ScanStep::End;
        } else if (y > b->baseMaxY) {
            step = ScanStep::Anchor;
        } else {
            step = y > BaseLineY(b, x) ? ScanStep::Anchor : ScanStep::End;
        }
    } else {
        step = y > b->baseY1 ? ScanStep::Anchor : ScanStep::End;
    }
    // A layered unit is never stopped by these buildings, so an End turns into Anchor.
    if (step == ScanStep::End && LayeredUnitAgainst(object, b->buildingType)) return ScanStep::Anchor;
    return step;
}

// A building offered against a mover already in the list.
ScanStep BuildingAgainstMover(const Building* b, const WorldObject* entry) {
    const int32_t ex = entry->x;
    const int32_t ey = entry->y;
    // This mirrors MoverAgainstBuilding from the building's side: End when the mover stands at or
    // below the base, Anchor when it stands above it.
    if (ex <= b->baseX0 - kBuildingReach || ex >= b->baseX1 + kBuildingReach) return YRule(&b->header, entry);
    // A layered unit always stands in front of these buildings, so the building's scan stops at
    // it.
    if (LayeredUnitAgainst(entry, b->buildingType)) return ScanStep::End;
    if (ex < b->baseX0) return ey >= b->baseY0 ? ScanStep::End : ScanStep::Anchor;
    if (ex < b->baseX1) {
        if (ey < b->baseMinY) return ScanStep::Anchor;
        if (ey > b->baseMaxY) return ScanStep::End;
        return ey >= BaseLineY(b, ex) ? ScanStep::End : ScanStep::Anchor;
    }
    return ey >= b->baseY1 ? ScanStep::End : ScanStep::Anchor;
}

bool InRange(uint32_t value, uint32_t low, uint32_t high) { return value >= low && value <= high; }

ScanStep BuildingAgainstBuilding(const Building* b, const Building* entry) {
    const uint32_t t = b->buildingType;
    const uint32_t u = entry->buildingType;
    // Type 20 against types 80..86 is decided by type alone, whatever the y values are.
    if (u == 20 && InRange(t, 80, 86)) return ScanStep::End;
    if (t == 20 && InRange(u, 80, 86)) return ScanStep::Anchor;
    // Types 48 and 49 at the same y are ordered 48 before 49. Any other pair falls back to y.
    if (b->header.y == entry->header.y) {
        if (t == 48 && u == 49) return ScanStep::End;
        if (u == 48 && t == 49) return ScanStep::Anchor;
    }
    return YRule(&b->header, &entry->header);
}

struct Keel {
    MathPoint a;  // a.x <= b.x
    MathPoint b;
};

// Returns false when the hook is missing or fails, so callers fall back to y. The keel runs from
// hull[0] to the midpoint of hull[2] and hull[3]; for example, (10,20) and (30,40) give (20,30).
// The sums are taken in int64 so they do not overflow.
bool KeelOf(const WorldObject* ship, Keel* keel) {
    MathPoint hull[5]{};
    if (!gRuntimeHooks.shipHullOutline || !gRuntimeHooks.shipHullOutline(ship, hull)) return false;
    keel->a = hull[0];
    keel->b = {static_cast<int32_t>((int64_t{hull[2].x} + hull[3].x) / 2),
               static_cast<int32_t>((int64_t{hull[2].y} + hull[3].y) / 2)};
    // The swap keeps a at the smaller x, which the overlap tests in Render_ShipInFront rely on.
    if (keel->a.x > keel->b.x) std::swap(keel->a, keel->b);
    return true;
}
}  // namespace

// The keels are used only when both are known, do not cross, and have overlapping x ranges.
// Containment cases and all other cases fall through to a->y >= b->y.
bool Render_ShipInFront(const WorldObject* a, const WorldObject* b) {
    Keel ka{};
    Keel kb{};
    if (KeelOf(a, &ka) && KeelOf(b, &kb) && !Math_SegmentsCross(ka.a, ka.b, kb.a, kb.b) && ka.a.x <= kb.b.x &&
        kb.a.x <= ka.b.x) {
        // When a's keel starts left of b's and ends inside b's span, a's right end is compared
        // with b's left end.
        if (ka.a.x < kb.a.x && ka.b.x > kb.a.x && ka.b.x < kb.b.x) return ka.b.y >= kb.a.y;
        // This is the mirror case, where b's keel ends inside a's span.
        if (ka.a.x >= kb.a.x && kb.b.x > ka.a.x && kb.b.x < ka.b.x) return ka.a.y >= kb.b.y;
    }
    return a->y >= b->y;
}

// Without a hull this reduces to a y comparison. Otherwise the edge is the line between the
// leftmost and rightmost hull points.
bool Render_UnitInFrontOfShip(const WorldObject* unit, const WorldObject* ship) {
    MathPoint hull[5]{};
    if (!gRuntimeHooks.shipHullOutline || !gRuntimeHooks.shipHullOutline(ship, hull)) return unit->y > ship->y;
    MathPoint left = hull[0];
    MathPoint right = hull[0];
    for (const MathPoint& p : hull) {
        // On equal x, the point with the larger y wins, so the lower edge is taken.
        if (p.x < left.x || (p.x == left.x && p.y > left.y)) left = p;
        if (p.x > right.x || (p.x == right.x && p.y > right.y)) right = p;
    }
    int64_t edge;
    if (unit->x < left.x) {
        edge = left.y;
    } else if (unit->x > right.x) {
        edge = right.y;
    } else if (right.x == left.x) {
        edge = left.y;
    } else {
        // For example, left (0,100), right (200,140) and unit x = 50 give 100 + 40*50/200 = 110.
        // Units beyond either end are compared with that end's y.
        edge = left.y + int64_t{right.y - left.y} * (unit->x - left.x) / (right.x - left.x);
    }
    return unit->y > edge;
}

bool Render_InFrontOfBuilding(const WorldObject* object, const WorldObject* building) {
    const Building* b = Land_AsBuilding(building);
    if (LayeredUnitAgainst(object, b->buildingType)) return true;
    // The sort bounds decide clear cases before the base line is used. Any y above sortLowerBound
    // is in front, and any y below sortUpperBound is behind.
    if (object->y > b->sortLowerBound) return true;
    if (object->y < b->sortUpperBound) return false;
    if (object->x < b->baseX0) return object->y > b->baseY0;
    if (object->x > b->baseX1) return object->y > b->baseY1;
    return object->y > BaseLineY(b, object->x);
}

// Non-building objects that are not movers, and every other pair of movers, use the y rule. Ship
// against ship never returns Pass.
ScanStep Render_InsertStep(const WorldObject* object, const WorldObject* entry) {
    if (object->type == OBJ_BUILDING) {
        const Building* b = Land_AsBuilding(object);
        if (entry->type == OBJ_BUILDING) return BuildingAgainstBuilding(b, Land_AsBuilding(entry));
        if (IsMover(entry)) return BuildingAgainstMover(b, entry);
        return YRule(object, entry);
    }
    if (!IsMover(object)) return YRule(object, entry);
    if (entry->type == OBJ_BUILDING) return MoverAgainstBuilding(object, Land_AsBuilding(entry));
    if (object->type == OBJ_SHIP && entry->type == OBJ_SHIP) {
        return Render_ShipInFront(object, entry) ? ScanStep::Anchor : ScanStep::End;
    }
    return YRule(object, entry);
}
