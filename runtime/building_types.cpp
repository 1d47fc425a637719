/*
 * Holds fixed per-type data for the land battle's buildings: the outline file name of each type,
 * and a row built at compile time from two rules, which types a land unit can enter and which can
 * be destroyed, with what weight, strength and class. Lookups check the type against
 * kBuildingTypeCount and give null, or a row that is neither enterable nor destructible, for
 * anything outside it. Land_KeyBuildingThreshold gives a per-type number from a switch.
 */
#include "runtime/building_types.h"

#include <array>
#include <cstddef>

namespace {
// Types named only as a group in the data (crop clumps 30..33, statues 97..99, rocks, bushes and
// trees 104..158) have no file of their own.
const std::array<const char*, kBuildingTypeCount> kBuildingTypeNames = {
    "Barn",
    "Barracks",
    "Chatel_1",
    "Chatel_2",
    "Chatel_3",
    "Church",
    "Magazine",
    "Prison",
    "FarmHouse",
    "Governor",
    "DryYard",
    "SignalTower",
    "StreetHouse1",
    "StreetHouse2",
    "StreetHouse3",
    "Tavern",
    "TreasuryMed",
    "MuleMill",
    "WorkersHut",
    "TimberShed",
    "ShipWright",
    "WaterMill",
    "Cotton",
    "Kane",
    "Tobacco",
    "Cacao",
    "Salt",
    "Turret",
    "Turret",
    "TurretWalls",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Stable",
    "StreetHouse4",
    "WindMill",
    "PortToSea_NSEW",
    "PortToLand_NSEW",
    "WareHouse",
    "Anchor",
    "BoatBrokendiagsonly",
    "Crate1",
    "Cart",
    "Bricks",
    "TurretWall90",
    "TurretWall_SE",
    "TurretWall_NW",
    "Turret",
    "Turret2Wall_NSEW",
    "Turret2Wall_SE",
    "Turret2Wall_NW",
    "Turret2Wall_NE",
    "Turret2Wall_SW",
    "TurretWall_NE",
    "TurretWall_SW",
    "Crates",
    "Gallowsbig",
    "GoodsBarrel",
    "GoodsBarrel1",
    "Plough",
    "Ladder",
    "LogPile",
    "Log1",
    "Table",
    "PowderBarrel",
    "Puddles",
    "Stocks",
    "Tools",
    "MarketStall",
    "Lobster1",
    "LobsterPile",
    "TurretWall_Hill_1_SE",
    "FlagPole",
    "PortWallToSea_NSEW",
    "PortWallToSeaEnds_NSEW",
    "PortWallToLand_NSEW",
    "PortWallToLandEnds_NSEW",
    "PortWallToSeaCorn_NSEW",
    "PortWallToLandCorn_NSEW",
    "PortWallToSea_NE_SW",
    "PortWallToSea_NW_SE",
    "PortWallToLand_NE_SW",
    "PortWallToLand_NW_SE",
    "PortWallToSeaEnd_NE",
    "PortWallToSeaEnd_NW",
    "PortWallToSeaEnd_SE",
    "TreasurySmall",
    "TreasuryBig",
    "Chest",
    "Gallowsingle",
    "Gibbet",
    "lake",
    "oldcrate",
    "pond",
    "pool",
    "rowboat",
    nullptr,
    nullptr,
    nullptr,
    "stonewallgate",
    "stonewall",
    "well",
    "wreck",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "tree8",
    "tree9",
    "cartbrokendiagsonly",
    "MiddleBridge2_NSEW",
    "MiddleBridge2_NE_SW",
    "MiddleBridge2_NW_SE",
    "EndBridge2_NE",
    "EndBridge2_SW",
    "EndBridge2_NSEW",
    "EndBridge2_NW",
    "EndBridge2_SE",
    "MiddleBridge3_NSEW",
    "MiddleBridge3_NE_SW",
    "MiddleBridge3_NW_SE",
    "EndBridge3_NE",
    "EndBridge3_SW",
    "EndBridge3_NSEW",
    "EndBridge3_NW",
    "EndBridge3_SE",
    "PortWallToSeaEnd_SW",
    "PortWallLeftCorner",
    "PortWallRightCorner",
    "PortWallLeftCorner_Land",
    "PortWallRightCorner_Land",
    "PortWallToLandEnd_NE",
    "PortWallToLandEnd_NW",
    "PortWallToLandEnd_SE",
    "PortWallToLandEnd_SW",
};

// Covers types first..last inclusive; weight, strength and typeClass are copied into each of them.
struct DestructibleRow {
    int first;
    int last;
    uint8_t weight;
    uint16_t strength;
    uint8_t typeClass;
};
// The types that can be destroyed; every other type stands whatever it takes.
constexpr DestructibleRow kDestructibleRows[] = {
    {0, 0, 2, 125, 3},     {1, 1, 25, 300, 3},    {2, 4, 2, 40, 1},     {5, 5, 10, 400, 3},   {6, 6, 5, 50, 1},
    {7, 7, 5, 300, 1},     {8, 8, 2, 125, 3},     {9, 9, 10, 300, 4},   {11, 11, 2, 60, 1},   {12, 14, 2, 60, 3},
    {15, 15, 10, 100, 2},  {16, 16, 20, 250, 4},  {17, 17, 1, 75, 1},   {18, 18, 1, 40, 1},   {19, 19, 2, 90, 3},
    {20, 20, 2, 200, 1},   {21, 21, 0, 25, 1},    {27, 29, 0, 60, 1},   {34, 34, 1, 125, 1},  {35, 35, 2, 60, 2},
    {36, 36, 2, 100, 2},   {39, 39, 3, 200, 3},   {45, 47, 0, 400, 1},  {48, 48, 10, 500, 1}, {49, 54, 0, 400, 1},
    {55, 55, 0, 25, 1},    {56, 58, 0, 10, 1},    {61, 61, 0, 10, 1},   {62, 62, 0, 20, 1},   {64, 70, 0, 10, 1},
    {84, 84, 0, 10, 1},    {86, 86, 0, 10, 1},    {87, 87, 20, 600, 2}, {88, 88, 20, 600, 4}, {90, 90, 0, 10, 1},
    {159, 161, 0, 100, 1}, {167, 169, 0, 100, 1},
};

// Types a land unit can go into.
constexpr bool Enterable(int type) {
    // Type 10 is the one type of 0..19 that cannot be entered; every type from 182 on can.
    return (type >= 0 && type <= 19 && type != 10) || type == 34 || type == 35 || type == 36 || type == 39 ||
           type == 87 || type == 88 || type >= 182;
}

constexpr std::array<BuildingTypeRow, kBuildingTypeCount> MakeTypeRows() {
    // Rows start zeroed, so a type in neither rule is not destructible and has strength 0.
    std::array<BuildingTypeRow, kBuildingTypeCount> rows{};
    for (int type = 0; type < kBuildingTypeCount; ++type) {
        // 0 marks a type a land unit can enter, -1 one it cannot.
        rows[static_cast<size_t>(type)].entryMark = Enterable(type) ? 0 : -1;
    }
    for (const DestructibleRow& d : kDestructibleRows) {
        for (int type = d.first; type <= d.last; ++type) {
            BuildingTypeRow& row = rows[static_cast<size_t>(type)];
            // Keeps the entry mark and sets destructible to 1. Example: type 3 lies in 2..4, so
            // its row is 0, 2, 1, 40, 1 (entry mark, weight, destructible, strength, class).
            row = {row.entryMark, d.weight, 1, d.strength, d.typeClass};
        }
    }
    return rows;
}
// Built at compile time, so every lookup reads a constant table.
constexpr std::array<BuildingTypeRow, kBuildingTypeCount> kTypeRows = MakeTypeRows();
// Returned for types out of range: not enterable and not destructible.
constexpr BuildingTypeRow kNoTypeRow = {-1, 0, 0, 0, 0};
}  // namespace

