/*
 * Runs the port screen. Init fixes the place, loads fonts and banks, and prepares the town. It
 * then registers the exit, step and restore routines, builds and composes the windows, and opens
 * the side bar and first panel, which may start the prize court. Each step runs under gUiLock: a
 * pending arrest, world updates while time passes, the end of waits and repairs, ambience sounds,
 * the first mate's comment, and the side bar and status lines. Exit tears down in order: it
 * records the visit and the standing term, destroys windows and banks, sends the fleet back to sea
 * and calms friendly ships. Several steps are skipped while a save is being restored.
 */
#include "port/port_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "economy/quartermaster.h"
#include "economy/town_intel.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/saturate.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/fleet_panels.h"
#include "port/port_info_text.h"
#include "port/port_messages.h"
#include "port/port_picture.h"
#include "port/port_side_bar.h"
#include "port/port_time.h"
#include "port/port_windows.h"
#include "port/prize_court.h"
#include "port/recruit_panel.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_screen.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/loading_screen.h"
#include "runtime/mission_visit.h"
#include "runtime/object_update.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_fonts.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/fleet_orders.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/ship_view_picture.h"
#include "ships/unit_kinds.h"

UiWindow* gPortWindow = nullptr;
SpriteBank* gOfficerPortraits = nullptr;
int32_t gPortArrivalAttitude = 0;
int32_t gPortTradeAllowed = 0;
int32_t gPortBillAsked = 0;
int32_t gPortBillPending = 0;
uint8_t gPortCourtArrest = 0;
int32_t gPortAmbienceTimer = 0;
int32_t gPortAttitudeWarned = 0;
// The texts the status line elements show; Port_AddStatusLines gives both elements heap text of
// gPortRepairLine's size.
std::array<char, 64> gPortDateLine{};
std::array<char, 96> gPortRepairLine{};

