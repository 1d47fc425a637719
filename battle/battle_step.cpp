/*
 * Runs each frame of the battle screen and keeps its status bar and buttons current.
 * Battle_ScreenFrame reads the steering and Tab keys, then either steps the world (scene mode 3)
 * or only offers the still objects to the render lists. It then refreshes the status texts, the
 * wind arrow and the hover info. Inside a running step, slower work is spread out by the step
 * counter: gold totals every 64 steps, screen buttons every 16, town streaming every 256. The
 * flagship used here is the campaign's live flagship, and only when it is a ship.
 */
#include "battle/battle_step.h"

#include <cstdio>
#include <string>

#include "battle/battle_banks.h"
#include "battle/battle_hover.h"
#include "battle/battle_panel.h"
#include "battle/battle_windows.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/math.h"
#include "engine/platform/key_latch.h"
#include "engine/platform/surface.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/object_select.h"
#include "runtime/object_update.h"
#include "runtime/overlay_anim.h"
#include "runtime/radar_scale.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/fleet_totals.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/town_scene.h"
#include "ships/unit_popup.h"
#include "ships/wind_field.h"

namespace {
constexpr int32_t kRunningMode = 3;
constexpr uint32_t kTownSceneReach = 245'760;
constexpr int32_t kCloseEnemyDistance = 81'920;
constexpr int32_t kEnemyInSightDistance = 1'310'720;
constexpr int32_t kPortDistance = 81'920;
constexpr uint32_t kObjSteers = 0x1;
constexpr uint32_t kObjHeldSpeed = 0x100;
constexpr uint32_t kObjLandingStop = 0x20000;
constexpr uint32_t kOrderInsertReplace = 8;
constexpr int32_t kDateElement = 1;
constexpr int32_t kWindNameElement = 2;
constexpr int32_t kFameElement = 15;
constexpr int32_t kInfamyElement = 16;
constexpr int32_t kGoldElement = 17;
constexpr int32_t kWindArrowElement = 40;
constexpr int32_t kRadarElement = 50;
constexpr uint16_t kWindArrowEntry = 1;
constexpr uint32_t kWindArrowSectors = 64;

ShipObject* StepFlagship() {
    WorldObject* flagship = Camp_LiveFlagship();
    return flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship) : nullptr;
}

ShipObject* FollowedPlayerShip() {
    if (!Flags_Any(FLAG_FOLLOW_FOCUS) || !gFocusObject || gFocusObject->type != OBJ_SHIP) return nullptr;
    return gFocusObject->side == kSidePlayer ? Ship_From(gFocusObject) : nullptr;
}

UiElement* ScreenElement(int32_t id) {
    UiWindow* root = gBattleWindows[BW_SCREEN];
    return root ? Ui_FindWindowElement(root, id) : nullptr;
}

int32_t TurnStep(const ShipObject* ship) {
    // Rowing boats share one turn step; other ships take theirs from the turn-rate row of their
    // class.
    return Ship_IsRowingBoat(ship) ? gTuning.turnStep : gTuning.turnRate[Ship_ClassRow(ship)];
}

void Steer(ShipObject* ship, int32_t turn) {
    // The wanted heading wraps as a byte: heading 250 turned by +10 gives 4.
    ship->wantedHeading = static_cast<uint8_t>(ship->header.heading + turn);
    const BehaviourNode* current = ship->header.root.current;
    // If the ship is already sailing a heading, only the wanted heading changes.
    if (current && current->routine == Order_SailHeading) return;
    // Otherwise a sail-heading order is pushed with kOrderInsertReplace at the root's base depth,
    // the steer flag is set and the held-speed and landing-stop flags are cleared.
    Order_Push(ship, kOrderInsertReplace, ship->header.root.baseDepth, Order_SailHeading, ORDER_PLAIN);
    ship->header.flags |= kObjSteers;
    ship->header.flags &= ~(kObjHeldSpeed | kObjLandingStop);
    // On the battle screen a stopped pop-up is closed once the ship is steered.
    if (gScreenId.load() == SCREEN_BATTLE && Battle_UnitPopupKind(&ship->popup) == kPopupStopped)
        Battle_CloseUnitPopup(&ship->popup);
}

void OpenMissionMessage() {
    if (!Mission_CheckGoal(gCampaign.mission)) return;
    // Opens the mission-message window on every frame that the mission goal check passes.
    if (gBattleWindows[BW_MISSION_MESSAGE]) Ui_OpenWindow(gBattleWindows[BW_MISSION_MESSAGE], PLACE_SCREEN_CENTRE);
}

void AnimateWater() {
    const ShipObject* flagship = StepFlagship();
    if (!Flags_Any(FLAG_DETAIL_A) || !flagship || !gScreenSeams.animateWater) return;
    // Wind strength is scaled as (strength >> 4) / 3 + 3, so strength 96 gives 6 / 3 + 3 = 5; this
    // runs only with FLAG_DETAIL_A and a water hook.
    gScreenSeams.animateWater(flagship->windDirection, static_cast<uint8_t>((flagship->windStrength >> 4) / 3 + 3));
}

