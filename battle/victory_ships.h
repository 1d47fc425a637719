#pragma once
// The victory screen's captured ships: the ship panel "SeaPillage", the steal, kill and sink
// actions (on "RightSide" and on the panel) and the five message windows.
#include <cstdint>

struct SpoilsPool;
struct UiEvent;

int Pillage_SeaPillageHandler(UiEvent* event);
// "RightSide"'s mode buttons and actions; true when the event was one of them.
bool Pillage_RightSideShipEvent(UiEvent* event);

void Pillage_StealCapturedShip(int32_t index);
void Pillage_KillCapturedCrew(SpoilsPool& pool, int32_t index);
void Pillage_SinkCapturedShip(SpoilsPool& pool, int32_t index);
// Keeps the selection and the selector buttons valid after a ship left the list.
void Pillage_EnableShipButtons();

int Pillage_NoSailorsMessageHandler(UiEvent* event);
int Pillage_NoOfficerMessageHandler(UiEvent* event);
int Pillage_SunkShipsMessageHandler(UiEvent* event);
int Pillage_NoMoreShipsMessageHandler(UiEvent* event);
int Pillage_FleetFullMessageHandler(UiEvent* event);

// The screen's right-hand window and active panel take no mouse input while a message is open.
void Pillage_MarkBusy();
void Pillage_ClearBusy();
