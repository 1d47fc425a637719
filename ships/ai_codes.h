#pragma once
// The fleet AI's vocabulary: the states of a computer fleet, the signals its leader shows, the
// bits of the leader's AI flag word, and where the AI bytes keep the state and the moods.
#include <cstddef>
#include <cstdint>

enum AiFleetState : uint8_t {
    AI_CRUISE = 0,
    AI_PARLEY_OFFER = 1,
    AI_APPROACH_FAR = 2,
    AI_APPROACH_MID = 3,
    AI_APPROACH_NEAR = 4,
    AI_APPROACH_CLOSE = 5,
    AI_ATTACK = 6,
    AI_ENGAGE_A = 7,
    AI_ENGAGE_B = 8,
    AI_ENGAGE_BOARD = 9,
    AI_ENGAGE_C = 10,
    AI_ENGAGE_D = 11,
    AI_CAPTURE_SURRENDERED = 12,
    AI_PARLEY_ANSWER = 13,
};
constexpr uint8_t kAiStateCount = 14;

enum ShipSignal : uint8_t {
    SIGNAL_PIRATE_FLAG = 5,
    SIGNAL_ATTACKING = 6,
    SIGNAL_STRUCK = 7,
    SIGNAL_HAIL = 8,
    SIGNAL_FOOD = 9,
    SIGNAL_NEWS = 10,
    SIGNAL_ESCORT = 11,
    SIGNAL_NONE = 255,
};

// The leader's AI flags.
constexpr uint32_t AIF_SIGHTED = 0x1;
constexpr uint32_t AIF_PROVOKED = 0x2;
constexpr uint32_t AIF_CONTACT_LOST = 0x8;
constexpr uint32_t AIF_LOST_WHILE_ENGAGED = 0x10;
constexpr uint32_t AIF_RECOGNISED = 0x20;
constexpr uint32_t AIF_ALARMED = 0x40;
constexpr uint32_t AIF_CLOSING = 0x80;
constexpr uint32_t AIF_NATION_REPORTED = 0x400;
constexpr uint32_t AIF_SIZE_REPORTED = 0x800;
constexpr uint32_t AIF_GROUPS_FORMED = 0x1000;
constexpr uint32_t AIF_TYPE_REPORTED = 0x2000;
constexpr uint32_t AIF_WITHIN_3_MILES = 0x4000;
constexpr uint32_t AIF_PIRATE_FLAG_ALARM = 0x10000;
constexpr uint32_t AIF_BEEN_WITHIN_3_MILES = 0x80000;
// Set by the victory screen on the struck ships it has dealt with (the fleet AI keeps
// 0x80000000 for its unknown-type report).
constexpr uint32_t kAiFlagPillaged = 0x100000;
constexpr uint32_t AIF_PIRATE_FLAG_REACTED = 0x200000;
constexpr uint32_t AIF_REGROUPED = 0x400000;
constexpr uint32_t AIF_STRUCK_AT_FLAG = 0x800000;
constexpr uint32_t AIF_PARLEY_HELD = 0x1000000;
constexpr uint32_t AIF_ATTITUDE_DECIDED = 0x2000000;
constexpr uint32_t AIF_DECIDED_HOSTILE = 0x4000000;
constexpr uint32_t AIF_UNKNOWN_TYPE_REPORTED = 0x80000000;

// Indexes into the leader's AI bytes.
constexpr size_t kAiByteState = 3;
constexpr size_t kAiByteAggression = 1;
constexpr size_t kAiByteSecondMood = 2;
constexpr size_t kAiByteByType = 4;
constexpr size_t kAiByteDrawn = 8;

// Distances in world units: 81,920 to a mile.
constexpr int32_t kMile = 81'920;
