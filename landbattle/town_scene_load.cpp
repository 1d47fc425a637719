/*
 * Builds and tears down a town battlefield scene from the town's data files. Scene_LoadTown clears
 * the scratch surface and loads the approach network. Unless a save is being restored, it then
 * reads the damage file and the town's files: layouts from the current year back to
 * kFirstSceneYear, markers from kFirstSceneYear forward, and troops from the newest year that has
 * a file. Each layout record becomes a prop or a building with strength, roles, kept damage, loot
 * and mortars, and the treasury takes the wealth the other loot left over. Duplicate buildings are
 * then removed, wall chains relinked and Land_Setup run, while Scene_UnloadTown applies losses,
 * writes damage and destroys the scene's objects.
 */
#include "landbattle/town_scene_load.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "economy/year_records.h"
#include "engine/core/debug_link.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "landbattle/building_looks.h"
#include "landbattle/buildings.h"
#include "landbattle/ground_map.h"
#include "landbattle/land_setup.h"
#include "landbattle/markers.h"
#include "landbattle/town_damage.h"
#include "landbattle/town_files.h"
#include "landbattle/town_walls.h"
#include "runtime/building_types.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/building_geometry.h"
#include "ships/land_landing.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/town_losses.h"
#include "ships/town_scene.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

// Optional callbacks; spawnMissionTarget, when set, runs at the start of every Scene_LoadTroops
// call.
SceneHooks gSceneHooks;

