#pragma once
// Putting a landing party ashore from the ships lying at a town's landing places: the landing
// places near the ships, what the ships can land, the party dealt over its weapon groups, the
// boats' men, cannons and officers created at their points, and the men and stores taken off the
// ships. The land battle gives the landed units their life.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/camera.h"
#include "runtime/object_ref.h"

struct ShipObject;
struct WorldObject;

constexpr size_t kMaxLandingOfficers = 60;
// A landing ship lies within this approximate distance of its landing place.
constexpr int32_t kLandingShipReach = 40959;
// Weights against the landing munitions, in 1/2048 ton.
constexpr int32_t kLandMusketWeight = 20;
constexpr int32_t kLandGrenadeWeight = 40;
constexpr int32_t kLandPistolWeight = 40;
constexpr int32_t kLandCannonWeight = 100;
constexpr int32_t kLandKegWeight = 1000;

// The officers chosen to go ashore, in the order of the officers' list.
struct LandingOfficers {
    std::array<ObjRef, kMaxLandingOfficers> refs{};
    int32_t count = 0;
};

// The nearest beacon of the kind to the point (treasure chests whether revealed or not); null
// when there is none.
WorldObject* Marker_FindNearest(int32_t x, int32_t y, uint8_t kind);
// Marks the landing places with a landing ship near (remembering the ship last found): their
// beacons, the list of usable places in beacon order and the lowest of them. With kind -1 each
// usable place's boat takes its point and land-it flag and the result tells whether any place is
// usable; with a landing beacon's kind the usable place of that kind gives its point, true when
// there is one.
bool Marker_FlagLandingPoints(int16_t kind, WorldPoint* point);
// Makes count units of the kind with the weapon on the side in the boat group, their home the
// point: active ones on free ground searched round the point (guns on a widening ring), inactive
// ones on it; a governor, officer or captain named (a random name with null). The landing party
// is counted again. The number made.
int32_t Unit_SpawnGroup(int32_t x, int32_t y, int32_t z, int32_t count, uint8_t kind, uint8_t weapon, bool active,
                        uint8_t side, const char* name, uint8_t boatGroup);

// The ships of the player's fleet, from the flagship in fleet order; none without a flagship.
std::vector<ShipObject*> Land_FleetShips();
// The ships of the player's fleet lying at a landing place, from the flagship in fleet order.
std::vector<ShipObject*> Land_LandingShips();
// The officers the landing ships may spare: all but one of each ship with two or more.
int32_t Land_AvailableOfficers();
// Readies a landing: the landing state emptied, the battle's state reset as the set-up does, the
// landing places marked and, when one is usable, what the landing ships carry counted. The land
// fight is on. True when a place is usable.
bool Land_PrepareLanding();
// What the landing ships carry: the fleet counts, the landing totals (a keg kept back) and the
// munitions; the campaign's standing is copied.
void Land_CountLandingCrew();
// Deals the shore counts over the weapon groups into gLandingGroupCounts, pass by pass; the shore
// counts become the groups, the officers' the chosen count.
void Land_SplitLandingParty(int32_t chosenOfficers);
// The pool to the first usable landing place, then each boat's men, cannons and officers (taken
// off their ships from the end of the chosen list) put ashore round its point.
void Land_SpawnBoatGroups(const LandingOfficers& officers);
// Takes the landed boats' men and stores off the landing ships, one of each per ship per round,
// then the men the arms need; the rounds end when nothing is wanted or a round took nothing.
void Land_TakeCrewFromShips();
