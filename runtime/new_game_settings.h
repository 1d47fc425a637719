#pragma once
// The choices of the start-up menu's new-game pages, from which the new game builds a campaign;
// saved as a section of the saved game.
#include <cstddef>
#include <cstdint>

#include "runtime/record_layout.h"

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