namespace {
constexpr uint32_t kSceneObjectFlag = OF_ANIM_IF_DRAWN;
constexpr uint32_t kPropFlags = 0x2200000;
constexpr uint32_t kGroundFlatFlag = OF_FLAT;
constexpr uint32_t kNoPickFlag = OF_NO_PICK;
constexpr uint8_t kBuildingPhaseMask = 3;
constexpr uint8_t kKeyRole = 1;
constexpr uint8_t kTreasuryRole = 2;
// A stored damage above this value means the building was already destroyed: 1250 reads back as
// damage 250 with destroyed set.
constexpr uint16_t kHalfDestroyedMark = 1000;
constexpr uint32_t kFortTowerType = 48;
constexpr int kMortarSlots = 8;
// Two buildings of one type count as twins when they lie within this distance on both axes.
constexpr int32_t kSameSpot = 128;
// The unload's sweep of the markers (7), decorations (9) and units' effects (10).
constexpr uint32_t kSceneObjectTypes = 0x680;
// The arms kind for any arms code StoredArmsKind does not list, and for every building loaded
// already damaged.
constexpr int kArmsDefaultKind = kWeaponCutlass;

// Types 30..33 and 104..160 become props with no Building state; every other type becomes a
// building.
bool IsPropType(int type) { return (type >= 30 && type <= 33) || (type >= 104 && type <= 160); }

bool InRange(int type, int first, int last) { return type >= first && type <= last; }

// The type ranges do not overlap, so a type gets at most one of the two flags: type 80 lies flat,
// type 120 cannot be picked, type 50 gets neither.
uint32_t TypeFlags(int type) {
    uint32_t flags = 0;
    if (type == 20 || type == 37 || type == 38 || InRange(type, 74, 86) || InRange(type, 165, 186))
        flags |= kGroundFlatFlag;
    if (InRange(type, 30, 33) || InRange(type, 40, 44) || InRange(type, 56, 64) || InRange(type, 66, 68) ||
        InRange(type, 70, 73) || InRange(type, 90, 99) || InRange(type, 102, 161))
        flags |= kNoPickFlag;
    return flags;
}

// 0, -45, ..., -315 degrees give 0..7; quarter-turn types count 0, -90, -180, -270 as 0..3. Any
// other angle faces 0.
int32_t FacingOf(int32_t degrees, int32_t step) {
    // Step 45: -135 gives 3, while -360 (8 is not below 8), -60 (not a multiple) and any positive
    // angle all give 0. Step 90: -270 gives 3.
    if (degrees > 0 || degrees % step != 0 || -degrees / step >= 360 / step) return 0;
    return -degrees / step;
}

bool TurnsInQuarters(int type) { return type == 37 || type == 38 || type == 45 || type == 49 || InRange(type, 74, 79); }

// Maps the layout's arms codes 1, 6, 7 and 8 to their weapons; every other code stores the default
// kind.
uint8_t StoredArmsKind(int16_t code) {
    switch (code) {
        case 1: return kWeaponGrenade;
        case 6: return kWeaponPistol;
        case 7: return kWeaponMusket;
        case 8: return kWeaponPowder;
        default: return kArmsDefaultKind;
    }
}

// A town outside 0..kTownCount-1 gives an empty name, so the path is still formatted and its read
// simply fails.
const char* TownFileName(int32_t town) {
    return town >= 0 && town < kTownCount ? gTownFileNames[static_cast<size_t>(town)] : "";
}

// Formats the file name and year into a 160-byte buffer; snprintf cuts off a longer path rather
// than overrunning.
std::string TownPath(const char* format, int32_t town, int32_t year) {
    char path[160];
    std::snprintf(path, sizeof path, format, TownFileName(town), year);
    return path;
}

// Props take position, side and a facing in 45-degree steps only; they get no strength, roles,
// damage or loot.
void CreateProp(const TownLayoutRecord& record) {
    WorldObject* object = Obj_Create(OBJ_TOWN_PROP);
    if (!object) return;
    object->x = record.x;
    object->y = record.y;
    object->z = 0;
    object->side = record.style;
    object->flags |= kPropFlags;
    object->heading = static_cast<uint8_t>(FacingOf(Bldg_LayoutDegrees(record.angle), 45));
    Land_AsTownProp(object)->layoutType = record.type;
    Scene_LoadObjectLook(object);
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->draw = Fx_DrawSprite;
}

// number is the record's index in its file, skipped records included. layoutX and layoutY keep the
// file's position, which ReadKeptDamage uses to find the stored damage.
void PlaceLayoutFields(Building* building, const TownLayoutRecord& record, uint32_t number) {
    WorldObject& header = building->header;
    header.x = record.x;
    header.y = record.y;
    header.z = 0;
    header.side = record.style;
    header.flags |= kSceneObjectFlag | TypeFlags(record.type);
    building->layoutX = record.x;
    building->layoutY = record.y;
    building->number = static_cast<int32_t>(number);
    building->buildingType = static_cast<uint32_t>(record.type);
    building->layoutAngle = record.angle;
    building->style = record.style;
    building->ownerTown = record.ownerTown;
    building->roles = record.roleBits;
    building->towerParts = record.towerParts;
    building->mortarBits = record.mortarDirections;
    building->layoutByte52 = record.copied52;
    const int32_t degrees = Bldg_LayoutDegrees(record.angle);
    // Quarter-turn types face 0..3 in 90-degree steps, the others 0..7 in 45-degree steps.
    building->facing = TurnsInQuarters(record.type) ? FacingOf(degrees, 90) : FacingOf(degrees, 45);
    building->firstYear = record.firstYear;
    building->lastYear = record.lastYear;
    building->productionLoss = record.productionPercent;
    building->stockLoss = record.stockPercent;
}

// Destructible types add to gLandBattle.destructibleCount, which Scene_LoadLayout zeroes before
// each file; the others get kIndestructibleStrength.
void SetStrength(Building* building) {
    const int type = static_cast<int>(building->buildingType);
    if (Land_IsDestructible(type)) {
        building->strength = Land_BuildingStrength(type);
        ++gLandBattle.destructibleCount;
    } else {
        building->strength = kIndestructibleStrength;
    }
    building->destroyed = 0;
    building->breakStyle = 0;
    building->neighbourIsTower[0] = building->neighbourIsTower[1] = 0;
}

// Only a building standing in the current date's year takes a role, and each later building with
// the role overwrites the reference.
void TakeRoles(Building* building) {
    const int32_t year = gDate.year;
    if (year < building->firstYear || year >= building->lastYear) return;
    if (building->roles & kKeyRole) gLandBattle.keyBuilding = Obj_MakeRef(&building->header);
    if (building->roles & kTreasuryRole) gLandBattle.treasury = Obj_MakeRef(&building->header);
}

// Must follow SetStrength, since it compares against strength. With strength 400, a stored 150
// stays standing, a stored 200 is destroyed (200 >= 400/2), and a stored 1250 becomes damage 250,
// destroyed.
void ReadKeptDamage(Building* building) {
    uint16_t damage =
        Bldg_ReadDamage(building->layoutX, building->layoutY, static_cast<int32_t>(building->buildingType));
    if (damage > kHalfDestroyedMark) {
        damage = static_cast<uint16_t>(damage - kHalfDestroyedMark);
        building->destroyed = 1;
    }
    building->damage = damage;
    building->loadedDamaged = damage != 0 ? 1 : 0;
    if (damage >= building->strength / 2) building->destroyed = 1;
}

// Must follow ReadKeptDamage: a building loaded damaged keeps its arms count but carries no money
// or jewels and the default arms kind. Money placed is added to moneyPlaced for SettleTreasury.
void PlaceLoot(Building* building, const TownLayoutRecord& record) {
    building->storedArmsKind = StoredArmsKind(record.armsCode);
    building->storedArmsCount = record.armsCount;
    if (building->loadedDamaged) {
        building->moneyLoot = 0;
        building->jewelLoot = 0;
        building->storedArmsKind = kArmsDefaultKind;
        return;
    }
    building->moneyLoot = Scene_MoneyValue(record.ownerTown, record.wealthPercent);
    gLandBattle.moneyPlaced += building->moneyLoot;
    building->jewelLoot = Scene_JewelValue(record.ownerTown, record.jewelPercent);
}

// Each of the eight low bits of mortarDirections creates one mortar with that slot index: bits
// 0x05 create slots 0 and 2.
void ArmFortTower(Building* building) {
    if (building->buildingType != kFortTowerType) return;
    for (int k = 0; k < kMortarSlots; ++k)
        if (building->mortarBits & (1u << k))
            Unit_CreateMortar(building, building->header.x, building->header.y, static_cast<uint8_t>(k));
}

// The steps run in order: fields, then strength, then roles, then kept damage, then loot, which
// reads the damage flag. Entrances, look and mortars follow, and bounds are computed last.
void CreateBuilding(const TownLayoutRecord& record, uint32_t number) {
    WorldObject* object = Obj_Create(OBJ_BUILDING);
    if (!object) return;
    Building* building = Land_AsBuilding(object);
    PlaceLayoutFields(building, record, number);
    SetStrength(building);
    TakeRoles(building);
    ReadKeptDamage(building);
    PlaceLoot(building, record);
    building->fireAlarm = 0;
    building->piratesInside = 0;
    building->townPeopleInside = 0;
    building->popup = {};
    Bldg_AllocateEntrances(building);
    Scene_LoadObjectLook(object);
    ArmFortTower(building);
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->update = Bldg_Tick;
    object->draw = Bldg_Draw;
    object->phaseMask = kBuildingPhaseMask;
    Bldg_ComputeBounds(building);
}

// Tries .sf5, then .sf4, then .sf. A file that is refused, missing or holds no records falls
// through to the next name, and records are cleared before each try.
bool ReadLayoutOfYear(int32_t town, int32_t year, std::vector<TownLayoutRecord>& records) {
    for (const char* format : {"Data/TownData/%s_%d.sf5", "Data/TownData/%s_%d.sf4", "Data/TownData/%s_%d.sf"}) {
        records.clear();
        if (Scene_ReadLayoutFile(TownPath(format, town, year), records) && !records.empty()) return true;
    }
    return false;
}

// The rest is the wealth at load minus all money placed since Scene_ResetLayoutTotals, floored at
// 0: wealth 5000 with 3200 placed leaves 1800 in the treasury. A destroyed treasury holds nothing
// and zeroes the rest.
void SettleTreasury() {
    gLandBattle.treasuryRest = std::max(gLandBattle.wealthAtLoad - gLandBattle.moneyPlaced, 0);
    WorldObject* object = Obj_Resolve(gLandBattle.treasury);
    if (!object) return;
    Building* treasury = Land_AsBuilding(object);
    if (treasury->destroyed) {
        treasury->moneyLoot = 0;
        gLandBattle.treasuryRest = 0;
    } else {
        treasury->moneyLoot = gLandBattle.treasuryRest;
    }
}

// Indexed by the town's alert level 0..2; used only when the town has no "All" marker file.
const char* const kAlertMarkerFiles[] = {
    "Data/BeaconData/Unaware/%s_Unaware_%d.BF",
    "Data/BeaconData/Aware/%s_Aware_%d.BF",
    "Data/BeaconData/Pre/%s_Pre_%d.BF",
};

// The "All" file wins; otherwise the file for the town's alert level is read, and an alert level
// of 3 or more reads nothing.
bool ReadMarkersOfYear(int32_t town, int32_t year, std::vector<BeaconRecord>& records) {
    if (Scene_ReadBeaconFile(TownPath("Data/BeaconData/All/%s_%d.BF", town, year), records)) return true;
    const uint8_t alert = gTowns[static_cast<size_t>(town)].alertLevel;
    if (alert >= std::size(kAlertMarkerFiles)) return false;
    return Scene_ReadBeaconFile(TownPath(kAlertMarkerFiles[alert], town, year), records);
}

// Checks against every live beacon, including those made from earlier years' files, so a marker
// repeated across years is created once.
bool IsDuplicateMarker(const BeaconRecord& record) {
    for (WorldObject* object = gObjectTypes[OBJ_BEACON].first; object; object = object->nextOfType)
        if (!(object->flags & OF_DESTROYED) && Marker_Duplicates(Land_AsBeacon(object), record)) return true;
    return false;
}

// Destroys the objects of the type whose years (first <= year < last) leave the year out.
template <typename Record>
void DestroyOutOfYear(uint32_t type, uint16_t year) {
    // The next link is read before Obj_Destroy so the walk continues past a destroyed object.
    WorldObject* next = nullptr;
    for (WorldObject* object = gObjectTypes[type].first; object; object = next) {
        next = object->nextOfType;
        const Record* record = reinterpret_cast<const Record*>(object);
        if (record->firstYear > year || record->lastYear <= year) Obj_Destroy(object);
    }
}

struct TroopFactors {
    int32_t fighters;  // soldiers and natives
    int32_t leaders;   // officers and the governor
    int32_t civilians;
};

// Percent factors by alert level: at level 0 fighters count half and leaders in full, at level 2
// fighters in full and leaders half; any other level uses 80, 70 and 90.
TroopFactors FactorsOfAlert(uint8_t alert) {
    switch (alert) {
        case 0: return {50, 100, 75};
        case 1: return {75, 75, 90};
        case 2: return {100, 50, 100};
        default: return {80, 70, 90};
    }
}

// The people of a troop record: a share of the town's population of the kind's class.
int32_t TroopCount(const TroopRecord& record, int kind, int32_t town) {
    const TownYearRecord& year = gTownYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    const TroopFactors factors = FactorsOfAlert(gTowns[static_cast<size_t>(town)].alertLevel);
    uint16_t population = year.population[0];
    int32_t factor = factors.civilians;
    if (kind == kUnitSoldierRegular || kind == kUnitNativeRegular) {
        population = year.population[2];
        factor = factors.fighters;
    } else if (kind == kUnitSoldierOfficer || kind == kUnitGovernor) {
        population = year.population[1];
        factor = factors.leaders;
    }
    double count = 1.0;
    if (record.percentage > 0) {
        count = (std::sqrt(static_cast<double>(population)) * 5.0 * 0.01 * record.percentage + 0.5) * 0.01 * factor;
        if (count < 1.0) count = 0.0;
    }
    // After civilians were killed, two of the three remainders of the draw leave the group empty.
    if (gTowns[static_cast<size_t>(town)].civiliansKilled == 1 && Rand_Next() % 3 != 1) count = 0.0;
    return static_cast<int32_t>(count);
}

// Only kinds from kUnitSoldierRegular to kUnitNativeRegular spawn. The name is copied into a
// buffer one byte longer, so a full 39-byte name still ends in a terminator.
void SpawnTroop(const TroopRecord& record, int32_t town) {
    const int kind = Scene_TroopKind(record.kindBit);
    if (kind < kUnitSoldierRegular || kind > kUnitNativeRegular) return;
    const int32_t count = TroopCount(record, kind, town);
    if (count <= 0) return;
    char name[kTroopNameBytes + 1] = {};
    std::copy(std::begin(record.name), std::end(record.name), name);
    Unit_SpawnGroup(record.x, record.y, 0, count, static_cast<uint8_t>(kind), Scene_TroopWeapon(record.weaponCode),
                    true, record.side, name, kNoBoatGroup);
}

// Layouts load from the current year back to kFirstSceneYear, markers from kFirstSceneYear
// forward, and troops only from the newest year that has a file. A year with no layout or marker
// file prints one line.
void ReadTownFiles(int32_t town) {
    const int32_t year = gDate.year;
    Scene_ResetLayoutTotals();
    for (int32_t y = year; y >= kFirstSceneYear; --y)
        if (!Scene_LoadLayout(town, y)) Debug_Printf("No town data found for '%s' in %d.\n", TownFileName(town), y);
    // Each file kept the records of its own year; this drops the buildings not standing in the
    // current year.
    Scene_RemoveOutOfYear(gDate.year);
    // The chest is forgotten once for the scene, not for each marker file: a later file repeating
    // the chest makes no second one, and a year without a file must not lose it either.
    gLandBattle.chestPosition = {};
    gLandBattle.hasChest = 0;
    for (int32_t y = kFirstSceneYear; y <= year; ++y)
        if (!Scene_LoadBeacons(town, y)) Debug_Printf("No beacon data found for '%s' in %d.\n", TownFileName(town), y);
    for (int32_t y = year; y >= kFirstSceneYear; --y)
        if (Scene_LoadTroops(town, y)) break;
}

// Land units being carried survive the unload. Buildings release their fire points before they are
// destroyed, and a sweep by type mask then takes markers, decorations and effects.
void DestroySceneObjects() {
    WorldObject* next = nullptr;
    for (WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object; object = next) {
        next = object->nextOfType;
        if (!(object->flags & OF_CARRIED)) Obj_Destroy(object);
    }
    for (WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = next) {
        next = object->nextOfType;
        Bldg_ReleaseFirePoints(Land_AsBuilding(object));
        Obj_Destroy(object);
    }
    Obj_DestroyByTypeMask(kSceneObjectTypes);
}
}  // namespace

