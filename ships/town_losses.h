#pragma once
// The town's population after a land battle: each unload of a town scene scales the town's three
// population counts of the year by the share of its people still alive.
#include <array>
#include <cstdint>

using TownPopulation = std::array<uint16_t, 3>;
// This year's population counts of a town 0..84, which the economy keeps; set at start-up (null:
// no town loses anything).
extern TownPopulation* (*gTownYearPopulation)(int32_t town);

// Scales the loaded town's counts: the third by its soldiers, the second by its governor, the first
// by its townspeople, each by those alive over those counted when the scene was set up. Nothing
// without a loaded scene; a count whose start is 0 or less keeps its value.
void Pillage_ApplyTownLosses();
