#pragma once
// The sea-map screen.
void Map_Enter();

struct SpriteBankEntry;
// The sea map's sprite bank entry of fleet markers and wind arrows (frame strength level + 10 k).
extern SpriteBankEntry* gMapMarkerEntry;
struct AnimBank;
// The sea map's fleet markers, one animation a class.
extern AnimBank* gMapShipAnims;

#include <cstdint>

struct ShipObject;

// Course and arrival bits of the sea map and the sailing screen.
constexpr uint32_t COURSE_ARRIVAL_WINDOW = 0x800;
constexpr uint32_t COURSE_ARRIVE_AT_TOWN = 0x10000;
constexpr uint32_t COURSE_ARRIVED = 0x80000;
extern uint32_t gCourseFlags;
// The landing place the screen chose when it routed the player to a port point.
extern int16_t gRouteLandingPlace;

// The lookout test of a computer fleet against the player: 0 nothing, 1 a warning the player
// chose, 2 the fleet attacks. The panel's warnings have not landed: the result is
// gLookoutSeamResult.
int32_t Map_TestLookoutAlert(ShipObject* leader);
extern int32_t gLookoutSeamResult;
// The sea-map step used before the sailing screen opens: the world goes on moving, and once no
// advisor clip plays or waits the screen fades to the sailing screen.
void Map_StepUntilClipsDone();
