/*
 * Turns key presses into game actions. Game_KeyDown sends each virtual key to a handler, and each
 * handler checks the pause flag and the current screen before acting. Firing guns and forming the
 * fleet up go through gGameKeyActions, so the routines behind those keys can be replaced while the
 * key rules stay the same. Depending on the key and the screen, an action goes to the focus ship,
 * to the selected objects or to the flagship's fleet ring.
 */
#include "game/game_keys.h"

#include "battle/battle_groups.h"
#include "battle/battle_handler.h"
#include "battle/battle_screen.h"
#include "battle/rowing_boat_deploy.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/math.h"
#include "engine/platform/backend.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "runtime/building_types.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/pause_window.h"
#include "runtime/radar_scale.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/sail_screen.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_orders.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_speed.h"

namespace {
// Setting sail: the fleet forms up in keep-station orders behind the flagship, which sails on the
// heading it has.
void FormUpAndSail(WorldObject* object) {
    ShipObject* flagship = Ship_From(object);
    Fleet_FormUp(flagship, ORDER_KEEP_STATION, true);
    flagship->wantedHeading = static_cast<uint8_t>(object->heading);
    Order_Push(flagship, kOrderDeleteWhenDone, object->root.baseDepth, Order_SailHeading, 0);
}
}  // namespace

GameKeyActions Keys_DefaultActions() { return {Combat_FireGuns, FormUpAndSail}; }
// Handlers call through this table on every key press, so a table assigned here later takes effect
// from the next key. fireGuns is called without a null test; formUpAndSail may be null.
GameKeyActions gGameKeyActions = Keys_DefaultActions();

namespace {
constexpr int32_t kBattleScene = 3;
constexpr int32_t kMinRadarScale = 256;
constexpr int32_t kMaxRadarScale = 1024;
constexpr int kMaxFleetSize = 64;  // bounds the walk of a damaged ring
constexpr uint8_t kStarboardArc = 32;
// As a byte this is 160, and heading plus arc wraps modulo 256. For a ship heading 100, the
// starboard window starts at 132 and the port window at 4.
constexpr uint8_t kPortArc = static_cast<uint8_t>(-96);
constexpr uint32_t kBroadsideWindow = 64;
// Logbook pages of F1..F4.
constexpr int kLogbookPages[4] = {8, 7, 6, 9};

bool Paused() { return Flags_Any(FLAG_PAUSED); }
bool InBattle() { return gScreenId == SCREEN_BATTLE; }
bool Sailing() { return gScreenId == SCREEN_SAILING; }
bool ShiftDown() { return gHeldKeys & HELD_SHIFT; }

ShipObject* AsShip(WorldObject* object) {
    return object && object->type == OBJ_SHIP ? reinterpret_cast<ShipObject*>(object) : nullptr;
}

// Null unless the follow-focus flag is set and the focus object is a ship.
ShipObject* FocusShip() { return Flags_Any(FLAG_FOLLOW_FOCUS) ? AsShip(gFocusObject) : nullptr; }

// The focus ship alone, or else every selected ship (of the player's side when asked).
template <typename Fn>
void ForCommandedShips(bool playerSideOnly, Fn fn) {
    // A focus ship takes over even when other ships are selected, and the side test is not applied
    // to it.
    if (ShipObject* focus = FocusShip()) {
        fn(focus);
        return;
    }
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        ShipObject* ship = AsShip(o);
        if (ship && (!playerSideOnly || o->side == kSidePlayer)) fn(ship);
    }
}

template <typename Fn>
void ForFleet(ShipObject* flagship, Fn fn) {
    ShipObject* ship = flagship;
    // Stops at a null link, on returning to the flagship, or after 64 ships. A ring A, B, C
    // leading back to A visits three ships, once each.
    for (int i = 0; i < kMaxFleetSize && ship; ++i) {
        fn(ship);
        ship = ship->nextInFleet;
        if (ship == flagship) break;
    }
}

