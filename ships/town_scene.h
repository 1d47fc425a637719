#pragma once
// The town scene of the battle screen as the land battle will build it: the buildings, people and
// approach of the town nearest to the view. The battle screen cannot include the land battle's
// screen, so it reaches the scene through these routines; until the land battle is built they
// load only the town's sea approach and otherwise leave the world as it is.
// Builds the scene of gLoadedTown: for now its sea approach only.
void Scene_LoadTown();
// Tears the loaded town's scene down, the land battle's losses applied to the town first.
void Scene_UnloadTown();
// Clears the town layout's loot totals and counters.
void Scene_ResetLayoutTotals();
// Steps the town scene's shared building-effect animation players.
void Scene_StepEffectPlayers();
// Lowers the loaded town's stocks by the worth of its damaged buildings, once per loaded scene.
void Bldg_ApplyTownLosses();
// Weighs the town's morale while a landing party fights there.
void Land_EvaluateMorale();
