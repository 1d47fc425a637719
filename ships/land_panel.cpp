#include "ships/land_panel.h"

// The oldest person of the list points to itself.
LandUnit* Land_NextNamedPerson(const LandUnit* person) {
    return person && person->nextNamed != person ? person->nextNamed : nullptr;
}

bool Unit_IsActive(const LandUnit* unit) { return unit && unit->active; }
bool Unit_IsTakenAboard(const LandUnit* unit) { return unit && unit->deadMark; }
bool Unit_IsInsideBuilding(const LandUnit* unit) { return unit && unit->insideBuilding; }
