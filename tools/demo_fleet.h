#pragma once
// The demo game folder's fleet panel: the "Fleet" window with its twelve ship slots and its quay
// list, the officer tool tip, the three bulk transfer windows, and the port bank's entries the
// panel shows.
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"

// The top-left corner of a ship slot in the "Fleet" window, and its size.
constexpr int32_t kDemoFleetSlotLeft = 240;
constexpr int32_t kDemoFleetSlotTop = 24;
constexpr int32_t kDemoFleetSlotWidth = 118;
constexpr int32_t kDemoFleetSlotHeight = 136;
constexpr int32_t kDemoFleetSlotStepX = 123;
constexpr int32_t kDemoFleetSlotStepY = 141;

void DemoFleet_AddWindows(LayoutDesc& layout);
// The frames of a port bank entry the panel shows; empty for the others.
std::vector<RleFrameImage> DemoFleet_BankFrames(int entry);
