/*
 * Runs the port side bar's events: opening it fills its labels, town indicators and advisor hints,
 * hovering an item shows a tooltip, and activating an item goes to a service panel, the port
 * picture, waiting, the logbook or one of the leaving routes. gPortState.activity records the last
 * chosen activity and gActivePanel the panel on show, and most choices read or change both. Before
 * a service, the picture or leaving takes effect, an unsettled bill of the last market or yard
 * activity is checked. If one is due, its bill window opens and the wanted panel and activity are
 * only recorded, not opened.
 */
#include "port/port_side_bar.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "economy/year_records.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_system.h"
#include "engine/core/flags.h"
#include "engine/files/file_library.h"
#include "engine/gfx/display_device.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/port_messages.h"
#include "port/port_picture.h"
#include "port/port_screen.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// The same file is read whatever place the fleet is at.
constexpr const char* kFramedTextPath = "data/towndata/texts/havana.txt";
constexpr int32_t kTooltipFont = 9;
// Serves both as the number of goods priced when the side bar opens and as the goods-order value
// meaning no good; the order's last slot is index kNoGood - 1.
constexpr int32_t kNoGood = 14;
// The class value the town functions give when there is no class, so the indicator is not shown.
constexpr int32_t kNoClass = -2;
// A ship fouled for this many days or more triggers the careening hint.
constexpr uint32_t kFouledDays = 112;
// Sprite entries in gPortBank for the six town indicators.
constexpr uint16_t kSizeEntry = 6;
constexpr uint16_t kGarrisonEntry = 7;
constexpr uint16_t kAttitudeEntry = 8;
constexpr uint16_t kWealthEntry = 9;
constexpr uint16_t kImportEntry = 10;
constexpr uint16_t kExportEntry = 11;

struct ItemLabel {
    int32_t id;
    const char* label;
};
// Set on every opening; the shipyard item gets its label separately because it depends on being at
// a beach.
constexpr std::array<ItemLabel, 7> kItemLabels = {{
    {SB_RECRUIT, "RECRUTER"},
    {SB_GOVERNOR, "GOUVERNEUR"},
    {SB_FLEET, "FLOTTE"},
    {SB_MARKET, "COMMERCE"},
    {SB_PLUNDER, "BUTIN"},
    {SB_TREASURE, "TRESOR"},
    {SB_WAIT, "ATTENDRE"},
}};

struct Tooltip {
    int32_t id;
    const char* text;
};
// Hover texts by item id; the battle item is absent here because its text depends on the place.
constexpr std::array<Tooltip, 10> kTooltips = {{
    {SB_PICTURE, "Port"},
    {SB_SIZE, "Population"},
    {SB_GARRISON, "Garnison"},
    {SB_IMPORT, "Importation"},
    {SB_WEALTH, "Richesse"},
    {SB_ATTITUDE, "Attitude"},
    {SB_EXPORT, "Exportation"},
    {SB_LEAVE_MAP, "Ecran carte"},
    {SB_LEAVE_SAILING, "Vue du nid de pie"},
    {SB_LOGBOOK, "Journal"},
}};

// The service items: their panel, and what choosing them stops and starts.
struct Service {
    int32_t id;
    PortWindowId panel;
    bool stopMusic;
    bool stopAmbience;
    bool portMusic;
};
// The three flags are stop music, stop town ambience and start the port track, in that order. For
// example, the governor stops only the ambience and the market none of them, though every choice
// still stops all effects first.
constexpr std::array<Service, 7> kServices = {{
    {SB_SHIPYARD, PW_REPAIR_SHIP, true, false, true},
    {SB_RECRUIT, PW_RECRUIT, true, false, false},
    {SB_GOVERNOR, PW_GOVERNOR, false, true, false},
    {SB_FLEET, PW_FLEET, true, true, true},
    {SB_MARKET, PW_TRADE, false, false, false},
    {SB_PLUNDER, PW_PLUNDER, true, false, true},
    {SB_TREASURE, PW_TREASURE, true, false, false},
}};

bool AtBeach() { return Flags_Any(FLAG_AT_BEACH); }
// Places 0 through kPortCaribbeanTowns inclusive count as having a town record, and a negative
// place never does.
bool HasTownRecord() { return Port_Place() >= 0 && Port_Place() <= kPortCaribbeanTowns; }

void StopMusic() { Music_Play("", true); }

