#pragma once
// Fire on board: burning decks and masts lose condition and men, spread along the hull and to
// ships downwind, make smoke, and are fought by the crew.
#include <cstdint>

struct ShipObject;

// Fire state bits: decks 0..5, then masts 0..2. A sloop's bits 0x4 and 0x8 stand for fire
// amidships.
constexpr uint32_t kFireDeckBits = 0x3F;
constexpr uint32_t kFireMast0 = 0x40;
constexpr uint32_t kFirePartCount = 9;

// The fire of a sailing ship, called every battle tick; it works on every fourth tick of the
// ship's phase, the heavy part every sixteenth.
void Combat_UpdateFire(ShipObject* ship);
