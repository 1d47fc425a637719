#pragma once
// The sailing screen.
void Sail_Enter();

struct WorldObject;
// The fleet selected on the sailing screen (its leader), or null.
extern WorldObject* gSailSelectedFleet;
// Shows the sailing screen's free-sailing element (the screen has no windows yet).
void Sail_ShowFreeSailing();

#include "engine/platform/surface.h"
struct AnimBank;
struct SpriteBank;
// The screen's banks, loaded by Sail_Enter and freed by its exit: "gfx/ss/ss.spb" (also the
// layout's images) and the "main" animation bank (scenery, course, heading and town markers).
extern SpriteBank* gSailScreenBank;
extern AnimBank* gSailingAnims;
// The sailing screen's scenery pictures and the sea view's rectangle; the screen that loads them
// has not landed, so they stay empty.
extern AnimBank* gSailMountainAnims;
extern AnimBank* gSailTownIconAnims;
extern ClipRect gSailViewRect;

struct UiWindow;
// The fleet AI's parley windows of the sailing screen's layout ("FoodPopup", "EscortPopup",
// "InfoPopup"), null while the screen has not made them.
extern UiWindow* gSailFoodPopup;
extern UiWindow* gSailEscortPopup;
extern UiWindow* gSailInfoPopup;
// The surrender question (the layout's second "LeavingConfirm").
extern UiWindow* gSurrenderWindow;
// The sailing screen's root window elements the parley reads and writes.
constexpr int kSailMessageLineId = 22;
constexpr int kSailSignalButtonIds[] = {23, 24, 25, 40, 41, 42, 43};
