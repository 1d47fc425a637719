/*
 * Draws the chart element in a fixed order: the chart picture (zoomed, or unzoomed with an
 * optional legend), the wind, the fleet's trail and route, the town marker frames, then the render
 * list with picking. After that comes the hover name, and last the zoomed view is placed for the
 * next pass. Map_HighlightTowns sets each town marker's frame, UpdateHover overrides the picked
 * marker's frame, and ForgetHover restores it. Camera and scroll globals are shared with the
 * chart's click handlers.
 */
#include "seamap/map_draw.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/render_list.h"
#include "runtime/towns.h"
#include "seamap/map_bank.h"
#include "seamap/map_marker.h"
#include "seamap/map_state.h"
#include "seamap/wind_overlay.h"
#include "ships/ship_orders.h"

namespace {
// Offset of the legend within the unzoomed chart's rectangle.
constexpr int32_t kLegendX = 66;
constexpr int32_t kLegendY = 114;
// Node rings and marker chains longer than this are broken; the walks stop there.
constexpr int32_t kMaxWalk = 4096;

// Frame numbers of the town marker pictures in the screen bank.
constexpr uint16_t FRAME_PLAIN = 0;
constexpr uint16_t FRAME_LIT = 1;
constexpr uint16_t FRAME_FOUND = 2;
constexpr uint16_t FRAME_DESTINATION = 3;

// Converts both world end points to screen space before drawing into the back buffer within the
// clip.
void Line(const ClipRect& clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    int32_t sx1 = 0;
    int32_t sy1 = 0;
    int32_t sx2 = 0;
    int32_t sy2 = 0;
    Render_WorldToScreen(x1, y1, &sx1, &sy1);
    Render_WorldToScreen(x2, y2, &sx2, &sy2);
    Gfx_DrawLine(gBackBuffer, &clip, sx1, sy1, sx2, sy2, colour);
}

bool Matches(const TownIntel& intel, uint32_t bit, int32_t value) {
    // The filter slot indexes the chosen value, and the course bit picks which intel field it is
    // compared against.
    const int8_t v = gMapFilterValues[static_cast<size_t>(value)];
    switch (bit) {
        case COURSE_IMPORT_CHOICES: return intel.lastGood == v;
        case COURSE_EXPORT_CHOICES: return intel.firstGood == v;
        case COURSE_WEALTH_CHOICES: return intel.wealthClass == v;
        case COURSE_ATTITUDE_CHOICES: return intel.attitudeClass == v;
        case COURSE_POPULATION_CHOICES: return intel.sizeClass == v;
        // The nation list's fifth choice is the pirates, nation 6.
        default: return intel.nation == (v == 5 ? 6 : v);
    }
}

// Every active filter bit must match. With no bits set, any town passes. The caller must keep the
// town index in range.
bool PassesFilters(int32_t town) {
    struct Filter {
        uint32_t bit;
        int32_t slot;
    };
    static constexpr Filter kFilters[] = {
        {COURSE_IMPORT_CHOICES, FILTER_IMPORT},         {COURSE_EXPORT_CHOICES, FILTER_EXPORT},
        {COURSE_WEALTH_CHOICES, FILTER_WEALTH},         {COURSE_ATTITUDE_CHOICES, FILTER_ATTITUDE},
        {COURSE_POPULATION_CHOICES, FILTER_POPULATION}, {COURSE_NATION_CHOICES, FILTER_NATION}};
    const TownIntel& intel = gTowns[static_cast<size_t>(town)].intel;
    for (const Filter& f : kFilters)
        if ((gMapFilterMask & f.bit) && !Matches(intel, f.bit, f.slot)) return false;
    return true;
}

// The frame a town marker keeps when nothing hovers over it.
uint16_t RestingFrame(const MapMarker& marker) {
    // A town that is both found and the destination shows as found.
    if (marker.index == gFoundTown) return FRAME_FOUND;
    if (marker.index == gCampaign.destinationTown) return FRAME_DESTINATION;
    return FRAME_PLAIN;
}

uint16_t HoverFrame(const MapMarker& marker) {
    // Treasure always lights up; a town that is found or is the destination keeps that frame, and
    // only a plain one lights up.
    if (marker.markerFlags & MARKER_TREASURE) return FRAME_LIT;
    const uint16_t resting = RestingFrame(marker);
    return resting == FRAME_PLAIN ? FRAME_LIT : resting;
}

UiWindow* FindWindow(const char* name) {
    UiWindow* window = gUiWindowRing;
    // The walk stops after gUiWindowCount steps, so a circular ring still ends.
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next)
        if (std::strcmp(window->name, name) == 0) return window;
    return nullptr;
}

