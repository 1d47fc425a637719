/*
 * Walks the live objects of one type through ForEachLive, skipping destroyed ones, to raze
 * buildings and mark town units dying, adding infamy to the campaign for each. The three kill
 * routines differ only in the price rule they hand to KillUnits, where a price of 0 spares the
 * kind. Nothing here removes an object: buildings get damage and units get a dead mark.
 */
#include "ships/town_sack.h"

#include <algorithm>
#include <array>

#include "runtime/building_types.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"

namespace {
// Follows the type's nextOfType chain from its first object and calls fn only for objects without
// OF_DESTROYED.
template <typename Fn>
void ForEachLive(ObjectType type, Fn fn) {
    for (WorldObject* object = gObjectTypes[type].first; object; object = object->nextOfType) {
        if (!(object->flags & OF_DESTROYED)) fn(object);
    }
}

void AddInfamy(uint32_t amount) { gCampaign.infamy += amount; }

uint32_t RazeInfamy(uint32_t type) {
    constexpr std::array<uint32_t, 9> kLandmarks = {0, 8, 17, 19, 20, 21, 34, 36, 39};
    // Type 5 is priced at 1000, the listed types at 250 and every other type at 100.
    if (type == 5) return 1000;
    return std::find(kLandmarks.begin(), kLandmarks.end(), type) != kLandmarks.end() ? 250 : 100;
}

// Marks dying every active town unit whose kind the rule prices; how many. Its death plays when
// the land battle runs again.
template <typename Price>
int32_t KillUnits(Price infamyOf) {
    int32_t killed = 0;
    ForEachLive(OBJ_LAND_UNIT, [&](WorldObject* object) {
        LandUnit* unit = Land_AsUnit(object);
        const uint32_t infamy = infamyOf(unit->kind);
        // The price is read before the active check, so an inactive unit or a kind priced 0 is
        // skipped without a mark, infamy or count.
        if (!unit->active || infamy == 0) return;
        unit->deadMark = 1;
        AddInfamy(infamy);
        ++killed;
    });
    return killed;
}
}  // namespace

uint16_t Bldg_RazeTown() {
    uint16_t razed = 0;
    ForEachLive(OBJ_BUILDING, [&razed](WorldObject* object) {
        Building* building = Land_AsBuilding(object);
        if (!Land_IsDestructible(static_cast<int>(building->buildingType))) return;
        // A building with no strength, or one already at half its strength or more in damage, is
        // skipped. With strength 40, a damage below 20 is razed to 39.
        if (building->strength <= 0 || building->damage >= building->strength / 2) return;
        building->damage = static_cast<uint16_t>(building->strength - 1);
        AddInfamy(RazeInfamy(building->buildingType));
        ++razed;
    });
    return razed;
}

int32_t Unit_KillSoldiers() {
    return KillUnits([](uint8_t kind) -> uint32_t {
        const bool soldier = kind == kUnitSoldierRegular || kind == kUnitSoldierOfficer || kind == kUnitNativeRegular;
        return soldier ? 3 : 0;
    });
}

int32_t Unit_KillMilitia() {
    return KillUnits([](uint8_t kind) -> uint32_t {
        if (kind == kUnitCivilianMan) return 3;
        return kind == kUnitGovernor ? 9 : 0;
    });
}

int32_t Unit_KillCivilians() {
    return KillUnits(
        [](uint8_t kind) -> uint32_t { return kind >= kUnitCivilianWoman && kind <= kUnitCivilianPriest ? 25 : 0; });
}
