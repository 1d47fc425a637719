/*
 * Opens a ship's battle pop-ups under the UI lock, closing any previous one first. The kind table
 * decides which kinds open at all and which reset the action animation. gShipPopupFills supplies
 * each kind's fill routine. The options fill enables or greys the loot button, and the action and
 * pop-up flag animations are the ship's two spare players.
 */
#include "ships/ship_popup.h"

#include "engine/core/locks.h"
#include "ships/battle_ship_art.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/unit_popup.h"

namespace {
// The kinds a ship opens; the options and transfer kinds stop the action animation.
struct ShipPopupKind {
    uint8_t kind;
    bool clearsAction;
};

// Kinds missing from this table never open.
constexpr ShipPopupKind kShipKinds[] = {
    {POPUP_BOARDING, false},        {POPUP_LOOTING, false},
    {POPUP_STRUCK_OPTIONS, true},   {POPUP_TRANSFER_SLIDERS, true},
    {POPUP_TAKING_PRIZE, false},    {POPUP_GRAPPLED, false},
    {POPUP_NO_SAILORS, false},      {POPUP_NO_OFFICER, false},
    {kPopupStopped, false},         {POPUP_FRIENDLY_TRANSFER_SLIDERS, true},
    {POPUP_FRIENDLY_OPTIONS, true}, {POPUP_TRANSFER, false},
};

const ShipPopupKind* FindKind(uint8_t kind) {
    for (const ShipPopupKind& entry : kShipKinds) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

const char* PlainText(uint8_t kind) {
    if (kind == POPUP_NO_SAILORS) return "Aucun marin";
    if (kind == POPUP_NO_OFFICER) return "Aucun officier";
    return nullptr;
}

UiElement* PopupElement(const UnitPopup* popup, int32_t id) {
    return Ui_FindElement(popup->root->firstChild, popup->root->childCount, id, false);
}
}  // namespace

// Only the two options kinds get a fill routine at start-up; the rest stay null.
std::array<UnitPopupFill, kPopupKindCount> gShipPopupFills = [] {
    std::array<UnitPopupFill, kPopupKindCount> fills{};
    fills[POPUP_STRUCK_OPTIONS] = Battle_FillShipOptionsPopup;
    fills[POPUP_FRIENDLY_OPTIONS] = Battle_FillShipOptionsPopup;
    return fills;
}();

AnimPlayer& Ship_ActionAnim(ShipObject* ship) { return ship->spareAnims[0]; }
AnimPlayer& Ship_PopupFlagAnim(ShipObject* ship) { return ship->spareAnims[1]; }

int32_t Ship_ActionAnimNumber(ShipObject* ship) {
    const AnimPlayer& player = Ship_ActionAnim(ship);
    const AnimBank* bank = gBattleShipArt.actions;
    // -1 when there is no animation or bank, or when the pointer lies outside the bank's first
    // animCount nodes; otherwise the pointer's offset from the first node.
    if (!player.anim || !bank || bank->nodes.empty()) return -1;
    const AnimNode* first = bank->nodes.data();
    if (player.anim < first || player.anim >= first + bank->animCount) return -1;
    return static_cast<int32_t>(player.anim - first);
}

void Ship_StartActionAnim(ShipObject* ship, int32_t animation) {
    Anim_Start(Ship_ActionAnim(ship), gBattleShipArt.actions, animation);
}

void Ship_OpenPopup(ShipObject* ship, uint8_t kind, int32_t keep) {
    LockGuard ui(gUiLock);
    Battle_CloseUnitPopup(&ship->popup);
    const ShipPopupKind* entry = FindKind(kind);
    // An unknown kind still closes the old pop-up and clears the action animation.
    if (!entry || entry->clearsAction) Ship_ActionAnim(ship) = AnimPlayer{};
    if (!entry) return;
    // Unless keep is nonzero, a looting pop-up starts with its three amounts at zero.
    if (kind == POPUP_LOOTING && !keep) {
        ship->popupAmountA = 0;
        ship->popupAmountB = 0.0f;
        ship->popupAmountC = 0;
    }
    if (!Battle_OpenUnitPopup(&ship->header, kind, &ship->popup, gShipPopupFills[kind], nullptr)) return;
    // A ship in Combat_BoardedMode gets its boarding pop-up without the board button.
    if (kind == POPUP_BOARDING && ship->header.update == Combat_BoardedMode)
        Ui_HideElement(PopupElement(ship->popup, kPopupBoardButton));
    if (const char* text = PlainText(kind)) {
        UiElement* element = PopupElement(ship->popup, kPopupTextElement);
        // The last argument passes the element's heap-text flag, false for a missing element.
        Ui_SetElementText(element, text, element && (element->flags & EF_HEAP_TEXT));
    }
}

bool Battle_FillShipOptionsPopup(WorldObject* owner, UiElement* element) {
    // Only the loot button is handled; any other element is left untouched.
    if (!owner || !element || element->id != kPopupLootButton) return false;
    const ShipObject* ship = Ship_From(owner);
    const bool sameSide = ship->partner && ship->partner->header.side == owner->side;
    if (sameSide || ship->troops > 0) {
        element->flags &= ~EF_REMAP;
        Ui_EnableElement(element);
    } else {
        element->flags |= EF_REMAP;
        Ui_DisableElement(element);
    }
    return false;
}
