#pragma once
// What the victory screen does to a surrendered town through the land battle: its buildings razed,
// its soldiers, militia and civilians killed, and the land battle's report (defined with the
// land battle's loot). Each kill marks every
// active unit of its kinds dying at once, adds its infamy and returns how many.
#include <cstdint>

#include "ships/unit_kinds.h"

// Every destructible building still under half damage is brought to one point below its strength,
// the infamy rising by its type; the number of buildings razed.
uint16_t Bldg_RazeTown();
// Every active soldier, town officer and native warrior (infamy 3 each).
int32_t Unit_KillSoldiers();
// Every active armed townsman (infamy 3) and governor (infamy 9).
int32_t Unit_KillMilitia();
// Every active woman, peasant woman, boy, girl and priest (infamy 25 each).
int32_t Unit_KillCivilians();
// Writes the land battle's report into gDialogText: the goods and arms left on the quay, then the
// dead of both sides.
void Land_BuildLootReport();
