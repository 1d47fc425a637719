/*
 * Handlers that ignore their event and return 0, and a governor map call that records nothing.
 */
#include "portservices/treasure.h"

int Treasure_PanelHandler(UiEvent*) { return 0; }
int Treasure_BuryHandler(UiEvent*) { return 0; }
int Treasure_DigHandler(UiEvent*) { return 0; }
int Treasure_SellMapsHandler(UiEvent*) { return 0; }
void Treasure_AddGovernorMap() {}
