/*
 * Defines the one shared set of borrowed battle pictures.
 */
#include "ships/battle_ship_art.h"

BattleShipArt gBattleShipArt;
