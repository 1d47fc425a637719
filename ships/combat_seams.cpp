#include "ships/combat_seams.h"

#include "battle/unit_popup.h"
#include "ships/ship_object.h"

std::vector<LifeboatLaunch> gLifeboatLaunches;

void Combat_RunAttackPath(ShipObject*) {}


void Combat_UpdateFire(ShipObject*) {}

void Ship_LaunchLifeboat(ShipObject*, int32_t troops, int32_t sailors, int32_t gunners, int32_t pesos, float jewels) {
    gLifeboatLaunches.push_back({troops, sailors, gunners, pesos, jewels});
}

void Ship_OpenPopup(ShipObject* ship, uint8_t kind, int32_t) { Battle_OpenUnitPopup(&ship->popup, kind); }

void Ai_UpdateFleet(ShipObject*) {}

void Ai_InitPersonalityBytes(ShipObject*) {}

bool gAttitudeSeamHostile = false;

bool Ai_DecideAttitude(ShipObject*) { return gAttitudeSeamHostile; }
