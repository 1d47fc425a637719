#include "battle/battle_windows.h"

#include "battle/battle_screen.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "ships/leaving_confirm.h"
#include "ships/unit_popup.h"

std::array<UiWindow*, BW_COUNT> gBattleWindows{};
UiElement* gViewElement = nullptr;

namespace {
struct BattleWindowRow {
    const char* name;
    UiHandler handler;
};

// In creation order, one row per slot; the handlers of the later dialogs are bound by their code.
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
    {"GalleonAttack", nullptr},
    {"FrigateAttack", nullptr},
    {"FluyteAttack", nullptr},
    {"BrigAttack", nullptr},
    {"PinnaceAttack", nullptr},
    {"SloopAttack", nullptr},
    {"RowingBoatAttack", nullptr},
    {"ShipMove", nullptr},
    {"FriendlyShipOrders", nullptr},
    {"RowingBoatOrders", nullptr},
    {"Officer_Commands", nullptr},
    {"Pirate_Commands", nullptr},
    {"Officer_Commands", nullptr},
    {"BuildingAttack", nullptr},
    {"Land_Deployment", nullptr},
    {"Deploy1", nullptr},
    {"Deploy2", nullptr},
    {"RowingBoatDeploy", nullptr},
    {"OfferTerms", nullptr},
    {"TermsGoods", nullptr},
    {"Envoy", nullptr},
    {"SurrenderSummary", nullptr},
    {"LeavingConfirm", nullptr},
    {"SelectOfficer", nullptr},
    {"LeavingConfirm", nullptr},
    {"PressMen", nullptr},
    {"LeavingConfirm", nullptr},
    {"TreasureChest", nullptr},
    {"Surrendered", nullptr},
    {"Prisoner", nullptr},
    {"AttachCannon", nullptr},
    {"PostSeaBattle1", nullptr},
    {"PostSeaBattle2", nullptr},
    {"PostSeaBattle1", nullptr},
    {"ShipInfo", nullptr},
    {"RightHandInfo", nullptr},
    {"LeavingConfirm", Battle_LeavingConfirmHandler},
    {"LeavingConfirm", nullptr},
    {"LeavingConfirm", nullptr},
    {"DockShipWindow", nullptr},
    {"LeavingConfirm", nullptr},
    {"MissionMessageBox", nullptr},
}};
}  // namespace

namespace {
// The pop-ups' containers are kept in the slots the pop-ups look them up in.
UiWindow** WindowSlot(size_t row) {
    const size_t container = row - BW_ACTION_CONTAINER;
    return container < kPopupContainerCount ? &gPopupContainers[container] : &gBattleWindows[row];
}
}  // namespace

void Battle_CreateWindows(const char* layoutPath, SpriteBank* bank) {
    Battle_DestroyWindows();
    const auto layout = File_ReadWhole(layoutPath);
    if (!layout) return;
    for (size_t i = 0; i < kBattleWindowRows.size(); ++i) {
        UiWindow** slot = WindowSlot(i);
        *slot = Ui_CreateWindowFromLayout(*layout, kBattleWindowRows[i].name, kBattleWindowRows[i].handler, bank, slot);
    }
    gScreenRootWindow = gBattleWindows[BW_SCREEN];
    gViewElement = gScreenRootWindow ? Ui_FindWindowElement(gScreenRootWindow, kBattleViewElement) : nullptr;
}

void Battle_DestroyWindows() {
    Ui_DestroyAllWindows();
    gBattleWindows.fill(nullptr);
    gPopupContainers.fill(nullptr);
    gScreenRootWindow = nullptr;
    gViewElement = nullptr;
}
