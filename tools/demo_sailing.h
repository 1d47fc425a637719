#pragma once
// The demo game folder's sailing screen: "gfx/ss/*" (layout, the six sprite banks and five
// animation banks, fonts, the 30 tile sheets), a coast round the start town drawn into its map
// chunk, and the screen's sounds and music. Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

#include "runtime/geo_shape.h"
#include "runtime/new_game_settings.h"

// The demo's start town (Port Royal in 1660), on the south shore of the demo coast's island.
constexpr uint8_t kDemoCoastTown = 48;

// The new game the runs over the demo folder start: Anne Bonny and the Revenge, from the coast
// town in 1660.
NewGameSettings DemoSailing_NewGameSettings();

// "gfx/ss/ss.kxt": "SailingScreen", "FleetInfo", the three parley windows, "LeavingConfirm" (made
// twice by the screen) and "OnArrival", with every element id the screen's routines use.
std::vector<uint8_t> DemoSailing_Layout();
// The island north of the town at (townX, townY), with its shallows and an islet to the east.
VfShape DemoSailing_CoastShape(int32_t townX, int32_t townY);
// Writes every file above into the game folder (after the demo world); false when one cannot be
// written.
bool DemoSailing_WriteFiles();
