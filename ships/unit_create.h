#pragma once
// Making the land battle's persons: the named officers, captains and passengers that the new game,
// the ships and the missions create.
#include <cstdint>

struct LandUnit;

// What a person brings when made from a record: its name, five skills and portrait.
struct PersonRecord {
    const char* name;  // Windows-1252; cut to the unit's name field
    uint8_t skills[5];
    uint16_t portrait;
};

// Unit kinds: 13..17 the player's people, 13..18 the landing party.
constexpr uint8_t kUnitPirateGreen = 13;
constexpr uint8_t kUnitPirateVeteran = 15;
constexpr uint8_t kUnitPirateOfficer = 16;
constexpr uint8_t kUnitPirateCaptain = 17;
constexpr uint8_t kUnitCannon = 18;
constexpr uint8_t kUnitMissionItem = 20;
// Weapons, numbered as the kinds of what they fire or are.
constexpr uint8_t kWeaponGrenade = 21;
constexpr uint8_t kWeaponCannonBall = 24;
constexpr uint8_t kWeaponCutlass = 25;
constexpr uint8_t kWeaponPistol = 26;
constexpr uint8_t kWeaponMusket = 27;
constexpr uint8_t kWeaponPowder = 28;
constexpr uint8_t kNoBoatGroup = 255;

// A person of the kind at (x, y) on the side, with the weapon and, when given, the record's name,
// skills and portrait; null when no record can be had. The land battle gives an active unit its
// moves; an inactive one waits (aboard a ship, in a pool).
LandUnit* Unit_CreatePerson(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side,
                            const PersonRecord* record);
// A unit of the kind with the weapon and, when given, the name.
LandUnit* Unit_Create(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side, const char* name);
// Whether the unit has died (its dead mark is set).
bool Unit_IsDead(const LandUnit* unit);
