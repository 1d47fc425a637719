/*
 * Creates, holds and tears down the battle screen's windows from a single layout file, and tracks
 * the small command windows that right presses open. Battle_CreateWindows destroys whatever
 * exists, reads the whole layout and makes one window per row of kBattleWindowRows from that row's
 * name and handler. Each window is stored in the slot WindowSlot picks, and that same slot address
 * is handed to the toolkit. The screen window then becomes gScreenRootWindow, and the view element
 * is looked up in it. The command-window helpers scan a fixed list of eighteen slots, and only
 * those count as command windows.
 */
#include "battle/battle_windows.h"

#include "battle/battle_groups.h"
#include "battle/battle_handler.h"
#include "battle/battle_messages.h"
#include "battle/land_commands.h"
#include "battle/landing_deploy.h"
#include "battle/post_sea_battle.h"
#include "battle/rowing_boat_deploy.h"
#include "battle/ship_commands.h"
#include "battle/ship_info.h"
#include "battle/town_dialogs.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "ships/leaving_confirm.h"
#include "ships/unit_popup.h"

// Indexed by BattleWindow; the slots are null before creation and after Battle_DestroyWindows.
std::array<UiWindow*, BW_COUNT> gBattleWindows{};
// Looked up in the root window at creation; null when there is no root window.
UiElement* gViewElement = nullptr;

namespace {
// One window's layout name and event handler. A null handler is passed to the toolkit as it is.
struct BattleWindowRow {
    const char* name;
    UiHandler handler;
};

// In creation order, one row per slot.
constexpr std::array<BattleWindowRow, BW_COUNT> kBattleWindowRows = {{
    {"BattleScreen", Battle_ScreenHandler},
    {"ActionContainer", nullptr},
    {"LootBuildingContainer", nullptr},
    {"LootShipContainer", nullptr},
    {"ShipOptionsContainer", nullptr},
    {"SearchContainer", nullptr},
    {"TransferContainer", nullptr},
    {"ShipMessageContainer", nullptr},
    {"FriendlyShipTransferContainer", nullptr},
    {"FriendlyShipOptionsContainer", nullptr},
    {"GalleonAttack", Battle_AttackPanelHandler},
    {"FrigateAttack", Battle_AttackPanelHandler},
    {"FluyteAttack", Battle_AttackPanelHandler},
    {"BrigAttack", Battle_AttackPanelHandler},
    {"PinnaceAttack", Battle_AttackPanelHandler},
    {"SloopAttack", Battle_AttackPanelHandler},
    {"RowingBoatAttack", Battle_AttackPanelHandler},
    {"ShipMove", Battle_ShipMoveHandler},
    {"FriendlyShipOrders", Battle_FriendlyShipOrdersHandler},
    {"RowingBoatOrders", Battle_FriendlyShipOrdersHandler},
    {"Officer_Commands", Battle_OfficerCommandsHandler},
    {"Pirate_Commands", Battle_PirateCommandsHandler},
    {"Officer_Commands", Battle_OfficerCommands2Handler},
    {"BuildingAttack", Battle_BuildingAttackHandler},
    {"Land_Deployment", Battle_LandDeploymentHandler},
    {"Deploy1", Battle_Deploy1Handler},
    {"Deploy2", Battle_Deploy2Handler},
    {"RowingBoatDeploy", Battle_RowingBoatDeployHandler},
    {"OfferTerms", Battle_OfferTermsHandler},
    {"TermsGoods", Battle_TermsGoodsHandler},
    {"Envoy", Battle_EnvoyHandler},
    {"SurrenderSummary", Battle_SurrenderSummaryHandler},
    {"LeavingConfirm", Battle_MenAshoreConfirmHandler},
    {"SelectOfficer", Battle_SelectOfficerHandler},
    {"LeavingConfirm", Battle_ReleaseAndLeaveConfirmHandler},
    {"PressMen", Battle_PressMenHandler},
    {"LeavingConfirm", Battle_ReleaseAndLeaveConfirm2Handler},
    {"TreasureChest", Battle_TreasureChestHandler},
    {"Surrendered", Battle_SurrenderedHandler},
    {"Prisoner", Battle_PrisonerHandler},
    {"AttachCannon", Battle_AttachCannonHandler},
    {"PostSeaBattle1", Battle_PostSeaBattleHandler},
    {"PostSeaBattle2", Battle_PostSeaBattle2Handler},
    {"PostSeaBattle1", Battle_PostSeaBattleLeaveHandler},
    {"ShipInfo", Battle_ShipInfoHandler},
    {"RightHandInfo", Battle_RightHandInfoHandler},
    {"LeavingConfirm", Battle_LeavingConfirmHandler},
    {"LeavingConfirm", Battle_NoSailorsMessageHandler},
    {"LeavingConfirm", Battle_NoOfficerMessageHandler},
    {"DockShipWindow", Battle_DockShipHandler},
    {"LeavingConfirm", Battle_FleetFullMessageHandler},
    {"MissionMessageBox", Battle_MissionMessageHandler},
}};
}  // namespace

