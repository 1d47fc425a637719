#pragma once
// The town's morale while a landing party fights there (Land_EvaluateMorale, ships/town_scene.h):
// the losses of both sides, the captured and the fallen buildings make a score by which the town
// sends an envoy or surrenders; the player's ships near the town are listed for its mortars, and
// men left ashore without a ship near are asked about. The dialogs belong to the battle screen and
// the mission to the game: they are reached through these routines, which the game sets (none
// set: nothing opens).
struct MoraleHooks {
    // Composes the town's offer and, when it offers anything, opens the envoy's window, stops the
    // battle and freezes the land units; false (nothing opened) for an empty offer.
    bool (*openEnvoy)() = nullptr;
    // Takes the captured into the ransom counts, draws the ransom per civilian and opens the
    // surrender's summary, stopping the battle and freezing the land units.
    void (*openSurrenderSummary)() = nullptr;
    // Asks whether to leave the men ashore.
    void (*openMenAshoreQuestion)() = nullptr;
    // The running mission's target goes over to the player.
    void (*handOverMission)() = nullptr;
};
extern MoraleHooks gMoraleHooks;
