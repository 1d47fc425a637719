#pragma once
// The battle screen.
void Battle_ScreenInit();