void ForgetHover() {
    if (UiWindow* name = FindWindow("TownName")) Ui_CloseWindow(name);
    if (MapMarker* marker = Map_AsMarker(gMapHoverMarker)) {
        // A town goes back to its resting frame, dropping any filter highlight until the next
        // Map_HighlightTowns.
        marker->frame = (marker->markerFlags & MARKER_TREASURE) ? FRAME_PLAIN : RestingFrame(*marker);
    }
    gMapHoverMarker = nullptr;
}

void UpdateHover() {
    const UiWindow* under = Ui_HitTestWindows(gMouseX.load(), gMouseY.load());
    MapMarker* picked = Map_AsMarker(gPickedObject);
    const bool onPanel = under && std::strcmp(under->name, "MainBackDrop") == 0;
    const bool named = picked && (picked->markerFlags & (MARKER_TOWN | MARKER_TREASURE));
    // A hover needs the mouse over the window named MainBackDrop, a picked town or treasure
    // marker, and no open arrival.
    if (!onPanel || !named || (gCourseFlags & COURSE_ARRIVAL_OPENED)) {
        ForgetHover();
        return;
    }
    // Moving to another marker restores the old one first.
    if (gMapHoverMarker && gMapHoverMarker != &picked->header) ForgetHover();
    gMapHoverIndex = picked->index;
    picked->frame = HoverFrame(*picked);
    gMapHoverMarker = &picked->header;
    if (UiWindow* name = FindWindow("TownName")) Ui_OpenWindow(name, PLACE_BESIDE_MOUSE);
}

void DrawChart(const ClipRect& clip, const ClipRect& rect) {
    // The zoomed chart is drawn at the scroll offsets; the unzoomed chart resets the camera and
    // draws at the element's rectangle.
    if (gCourseFlags & COURSE_ZOOMED) {
        if (const SpriteFrame* chart = Map_BankFrame(MAPBANK_CHART_ZOOMED, 0))
            Sprite_Draw(gBackBuffer, &clip, chart, gMapScrollOffsetX, gMapScrollOffsetY);
        return;
    }
    gCameraX = 0;
    gCameraY = 0;
    if (const SpriteFrame* chart = Map_BankFrame(MAPBANK_CHART, 0))
        Sprite_Draw(gBackBuffer, &clip, chart, rect.left, rect.top);
    if (!(gCourseFlags & COURSE_LEGEND_SHOWN)) return;
    if (const SpriteFrame* legend = Map_BankFrame(MAPBANK_LEGEND, 0))
        Sprite_Draw(gBackBuffer, &clip, legend, rect.left + kLegendX, rect.top + kLegendY);
}

// Offset and camera on one axis from the camera wanted; the scroll position follows the offset.
void PlaceAxis(int64_t camera, int32_t viewStart, int32_t factor, int32_t minimum, int32_t* offset, int32_t* scroll,
               int32_t* cameraOut) {
    // For example, a camera of 100 * factor with viewStart 10 gives an offset of -90 and a scroll
    // of 90. A camera of 1000 * factor would give -990, which is clamped to -849 on X. A negative
    // camera clamps to 0.
    const int64_t wanted = -(camera / factor - viewStart);
    *offset = static_cast<int32_t>(std::clamp<int64_t>(wanted, minimum, 0));
    *cameraOut = static_cast<int32_t>(camera);
    // When clamped, the camera is recomputed so that it matches the chart as drawn. For example,
    // the -849 clamp gives (10 + 849) * factor.
    if (*offset != wanted) *cameraOut = static_cast<int32_t>(int64_t{viewStart - *offset} * factor);
    *scroll = -*offset;
}
}  // namespace

