#pragma once
// The victory screen's captured ships: the ship panel "SeaPillage", the steal, kill and sink
// actions (on "RightSide" and on the panel) and the five message windows.
#include <cstdint>

#include "battle/victory_state.h"

struct ShipObject;
struct SpoilsPool;
struct UiEvent;

int Pillage_SeaPillageHandler(UiEvent* event);
// "RightSide"'s mode buttons and actions; true when the event was one of them.
bool Pillage_RightSideShipEvent(UiEvent* event);

void Pillage_StealCapturedShip(int32_t index);
void Pillage_KillCapturedCrew(SpoilsPool& pool, int32_t index);
void Pillage_SinkCapturedShip(SpoilsPool& pool, int32_t index);
// Keeps the selection, the selector buttons and the picture valid after a ship left the list.
void Pillage_EnableShipButtons();
// The sailors a ship of its class needs to sail (and the troops minimum of the screen).
int32_t Pillage_ClassMinimum(const ShipObject* ship);
// Opens the message box of the slot centred on the screen, unless it is open already.
void Pillage_OpenMessage(VictoryWindow message);

int Pillage_NoSailorsMessageHandler(UiEvent* event);
int Pillage_NoOfficerMessageHandler(UiEvent* event);
int Pillage_SunkShipsMessageHandler(UiEvent* event);
int Pillage_NoMoreShipsMessageHandler(UiEvent* event);
int Pillage_FleetFullMessageHandler(UiEvent* event);

// The screen's right-hand window and active panel take no mouse input while a message is open.
void Pillage_MarkBusy();
void Pillage_ClearBusy();