void RunBattle() {
    // Morale is evaluated only while gLandFightActive equals 1.
    if (gLandFightActive == 1) Land_EvaluateMorale();
    Render_FollowFocus();
    Obj_UpdateAll();
    Scene_StepEffectPlayers();
    Fx_TickOverlays();
    Snd_UpdateVoices(gBattleSounds);
    // The rebuild request is a flag consumed here, so any number of requests within one step build
    // the panel once.
    if (Flags_Any(FLAG_REBUILD_BATTLE_PANEL)) {
        Flags_Clear(FLAG_REBUILD_BATTLE_PANEL);
        Battle_BuildRightHandInfo();
    }
    Fx_SpawnLandAmbient();
    Wind_Stub();
    AnimateWater();
    const uint64_t step = gStepCounter.load();
    // The masks spread the work out: (step & 63) == 63 fires on steps 63, 127…; (step & 15) == 0
    // on 0, 16, 32…; (step & 255) == 0 on 0, 256….
    if ((step & 63) == 63) Camp_CacheTotalGold();
    if ((step & 15) == 0) Battle_UpdateScreenButtons();
    Battle_RefreshUnitPopups();
    if ((step & 255) == 0) Battle_StreamTown();
}

// Paused for a dialog, the world still shows as it stands.
void OfferStillObjects() {
    // gActiveObjects is circular; the walk stops when next returns to the head. Each object
    // accepted as visible, into list A or B by OF_LIST_A, gets its y as its draw key.
    for (WorldObject* o = gActiveObjects; o; o = o->next == gActiveObjects ? nullptr : o->next) {
        RenderList& list = (o->flags & OF_LIST_A) ? gRenderListA : gRenderListB;
        if (Render_AddVisible(list, o)) o->drawKey = o->y;
    }
}

void SetStatusText(int32_t id, const std::string& text) {
    UiElement* element = ScreenElement(id);
    if (!element) return;
    // Text that leaves no room for a terminator in the inline name buffer, or any element already
    // on heap text, goes to the heap. Once switched, an element stays on heap text.
    const bool heap = text.size() >= sizeof element->name || (element->flags & EF_HEAP_TEXT);
    // The heap buffer is reallocated to the text size plus one only when it is no longer than the
    // text, so it grows but never shrinks.
    if (heap && element->heapText.size() <= text.size()) {
        element->flags |= EF_HEAP_TEXT;
        Ui_AllocHeapText(element, text.size() + 1);
    }
    Ui_SetElementText(element, text.c_str(), heap);
}

std::string Formatted(const char* format, int64_t value) {
    char text[32];
    // Anything longer than the 32-byte buffer is cut off by snprintf.
    std::snprintf(text, sizeof text, format, static_cast<long long>(value));
    return text;
}

void ShowStatusTexts() {
    SetStatusText(kDateElement, Clock_FormatDateTime(gDate));
    if (const ShipObject* flagship = StepFlagship())
        SetStatusText(kWindNameElement, Text_ToCp1252(Sail_WindName(flagship->windStrength)));
    SetStatusText(kFameElement, Formatted("%lld", gCampaign.fame));
    SetStatusText(kInfamyElement, Formatted("%lld", gCampaign.infamy));
    SetStatusText(kGoldElement, Formatted("$%lld", gCampaign.totalGold));
}

// The arrow rides the radar's rim on the side the wind comes from, pointing where it blows.
void PlaceWindArrow() {
    UiElement* radar = ScreenElement(kRadarElement);
    UiElement* arrow = ScreenElement(kWindArrowElement);
    const ShipObject* flagship = StepFlagship();
    if (!radar || !arrow || !flagship) return;
    const ClipRect& around = radar->rect;
    int32_t x = 0;
    int32_t y = 0;
    // The arrow sits half the radar's width from its centre, at the wind direction plus 128 (half
    // of 256), e.g. a radar spanning 0..99 gives centre 49 and radius 50.
    Math_PolarOffset((around.left + around.right) / 2, (around.top + around.bottom) / 2,
                     static_cast<uint8_t>(flagship->windDirection + 128), (around.right - around.left + 1) / 2, &x, &y);
    const int32_t width = arrow->rect.right - arrow->rect.left;
    const int32_t height = arrow->rect.bottom - arrow->rect.top;
    // The arrow keeps its width and height and is re-centred on the rim point.
    arrow->rect = {x - width / 2, y - height / 2, x - width / 2 + width, y - height / 2 + height};
    // The frame is the wind direction reduced to one of 64 sectors.
    const auto frame = static_cast<uint16_t>(Math_AngleToSector(flagship->windDirection, kWindArrowSectors));
    // Needs the main battle bank row loaded, since its sprites pointer is dereferenced here.
    Ui_SetSprite(arrow, SpriteRef{*gBattleAnimBanks[kBankRowBattleMain].sprites, kWindArrowEntry, frame});
}

