#pragma once
// The demo game folder's windows of the offers to the governor: "TalkWindow2" (tone, threat and
// present), "GunsWindow2" (bribe, goods and cannons), "ShipWindow2" and "ShareWindow2", with every
// element their handlers name, and the port bank's slider tracks they draw.
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"

void DemoGovernorOffers_AddWindows(LayoutDesc& layout);
// The frames of a port bank entry the offer windows draw; empty for the others.
std::vector<RleFrameImage> DemoGovernorOffers_BankFrames(int entry);
