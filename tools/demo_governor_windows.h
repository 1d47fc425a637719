#pragma once
// The demo port layout's governor audience: "Governor2" (portrait, flag, name, the menu, the text
// panel, the wealth icons, farewell, accept and decline) and the parchment "ScrollWindow2" (title,
// body, signature), with the element ids their handlers use and captions that say what each is;
// and the port bank's still portrait and flags.
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"

void DemoGovernor_AddWindows(LayoutDesc& layout);
// The frames of a port bank entry the audience draws; empty for the others.
std::vector<RleFrameImage> DemoGovernor_BankFrames(int entry);
