#pragma once
// Damage to a ship's parts. Only the condition loss of a gun deck is needed so far.
#include <cstdint>

struct ShipObject;

// Lowers deck 0..5's condition by amount (not below 0). A hit value of 0 kills nobody; the
// damage picture is left to the gunnery code.
void Combat_DamageDeck(ShipObject* ship, uint32_t deck, int32_t amount, int32_t hitValue, bool setPicture);
