/*
 * Runs the port's wait window and the daily charges of lying in port. Opening the wait window
 * takes the handlers from the screen root and the active panel, so neither reacts until a close
 * request gives them back. A choice sets the wait to 1, 4 or 7 days. Each day the fleet pays a
 * class-based harbour tax, first from the dock pool and then ship by ship, and the open gold
 * panels are told what was taken. The arrest check rolls against a table of infamy level by
 * attitude level, weighted by town size, and on success it marks the arrest and fades to the trial
 * screen.
 */
#include "port/port_time.h"

#include "port/port_messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/port_messages.h"
#include "port/share_out.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "ships/land_landing.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// The tax covers places up to 80 inclusive, while the arrest check stops before 80.
constexpr int32_t kLastTaxedPlace = 80;
constexpr int32_t kFirstForeignPlace = 80;
// Tax per ship by class row; the fleet's sum is later divided by kPortTaxDays.
constexpr std::array<int32_t, kSailingClassCount> kClassTax = {250, 150, 100, 100, 50, 30};
constexpr int32_t kInfamyPerLevel = 5000;
constexpr int32_t kTopInfamyLevel = 5;
constexpr uint8_t kPirateGovernorKind = 8;
constexpr int32_t kArrestedInPort = 4;
// Columns 4 and 5 are all zero, so a town at attitude level 4 or higher never arrests. Row 0 is
// zero too, so infamy under kInfamyPerLevel never leads to an arrest.
constexpr int kArrestFadeSteps = 90;
// Percent of arrest by infamy level (rows) and the town's attitude level (columns).
constexpr std::array<std::array<uint8_t, 6>, 6> kArrestTable = {{
    {0, 0, 0, 0, 0, 0},
    {10, 5, 0, 0, 0, 0},
    {15, 10, 5, 0, 0, 0},
    {20, 15, 10, 5, 0, 0},
    {25, 20, 15, 10, 0, 0},
    {50, 25, 20, 15, 0, 0},
}};
// Days for choice ids 1 to 3.
constexpr std::array<uint8_t, 3> kWaitChoices = {1, 4, 7};
constexpr int32_t kWindowTitleFont = 2;
constexpr int32_t kClickGroup = 0;

// Set once an arrest starts; further checks do nothing until Port_ClearArrestMark.
bool gArrestMark = false;
// What the window took from the side bar and the panel shown while it waits for a choice.
UiHandler gSideBarHandler = nullptr;
UiHandler gPanelHandler = nullptr;
UiWindow* gBlockedPanel = nullptr;

void SetWaitDays(uint8_t days) { gPortState.waitDays = days; }

// Whether the date is after the grace date (year, month, day).
bool AfterGraceDate() {
    const std::array<uint16_t, 3> today = {gDate.year, gDate.month, gDate.day};
    // std::array compares element by element, so the year decides first, then the month, then the
    // day.
    return today > gCampaign.arrestDate;
}

void TakePesos(int32_t& owed, uint32_t& purse) {
    // The uint32_t version takes what the purse holds, up to the amount owed: owed 300 from a
    // purse of 120 leaves owed 180 and the purse 0.
    const auto taken = static_cast<uint32_t>(std::min<int64_t>(owed, purse));
    purse -= taken;
    owed -= static_cast<int32_t>(taken);
}

void TakePesos(int32_t& owed, int32_t& purse) {
    // A negative purse gives nothing, and the clamp expects owed to be 0 or more.
    const int32_t taken = std::clamp(purse, 0, owed);
    purse -= taken;
    owed -= taken;
}

// A second opening finds the handlers already taken and keeps what it took the first time.
void BlockScreen() {
    if (gScreenRootWindow && gScreenRootWindow->handler) {
        gSideBarHandler = gScreenRootWindow->handler;
        gScreenRootWindow->handler = nullptr;
    }
    if (gActivePanel && gActivePanel->handler) {
        gBlockedPanel = gActivePanel;
        gPanelHandler = gActivePanel->handler;
        gActivePanel->handler = nullptr;
    }
}

void UnblockScreen() {
    // A handler is restored only where it is still null. The panel's handler is restored only if
    // that window still exists.
    if (gScreenRootWindow && !gScreenRootWindow->handler) gScreenRootWindow->handler = gSideBarHandler;
    if (gBlockedPanel && Ui_WindowExists(gBlockedPanel) && !gBlockedPanel->handler)
        gBlockedPanel->handler = gPanelHandler;
    gSideBarHandler = nullptr;
    gPanelHandler = nullptr;
    gBlockedPanel = nullptr;
}

void Opened(UiWindow* window) {
    if (UiElement* title = Ui_FindWindowElement(window, UIID_TITLE))
        title->flags = (title->flags & ~EF_FONT) | (static_cast<uint32_t>(kWindowTitleFont) << kElementFontShift);
    constexpr std::array<const char*, 3> kTexts = {"Attendre 1 jour", "Attendre 4 jours", "Attendre 1 semaine"};
    for (int32_t id = 1; id <= 3; ++id) {
        Ui_ClearState2(Ui_FindWindowElement(window, id));
        Ui_SetElementTextById(window, id, kTexts[static_cast<size_t>(id - 1)], false);
    }
    BlockScreen();
}

