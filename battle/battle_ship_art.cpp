/*
 * Defines the one global BattleShipArt instance that battle code shares.
 */
#include "battle/battle_ship_art.h"

BattleShipArt gBattleShipArt;
