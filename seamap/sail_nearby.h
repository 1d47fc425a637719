#pragma once
// The sailing screen's nearby list: the fleets sighted around the flagship and the town nearby,
// the entry the information panel describes (Tab and Shift-Tab step through them) and the panel's
// lines and the other fleet's two flag boxes.
#include <array>
#include <cstdint>

#include "runtime/object_ref.h"

struct WorldObject;

constexpr int32_t kNearbyFleetMax = 63;
// Fleets within this distance of the flagship are listed; the town within the second one is the
// nearby town.
constexpr int32_t kNearbyFleetRange = 655'360;
constexpr uint32_t kNearbyTownRange = 819'200;

// The listed fleet leaders; entries from gNearbyCount on are empty. A leader sunk or struck off
// since the list was built resolves to null.
extern std::array<ObjRef, kNearbyFleetMax + 1> gNearbyFleets;
extern int32_t gNearbyCount;
// The entry described: a fleet below gNearbyCount, the nearby town at gNearbyCount.
extern int32_t gNearbyIndex;
// The town within 819,200 units of the flagship, 255 none.
extern uint8_t gNearbyTown;
// Fleets lying in the nearby town's port, by nation.
extern std::array<int32_t, 8> gNearbyPortFleets;

// The listed leader at the index, null for the town entry, an index out of the list or a leader
// destroyed since.
WorldObject* Sail_NearbyFleet(int32_t index);
// The leader's place in the list, gNearbyCount when it is not listed.
int32_t Sail_NearbyIndexOf(const WorldObject* leader);

// Finds the nearby town and rebuilds the list from the ship list.
void Sail_BuildNearbyList();
// Moves the selection for a Tab press (shift: backwards); without a press only puts an index that
// points past the entries back to the first.
void Sail_StepNearbySelection(bool tab, bool shift);
// Writes the information panel and the other fleet's flag boxes for the selected entry, and sets
// gSailSelectedFleet (the fleet) or gSailCircledTown (the town entry).
void Sail_DescribeNearby();
