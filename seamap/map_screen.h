#pragma once
// The sea-map screen.
void Map_Enter();

struct SpriteBankEntry;
// The sea map's sprite bank entry of fleet markers and wind arrows (frame strength level + 10 k).
extern SpriteBankEntry* gMapMarkerEntry;
