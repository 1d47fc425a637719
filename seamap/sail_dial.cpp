#include "seamap/sail_dial.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/locks.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/loading_screen.h"
#include "runtime/towns.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_screen.h"
#include "ships/ship_object.h"

std::array<DialMarker, kDialEntryCount> gDialMarkers{};

namespace {
constexpr int32_t kDialTownEntries = 4;
constexpr int kDialCaribbeanTowns = 80;

struct NeedleLook {
    uint16_t entry;       // of the main bank, one frame per bearing
    int32_t radiusInset;  // from half the view's width
};
constexpr std::array<NeedleLook, kDialEntryCount> kNeedles{{{SAILMAIN_TOWN, 0},
                                                            {SAILMAIN_TOWN, 0},
                                                            {SAILMAIN_TOWN, 0},
                                                            {SAILMAIN_TOWN, 0},
                                                            {SAILMAIN_NEAREST_FLEET, 40},
                                                            {SAILMAIN_COURSE, 15},
                                                            {SAILMAIN_HEADING, 27}}};

// A byte heading on coordinates shifted right by 4, as the ship routines take them.
uint8_t DialBearingTo(const WorldObject* from, int32_t x, int32_t y) {
    return Math_HeadingTo(x >> 4, y >> 4, from->x >> 4, from->y >> 4);
}

void ShowDialMarker(int32_t entry, bool shown) {
    UiElement* element = Sail_DialElement(entry);
    if (shown)
        Ui_ShowElement(element);
    else
        Ui_HideElement(element);
}

// Keeps the four town entries in ascending distance; a town farther than all four drops out.
bool InsertTown(uint8_t town, uint32_t distance, const WorldObject* flagship) {
    int32_t slot = 0;
    while (slot < kDialTownEntries && gDialMarkers[static_cast<size_t>(slot)].distance != 0 &&
           gDialMarkers[static_cast<size_t>(slot)].distance <= distance)
        ++slot;
    if (slot == kDialTownEntries) return false;
    for (int32_t k = kDialTownEntries - 1; k > slot; --k)
        gDialMarkers[static_cast<size_t>(k)] = gDialMarkers[static_cast<size_t>(k - 1)];
    DialMarker& marker = gDialMarkers[static_cast<size_t>(slot)];
    marker = {};
    marker.distance = distance;
    marker.targetBearing = marker.shownBearing = DialBearingTo(flagship, gTowns[town].x, gTowns[town].y);
    marker.town = town;
    // Town names are Windows-1252 already and the rest of the text is plain ASCII.
    std::snprintf(marker.tooltip.data(), marker.tooltip.size(), "%s, approx. %d miles", gTownNames[town],
                  static_cast<int32_t>(distance / kUnitsPerMile));
    return true;
}

void FindNearestFleet(const WorldObject* flagship) {
    WorldObject* nearest = nullptr;
    int32_t best = kDialFleetMaxDistance;
    WorldObject* object = gObjectTypes[OBJ_SHIP].first;
    for (int32_t guard = 0; object && guard <= gObjectTypes[OBJ_SHIP].liveCount; ++guard, object = object->nextOfType) {
        // Throttled leaders are far off the sailing screen's world.
        if (object == flagship || !(object->flags & OF_FLEET_LEADER) || (object->flags & OF_THROTTLED)) continue;
        const int32_t d = Math_ApproxDistance(object->x, object->y, flagship->x, flagship->y);
        if (d > kDialFleetMinDistance && d < best) {
            best = d;
            nearest = object;
        }
    }
    DialMarker& marker = gDialMarkers[kDialFleet];
    if (!nearest) {
        marker.leader = {};
        ShowDialMarker(kDialFleet, false);
        return;
    }
    marker.distance = static_cast<uint32_t>(best);
    marker.targetBearing = DialBearingTo(flagship, nearest->x, nearest->y);
    // The needle eases after the fleet it stands for; a fleet newly the nearest gets it pointing at
    // itself at once, so that the marker a player clicks is drawn where that fleet lies.
    if (Obj_Resolve(marker.leader) != nearest) marker.shownBearing = marker.targetBearing;
    marker.leader = Obj_MakeRef(nearest);
    std::snprintf(marker.tooltip.data(), marker.tooltip.size(), "Flotte la plus proche, approx. %d miles",
                  best / kUnitsPerMile);
    ShowDialMarker(kDialFleet, true);
}

// One unit a step toward the target, the short way round.
uint8_t TurnToward(uint8_t shown, uint8_t target) {
    const uint8_t gap = static_cast<uint8_t>(shown - target);
    if (gap > 128) return static_cast<uint8_t>(shown + 1);
    if (gap != 0) return static_cast<uint8_t>(shown - 1);
    return shown;
}
// The course and heading markers take the targets the step aimed them at; a hidden heading marker
// rests on the course marker's bearing.
void TakeAim() {
    DialMarker& course = gDialMarkers[kDialCourse];
    DialMarker& heading = gDialMarkers[kDialHeading];
    if (gSailDialAim.hasCourse) course.targetBearing = gSailDialAim.course;
    if (gSailDialAim.courseJump) course.shownBearing = course.targetBearing;
    heading.targetBearing = gSailDialAim.heading;
    if (gSailDialAim.headingJump) heading.shownBearing = heading.targetBearing;
    gSailDialAim.courseJump = gSailDialAim.headingJump = false;
    const UiElement* marker = Sail_DialElement(kDialHeading);
    if (marker && (marker->flags & EF_HIDDEN)) heading.targetBearing = heading.shownBearing = course.shownBearing;
}
}  // namespace

