/*
 * Lists NewGameSettings field by field for its record layout; each field's record offset equals
 * its member offset, which the header's static_asserts fix at 3, 67 and 131.
 */
#include "runtime/new_game_settings.h"

NewGameSettings gNewGameSettings{};

namespace {
constexpr FieldSpec kSettingsFields[] = {
    {"startYear", 0, 2, FieldKind::U16, offsetof(NewGameSettings, startYear)},
    {"homeTown", 2, 1, FieldKind::U8, offsetof(NewGameSettings, homeTown)},
    {"captainName", 3, 64, FieldKind::Bytes, offsetof(NewGameSettings, captainName)},
    {"flagshipName", 67, 64, FieldKind::Bytes, offsetof(NewGameSettings, flagshipName)},
    {"flagshipClass", 131, 1, FieldKind::U8, offsetof(NewGameSettings, flagshipClass)},
};
}  // namespace

const RecordLayout kNewGameSettingsLayout{"NewGameSettings", sizeof(NewGameSettings), kSettingsFields};
