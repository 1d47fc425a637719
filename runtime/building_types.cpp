#include "runtime/building_types.h"

#include <array>
#include <cstddef>

namespace {
// Types named only as a group in the data (crop clumps 30..33, statues 97..99, rocks, bushes and
// trees 104..158) have no file of their own.
const std::array<const char*, kBuildingTypeCount> kBuildingTypeNames = {
    "Barn", "Barracks", "Chatel_1", "Chatel_2", "Chatel_3", "Church",
    "Magazine", "Prison", "FarmHouse", "Governor", "DryYard", "SignalTower",
    "StreetHouse1", "StreetHouse2", "StreetHouse3", "Tavern", "TreasuryMed", "MuleMill",
    "WorkersHut", "TimberShed", "ShipWright", "WaterMill", "Cotton", "Kane",
    "Tobacco", "Cacao", "Salt", "Turret", "Turret", "TurretWalls",
    nullptr, nullptr, nullptr, nullptr, "Stable", "StreetHouse4",
    "WindMill", "PortToSea_NSEW", "PortToLand_NSEW", "WareHouse", "Anchor", "BoatBrokendiagsonly",
    "Crate1", "Cart", "Bricks", "TurretWall90", "TurretWall_SE", "TurretWall_NW",
    "Turret", "Turret2Wall_NSEW", "Turret2Wall_SE", "Turret2Wall_NW", "Turret2Wall_NE", "Turret2Wall_SW",
    "TurretWall_NE", "TurretWall_SW", "Crates", "Gallowsbig", "GoodsBarrel", "GoodsBarrel1",
    "Plough", "Ladder", "LogPile", "Log1", "Table", "PowderBarrel",
    "Puddles", "Stocks", "Tools", "MarketStall", "Lobster1", "LobsterPile",
    "TurretWall_Hill_1_SE", "FlagPole", "PortWallToSea_NSEW", "PortWallToSeaEnds_NSEW", "PortWallToLand_NSEW", "PortWallToLandEnds_NSEW",
    "PortWallToSeaCorn_NSEW", "PortWallToLandCorn_NSEW", "PortWallToSea_NE_SW", "PortWallToSea_NW_SE", "PortWallToLand_NE_SW", "PortWallToLand_NW_SE",
    "PortWallToSeaEnd_NE", "PortWallToSeaEnd_NW", "PortWallToSeaEnd_SE", "TreasurySmall", "TreasuryBig", "Chest",
    "Gallowsingle", "Gibbet", "lake", "oldcrate", "pond", "pool",
    "rowboat", nullptr, nullptr, nullptr, "stonewallgate", "stonewall",
    "well", "wreck", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, "tree8", "tree9", "cartbrokendiagsonly",
    "MiddleBridge2_NSEW", "MiddleBridge2_NE_SW", "MiddleBridge2_NW_SE", "EndBridge2_NE", "EndBridge2_SW", "EndBridge2_NSEW",
    "EndBridge2_NW", "EndBridge2_SE", "MiddleBridge3_NSEW", "MiddleBridge3_NE_SW", "MiddleBridge3_NW_SE", "EndBridge3_NE",
    "EndBridge3_SW", "EndBridge3_NSEW", "EndBridge3_NW", "EndBridge3_SE", "PortWallToSeaEnd_SW", "PortWallLeftCorner",
    "PortWallRightCorner", "PortWallLeftCorner_Land", "PortWallRightCorner_Land", "PortWallToLandEnd_NE", "PortWallToLandEnd_NW", "PortWallToLandEnd_SE",
    "PortWallToLandEnd_SW",
};

struct TypeStrength {
    int type;
    int16_t strength;
};
// Strength of each destructible type; the others cannot be destroyed.
constexpr TypeStrength kStrengths[] = {
    {0, 125}, {1, 300}, {2, 40}, {3, 40}, {4, 40}, {5, 400}, {6, 50}, {7, 300}, {8, 125}, {9, 300}, {11, 60}, {12, 60}, {13, 60}, {14, 60}, {15, 100}, {16, 250}, {17, 75}, {18, 40}, {19, 90}, {20, 200},
    {21, 25}, {27, 60}, {28, 60}, {29, 60}, {34, 125}, {35, 60}, {36, 100}, {39, 200}, {45, 400}, {46,
    400}, {47, 400}, {48, 500}, {49, 400}, {50, 400}, {51, 400}, {52, 400}, {53, 400}, {54, 400}, {55,
    25}, {56, 10}, {57, 10}, {58, 10}, {61, 10}, {62, 20}, {64, 10}, {65, 10}, {66, 10}, {67, 10}, {68,
    10}, {69, 10}, {70, 10}, {84, 10}, {86, 10}, {87, 600}, {88, 600}, {90, 10}, {159, 100}, {160, 100},
    {161, 100}, {167, 100}, {168, 100}, {169, 100}
};
}  // namespace

const char* Land_BuildingTypeName(int type) {
    if (type < 0 || type >= kBuildingTypeCount) return nullptr;
    return kBuildingTypeNames[static_cast<size_t>(type)];
}

bool Land_IsDestructible(int type) { return Land_BuildingStrength(type) != kIndestructibleStrength; }

int16_t Land_BuildingStrength(int type) {
    for (const TypeStrength& row : kStrengths)
        if (row.type == type) return row.strength;
    return kIndestructibleStrength;
}
