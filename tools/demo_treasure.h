#pragma once
// The demo game folder's buried treasure: the panel "Treasure" and its windows "BuryWindow",
// "DigWindow" and "SellWindow" with every element the handlers name, and the port bank's treasure
// entry (the map row, the selected map, the sliders' tracks).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"

void DemoTreasure_AddWindows(LayoutDesc& layout);
// The port bank's treasure entry at its index.
std::vector<std::pair<uint16_t, SpriteEntryImage>> DemoTreasure_PortBankEntries();