namespace {
constexpr const char* kLayoutPath = "gfx/fp/fp.kxt";
constexpr const char* kBankPath = "gfx/fp/fp.spb";
constexpr const char* kPicturesPath = "gfx/fp/pics.spb";
constexpr const char* kPortraitsPath = "gfx/officers.spb";
constexpr const char* kGlyphsPath = "gfx/fp/fonts.spb";
constexpr const char* kFontTablePath = "gfx/fp/fonts.fst";
constexpr uint32_t kBeachPicture = 39;
constexpr int32_t kDateLineId = 80000;
constexpr int32_t kRepairLineId = 123456;
// Font 2, shifted into the element flags' font field.
constexpr uint32_t kStatusFont = 2u << kElementFontShift;
constexpr uint8_t kShipViewStartAngle = 96;
constexpr int32_t kArrestByPrizeCourt = 3;
constexpr int16_t kAdvisorCommentStep = 2000;
constexpr uint8_t kRowingBoatClass = 6;
constexpr int32_t kFormUpCode = 29;
constexpr int32_t kMissionPersonPlaced = 2;
// A town whose attitudeAdjust holds this byte makes the prize court arrest the player.
constexpr int8_t kCourtAttitudeByte = -5;
// The ambience of the open panel: the timer's count that plays a sound, the first group and the
// number of groups drawn among.
constexpr int32_t kYardAmbienceSteps = 80;
constexpr int32_t kFleetAmbienceSteps = 400;
constexpr int32_t kTradeAmbienceSteps = 500;
constexpr int32_t kYardFirstSound = 18;
constexpr int32_t kYardSounds = 7;
constexpr int32_t kFleetFirstSound = 26;
constexpr int32_t kFleetSounds = 4;

// The panels that get the date and repair status lines.
constexpr PortWindowId kStatusPanels[] = {PW_BUY_SHIP, PW_REPAIR_SHIP, PW_RECRUIT, PW_GOVERNOR, PW_FLEET,
                                          PW_TRADE,    PW_PLUNDER,     PW_PICTURE, PW_TREASURE};

ScreenFonts sFonts;

// Places numbered below kPortCaribbeanTowns are real ports; the rest skip visits, letters and the
// first mate.
bool PortIsReal() { return Port_Place() < kPortCaribbeanTowns; }
uint8_t PlaceByte() { return static_cast<uint8_t>(Port_Place()); }

// The nearest town to the flagship, unless the fleet lies at a beach or has no flagship.
void FixCurrentPlace() {
    WorldObject* flagship = Camp_LiveFlagship();
    // Only places below kPortFirstBeachPlace are replaced; arrivalTown records the result in
    // either case.
    if (gCampaign.currentTown < kPortFirstBeachPlace && flagship)
        gCampaign.currentTown = Town_FindNearest(flagship->x, flagship->y, 0xFFFFFFFF);
    gPortState.arrivalTown = gCampaign.currentTown;
}

// Only the current place's picture is loaded up front; track markers are destroyed only when not
// at a beach.
void LoadBanks() {
    gPortBank = Sprite_LoadBank(kBankPath, true);
    gPortPictures = Sprite_LoadBank(kPicturesPath, false);
    if (Flags_Any(FLAG_AT_BEACH)) {
        if (gPortPictures) Sprite_LoadEntryByIndex(gPortPictures, kBeachPicture);
    } else {
        if (gPortPictures && Port_Place() < kTownCount)
            Sprite_LoadEntryByIndex(gPortPictures, gTowns[PlaceByte()].portPicture);
        Obj_DestroyByTypeMask(1u << OBJ_TRACK_MARKER);
    }
    gOfficerPortraits = Sprite_LoadBank(kPortraitsPath, false);
}

// A cash limit, percent of the town's wealth. A saved town may hold any wealth, NaN included: the
// limit stops at the int32 range.
int32_t CashLimit(float wealth, double percent) { return Sat_I32(static_cast<double>(wealth) * 0.01 * percent); }

// The candidates' portraits, and the town's two cash limits from its wealth.
void PrepareTown() {
    if (Port_Place() >= kTownCount) return;
    TownRecord& town = gTowns[PlaceByte()];
    if (gOfficerPortraits)
        for (const OfficerCandidate& candidate : town.people)
            Sprite_LoadEntryByIndex(gOfficerPortraits, candidate.portrait);
    town.shipyardCash = CashLimit(town.wealth, 50);
    town.marketCash = CashLimit(town.wealth, 75);
}

// Without the layout file no windows are built and nothing is composed. The status lines go in
// after the pictures are composed.
void CreateWindows() {
    const std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kLayoutPath);
    if (!layout) return;
    Port_CreateWindows(*layout, gPortBank);
    Port_ComposePicture(Port_TownPicture());
    LockGuard lock(gUiLock);
    for (PortWindowId id : kStatusPanels) Port_AddStatusLines(Port_Window(id));
}

// gActivePanel is set even when the window is missing, so it becomes null then.
void OpenAsPanel(PortWindowId id) {
    UiWindow* window = Port_Window(id);
    if (window) Ui_OpenWindow(window, PLACE_LAYOUT);
    gActivePanel = window;
}

// A letter of marque of the town's nation: revoked while the attitude is low, else the prize
// court sits unless it has already or the player is exempt.
void TestLetterOfMarque() {
    if (Flags_Any(FLAG_RESTORING_SAVE) || !PortIsReal()) return;
    const TownRecord& town = gTowns[PlaceByte()];
    if (!Camp_HasLetterOfMarque(town.nation)) return;
    const int32_t level = Town_GetAttitudeLevel(PlaceByte());
    // At attitude levels below 4 only the revoked message opens; the prize court does not sit.
    if (level < 4) {
        Port_OpenCentred(Port_Window(PW_LETTER_REVOKED));
        return;
    }
    const bool arrest = town.attitudeAdjust == kCourtAttitudeByte;
    // An arrest makes the court sit even if it was already held or the player is exempt.
    if (!arrest && (gPrizeCourtHeld || gPortCourtExempt)) return;
    if (gPortWindow) Ui_CloseWindow(gPortWindow);
    OpenAsPanel(PW_PRIZE_FRONT);
    // The arrest itself happens on the next step, through ArrestByPrizeCourt.
    if (arrest) gPortCourtArrest = 1;
}

