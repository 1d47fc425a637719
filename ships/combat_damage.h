#pragma once
// The two damage primitives every kind of damage goes through (shots, ramming, grounding): a gun
// deck or a mast loses condition and men, and its smoke count is set.
#include <cstdint>

struct ShipObject;

// Lowers deck 0..5's condition by loss (not below 0) and kills hit / damageDivisor of its gunners
// (at most those it holds); with setSmoke its smoke count becomes 5 for a hit above 63, else
// hit / 16 + 1.
void Combat_DamageDeck(ShipObject* ship, uint32_t deck, uint32_t loss, uint32_t hit, bool setSmoke);
// The same for mast 0..2 and its sailors; a mast of the player's side (5) that falls is reported.
void Combat_DamageMast(ShipObject* ship, uint32_t mast, uint32_t loss, uint32_t hit, uint8_t side, bool setSmoke);
