#pragma once
// What the screens keep that the ships below them read or write: the sea map's course flags, its
// landing place and fleet markers, the sailing screen's selected fleet and parley windows, and
// the battle screen's command target and order point. The screens set them up; the ships only use them.
#include <cstdint>

#include "engine/gfx/math.h"
#include "runtime/object_ref.h"

struct AnimBank;
struct UiWindow;
struct WorldObject;

// gCourseFlags bits.
constexpr uint32_t COURSE_ZOOMED = 0x1;
constexpr uint32_t COURSE_IMPORT_CHOICES = 0x2;
constexpr uint32_t COURSE_EXPORT_CHOICES = 0x4;
constexpr uint32_t COURSE_WEALTH_CHOICES = 0x8;
constexpr uint32_t COURSE_ATTITUDE_CHOICES = 0x10;
constexpr uint32_t COURSE_POPULATION_CHOICES = 0x20;
constexpr uint32_t COURSE_NATION_CHOICES = 0x40;
constexpr uint32_t COURSE_FLEET_SELECTED = 0x80;
constexpr uint32_t COURSE_UNDER_WAY = 0x100;
constexpr uint32_t COURSE_AT_ANCHOR = 0x400;
constexpr uint32_t COURSE_ARRIVAL_WINDOW = 0x800;
constexpr uint32_t COURSE_TREASURES_SHOWN = 0x1000;
constexpr uint32_t COURSE_WIND_SHOWN = 0x2000;
constexpr uint32_t COURSE_OPEN_FLEET_WINDOW = 0x4000;
constexpr uint32_t COURSE_LANDING = 0x8000;
constexpr uint32_t COURSE_ARRIVE_AT_TOWN = 0x10000;
constexpr uint32_t COURSE_ARRIVAL_OPENED = 0x20000;
constexpr uint32_t COURSE_CRUISE_AT_SEA = 0x40000;
constexpr uint32_t COURSE_ARRIVED = 0x80000;
constexpr uint32_t COURSE_LEGEND_SHOWN = 0x100000;
extern uint32_t gCourseFlags;

// The sea map's fleet markers, one animation a class.
extern AnimBank* gMapShipAnims;
// The landing place the sea map chose when it routed the player to a port point.
extern int16_t gRouteLandingPlace;

// The fleet selected on the sailing screen (its leader), or null.
extern WorldObject* gSailSelectedFleet;
// The fleet AI's parley windows of the sailing screen's layout ("FoodPopup", "EscortPopup",
// "InfoPopup"), null while the screen has not made them.
extern UiWindow* gSailFoodPopup;
extern UiWindow* gSailEscortPopup;
extern UiWindow* gSailInfoPopup;

// What the last press in the battle view or the open command window acts on (any object); the sea
// map stores the encountered fleet leader here. A dead target makes the handlers do nothing.
extern ObjRef gCommandTarget;
// The last world point ordered by a click in the battle view.
extern MathPoint gOrderPoint;
// 1 while a landing party fights in a town.
extern uint8_t gLandFightActive;
