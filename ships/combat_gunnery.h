#pragma once
// One firing of a ship's gun decks and muskets, and what damage does to a ship as a whole: decks
// lost with their guns and gunners, hull and overall condition, the start of sinking.
#include <cstdint>

struct ShipObject;
struct WorldObject;

// The fire-zone mask that fires at the world point (x, y) instead of a ship.
constexpr int32_t kFireAtPoint = 256;
// Bits a firing adds to the zone mask of its shot: the odd decks of the target are hit; the
// target was within the near band.
constexpr uint32_t kShotSideBit = 0x80000000;
constexpr uint32_t kShotNearBit = 0x20000000;
// A sinking countdown that changes nothing (the largest, compared unsigned).
constexpr uint32_t kNoSinking = 0xFFFFFFFF;
// Ship flag: the player was told once that this ship has no munitions.
constexpr uint32_t OF_NO_MUNITIONS_REPORTED = 0x4;

// Fires the decks of the zones in the mask at the target (at will without one, at (x, y) with
// kFireAtPoint) and the muskets; true when anything fired.
bool Combat_FireGuns(WorldObject* ship, WorldObject* target, int32_t mask, int32_t x, int32_t y);
// Recomputes rigging, decks, hull and condition after damage; may start the sinking or strike.
void Combat_UpdateDamage(ShipObject* ship);
// Starts or shortens the sinking countdown; a countdown not below the current one changes nothing.
void Combat_StartSinking(ShipObject* ship, uint32_t countdown);
// The reload time of a deck from its gunners per gun, at most the largest positive i32.
int32_t Combat_DeckReloadTime(uint8_t gunnersPerGun);
