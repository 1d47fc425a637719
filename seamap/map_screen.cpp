/*
 * Runs the sea-map screen: Map_Enter loads banks, windows, markers and camera; Map_Step advances
 * it each tick; Map_StepUntilClipsDone waits for the advisor before handing over to the sail
 * screen; Map_Leave tears it all down. gSceneMode picks between updating the whole world (1) and
 * drawing only markers and the flagship. sPanelHandler keeps the panel window's handler from
 * creation so it can be put back after other windows replace it. Windows and their UI elements are
 * touched under gUiLock.
 */
#include "seamap/map_screen.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_loops.h"
#include "engine/audio/sound_system.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_fonts.h"
#include "runtime/towns.h"
#include "runtime/treasure_list.h"
#include "seamap/beaches.h"
#include "seamap/map_bank.h"
#include "seamap/map_draw.h"
#include "seamap/map_fleet.h"
#include "seamap/map_marker.h"
#include "seamap/map_markers.h"
#include "seamap/map_panel.h"
#include "seamap/map_window_setup.h"
#include "seamap/sail_screen.h"
#include "ships/boarding.h"
#include "ships/ship_object.h"

// Set and read outside this file; it is not touched here.
SpriteBankEntry* gMapMarkerEntry = nullptr;

namespace {
constexpr int32_t kDateElement = 1001;
constexpr int32_t kChartElement = 1000;
constexpr int32_t kFlagButton = 4000;
constexpr int32_t kFleetMarkerIndex = 2000;
constexpr int32_t kCaribbeanTowns = 80;
constexpr int kMapCursor = 8;
constexpr int kLeaveMusicFade = 100;
constexpr const char* kMapMusic = "Audio/Music/!tallshi.wav";
constexpr const char* kSailingAmbience = "Audio/Ambient/Sails3.wav";
// Map_Enter's first placement of the zoomed chart; Map_DrawMap keeps its own clamps afterwards.
constexpr int32_t kEnterScrollMinX = -791;
constexpr int32_t kEnterScrollMinY = -528;
constexpr int32_t kEnterCameraMarginX = 58;
constexpr int32_t kEnterCameraMarginY = 64;

// Element images point into this array, so it is only cleared after the windows are destroyed in
// Map_Leave.
std::array<AnimPlayer, kMapFlagCount> sFlagAnims{};
ScreenFonts sFonts;
UiHandler sPanelHandler = nullptr;

void CreateWindows() {
    // Without the layout file no windows are made and the panel stays null; the later steps check
    // for that.
    const auto layout = File_ReadWhole(kMapLayoutPath);
    if (!layout) return;
    Map_CreateWindows(*layout, gMapBank);
    if (!gPanelWindow) return;
    // Saved before the window opens, so later steps can restore this handler after it has been
    // replaced.
    sPanelHandler = gPanelWindow->handler;
    Ui_OpenWindow(gPanelWindow, PLACE_LAYOUT);
    // The chart element's rectangle becomes the view rectangle used by camera placement.
    if (UiElement* chart = Ui_FindWindowElement(gPanelWindow, kChartElement)) Ui_ElementRect(chart, &gViewRect);
}

void PrepareFlagButtons() {
    for (int32_t n = 0; n < kMapFlagCount; ++n) {
        // Each animation starts even when its button is missing from the layout.
        Anim_Start(sFlagAnims[static_cast<size_t>(n)], gMapAnimBank, kMapFlagAnimFirst + n);
        UiElement* button = gPanelWindow ? Ui_FindWindowElement(gPanelWindow, kFlagButton + n) : nullptr;
        if (!button) continue;
        // Image slot 2 of the flag button becomes the running flag animation.
        button->kinds[2] = IMG_ANIM;
        button->images[2].anim = &sFlagAnims[static_cast<size_t>(n)];
        // Only the button matching the campaign's nation is put in state 2.
        if (gCampaign.nation == n) Ui_SetState2(button);
    }
}

MapMarker* NewMarker(int32_t x, int32_t y, int32_t index, uint8_t flags, ObjDrawFn draw) {
    // Null when the object cannot be created; callers then skip the marker's extra fields.
    auto* marker = reinterpret_cast<MapMarker*>(Obj_Create(OBJ_MAP_MARKER));
    if (!marker) return nullptr;
    marker->header.x = x;
    marker->header.y = y;
    marker->header.draw = draw;
    marker->header.screenMask = OBJ_SCREEN_MAP;
    marker->index = index;
    marker->markerFlags = flags;
    return marker;
}

// Uninhabited towns lose their home ships; inhabited ones get a marker.
void CreateTownMarkers() {
    std::vector<int32_t> uninhabited;
    // Only the first 80 towns get a marker or lose their ships here.
    for (int32_t town = 0; town < kCaribbeanTowns; ++town) {
        const TownRecord& record = gTowns[static_cast<size_t>(town)];
        if (record.size == 0) {
            uninhabited.push_back(town);
        } else if (MapMarker* marker = NewMarker(record.x, record.y, town, MARKER_TOWN, Map_DrawTownMarker)) {
            // The marker's side carries the town's nation.
            marker->header.side = record.nation;
        }
    }
    // The ships of every uninhabited town are handed over together.
    Map_DestroyShipsOfTowns(uninhabited);
}

// The treasure's place: a town (0..84) or a beach (85 + k); a place naming neither gets no marker.
void CreateTreasureMarkers() {
    TreasureRecord* record = gCampaign.treasureHead;
    // Walks at most treasureCount records, stopping early at a null link or when the list comes
    // back to its head.
    for (uint32_t i = 0; record && i < gCampaign.treasureCount; ++i, record = record->next) {
        const int32_t place = record->place;
        int32_t x = 0;
        int32_t y = 0;
        if (place >= 0 && place < kTownCount) {
            x = gTowns[static_cast<size_t>(place)].x;
            y = gTowns[static_cast<size_t>(place)].y;
        } else if (const BeachEntry* beach = Beach_FromPlace(place)) {
            x = beach->x;
            y = beach->y;
        } else {
            continue;
        }
        if (MapMarker* marker = NewMarker(x, y, place + kFirstBeachPlace, MARKER_TREASURE, Map_DrawTownMarker))
            marker->treasure = record;
        if (record->next == gCampaign.treasureHead) break;
    }
}

int32_t ClampedCamera(int64_t camera, int64_t high) {
    // Clamped in 64 bits, so the subtraction and scaling done by the caller cannot overflow before
    // the range is applied. The result is 0..high.
    return static_cast<int32_t>(std::clamp<int64_t>(camera, 0, high));
}

// The zoomed chart opens on the flagship.
void PlaceZoomedCamera() {
    // Only the zoomed chart places the camera here; otherwise it is left as it is.
    if (!(gCourseFlags & COURSE_ZOOMED)) return;
    Flags_Set(FLAG_MAP_ZOOMED);
    const WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return;
    // The camera starts half a view to the left of and above the flagship, in zoomed chart units.
    gCameraX = ClampedCamera(flagship->x - int64_t{gViewRect.right / 2} * kMapZoomUnitsX,
                             int64_t{gViewRect.right} * kMapZoomUnitsX - kEnterCameraMarginX);
    gCameraY = ClampedCamera(flagship->y - int64_t{gViewRect.bottom / 2} * kMapZoomUnitsY,
                             int64_t{gViewRect.bottom} * kMapZoomUnitsY + kEnterCameraMarginY);
    gMapScrollX = gCameraX / kMapZoomUnitsX - gViewRect.left;
    gMapScrollY = gCameraY / kMapZoomUnitsY - gViewRect.top;
    // The offset is the negated scroll held in [min, 0]. For example, a scroll of 900 gives -791,
    // and a scroll of -5 gives 0.
    gMapScrollOffsetX = std::clamp(-gMapScrollX, kEnterScrollMinX, 0);
    gMapScrollOffsetY = std::clamp(-gMapScrollY, kEnterScrollMinY, 0);
}

// The stopped world: only the markers and the flagship are drawn.
void OfferStillObjects() {
    for (WorldObject* o = gObjectTypes[OBJ_MAP_MARKER].first; o; o = o->nextOfType) {
        // Drawing is sorted by the object's y, so objects lower on the chart are drawn later.
        o->drawKey = o->y;
        Render_AddSorted(gRenderListB, o);
    }
    if (WorldObject* flagship = Camp_LiveFlagship()) Render_AddSorted(gRenderListB, flagship);
}

void WorldStep() {
    // Only scene mode 1 moves the world and re-rates the safe-port button; flags animate in both
    // modes.
    if (gSceneMode == 1) {
        Obj_UpdateAll();
        Map_UpdateSafePortButton();
    } else {
        OfferStillObjects();
    }
    for (AnimPlayer& flag : sFlagAnims) Anim_Step(flag);
    Camp_UpdateLevel();
}

void ShowDate() {
    LockGuard lock(gUiLock);
    // Into the element's heap text when the layout gives it one, else into its name.
    Map_SetRawText(gPanelWindow, kDateElement, Clock_FormatDate(gDate));
}

void RequestClip(const char* path) {
    // Null paths, which the lookout returns most ticks, are dropped.
    if (path) Advisor_RequestClip(path, false, false, nullptr, 0);
}
}  // namespace

