#pragma once
// The battle screen's one-button message boxes (copies of "LeavingConfirm") and its mission
// message box ("MissionMessageBox").
struct UiEvent;

// Each shows its picture and message in a box sized to the text, with a single "OK" (element 4),
// and stops the battle while it is up; "OK" runs the battle again and closes the box.
int Battle_NoSailorsMessageHandler(UiEvent* event);
int Battle_NoOfficerMessageHandler(UiEvent* event);
int Battle_FleetFullMessageHandler(UiEvent* event);

// Shows the mission's completion text in a box sized to it; the battle view takes no input until
// "OK" (element 2) or the close box closes it.
int Battle_MissionMessageHandler(UiEvent* event);
