#pragma once
// The sea-map screen.
void Map_Enter();

struct SpriteBankEntry;
// The sea map's sprite bank entry of fleet markers and wind arrows (frame strength level + 10 k).
extern SpriteBankEntry* gMapMarkerEntry;
struct AnimBank;
// The sea map's fleet markers, one animation a class.
extern AnimBank* gMapShipAnims;

#include <cstdint>

#include "seamap/map_state.h"

struct ShipObject;

// The landing place the screen chose when it routed the player to a port point.
extern int16_t gRouteLandingPlace;

#include "seamap/map_lookout.h"
// The sea-map step used before the sailing screen opens: the world goes on moving, and once no
// advisor clip plays or waits the screen fades to the sailing screen.
void Map_StepUntilClipsDone();