// When the fleet window was asked for, the side bar's fleet button is activated instead of opening
// the picture. The request is cleared, and the letter test is skipped this time.
void ChooseFirstPanel() {
    if (gCourseFlags & COURSE_OPEN_FLEET_WINDOW) {
        gActivePanel = nullptr;
        UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
        if (sideBar) Ui_SendEvent(sideBar, Ui_FindWindowElement(sideBar, SB_FLEET), UIEV_ACTIVATED);
        gCourseFlags &= ~COURSE_OPEN_FLEET_WINDOW;
        return;
    }
    OpenAsPanel(PW_PICTURE);
    TestLetterOfMarque();
}

void OpenSideBarAndFirstPanel() {
    LockGuard lock(gUiLock);
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) Ui_OpenWindow(sideBar, PLACE_LAYOUT);
    // Cleared before ChooseFirstPanel, which may set it again.
    gPortCourtArrest = 0;
    ChooseFirstPanel();
}

// Clearing the flag first makes the arrest run once: the trial screen is set next, the screen
// fades and the letters go.
void ArrestByPrizeCourt() {
    gPortCourtArrest = 0;
    gArrestReason = kArrestByPrizeCourt;
    gNextScreenInit = Screen_InitRoutine(SCREEN_TRIAL);
    Screen_FadeToBlack();
    Port_RevokeLetters();
}

bool IsOpen(PortWindowId id) {
    const UiWindow* window = Port_Window(id);
    return window && (window->flags & WF_OPEN);
}

// Acts only while time passes (scene mode 1). A finished wait ends the mode, clears elements 1 to
// 3 of the time-skip window and asks it to close. Running repairs keep showing their days. When
// repairs are done and no bill or time-skip window is open, repairDays becomes -1 so this runs
// once, and the done message replaces the pending ones.
void EndWaitAndRepairs() {
    if (gSceneMode != 1) return;
    if (gPortState.waitDays == 0) {
        gSceneMode = 0;
        if (UiWindow* skip = Port_Window(PW_TIME_SKIP)) {
            for (int32_t id = 1; id <= 3; ++id) Ui_ClearState2(Ui_FindWindowElement(skip, id));
            if (skip->flags & WF_OPEN) Ui_SendEvent(skip, nullptr, UIEV_CLOSE_REQUEST);
        }
    }
    if (gPortState.repairDays != 0) {
        gScreenSeams.portServices.yardShowRepairDays();
        return;
    }
    if (IsOpen(PW_SHIPWRIGHT_BILL) || IsOpen(PW_TRADE_BILL) || IsOpen(PW_TIME_SKIP)) return;
    gPortState.repairDays = -1;
    for (PortWindowId id : {PW_REPAIRS_PENDING, PW_NOT_REPAIRED})
        if (UiWindow* window = Port_Window(id)) Ui_CloseWindow(window);
    Port_OpenCentred(Port_Window(PW_REPAIRS_DONE));
}

void PlayAmbience(int32_t firstGroup, int32_t groups) {
    // Example: the yard draws 18 + r % 7, a group from 18 to 24; the timer then starts again.
    const int32_t group = firstGroup + Rand_Next() % groups;
    Snd_PlayEffect(gTownSounds, group, 400, 300, true, false, 255, true);
    gPortAmbienceTimer = 0;
}