bool NearAPlace(const ShipObject* ship) {
    // True as soon as any town is within kPortDistance of the ship by approximate distance.
    for (const TownRecord& place : gTowns)
        if (Math_ApproxDistance(ship->header.x, ship->header.y, place.x, place.y) < kPortDistance) return true;
    return false;
}

void SetButton(int32_t id, bool enabled) {
    if (UiElement* button = ScreenElement(id)) enabled ? Ui_EnableElement(button) : Ui_DisableElement(button);
}
}  // namespace

void Battle_ScreenFrame() {
    OpenMissionMessage();
    Battle_SteerByKeys();
    Battle_CycleFocusByTab();
    // Scene mode 3 steps the world; any other mode only hands the current objects to the render
    // lists.
    if (gSceneMode == kRunningMode)
        RunBattle();
    else
        OfferStillObjects();
    ShowStatusTexts();
    PlaceWindArrow();
    Battle_ShowHoverInfo();
}

void Battle_ScreenRestore() {
    for (Surface* land : {gRadarLand, gRadarLandSpare})
        if (land) Surface_Restore(land);
    // After the surfaces are restored, the radar's land pictures are marked for a whole redraw.
    gRadarRedraw = true;
    gCameraX -= 1;
}

void Battle_UpdateScreenButtons() {
    ShipObject* flagship = StepFlagship();
    if (!gBattleWindows[BW_SCREEN] || !flagship) return;
    // Engaged means an enemy within kCloseEnemyDistance or a landing party ashore.
    const bool engaged = Fleet_CountEnemiesNear(flagship, kCloseEnemyDistance) > 0 || Land_HasLandingParty();
    // The map button also needs no enemy within sight distance, the crow's nest only needs not
    // engaged, and the port button also needs a town nearby.
    SetButton(kBattleMapButton, !engaged && Fleet_CountEnemiesNear(flagship, kEnemyInSightDistance) == 0);
    SetButton(kBattleCrowsNestButton, !engaged);
    SetButton(kBattlePortButton, !engaged && NearAPlace(flagship));
}

void Battle_SteerByKeys() {
    const bool right = Key_DownOrPressed(VKEY_RIGHT);
    // Right wins over left and up over down, so each axis gives at most one direction.
    const bool left = !right && Key_DownOrPressed(VKEY_LEFT);
    const bool up = Key_DownOrPressed(VKEY_UP);
    const bool down = !up && Key_DownOrPressed(VKEY_DOWN);
    // While following a focus, only left and right act, steering the followed player ship; the
    // view does not scroll.
    if (Flags_Any(FLAG_FOLLOW_FOCUS)) {
        ShipObject* ship = FollowedPlayerShip();
        if (ship && (right || left)) Steer(ship, right ? TurnStep(ship) : -TurnStep(ship));
        return;
    }
    // Otherwise each arrow key scrolls the view by a heading byte: 0 up, 64 right, 128 down, 192
    // left; a diagonal scrolls twice.
    if (right) Render_ScrollView(64);
    if (left) Render_ScrollView(192);
    if (up) Render_ScrollView(0);
    if (down) Render_ScrollView(128);
}

void Battle_CycleFocusByTab() {
    // Tab is read only on every 16th step, so holding it moves the focus about once per 16 steps.
    if ((gStepCounter.load() & 15) != 0 || !Key_DownOrPressed(VKEY_TAB)) return;
    WorldObject* focus = nullptr;
    if (ShipObject* followed = FollowedPlayerShip()) {
        // Shift steps back through the fleet; at either end of the fleet the focus stays on the
        // followed ship.
        ShipObject* next = Key_DownOrPressed(VKEY_SHIFT) ? followed->prevInFleet : followed->nextInFleet;
        focus = next ? Ship_Object(next) : Ship_Object(followed);
    } else {
        // With no followed ship, Tab switches following on and focuses the flagship.
        focus = Camp_LiveFlagship();
        Flags_Set(FLAG_FOLLOW_FOCUS);
    }
    if (!focus) return;
    Obj_ClearSelection();
    gFocusObject = focus;
    Obj_AddToSelection(focus);
}

int32_t Battle_NearestSceneTown() {
    const uint8_t town = Town_FindNearest(gCameraGoalX, gCameraGoalY, kTownSceneReach);
    // kNoTown becomes -1, so callers test for a value below zero.
    return town == kNoTown ? -1 : town;
}

void Battle_StreamTown() {
    const int32_t town = Battle_NearestSceneTown();
    // The scene is swapped only when a different town is nearest; with no town in reach, the
    // loaded one stays.
    if (town < 0 || town == gLoadedTown) return;
    Scene_UnloadTown();
    gLoadedTown = town;
    Scene_LoadTown();
}
