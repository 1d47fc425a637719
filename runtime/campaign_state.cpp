/*
 * Storage for the flagship pointer and scene sub-state, both empty at start.
 */
#include "runtime/campaign_state.h"

WorldObject* gPlayerFlagship = nullptr;
uint8_t gSceneMode = 0;
