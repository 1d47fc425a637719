#pragma once
// The player's options file "Brinemark.cfg": one packed 21-byte record, read at start-up and
// written whenever an options window is left.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/flags.h"

constexpr const char* kConfigPath = "Brinemark.cfg";
constexpr size_t kConfigRecordSize = 21;
// The flags of the record that the program starts with before any file is read.
constexpr uint32_t kConfigStartFlags = FLAG_FRAME_LIMITER | FLAG_DETAIL_A;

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
// The record with the start flags in place of gFlags' own: what a fresh game folder holds, written
// by a tool whose process never ran the program's start-up.
std::vector<uint8_t> Cfg_EncodeStartRecord();
void Cfg_ApplyRecord(const std::vector<uint8_t>& bytes);
