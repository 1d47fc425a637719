#include "battle/battle_screen.h"

#include <algorithm>

#include "battle/battle_banks.h"
#include "battle/battle_dialogs.h"
#include "battle/battle_hooks.h"
#include "battle/battle_save_state.h"
#include "battle/battle_ships.h"
#include "battle/battle_step.h"
#include "battle/battle_windows.h"
#include "battle/pillage_screen.h"
#include "battle/popup_fills.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_loops.h"
#include "engine/audio/sound_system.h"
#include "engine/core/locks.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/message_ticker.h"
#include "runtime/object_select.h"
#include "runtime/overlay_anim.h"
#include "runtime/radar_scale.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_fonts.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "ships/land_terms.h"
#include "ships/ship_object.h"
#include "ships/town_scene.h"

namespace {
constexpr int32_t kFreshRadarScale = 512;
constexpr int kExitMusicFade = 100;
constexpr int kNormalCursorShape = 8;
constexpr uint32_t kExitObjectTypes = 0xC18C;
constexpr const char* kBattleScreenBankPath = "gfx/bs/bs.spb";
constexpr const char* kBattleGlyphsPath = "gfx/bs/fonts.spb";
constexpr const char* kBattleFontTablePath = "gfx/bs/bs.fst";
constexpr const char* kBattleMusic = "Audio/Music/warbfla.wav";
constexpr const char* kShortOfGunnersClip = "gfx/ad/cm/mcann.smk";

ScreenFonts sBattleFonts;

void SetUpScreenState() {
    gFrameRate = 20;
    Flags_Clear(FLAG_NO_SAVE);
    Sys_SetScreenRoutines(Battle_ScreenExit, Battle_ScreenFrame, Battle_ScreenRestore);
    gScreenId = SCREEN_BATTLE;
    gSceneMode = 3;
}

void SelectFlagship() {
    Obj_ClearSelection();
    if (WorldObject* flagship = Camp_LiveFlagship()) Obj_AddToSelection(flagship);
}

void PlaceCamera() {
    if (UiElement* details =
            gScreenRootWindow ? Ui_FindWindowElement(gScreenRootWindow, kBattleDetailsButton) : nullptr)
        Ui_SetState2(details);
    if (WorldObject* flagship = Camp_LiveFlagship()) Render_CentreOn(flagship);
    gCameraX = gCameraGoalX;
    gCameraY = gCameraGoalY;
}

// A fresh battle takes the town nearest the view; a restored one the town its saved objects belong to.
void LoadTownScene(bool restoring) {
    if (!restoring) gLoadedTown = Battle_NearestSceneTown();
    if (gLoadedTown >= 0) Scene_LoadTown();
}

void OpenWindows() {
    for (BattleWindow window : {BW_SCREEN, BW_RIGHT_HAND_INFO})
        if (gBattleWindows[window]) Ui_OpenWindow(gBattleWindows[window], PLACE_LAYOUT);
    // World objects are placed and clipped by the view rectangle, which the screen before left.
    if (gViewElement) Ui_ElementRect(gViewElement, &gViewRect);
}

void OpenLandingDialog() {
    if (!(gCourseFlags & COURSE_LANDING)) return;
    gCourseFlags &= ~COURSE_LANDING;
    if (gBattleWindows[BW_DEPLOY_1]) Ui_OpenWindow(gBattleWindows[BW_DEPLOY_1], PLACE_LAYOUT);
    gSceneMode = 0;
}

// Once per battle, the first ship of the fleet with fewer gunners than cannons is reported.
void ReportShortOfGunners() {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || flagship->type != OBJ_SHIP) return;
    ShipObject* ship = Ship_From(flagship);
    for (int32_t i = 0; ship && i < std::max(1, ship->memberCount); ++i, ship = ship->nextInFleet) {
        if (ship->gunners < ship->guns) {
            Advisor_RequestClip(kShortOfGunnersClip, false, false, nullptr, 0);
            return;
        }
    }
}