void ShowRepairDaysOnPanel(UiWindow* repair) {
    // The ship view turns toward its target every step; the days go into element 2 only while
    // positive.
    gShipViewAngle = ShipView_TurnToward(gShipViewAngle, gShipViewTargetAngle);
    if (gPortState.repairDays <= 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d %s", gPortState.repairDays, "Jours");
    Ui_SetElementTextById(repair, 2, text, false);
}

// The trade panel resets the timer at 500 without a sound. The yard plays at 80 and the fleet at
// 400, and the fleet panel marks its undermanned rows while open. The timer counts every step.
void StepAmbience() {
    UiWindow* panel = gActivePanel;
    if (panel && panel == Port_Window(PW_TRADE)) {
        if (gPortAmbienceTimer == kTradeAmbienceSteps) gPortAmbienceTimer = 0;
    } else if (panel && (panel == Port_Window(PW_BUY_SHIP) || panel == Port_Window(PW_REPAIR_SHIP))) {
        if (gPortAmbienceTimer == kYardAmbienceSteps) PlayAmbience(kYardFirstSound, kYardSounds);
        if (panel == Port_Window(PW_REPAIR_SHIP)) ShowRepairDaysOnPanel(panel);
    } else if (panel && panel == Port_Window(PW_FLEET)) {
        if (gPortAmbienceTimer == kFleetAmbienceSteps) PlayAmbience(kFleetFirstSound, kFleetSounds);
        if (panel->flags & WF_OPEN) FleetMgr_MarkUndermannedRows();
    }
    ++gPortAmbienceTimer;
}

void StepFirstMate() {
    PortState& s = gPortState;
    // Every 2000 steps at a real port, at most once a visit (flag bit 1). Attitude levels below 3
    // pick one clip and 3 to 4 pick the other. Higher levels play nothing and leave the bit clear,
    // so the next count checks again.
    if (s.advisorSteps == kAdvisorCommentStep && PortIsReal()) {
        if (!(s.flags & 1)) {
            const int32_t level = Town_GetAttitudeLevel(PlaceByte());
            const char* clip = level < 3 ? "gfx/ad/fm/fmtoolong.smk" : level <= 4 ? "gfx/ad/fm/fmwhore.smk" : nullptr;
            if (clip) {
                Port_RequestClip(clip);
                s.flags |= 1;
            }
        }
        // The counter restarts whether or not a clip played.
        s.advisorSteps = 0;
    }
    ++s.advisorSteps;
}

void SetLine(UiWindow* window, int32_t id, const char* text) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (element) Ui_SetElementText(element, text, true);
}

void StepStatusLines() {
    std::snprintf(gPortDateLine.data(), gPortDateLine.size(), "%s", Clock_FormatDateTime(gDate).c_str());
    // A repairDays of -1 means no repairs, so the line shows a blank.
    if (gPortState.repairDays == -1)
        std::snprintf(gPortRepairLine.data(), gPortRepairLine.size(), " ");
    else
        std::snprintf(gPortRepairLine.data(), gPortRepairLine.size(), "%s%d",
                      "Jours avant la fin des r\xE9parations de votre flotte : ", gPortState.repairDays);
    // Written into the active panel each step; a panel without these elements shows nothing.
    SetLine(gActivePanel, kDateLineId, gPortDateLine.data());
    SetLine(gActivePanel, kRepairLineId, gPortRepairLine.data());
}

void StepScore() {
    Camp_UpdateFame();
    Camp_CacheTotalGold();
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    if (!sideBar) return;
    char text[24];
    // Fame, infamy and the cached total gold are refreshed into the side bar every step.
    std::snprintf(text, sizeof text, "%u", gCampaign.fame);
    Ui_SetElementTextById(sideBar, SB_FAME, text, false);
    std::snprintf(text, sizeof text, "%u", gCampaign.infamy);
    Ui_SetElementTextById(sideBar, SB_INFAMY, text, false);
    std::snprintf(text, sizeof text, "$%u", Camp_TotalGold());
    Ui_SetElementTextById(sideBar, SB_GOLD, text, false);
}

void FreeBanks() {
    Sprite_FreeBankRef(&gPortBank);
    Sprite_FreeBankRef(&gPortPictures);
    Sprite_FreeBankRef(&gOfficerPortraits);
}

void DestroyRowingBoats() {
    // The boats are gathered first and destroyed afterwards, so destroying one does not break the
    // walk along the type list.
    std::vector<WorldObject*> boats;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
        if (Ship_From(o)->shipClass == kRowingBoatClass) boats.push_back(o);
    for (WorldObject* boat : boats) Obj_Destroy(boat);
}

void RecordVisit() {
    if (!PortIsReal()) return;
    // A rumour kind of -1 leaves no rumour kept for the next visit.
    gPortState.rumourKind = -1;
    gTowns[PlaceByte()].lastVisit = gDate;
    gCourseFlags &= ~COURSE_OPEN_FLEET_WINDOW;
    Town_RefreshIntel(PlaceByte());
}

