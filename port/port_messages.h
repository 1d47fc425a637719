#pragma once
// The port's small message windows with one "OK" button; each blocks the side bar and the panel
// shown while it is open.
#include <cstdint>

#include "runtime/port_kit.h"

struct UiEvent;
struct UiWindow;

int Port_RepairsDoneHandler(UiEvent* event);
int Port_NotRepairedHandler(UiEvent* event);
int Port_NoTradeHandler(UiEvent* event);
int Port_FleetFullHandler(UiEvent* event);
int Port_MissionMessageHandler(UiEvent* event);
int Port_ShipNoCrewHandler(UiEvent* event);
int Port_LetterRevokedHandler(UiEvent* event);

// Removes every letter of marque of the current town's nation from the campaign.
void Port_RevokeLetters();
