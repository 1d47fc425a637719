#pragma once
// A new campaign: the choices of the new-game pages, and the screen init routine that clears the
// old campaign, builds the player's flagship and the world of the start year and opens the sea map.
#include <cstddef>
#include <cstdint>

#include "runtime/record_layout.h"

// Filled by the new-game pages of the start-up menu; saved as a section of the saved game.
struct NewGameSettings {
    uint16_t startYear;
    uint8_t homeTown;
    char captainName[64];   // Windows-1252, NUL-terminated
    char flagshipName[64];  // Windows-1252, NUL-terminated
    uint8_t flagshipClass;  // ShipClass
};
static_assert(offsetof(NewGameSettings, captainName) == 3);
static_assert(offsetof(NewGameSettings, flagshipName) == 67);
static_assert(offsetof(NewGameSettings, flagshipClass) == 131);
static_assert(sizeof(NewGameSettings) == 132);
extern const RecordLayout kNewGameSettingsLayout;

extern NewGameSettings gNewGameSettings;

constexpr uint8_t kNoNation = 7;
constexpr int32_t kStartStandingAdjustment = 15;

// The screen init routine (stored in gNextScreenInit) that starts a campaign from gNewGameSettings.
void Screen_NewGame();
