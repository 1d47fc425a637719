#pragma once
// The player's options file "Brinemark.cfg": one packed 21-byte record, read at start-up and
// written whenever an options window is left.
#include <cstdint>
#include <vector>

constexpr const char* kConfigPath = "Brinemark.cfg";
constexpr size_t kConfigRecordSize = 21;

// Where the settings that live in the game's tuning block are kept; the game points these at its
// fields before start-up. While a target is null its value is neither read nor written back
// (the built-in default is written instead).
struct ConfigTargets {
    uint32_t* scrollSpeed = nullptr;
    uint8_t* messageSpeed = nullptr;
    uint8_t* soundOn = nullptr;
};
extern ConfigTargets gConfigTargets;

// Reads the file when it exists; fields a short file lacks keep their values.
void Cfg_LoadConfig();
// Writes the record from the current state: 0, or a negative value when it cannot be written.
int Cfg_SaveConfig();

// The record from and to bytes (exposed for tests and tools).
std::vector<uint8_t> Cfg_EncodeRecord();
void Cfg_ApplyRecord(const std::vector<uint8_t>& bytes);
