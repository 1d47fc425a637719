#pragma once
// The demo folder's logbook and end-of-career files: the layouts "gfx/lb/lb.kxt" and
// "gfx/eg/eg.kxt" with every window and element id their screens use, their sprite banks, and
// the demo pixel font.
#include <cstdint>
#include <vector>

// The pages' colour and the buttons', under the pixel font's text.
constexpr uint8_t kDemoLogbookPageColour = 40;
constexpr uint8_t kDemoLogbookButtonColour = 90;

// The bank's class pictures (entries 5 and 7, a frame per class), the load gauge (entry 6) and
// the captain mark (entry 9).
constexpr uint16_t kDemoLogbookShipEntry = 5;
constexpr uint16_t kDemoLogbookGaugeEntry = 6;
constexpr uint16_t kDemoLogbookWornShipEntry = 7;
constexpr uint16_t kDemoLogbookCaptainEntry = 9;
constexpr int32_t kDemoLogbookShipWidth = 60;
constexpr int32_t kDemoLogbookShipHeight = 36;
constexpr int32_t kDemoLogbookGaugeWidth = 16;
constexpr int32_t kDemoLogbookGaugeHeight = 40;
constexpr uint8_t kDemoLogbookGaugeColour = 77;

// Every window of the logbook's layout (the thirteen pages' windows, "LoadAndSave" once).
std::vector<uint8_t> DemoLogbook_Layout();
// The end-of-career windows: eleven stories and "RetireOptionWindow".
std::vector<uint8_t> DemoLogbook_CareerLayout();
// A bank of solid frames (the options sliders' thumb is entry 3) with the fleet pages' pictures.
std::vector<uint8_t> DemoLogbook_Bank();
// Writes "gfx/lb/" and "gfx/eg/" into the current game folder.
bool DemoLogbook_WriteFiles();
