#pragma once
// Orders for a whole fleet: forming up behind the leader, the shot type, matching speeds, and the
// fleet's cruise speed and speed limit.
#include <cstdint>

struct ShipObject;

void Fleet_FormUp(ShipObject* ship, int32_t code, bool force);
// Loads a shot type (0 round, 1 chain, 2 grape, 3 double; 255 holds fire); true when the loaded
// type changed.
bool Ship_SetShotType(ShipObject* ship, uint8_t type);
void Fleet_SetShotType(ShipObject* ship, uint8_t type);
void Fleet_MatchSlowestSpeed(ShipObject* ship);
int32_t Fleet_ComputeCruiseSpeed(ShipObject* ship, bool useCurrentSpeed);
void Fleet_CruiseSpeedLimit(ShipObject* leader, uint32_t fraction);
// The reload time of a gun deck for its gunners per gun.
int32_t Ship_ReloadTimeFor(uint8_t gunnersPerGun);
