#pragma once
// The shipyard's numbers at the current place, declared below the screens so that the share-out
// can value the fleet; the shipyard's module defines them.
struct ShipObject;

double Yard_ShipSaleValue(const ShipObject* ship);
