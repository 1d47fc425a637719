#pragma once
// What a ship in the looting mode does with its partner, by the kind of its pop-up: carries off
// the pesos and jewels of a struck ship, takes it as a prize with sailors and an officer, or
// exchanges men and stores with a ship of its own side.
struct ShipObject;

void Combat_LootingStep(ShipObject* ship);
