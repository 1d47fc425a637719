#pragma once
// The battle screen's pause around its dialogs, and the windows and bank the dialogs reach it by.
struct SpriteBank;
struct UiWindow;

// The screen's sprite bank "gfx/bs/bs.spb" and its "RightHandInfo" and screen-change confirmation
// windows (owner slots); null until the screen's set-up makes them.
extern SpriteBank* gBattleScreenBank;
extern UiWindow* gBattleRightHandInfo;
extern UiWindow* gBattleLeavingConfirm;

// While the battle runs: stops the scene and makes the screen's two windows ignore the mouse.
void Battle_PauseForDialog();
// While the scene is stopped: runs the battle again and gives the two windows the mouse back.
void Battle_ResumeFromDialog();