void Map_Enter() {
    Ui_CloseTooltip();
    Advisor_ResetSlots(false);
    Advisor_ShowIdlePicture();
    gFrameRate = 20;
    Flags_Clear(FLAG_NO_SAVE);
    gPrizeCourtHeld = 0;
    gPortCourtExempt = 0;
    sFonts.Load(kMapGlyphsPath, kMapFontTablePath);
    // Leave, step and restore routines are registered before anything is loaded.
    Sys_SetScreenRoutines(Map_Leave, Map_Step, Map_Restore);
    gScreenId = SCREEN_SEA_MAP;
    // A saved game's screen is entered over the world it restored, scene mode included.
    if (!Flags_Any(FLAG_RESTORING_SAVE)) gSceneMode = 0;
    // Banks are loaded before the windows, since window creation reads gMapBank.
    Map_LoadBanks();
    CreateWindows();
    Snd_LoadEffectTable(gCoinSounds);
    // Needs the panel window, so it runs after CreateWindows.
    Map_UpdateSafePortButton();
    Flags_Set(FLAG_MULTI_STEP);
    Input_SetCursor(kMapCursor);
    Map_PrepareShips();
    PrepareFlagButtons();
    if (const WorldObject* flagship = Camp_LiveFlagship()) {
        // The fleet marker starts at the flagship's position, on the player's side; with no
        // flagship there is none.
        if (MapMarker* fleet =
                NewMarker(flagship->x, flagship->y, kFleetMarkerIndex, MARKER_FLEET, Map_DrawFleetMarker))
            fleet->header.side = kSidePlayer;
    }
    CreateTownMarkers();
    // Rated once the towns' markers are set: a flagship that is no ship of the player's and belongs
    // to an uninhabited town sinks there, and another ship of the player's takes its place.
    if (WorldObject* flagship = Camp_LiveFlagship()) Ship_UpdateCaptainRating(Ship_From(flagship));
    CreateTreasureMarkers();
    // Runs after the markers, once gViewRect has come from the chart element.
    PlaceZoomedCamera();
    Screen_FadeOutAndClear();
    Music_Play(kMapMusic, true);
}

