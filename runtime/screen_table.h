#pragma once
// The screens' init routines by screen id, so that code below the screens (and one screen
// leaving for another) names the screen it switches to by its id. The entries are made in game/.
#include <array>
#include <cstdint>

#include "engine/shell/app_shell.h"

struct ShipObject;
struct SpriteBank;
struct UiEvent;
struct UiWindow;

struct ScreenTableEntry {
    uint32_t screenId;
    ScreenRoutine init;
};

constexpr int32_t kScreenTableCount = 10;
extern const std::array<ScreenTableEntry, kScreenTableCount> gScreenTable;
// The init routine that starts a new campaign (Screen_NewGame): the start-up menu stores it as the
// next screen's. It enters the sea map, so it has no screen id of its own.
extern const ScreenRoutine gNewGameScreenInit;

// The screen's init routine; null for an id without one.
ScreenRoutine Screen_InitRoutine(uint32_t screenId);
// The id of the screen the init routine enters; 0 for null or a routine not in the table.
uint32_t Screen_IdOf(ScreenRoutine init);

// What the screen-change confirmation asks of a campaign screen: the owner slot of its confirmation
// window, the bank entry whose frames picture the targets, and its own pause and resume around it.
// A screen with a leaving step of its own takes the chosen init routine from "Oui" there instead of
// gNextScreenInit, and publishes it itself when its step is done (null: no such step).
struct ScreenConfirmation {
    uint32_t screenId;
    UiWindow** window;
    SpriteBank** bank;
    uint16_t pictureEntry;
    ScreenRoutine pause;
    ScreenRoutine resume;
    void (*leave)(ScreenRoutine init);
};
constexpr int32_t kScreenConfirmationCount = 5;

// The port screen's windows that another screen builds from its own layout: the handlers and the
// slots the port's handlers look them up in.
struct PortPanelSeams {
    int (*fleetPanelHandler)(UiEvent* event);
    UiWindow** fleetPanel;
    int (*messageHandler)(UiEvent* event);
    UiWindow** messageWindow;
    // The career screens' story windows that the port's layout holds too.
    int (*capturedStoryHandler)(UiEvent* event);
    int (*deadStoryHandler)(UiEvent* event);
};

// A panel that shows the fleet's gold in a figure of its own, told that a day in port took `taken`
// pesos of it.
using PortGoldTaken = void (*)(UiWindow* panel, uint32_t taken);

// The port services' windows and routines that the port screen names: the shipyard, the market,
// buried treasure and the governor audience.
struct PortServiceSeams {
    int (*yardBuySell)(UiEvent* event);
    int (*yardRepair)(UiEvent* event);
    int (*yardRepairsPending)(UiEvent* event);
    int (*yardConfirmBuy)(UiEvent* event);
    int (*yardConfirmSell)(UiEvent* event);
    int (*yardBill)(UiEvent* event);
    int (*yardEmpty)(UiEvent* event);
    int (*marketTrade)(UiEvent* event);
    int (*marketBill)(UiEvent* event);
    int (*treasurePanel)(UiEvent* event);
    int (*treasureBury)(UiEvent* event);
    int (*treasureDig)(UiEvent* event);
    int (*treasureSellMaps)(UiEvent* event);
    int (*govAudience)(UiEvent* event);
    int (*govMessageBox)(UiEvent* event);
    int (*govTone)(UiEvent* event);
    int (*govThreat)(UiEvent* event);
    int (*govBribe)(UiEvent* event);
    int (*govPresent)(UiEvent* event);
    int (*govShareOffer)(UiEvent* event);
    int (*govGoodsGift)(UiEvent* event);
    int (*govCannonGift)(UiEvent* event);
    int (*govShipGift)(UiEvent* event);
    int (*govDocument)(UiEvent* event);
    bool (*yardHasChanges)();
    bool (*marketHasChanges)();
    void (*yardShowRepairDays)();
    void (*yardApplyRepairOrders)();
    void (*yardFillShipsForSale)();
    void (*yardFreeOffers)();
    void (*marketEndVisit)();  // as the port destroys its windows
    void (*marketComputePrice)(int32_t good);
    PortGoldTaken yardTradeGoldTaken;
    PortGoldTaken yardRepairGoldTaken;
    PortGoldTaken marketGoldTaken;
};

// The screens' routines that the ships call from below; made in game/ beside the table.
struct ScreenSeams {
    void (*mapLookout)(ShipObject* leader);       // a fleet leader within the lookout's range on the sea map
    int32_t (*lookoutAlert)(ShipObject* leader);  // what the lookout reports of the fleet: 0 nothing
    ScreenRoutine blockBattleWindows;             // the battle screen's windows ignore the mouse
    ScreenRoutine openPostSeaBattle;              // the battle screen's first salvage window, centred
    // The battle screen's ground (terrain-code map, ground texture, view image, cell grid), which
    // the sea screens' terrain code owns.
    ScreenRoutine enterBattleTerrain;
    ScreenRoutine leaveBattleTerrain;
    void (*refreshGround)(bool force);                       // brings the ground in line with the camera
    void (*animateWater)(uint8_t phase, uint8_t amplitude);  // moves the open water's corners
    std::array<ScreenConfirmation, kScreenConfirmationCount> confirmations;
    // This year's new governor of a town (0..84) of the nation, drawn by the governors' audience.
    void (*newGovernor)(uint8_t town, uint8_t nation);
    PortPanelSeams portPanels;
    PortServiceSeams portServices;
};
extern const ScreenSeams gScreenSeams;

// The screen's row of the confirmations; null for a screen that asks none.
const ScreenConfirmation* Screen_Confirmation(uint32_t screenId);
