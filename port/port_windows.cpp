/*
 * Builds the port screen's windows from one table of layout names, handlers and close-request
 * choices, indexed by PortWindowId. Port_WindowSlot maps each id to the pointer that holds its
 * window: four are globals other screens read, and the rest are entries of gPortWindows.
 * Port_CreateWindows fills every slot in id order under gUiLock, and Port_Window reads them back.
 * A second table of nine entries ties the main panels to their activities, so a panel window can
 * be turned back into its table handler or activity.
 */
#include "port/port_windows.h"

#include <array>

#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "port/fleet_panels.h"
#include "port/port_messages.h"
#include "port/port_panels.h"
#include "port/port_picture.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_time.h"
#include "port/prize_court.h"
#include "port/recruit_panel.h"
#include "port/share_out.h"
#include "runtime/screen_table.h"
#include "ships/leaving_confirm.h"

// Holds the windows of ids that Port_WindowSlot does not send elsewhere; the entries for the side
// bar, fleet, message window and picture stay null.
std::array<UiWindow*, PW_COUNT> gPortWindows{};

namespace {

// The career screens' two story windows are the front end's: their handlers come from the table
// that ties the screens together.
int CapturedStoryHandler(UiEvent* event) {
    // The seam is read at each event, so one filled after the window was created is still reached;
    // with no seam set the event returns 0.
    const auto handler = gScreenSeams.portPanels.capturedStoryHandler;
    return handler ? handler(event) : 0;
}
int DeadStoryHandler(UiEvent* event) {
    const auto handler = gScreenSeams.portPanels.deadStoryHandler;
    return handler ? handler(event) : 0;
}

// Twelve consecutive rows use this one entry, so each of those ids gets its own window from the
// same layout name and handler.
constexpr PortWindowRow kShipInfo = {"ShipInfo", FleetMgr_ShipInfoHandler, false};

// The services' handlers come from the table that ties the screens together.
std::array<PortWindowRow, PW_COUNT> MakeRows() {
    // A row's position is its PortWindowId, so the order must follow the enum exactly. Several
    // rows share a layout name and still make separate windows with different handlers.
    const PortServiceSeams& p = gScreenSeams.portServices;
    return {{
        {"SideBar", Port_SideBarHandler, false},
        {"BuyShip", p.yardBuySell, true},
        {"RepairShip", p.yardRepair, true},
        {"LastShip", p.yardRepairsPending, false},
        {"LastShip", Port_RepairsDoneHandler, false},
        {"Recruit", Recruit_PanelHandler, true},
        {"LeavingConfirm", Battle_LeavingConfirmHandler, false},
        {"Governor2", p.govAudience, false},
        {"MessageBox", p.govMessageBox, false},
        {"TalkWindow2", p.govTone, false},
        {"TalkWindow2", p.govThreat, false},
        {"GunsWindow2", p.govBribe, false},
        {"TalkWindow2", p.govPresent, false},
        {"ShareWindow2", p.govShareOffer, false},
        {"GunsWindow2", p.govGoodsGift, false},
        {"GunsWindow2", p.govCannonGift, false},
        {"ShipWindow2", p.govShipGift, false},
        {"ScrollWindow2", p.govDocument, false},
        {"NoTradeHere", Port_NoTradeHandler, false},
        {"DockMessageBox", Port_DockWarningHandler, true},
        {"DockMessageBox1", Port_NoCrewWarningHandler, true},
        {"LastShip", Port_FleetFullHandler, true},
        {"MissionHalfDone", Port_MissionMessageHandler, true},
        {"MissionHalfDone", Port_LetterRevokedHandler, false},
        {"Treasure", p.treasurePanel, false},
        {"BuryWindow", p.treasureBury, false},
        {"DigWindow", p.treasureDig, false},
        {"SellWindow", p.treasureSellMaps, false},
        {"PrizeCourtFront", Prize_FrontHandler, false},
        {"PrizeCourtGoods", Prize_GoodsHandler, false},
        {"PrizeCourtGoods", Prize_ShipsHandler, false},
        {"TradeBill", p.marketBill, true},
        {"ShipwrightBill", p.yardBill, true},
        {"EndTextWindow", CapturedStoryHandler, false},
        {"EndTextWindow", DeadStoryHandler, false},
        {"Fleet", FleetMgr_FleetPanelHandler, true},
        {"OfficerToolTip", FleetMgr_OfficerToolTipHandler, false},
        {"FleetToDock", FleetMgr_FleetToDockHandler, false},
        {"DockToFleet", FleetMgr_DockToFleetHandler, false},
        {"DestroyDock", FleetMgr_DestroyDockHandler, false},
        {"DestroyDock", p.yardConfirmBuy, true},
        {"DestroyDock", p.yardConfirmSell, true},
        {"LastShip", Port_NotRepairedHandler, true},
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        kShipInfo,
        {"MessageWindow", Port_EmptyHandler, false},
        {"Trade", p.marketTrade, true},
        {"Plunder", Plunder_PanelHandler, false},
        {"PlunderSure", Plunder_ConfirmHandler, false},
        {"PlunderNot", Plunder_RefuseHandler, false},
        {"MessageBox", Port_EmptyHandler, false},
        {"FleetMessageBox", FleetMgr_EmptyHandler, false},
        {"PortPicture", Port_PictureHandler, false},
        {"TimeSkip", Port_TimeSkipHandler, true},
        {"LastShip", p.yardEmpty, false},
        {"LastShip", FleetMgr_CannotSailHandler, false},
        {"LastShip", Port_ShipNoCrewHandler, false},
        {"PlunderMessageBox", Plunder_MessageBoxHandler, false},
    }};
}

const std::array<PortWindowRow, PW_COUNT>& Rows() {
    // Built on the first call, so gScreenSeams must be filled before any window work starts; later
    // changes to the seams never reach these rows.
    static const std::array<PortWindowRow, PW_COUNT> rows = MakeRows();
    return rows;
}

struct PanelRow {
    PortWindowId id;
    int32_t activity;
};
// Only these nine windows count as main panels for Port_PanelHandler and Port_PanelActivity.
constexpr std::array<PanelRow, 9> kPanels = {{
    {PW_BUY_SHIP, PORT_ACT_YARD_PURCHASES},
    {PW_REPAIR_SHIP, PORT_ACT_SHIPYARD},
    {PW_RECRUIT, PORT_ACT_RECRUIT},
    {PW_GOVERNOR, PORT_ACT_GOVERNOR},
    {PW_TREASURE, PORT_ACT_TREASURE},
    {PW_FLEET, PORT_ACT_FLEET},
    {PW_TRADE, PORT_ACT_MARKET},
    {PW_PLUNDER, PORT_ACT_PLUNDER},
    {PW_PICTURE, PORT_ACT_PICTURE},
}};

// Linear search comparing each panel slot's current window with the argument; a null panel, or a
// window no slot now holds, finds nothing.
const PanelRow* PanelOf(const UiWindow* panel) {
    if (!panel) return nullptr;
    for (const PanelRow& row : kPanels)
        if (Port_Window(row.id) == panel) return &row;
    return nullptr;
}
}  // namespace

