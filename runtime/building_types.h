#pragma once
// The land battle's building types as other subsystems see them: the name that outline and
// animation files are named after, and whether a building of the type can be destroyed.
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