// The value comes from the loaded town's wealth; the owner town only decides whether there is any.
// Wealth 8000 at 10 percent gives 800, halved at alert 1 and quartered to 200 at alert 2.
int32_t Scene_MoneyValue(int32_t ownerTown, float percent) {
    if (ownerTown < 0 || ownerTown >= kTownCount || gLoadedTown < 0 || gLoadedTown >= kTownCount) return 0;
    if (gTowns[static_cast<size_t>(ownerTown)].wealth == 0.0f) return 0;
    const TownRecord& loaded = gTowns[static_cast<size_t>(gLoadedTown)];
    float value = loaded.wealth * 0.01f * percent;
    if (loaded.alertLevel == 1) value *= 0.5f;
    if (loaded.alertLevel == 2) value *= 0.25f;
    return value <= 0.0f ? 0 : static_cast<int32_t>(value);
}

// The owner town's jewels give the share, priced at the loaded town's jewel price and scaled by
// row 1 of the attitude table. Jewels 50 at 20 percent give 10; at price 300 that makes 30 before
// the table value. Jewels that are not above 0, NaN included, give 0.
int32_t Scene_JewelValue(int32_t ownerTown, float percent) {
    if (ownerTown < 0 || ownerTown >= kTownCount || gLoadedTown < 0 || gLoadedTown >= kTownCount) return 0;
    const float jewels = gTowns[static_cast<size_t>(ownerTown)].stock[kGoodJewels];
    if (!(jewels > 0.0f)) return 0;
    const TownRecord& loaded = gTowns[static_cast<size_t>(gLoadedTown)];
    const int level = Town_GetAttitudeLevel(static_cast<uint8_t>(gLoadedTown));
    const float sellPercent = gTuning.AttitudePriceTables[1][static_cast<size_t>(level)];
    const float share = std::max(0.0f, jewels * 0.01f * percent);
    return static_cast<int32_t>(sellPercent * (loaded.price[kGoodJewels] * 0.01f) * share);
}

