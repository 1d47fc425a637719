#pragma once
// Whether a fleet has room for what lies on the quay.
#include <span>

struct ShipObject;

// The fleet's hold capacity against its load plus the quay's weight; each ship's load is
// recomputed first.
bool FleetCanTakeQuay(std::span<ShipObject* const> fleet);
