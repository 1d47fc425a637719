/*
 * Collects the routines that enter each screen, the new-game entry, and the game modules' handlers
 * into constant tables, so that the runtime can reach them. gScreenTable pairs a screen number
 * with the routine that enters that screen. gScreenSeams bundles three kinds of entry: sea-map and
 * terrain steps, the battle routines, and one leaving-confirmation row per screen that has such a
 * window. It also holds the port, career, shipyard, market, treasure and governor panel handlers
 * and helpers. Each confirmation row names the screen's window, bank, picture entry, pause and
 * resume routines, and an optional routine that leaves the screen.
 */
#include "runtime/screen_table.h"

#include "battle/battle_dialogs.h"
#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "battle/pillage_screen.h"
#include "battle/post_sea_battle.h"
#include "battle/victory_ships.h"
#include "battle/victory_state.h"
#include "frontend/career_screens.h"
#include "frontend/credits_screen.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "port/port_messages.h"
#include "port/port_panels.h"
#include "port/port_screen.h"
#include "port/port_windows.h"
#include "portservices/gov_appoint.h"
#include "portservices/gov_audience.h"
#include "portservices/market.h"
#include "portservices/shipyard.h"
#include "portservices/treasure.h"
#include "seamap/map_bank.h"
#include "seamap/map_lookout.h"
#include "seamap/map_panel.h"
#include "seamap/map_screen.h"
#include "seamap/sail_handlers.h"
#include "seamap/sail_screen.h"
#include "seamap/terrain.h"
#include "seamap/terrain_refresh.h"
#include "seamap/voyage_screen.h"
#include "ships/shipyard_prices.h"

// The array's length comes from kScreenTableCount. More initializers than that fails to compile,
// and fewer leaves the trailing entries zeroed, with null routines.
const std::array<ScreenTableEntry, kScreenTableCount> gScreenTable = {{
    {SCREEN_SEA_MAP, Map_Enter},
    {SCREEN_SAILING, Sail_Enter},
    {SCREEN_BATTLE, Battle_ScreenInit},
    {SCREEN_PORT, Port_ScreenInit},
    {SCREEN_CREDITS, Credits_ScreenInit},
    {SCREEN_PILLAGE, Pillage_ScreenInit},
    {SCREEN_TRIAL, Trial_ScreenInit},
    {SCREEN_STARTUP, Menu_ScreenInit},
    {SCREEN_END_GAME, Career_ScreenInit},
    {SCREEN_VOYAGE, Voyage_Enter},
}};

// The new game's entry routine is kept apart from gScreenTable and is not looked up by screen
// number.
const ScreenRoutine gNewGameScreenInit = Screen_NewGame;
namespace {
// The entries of each screen's bank whose frames picture the confirmation's targets.
constexpr uint16_t kMapConfirmPictures = 39;
constexpr uint16_t kSailConfirmPictures = 6;
constexpr uint16_t kBattleConfirmPictures = 29;
constexpr uint16_t kPortConfirmPictures = 12;
}  // namespace

// Every member is filled by position, so each entry must follow the declaration order of
// ScreenSeams and its nested structs. Swapping two handlers that share a signature still compiles
// but routes their calls to the wrong panel.
const ScreenSeams gScreenSeams = {
    Map_LookoutStep,
    Map_TestLookoutAlert,
    Battle_BlockWindows,
    Battle_OpenPostSeaBattle,
    Terrain_EnterBattle,
    Terrain_LeaveBattle,
    Terrain_Refresh,
    Terrain_AnimateWater,
    {{
        {SCREEN_SEA_MAP, &gMapWindows.leavingConfirm, &gMapBank, kMapConfirmPictures, Map_PauseForDialog,
         Map_ResumeFromDialog, nullptr},
        {SCREEN_SAILING, &gSailLeavingConfirm, &gSailScreenBank, kSailConfirmPictures, Sail_BeginModal, Sail_EndModal,
         nullptr},
        {SCREEN_BATTLE, &gBattleWindows[BW_LEAVING_CONFIRM], &gBattleScreenBank, kBattleConfirmPictures,
         Battle_PauseForDialog, Battle_ResumeFromDialog, Battle_LeaveThroughSalvage},
        {SCREEN_PILLAGE, &gVictoryWindows[VW_LEAVING_CONFIRM], &gVictoryBank, kVictoryMessageIconEntry,
         Pillage_MarkBusy, Pillage_ClearBusy, nullptr},
        {SCREEN_PORT, &gPortWindows[PW_LEAVING_CONFIRM], &gPortBank, kPortConfirmPictures, Port_Block, Port_Unblock,
         nullptr},
    }},
    GovTalk_NewGovernor,
    {FleetMgr_FleetPanelHandler, &gPortFleetPanel, Port_EmptyHandler, &gPortMessageWindow, Career_CapturedStoryHandler,
     Career_DeadStoryHandler},
    {Yard_BuySellHandler,       Yard_RepairHandler,        Yard_RepairsPendingHandler,
     Yard_ConfirmBuyHandler,    Yard_ConfirmSellHandler,   Yard_BillHandler,
     Yard_EmptyHandler,         Market_TradeHandler,       Market_BillHandler,
     Treasure_PanelHandler,     Treasure_BuryHandler,      Treasure_DigHandler,
     Treasure_SellMapsHandler,  GovTalk_AudienceHandler,   GovTalk_MessageBoxHandler,
     GovTalk_ToneHandler,       GovTalk_ThreatHandler,     GovTalk_BribeHandler,
     GovTalk_PresentHandler,    GovTalk_ShareOfferHandler, GovTalk_GoodsGiftHandler,
     GovTalk_CannonGiftHandler, GovTalk_ShipGiftHandler,   GovTalk_DocumentHandler,
     Yard_HasChanges,           Market_HasChanges,         Yard_ShowRepairDays,
     Yard_ApplyRepairOrders,    Yard_FillShipsForSale,     Yard_FreeOffers,
     Market_EndVisit,           Market_ComputePrice,       Yard_TradeGoldTaken,
     Yard_RepairGoldTaken,      Market_GoldTaken},
};