void Map_HighlightTowns() {
    for (WorldObject* o = gObjectTypes[OBJ_MAP_MARKER].first; o; o = o->nextOfType) {
        MapMarker* marker = Map_AsMarker(o);
        if (!(marker->markerFlags & MARKER_TOWN) || marker->index < 0 || marker->index >= kTownCount) continue;
        // Filter frames are set only while a mask is active. The found town and then the
        // destination override them, so the destination wins when both are the same town.
        if (gMapFilterMask) marker->frame = PassesFilters(marker->index) ? FRAME_LIT : FRAME_PLAIN;
        if (marker->index == gFoundTown) marker->frame = FRAME_FOUND;
        if (marker->index == gCampaign.destinationTown) marker->frame = FRAME_DESTINATION;
    }
}

void Map_DrawTrail(const ClipRect& clip) {
    const WorldObject* flagship = Camp_LiveFlagship();
    const WorldObject* marker = gObjectTypes[OBJ_TRACK_MARKER].first;
    if (!flagship || !marker) return;
    // The first segment joins the first track marker to the flagship, and the chain is then drawn
    // at most kMaxWalk segments long.
    Line(clip, marker->x, marker->y, flagship->x, flagship->y, kMapTrailColour);
    for (int32_t i = 0; marker->nextOfType && i < kMaxWalk; ++i, marker = marker->nextOfType)
        Line(clip, marker->x, marker->y, marker->nextOfType->x, marker->nextOfType->y, kMapTrailColour);
}

void Map_DrawRoute(const ClipRect& clip) {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return;
    const BehaviourNode* node = Behav_FindByCode(&flagship->root, ORDER_PLAYER_LEG);
    int32_t x = flagship->x;
    int32_t y = flagship->y;
    // Draws from the flagship through each go-to leg's point, stopping at the first arrival or
    // computer stop.
    for (int32_t i = 0; node && i < kMaxWalk; ++i, node = node->next) {
        if (node->orderCode == ORDER_PLAYER_ARRIVAL || node->orderCode == ORDER_COMPUTER_STOP) break;
        // Speed changes sit among the legs; only the legs have a point.
        if (node->routine != Order_GoTo) continue;
        Line(clip, x, y, node->data[0], node->data[1], kMapRouteColour);
        x = node->data[0];
        y = node->data[1];
    }
}

void Map_PlaceZoomedView() {
    if (!(gCourseFlags & COURSE_ZOOMED)) return;
    const WorldObject* flagship = Camp_LiveFlagship();
    int64_t cameraX = 0;
    int64_t cameraY = 0;
    // Under way, the view follows the flagship centred; otherwise the camera comes from the scroll
    // position.
    if ((gCourseFlags & COURSE_UNDER_WAY) && flagship) {
        cameraX = flagship->x - int64_t{gViewRect.right / 2} * kMapZoomUnitsX;
        cameraY = flagship->y - int64_t{gViewRect.bottom / 2} * kMapZoomUnitsY;
    } else {
        cameraX = (int64_t{gViewRect.left} + gMapScrollX) * kMapZoomUnitsX;
        cameraY = (int64_t{gViewRect.top} + gMapScrollY) * kMapZoomUnitsY;
    }
    PlaceAxis(cameraX, gViewRect.left, kMapZoomUnitsX, kMapScrollMinX, &gMapScrollOffsetX, &gMapScrollX, &gCameraX);
    PlaceAxis(cameraY, gViewRect.top, kMapZoomUnitsY, kMapScrollMinY, &gMapScrollOffsetY, &gMapScrollY, &gCameraY);
}

void Map_DrawMap(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (!gBackBuffer) return;
    DrawChart(*clip, *rect);
    if (gCourseFlags & COURSE_WIND_SHOWN) Wind_DrawOverlay(*clip, gViewRect);
    Map_DrawTrail(*clip);
    Map_DrawRoute(*clip);
    Map_HighlightTowns();
    // UpdateHover reads gPickedObject after Render_DrawAndPick has run.
    Render_DrawAndPick();
    UpdateHover();
    Map_PlaceZoomedView();
}
