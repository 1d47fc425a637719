#pragma once
// The victory screen's counting of the beaten ships at set-up and what its exit writes back.
#include <cstdint>

struct ShipObject;

// Sorts every ship near the player's fleet into wreckage, the CaptureList or the fleet's
// captives, as the set-up does after the lifeboats were counted.
void Pillage_CollectShips(ShipObject* flagship);
// Infamy for the men in the battle spoils, at the taken-men rate of the flagship's flag.
void Pillage_AddTakenMenInfamy(ShipObject* flagship);
