#include "landbattle/unit_move.h"

#include "engine/gfx/math.h"
#include "ships/land_objects.h"
#include "ships/unit_orders.h"

namespace {
constexpr int32_t kWalkNearUnits = 448;
constexpr int32_t kCannonNearUnits = 1120;

bool TargetIsItem(const LandUnit* unit) {
    const LandUnit* target = Unit_From(Obj_Resolve(unit->target));
    return target && target->kind == kUnitMissionItem;
}

bool MoveOrder(LandUnit* unit, int32_t x, int32_t y, int32_t height) {
    const WorldObject* object = &unit->carried.header;
    const int32_t distance = Math_Distance(object->x, object->y, x, y);
    const bool fighting = unit->engagedWith != nullptr;
    if (fighting && distance > 3200) return false;
    int32_t near = unit->kind == kUnitCannon ? kCannonNearUnits : kWalkNearUnits;
    if (fighting) near /= 5;
    if (distance <= near && !TargetIsItem(unit)) return false;
    unit->destination[0] = x;
    unit->destination[1] = y;
    unit->destination[2] = height;
    unit->walking = 1;
    return true;
}
}  // namespace

bool Land_LoadRouteNetwork() { return false; }
void Land_FreeRouteNetwork() {}

void Unit_MoveTo(WorldObject* unit, int32_t x, int32_t y, int32_t height) {
    if (LandUnit* walker = Unit_From(unit)) MoveOrder(walker, x, y, height);
}

void Unit_MoveToEx(WorldObject* unit, int32_t x, int32_t y, int32_t height, bool keepEntranceSlot) {
    LandUnit* walker = Unit_From(unit);
    if (walker && MoveOrder(walker, x, y, height) && !keepEntranceSlot) walker->entranceSlot = -1;
}

void Unit_MoveToOpenGround(LandUnit*, int32_t, int32_t, int32_t, bool) {}
bool Unit_WalkStraight(LandUnit*, int32_t, int32_t, bool) { return false; }
bool Unit_PlanRoute(LandUnit*, int32_t, int32_t) { return false; }
void Unit_StartRoute(LandUnit*, int32_t, int32_t, bool) {}
void Unit_PushMoveNodes(LandUnit*, int32_t) {}
void Unit_Halt(LandUnit*) {}
bool Unit_FaceTarget(LandUnit*) { return true; }
void Unit_ProbeFeelers(LandUnit*, bool) {}
void Unit_CheckStuck(LandUnit*) {}

int Unit_PathStepTick(WorldObject*) { return 0; }
int Unit_MoveTick(WorldObject*) { return 0; }
