/*
 * Builds, runs and tears down the sailing screen. Sail_Enter loads the sprite and animation banks,
 * creates the layout's windows under the UI lock, prepares the active objects, places the camera
 * and registers Sail_Leave, Sail_Step and Sail_Restore as the screen's routines. Each Sail_Step
 * reads the steering keys, then either advances the world (scene mode 2) or only offers still
 * objects for drawing, and afterwards re-aims the dial and refreshes the panels. Sail_Leave
 * destroys the windows and nulls their slots, frees what Sail_Enter loaded and releases the view
 * surface under the display lock. The globals defined here are read by the panels, handlers and
 * view code.
 */
#include "seamap/sail_screen.h"

#include <array>
#include <memory>

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_system.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/bmp.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/key_latch.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/effects.h"
#include "runtime/geo_shape.h"
#include "runtime/loading_screen.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_fonts.h"
#include "runtime/terrain_map.h"
#include "runtime/tuning.h"
#include "seamap/geo_chunks.h"
#include "seamap/map_marker.h"
#include "seamap/parley_popups.h"
#include "seamap/sail_flag_boxes.h"
#include "seamap/sail_handlers.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_view.h"
#include "seamap/scenery.h"
#include "seamap/sea_screen_state.h"
#include "seamap/sea_tiles.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_refresh.h"
#include "ships/combat_seams.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_totals.h"
#include "ships/leaving_confirm.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

// Each bank pointer is null until Sail_Enter loads it, and is released by FreeBanks both before
// loading and in Sail_Leave.
SpriteBank* gSailScreenBank = nullptr;
SpriteBank* gSailFlagSprites = nullptr;
AnimBank* gSailFlagAnims = nullptr;
SpriteBank* gSailShipSprites = nullptr;
AnimBank* gSailShipAnims = nullptr;
SpriteBank* gSailMainSprites = nullptr;
AnimBank* gSailingAnims = nullptr;
SpriteBank* gSailMountainSprites = nullptr;
AnimBank* gSailMountainAnims = nullptr;
SpriteBank* gSailTownIconSprites = nullptr;
AnimBank* gSailTownIconAnims = nullptr;
ClipRect gSailViewRect;
UiWindow* gSailFleetInfoWindow = nullptr;
UiWindow* gSailArrivalWindow = nullptr;
UiWindow* gSailLeavingConfirm = nullptr;
UiWindow* gSurrenderWindow = nullptr;
SailDialAim gSailDialAim;

namespace {
// The one side handed to Sea_LoadTiles for both of its dimensions.
constexpr int32_t kTerrainMapSide = 1200;
// A sixteenth of the one-byte heading's range. A heading of 250 turned right becomes 266, which
// wraps to 10.
constexpr int32_t kTurnStep = 16;
// OR'ed into the flags of every created window that has a handler.
constexpr uint32_t kSailEvents = UIEV_OPENED | UIEV_CLOSE_REQUEST | UIEV_ACTIVATED | UIEV_RELEASED | UIEV_RIGHT_PRESS |
                                 UIEV_ELEMENT_ENTER | UIEV_ELEMENT_LEAVE;
constexpr uint32_t kObjSteers = 0x1;
constexpr uint32_t kObjHeldSpeed = 0x100;
constexpr uint32_t kObjAnchored = 0x20000;
constexpr uint32_t kMarkerAnimated = 0x10000;
constexpr uint32_t kOrderInsertReplace = 8;
// Terrain classes below this count as land when moving ships off it.
constexpr uint8_t kLandClassLimit = 12;
// The first try looks 40,960 units out and each later try adds 10,240, so try n looks 40,960 +
// 10,240·n away.
constexpr int32_t kOffLandFirstDistance = 40'960;
constexpr int32_t kOffLandDistanceStep = 10'240;
constexpr int kOffLandTries = 512;  // far enough to leave the loaded area, which reads as water
constexpr uint8_t kThunderWind = 128;
constexpr int kSailLeaveMusicFade = 100;
constexpr const char* kSailMusic = "Audio/Music/Shipwrk.wav";
constexpr std::array<const char*, 3> kThunder = {"Audio/Ambient/Sea4_Thunder1.wav", "Audio/Ambient/Sea4_Thunder3.wav",
                                                 "Audio/Ambient/Sea4_Thunder4.wav"};

ScreenFonts sSailFonts;

// The live flagship as a ship, or null when there is none or it is not a ship object.
ShipObject* Flagship() {
    WorldObject* flagship = Camp_LiveFlagship();
    return flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship) : nullptr;
}

UiElement* RootElement(int32_t id) { return gScreenRootWindow ? Ui_FindWindowElement(gScreenRootWindow, id) : nullptr; }