void Map_Step() {
    WorldStep();
    // gMapAmbienceOn makes the ambience start once per stay; Map_Leave clears it.
    if ((gCourseFlags & COURSE_UNDER_WAY) && !gMapAmbienceOn) {
        Snd_PlayAmbience(kSailingAmbience, true);
        gMapAmbienceOn = 1;
    }
    RequestClip(Map_LookoutRemark());
    for (const char* clip : Map_MateRemarks()) RequestClip(clip);
    ShowDate();
}

void Map_StepUntilClipsDone() {
    WorldStep();
    // Waits until the advisor is idle. The empty next-screen check keeps this from firing twice or
    // replacing a screen already queued, such as the end-game screen.
    if (Advisor_IsIdle() && !gNextScreenInit.load()) {
        {
            LockGuard lock(gUiLock);
            // Puts back the panel's handler saved at creation before moving on to the sail screen.
            if (gPanelWindow) gPanelWindow->handler = sPanelHandler;
        }
        Screen_FadeToBlack();
        gNextScreenInit = Sail_Enter;
    }
    ShowDate();
}

void Map_Restore() { Sprite_RestoreBankSurfaces(gMapAnimSprites); }

void Map_Leave() {
    Screen_ShowLoading();
    Snd_StopAllLoops();
    Snd_FreeEffectTable(gCoinSounds);
    // Markers are destroyed first, then the hover marker pointer that may refer to one is cleared.
    Obj_DestroyByTypeMask(1u << OBJ_MAP_MARKER);
    gMapHoverMarker = nullptr;
    // Windows go before the flag animations their buttons point to are reset.
    Ui_DestroyAllWindows();
    gPanelWindow = nullptr;
    gScreenRootWindow = nullptr;
    for (AnimPlayer& flag : sFlagAnims) flag = {};
    Map_FreeBanks();
    sFonts.Free();
    // Ships lose their new flag when the map closes.
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) o->flags &= ~OF_NEW;
    Obj_ClearAllSpriteRefs();
    // The blocking music fade only runs when sound is on.
    if (gSoundOn.load()) Music_FadeOutBlocking(kLeaveMusicFade);
    gMapAmbienceOn = 0;
    Camp_UpdateLevel();
}
