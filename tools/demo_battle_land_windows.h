#pragma once
// The demo battle layout's command windows for the landing party: the officer's and the pirates'
// orders, manning a cannon, the treasure chest, a surrendered town person, a prisoner and a
// building. Each button has its element id, a caption, and acts as soon as it is pressed; the
// windows hear the mouse enter a button, so that its tooltip names the order.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_element.h"

struct DemoLandWindow {
    const char* name;
    uint32_t flags;
    ClipRect rect;
    std::vector<ElementTemplate> elements;
};

// "Officer_Commands": rally (10), close (11), release the prisoners (12), hold (13), help (14).
// The hidden second window of that name uses the same, its element 10 walking the selection.
DemoLandWindow DemoBattle_OfficerCommandsWindow();
// "Pirate_Commands": elements 2..12.
DemoLandWindow DemoBattle_PirateCommandsWindow();
// "BuildingAttack": attack (1), enter (2).
DemoLandWindow DemoBattle_BuildingAttackWindow();
// "TreasureChest": leave the loot (1), go back aboard (2).
DemoLandWindow DemoBattle_TreasureChestWindow();
// "Surrendered": attack (1), take prisoner (2).
DemoLandWindow DemoBattle_SurrenderedWindow();
// "Prisoner": kill (1), release (2).
DemoLandWindow DemoBattle_PrisonerWindow();
// "AttachCannon": man the cannon (1).
DemoLandWindow DemoBattle_AttachCannonWindow();
