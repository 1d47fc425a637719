#pragma once
// What the battle screen does to the world's ships when it opens and when it closes.
#include <cstdint>

struct ShipObject;

// The order icons a ship shows in its panel row: idle, sailing a heading, going to a point.
constexpr uint8_t kOrderIconIdle = 37;
constexpr uint8_t kOrderIconHeading = 119;
constexpr uint8_t kOrderIconGoTo = 121;

// The spiral gives up after this many candidates; the ship then stays where it stood.
constexpr int32_t kPlacementCandidates = 512;

// Readies every ship for a new battle: signals, speed limits, near and far, boat numbers, gun
// and mast stages, pending loot, the shown order. Call under gUiLock (it opens pop-ups).
void Battle_ResetShips();
// Moves the ship to the first candidate of the spiral round where it stands that is water and
// clear of every other ship; true when it found one.
bool Battle_PlaceOnFreeWater(ShipObject* ship);
// Places every near ship in list order (a restored game moves only the ships standing on land),
// then refreshes every ship's outline and place in the buckets.
void Battle_PlaceShips(bool restoring);
// Settles the ships as the screen closes: sunk ships go (unless the victory screen keeps the
// beaten), boats go back aboard, a player's last boat ends the career, boarding orders stop.
void Battle_SettleShips(bool victoryNext);
// Frees what the screen gave every ship: collision radar, pop-up, battle mode and partner.
void Battle_ReleaseShips();
