#pragma once
// The quartermaster: once a day at sea the player's fleet eats rations, fruit and cattle and
// drinks rum out of its holds, rations food when stores run low, counts the days each ship went
// without, moves the campaign's provisions bonus, warns through the advisor and lets men die of
// hunger and scurvy.
#include <cstdint>

// Warning bits of gQuarterWarnings.
constexpr uint16_t kQuarterRationsLow = 0x2;
constexpr uint16_t kQuarterFoodOutPlayed = 0x4;
constexpr uint16_t kQuarterNoRationsPlayed = 0x10;
constexpr uint16_t kQuarterStarvingPlayed = 0x20;
constexpr uint16_t kQuarterFreshOutPlayed = 0x40;
constexpr uint16_t kQuarterScurvyPlayed = 0x80;
constexpr uint16_t kQuarterRumOutPlayed = 0x100;

// The ship's day tallies (its five provision counters).
enum QuarterTally : uint8_t {
    TALLY_NO_RATIONS = 0,
    TALLY_NO_FRUIT = 1,
    TALLY_NO_CATTLE = 2,
    TALLY_NO_RUM = 3,
    TALLY_FAMINE = 4,
};

extern uint16_t gQuarterWarnings;
// The men aboard of the ship for which the starvation clip last played.
extern int32_t gQuarterDeathMark;

void Quarter_ClearWarnings();

// The day's consumption, in this order; each returns 1.
int32_t Quarter_ConsumeRations();
int32_t Quarter_ConsumeFruit();
int32_t Quarter_ConsumeCattle();
int32_t Quarter_ConsumeRum();
// Famine days, the provisions bonus, deaths and the end of a career without men.
void Quarter_ApplyShortages();
// The men of a ship lost to hunger in a day: none for a single man, 3 of 100.
int32_t Quarter_HungerDeaths(int32_t men);