UiElement* Sail_DialElement(int32_t entry) { return Ui_FindWindowElement(gScreenRootWindow, kDialFirstId + entry); }

bool Sail_DialCentre(int32_t* cx, int32_t* cy, int32_t* radius) {
    ClipRect view;
    if (!Ui_ElementRectById(gScreenRootWindow, kSailViewElement, &view)) return false;
    const int32_t width = view.right - view.left + 1;
    *cx = view.left + width / 2;
    *cy = view.top + (view.bottom - view.top + 1) / 2;
    *radius = width / 2;
    return true;
}

void Sail_PlaceCentred(UiElement* element, int32_t x, int32_t y) {
    if (!element) return;
    LockGuard lock(gUiLock);
    const SpriteFrame* frame = Ui_ResolveSprite(Ui_CurrentImage(element)->sprite);
    const int32_t width = frame ? frame->width : 1;
    const int32_t height = frame ? frame->height : 1;
    ClipRect parent{};
    if (element->parent) Ui_ElementRect(element->parent, &parent);
    // Negative coordinates would count from the parent's far edge: a marker stops at the near one.
    const int32_t left = std::max(x - width / 2 - parent.left, 0);
    const int32_t top = std::max(y - height / 2 - parent.top, 0);
    element->rect = {left, top, left + width - 1, top + height - 1};
}

void Sail_UpdateNearbyTowns() {
    const WorldObject* flagship = gPlayerFlagship;
    if (!flagship) return;
    for (int32_t k = 0; k < kDialTownEntries; ++k) gDialMarkers[static_cast<size_t>(k)].distance = 0;
    int32_t inserted = 0;
    for (int town = 0; town < kDialCaribbeanTowns; ++town) {
        const TownRecord& record = gTowns[static_cast<size_t>(town)];
        if (!record.size) continue;
        const int32_t d = Math_ApproxDistance(flagship->x, flagship->y, record.x, record.y);
        if (d <= kDialTownMinDistance) continue;
        if (InsertTown(static_cast<uint8_t>(town), static_cast<uint32_t>(d), flagship)) ++inserted;
    }
    for (int32_t k = 0; k < kDialTownEntries; ++k) ShowDialMarker(k, k < inserted);
    FindNearestFleet(flagship);
}

void Sail_BuildTownList() {
    UiElement* client = Ui_FindWindowElement(gScreenRootWindow, UIID_CLIENT);
    if (!client) return;
    for (int32_t entry = 0; entry < kDialEntryCount; ++entry) {
        if (Sail_DialElement(entry)) continue;
        UiElement* marker = Ui_NewChild(client);
        Ui_SetImageKinds(marker, IMG_SPRITE);
        marker->flags |= EF_CENTRE_X | EF_CENTRE_Y | EF_CLICKABLE | EF_PIXEL_HIT;
        marker->id = kDialFirstId + entry;
        if (entry < kDialTownEntries) {
            const char number[2] = {static_cast<char>('1' + entry), 0};
            Ui_SetElementText(marker, number, false);
        }
    }
    std::snprintf(gDialMarkers[kDialCourse].tooltip.data(), kDialTooltipSize, "Continuer le voyage");
    // A fleet pointed at on an earlier visit lies elsewhere now.
    gDialMarkers[kDialFleet].leader = {};
}

void Sail_TurnDialNeedles() {
    int32_t cx = 0, cy = 0, r = 0;
    TakeAim();
    if (!Sail_DialCentre(&cx, &cy, &r)) return;
    for (int32_t entry = 0; entry < kDialEntryCount; ++entry) {
        DialMarker& marker = gDialMarkers[static_cast<size_t>(entry)];
        const NeedleLook& look = kNeedles[static_cast<size_t>(entry)];
        if (entry < kDialFleet)
            marker.shownBearing = marker.targetBearing;
        else
            marker.shownBearing = TurnToward(marker.shownBearing, marker.targetBearing);
        UiElement* element = Sail_DialElement(entry);
        if (!element) continue;
        Ui_SetSprite(element, SpriteRef{gSailMainSprites, look.entry, marker.shownBearing});
        int32_t x = 0, y = 0;
        Math_PolarOffset(cx, cy, marker.shownBearing, r - look.radiusInset, &x, &y);
        Sail_PlaceCentred(element, x, y);
    }
}