// The destruction total is zeroed even when no file is found. wealthAtLoad is taken again for each
// file, while moneyPlaced keeps adding up across files.
bool Scene_LoadLayout(int32_t town, int32_t year) {
    gTownDestruction.total = 0;
    std::vector<TownLayoutRecord> records;
    if (town < 0 || town >= kTownCount || !ReadLayoutOfYear(town, year, records)) return false;
    gLandBattle.wealthAtLoad = static_cast<int32_t>(gTowns[static_cast<size_t>(town)].wealth);
    gTownScene.bombarded = 0;
    gLandBattle.destructibleCount = 0;
    for (uint32_t i = 0; i < records.size(); ++i) {
        const TownLayoutRecord& record = records[i];
        if (year < record.firstYear || year >= record.lastYear) continue;
        if (IsPropType(record.type))
            CreateProp(record);
        else
            CreateBuilding(record, i);
    }
    SettleTreasury();
    return true;
}

// An empty file counts as missing. After each file, beacons outside the current year are
// destroyed, then the links and townsfolk are redone.
bool Scene_LoadBeacons(int32_t town, int32_t year) {
    std::vector<BeaconRecord> records;
    if (town < 0 || town >= kTownCount || !ReadMarkersOfYear(town, year, records) || records.empty()) return false;
    for (const BeaconRecord& record : records)
        if (!IsDuplicateMarker(record)) Marker_Create(record);
    DestroyOutOfYear<Beacon>(OBJ_BEACON, gDate.year);
    Marker_LinkAll();
    Marker_SpawnTownsfolk();
    return true;
}