void BuildScreen(bool restoring) {
    Battle_LoadBanks();
    Battle_InstallRuntimeHooks();
    Battle_InstallPopupFills();
    if (gScreenSeams.enterBattleTerrain) gScreenSeams.enterBattleTerrain();
    if (!restoring) gRadarScale = kFreshRadarScale;
    Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
    if (!restoring) SelectFlagship();
    sBattleFonts.Load(kBattleGlyphsPath, kBattleFontTablePath);
    Sprite_FreeBankRef(&gBattleScreenBank);
    gBattleScreenBank = Sprite_LoadBank(kBattleScreenBankPath, true);
}

// The input thread hit-tests the windows and its handlers change the world: windows, pop-ups and
// ships are set up under the lock it takes.
void SetUpWorld(bool restoring) {
    LockGuard lock(gUiLock);
    Battle_CreateWindows(kBattleLayoutPath, gBattleScreenBank);
    if (!restoring) Battle_ResetShips();
    if (!restoring) PlaceCamera();
    // The radar's land pictures are new and blank, and its last origin may be where the view is
    // now (the same save loaded twice): only a whole redraw fills them.
    gRadarRedraw = true;
    if (gGameHooks.updateCamera) gGameHooks.updateCamera(true);
    Battle_PlaceShips(restoring);
    LoadTownScene(restoring);
    Battle_UpdateScreenButtons();
    OpenWindows();
    // The first step fills the panel with the fleet's rows.
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
    Snd_LoadEffectTable(gBattleSounds);
}

void FreeScreen() {
    {
        LockGuard lock(gUiLock);
        Battle_DestroyWindows();
        Battle_RemoveRuntimeHooks();
        Battle_FreeBanks();
    }
    sBattleFonts.Free();
    Scene_ResetLayoutTotals();
    Sprite_FreeBankRef(&gBattleScreenBank);
    Obj_DestroyByTypeMask(kExitObjectTypes);
    Obj_ClearAllSpriteRefs();
    if (gScreenSeams.leaveBattleTerrain) gScreenSeams.leaveBattleTerrain();
    Input_SetCursor(kNormalCursorShape);
}

void SettleBattle() {
    const bool victoryNext = gNextScreenInit.load() == Screen_InitRoutine(SCREEN_PILLAGE);
    Mission_RemoveFleets(gCampaign.mission);
    Screen_TickerClear();
    Bldg_ApplyTownLosses();
    Fx_ClearOverlays();
    gPickedObject = nullptr;
    {
        LockGuard lock(gUiLock);
        Battle_SettleShips(victoryNext);
        Battle_ReleaseShips();
    }
    if (victoryNext) return;
    Battle_BankPendingLoot();
    Land_EndBattle(false);
    LockGuard lock(gUiLock);
    Scene_UnloadTown();
}
}  // namespace

void Battle_ScreenInit() {
    const bool restoring = Flags_Any(FLAG_RESTORING_SAVE);
    Ui_CloseTooltip();
    gTooltipText[0] = '\0';
    Advisor_ResetSlots(false);
    Advisor_ShowIdlePicture();
    SetUpScreenState();
    BuildScreen(restoring);
    SetUpWorld(restoring);
    Screen_FadeOutAndClear();
    Flags_Set(FLAG_MULTI_STEP);
    Music_Play(kBattleMusic, true);
    LockGuard lock(gUiLock);
    OpenLandingDialog();
    ReportShortOfGunners();
}

void Battle_ScreenExit() {
    Screen_ShowLoading();
    Snd_StopAllLoops();
    if (gSoundOn.load()) Music_FadeOutBlocking(kExitMusicFade);
    Snd_FreeEffectTable(gBattleSounds);
    // A load tears the screen down before it reads the saved world: nothing is settled then, so
    // the career the load brings back is not ended by the battle it replaces.
    if (!Flags_Any(FLAG_RESTORING_SAVE)) SettleBattle();
    FreeScreen();
    Battle_RemovePopupFills();
    Camp_UpdateLevel();
}

void Battle_BankPendingLoot() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        ship->pesos += ship->lootPesos;
        ship->cargo[kGoodJewels] += ship->lootJewels;
        ship->lootPesos = 0;
        ship->lootJewels = 0;
    }
}

void Battle_BlockWindows() {
    for (UiWindow* window : {gBattleWindows[BW_SCREEN], gBattleWindows[BW_RIGHT_HAND_INFO]})
        if (window) window->flags |= WF_NO_HIT;
}

void Battle_ResetWorldState() { gBattleSaveState.nextUnitPicks.fill({}); }
