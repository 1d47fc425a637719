#pragma once
// "RowingBoatDeploy": the player loads up to twelve of a ship's rowing boats with men, arms,
// munitions and officers and launches them as small ships of the ship's fleet.
#include <array>
#include <cstdint>

struct ShipObject;
struct UiEvent;
struct UiWindow;
struct WorldObject;

constexpr int32_t kRowingBoatRows = 12;

// What one boat will take; officers moved in are off their ship and carried until they go into
// the boat or back aboard.
struct RowingBoatLoad {
    WorldObject* officers = nullptr;  // chained through the persons' carrier links
    std::array<char, 64> name{};
    int32_t load = 0;  // 1/2048 ton
    int32_t munitions = 0;
    uint8_t hull = 0;
    uint8_t troops = 0;
    uint8_t sailors = 0;
    uint8_t gunners = 0;
    uint8_t muskets = 0;
    uint8_t grenades = 0;
    uint8_t pistols = 0;
    uint8_t cannons = 0;
    int32_t officerCount = 0;
    uint8_t selectedOfficer = 0;
    uint8_t boatNumber = 0;  // the boat's position in the ship's chain
};
extern std::array<RowingBoatLoad, kRowingBoatRows> gRowingBoatLoads;
// The rows in use: the ship's boat count, at most twelve.
extern int32_t gRowingBoatCount;
// What the row buttons load, 1 to 9; the battle screen's saved dialog word.
extern uint32_t& gRowingBoatLoadKind;

int Battle_RowingBoatDeployHandler(UiEvent* event);
void Battle_RefreshRowingBoatDeploy(UiWindow* window);
// Launches the load's boat from the ship with the load's men and stores and officers; false when
// no boat can be made or placed, with everything but the officers back aboard.
bool Battle_LaunchRowingBoat(ShipObject* ship, RowingBoatLoad& load);
// Cancels an open "RowingBoatDeploy", officers back aboard: no save holds a load's officers, so
// this runs before the logbook covers the screen.
void Battle_CancelRowingBoatDeploy();
