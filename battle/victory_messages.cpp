#include "battle/victory_ships.h"

int Pillage_NoSailorsMessageHandler(UiEvent*) { return 0; }
int Pillage_NoOfficerMessageHandler(UiEvent*) { return 0; }
int Pillage_SunkShipsMessageHandler(UiEvent*) { return 0; }
int Pillage_NoMoreShipsMessageHandler(UiEvent*) { return 0; }
int Pillage_FleetFullMessageHandler(UiEvent*) { return 0; }
void Pillage_MarkBusy() {}
void Pillage_ClearBusy() {}
