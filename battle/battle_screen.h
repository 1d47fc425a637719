#pragma once
// The battle screen.
void Battle_ScreenInit();
// Makes the screen's root window and its second window ignore the mouse (the career has ended).
void Battle_BlockWindows();

struct ShipObject;
// The battle screen's selected ship; the sea map stores the encountered fleet leader here.
extern ShipObject* gBattleSelectedShip;