namespace {
// The slots that the world view's presses open beside the mouse. Only these are closed together,
// so that one shows at a time.
constexpr std::array<BattleWindow, 18> kCommandWindows = {
    BW_GALLEON_ATTACK,   BW_FRIGATE_ATTACK,     BW_FLUYTE_ATTACK,   BW_BRIG_ATTACK,          BW_PINNACE_ATTACK,
    BW_SLOOP_ATTACK,     BW_ROWING_BOAT_ATTACK, BW_SHIP_MOVE,       BW_FRIENDLY_SHIP_ORDERS, BW_ROWING_BOAT_ORDERS,
    BW_OFFICER_COMMANDS, BW_PIRATE_COMMANDS,    BW_BUILDING_ATTACK, BW_TREASURE_CHEST,       BW_SURRENDERED,
    BW_PRISONER,         BW_ATTACH_CANNON,      BW_DOCK_SHIP};

// A slot counts as open only when it holds a window whose WF_OPEN flag is set.
bool IsOpen(BattleWindow slot) { return gBattleWindows[slot] && (gBattleWindows[slot]->flags & WF_OPEN); }

// The pop-ups' containers are kept in the slots the pop-ups look them up in.
UiWindow** WindowSlot(size_t row) {
    // Rows from BW_ACTION_CONTAINER up to kPopupContainerCount past it go to gPopupContainers at
    // the same offset. For example, row BW_ACTION_CONTAINER + 2 lands in gPopupContainers[2].
    const bool container = row >= BW_ACTION_CONTAINER && row < BW_ACTION_CONTAINER + kPopupContainerCount;
    return container ? &gPopupContainers[row - BW_ACTION_CONTAINER] : &gBattleWindows[row];
}
}  // namespace

void Battle_CreateWindows(const char* layoutPath, SpriteBank* bank) {
    // Destroying first makes a repeated call replace the windows instead of adding a second set.
    Battle_DestroyWindows();
    const auto layout = File_ReadWhole(layoutPath);
    // When the layout cannot be read, every slot stays empty after the destroy above.
    if (!layout) return;
    for (size_t i = 0; i < kBattleWindowRows.size(); ++i) {
        UiWindow** slot = WindowSlot(i);
        *slot = Ui_CreateWindowFromLayout(*layout, kBattleWindowRows[i].name, kBattleWindowRows[i].handler, bank, slot);
    }
    // The view and the panel act on right presses whatever mask the layout gives them.
    for (BattleWindow id : {BW_SCREEN, BW_RIGHT_HAND_INFO})
        if (gBattleWindows[id]) gBattleWindows[id]->flags |= UIEV_RIGHT_PRESS;
    // gScreenRootWindow is null when the screen window was not made, and gViewElement is then null
    // as well.
    gScreenRootWindow = gBattleWindows[BW_SCREEN];
    gViewElement = gScreenRootWindow ? Ui_FindWindowElement(gScreenRootWindow, kBattleViewElement) : nullptr;
}

// Every slot and pointer is emptied here as well, so none of them keeps a destroyed window.
void Battle_DestroyWindows() {
    Ui_DestroyAllWindows();
    gBattleWindows.fill(nullptr);
    gPopupContainers.fill(nullptr);
    gScreenRootWindow = nullptr;
    gViewElement = nullptr;
}

bool Battle_CommandWindowOpen() {
    for (const BattleWindow slot : kCommandWindows)
        if (IsOpen(slot)) return true;
    return false;
}

// Closes each open command window; windows that are closed or missing are skipped.
void Battle_CloseCommandWindows() {
    for (const BattleWindow slot : kCommandWindows)
        if (IsOpen(slot)) Ui_CloseWindow(gBattleWindows[slot]);
}
