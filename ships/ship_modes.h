#pragma once
// The per-tick update routines of ships (their interaction modes) outside battle's partner modes:
// the ordinary mode with its encounter switches, the drift off a shore, the near and far states
// and the picture for the current screen.
#include <cstdint>

#include "ships/ship_battle_modes.h"

struct WorldObject;
struct ShipObject;

constexpr int32_t kContactRadius = 2621440;
constexpr int32_t kLookoutRange = 983040;
constexpr int32_t kEngageDistance = 20480;
constexpr int32_t kEngageReach = 81920;

// The update routine of every ship in its ordinary state.
bool Ship_NormalMode(WorldObject* object);
// The update routine of a ship pushed off a shore along its drift heading.
bool Ship_DriftMode(WorldObject* object);
// Chooses the ship's picture for its class and heading on the current screen.
void Ship_SelectSprite(ShipObject* ship);
// Near or far from the stored distance to the player, at once.
void Ship_UpdateNearFar(ShipObject* ship);
// The same, one step at a time (far and near pass through the middle).
void Ship_UpdateNearFarFlags(ShipObject* ship);
// A ship's contact list: the ships within reach, at most 64.
void Ship_RefreshContacts(ShipObject* ship);
// Whether the ship's phase comes round this tick for the mask (15: every 16 ticks).
bool Ship_PhaseDue(const ShipObject* ship, uint32_t mask);
// The player's flagship as a ship, or null.
ShipObject* Ship_PlayerFlagship();
