#pragma once
// Sets up the few town fields routing reads, from tests that also see the ship record (the two
// headers cannot meet in one file).
#include <cstdint>

// Every town without size, nation 0, docking node 0, attitude 0, no arrivals.
void TownFixture_Reset();
void TownFixture_Set(uint8_t town, int32_t dockNode, uint16_t size, uint8_t nation);
uint16_t TownFixture_Arrivals(uint8_t town);
void TownFixture_SetAttitude(uint8_t town, int8_t base);
