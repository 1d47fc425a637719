#pragma once
// Pools of men, persons, boats, arms, munitions, money and goods kept outside the ships (the quay,
// a victory's spoils, a dialog's salvage), and their share-out over a fleet within each ship's hold.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/object_ref.h"

struct WorldObject;
struct ShipObject;

constexpr size_t kSpoilsGoodCount = 14;
// Every give kind: goods 0..13, then cannons (14) to mission persons (27).
constexpr uint32_t kSpoilsAllKinds = 0x0FFFFFFF;
// Spoils_Reset's flag that keeps the persons, the men and the pesos.
constexpr uint32_t kSpoilsKeepMen = 2;
// More boats than any fleet carries: a saved quay holding more is refused.
constexpr int32_t kSpoilsBoatLimit = 1000;
// Results of the gives.
constexpr int32_t kSpoilsGiven = 1;
constexpr int32_t kSpoilsNotGiven = -1;
constexpr int32_t kSpoilsCrewFull = -2;

// The count a person is kept in, in the saved game's order of the lists.
enum class SpoilsRole : uint8_t { Officer, Passenger, Prisoner, None };
constexpr size_t kSpoilsRoleCount = 3;

// A person keeps the role it was counted in when added, whatever its kind bytes become.
struct SpoilsPerson {
    ObjRef person;
    SpoilsRole role = SpoilsRole::None;
};

struct SpoilsPool {
    std::vector<SpoilsPerson> people;    // LandUnit persons; the pool does not own them
    std::vector<ObjRef> missionPersons;  // MissionPerson objects
    int32_t officers = 0;
    int32_t passengers = 0;
    int32_t prisoners = 0;
    int32_t missionPersonCount = 0;
    uint32_t troops = 0;
    uint32_t gunners = 0;
    uint32_t sailors = 0;
    uint32_t cannons = 0;
    uint32_t muskets = 0;
    uint32_t pistols = 0;
    uint32_t grenades = 0;
    float munitions = 0;    // 1/2048 ton
    int32_t boatCount = 0;  // boats are never read, only counted
    float load = 0;         // 1/2048 ton, as Spoils_ComputeLoad last stored it
    uint32_t pesos = 0;
    std::array<float, kSpoilsGoodCount> goods{};  // tons by good; jewels (12) weigh nothing
};
// The quay of the port where the player lies.
extern SpoilsPool gDockPool;
// What the victory screen takes from the captured ships.
extern SpoilsPool gBattleSpoils;
// The pesos share held from one pesos give to the next, shared by every pool.
extern uint32_t gSpoilsHeldShare;
// Forgets the held pesos share: every share-out starts with it, so that a share fixed for one pool
// and fleet never carries into the next.
void Spoils_DropHeldShare();

// The role rule: a second kind decides when set (prisoner, passenger, else none), the kind
// otherwise (prisoner, passenger, pirate officer, else none).
SpoilsRole Spoils_RoleOf(const WorldObject* person);

// Empties the pool; kSpoilsKeepMen keeps the persons, men and pesos. Otherwise the persons still
// alive are destroyed. Mission persons, boats, arms, munitions and goods always go.
void Spoils_Reset(SpoilsPool& pool, uint32_t flags);
// Destroys the pool's mission persons still alive and empties its list of them.
void Spoils_FreeMissionPersons(SpoilsPool& pool);
// Lets go of the persons and mission persons without touching them, their counts 0: for a world
// whose objects are all destroyed (and their records freed) by others.
void Spoils_ForgetPersons(SpoilsPool& pool);

// Carries the person (a LandUnit) on the pool, counted by the role rule; anything else: nothing.
void Spoils_AddPerson(SpoilsPool& pool, WorldObject* person);
// Counts the person (a LandUnit) on the pool in the role given, as a saved list names it; the
// caller puts it on the carried ring.
void Spoils_AddPersonAs(SpoilsPool& pool, WorldObject* person, SpoilsRole role);
// Takes the person off the pool and lowers the count of the role it was added in; the object is
// left alone. A person not on the pool changes nothing.
void Spoils_RemovePerson(SpoilsPool& pool, const WorldObject* person);
// The person at the index, null past the end or once destroyed.
WorldObject* Spoils_PersonAt(const SpoilsPool& pool, size_t index);
WorldObject* Spoils_FirstPerson(const SpoilsPool& pool);
void Spoils_AddMissionPerson(SpoilsPool& pool, WorldObject* person);
void Spoils_RemoveMissionPerson(SpoilsPool& pool, const WorldObject* person);
WorldObject* Spoils_MissionPersonAt(const SpoilsPool& pool, size_t index);
WorldObject* Spoils_FirstMissionPerson(const SpoilsPool& pool);
void Spoils_AddBoat(SpoilsPool& pool);
void Spoils_RemoveBoatAt(SpoilsPool& pool, int32_t index);
void Spoils_AddGoods(SpoilsPool& pool, std::span<const float, kSpoilsGoodCount> tons);

// Everything on the pool added up, mission persons excepted: 0 when nothing is left.
float Spoils_CountAll(const SpoilsPool& pool);
// The pool's weight in 1/2048 ton: every man and person, arms, munitions, boats and goods but
// jewels.
float Spoils_TotalWeight(const SpoilsPool& pool);
// Stores the weight without the boats in the pool's load; no ship: nothing.
void Spoils_ComputeLoad(SpoilsPool& pool, const ShipObject* ship);

// One step of one kind for one ship: kSpoilsGiven, or kSpoilsNotGiven (no ship, nothing to give,
// no room); the crew gives return kSpoilsCrewFull at the class maximum.
int32_t Spoils_GiveGoods(SpoilsPool& pool, ShipObject* ship, int32_t good);  // -1: every good once
int32_t Spoils_GiveCannons(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveMuskets(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GivePistols(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveGrenades(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveMunitions(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveTroops(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveGunners(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveSailors(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GivePesos(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveBoat(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveOfficer(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GivePassenger(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GivePrisoner(SpoilsPool& pool, ShipObject* ship);
int32_t Spoils_GiveMissionPerson(SpoilsPool& pool, ShipObject* ship);

// Shares the pool over the ship's fleet pass by pass, one step of every kind of the mask (28
// bits) per ship and pass, then places the rest with Spoils_DistributeRemainder.
void Spoils_Distribute(SpoilsPool& pool, ShipObject* ship, uint32_t kinds);
// Places pesos, men, cannons, small arms and munitions the passes left, one unit at a time.
void Spoils_DistributeRemainder(SpoilsPool& pool, ShipObject* ship, uint32_t kinds);
