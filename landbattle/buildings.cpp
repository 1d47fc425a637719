/*
 * Applies hits to town buildings, keeps the fire-point arrays they burn through, and keeps
 * town-wide tallies walked over the scene's building list. A building's first hit only builds its
 * fire points from the hotspots of its current frame and lights the one nearest its last blast.
 * Later hits push the lit points toward burnt-out, and their stages, each worth
 * Bldg_FireStageShare, set the damage. A building without fire points takes damage through a float
 * accumulator instead. When a building falls, its type's weight times one building's share is
 * added to gTownDestruction, which Bldg_RecountDestruction can rebuild.
 */
#include "landbattle/buildings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"

TownDestruction gTownDestruction;

namespace {
// This bearing marks the entry after the last hotspot point; the tick spawns no smoke for it.
constexpr uint8_t kNoBearing = 255;
constexpr uint8_t kNoFirePoints = 255;
// Hotspot offsets on the sprite are in pixels and are scaled by this into world units.
constexpr int32_t kWorldPerPixel = 16;

bool IsFireHotspot(const AnimNode& part) { return Bldg_IsFireHotspot(part.tag); }

int32_t CountHotspots(const AnimNode* frame) {
    if (!frame || !frame->firstChild) return 0;
    return static_cast<int32_t>(std::count_if(frame->firstChild, frame->firstChild + frame->childCount, IsFireHotspot));
}

// Without fire points the hits add up in the accumulator: a hit of the building's whole strength
// counts 200.
void DamageWithoutFire(Building& building, int16_t damage) {
    // Example: with strength 100, a hit of 30 adds 60, so the damage becomes 60, and a later hit
    // of 20 brings it to the cap of 100. Nothing changes until the accumulator reaches 2.
    building.damageAccumulator += static_cast<float>(damage) * 200.0f / static_cast<float>(building.strength);
    const float reached = std::trunc(building.damageAccumulator);
    if (reached > 1.0f) {
        building.damage = static_cast<uint16_t>(std::min(reached, static_cast<float>(building.strength)));
    }
}

void DamageFirePoints(Building& building, int16_t damage) {
    const float per = Bldg_FireStageShare(&building);
    float sum = 0.0f;
    for (int16_t i = 0; i < building.firePointCount; ++i) {
        FirePoint& point = building.firePoints[i];
        // Only lit points that have not burnt out take the hit; cold points are not lit here.
        if (point.stage < 1 || point.stage > 17) continue;
        // A hit of the whole strength moves each lit point on by half a stage.
        point.progress += static_cast<float>(damage) * 0.5f / static_cast<float>(building.strength);
        point.stage = static_cast<int16_t>(std::min(std::trunc(point.progress), static_cast<float>(kBurntOut)));
        sum = std::min(sum + static_cast<float>(point.stage) * per, static_cast<float>(building.strength));
    }
    // Burnt-out points drop out of the sum, so it can fall below the current damage; this guard
    // keeps the damage from going down.
    if (sum > 0.0f && std::trunc(sum) > static_cast<float>(building.damage)) {
        building.damage = static_cast<uint16_t>(std::trunc(sum));
    }
}

// Negative loot counts as zero. The sum is kept in 64 bits and clamped to the int32 maximum.
int32_t SumPositive(int32_t Building::*loot) {
    int64_t sum = 0;
    for (WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = object->nextOfType) {
        if (object->flags & OF_DESTROYED) continue;
        sum += std::max(Land_AsBuilding(object)->*loot, 0);
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void Bldg_RaiseAlarm(Building* building, uint8_t weapon) {
    int32_t x = 0;
    int32_t y = 0;
    Bldg_GetAlarmPoint(building, &x, &y);
    Unit_RaiseAlarm(&building->header, x, y, weapon);
}

void Bldg_RaiseFireAlarm(Building* building) {
    if (building->fireAlarm) return;
    Bldg_RaiseAlarm(building, kFireAlarmWeapon);
    building->fireAlarm = 1;
}

void Bldg_Damage(Building* building, int16_t damage) {
    if (building->strength <= 0) return;
    // The first hit only sets the building alight: its amount is not applied and the accumulator
    // restarts. If no hotspots are found, the damage of 1 stops later hits from retrying and sends
    // them to DamageWithoutFire.
    if (!building->firePoints && building->damage == 0) {
        Bldg_BuildFirePoints(building);
        building->damageAccumulator = 0.0f;
        building->damage = 1;
        Bldg_RaiseFireAlarm(building);
        return;
    }
    if (building->firePointCount <= 0 || !building->firePoints) {
        DamageWithoutFire(*building, damage);
    } else {
        DamageFirePoints(*building, damage);
    }
}

bool Bldg_IsFireHotspot(int32_t code) {
    return std::find(std::begin(kFireHotspotCodes), std::end(kFireHotspotCodes), code) != std::end(kFireHotspotCodes);
}

float Bldg_FireStageShare(const Building* building) {
    // Integer division comes before the eighteenths. Strength 100 with count 6 gives 16 / 18 ≈
    // 0.89 per stage, so six points at stage 18 add up to 96.
    return static_cast<float>(building->strength / building->firePointCount) * (1.0f / 18.0f);
}

void Bldg_BuildFirePoints(Building* building) {
    Bldg_ReleaseFirePoints(building);
    const AnimNode* frame = building->header.anim.frame;
    const int32_t hotspots = CountHotspots(frame);
    if (hotspots == 0) {
        building->firePointCount = 0;
        building->firePointState = kNoFirePoints;
        return;
    }
    const int32_t x = building->header.x;
    const int32_t y = building->header.y;
    // The count is one more than the hotspots, to include the marked entry, and the zeroed array
    // holds one more still. Three hotspots give count 4 and 5 entries: 0 to 2 placed, 3 marked.
    building->firePointCount = static_cast<int16_t>(hotspots + 1);
    building->firePoints = new FirePoint[static_cast<size_t>(hotspots) + 2]{};
    building->firePointState = 0;
    FirePoint* next = building->firePoints;
    for (const AnimNode* part = frame->firstChild; part != frame->firstChild + frame->childCount; ++part) {
        if (!IsFireHotspot(*part)) continue;
        next->x = x + part->x * kWorldPerPixel;
        next->y = y + part->y * kWorldPerPixel;
        // Each point's bearing runs from the point back to the building's position.
        next->bearing = Math_HeadingTo(next->x, next->y, x, y);
        ++next;
    }
    next->bearing = kNoBearing;
    // Only the placed points are searched, and the one nearest the last blast is lit with no
    // delay.
    FirePoint* first = std::min_element(building->firePoints, next, [building](const FirePoint& a, const FirePoint& b) {
        const int32_t* hit = building->lastBlast;
        return Math_Distance(a.x, a.y, hit[0], hit[1]) < Math_Distance(b.x, b.y, hit[0], hit[1]);
    });
    first->stage = 1;
    first->progress = 1.0f;
    first->ignitionDelay = 0;
}

namespace {
int32_t ShareOfOneBuilding() {
    const int32_t count = gLandBattle.destructibleCount;
    // Example: 7 destructible buildings give trunc(100 / 7) = 14.
    return count > 0 ? static_cast<int32_t>(100.0 / count) : 0;
}

void AddToDestruction(const Building& building, int32_t share) {
    const int32_t weight = Land_BuildingTypeRow(static_cast<int>(building.buildingType)).weight;
    gTownDestruction.total = static_cast<int16_t>(gTownDestruction.total + weight * share);
}
}  // namespace

int32_t Bldg_AddDestructionWeight(Building* building) {
    building->moneyLoot = 0;
    building->jewelLoot = 0;
    const int32_t share = ShareOfOneBuilding();
    AddToDestruction(*building, share);
    return share;
}

void Bldg_RecountDestruction() {
    gTownDestruction.total = 0;
    const int32_t share = ShareOfOneBuilding();
    for (WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = object->nextOfType) {
        const Building* building = Land_AsBuilding(object);
        // A building counts if it was not loaded already damaged and has either fallen or had its
        // collapse animation started.
        const bool fellThisVisit = !building->loadedDamaged && (building->destroyed || building->collapse.anim);
        if (!(object->flags & OF_DESTROYED) && fellThisVisit) AddToDestruction(*building, share);
    }
}

int32_t Bldg_TotalMoneyLoot() { return SumPositive(&Building::moneyLoot); }
int32_t Bldg_TotalJewelLoot() { return SumPositive(&Building::jewelLoot); }

bool Bldg_IsKeyBuilding(const Building* building) { return &building->header == Obj_Resolve(gLandBattle.keyBuilding); }

bool Bldg_KeyBuildingTaken(const Building* building) {
    if (!Bldg_IsKeyBuilding(building) || building->townPeopleInside > 0) return false;
    return building->piratesInside >= Land_KeyBuildingThreshold(static_cast<int>(building->buildingType));
}

Building* Bldg_FindNearestOfType(const WorldObject* from, uint32_t type, int32_t maxDistance) {
    Building* nearest = nullptr;
    int32_t best = std::numeric_limits<int32_t>::max();
    for (WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = object->nextOfType) {
        Building* building = Land_AsBuilding(object);
        if ((object->flags & OF_DESTROYED) || building->destroyed || building->buildingType != type) continue;
        const int32_t distance = Math_ApproxDistance(from->x, from->y, object->x, object->y);
        // A distance equal to maxDistance still qualifies. On a tie, the building met first in the
        // list is kept.
        if (distance > maxDistance || distance >= best) continue;
        best = distance;
        nearest = building;
    }
    return nearest;
}
