#include "ships/ship_popup.h"

#include "ships/battle_ship_art.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_object.h"
#include "ships/unit_popup.h"

namespace {
struct PopupFill {
    uint8_t kind;
    const char* fill;
    bool clearsAction;
};

constexpr PopupFill kFills[] = {
    {POPUP_BOARDING, "Battle_FillActionPopup", false},
    {POPUP_LOOTING, "Battle_FillShipLootPopup", false},
    {POPUP_STRUCK_OPTIONS, "Battle_FillShipOptionsPopup", true},
    {POPUP_TRANSFER_SLIDERS, "Battle_FillTransferPopup", true},
    {POPUP_TAKING_PRIZE, "Battle_FillIconPopupKind6", false},
    {POPUP_GRAPPLED, "Battle_FillFouledPopup", false},
    {POPUP_NO_SAILORS, nullptr, false},
    {POPUP_NO_OFFICER, nullptr, false},
    {10, "Battle_FillLandingPopup", false},
    {POPUP_FRIENDLY_TRANSFER_SLIDERS, "Battle_FillFriendlyTransferPopup", true},
    {POPUP_FRIENDLY_OPTIONS, "Battle_FillShipOptionsPopup", true},
    {POPUP_TRANSFER, "Battle_FillIconPopupKind13", false},
};

const PopupFill* FindFill(uint8_t kind) {
    for (const PopupFill& entry : kFills) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

const char* PlainText(uint8_t kind) {
    if (kind == POPUP_NO_SAILORS) return "Aucun marin";
    if (kind == POPUP_NO_OFFICER) return "Aucun officier";
    return nullptr;
}
}  // namespace

AnimPlayer& Ship_ActionAnim(ShipObject* ship) { return ship->spareAnims[0]; }

int32_t Ship_ActionAnimNumber(ShipObject* ship) {
    const AnimPlayer& player = Ship_ActionAnim(ship);
    const AnimBank* bank = gBattleShipArt.actions;
    if (!player.anim || !bank || bank->nodes.empty()) return -1;
    const AnimNode* first = bank->nodes.data();
    if (player.anim < first || player.anim >= first + bank->animCount) return -1;
    return static_cast<int32_t>(player.anim - first);
}

void Ship_StartActionAnim(ShipObject* ship, int32_t animation) {
    Anim_Start(Ship_ActionAnim(ship), gBattleShipArt.actions, animation);
}

void Ship_OpenPopup(ShipObject* ship, uint8_t kind, int32_t keep) {
    Battle_CloseUnitPopup(&ship->popup);
    const PopupFill* entry = FindFill(kind);
    if (!entry || entry->clearsAction) Ship_ActionAnim(ship) = AnimPlayer{};
    if (!entry) return;
    if (kind == POPUP_LOOTING && !keep) {
        ship->popupAmountA = 0;
        ship->popupAmountB = 0.0f;
        ship->popupAmountC = 0;
    }
    if (!Battle_OpenUnitPopup(&ship->header, kind, &ship->popup, entry->fill)) return;
    if (kind == POPUP_BOARDING && ship->header.update == Combat_BoardedMode)
        ship->popup->hiddenElement = kPopupBoardButton;
    ship->popup->text = PlainText(kind);
}
