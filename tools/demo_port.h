#pragma once
// The demo game folder's port screen: "gfx/fp/" (layout with every window and element the port
// names, its bank, the town pictures and the fonts), the officers' portraits, the side bar's
// framed text and the port music.
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"

// Where the side bar and the main panels stand on the 800 x 600 screen.
constexpr ClipRect kDemoPortSideBarRect = {610, 0, 799, 599};
constexpr ClipRect kDemoPortPanelRect = {0, 0, 609, 599};
// The side bar's items: left edge and height inside the side bar, the first one's top and the
// step between two.
constexpr int32_t kDemoPortItemLeft = 10;
constexpr int32_t kDemoPortItemHeight = 22;
constexpr int32_t kDemoPortItemTop = 250;
constexpr int32_t kDemoPortItemStep = 26;

// The "PortPicture" panel's element that shows the town's picture.
constexpr int32_t kDemoPortTownPictureId = 1;

std::vector<uint8_t> DemoPort_Layout();
std::vector<uint8_t> DemoPort_Bank();
std::vector<uint8_t> DemoPort_Pictures();
std::vector<uint8_t> DemoPort_Portraits();
std::vector<uint8_t> DemoPort_FramedText();

// Writes every file above into the current game folder; false on a failed write.
bool DemoPort_WriteFiles();
