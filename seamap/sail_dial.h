#pragma once
// The dial round the sailing screen's sea view: markers 200..203 point at the four nearest towns
// beyond the view, 204 at the nearest fleet beyond it, 205 at the course and 206 at the heading.
#include <array>
#include <cstdint>

#include "engine/ui/ui_element.h"
#include "runtime/object_ref.h"

constexpr int32_t kDialEntryCount = 7;
constexpr int32_t kDialFirstId = 200;
constexpr int32_t kDialFleet = 4;
constexpr int32_t kDialCourse = 5;
constexpr int32_t kDialHeading = 6;
// Towns this near lie inside the view; fleets are pointed at strictly between the two limits.
constexpr int32_t kDialTownMinDistance = 573'440;
constexpr int32_t kDialFleetMinDistance = 614'400;
constexpr int32_t kDialFleetMaxDistance = 2'457'600;
constexpr size_t kDialTooltipSize = 128;

// One marker of the dial; its element is the child of the client area with id 200 + entry.
struct DialMarker {
    uint32_t distance = 0;  // 0: a free town entry
    uint8_t shownBearing = 0;
    uint8_t targetBearing = 0;
    uint8_t town = 0;                              // entries 0..3
    ObjRef leader;                                 // entry 4
    std::array<char, kDialTooltipSize> tooltip{};  // Windows-1252
};
extern std::array<DialMarker, kDialEntryCount> gDialMarkers;

// Centres the element on the screen point with the size of its current sprite frame (a point
// without a frame when it has none), in its parent's coordinates.
void Sail_PlaceCentred(UiElement* element, int32_t x, int32_t y);
// The screen centre of the sea view (element 50) and half its width; false without the view.
bool Sail_DialCentre(int32_t* cx, int32_t* cy, int32_t* radius);
// The dial marker's element, null when the screen has no such element.
UiElement* Sail_DialElement(int32_t entry);
