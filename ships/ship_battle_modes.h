#pragma once
// The battle screen's side of a ship's tick: radar, reloads, smoke, the sinking countdown and the
// world bounds; the drift and the sinking there; and the partner modes of grappling, boarding and
// looting, which end in a release.
#include <cstdint>

struct WorldObject;
struct ShipObject;

void Ship_TickInBattle(ShipObject* ship);
// The drift's battle part after the push; stopped says the drift has died away.
bool Ship_DriftInBattle(ShipObject* ship, bool stopped);
// True when the ship is past an edge of the bounds and its wanted heading points further out.
bool Ship_OutOfBounds(const ShipObject* ship, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
// Reload and musket countdowns and the collision cooldown to 0; the smoke counter too.
void Ship_ClearReloads(ShipObject* ship);
void Ship_ClearBattleCounters(ShipObject* ship);
// Ends the partner modes: both links cleared, status 37, the ordinary mode, pop-up closed.
void Ship_Release(ShipObject* ship);

bool Combat_SinkingMode(WorldObject* object);
bool Combat_BeingLootedMode(WorldObject* object);
bool Combat_GrappledMode(WorldObject* object);
bool Combat_BoardingMode(WorldObject* object);
bool Combat_BoardedMode(WorldObject* object);
bool Combat_LootingMode(WorldObject* object);
