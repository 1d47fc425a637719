#include "ships/combat_seams.h"

#include "ships/ship_object.h"

int32_t Ai_EnterParley(ShipObject*) { return 0; }

void Ai_UpdateParley(ShipObject*) {}

void Ai_ExitParley(ShipObject*) {}

int Ai_HandleFoodPopup(UiEvent*) { return 0; }

int Ai_HandleEscortPopup(UiEvent*) { return 0; }

int Ai_HandleInfoPopup(UiEvent*) { return 0; }
