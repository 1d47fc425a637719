#pragma once
// What the player's fleet carries and can carry, in 1/2048 ton.
#include <cstdint>

// Sums of the fleet's hold capacities and of its ships' stored loads, set by Battle_ComputeFleetLoad.
extern uint32_t gFleetCapacity;
extern uint32_t gFleetLoad;

// Weighs everything aboard every ship of the player's fleet afresh and returns the total; a rowing
// boat carries but adds no hold capacity.
uint32_t Battle_ComputeFleetLoad();
