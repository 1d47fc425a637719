#pragma once
// The land battle's set-up once a town's scene is loaded, and its tear-down with the scene.
#include <cstdint>

// Set once the scene is ready for a battle; cleared when it is torn down. Not saved.
extern uint8_t gSceneReady;

// Starts the shared fire of the town's buildings and marks the scene ready; 1.
int32_t Land_Setup();
// Stops the shared fire and clears the town's surrender and the scene-ready flag.
void Land_TearDown();
