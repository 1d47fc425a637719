#pragma once
// The tables computer ships are drawn from ("Data/Econ/NPCTables/"): the class a ship of a role
// gets, its guns, sailors, gunners per gun, marines and officers, the ships each town generates by
// size and the size of its patrols. Built-in values stay where a file is missing or short.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum NpcRole : uint8_t {
    kRoleCargo = 0,
    kRoleMerchant = 1,
    kRoleWarship = 2,
    kRoleNone = 3,  // no tables: fixed results
    kRoleGuard = 4,
    kRoleHunter = 5,
};

constexpr int kShipClassRows = 6;
constexpr int kMaxChoices = 8;
constexpr int kShipGenRows = 14;
constexpr int kTownShipKinds = 5;
constexpr int kPatrolKinds = 4;
constexpr uint8_t kNoShipClass = 255;

// Class weights by column, with each column's largest weight and its classes sorted by weight
// (smallest first, ties in class order).
struct ClassWeightTable {
    std::array<std::array<uint16_t, 3>, kShipClassRows> weight;
    std::array<uint16_t, 3> largest;
    std::array<std::array<uint8_t, kShipClassRows>, 3> sortedClasses;
};

// A draw among a few values: per class one threshold per choice, and the choices of each class
// sorted by threshold (smallest first, ties in choice order).
struct ChoiceTable {
    uint8_t count;
    std::array<uint8_t, kMaxChoices> values;
    std::array<std::array<int32_t, kMaxChoices>, kShipClassRows> thresholds;
    std::array<std::array<uint8_t, kMaxChoices>, kShipClassRows> sorted;
};

struct CrewTable {
    uint8_t columns;
    std::array<std::array<uint16_t, 3>, kShipClassRows> rows;
};

// One family of tables: cargo, merchant, warship or guard.
struct ShipFamilyTables {
    ChoiceTable cannons;
    ChoiceTable gunners;
    CrewTable sailors;
    CrewTable marines;
    ChoiceTable officers;
    ChoiceTable skills;  // the guard family uses the warship's
};

struct TownShipKind {
    std::array<std::array<uint8_t, 2>, 3> groups;  // (count, extra) of cargo ships, merchants, warships
};

struct PatrolKind {
    uint8_t minimum;
    uint8_t extra;
};

struct ShipGenRow {
    uint16_t minSize;
    uint16_t maxSize;
    std::array<uint8_t, kTownShipKinds> counts;
};

struct GuardShipGenRow {
    uint16_t minSize;
    uint16_t maxSize;
    std::array<uint8_t, kPatrolKinds> counts;
};

enum ShipFamily : uint8_t { kFamilyCargo, kFamilyMerchant, kFamilyWarship, kFamilyGuard, kFamilyCount };

struct ShipGenTables {
    ClassWeightTable guardClasses;  // column 0 hunters, 1 guards
    ClassWeightTable tradeClasses;  // columns: roles 0, 1, 2
    std::array<ShipFamilyTables, kFamilyCount> families;
    std::array<TownShipKind, kTownShipKinds> townKinds;
    std::array<PatrolKind, kPatrolKinds> patrolKinds;
    std::array<ShipGenRow, kShipGenRows> shipGen;
    std::array<GuardShipGenRow, kShipGenRows> guardShipGen;
};

extern ShipGenTables gShipTables;

// The built-in tables.
const ShipGenTables& Npc_DefaultShipTables();
// The 36 reads in their order; the number of files found.
int32_t Npc_LoadShipTables();
// Writes the current tables as the 35 files; false when one cannot be written.
bool Npc_WriteShipTables();
// The file names, in reading order (the cargo marine table reads the warship marine file).
std::string_view Npc_ShipTableFile(int read);
constexpr int kShipTableReads = 36;