// The animation bank is built on the sprites, so it is loaded only when they loaded. Passing null
// anims loads the sprites alone.
void LoadBank(SpriteBank** sprites, AnimBank** anims, const char* spritePath, const char* animPath) {
    *sprites = Sprite_LoadBank(spritePath, true);
    if (anims) *anims = *sprites ? Anim_LoadBank(animPath, *sprites) : nullptr;
}

void FreeBanks() {
    for (AnimBank** anims :
         {&gSailFlagAnims, &gSailShipAnims, &gSailingAnims, &gSailMountainAnims, &gSailTownIconAnims})
        Anim_FreeBankRef(anims);
    for (SpriteBank** sprites : {&gSailScreenBank, &gSailFlagSprites, &gSailShipSprites, &gSailMainSprites,
                                 &gSailMountainSprites, &gSailTownIconSprites})
        Sprite_FreeBankRef(sprites);
}

// Freeing first means a second entry replaces the banks rather than keeping the old ones
// alongside. A water texture that fails to load leaves gWaterTexture empty.
void LoadBanks() {
    FreeBanks();
    gWaterTexture = File_LoadBmp(kSailWaterTexturePath, nullptr, &gWaterTextureWidth, &gWaterTextureHeight)
                        .value_or(std::vector<uint8_t>{});
    LoadBank(&gSailScreenBank, nullptr, kSailScreenBankPath, nullptr);
    LoadBank(&gSailFlagSprites, &gSailFlagAnims, kSailFlagSpritesPath, kSailFlagAnimsPath);
    LoadBank(&gSailShipSprites, &gSailShipAnims, kSailShipSpritesPath, kSailShipAnimsPath);
    LoadBank(&gSailMainSprites, &gSailingAnims, kSailMainSpritesPath, kSailMainAnimsPath);
    LoadBank(&gSailMountainSprites, &gSailMountainAnims, kSailMountainSpritesPath, kSailMountainAnimsPath);
    LoadBank(&gSailTownIconSprites, &gSailTownIconAnims, kSailTownIconSpritesPath, kSailTownIconAnimsPath);
}

void CreateSailWindows() {
    // The previous screen's root window is gone; without a layout the screen has none.
    gScreenRootWindow = nullptr;
    const auto layout = File_ReadWhole(kSailLayoutPath);
    if (!layout) return;
    // Each entry names a layout window, its handler and the global that receives it. The slot is
    // also handed to the layout loader.
    struct Made {
        const char* name;
        UiHandler handler;
        UiWindow** slot;
    };
    // The surrender window is built from the same "LeavingConfirm" layout entry as the leaving
    // confirm, under its own handler.
    const Made windows[] = {
        {"SailingScreen", Sail_ScreenHandler, &gScreenRootWindow},
        {"FleetInfo", nullptr, &gSailFleetInfoWindow},
        {"FoodPopup", Ai_HandleFoodPopup, &gSailFoodPopup},
        {"EscortPopup", Ai_HandleEscortPopup, &gSailEscortPopup},
        {"InfoPopup", Ai_HandleInfoPopup, &gSailInfoPopup},
        {"LeavingConfirm", Battle_LeavingConfirmHandler, &gSailLeavingConfirm},
        {"OnArrival", Sail_ArrivalHandler, &gSailArrivalWindow},
        {"LeavingConfirm", Sail_SurrenderHandler, &gSurrenderWindow},
    };
    // A window missing from the layout leaves its slot null and gets no event mask.
    for (const Made& made : windows) {
        *made.slot = Ui_CreateWindowFromLayout(*layout, made.name, made.handler, gSailScreenBank, made.slot);
        // The handlers hear every event they act on, whatever mask the layout gives.
        if (*made.slot && made.handler) (*made.slot)->flags |= kSailEvents;
    }
}

// If the layout has no element 50, gSailViewRect keeps whatever it held before.
void OpenRootWindow() {
    if (!gScreenRootWindow) return;
    Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
    if (UiElement* view = RootElement(kSailViewElement)) Ui_ElementRect(view, &gSailViewRect);
    // Ships and effects are placed and clipped by the view rectangle, not the panel beside it.
    gViewRect = gSailViewRect;
}

// Does nothing when the root window or the element is missing.
void ShowMarker(int32_t id, bool shown) {
    UiElement* marker = RootElement(id);
    if (marker) shown ? Ui_ShowElement(marker) : Ui_HideElement(marker);
}

// The order the flagship follows now: its behaviour's node of depth 1 or less.
const BehaviourNode* TopOrder(const WorldObject* object) {
    const BehaviourNode* node = object->root.current;
    while (node && node->depth > 1) node = node->parent;
    return node;
}

