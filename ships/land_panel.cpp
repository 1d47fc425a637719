#include "ships/land_panel.h"

LandingTallies gLandingTallies;
LandUnit* gNamedPersonRing = nullptr;
uint16_t gNamedPersonCount = 0;

// The ring has no links of its own before the land battle: every person is alone in it.
LandUnit* Land_NextNamedPerson(const LandUnit*) { return nullptr; }

// No unit goes ashore, into a building or back aboard before the land battle is built.
bool Unit_IsActive(const LandUnit*) { return false; }
bool Unit_IsTakenAboard(const LandUnit*) { return false; }
bool Unit_IsInsideBuilding(const LandUnit*) { return false; }