void ClearProvisionCounters() {
    for (ShipObject* ship : Port_FleetShips()) ship->provisionCounters.fill(0);
}

void ReturnFleetToSea() {
    for (ShipObject* ship : Port_FleetShips()) {
        // Guns, gunners and sailors are spread again over each ship before it goes back to the
        // active list.
        Ship_RespreadGuns(ship);
        Ship_RespreadGunners(ship);
        Ship_RespreadSailors(ship);
        Obj_MoveToActiveList(&ship->header);
    }
}

// Ships of nations the governor set at peace with the player leave him be.
void CalmFriendlyShips() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        // Side values of 8 or more are skipped, keeping the shift within the audience flags' low
        // bits.
        if (ship->fleetType != 1 || o->side >= 8 || !(gCampaign.audienceFlags & (1u << o->side))) continue;
        ship->attitude = 5;
        ship->homeAttitude = 5;
        ship->tradeBytes = {0, 0};
    }
}

// What the port and its services kept of the windows just destroyed goes with them; the window
// table's slots are their windows' owner slots and are cleared already.
void ForgetWindows() {
    gActivePanel = nullptr;
    gScreenRootWindow = nullptr;
    FleetMgr_ForgetPanel();
    Recruit_ForgetSliders();
    Port_ForgetTimeSkipBlock();
    gScreenSeams.portServices.marketEndVisit();
}

// The active panel is asked to close first so its handler runs before the windows go. Sprite
// references are cleared before the banks are freed.
void DestroyWindowsAndBanks() {
    LockGuard lock(gUiLock);
    if (gActivePanel) Ui_SendEvent(gActivePanel, nullptr, UIEV_CLOSE_REQUEST);
    Obj_ClearAllSpriteRefs();
    Ui_DestroyAllWindows();
    ForgetWindows();
    FreeBanks();
    Camp_UpdateLevel();
}
}  // namespace

int32_t Port_Place() { return gCampaign.currentTown; }

// Averages skill 3 of the first pirate officer with flag bit 1 aboard each ship over the whole
// fleet. Ships without one count as 0. Example: two ships, one officer with skill 6, give 3. An
// empty fleet gives 0.
int32_t Port_StandingTerm() {
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    if (fleet.empty()) return 0;
    uint32_t sum = 0;
    for (ShipObject* ship : fleet) {
        int32_t guard = 0;
        // The guard stops the walk after carriedCount + 1 links, however the carried list is
        // linked.
        for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
            if (p->type == OBJ_LAND_UNIT && Land_AsUnit(p)->kind == kUnitPirateOfficer && (p->flags & 1)) {
                sum += Land_AsUnit(p)->skills[3];
                break;
            }
            CarriableObject* links = Obj_CarriableLinks(p);
            p = links ? links->nextInCarrier : nullptr;
        }
    }
    return static_cast<int32_t>(sum / static_cast<uint32_t>(fleet.size()));
}

void Port_AddStatusLines(UiWindow* window) {
    if (!window) return;
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client) return;
    struct Line {
        int32_t id;
        ClipRect rect;
        uint32_t flags;
        const char* text;
    };
    // The date line runs across the top of the client, the repair line across its bottom.
    const Line lines[] = {
        {kDateLineId, {14, 0, 609, 17}, EF_HEAP_TEXT | kStatusFont | EF_CENTRE_X | EF_BOTTOM, gPortDateLine.data()},
        {kRepairLineId,
         {93, 584, 528, 599},
         EF_HEAP_TEXT | kStatusFont | EF_CENTRE_X | EF_CENTRE_Y,
         gPortRepairLine.data()},
    };
    for (const Line& line : lines) {
        UiElement* element = Ui_NewChild(client);
        // A failed child stops adding, so the repair line can be missing while the date line
        // exists.
        if (!element) return;
        element->id = line.id;
        element->rect = line.rect;
        element->flags = line.flags;
        Ui_AllocHeapText(element, gPortRepairLine.size());
        Ui_SetElementText(element, line.text, true);
    }
}

