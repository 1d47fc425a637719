#pragma once
// Named persons aboard a ship (officers, captains, passengers, prisoners), carried in the ship's
// people chain and counted by role; the captain chosen by skills; officers' skill sums.
#include <cstdint>

#include "ships/unit_create.h"

struct LandUnit;
struct ShipObject;
struct WorldObject;

// Person kinds that can command: the soldier officer, and the player's officer and captain.
constexpr uint8_t kKindSoldierOfficer = 2;
// Person flags in the header's flags word.
constexpr uint32_t PF_CAPTAIN = 0x1;
constexpr uint32_t PF_ABOARD = 0x2;
constexpr uint32_t PF_PRISONER = 0x8;
// Role bytes of a person carried as a prisoner or a passenger.
constexpr uint8_t kRolePrisoner = 11;
constexpr uint8_t kRolePassenger = 12;

void Ship_AddPerson(ShipObject* ship, WorldObject* person);
// Puts the person ashore at its ship's position; nothing unless it is a person aboard a ship.
void Ship_RemovePerson(WorldObject* person);
// The ship a person is aboard, or null.
ShipObject* Ship_OfPerson(WorldObject* person);
int32_t Ship_CountPeople(const ShipObject* ship);
// Destroys the persons still aboard, who leave the world with their ship.
void Ship_ReleasePeople(ShipObject* ship);
// An officer of the ship's own side who may command it: the officer kinds, no second kind, not held
// as a prisoner.
bool CountsAsOfficer(const ShipObject* ship, const LandUnit* person);

// A mission person goes aboard (or ashore, off whatever carries it) and weighs as one man, as the
// load's recount counts every person carried.
void Ship_CarryMissionPerson(ShipObject* ship, WorldObject* person);
void Ship_PutDownMissionPerson(WorldObject* person);

// The officer, passenger and prisoner counts set from the people chain, by the ship's side as it is
// now: the counts always say what the chain holds, whoever came aboard or left.
void Ship_RecountPeople(ShipObject* ship);
// A ship under new colours (struck, joining a fleet, sent home): whether an officer counts as one
// depends on the ship's side, so its people are counted again.
void Ship_ChangeSide(ShipObject* ship, uint8_t side);

WorldObject* Ship_FindCaptain(ShipObject* ship);
void Ship_MakeCaptain(WorldObject* person);
// Recounts the people and makes the best officer of the ship's side captain.
void Ship_ChooseCaptain(ShipObject* ship);
int32_t Ship_SumOfficerSkill2(const ShipObject* ship);
int32_t Ship_SumOfficerSkill3(const ShipObject* ship);
int32_t Ship_SumOfficerSkill5(const ShipObject* ship);
// The percent of the officers' rating table for a skill sum, the sum held within the table.
uint8_t Ship_RatingPercent(int32_t skillSum);

// Enemies engaging within a distance among the ship's contacts.
int32_t Ship_CountEnemiesNear(const ShipObject* ship, int32_t distance);