// Both points are scaled down by 16 (>> 4) before the heading is taken, target first and ship
// second.
uint8_t BearingTo(const WorldObject* from, int32_t x, int32_t y) {
    return Math_HeadingTo(x >> 4, y >> 4, from->x >> 4, from->y >> 4);
}

// Sets the dial for the screen's first frame. A player leg shows the course marker aimed at the
// leg's point, any other order shows the heading marker, and no order hides the course marker. The
// jump flags make the dial take these values at once, and then the fleet forms up to keep station.
void PrepareFlagship(ShipObject* ship) {
    const BehaviourNode* order = ship->header.root.childCount ? TopOrder(&ship->header) : nullptr;
    if (!order) {
        ShowMarker(kSailCourseMarker, false);
    } else if (order->orderCode == ORDER_PLAYER_LEG) {
        ShowMarker(kSailHeadingMarker, false);
        ShowMarker(kSailCourseMarker, true);
        gSailDialAim.course = BearingTo(&ship->header, order->data[0], order->data[1]);
        gSailDialAim.hasCourse = true;
        gSailDialAim.courseJump = true;
    } else {
        ShowMarker(kSailCourseMarker, false);
        ShowMarker(kSailHeadingMarker, true);
    }
    gSailDialAim.heading = ship->header.heading;
    gSailDialAim.headingJump = true;
    Fleet_FormUp(ship, ORDER_KEEP_STATION, false);
}

// Walks the circular active list once, stopping when next wraps back to the head. Ships lose their
// animation state and get a fresh sprite. Player ships have their signal cleared, their speed set
// to full and held speed dropped; other ships get their distance to the flagship for the near/far
// choice. Markers take the main bank's scenery frame and are flagged as animated, and objects not
// shown while sailing lose their sprite refs.
void PrepareObjects() {
    ShipObject* flagship = Flagship();
    for (WorldObject* o = gActiveObjects; o; o = o->next == gActiveObjects ? nullptr : o->next) {
        if (o->type == OBJ_SHIP) {
            ShipObject* ship = Ship_From(o);
            o->anim = {};
            ship->flagAnim = {};
            ship->deckAnim = {};
            Ship_SelectSprite(ship);
            if (o->side == kSidePlayer) {
                if (ship == flagship) PrepareFlagship(ship);
                ship->signal = kNoSignal;
                // 255 is the top of the byte, so the gauge starts at its highest frame.
                ship->orderedSpeed = 255;
                o->flags &= ~kObjHeldSpeed;
            } else if (flagship) {
                ship->distanceToPlayer = Math_ApproxDistance(o->x, o->y, flagship->header.x, flagship->header.y);
                Ship_UpdateNearFar(ship);
            }
        } else if (MapMarker* marker = Map_AsMarker(o)) {
            o->anim = {};
            o->plainFrame = Ui_ResolveSprite(SpriteRef{gSailMainSprites, SAILMAIN_SCENERY, marker->frame});
            o->anim.flags |= static_cast<int32_t>(kMarkerAnimated);
        } else if (!(o->screenMask & OBJ_SCREEN_SAILING)) {
            Obj_ClearSpriteRefs(o);
        }
    }
}

void ShowSailGauge() {
    const ShipObject* flagship = Flagship();
    UiElement* gauge = RootElement(kSailGaugeElement);
    if (!flagship || !gauge) return;
    // The ordered speed is scaled by the tuned gauge scale over 256. With a scale of 16, a speed
    // of 128 gives frame 8 and 255 gives frame 15.
    const int32_t frame = flagship->orderedSpeed * gTuning.windGaugeScale / 256;
    Ui_SetSprite(gauge, SpriteRef{gSailScreenBank, SAILBANK_SAIL_GAUGE, static_cast<uint16_t>(frame)});
}

// Only the player's nation's button is set and the other buttons are cleared. A nation outside
// 0..4 leaves all five cleared and no flag box pending.
void PrepareColourButtons() {
    for (int32_t nation = 0; nation < kSailColourCount; ++nation) {
        UiElement* button = RootElement(kSailFirstColourButton + nation);
        if (gCampaign.nation != nation) {
            if (button) Ui_ClearState2(button);
            continue;
        }
        if (button) Ui_SetState2(button);
        Sail_SetFlagBoxPending(kPlayerColoursBox, nation);
    }
}

void PlaceCamera() {
    if (WorldObject* flagship = Camp_LiveFlagship()) Render_CentreOn(flagship);
    // The camera takes its goal at once rather than moving toward it, and the terrain is then
    // rebuilt for that spot.
    gCameraX = gCameraGoalX;
    gCameraY = gCameraGoalY;
    Terrain_Refresh(true);
}

