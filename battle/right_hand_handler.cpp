// The right-hand panel's presses: its group rows select (left) or cycle (right) their group, a
// row of a ship or a person selects it and jumps the view to it, and a right press on a ship row
// opens the ship's command window.
#include "battle/battle_groups.h"
#include "battle/battle_panel.h"
#include "battle/battle_view_input.h"
#include "engine/core/flags.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "runtime/camera.h"
#include "runtime/object_select.h"
#include "runtime/world_object.h"

namespace {
// Weapon or unit kind of landing rows 1..6; rows 7..10 group by loot and prisoners.
constexpr uint8_t kRowWeapons[] = {25, 27, 21, 26, 18, 28};
constexpr int32_t kWeaponRows = 6;
constexpr int32_t kLastLandingGroupRow = PANEL_FIRST_GROUP_ICON + kPanelGroupIcons - 1;

bool IsLandingRow(int32_t id) {
    return id >= PANEL_FIRST_LANDING_ROW && id < PANEL_FIRST_LANDING_ROW + kPanelLandingRows;
}
bool IsGroupIcon(int32_t id) { return id >= PANEL_FIRST_GROUP_ICON && id <= kLastLandingGroupRow; }

WorldObject* SelectLandingRow(int32_t id) {
    const int32_t row = id - PANEL_FIRST_LANDING_ROW;
    if (row < kWeaponRows) return Battle_SelectWeaponGroup(kRowWeapons[row]);
    switch (row - kWeaponRows) {
        case 0: return Battle_SelectLootCarriers();
        case 1: return Battle_SelectEmptyHanded();
        case 2: return Battle_SelectPrisonerEscorts();
        default: return Battle_SelectWithoutPrisoner();
    }
}

void CycleLandingRow(int32_t id) {
    const int32_t row = id - PANEL_FIRST_LANDING_ROW;
    if (row < kWeaponRows) return Battle_CycleWeaponGroup(kRowWeapons[row]);
    switch (row - kWeaponRows) {
        case 0: return Battle_CycleLootCarriers();
        case 1: return Battle_CycleEmptyHanded();
        case 2: return Battle_CyclePrisonerEscorts();
        default: return Battle_CycleWithoutPrisoner();
    }
}

// Shift toggles the object in the selection, a plain press makes it the selection; either way the
// view jumps to it once, unless it already follows the focus.
void PressObject(WorldObject* object) {
    if (!(gHeldKeys & HELD_SHIFT)) {
        Obj_ClearSelection();
        Obj_AddToSelection(object);
    } else if (object->flags & OF_SELECTED) {
        Obj_RemoveFromSelection(object);
    } else {
        Obj_AddToSelection(object);
    }
    gFocusObject = object;
    if (Flags_Any(FLAG_FOLLOW_FOCUS)) return;
    Flags_Set(FLAG_FOLLOW_FOCUS);
    Render_FollowFocus();
    Flags_Clear(FLAG_FOLLOW_FOCUS);
}

void LeftPress(const UiElement* element) {
    const int32_t id = element->id;
    if (IsLandingRow(id)) {
        gWeaponGroupPick = Obj_MakeRef(SelectLandingRow(id));
    } else if (IsGroupIcon(id)) {
        gLandingGroupPick =
            Obj_MakeRef(Battle_SelectLandingGroupMembers(static_cast<uint8_t>(id - PANEL_FIRST_GROUP_ICON)));
    } else if (id == PANEL_OFFICER_COUNT) {
        gOfficerPick = Obj_MakeRef(Battle_SelectOfficers());
    } else if (id == PANEL_PLUNDER) {
        Battle_CentreOnTreasureChest();
    } else if (WorldObject* object = Battle_PanelObject(element)) {
        PressObject(object);
    }
}

void RightPress(const UiElement* element) {
    const int32_t id = element->id;
    if (IsLandingRow(id)) {
        CycleLandingRow(id);
    } else if (IsGroupIcon(id)) {
        Battle_SelectLandingGroup(static_cast<uint8_t>(id - PANEL_FIRST_GROUP_ICON));
    } else if (id == PANEL_OFFICER_COUNT) {
        Battle_CycleOfficers();
    } else if (id == PANEL_PLUNDER) {
        Battle_CentreOnTreasureChest();
    } else if (WorldObject* object = Battle_PanelObject(element); object && object->type == OBJ_SHIP) {
        Battle_ViewRightPressShip(object);
    }
}
}  // namespace

int Battle_RightHandInfoHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Battle_BuildRightHandInfo();
    } else if (event->element && event->code == UIEV_ACTIVATED) {
        LeftPress(event->element);
    } else if (event->element && event->code == UIEV_RIGHT_PRESS) {
        RightPress(event->element);
    }
    return 0;
}
