#pragma once
// The demo game folder's market and prize court: the windows "Trade", "TradeBill",
// "PrizeCourtFront" and "PrizeCourtGoods" with every element the handlers name, the port bank's
// entries they draw, and the market's ambience.
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"

// Where the market's rows start in "Trade", and the step between two.
constexpr int32_t kDemoMarketRowTop = 120;
constexpr int32_t kDemoMarketRowStep = 60;

void DemoMarket_AddWindows(LayoutDesc& layout);
// The frames of a port bank entry the market or the court draws; empty for the others.
std::vector<RleFrameImage> DemoMarket_BankFrames(int entry);
// "Audio/Ambient/Market_ambience.wav", played while the market is open.
bool DemoMarket_WriteFiles();
