#pragma once
// The start-up menu.
void Menu_ScreenInit();
