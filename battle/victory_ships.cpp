#include "battle/victory_ships.h"

int Pillage_SeaPillageHandler(UiEvent*) { return 0; }
bool Pillage_RightSideShipEvent(UiEvent*) { return false; }
void Pillage_StealCapturedShip(int32_t) {}
void Pillage_KillCapturedCrew(SpoilsPool&, int32_t) {}
void Pillage_SinkCapturedShip(SpoilsPool&, int32_t) {}
void Pillage_EnableShipButtons() {}
