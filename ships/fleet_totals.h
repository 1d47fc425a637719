#pragma once
// Fleet-wide totals and tests (guns, men, loot, ships, officers, enemies near) and the small
// fleet-wide actions: in port, alarm, stopping, berths and sighting markers.
#include <cstdint>

struct ShipObject;
struct WorldObject;
struct DockingNode;

// Over the members of the ship's fleet; a null or destroyed ship gives 0.
int32_t Fleet_SumGuns(ShipObject* ship);
int32_t Fleet_SumGunners(ShipObject* ship);
int32_t Fleet_SumTroops(ShipObject* ship);
int32_t Fleet_SumSailors(ShipObject* ship);
int32_t Fleet_SumSpareSailors(ShipObject* ship);
float Fleet_SumLootJewels(ShipObject* ship);
int32_t Fleet_SumLootPesos(ShipObject* ship);
// These take the fleet leader.
int32_t Fleet_SumCaptives(ShipObject* leader);
int32_t Fleet_SumCaptiveSailors(ShipObject* leader);
int32_t Fleet_SumCaptiveGunners(ShipObject* leader);
int32_t Fleet_SumCaptiveTroops(ShipObject* leader);
int32_t Fleet_CountShips(ShipObject* leader);
int32_t Fleet_CountFreeOfficers(ShipObject* leader);
WorldObject* Fleet_FindFreeOfficer(ShipObject* leader);

ShipObject* Fleet_FindNearestOtherFleet(ShipObject* ship);
int32_t Fleet_CountEnemiesNear(ShipObject* ship, int32_t distance);
int32_t Fleet_CountStruckEnemiesNear(ShipObject* ship, int32_t distance);

void Fleet_SetInPort(ShipObject* ship);
void Fleet_ClearInPort(ShipObject* ship);
void Fleet_RaiseAlarm(ShipObject* ship, uint32_t aiFlags, uint8_t nation);
void Fleet_StopAll(ShipObject* ship, bool atOnce);
// A free berth of the town (0..79) for a fleet leader, or null (berth -1).
DockingNode* Ship_TakeBerth(ShipObject* ship, uint32_t town);
void Ship_DropSightingMarkers(ShipObject* ship);
