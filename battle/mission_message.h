#pragma once
// The battle screen's mission message window.

// Opens it centred on the screen: the mission's target has joined the landing party.
void Battle_OpenMissionMessage();