bool Scene_LoadTroops(int32_t town, int32_t year) {
    // The hook runs before the range check and the read, so it fires once for every year
    // ReadTownFiles tries until a troop file is found.
    if (gSceneHooks.spawnMissionTarget) gSceneHooks.spawnMissionTarget();
    std::vector<TroopRecord> records;
    if (town < 0 || town >= kTownCount ||
        !Scene_ReadTroopFile(TownPath("Data/TroopData/All/%s_%d.TF3", town, year), records))
        return false;
    for (const TroopRecord& record : records) SpawnTroop(record, town);
    return true;
}

// Keeps only buildings whose years, first <= year < last, include the given year.
void Scene_RemoveOutOfYear(uint16_t year) { DestroyOutOfYear<Building>(OBJ_BUILDING, year); }

// The newest building comes first in the list: the older twin survives and takes over the key and
// treasury roles the newer one held, as the last layout record with a role wins.
void Scene_RemoveDuplicateBuildings() {
    for (WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = object->nextOfType) {
        // Skips a point whose building is the object itself or a building of another type.
        Building* found = Bldg_FindAtPoint(object->x, object->y, nullptr, nullptr);
        if (!found || &found->header == object || found->buildingType != Land_AsBuilding(object)->buildingType)
            continue;
        if (std::abs(found->header.x - object->x) > kSameSpot || std::abs(found->header.y - object->y) > kSameSpot)
            continue;
        // Roles held by the twin move to the survivor before the twin is destroyed, so neither
        // reference is left on a destroyed object.
        for (ObjRef* role : {&gLandBattle.keyBuilding, &gLandBattle.treasury})
            if (Obj_Resolve(*role) == &found->header) *role = Obj_MakeRef(object);
        Obj_Destroy(&found->header);
    }
}

