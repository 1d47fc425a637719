#pragma once
// What the orders and modes call of the fleet AI, which has not landed. Each does the least its
// callers rely on.
#include <cstdint>

struct ShipObject;

// The fleet AI's step and the personality bytes of a trader leaving port.
void Ai_UpdateFleet(ShipObject* ship);
void Ai_InitPersonalityBytes(ShipObject* ship);

// Whether the fleet now treats the player as hostile, its attitude frozen. The fleet AI has not
// landed: the answer is gAttitudeSeamHostile and nothing is frozen.
bool Ai_DecideAttitude(ShipObject* ship);
extern bool gAttitudeSeamHostile;
