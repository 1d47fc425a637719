#pragma once
// The demo game folder's sea map: "gfx/ms2/*" (layout, banks, fonts), its music and ambience,
// the scenery lists and the beaches' landing points. Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

// "gfx/ms2/ms2.kxt": the nine windows of the sea map with every element id the screen uses.
std::vector<uint8_t> DemoSeamap_Layout();
// "gfx/ms2/ms2.spb": the charts painted from the demo islands and the towns in gTowns, and solid
// frames for every other entry.
std::vector<uint8_t> DemoSeamap_ScreenBank();
// The colours the demo charts use for sea, land and towns.
constexpr uint8_t kDemoChartSea = 150;
constexpr uint8_t kDemoChartLand = 90;
constexpr uint8_t kDemoChartTown = 250;
// The panel's backdrop and the first of the 16 button pictures, under the screen's text.
constexpr uint8_t kDemoMapBackdropColour = 40;
constexpr uint8_t kDemoMapButtonColour = 20;
// The bank entry whose four frames picture the screen-change confirmation's targets.
constexpr uint16_t kDemoMapConfirmPictures = 39;
// Writes every file above into the game folder (after the demo world and its sea mask); false
// when one cannot be written.
bool DemoSeamap_WriteFiles();
