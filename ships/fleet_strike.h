#pragma once
// A whole fleet strikes its colours; also the sailing screen's surrender.
struct ShipObject;

// Every ship of the ship's fleet strikes. The fleet's struck count rises once for each ship that
// newly struck; a ship the fame rule keeps fighting is not counted.
void Fleet_StrikeAll(ShipObject* ship);
