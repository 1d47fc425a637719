#pragma once
// What the fleet panel writes: category and item titles, the quay's quantities, a ship's amount
// of an item, person names, and whether the quay holds something of a category.
#include <cstdint>
#include <string>

struct ShipObject;
struct WorldObject;

std::string FleetMgr_CategoryTitle(int32_t category);
// The title of a quantity item (a good, an arm, a kind of men, the pesos, the boats).
std::string FleetMgr_ItemTitle(int32_t category, int32_t item);
// The rows a quantity category always has; 0 for the person categories.
int32_t FleetMgr_QuantityItems(int32_t category);
// The quay's quantity of an item as its row shows it.
std::string FleetMgr_QuayText(int32_t category, int32_t item);
bool FleetMgr_QuayHolds(int32_t category);
// A person row's title: officers by their short name, the others by their full name.
std::string FleetMgr_PersonRowTitle(int32_t category, const WorldObject* person);
std::string FleetMgr_PersonShortName(const WorldObject* person);
std::string FleetMgr_ShipName(const ShipObject* ship);
// Whole tons of a tonnage, NaN and beyond the int32 range held within it.
int32_t FleetMgr_WholeTons(double tons);