// The panels that show the fleet's gold in figures of their own: the day's tax tells the open ones
// once, so that each shows what is left.
void TellGoldPanels(uint32_t taken) {
    const PortServiceSeams& services = gScreenSeams.portServices;
    const std::array<std::pair<PortWindowId, PortGoldTaken>, 4> panels = {{
        {PW_TRADE, services.marketGoldTaken},
        {PW_BUY_SHIP, services.yardTradeGoldTaken},
        {PW_REPAIR_SHIP, services.yardRepairGoldTaken},
        {PW_PLUNDER, Plunder_GoldTaken},
    }};
    for (const auto& [id, goldTaken] : panels) {
        UiWindow* panel = Port_Window(id);
        // Only panels that exist and are open are told.
        if (panel && (panel->flags & WF_OPEN)) goldTaken(panel, taken);
    }
}

void Chosen(const UiEvent* event) {
    // The click sounds even when the choice is then ignored.
    Port_Click(event, kClickGroup);
    UiElement* choice = event->element;
    // Ids outside 1 to 3, or a choice already selected, change nothing: id 3, for instance, gives
    // 7 days once.
    if (!choice || choice->id < 1 || choice->id > 3 || (choice->flags & EF_STATE2)) return;
    SetWaitDays(kWaitChoices[static_cast<size_t>(choice->id - 1)]);
    Ui_SetState2(choice);
    gSceneMode = 1;
}
}  // namespace

const GovernorYearRecord& Port_Governor(int32_t place) {
    return gGovernorYears[static_cast<size_t>(place)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

bool Port_TaxExempt(int32_t place) {
    // Places outside the town range are never exempt. A town is exempt when its governor's nation
    // this year is valid and the player holds that nation's letter of marque.
    if (place < 0 || place >= kTownCount) return false;
    const int8_t nation = Port_Governor(place).nation;
    return nation >= 0 && Camp_HasLetterOfMarque(static_cast<uint8_t>(nation));
}

int32_t Port_InfamyLevel() {
    const auto infamy = static_cast<int32_t>(gCampaign.infamy);
    // Infamy 12000 gives level 2, and 30000 gives 6, which is capped at 5; a negative value gives
    // 0.
    return infamy < 0 ? 0 : std::min(infamy / kInfamyPerLevel, kTopInfamyLevel);
}

int32_t Port_DailyTaxAmount() {
    int32_t sum = 0;
    for (const ShipObject* ship : Land_FleetShips()) sum += kClassTax[Ship_ClassRow(ship)];
    // The division is an integer one, so the remainder is dropped.
    return sum / kPortTaxDays;
}

int Port_TimeSkipHandler(UiEvent* event) {
    if (!event) return 0;
    switch (event->code) {
        case UIEV_OPENED: Opened(event->window); break;
        case UIEV_ACTIVATED: Chosen(event); break;
        case UIEV_CLOSE_REQUEST:
            SetWaitDays(0);
            UnblockScreen();
            Ui_CloseWindow(event->window);
            break;
        default: break;
    }
    return 0;
}

void Port_PayDailyTax() {
    const int32_t place = gCampaign.currentTown;
    // The current town, not Port_Place, decides whether tax is charged.
    if (place < 0 || place > kLastTaxedPlace || Port_TaxExempt(place)) return;
    const int32_t tax = Port_DailyTaxAmount();
    int32_t owed = tax;
    TakePesos(owed, gDockPool.pesos);
    for (ShipObject* ship : Land_FleetShips()) {
        if (owed == 0) break;
        TakePesos(owed, ship->pesos);
    }
    // Panels are told only when something was actually taken.
    if (owed < tax) TellGoldPanels(static_cast<uint32_t>(tax - owed));
    // When the tax could not be paid in full, a roll whose remainder by 6 is 1 lowers the town's
    // attitude adjustment by one.
    if (owed > 0 && Rand_Next() % 6 == 1) {
        int8_t& attitude = gTowns[static_cast<size_t>(place)].attitudeAdjust;
        attitude = static_cast<int8_t>(attitude - 1);
    }
}

void Port_CheckArrest() {
    const int32_t town = gCampaign.currentTown;
    if (town < 0 || town >= kFirstForeignPlace || gArrestMark || !AfterGraceDate()) return;
    const TownRecord& record = gTowns[static_cast<size_t>(town)];
    // Pirate towns, pirate governors and towns of size 0 never arrest.
    if (record.nation == kNationPirate || Port_Governor(town).kind == kPirateGovernorKind || record.size == 0) return;
    const auto infamyLevel = static_cast<size_t>(Port_InfamyLevel());
    const auto attitudeLevel =
        static_cast<size_t>(std::clamp<int32_t>(Town_GetAttitudeLevel(static_cast<uint8_t>(town)), 0, 5));
    // A town of size 16 at infamy level 2 and attitude level 0 gives 4 * 15 * 3 = 180, which
    // exceeds every remainder by 100, so the arrest is certain.
    const auto chance = static_cast<int32_t>(std::sqrt(static_cast<double>(record.size)) *
                                             kArrestTable[infamyLevel][attitudeLevel] * 3.0);
    if (chance <= Rand_Next() % 100) return;
    gArrestMark = true;
    gArrestReason = kArrestedInPort;
    gNextScreenInit = Screen_InitRoutine(SCREEN_TRIAL);
    Screen_FadeToBlack();
}

void Port_ClearArrestMark() { gArrestMark = false; }

// Drops the saved handlers without giving them back to any window.
void Port_ForgetTimeSkipBlock() {
    gSideBarHandler = nullptr;
    gPanelHandler = nullptr;
    gBlockedPanel = nullptr;
}
