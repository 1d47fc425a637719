/*
 * Runs the victory screen's life cycle. Pillage_ScreenInit sets up state, loads the bank and
 * layout, collects captured ships and builds the loot table; Pillage_ScreenFrame refreshes the
 * right-hand totals and the ship counter; Pillage_ScreenExit applies loot, fleet, spoils and town
 * results and runs the clock before freeing everything. sRunning marks the span in which
 * Pillage_DaysToPass hands out the day counter. Window work runs under gUiLock, since the input
 * thread's handlers see the windows.
 */
#include "battle/pillage_screen.h"

#include <string>

#include "battle/battle_screen.h"
#include "battle/salvage_window.h"
#include "battle/victory_collect.h"
#include "battle/victory_loot.h"
#include "battle/victory_state.h"
#include "battle/victory_town.h"
#include "battle/victory_windows.h"
#include "engine/audio/music.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_fonts.h"
#include "runtime/town_scene_state.h"
#include "ships/ai_codes.h"
#include "ships/fleet_orders.h"
#include "ships/land_terms.h"
#include "ships/lifeboats.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_view_picture.h"
#include "ships/spoils_pool.h"
#include "ships/town_scene.h"

namespace {
constexpr const char* kVictoryBankPath = "gfx/vs/vs.spb";
constexpr const char* kVictoryLayoutPath = "gfx/vs/vs.kxt";
constexpr const char* kVictoryGlyphsPath = "gfx/vs/fonts.spb";
constexpr const char* kVictoryFontTablePath = "gfx/vs/vs.fst";
constexpr const char* kVictoryMusic = "Audio/Music/Victory.wav";
constexpr const char* kTreasureClip = "gfx/ad/cm/mtreas.smk";
constexpr const char* kJewelsClip = "gfx/ad/cm/mtreab.smk";
// Clip thresholds, compared strictly: 3500 pesos picks the treasure clip; 2000 pesos with 30 tons
// of jewels picks the jewels clip; exactly 3000 pesos and 25 tons plays none.
constexpr uint32_t kTreasureClipPesos = 3000;
constexpr float kJewelsClipTons = 25.0f;
constexpr int32_t kStandByDepth = 1;
constexpr uint32_t kStandByInsert = 8;
constexpr int32_t kStandByOrder = 24;
constexpr int32_t kFormUpOrder = 29;
// A capture's no-arrest date lies this many days after the exit date.
constexpr uint32_t kNoArrestDays = 7;
constexpr int32_t kSeaMapScene = 1;
constexpr int32_t kFameElement = 1;
constexpr int32_t kInfamyElement = 2;
constexpr int32_t kGoldElement = 3;
constexpr int32_t kShipCountElement = 22;

ScreenFonts sVictoryFonts;
// True from set-up until FreeScreen; while false, Pillage_DaysToPass returns null.
bool sRunning = false;

// Null when there is no live flagship or when it is not a ship object.
ShipObject* LiveFlagship() {
    WorldObject* object = Camp_LiveFlagship();
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// Clears any tooltip and its text, sets 60 frames a second and sets FLAG_NO_SAVE.
void SetUpScreenState() {
    Ui_CloseTooltip();
    gTooltipText[0] = '\0';
    Advisor_ResetSlots(false);
    Advisor_ShowIdlePicture();
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
}

// The wreck tallies come from lifeboats, so this must run before SetUpWorld destroys every
// lifeboat.
void StartWreckTallies() {
    gVictory.sunkCount = 0;
    gVictory.wreckPesos = static_cast<uint32_t>(Ship_SumLifeboatPesos());
    gVictory.wreckJewels = Ship_SumLifeboatJewels();
    gVictory.wreckSailors = static_cast<uint32_t>(Ship_SumLifeboatSailors());
    gVictory.wreckTroops = static_cast<uint32_t>(Ship_SumLifeboatTroops());
    gVictory.wreckGunners = static_cast<uint32_t>(Ship_SumLifeboatGunners());
}

void RequestTreasureClip() {
    const char* clip = gVictory.wreckPesos > kTreasureClipPesos ? kTreasureClip
                       : gVictory.wreckJewels > kJewelsClipTons ? kJewelsClip
                                                                : nullptr;
    if (clip) Advisor_RequestClip(clip, false, true, nullptr, 0);
}

// The state, the windows and the world's part of the set-up; the input thread's handlers see
// the windows, so all of it runs under the lock they take.
void SetUpWorld() {
    LockGuard lock(gUiLock);
    Pillage_ResetState();
    gVictory.tortureAvailable = 1;
    gVictory.destroyAvailable = 1;
    Bldg_ApplyTownLosses();
    // Any bank left from an earlier visit is freed before the new load.
    Sprite_FreeBankRef(&gVictoryBank);
    gVictoryBank = Sprite_LoadBank(kVictoryBankPath, true);
    Sys_SetScreenRoutines(Pillage_ScreenExit, Pillage_ScreenFrame, Pillage_ScreenRestore);
    gScreenId = SCREEN_PILLAGE;
    gSceneMode = 0;
    gPrizeCourtHeld = 0;
    gVictory.chosenCandidate = kNoCandidate;
    // Without the layout file no windows are created; later window uses check for null.
    if (const auto layout = File_ReadWhole(kVictoryLayoutPath)) Pillage_CreateWindows(*layout, gVictoryBank);
    Spoils_Reset(gBattleSpoils, 0);
    StartWreckTallies();
    if (ShipObject* flagship = LiveFlagship()) Pillage_CollectShips(flagship);
    // Lifeboats go only after their cargo and crew have been tallied and the ships collected.
    Obj_DestroyByTypeMask(1u << OBJ_LIFEBOAT);
    // One day passes at exit for each captured ship; selection starts at the first capture, or at
    // -1, shown as "Aucun navire", when none were taken.
    gVictory.daysToPass = gVictory.captureCount;
    gVictory.selected = static_cast<int8_t>(gVictory.captureCount > 0 ? 0 : -1);
    sRunning = true;
    Pillage_BuildLootTable();
    if (UiWindow* rightSide = gVictoryWindows[VW_RIGHT_SIDE]) Ui_OpenWindow(rightSide, PLACE_LAYOUT);
    RequestTreasureClip();
}

// In port, every other fleet ship gets a stand-by order pushed; at sea, the fleet forms up around
// the flagship. Either way the flagship's behaviour stack is then cut back to its base depth.
void ReformFleet(ShipObject* flagship) {
    if (flagship->header.flags & OF_IN_PORT) {
        Salvage_ForEachFleetShip(flagship, [flagship](ShipObject* ship) {
            if (ship != flagship)
                Behav_Push(Ship_Object(ship), kStandByInsert, kStandByDepth, Order_StandBy, kStandByOrder);
        });
    } else {
        Fleet_FormUp(flagship, kFormUpOrder, true);
    }
    Behav_TrimToDepth(&flagship->header.root, flagship->header.root.baseDepth);
}

void ClearFleetStruckFlags(ShipObject* flagship) {
    Salvage_ForEachFleetShip(flagship, [](ShipObject* ship) { ship->header.flags &= ~OF_STRUCK; });
}

void MarkListedShipsPillaged() {
    for (int32_t i = 0; i < gVictory.captureCount; ++i)
        if (ShipObject* ship = Pillage_CapturedShip(i)) ship->aiFlags |= kAiFlagPillaged | AIF_LOST_WHILE_ENGAGED;
}

// Leaders run at the next update; every ship's pending loot goes aboard.
void BankShips() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
        if (o->flags & OF_FLEET_LEADER) o->flags |= OF_NEW;
    Battle_BankPendingLoot();
}

// Compares all six fields, down to the second.
bool SameDate(const CampaignDate& a, const CampaignDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// One hour a tick on the sea map's clock row; a row that moves no time would never reach a new
// day, so the loop ends there too.
void RunDays() {
    if (gVictory.daysToPass <= 0) return;
    gSceneMode = kSeaMapScene;
    // RunDays runs inside SettleVictory, before FreeScreen clears sRunning, so the counter lowered
    // at each new day is still reachable through Pillage_DaysToPass.
    while (gVictory.daysToPass > 0) {
        const CampaignDate before = gDate;
        Clock_Advance();
        Obj_UpdateAll();
        Pillage_ZeroInt(&gRenderListA.count);
        Pillage_ZeroInt(&gRenderListB.count);
        // A tick that leaves the date unchanged stops the loop even with days left.
        if (SameDate(before, gDate)) break;
    }
    gSceneMode = 0;
}

// Everything the player did on the screen reaches the ships, the campaign and the town.
void SettleVictory() {
    // Loot transfers come first, before the fleet is reformed and before spoils are shared out.
    Pillage_ApplyLootTransfers();
    ShipObject* flagship = LiveFlagship();
    if (flagship) {
        ReformFleet(flagship);
        ClearFleetStruckFlags(flagship);
    }
    MarkListedShipsPillaged();
    if (flagship) {
        Pillage_AddTakenMenInfamy(flagship);
        // Spoils go out only with a live flagship, but they are reset either way, so without one
        // they are dropped.
        Spoils_Distribute(gBattleSpoils, flagship, kSpoilsAllKinds);
    }
    Spoils_Reset(gBattleSpoils, 0);
    if (gTownSurrendered) Pillage_CaptureTown();
    Land_EndBattle(false);
    {
        LockGuard lock(gUiLock);
        // Unloading the town changes what the input thread's handlers may touch, so it runs under
        // the lock.
        Scene_UnloadTown();
    }
    // Set from the date before RunDays advances the clock.
    gCampaign.arrestDate = Pillage_NoArrestDate(gDate);
    Obj_ClearAllSpriteRefs();
    BankShips();
    RunDays();
}

// sRunning drops first, so Pillage_DaysToPass returns null from here on.
void FreeScreen() {
    sRunning = false;
    Pillage_DestroyWindows();
    gActivePanel = nullptr;
    gShipViewShip = {};
    Sprite_FreeBankRef(&gVictoryBank);
}
}  // namespace

// The world and windows are set up before the fade, fonts and music.
void Pillage_ScreenInit() {
    SetUpScreenState();
    SetUpWorld();
    Screen_FadeOutAndClear();
    sVictoryFonts.Load(kVictoryGlyphsPath, kVictoryFontTablePath);
    Music_Play(kVictoryMusic, true);
}

void Pillage_ScreenFrame() {
    if (UiWindow* rightSide = gVictoryWindows[VW_RIGHT_SIDE]) {
        Salvage_SetText(rightSide, kFameElement, std::to_string(gCampaign.fame));
        Salvage_SetText(rightSide, kInfamyElement, std::to_string(gCampaign.infamy));
        Salvage_SetText(rightSide, kGoldElement, std::to_string(gCampaign.totalGold));
    }
    UiWindow* seaPillage = gVictoryWindows[VW_SEA_PILLAGE];
    if (seaPillage && (seaPillage->flags & WF_OPEN)) {
        // With selection 1 of 5 captures this shows "2 / 5".
        const std::string count = gVictory.selected < 0 ? "Aucun navire"
                                                        : std::to_string(gVictory.selected + 1) + " / " +
                                                              std::to_string(gVictory.captureCount);
        Salvage_SetText(seaPillage, kShipCountElement, count);
        // The ship view turns toward its target angle only while the sea pillage window is open.
        gShipViewAngle = ShipView_TurnToward(gShipViewAngle, gShipViewTargetAngle);
    }
    ShipObject* selected = Pillage_SelectedShip();
    // An empty reference when nothing is selected.
    gShipViewShip = selected ? Obj_MakeRef(Ship_Object(selected)) : ObjRef{};
}

void Pillage_ScreenRestore() { Sprite_RestoreBankSurfaces(gVictoryBank); }

// When a save is being restored, the victory is neither settled nor used to update the campaign
// level; the screen is freed in both cases, under the lock, while the fonts are freed outside it.
void Pillage_ScreenExit() {
    Screen_ShowLoading();
    {
        LockGuard lock(gUiLock);
        // A load tears the screen down before it reads the saved world: nothing is settled for a
        // world about to go.
        if (!Flags_Any(FLAG_RESTORING_SAVE)) SettleVictory();
        FreeScreen();
    }
    sVictoryFonts.Free();
    if (!Flags_Any(FLAG_RESTORING_SAVE)) Camp_UpdateLevel();
}

void Pillage_ZeroInt(int32_t* value) {
    // A null pointer is ignored.
    if (value) *value = 0;
}

int32_t* Pillage_DaysToPass() { return sRunning ? &gVictory.daysToPass : nullptr; }

// Returns year, month and day of the date kNoArrestDays after today; the time of day is dropped.
std::array<uint16_t, 3> Pillage_NoArrestDate(const CampaignDate& today) {
    const CampaignDate date = Clock_DaysLater(today, kNoArrestDays);
    return {date.year, date.month, date.day};
}
