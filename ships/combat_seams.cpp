#include "ships/combat_seams.h"

#include "ships/ship_object.h"

// Groups are not formed yet: every ship decides for itself.
void Ai_FormGroups(ShipObject*) {}

void Ai_RegroupByRole(ShipObject*) {}