void Port_ScreenInit() {
    Ui_CloseTooltip();
    Advisor_ResetSlots(false);
    gFrameRate = 60;
    Flags_Clear(FLAG_NO_SAVE);
    {
        LockGuard lock(gUiLock);
        gPortState.flags = 0;
        gPortState.repairDays = -1;
        FixCurrentPlace();
        // Treasure is lost only on a real arrival, not when a save is restored.
        if (!Flags_Any(FLAG_RESTORING_SAVE)) Treasure_LoseToOthers(500);
        gPortState.plunderLock = 0;
        // Only towns have an attitude; other places record 0.
        gPortArrivalAttitude = Port_Place() < kTownCount ? Town_GetAttitudeLevel(PlaceByte()) : 0;
    }
    sFonts.Load(kGlyphsPath, kFontTablePath);
    {
        LockGuard lock(gUiLock);
        LoadBanks();
        PrepareTown();
        gShipViewAngle = kShipViewStartAngle;
        Sys_SetScreenRoutines(Port_ScreenExit, Port_ScreenStep, Port_ScreenRestore);
        gScreenId = SCREEN_PORT;
        gSceneMode = 0;
    }
    // The windows come after the banks, since composing the picture needs the town picture loaded.
    CreateWindows();
    OpenSideBarAndFirstPanel();
    Snd_LoadEffectTable(gTownSounds);
    Screen_FadeOutAndClear();
    Flags_Clear(FLAG_MULTI_STEP);
    Music_PlayPortTrack();
    LockGuard lock(gUiLock);
    if (PortIsReal() && !Flags_Any(FLAG_RESTORING_SAVE)) gScreenSeams.portServices.yardFillShipsForSale();
    // The mission message opens when the mission tick reports its person placed.
    if (!Flags_Any(FLAG_RESTORING_SAVE) && Mission_Tick(gCampaign.mission) == kMissionPersonPlaced)
        Port_OpenCentred(Port_Window(PW_MISSION_MESSAGE));
    gPortBillAsked = gPortBillPending = 0;
    gPortState.activity = PORT_ACT_FLEET;
}

void Port_ScreenStep() {
    LockGuard lock(gUiLock);
    // The arrest runs before anything else in the step, and the world moves only in scene mode 1.
    if (gPortCourtArrest) ArrestByPrizeCourt();
    if (gSceneMode == 1) Obj_UpdateAll();
    if (gPortState.repairDays == -1) gScreenSeams.portServices.yardShowRepairDays();
    EndWaitAndRepairs();
    StepAmbience();
    StepFirstMate();
    Port_RefreshIndicators(Port_Window(PW_SIDE_BAR));
    StepStatusLines();
    StepScore();
}

void Port_ScreenRestore() { Port_RestorePictures(Port_TownPicture()); }

// The standing term is taken before the fleet goes back to sea. The windows and banks go before
// the fonts. The fleet forms up unless landing, and the beach flag is cleared for the next screen.
void Port_ScreenExit() {
    Screen_ShowLoading();
    LockGuard lock(gUiLock);
    Snd_FreeEffectTable(gTownSounds);
    gPrizeCourtHeld = 0;
    Port_ClearArrestMark();
    gScreenSeams.portServices.yardFreeOffers();
    DestroyRowingBoats();
    RecordVisit();
    ClearProvisionCounters();
    gCampaign.standingAdjustment = Port_StandingTerm();
    gScreenId = 0;
    DestroyWindowsAndBanks();
    sFonts.Free();
    ReturnFleetToSea();
    Port_ReleaseInfoSurface();
    Obj_DestroyByTypeMask(1u << OBJ_MAP_MARKER);
    WorldObject* flagship = Camp_LiveFlagship();
    if (!(gCourseFlags & COURSE_LANDING) && flagship) Fleet_FormUp(Ship_From(flagship), kFormUpCode, false);
    Flags_Clear(FLAG_AT_BEACH);
    Quarter_ClearWarnings();
    gPortBillAsked = gPortBillPending = 0;
    CalmFriendlyShips();
    gActivePanel = nullptr;
}

void Port_ResetWorldState() { gActivePanel = nullptr; }
