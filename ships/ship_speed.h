#pragma once
// The speed a ship reaches from the wind, its point of sail, its class, sails and state on the
// sea map, the sailing screen and the battle screen; the speed setting its crew reaches step by
// step; turning toward a wanted heading.
#include <cstdint>

struct ShipObject;

// The polar column 0 (running before the wind) .. 32 (straight into it).
int32_t Ship_PolarColumn(uint8_t heading, uint8_t windDirection);
void Ship_ComputeMapSpeed(ShipObject* ship);
void Ship_ComputeSailingSpeed(ShipObject* ship);
void Ship_ComputeBattleSpeed(ShipObject* ship);
void Ship_AdjustSpeed(ShipObject* ship);
// Cruise true changes the cruise speed, false the ordered speed.
void Ship_IncreaseSpeed(ShipObject* ship, uint8_t steps, bool cruise);
void Ship_DecreaseSpeed(ShipObject* ship, uint8_t steps, bool cruise);
void Ship_TurnToward(ShipObject* ship, uint8_t wanted);
