#pragma once
// Two hulls touching on the battle screen: what the ships' orders make of it (a rowing boat taken
// back aboard, looting, a transfer between friends, a grapple and a boarding), the grapple chance
// and the grapple that lashes two ships together.
#include <cstdint>

struct ShipObject;

// The interaction half of a contact; true when a rowing boat was taken back aboard, after which
// the contact has nothing more to do.
bool Combat_ContactInteraction(ShipObject* a, ShipObject* b);
void Combat_GrappleChance(ShipObject* a, ShipObject* b);
void Combat_Grapple(ShipObject* a, ShipObject* b, bool quiet);
// The ship loots (transfer false) or exchanges men and stores with (transfer true) its partner.
void Combat_StartLooting(ShipObject* ship, bool transfer);
