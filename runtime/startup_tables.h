#pragma once
// Tables start-up fills for the whole run: the sky sprites, the officer portrait count, the
// per-class hold capacities and crew thresholds drawn from the tuning block, and the towns' numbers.
#include <array>
#include <cstdint>

struct SpriteBank;

constexpr const char* kSkyBankPath = "gfx/sky.spb";
constexpr const char* kOfficerPortraitsPath = "gfx/officers.spb";
constexpr int kShipClassCount = 6;

extern SpriteBank* gSkyBank;
// Entries of "gfx/officers.spb": the range of an officer's portrait number.
extern uint16_t gOfficerPortraitCount;
// Hold capacity of each ship class in tons, as the market, port and spoils code read it.
extern std::array<float, kShipClassCount> gHoldCapacityTons;
// Six tables of one byte per ship class: the second, third and fourth crew thresholds, then the
// second, fourth and third again.
extern std::array<std::array<uint8_t, kShipClassCount>, 6> gCrewTables;

void Startup_LoadSkyBank();
void Startup_FreeSkyBank();
void Startup_ReadPortraitCount();
void Startup_FillClassTables();
// Each town record carries its own index 0..84.
void Startup_NumberTowns();
