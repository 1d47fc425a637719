#pragma once
// The port's small message windows with one "OK" button; each blocks the side bar and the panel
// shown while it is open.
#include <cstdint>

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
// The interface sound groups the port plays at the mouse.
constexpr int32_t kPortClickSound = 3;
// An interface sound (by default the standard click) at the mouse, full volume.
void Port_Click(const UiEvent* event, int32_t group = kPortClickSound);
// An advisor clip at the end of the queue, as the port's first mate asks them.
void Port_RequestClip(const char* path);
// The element's text, in a heap buffer of its own.
void Port_SetText(UiWindow* window, int32_t id, const char* text);
// Opens a port window centred on the screen and in front.
void Port_OpenCentred(UiWindow* window);
// The side bar and the panel shown take no input; and back.
void Port_Block();
void Port_Unblock();
