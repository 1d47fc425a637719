#pragma once
// What the orders and modes call of gunnery, fire on board, lifeboats, pop-ups and the fleet AI,
// which have not landed. Each does the least its callers rely on.
#include <cstdint>
#include <vector>

struct ShipObject;

// The attack path's step for this tick; the paths have not landed, so a ship has none.
void Combat_RunAttackPath(ShipObject* ship);
void Combat_UpdateFire(ShipObject* ship);

struct LifeboatLaunch {
    int32_t troops;
    int32_t sailors;
    int32_t gunners;
    int32_t pesos;
    float jewels;
};
// Launches a boat with what was taken off the ship. The boats have not landed: the launch is
// kept in gLifeboatLaunches (what the boat would carry).
void Ship_LaunchLifeboat(ShipObject* ship, int32_t troops, int32_t sailors, int32_t gunners, int32_t pesos,
                         float jewels);
extern std::vector<LifeboatLaunch> gLifeboatLaunches;

// Opens the ship's battle pop-up of that kind.
void Ship_OpenPopup(ShipObject* ship, uint8_t kind, int32_t mode);

// The fleet AI's step and the personality bytes of a trader leaving port.
void Ai_UpdateFleet(ShipObject* ship);
void Ai_InitPersonalityBytes(ShipObject* ship);

// Whether the fleet now treats the player as hostile, its attitude frozen. The fleet AI has not
// landed: the answer is gAttitudeSeamHostile and nothing is frozen.
bool Ai_DecideAttitude(ShipObject* ship);
extern bool gAttitudeSeamHostile;
