// The treasure chest's round and the landing ship it looks for: the men of the landing party
// leave their loot in the ship by the chest and, once sent back, go aboard it with their arms;
// the town's people they lead there as prisoners are captured.
#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/flags.h"
#include "engine/gfx/math.h"
#include "landbattle/land_recount.h"
#include "landbattle/land_setup.h"
#include "landbattle/markers.h"
#include "runtime/campaign.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_landing.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_kinds.h"

namespace {
constexpr int32_t kChestReach = 2400;
constexpr int32_t kChestGunReach = 4800;
constexpr int32_t kChestPrisonerReach = 4800;
constexpr int32_t kKegMunitions = 1000;
// A mission's item goes aboard as the keg it was carried as.
constexpr uint8_t kWeaponMissionItem = kUnitMissionItem;

bool IsAtChest(const Beacon* chest, const LandUnit* unit, int32_t reach) {
    const WorldObject& at = unit->carried.header;
    return Math_ApproxDistance(chest->header.x, chest->header.y, at.x, at.y) <= reach;
}

int32_t AddPesos(int32_t to, int64_t pesos) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{to} + pesos, INT32_MIN, INT32_MAX));
}

// The loot a man carries goes into the ship; the money comes out of the town's wealth.
void Unload(LandUnit* man, ShipObject* ship) {
    const int32_t jewels = std::max(man->jewels, 0);
    const int32_t money = std::max(man->money, 0);
    gChestJewelsDeposited = AddPesos(gChestJewelsDeposited, jewels);
    if (TownRecord* town = Land_LoadedTown()) town->wealth = std::max(0.0f, town->wealth - static_cast<float>(money));
    gChestMoneyDeposited = AddPesos(gChestMoneyDeposited, money);
    ship->pesos = AddPesos(ship->pesos, int64_t{jewels} + money);
    man->jewels = man->money = 0;
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}

// What a man brings back aboard with his weapon. A grenadier with no grenade left still counts; a
// gun brings the men at its manned places, those sent out coming back on their own.
void StowArms(ShipObject* ship, const LandUnit* man) {
    switch (man->weapon) {
        case kWeaponCutlass: Ship_AddTroops(ship, 1); break;
        case kWeaponMusket:
            Ship_AddTroops(ship, 1);
            Ship_AddMuskets(ship, 1);
            break;
        case kWeaponPistol:
            Ship_AddTroops(ship, 1);
            Ship_AddPistols(ship, 1);
            break;
        case kWeaponGrenade:
            Ship_AddTroops(ship, 1);
            if (man->shots > 0) Ship_AddGrenades(ship, 1);
            break;
        case kWeaponPowder:
        case kWeaponMissionItem:
            Ship_AddTroops(ship, 1);
            Ship_AddMunitions(ship, kKegMunitions);
            break;
        case kWeaponCannonBall:
            Ship_AddTroops(ship, Land_MannedPlaces(man));
            Ship_AddGuns(ship, 1);
            break;
        default: break;
    }
}

// Officers and the captain go aboard as persons; the others leave the field and their arms join
// the ship's stores.
void GoAboard(LandUnit* unit, ShipObject* ship) {
    unit->target = {};
    const bool named = unit->kind == kUnitPirateOfficer || unit->kind == kUnitPirateCaptain;
    if (named) {
        unit->active = 0;
    } else {
        unit->deadMark = 1;
    }
    unit->lastWound = 0;
    if (named) {
        Ship_AddPerson(ship, &unit->carried.header);
        if (gLandBattle.namedPersonCount > 0) --gLandBattle.namedPersonCount;
    } else {
        StowArms(ship, unit);
    }
    Land_RecountLandingParty();
}

// Until the party is sent back, the men only leave their loot.
void PartyAtChest(const Beacon* chest, LandUnit* unit, ShipObject* ship) {
    if (!IsAtChest(chest, unit, unit->kind == kUnitCannon ? kChestGunReach : kChestReach)) return;
    unit->orderMark = 0;
    unit->leadsPrisoners = 0;
    const bool pirate = unit->kind <= kUnitPirateCaptain;
    if (!gLandBattle.reembark && !unit->backToChest) {
        if (!pirate) return;
        unit->target = {};
        Unload(unit, ship);
        return;
    }
    if (pirate) Unload(unit, ship);
    GoAboard(unit, ship);
}

void PrisonerAtChest(const Beacon* chest, LandUnit* unit) {
    if (!unit->surrendered || !unit->ledAsPrisoner || !IsAtChest(chest, unit, kChestPrisonerReach)) return;
    if (gCampaign.mission.active != 0) {
        Land_MissionUnitJoined(&unit->carried.header);
    } else {
        ++gLandBattle.capturedCounts[unit->kind];
    }
    unit->target = {};
    unit->deadMark = 1;
    unit->lastWound = 0;
}

ShipObject* RememberedShip() {
    WorldObject* object = Obj_Resolve(gLandBattle.chestShip);
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}
}  // namespace

ShipObject* Marker_FindLandingShipNear(const ShipObject* previous, int32_t x, int32_t y) {
    const std::vector<ShipObject*> ships = Land_LandingShips();
    const auto after = std::find(ships.begin(), ships.end(), previous);
    const size_t start = after == ships.end() ? 0 : static_cast<size_t>(after - ships.begin()) + 1;
    for (size_t i = 0; i < ships.size(); ++i) {
        ShipObject* ship = ships[(start + i) % ships.size()];
        if (Math_ApproxDistance(ship->header.x, ship->header.y, x, y) <= kLandingShipReach) return ship;
    }
    return nullptr;
}

void Marker_ChestRound(Beacon* chest) {
    ShipObject* ship = Marker_FindLandingShipNear(RememberedShip(), chest->header.x, chest->header.y);
    gLandBattle.chestShip = ship ? Obj_MakeRef(Ship_Object(ship)) : ObjRef{};
    chest->chestRevealed = ship ? 1 : 0;
    if (!ship) return;
    WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first;
    while (object) {
        WorldObject* next = object->nextOfType;
        LandUnit* unit = Land_AsUnit(object);
        const bool onField =
            !(object->flags & OF_DESTROYED) && unit->active && !unit->carried.carrier && !unit->deadMark;
        if (onField && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitCannon) PartyAtChest(chest, unit, ship);
        if (onField && unit->kind < kUnitPirateGreen) PrisonerAtChest(chest, unit);
        object = next;
    }
}