void MoveShipsOffLand() {
    // Walks only ship objects, through the per-type chain.
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) Sail_MoveOffLand(o);
}

// The map and port buttons start disabled on every entry.
void DisableLeaveButtons() {
    for (int32_t id : {kSailMapButton, kSailPortButton})
        if (UiElement* button = RootElement(id)) Ui_DisableElement(button);
}

// Replaces the current order with a plain sail-on-heading order at the behaviour's base depth and
// marks the ship as steering, clearing held speed and anchor. It also clears in-port and the
// sail-to-point flag that a right click sets, and shows the heading marker.
void Steer(ShipObject* flagship, int32_t turn) {
    flagship->wantedHeading = static_cast<uint8_t>(flagship->header.heading + turn);
    Order_Push(flagship, kOrderInsertReplace, flagship->header.root.baseDepth, Order_SailHeading, ORDER_PLAIN);
    flagship->header.flags |= kObjSteers;
    flagship->header.flags &= ~(kObjHeldSpeed | kObjAnchored);
    Fleet_ClearInPort(flagship);
    Flags_Clear(FLAG_SAIL_TO_POINT);
    ShowMarker(kSailHeadingMarker, true);
}

// Used when the scene mode is not 2: nothing is updated, but visible objects still go to list A or
// B by their flag and take their y as draw key.
void OfferSailStillObjects() {
    for (WorldObject* o = gActiveObjects; o; o = o->next == gActiveObjects ? nullptr : o->next) {
        RenderList& list = (o->flags & OF_LIST_A) ? gRenderListA : gRenderListB;
        if (Render_AddVisible(list, o)) o->drawKey = o->y;
    }
}

// Per step, the camera follows, every object updates and five ambient sea effects spawn. A sea
// creature spawns on every 8th step and the buttons refresh on every 32nd. With wind above 128, a
// random one of the three thunder sounds plays on every 128th step.
void RunWorld(const ShipObject* flagship) {
    Render_FollowFocus();
    Obj_UpdateAll();
    const uint64_t step = gStepCounter.load();
    if ((step & 7) == 0) Fx_SpawnSeaCreature();
    for (int i = 0; i < 5; ++i) Fx_SpawnSeaAmbient();
    if ((step & 31) == 0) Sail_UpdateButtons();
    if (flagship && flagship->windStrength > kThunderWind && (step & 127) == 0)
        Snd_PlayAmbience(kThunder[static_cast<size_t>(Rand_Next() % 3)], false);
}

// Unlike PrepareFlagship, this leaves the jump flags untouched. With no order, the old course
// value stays but is flagged absent.
void AimDial(const ShipObject* flagship) {
    if (!flagship) return;
    gSailDialAim.heading = flagship->header.heading;
    const BehaviourNode* order = flagship->header.root.childCount ? TopOrder(&flagship->header) : nullptr;
    gSailDialAim.hasCourse = order != nullptr;
    if (order) gSailDialAim.course = BearingTo(&flagship->header, order->data[0], order->data[1]);
}
}  // namespace

// Right wins when both arrows are held. With neither arrow, or with no flagship, nothing changes.
void Sail_SteerByKeys() {
    int32_t turn = 0;
    if (Key_DownOrPressed(VKEY_RIGHT))
        turn = kTurnStep;
    else if (Key_DownOrPressed(VKEY_LEFT))
        turn = -kTurnStep;
    if (ShipObject* flagship = Flagship(); turn && flagship) Steer(flagship, turn);
}

// The loop runs only while the start point is land. Each try moves the ship to a point round the
// start, keeps it there if that point is water, and otherwise puts it back. The angle steps by 32,
// so the same eight directions come back every eight tries while the distance keeps growing: try 0
// looks at angle 32 and 40,960 units, try 1 at angle 64 and 51,200.
void Sail_MoveOffLand(WorldObject* object) {
    const int32_t startX = object->x;
    const int32_t startY = object->y;
    uint8_t angle = 32;
    int32_t distance = kOffLandFirstDistance;
    // Bounded: a ship that finds no water within the tries stays where it was.
    for (int tries = 0; tries < kOffLandTries && Terrain_ClassAt(object->x, object->y) < kLandClassLimit; ++tries) {
        Math_PolarOffset(startX, startY, angle, distance, &object->x, &object->y);
        if (Terrain_ClassAt(object->x, object->y) >= kLandClassLimit) return;
        angle = static_cast<uint8_t>(angle + 32);
        distance += kOffLandDistanceStep;
        object->x = startX;
        object->y = startY;
    }
}

