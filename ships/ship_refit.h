#pragma once
// Fresh gun decks and masts for a new or refitted ship, the fouling of the hull with the days
// since it was last cleaned, and the recount of the crew after a ship is placed.
#include <cstdint>

struct ShipObject;

void Ship_ResetGunDecks(ShipObject* ship);
void Ship_ResetMasts(ShipObject* ship);
// The hull efficiency (percent) of the fouling band of that many days.
void Ship_SetFoulingEfficiency(ShipObject* ship, uint32_t days);
// The speed scaled by the speed percent of the ship's fouling band.
int32_t Ship_FoulingSpeedFactor(const ShipObject* ship, int32_t speed);
void Ship_RecountCrew(ShipObject* ship);
