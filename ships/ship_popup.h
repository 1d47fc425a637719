#pragma once
// A ship's battle pop-up by kind, with the fill routine of each kind, and the ship's action
// animation player, on which the boarding party's fight is shown and read back as its state.
#include <array>
#include <cstdint>

#include "engine/gfx/anim_player.h"
#include "ships/unit_popup.h"

struct ShipObject;

enum PopupKind : uint8_t {
    POPUP_BOARDING = 0,
    POPUP_LOOTING = 2,
    POPUP_STRUCK_OPTIONS = 3,
    POPUP_TRANSFER_SLIDERS = 5,
    POPUP_TAKING_PRIZE = 6,
    POPUP_GRAPPLED = 7,
    POPUP_NO_SAILORS = 8,
    POPUP_NO_OFFICER = 9,
    POPUP_FRIENDLY_TRANSFER_SLIDERS = 11,
    POPUP_FRIENDLY_OPTIONS = 12,
    POPUP_TRANSFER = 13,
};

// The element a boarded ship's boarding pop-up hides, and the text element of plain pop-ups.
constexpr int32_t kPopupBoardButton = 5099;
constexpr int32_t kPopupTextElement = 5001;

// The element of the options pop-ups that loots the partner.
constexpr int32_t kPopupLootButton = 5002;

// The fill routine of each kind a ship opens. The battle screen's routines live above the ships
// and are set here by the screen; a kind without one opens unfilled.
extern std::array<UnitPopupFill, kPopupKindCount> gShipPopupFills;

// Closes the ship's pop-up, then opens one of that kind; keep holds a looting pop-up's amounts.
void Ship_OpenPopup(ShipObject* ship, uint8_t kind, int32_t keep);
// The fill routine of the options pop-ups: the loot button is offered only against a ship of the
// same side or by a ship that carries troops. Always false, so every element is seen.
bool Battle_FillShipOptionsPopup(WorldObject* owner, UiElement* element);

// The ship's action animation player (the first of its two spare players) and the number of the
// action bank's animation it shows, -1 for none.
AnimPlayer& Ship_ActionAnim(ShipObject* ship);
int32_t Ship_ActionAnimNumber(ShipObject* ship);
// The nation flag a pop-up shows (the second spare player): the flag on the mast keeps its own.
AnimPlayer& Ship_PopupFlagAnim(ShipObject* ship);
// Starts an animation of the battle screen's action bank on the ship's action player.
void Ship_StartActionAnim(ShipObject* ship, int32_t animation);
