#pragma once
// The town scene's shared fire: 32 animation players (8 groups of 4 phases) that every burning
// building draws at its fire hotspots, so that all fires of one facing flicker alike and a quarter
// of the animation apart from hotspot to hotspot. The battle screen's steps run them.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/anim_player.h"

constexpr size_t kFireGroupCount = 8;
constexpr size_t kFirePhaseCount = 4;

// The player of the group (a building's facing) and phase (its fire hotspot's place modulo 4).
const AnimPlayer& Scene_FirePlayer(int32_t group, int32_t phase);
// Starts every group from its fire bank, the four phases a quarter of the animation apart. A group
// whose bank the battle screen has not handed over stays still.
void Scene_StartFirePlayers();
void Scene_ClearFirePlayers();
