#pragma once
// What the orders and modes call of striking, lifeboats, pop-ups and the fleet AI,
// which have not landed. Each does the least its callers rely on.
#include <cstdint>
#include <vector>

struct ShipObject;

// The ship strikes its colours; striking has not landed, so only the mark is set.
void Combat_Strike(ShipObject* ship);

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
