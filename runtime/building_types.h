#pragma once
// The land battle's building types as other subsystems see them: the name that outline and
// animation files are named after, whether a land unit can enter one, and how a building of the
// type stands up to damage.
#include <cstdint>

// Types 0..186; the outline table has one row more.
constexpr int kBuildingTypeCount = 187;

// The file-name form of the type's name; null for types named only as a group (rocks, trees,
// bushes, crop clumps, statues) and for types outside 0..186.
const char* Land_BuildingTypeName(int type);
bool Land_IsDestructible(int type);
// The strength of a destructible type; kIndestructibleStrength for the others.
constexpr int16_t kIndestructibleStrength = 32767;
int16_t Land_BuildingStrength(int type);

// What the land battle knows of a type: the row of the constant type table.
struct BuildingTypeRow {
    int16_t entryMark;     // 0 a land unit can enter it (the battle screen shows its enter cursor), -1 not
    uint8_t weight;        // its share of the town's destruction when it falls
    uint8_t destructible;  // 1 yes
    uint16_t strength;     // 0 for types that cannot be destroyed
    uint8_t typeClass;     // how far into it a land unit reaches
};
// The type's row; a type outside 0..186 gets a row that cannot be entered or destroyed.
const BuildingTypeRow& Land_BuildingTypeRow(int type);
// How many pirates, with no town person inside, take the type when it is the town's key building.
int32_t Land_KeyBuildingThreshold(int type);
