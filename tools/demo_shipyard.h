#pragma once
// The demo game folder's shipyard: the repair panel "RepairShip", the trading panel "BuyShip" and
// the shipwright's bill "ShipwrightBill", and the port bank's entries they show (the arms sliders'
// tracks, the town-wealth and gold icons, the hold gauge). The two ship questions are the fleet
// panel's "DestroyDock".
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"

void DemoShipyard_AddWindows(LayoutDesc& layout);
// The frames of a port bank entry the shipyard shows; empty for the others.
std::vector<RleFrameImage> DemoShipyard_BankFrames(int entry);