// The nearest intact destructible building inside the broadside arc; the first found on a tie.
const Building* BroadsideTarget(const ShipObject* ship, uint8_t arcStart) {
    const WorldObject& self = ship->header;
    const Building* best = nullptr;
    int32_t bestDistance = 0;
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        const Building* building = Land_AsBuilding(o);
        int type = static_cast<int>(building->buildingType);
        // Half strength uses integer division: strength 7 gives 3, so a damage of 3 or more drops
        // the building from the search.
        if (!Land_IsDestructible(type) || building->damage >= Land_BuildingStrength(type) / 2) continue;
        uint8_t heading = 0;
        int32_t distance =
            Math_RangeBearingTest({self.x, self.y}, gTuning.gunRangeMax, static_cast<uint8_t>(self.heading + arcStart),
                                  kBroadsideWindow, {o->x, o->y}, &heading);
        // A result of 0x7FFFFFFF from the range-and-bearing test is taken as no hit. Using >=
        // keeps the earlier building when two are at equal distance.
        if (distance == 0x7FFFFFFF || (best && distance >= bestDistance)) continue;
        best = building;
        bestDistance = distance;
    }
    return best;
}

void FireBroadsides(ShipObject* ship) {
    WorldObject* self = &ship->header;
    // Fire-at-will goes first; then each side fires at most one aimed shot, at its own nearest
    // building.
    gGameKeyActions.fireGuns(self, nullptr, kFireAtWill, 0, 0);
    for (uint8_t arc : {kStarboardArc, kPortArc})
        if (const Building* target = BroadsideTarget(ship, arc))
            gGameKeyActions.fireGuns(self, nullptr, kFireAtPoint, target->header.x, target->header.y);
}

void FireZones(int32_t mask) {
    ForCommandedShips(true, [mask](ShipObject* ship) { gGameKeyActions.fireGuns(&ship->header, nullptr, mask, 0, 0); });
}

void SetSail(ShipObject* flagship) {
    if (gGameKeyActions.formUpAndSail) gGameKeyActions.formUpAndSail(&flagship->header);
    // Sail-to-point mode is dropped. Every ship in the ring then starts from standstill at the
    // tuning's speed step, with override and anchoring cleared and the moving flag set.
    Flags_Clear(FLAG_SAIL_TO_POINT);
    Sail_ShowFreeSailing();
    ForFleet(flagship, [](ShipObject* ship) {
        ship->cruiseSpeed = gTuning.speedStep;
        ship->currentSpeed = 0;
        ship->header.flags &= ~(OF_SPEED_OVERRIDE | OF_ANCHORED);
        ship->header.flags |= OF_MOVING;
    });
}

// In battle, every selected ship of any side changes speed, and the focus rule does not apply. At
// sea, only the live flagship's fleet changes speed, and only while the flagship is moving; a
// stopped fleet sets sail on the up key and ignores the down key.
void FleetSpeedKey(bool up) {
    if (Paused()) return;
    if (InBattle()) {
        for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
            if (ShipObject* ship = AsShip(o))
                up ? Ship_IncreaseSpeed(ship, 1, true) : Ship_DecreaseSpeed(ship, 1, true);
        return;
    }
    ShipObject* flagship = AsShip(Camp_LiveFlagship());
    if (!Sailing() || !flagship) return;
    if (flagship->header.flags & OF_MOVING)
        ForFleet(flagship, [up](ShipObject* ship) {
            up ? Ship_IncreaseSpeed(ship, 1, true) : Ship_DecreaseSpeed(ship, 1, true);
        });
    else if (up)
        SetSail(flagship);
}

void FocusSpeedKey(bool up) {
    if (!InBattle() || Paused()) return;
    if (ShipObject* ship = FocusShip()) up ? Ship_IncreaseSpeed(ship, 1, true) : Ship_DecreaseSpeed(ship, 1, true);
}

// Space reaches this only in battle. Return, when pressed at sea, opens the confirmation for
// leaving to the battle screen.
void EnterKey() {
    if (Paused()) return;
    if (InBattle())
        ForCommandedShips(true, FireBroadsides);
    else if (Sailing())
        Screen_OpenLeavingConfirm(SCREEN_BATTLE, 1, 1);
}

// Without the menu's windows (a missing layout) the key does nothing.
void MenuEscape() {
    if (!gMainMenuPanel) return;
    if (gActivePanel == gMainMenuPanel) {
        // The menu acts on releases: Esc is "Quitter" let go.
        Ui_SendEvent(gMainMenuPanel, Ui_FindWindowElement(gMainMenuPanel, kMainMenuQuitId), UIEV_RELEASED);
        return;
    }
    if (gActivePanel) Ui_CloseWindow(gActivePanel);
    Ui_OpenWindow(gMainMenuPanel, PLACE_LAYOUT);
    gActivePanel = gMainMenuPanel;
}

