#pragma once
// The ship snapshot "Data/Snaps/Ship/<year>": the magic, the ship count, then per ship its record
// and its persons. Loading it replaces the world's computer ships with the stored fleets.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "economy/snapshot_ship_record.h"

struct SnapShip {
    std::array<uint8_t, kSnapShipRecordSize> record{};
    std::vector<SnapPerson> persons;
};

std::string Snap_ShipPath(int year);
// The whole file checked: nullopt for another magic, counts past its end, a record out of range
// or a member before any leader (one diagnostic line).
std::optional<std::vector<SnapShip>> Snap_ParseShips(std::span<const uint8_t> bytes, std::string_view path);
// The fleets a snapshot keeps: those led by computer ships of the trading and pirate types,
// leader first, then the members in ring order, each with its persons.
std::vector<uint8_t> Snap_BuildShips();
// The file of the given records, each ship's person count set from its persons.
std::vector<uint8_t> Snap_EncodeShips(std::span<const SnapShip> ships);

// Loads the year's ship snapshot over the world's computer ships; false when it is missing or
// refused, and then nothing changes.
bool Snap_LoadShips(int year);
// Writes the ships as the snapshot of the year before the given one (not called by the game).
bool Snap_SaveShips(int year);
