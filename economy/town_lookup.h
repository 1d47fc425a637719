#pragma once
// The few town facts that code holding the ship record reads (the town and ship headers cannot
// meet in one file): a town's position, the standing its attitude gives a ship based there, and
// the crew's consumption.
#include <cstdint>

// False for a place outside the table.
bool Town_Position(uint32_t town, int32_t* x, int32_t* y);
// The first attitude byte less the second; 0 outside the table.
int8_t Town_ShipStanding(uint32_t town);
// The crew's daily amount per man of rations, fruit, cattle and rum, in 1/2048 ton.
uint8_t Econ_PlayConsumOf(uint32_t item);
