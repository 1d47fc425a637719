#pragma once
// The 704-byte ship record of the ship snapshot and the 73-byte person record that follows it:
// one field table, read and written by one codec. The record keeps the ship's position, flags,
// masts and gun decks, stores, crew, economy fields and hold; its pointers (a member's fleet word,
// the overlay slots of masts and decks) are written 0 and read as none.
#include <cstdint>
#include <span>
#include <string>

struct ShipObject;

constexpr size_t kSnapShipRecordSize = 704;
constexpr size_t kSnapPersonSize = 73;
constexpr size_t kSnapPersonNameBytes = 64;
constexpr uint8_t kSnapOfficerKind = 2;

// Field offsets the loader and its checks read.
constexpr size_t kSnapShipFlags = 16;
constexpr size_t kSnapShipSide = 26;
constexpr size_t kSnapShipFleetWord = 28;
constexpr size_t kSnapShipClass = 368;
constexpr size_t kSnapShipRole = 369;
constexpr size_t kSnapShipPersonCount = 400;
constexpr size_t kSnapShipFleetType = 572;
constexpr size_t kSnapShipPortStay = 588;
constexpr size_t kSnapShipHomeTown = 606;
constexpr size_t kSnapShipLastTown = 607;
constexpr size_t kSnapShipDestination = 608;

// Flags a record never brings: the list, selection, near/far and destroyed bits.
uint32_t Snap_StoredFlagMask();

// The ship's record; a leader's fleet word holds its member count.
void Snap_EncodeShip(const ShipObject& ship, std::span<uint8_t, kSnapShipRecordSize> out);
// Copies every stored field onto the ship; the stored flags are or-ed in without the bits above,
// a departure berth above 10 or below 0 becomes 0. The fleet word is left to the caller.
void Snap_DecodeShip(std::span<const uint8_t, kSnapShipRecordSize> in, ShipObject& ship);
// Null for a record the loader may take, else what is wrong with it.
const char* Snap_CheckShipRecord(std::span<const uint8_t, kSnapShipRecordSize> in);

struct SnapPerson {
    uint8_t kind = 0;
    std::string name;
    uint8_t firstByte = 0;
    uint8_t skills[5] = {};
    uint8_t portrait = 0;
    uint8_t extra = 0;
};
SnapPerson Snap_DecodePerson(std::span<const uint8_t, kSnapPersonSize> in);
void Snap_EncodePerson(const SnapPerson& person, std::span<uint8_t, kSnapPersonSize> out);