std::span<const PortWindowRow, PW_COUNT> Port_WindowRows() { return Rows(); }

// The side bar, fleet panel, message window and picture live in globals shared with other code;
// every other id indexes gPortWindows.
UiWindow** Port_WindowSlot(PortWindowId id) {
    switch (id) {
        case PW_SIDE_BAR: return &gScreenRootWindow;
        case PW_FLEET: return &gPortFleetPanel;
        case PW_MESSAGE_WINDOW: return &gPortMessageWindow;
        case PW_PICTURE: return &gPortWindow;
        default: return &gPortWindows[static_cast<size_t>(id)];
    }
}

UiWindow* Port_Window(PortWindowId id) {
    // An out-of-range id gives null without touching any slot.
    if (id < 0 || id >= PW_COUNT) return nullptr;
    return *Port_WindowSlot(id);
}

void Port_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank) {
    LockGuard lock(gUiLock);
    for (int32_t id = 0; id < PW_COUNT; ++id) {
        const PortWindowRow& row = Rows()[static_cast<size_t>(id)];
        UiWindow** slot = Port_WindowSlot(static_cast<PortWindowId>(id));
        *slot = Ui_CreateWindowFromLayout(layout, row.layoutName, row.handler, bank, slot);
        if (*slot && row.closeRequests) (*slot)->flags |= static_cast<uint32_t>(UIEV_CLOSE_REQUEST);
    }
}

// Returns the table's handler, not the window's current one, so a handler that was cleared or
// swapped elsewhere can be given back from here.
UiHandler Port_PanelHandler(const UiWindow* panel) {
    const PanelRow* row = PanelOf(panel);
    return row ? Rows()[static_cast<size_t>(row->id)].handler : nullptr;
}

int32_t Port_PanelActivity(const UiWindow* panel) {
    // Null, and any window outside the nine panels, give 0.
    const PanelRow* row = PanelOf(panel);
    return row ? row->activity : 0;
}
