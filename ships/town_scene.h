#pragma once
// The town scene of the battle screen: the buildings, decorations, markers, people and sea approach
// of the town nearest to the view. The battle screen cannot include the land battle's screen, so it
// reaches the scene through these routines, which the land battle defines.
#include <cstdint>

// Builds the scene of gLoadedTown: 0 when there is no ground map to draw it into, else 1 once the
// land battle is set up. While a saved game is restored the objects come from the save: only the
// banks, the ground map and the battle state are made again.
int32_t Scene_LoadTown();
// Tears the loaded town's scene down, writing its damage and the land battle's losses to the town
// first; without a loaded town only the sea approach is freed.
void Scene_UnloadTown();
// Clears the town layout's loot totals and counters.
void Scene_ResetLayoutTotals();
// Steps the town scene's shared building-effect animation players.
void Scene_StepEffectPlayers();
// Lowers the loaded town's stocks by the worth of its damaged buildings, once per loaded scene.
void Bldg_ApplyTownLosses();
// Weighs the town's morale while a landing party fights there: the town may send an envoy or
// surrender, and the men left ashore without a ship near are asked about.
void Land_EvaluateMorale();
