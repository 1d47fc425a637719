#pragma once
// The land battle's set-up once a town's scene is loaded, and its tear-down with the scene.
#include <cstdint>

struct TownRecord;

// Set once the scene is ready for a battle; cleared when it is torn down. Not saved.
extern uint8_t gSceneReady;
// The money and the jewels (pesos) the landing party has left at the treasure chest. Not saved.
extern int32_t gChestMoneyDeposited;
extern int32_t gChestJewelsDeposited;

// The record of the town whose scene is loaded, null when none is.
TownRecord* Land_LoadedTown();
// The battle's state and terms start afresh: the surrender, the offer and its answer, the money
// taken and carried, the ransom, the chest's deposits, the remembered ship and the set-up's
// defaults; the campaign's standing is copied.
void Land_ResetBattleState();
// Readies the loaded scene for a battle: the town's street network and ground map, no unit stuck
// in a wall, the battle's counts, terms and defaults reset, the shared fire started, both sides
// counted and those counts kept as the start counts; 1.
int32_t Land_Setup();
// Stops the shared fire, lets the ground map and the street network go and clears the town's
// surrender and the scene-ready flag.
void Land_TearDown();
// The world is torn down (a new game or a load): the shared fire lets go of the flame banks and
// the battle's state forgets the world's objects, whether or not a town was loaded.
void Land_ResetWorldState();
