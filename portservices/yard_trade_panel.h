#pragma once
// The shipyard's ship and arms trading panel.
#include <cstdint>

struct ShipObject;
struct UiWindow;

// Shows the ship's class picture at the heading (one of 256); the index is not used. Nothing for
// a null ship.
void Yard_SetShipSprite(int32_t index, uint8_t heading, ShipObject* ship);
// The town's wealth picture in the town icon element and the player's gold picture in the gold
// icon element; -1 leaves an icon alone.
void Yard_SetWealthIcons(UiWindow* window, int32_t townIcon, int32_t goldIcon);