// Called once per scene before the yearly layout loads, so the money placed and the roles carry
// over from one year's file to the next.
void Scene_ResetLayoutTotals() {
    gLandBattle.wealthAtLoad = 0;
    gLandBattle.moneyPlaced = 0;
    gLandBattle.treasuryRest = 0;
    gLandBattle.treasury = {};
    gLandBattle.keyBuilding = {};
}

// The ground map's bytes are the terrain codes themselves: it needs no palette, only its surface.
int32_t Scene_LoadTown() {
    // With no scratch surface, nothing is loaded and 0 is returned.
    if (!gScratchSurface) return 0;
    gTownScene.lossesApplied = false;
    Scene_LoadPowderBarrel();
    Gfx_ClearSurface(gScratchSurface, 0);
    Nav_LoadTownApproach(gLoadedTown);
    // A restored save reads no town files; it only redraws the footprints before setup.
    if (Flags_Any(FLAG_RESTORING_SAVE)) {
        Bldg_RedrawFootprints();
        return Land_Setup();
    }
    // A loaded town outside the table reads no files, but footprints, duplicates, walls and setup
    // still run.
    if (gLoadedTown >= 0 && gLoadedTown < kTownCount) {
        Bldg_LoadDamageFile();
        ReadTownFiles(gLoadedTown);
    }
    Bldg_PlaceFootprints();
    Scene_RemoveDuplicateBuildings();
    // The twins removed may have stood in a wall chain: the chains are linked again without them.
    Wall_LinkChains();
    return Land_Setup();
}

// The approach network is freed even when no town is loaded. Losses are applied and the damage
// file is written before the scene's objects are destroyed, and gLoadedTown -1 marks that no town
// is loaded.
void Scene_UnloadTown() {
    Nav_FreeNetwork(gTownApproach, nullptr);
    if (gLoadedTown < 0) return;
    Pillage_ApplyTownLosses();
    Bldg_WriteDamageFile();
    DestroySceneObjects();
    Scene_FreeLooks();
    Land_TearDown();
    gLoadedTown = -1;
}
