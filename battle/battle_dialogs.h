#pragma once
// The battle screen's pause around its dialogs, and the windows and bank the dialogs reach it by.
struct ClipRect;
struct SpriteBank;
struct UiElement;

// The screen's sprite bank "gfx/bs/bs.spb", which pictures the confirmation's targets; null
// outside the screen.
extern SpriteBank* gBattleScreenBank;

// While the battle runs: stops the scene and makes the screen's two windows ignore the mouse.
void Battle_PauseForDialog();
// While the scene is stopped: runs the battle again and gives the two windows the mouse back.
void Battle_ResumeFromDialog();
// Draw routine of the "BattleScreen" window's element 31: the panel's plain fill (colour 187).
void Battle_DrawPanelFill(UiElement* element, const ClipRect* clip, const ClipRect* rect);
