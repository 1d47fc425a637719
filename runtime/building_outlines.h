#pragma once
// The ground outlines of the land battle's buildings, read at start-up: one shape per building
// type and nation (0 English, 1 French, 2 Spanish, 3 Dutch, 4 Danish). Only the church and the
// governor's house differ by nation; every other type's five slots are one shape.
#include <array>

#include "runtime/geo_shape.h"

constexpr int kOutlineTypeCount = 188;
constexpr int kOutlineNationCount = 5;
constexpr int kChurchType = 5;
constexpr int kGovernorType = 9;

// Slots of shared types point at their slot 0; every pointer is valid (an empty shape when the
// file was missing).
extern std::array<std::array<const VfShape*, kOutlineNationCount>, kOutlineTypeCount> gBuildingOutlines;

// The outline file of a type and nation slot; empty for a type without a name.
std::string Outline_Path(int type, int nation);
void Outline_LoadAll();
// Frees each stored shape once; the table then holds empty shapes.
void Outline_FreeAll();