UiElement* FindIn(UiWindow* window, int32_t id) { return window ? Ui_FindWindowElement(window, id) : nullptr; }
bool IsSelected(const UiElement* element) { return element && (element->flags & EF_STATE2); }

// A negative frame shows frame 0: a garrison icon of 0 asks for frame -1 and gets frame 0. A
// missing element is skipped.
void ShowFrame(UiWindow* window, int32_t id, uint16_t entry, int32_t frame) {
    UiElement* element = FindIn(window, id);
    if (!element) return;
    Ui_ShowElement(element);
    Ui_SetSprite(element, {gPortBank, entry, static_cast<uint16_t>(std::max(frame, 0))});
}

// Indexed by the current place and the year slot of today's date, so the caller must already know
// the place has a record.
const GovernorYearRecord& ThisYearsGovernor() {
    return gGovernorYears[static_cast<size_t>(Port_Place())][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

// The framed text keeps its own bytes: an empty or one-byte file shows no text at all.
void SetFramedText(UiElement* element) {
    const std::optional<std::string> framed = Port_ReadFramedText();
    if (!framed) return;
    const std::string& text = *framed;
    // The element is marked as owning its text before room is allocated; the size is one more than
    // the text length to fit the terminator.
    element->flags |= EF_HEAP_TEXT;
    Ui_AllocHeapText(element, text.size() + 1);
    Ui_SetElementText(element, text.c_str(), true);
    Ui_SetDrawFn(element, Port_DrawFrame);
    // The element's height is fitted to the text plus 4.
    element->rect.bottom = element->rect.top + Ui_ElementTextHeight(element) + 4;
}

void SetLabels(UiWindow* sideBar) {
    Ui_SetElementTextById(sideBar, SB_FAME_CAPTION,
                          "C\xC9L\xC9"
                          "BRIT\xC9",
                          false);
    Ui_SetElementTextById(sideBar, SB_INFAMY_CAPTION, "INFAMIE", false);
    Ui_SetElementTextById(sideBar, SB_LOOT_CAPTION, "BUTIN", false);
    Ui_SetElementTextById(sideBar, SB_SHIPYARD, AtBeach() ? "REPARATIONS" : "CHANTIER NAVAL", false);
    for (const ItemLabel& item : kItemLabels) Ui_SetElementTextById(sideBar, item.id, item.label, false);
    // At a beach the battle, recruit, governor, market and plunder items are disabled, while the
    // shipyard item stays with its repair label.
    if (!AtBeach()) return;
    for (int32_t id : {SB_LEAVE_BATTLE, SB_RECRUIT, SB_GOVERNOR, SB_MARKET, SB_PLUNDER})
        if (UiElement* item = FindIn(sideBar, id)) Ui_DisableElement(item);
}

void ShowTownSize(UiWindow* sideBar) {
    // Without a town record, both size and garrison are hidden, and the alert level is left
    // unchanged.
    if (!HasTownRecord()) {
        Ui_HideElement(FindIn(sideBar, SB_SIZE));
        Ui_HideElement(FindIn(sideBar, SB_GARRISON));
        return;
    }
    const auto town = static_cast<uint8_t>(Port_Place());
    const int32_t size = Town_GetSizeClass(town);
    if (size != kNoClass) ShowFrame(sideBar, SB_SIZE, kSizeEntry, size);
    TownRecord& record = gTowns[town];
    // A saved game reopens the side bar as it loads: the town heard of the visit when it was made.
    if (!Flags_Any(FLAG_RESTORING_SAVE) && Town_GetAttitudeLevel(town) <= 3 && record.alertLevel < 2)
        ++record.alertLevel;
    // Icons 1 to 3 show frames 0 to 2. An icon above 3 leaves the element as it was.
    const uint16_t garrison = gTownYears[town][static_cast<size_t>(Econ_YearSlot(gDate.year))].icon;
    if (garrison <= 3) ShowFrame(sideBar, SB_GARRISON, kGarrisonEntry, garrison - 1);
}

// Queues up to two advisor clips. The first is the careening clip when any ship is fouled, though
// in a town only if its attitude level is above 0. The second is the recruiting clip, only in a
// town: with a hire figure of 20, a flagship with 25 sailors and 21 troops in a town offering 20
// and 30 men qualifies.
void QueueHints() {
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    const bool realPort = Port_Place() < kPortCaribbeanTowns;
    const bool careenHere = realPort ? Town_GetAttitudeLevel(static_cast<uint8_t>(Port_Place())) > 0 : true;
    if (careenHere &&
        std::any_of(fleet.begin(), fleet.end(), [](const ShipObject* s) { return s->foulingDays >= kFouledDays; }))
        Port_RequestClip("gfx/ad/qm/qcareen.smk");
    // A beach or a home country, or an empty fleet, gets no recruiting hint.
    if (!realPort || fleet.empty()) return;
    const ShipObject* flagship = fleet.front();
    const int32_t hire = gTuning.crewTable[Ship_ClassRow(flagship)][2];
    const TownRecord& town = gTowns[static_cast<size_t>(Port_Place())];
    if (flagship->sailors > hire && flagship->troops > hire && town.menForHire[0] >= hire && town.menForHire[1] >= hire)
        Port_RequestClip("gfx/ad/fm/fmrecruit.smk");
}

// While the logbook is open all the setup is skipped, so returning from the logbook refreshes
// nothing. Only the governor check at the end runs either way.
void OpenSideBar(UiWindow* sideBar) {
    gPortState.activity = PORT_ACT_FLEET;
    if (!Flags_Any(FLAG_LOGBOOK_OPEN)) {
        if (WorldObject* flagship = Camp_LiveFlagship()) Spoils_ComputeLoad(gDockPool, Ship_From(flagship));
        SetLabels(sideBar);
        if (FindIn(sideBar, UIID_CLIENT)) {
            Advisor_AttachToElement(FindIn(sideBar, SB_ADVISOR));
            if (UiElement* framed = FindIn(sideBar, SB_FRAMED_TEXT)) SetFramedText(framed);
        }
        ShowTownSize(sideBar);
        Port_RefreshIndicators(sideBar);
        Ui_EnableElement(FindIn(sideBar, SB_WAIT));
        // All goods are priced before trade permission is worked out; the prices do not depend on
        // it.
        for (int32_t good = 0; good < kNoGood; ++good) gScreenSeams.portServices.marketComputePrice(good);
        gPortTradeAllowed = HasTownRecord() && Town_GetAttitudeLevel(static_cast<uint8_t>(Port_Place())) >= 3 ? 1 : 0;
        QueueHints();
    }
    // With the governor's panel on show, waiting is disabled again after the enable above.
    if (gActivePanel && gActivePanel == Port_Window(PW_GOVERNOR)) Ui_DisableElement(FindIn(sideBar, SB_WAIT));
}

void EnterElement(const UiEvent* event) {
    const int32_t id = event->element->id;
    const char* text = nullptr;
    // Places from the first beach on get the battle-screen text and towns the landing text; a
    // later table match would override either.
    if (id == SB_LEAVE_BATTLE) text = Port_Place() >= kPortFirstBeachPlace ? "Ecran de bataille" : "Debarquer";
    for (const Tooltip& tip : kTooltips)
        if (tip.id == id) text = tip.text;
    if (text) Ui_SetTooltip(text, 0, {}, kTooltipFont);
}

// A bill of the last activity that must be settled first: which window, if any.
PortWindowId PendingBill() {
    // Both flags are reset on every call. They are set to "asked" only for a yard-purchases or
    // market activity, and to "pending" when that service reports changes.
    gPortBillAsked = gPortBillPending = 0;
    if (gPortState.activity == PORT_ACT_YARD_PURCHASES) {
        gPortBillAsked = 1;
        gPortBillPending = gScreenSeams.portServices.yardHasChanges() ? 1 : 0;
        // PW_COUNT stands for no bill window.
        return gPortBillPending ? PW_SHIPWRIGHT_BILL : PW_COUNT;
    }
    if (gPortState.activity == PORT_ACT_MARKET) {
        gPortBillAsked = 1;
        gPortBillPending = gScreenSeams.portServices.marketHasChanges() ? 1 : 0;
        return gPortBillPending ? PW_TRADE_BILL : PW_COUNT;
    }
    return PW_COUNT;
}

// The panel gets a close request first and is closed directly only if it still exists afterwards.
void CloseShownPanel() {
    if (!gActivePanel) return;
    UiWindow* panel = gActivePanel;
    Ui_SendEvent(panel, nullptr, UIEV_CLOSE_REQUEST);
    if (Ui_WindowExists(panel)) Ui_CloseWindow(panel);
}

// gActivePanel is set even when the window lookup gives null. The menu selection is cleared here,
// and the caller sets its own item afterwards.
void OpenPanel(PortWindowId id, UiWindow* sideBar) {
    UiWindow* panel = Port_Window(id);
    if (panel) Ui_OpenWindow(panel, PLACE_LAYOUT);
    gActivePanel = panel;
    Port_ClearMenuSelection(sideBar);
}

void ChooseService(const UiEvent* event, const Service& service) {
    UiWindow* sideBar = event->window;
    UiElement* item = event->element;
    // An already selected item, or plunder while plunderLock is set, does nothing at all, not even
    // a click.
    if (IsSelected(item) || (service.id == SB_PLUNDER && gPortState.plunderLock != 0)) return;
    Snd_StopAll();
    if (service.stopAmbience) Snd_StopEffectTable(gTownSounds);
    if (service.stopMusic) StopMusic();
    gPortAmbienceTimer = 0;
    // The wait item is deselected and re-enabled, except for the governor and plunder, which leave
    // it as it was.
    if (UiElement* wait = FindIn(sideBar, SB_WAIT)) {
        Ui_ClearState2(wait);
        if (service.id != SB_GOVERNOR && service.id != SB_PLUNDER) Ui_EnableElement(wait);
    }
    const PortWindowId bill = PendingBill();
    // With a bill due, only the bill window opens; the service's panel is recorded as active and
    // its activity as current, but it is not opened.
    if (bill != PW_COUNT) {
        Port_Click(event);
        Port_OpenCentred(Port_Window(bill));
        gActivePanel = Port_Window(service.panel);
        gPortState.activity = service.id;
        return;
    }
    Port_Click(event);
    // Each chosen service resets the wait to one day.
    gPortState.waitDays = 1;
    gSceneMode = 1;
    CloseShownPanel();
    if (service.portMusic) Music_PlayPortTrack();
    // The governor's panel disables waiting, and its music plays only with sound on.
    if (service.id == SB_GOVERNOR) {
        Ui_DisableElement(FindIn(sideBar, SB_WAIT));
        if (gSoundOn.load()) Music_Play("Audio\\Music\\regalpl.wav", true);
    }
    if (service.id == SB_MARKET && gSoundOn.load()) Snd_PlayEffect(gTownSounds, 17, 400, 300, true, false, 255, true);
    OpenPanel(service.panel, sideBar);
    // Marking the item selected makes a second click on it a no-op through the check at the top.
    Ui_SetState2(item);
    gPortState.activity = service.id;
}

// Uses its own bill rules, not PendingBill's. A market bill is due only if trading was allowed and
// there are changes. Yard purchases always bill. The shipyard bills only if trading was allowed
// and it has changes. The bill path sets the activity to the picture; the normal path leaves the
// activity untouched.
void ChoosePicture(const UiEvent* event) {
    UiWindow* picture = Port_Window(PW_PICTURE);
    if (picture && gActivePanel == picture) return;
    UiWindow* sideBar = event->window;
    if (UiElement* wait = FindIn(sideBar, SB_WAIT)) Ui_EnableElement(Ui_ClearState2(wait));
    const int32_t activity = gPortState.activity;
    PortWindowId bill = PW_COUNT;
    if (activity == PORT_ACT_MARKET && gPortTradeAllowed && gScreenSeams.portServices.marketHasChanges())
        bill = PW_TRADE_BILL;
    if (activity == PORT_ACT_YARD_PURCHASES) bill = PW_SHIPWRIGHT_BILL;
    if (activity == PORT_ACT_SHIPYARD && gPortTradeAllowed && gScreenSeams.portServices.yardHasChanges())
        bill = PW_SHIPWRIGHT_BILL;
    if (bill != PW_COUNT) {
        Port_Click(event);
        Port_OpenCentred(Port_Window(bill));
        gActivePanel = picture;
        gPortState.activity = PORT_ACT_PICTURE;
        return;
    }
    // Checked after the bill test, so a selected picture item can still raise a bill.
    if (IsSelected(event->element)) return;
    Port_Click(event);
    Music_PlayPortTrack();
    CloseShownPanel();
    OpenPanel(PW_PICTURE, sideBar);
}

// A second click on a selected wait item turns it off and resets the scene mode; otherwise the
// time-skip window opens centred.
void ChooseWait(const UiEvent* event) {
    Snd_StopAll();
    gPortAmbienceTimer = 0;
    Port_Click(event);
    if (IsSelected(event->element)) {
        gSceneMode = 0;
        Ui_ClearState2(event->element);
        return;
    }
    Port_OpenCentred(Port_Window(PW_TIME_SKIP));
}

// Stops all effects, the town ambience and the music before opening the logbook; OpenSideBar skips
// its setup while the logbook flag is set.
void ChooseLogbook(const UiEvent* event) {
    Snd_StopAll();
    Snd_StopEffectTable(gTownSounds);
    StopMusic();
    gPortAmbienceTimer = 0;
    gSceneMode = 0;
    Ui_ClearState2(FindIn(event->window, SB_WAIT));
    Port_Click(event);
    Hook_OpenLogbook(0, 0);
}

struct LeaveTarget {
    int32_t activity;
    int32_t screen;
    int32_t reason;
};
// Both the map item and its alternate fall to the default, the sea map.
LeaveTarget TargetOf(int32_t item) {
    switch (item) {
        case SB_LEAVE_BATTLE: return {PORT_ACT_LEAVE_BATTLE, SCREEN_BATTLE, 1};
        case SB_LEAVE_SAILING: return {PORT_ACT_LEAVE_SAILING, SCREEN_SAILING, 8};
        default: return {PORT_ACT_LEAVE_MAP, SCREEN_SEA_MAP, 11};
    }
}

// The checks run in a fixed order, and the first that applies ends the call: a due bill, then
// unfinished repairs, then crewless ships in a town, then, for battle or sailing, spoils in the
// dock or crewless ships. With 3 ships in a town, 1 stuck opens the no-crew warning and 3 stuck
// open the ship-no-crew window. At a beach with 1 stuck and no spoils, leaving to sailing warns,
// but leaving to the map goes straight to the confirm.
void ChooseLeave(const UiEvent* event) {
    Snd_StopAll();
    const LeaveTarget target = TargetOf(event->element->id);
    const PortWindowId bill = PendingBill();
    if (bill != PW_COUNT) {
        Port_Click(event);
        Port_OpenCentred(Port_Window(bill));
        // The recorded panel follows the last activity: the ship-buying panel after yard
        // purchases, otherwise trade.
        gActivePanel = Port_Window(gPortState.activity == PORT_ACT_YARD_PURCHASES ? PW_BUY_SHIP : PW_TRADE);
        gPortState.activity = target.activity;
        return;
    }
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    const auto stuck = static_cast<size_t>(std::count_if(fleet.begin(), fleet.end(), Port_ShipCannotSail));
    // Unfinished repairs block leaving without recording the leave activity.
    if (gPortState.repairDays != -1) {
        Port_OpenCentred(Port_Window(PW_NOT_REPAIRED));
        return;
    }
    if (stuck > 0 && Port_Place() < kPortFirstBeachPlace) {
        gPortState.activity = target.activity;
        Port_OpenCentred(Port_Window(stuck == fleet.size() ? PW_SHIP_NO_CREW : PW_NO_CREW_WARNING));
        return;
    }
    if (target.activity != PORT_ACT_LEAVE_MAP && (Spoils_CountAll(gDockPool) != 0 || stuck > 0)) {
        gPortState.activity = target.activity;
        Port_OpenCentred(Port_Window(Spoils_CountAll(gDockPool) != 0 ? PW_DOCK_WARNING : PW_NO_CREW_WARNING));
        return;
    }
    Snd_StopAll();
    gPortAmbienceTimer = 0;
    Ui_ClearState2(FindIn(event->window, SB_WAIT));
    Port_Click(event);
    if (target.activity == PORT_ACT_LEAVE_MAP) gSceneMode = 0;
    Screen_OpenLeavingConfirm(target.screen, target.reason, 0);
}

// Service items are matched through the table first; the switch handles the rest, and unknown ids
// are ignored.
void Activate(const UiEvent* event) {
    const int32_t id = event->element->id;
    for (const Service& service : kServices)
        if (service.id == id) return ChooseService(event, service);
    switch (id) {
        case SB_PICTURE: ChoosePicture(event); break;
        case SB_WAIT: ChooseWait(event); break;
        case SB_LOGBOOK: ChooseLogbook(event); break;
        case SB_LEAVE_BATTLE:
        case SB_LEAVE_MAP:
        case SB_MAP_ALT:
        case SB_LEAVE_SAILING: ChooseLeave(event); break;
        default: break;
    }
}
}  // namespace

// Without a live flagship the list is empty. A flagship that does not lead a fleet is returned
// alone. The member walk adds at most memberCount - 1 ships and stops at a null link or on coming
// back to the flagship: with memberCount 3, at most the flagship and two members.
std::vector<ShipObject*> Port_FleetShips() {
    std::vector<ShipObject*> fleet;
    WorldObject* object = Camp_LiveFlagship();
    if (!object) return fleet;
    ShipObject* flagship = Ship_From(object);
    fleet.push_back(flagship);
    if (!(object->flags & OF_FLEET_LEADER)) return fleet;
    ShipObject* member = flagship->nextInFleet;
    for (int32_t i = 1; i < flagship->memberCount && member && member != flagship; ++i, member = member->nextInFleet)
        fleet.push_back(member);
    return fleet;
}

bool Port_ShipCannotSail(const ShipObject* ship) {
    // Column 1 of the class's crew row is the minimum number of sailors.
    return ship->sailors < gTuning.crewTable[Ship_ClassRow(ship)][1] || ship->officers == 0;
}

// For example, the bytes "Hi", NUL, "x!" lose the "!" and are then cut at the NUL to "Hi". A
// one-byte file gives an empty text, and so does an empty file, because pop_back is skipped there.
std::optional<std::string> Port_ReadFramedText() {
    const std::optional<std::vector<uint8_t>> file = File_ReadWhole(kFramedTextPath);
    if (!file) return std::nullopt;
    std::string text(file->begin(), file->end());
    if (!text.empty()) text.pop_back();
    return text.substr(0, text.find('\0'));
}

void Port_RefreshIndicators(UiWindow* sideBar) {
    // A null side bar is a no-op. Without a town record the four indicators are hidden, and the
    // governor name becomes a single space rather than empty text.
    if (!sideBar) return;
    if (!HasTownRecord()) {
        for (int32_t id : {SB_ATTITUDE, SB_WEALTH, SB_IMPORT, SB_EXPORT}) Ui_HideElement(FindIn(sideBar, id));
        Ui_SetElementTextById(sideBar, SB_GOVERNOR_NAME, " ", false);
        return;
    }
    const auto town = static_cast<uint8_t>(Port_Place());
    const TownRecord& record = gTowns[town];
    ShowFrame(sideBar, SB_ATTITUDE, kAttitudeEntry, Town_GetAttitudeClass(town));
    const int32_t level = Town_GetAttitudeLevel(town);
    // The warning clip plays once per warned flag: for example, an arrival level of 2 that has
    // fallen to 1 plays it, while an arrival level of 3 never does.
    if (gPortArrivalAttitude <= 2 && level < gPortArrivalAttitude && !gPortAttitudeWarned) {
        Port_RequestClip("gfx/ad/fm/fmtoolong.smk");
        gPortAttitudeWarned = 1;
    }
    const int32_t wealth = Town_GetWealthClass(town);
    if (wealth != kNoClass) ShowFrame(sideBar, SB_WEALTH, kWealthEntry, wealth);
    // The order's last slot is shown as the import and its first as the export; a slot holding
    // kNoGood leaves its element as it was.
    if (record.goodsOrder[kNoGood - 1] != kNoGood)
        ShowFrame(sideBar, SB_IMPORT, kImportEntry, record.goodsOrder[kNoGood - 1]);
    if (record.goodsOrder[0] != kNoGood) ShowFrame(sideBar, SB_EXPORT, kExportEntry, record.goodsOrder[0]);
    Ui_SetElementTextById(sideBar, SB_GOVERNOR_NAME, ThisYearsGovernor().name, false);
}

void Port_ClearMenuSelection(UiWindow* sideBar) {
    // Ids SB_SHIPYARD through SB_TREASURE, 10 to 16, are the seven service items; missing elements
    // are skipped.
    for (int32_t id = SB_SHIPYARD; id <= SB_TREASURE; ++id)
        if (UiElement* item = FindIn(sideBar, id)) Ui_ClearState2(item);
}

// Always returns 0. Hover and activation events without an element are ignored.
int Port_SideBarHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenSideBar(event->window); break;
        case UIEV_ELEMENT_ENTER:
            if (event->element) EnterElement(event);
            break;
        case UIEV_ACTIVATED:
            if (event->element) Activate(event);
            break;
        default: break;
    }
    return 0;
}