// A rowing-boat load's officers are held by nothing a save writes: the dialog gives them back
// before the logbook, with its save page, covers the battle.
void OpenLogbook(int page) {
    if (InBattle()) Battle_CancelRowingBoatDeploy();
    Logbook_Open(page, 0);
}

void EscapeKey() {
    if (Paused()) return;
    // During a campaign this opens logbook page 0, and on the startup screen it drives the menu;
    // anywhere else the key does nothing.
    if (Flags_Any(FLAG_CAMPAIGN_RUNNING))
        OpenLogbook(0);
    else if (gScreenId == SCREEN_STARTUP)
        MenuEscape();
}

void FunctionKey(int index) {
    // With Shift held, an F-key selects a landing group in battle even while paused, and never
    // opens a logbook page.
    if (ShiftDown()) {
        if (InBattle() && Battle_IsLandingPointMarked(static_cast<uint8_t>(index)))
            Battle_SelectLandingGroup(static_cast<uint8_t>(index));
        return;
    }
    // Only F1 to F4 open pages; F2 has index 1 and opens page 7.
    if (index < 4 && !Paused() && Flags_Any(FLAG_CAMPAIGN_RUNNING)) OpenLogbook(kLogbookPages[index]);
}

void FollowKey() {
    if (Paused() || !InBattle()) return;
    UiElement* button = Ui_FindWindowElement(gScreenRootWindow, kFollowButtonId);
    if (button) Ui_SendEvent(gScreenRootWindow, button, UIEV_ACTIVATED);
}

void PauseKey() {
    // Pausing is refused while the logbook is open. The screen call that follows matches the
    // flag's new state.
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) return;
    Flags_Toggle(FLAG_PAUSED);
    if (Paused())
        Screen_Pause();
    else
        Screen_Unpause();
}

// Moving the camera off its goal makes the next terrain refresh redraw the ground.
void RadarZoomKey(bool zoomIn) {
    // The lock is released only on return, so it also covers the early returns, and the scale,
    // camera and redraw flag all change under it.
    LockGuard lock(gDisplayLock);
    if (Paused() || gSceneMode != kBattleScene) return;
    // Halving and doubling keep the scale between 256 and 1024. At 512, zooming in gives 256, and
    // a second zoom-in returns without touching the camera.
    if (zoomIn && gRadarScale > kMinRadarScale)
        gRadarScale /= 2;
    else if (!zoomIn && gRadarScale < kMaxRadarScale)
        gRadarScale *= 2;
    else
        return;
    gCameraX = gCameraGoalX + 1;
    // The picture kept so far is of the old scale: a scroll would keep part of it.
    gRadarRedraw = true;
}

void BattleOnlyKey(uint32_t key) {
    if (Paused() || !InBattle()) return;
    switch (key) {
        case VKEY_INSERT:
            // Insert flips the expanded flag and asks for the panel to be rebuilt.
            Flags_Toggle(FLAG_BATTLE_PANEL_EXPANDED);
            Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
            break;
        case VKEY_Q: FireZones(kFireMaskQ); break;
        case VKEY_A: FireZones(kFireMaskA); break;
        case VKEY_Z: FireZones(kFireMaskZ); break;
        default: break;
    }
}
}  // namespace

void Game_KeyDown(uint32_t key) {
    // The F-key codes are treated as one consecutive run, so F1 gives index 0 and F12 gives index
    // 11.
    if (key >= VKEY_F1 && key <= VKEY_F12) {
        FunctionKey(static_cast<int>(key - VKEY_F1));
        return;
    }
    switch (key) {
        case VKEY_UP: FocusSpeedKey(true); break;
        case VKEY_DOWN: FocusSpeedKey(false); break;
        case VKEY_SPACE:
            if (InBattle()) EnterKey();
            break;
        case VKEY_RETURN: EnterKey(); break;
        case VKEY_ESCAPE: EscapeKey(); break;
        case VKEY_F: FollowKey(); break;
        case VKEY_P: PauseKey(); break;
        case VKEY_ADD: RadarZoomKey(true); break;
        case VKEY_SUBTRACT: RadarZoomKey(false); break;
        case VKEY_PRIOR: FleetSpeedKey(true); break;
        case VKEY_NEXT: FleetSpeedKey(false); break;
        // Every other key goes to the battle-only handler, which ignores any key it does not list.
        default: BattleOnlyKey(key); break;
    }
}
