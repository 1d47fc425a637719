#pragma once
// The hold of a ship as the economy changes it. Ship records have not landed: the fields live in
// ShipCargo until they do, and the ship record then hands its own fields to these routines.
#include <array>
#include <cstdint>

#include "runtime/towns.h"

struct ShipCargo {
    uint8_t shipClass;
    std::array<float, kGoodCount> hold;  // tons
    std::array<uint8_t, kGoodCount> order;
    int32_t load;          // 1/2048 ton
    float tradeAllowance;  // 1/2048 ton
};

// Adds tons of a good when the class's hold has room (jewels always fit and weigh nothing);
// 1 when added, 0 when nothing changed.
int32_t Econ_AddShipCargo(uint8_t good, float amount, ShipCargo& ship);
// The hold's goods, largest amount first (ties in index order); the first is the main cargo.
void Econ_SortShipCargo(ShipCargo& ship);
