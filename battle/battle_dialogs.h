#pragma once
// The battle screen's pause around its dialogs, and the windows and bank the dialogs reach it by.
struct SpriteBank;

// The screen's sprite bank "gfx/bs/bs.spb", which pictures the confirmation's targets; null
// outside the screen.
extern SpriteBank* gBattleScreenBank;

// While the battle runs: stops the scene and makes the screen's two windows ignore the mouse.
void Battle_PauseForDialog();
// While the scene is stopped: runs the battle again and gives the two windows the mouse back.
void Battle_ResumeFromDialog();
