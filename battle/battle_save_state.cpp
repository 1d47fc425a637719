/*
 * Defines the one battle save-state object that the screen's code shares.
 */
#include "battle/battle_save_state.h"

BattleSaveState gBattleSaveState;
