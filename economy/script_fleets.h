#pragma once
// Live scripted fleets: named ships with fixed crews, guns, stores and cargo that appear on their
// day at a town and sail from stop to stop, taking a new loadout at each, until their last stop
// ends them. Nothing in the campaign starts them but Script_CheckToday, which the clock does not
// call; their leg routine is also the arrival behaviour of every controlled ship.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/script_file.h"
#include "runtime/object_ref.h"

struct WorldObject;

struct ScriptFleet {
    ObjRef leader;          // none until the fleet sails
    size_t leaderPlan = 0;  // the ship plan the leader was made from
    ScriptFleetFile plan;
    int32_t legsDone = 0;
};

extern std::vector<std::unique_ptr<ScriptFleet>> gScriptFleets;

// Starts the fleets the schedule names for today.
void Script_CheckToday();
// Loads the fleet file into the record and makes its ships; false when the name is null, not a
// plain file name, or the file is missing or refused.
bool Script_SpawnFleet(ScriptFleet& fleet, const char* name);
// Behaviour routine (callback entry 89): the ship has arrived at a stop. Always 0.
int Script_NextLegTick(WorldObject* object);
void Script_FreeFleets();