// Read first, because while a save is being restored the objects are neither prepared nor moved
// off land.
void Sail_Enter() {
    const bool restoring = Flags_Any(FLAG_RESTORING_SAVE);
    Ui_CloseTooltip();
    gTooltipText[0] = '\0';
    Advisor_ResetSlots(false);
    Advisor_ShowIdlePicture();
    gFrameRate = 20;
    Flags_Clear(FLAG_NO_SAVE);
    LoadBanks();
    {
        // Once the root window is open the input thread hit-tests its elements, and its handlers
        // change the world: both are set up under the lock they take.
        LockGuard lock(gUiLock);
        CreateSailWindows();
        OpenRootWindow();
        {
            // The view surface is swapped under the display lock, which is taken inside the UI
            // lock.
            LockGuard display(gDisplayLock);
            Surface_Release(gSailViewSurface);
            gSailViewSurface = Surface_Create(kSailViewSide, kSailViewSide);
        }
        Sea_LoadTiles(kTerrainMapSide, kTerrainMapSide);
        // Registers the routines the shell calls to step, leave and restore this screen.
        Sys_SetScreenRoutines(Sail_Leave, Sail_Step, Sail_Restore);
        gScreenId = SCREEN_SAILING;
        // Mode 2 is the value Sail_Step checks to run the world rather than only offering still
        // objects.
        gSceneMode = 2;
        Flags_Set(FLAG_MULTI_STEP | FLAG_FOLLOW_FOCUS);
        // The focus is set before PlaceCamera, which centres on the same live flagship.
        gFocusObject = Camp_LiveFlagship();
        Sail_ResetFlagBoxes();
        PrepareColourButtons();
        Sail_BuildTownList();
        if (!restoring) PrepareObjects();
        ShowSailGauge();
        Sail_UpdateNearbyTowns();
        Sail_TurnDialNeedles();
        Sail_UpdateWindPanel();
        sSailFonts.Load(kSailGlyphsPath, kSailFontTablePath);
        // The camera and terrain are set before ships are moved off land, which reads
        // Terrain_ClassAt.
        PlaceCamera();
        if (!restoring) MoveShipsOffLand();
        Camp_CacheTotalGold();
        Sail_LoadScenery();
        Snd_LoadEffectTable(gSailingSounds);
    }
    // The fade and the music start run without the UI lock held. The lock is taken again only to
    // disable the leave buttons.
    Screen_FadeOutAndClear();
    Music_Play(kSailMusic, true);
    LockGuard lock(gUiLock);
    DisableLeaveButtons();
}

void Sail_Step() {
    Sail_SteerByKeys();
    ShipObject* flagship = Flagship();
    if (gSceneMode == 2)
        RunWorld(flagship);
    else
        OfferSailStillObjects();
    // Aimed after the world update, so the dial reads this step's heading and order.
    AimDial(flagship);
    Sail_UpdatePanels();
    Sail_UpdateNearbyTowns();
    Sail_UpdateWindPanel();
    Sail_TurnDialNeedles();
}

void Sail_Restore() {}

// Effects and map markers are destroyed and all sprite refs cleared before FreeBanks frees the
// banks those refs point into.
void Sail_Leave() {
    Screen_ShowLoading();
    Sail_SilenceFlagBoxes();
    Obj_DestroyByTypeMask((1u << OBJ_EFFECT) | (1u << OBJ_MAP_MARKER));
    Obj_ClearAllSpriteRefs();
    Ui_DestroyAllWindows();
    // The windows are destroyed first, and then every global slot is nulled so none keeps pointing
    // at a freed window.
    for (UiWindow** slot : {&gScreenRootWindow, &gSailFleetInfoWindow, &gSailFoodPopup, &gSailEscortPopup,
                            &gSailInfoPopup, &gSailLeavingConfirm, &gSailArrivalWindow, &gSurrenderWindow})
        *slot = nullptr;
    Snd_FreeEffectTable(gSailingSounds);
    FreeBanks();
    sSailFonts.Free();
    Sea_FreeTiles();
    gWaterTexture.clear();
    for (VfShape& shape : gMapChunkSlots) Geo_FreeShape(&shape);
    {
        LockGuard lock(gDisplayLock);
        Surface_Release(gSailViewSurface);
        gSailViewSurface = nullptr;
    }
    gSailSelectedFleet = nullptr;
    // The music fade blocks for its duration, and happens only when sound is on.
    if (gSoundOn.load()) Music_FadeOutBlocking(kSailLeaveMusicFade);
    Camp_UpdateLevel();
}

void Sail_ShowFreeSailing() {}