const char* Land_BuildingTypeName(int type) {
    // Group types give null as well, since their table entries are null.
    if (type < 0 || type >= kBuildingTypeCount) return nullptr;
    return kBuildingTypeNames[static_cast<size_t>(type)];
}

// True only for types in the destructible ranges; out-of-range types read kNoTypeRow and give
// false.
bool Land_IsDestructible(int type) { return Land_BuildingTypeRow(type).destructible == 1; }

int16_t Land_BuildingStrength(int type) {
    const BuildingTypeRow& row = Land_BuildingTypeRow(type);
    // Types that cannot be destroyed report kIndestructibleStrength instead of their stored 0;
    // stored strengths reach at most 600, well inside int16.
    return row.destructible ? static_cast<int16_t>(row.strength) : kIndestructibleStrength;
}

const BuildingTypeRow& Land_BuildingTypeRow(int type) {
    if (type < 0 || type >= kBuildingTypeCount) return kNoTypeRow;
    return kTypeRows[static_cast<size_t>(type)];
}

int32_t Land_KeyBuildingThreshold(int type) {
    // Example: the governor's house, type 9, gives 10; a street house, 12..14, gives 4.
    switch (type) {
        case 0: return 1;
        case 2:
        case 3:
        case 4: return 2;
        case 5:
        case 6:
        case 7:
        case 8:
        case 16:
        case 19:
        case 39:
        case 87:
        case 88: return 3;
        case 9: return 10;
        case 12:
        case 13:
        case 14:
        case 35: return 4;
        // Every unlisted type, out-of-range ones included, gets 5.
        default: return 5;
    }
}
