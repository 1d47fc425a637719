/*
 * Defines the five effect tables, each an array of sound groups pairing a file with a voice count
 * and ended by an empty group whose count of zero stops every walk over a table (loading, freeing,
 * updating and lookup by index). When a table is loaded, each group's first voice caches the file
 * and the others duplicate it, up to kMaxGroupVoices. A group can therefore sound that many times
 * at once, and once all its voices play, the oldest is cut off and restarted. kEffectTables lists
 * the five tables in the header's order.
 */
#include "engine/audio/effect_tables.h"

// Group indices are the interface: callers name groups by their place here.
SoundGroup gUiSounds[] = {
    {"Audio/Effects/Click1.wav", 1}, {"Audio/Effects/Click2.wav", 1}, {"Audio/Effects/Click3_coin.wav", 1},
    {"Audio/Effects/Click4.wav", 1}, {"Audio/Effects/Click5.wav", 1}, {},
};

// Worked index: GroupAt(gBattleSounds, 4) walks past the four cutlass groups to Musket1.wav. Any
// index from 45 up reaches the empty terminator first and gives null, so inserting a group here
// shifts the index of every group after it.
SoundGroup gBattleSounds[] = {
    {"Audio/Effects/Cutlass1.wav", 3},    {"Audio/Effects/Cutlass2.wav", 3},
    {"Audio/Effects/Cutlass3.wav", 3},    {"Audio/Effects/Cutlass4.wav", 3},
    {"Audio/Effects/Musket1.wav", 2},     {"Audio/Effects/Musket2.wav", 2},
    {"Audio/Effects/Musket3.wav", 2},     {"Audio/Effects/CannonFire1.wav", 2},
    {"Audio/Effects/CannonFire2.wav", 2}, {"Audio/Effects/MultiCanBg.wav", 2},
    {"Audio/Effects/MultiCanSm.wav", 2},  {"Audio/Effects/DeathM1.wav", 1},
    {"Audio/Effects/DeathM2.wav", 1},     {"Audio/Effects/DeathM3.wav", 1},
    {"Audio/Effects/DeathM4.wav", 1},     {"Audio/Effects/DeathM5.wav", 1},
    {"Audio/Effects/DeathM6.wav", 1},     {"Audio/Effects/DeathM7.wav", 1},
    {"Audio/Effects/DeathM8.wav", 1},     {"Audio/Effects/Explosion1.wav", 2},
    {"Audio/Effects/Explosion2.wav", 2},  {"Audio/Effects/Explosion3.wav", 2},
    {"Audio/Effects/Explosion5.wav", 2},  {"Audio/Effects/Splash1.wav", 2},
    {"Audio/Effects/Splash2.wav", 2},     {"Audio/Effects/Splash3.wav", 2},
    {"Audio/Effects/DeathC1.wav", 1},     {"Audio/Effects/DeathC2.wav", 1},
    {"Audio/Effects/DeathC3.wav", 1},     {"Audio/Effects/DeathC4.wav", 1},
    {"Audio/Effects/DeathC5.wav", 1},     {"Audio/Effects/DeathC6.wav", 1},
    {"Audio/Effects/DeathC7.wav", 1},     {"Audio/Effects/DeathC8.wav", 1},
    {"Audio/Effects/DeathC9.wav", 1},     {"Audio/Effects/DeathW1.wav", 1},
    {"Audio/Effects/DeathW2.wav", 1},     {"Audio/Effects/DeathW3.wav", 1},
    {"Audio/Effects/DeathW4.wav", 1},     {"Audio/Effects/DeathW5.wav", 1},
    {"Audio/Effects/DeathW6.wav", 1},     {"Audio/Effects/ChurchBell2.wav", 1},
    {"Audio/Effects/Smoke1.wav", 4},      {"Audio/Effects/LongFuse_Loop.wav", 4},
    {"Audio/Effects/Collision3.wav", 1},  {},
};

// Every town group has a single voice, so asking again for a group that is still playing stops it
// and starts it over rather than layering a second copy.
SoundGroup gTownSounds[] = {
    {"Audio/Ambient/Market1.wav", 1},
    {"Audio/Ambient/Market2.wav", 1},
    {"Audio/Ambient/Market3.wav", 1},
    {"Audio/Ambient/Market4.wav", 1},
    {"Audio/Ambient/Market5.wav", 1},
    {"Audio/Ambient/Market6.wav", 1},
    {"Audio/Ambient/Market7.wav", 1},
    {"Audio/Ambient/Market8.wav", 1},
    {"Audio/Ambient/Market9.wav", 1},
    {"Audio/Ambient/Market10.wav", 1},
    {"Audio/Ambient/Market11.wav", 1},
    {"Audio/Ambient/Market12.wav", 1},
    {"Audio/Ambient/Market13.wav", 1},
    {"Audio/Ambient/Market14.wav", 1},
    {"Audio/Ambient/Market15.wav", 1},
    {"Audio/Ambient/Market16.wav", 1},
    {"Audio/Ambient/Market_ambience_example.wav", 1},
    {"Audio/Ambient/Market_ambience.wav", 1},
    {"Audio/Ambient/Work1.wav", 1},
    {"Audio/Ambient/Work2.wav", 1},
    {"Audio/Ambient/Saw1.wav", 1},
    {"Audio/Ambient/Saw2.wav", 1},
    {"Audio/Ambient/Hammer1.wav", 1},
    {"Audio/Ambient/Hammer2.wav", 1},
    {"Audio/Ambient/Hammering.wav", 1},
    {"Audio/Ambient/Chop1.wav", 1},
    {"Audio/Ambient/Creak1.wav", 1},
    {"Audio/Ambient/Creak2.wav", 1},
    {"Audio/Ambient/Creak3.wav", 1},
    {"Audio/Ambient/Seagull1_1.wav", 1},
    {"Audio/Ambient/Seagull1_3.wav", 1},
    {"Audio/Ambient/Tavern1.wav", 1},
    {"Audio/Ambient/Tavern2.wav", 1},
    {},
};

// Only index 0 exists; index 1 already lands on the terminator.
SoundGroup gCoinSounds[] = {
    {"Audio/Effects/Coins3.wav", 1},
    {},
};

// Collision3.wav is also in the battle table; each table caches its own samples on load, so the
// two are independent voices.
SoundGroup gSailingSounds[] = {
    {"Audio/Ambient/sails1.wav", 1},
    {"Audio/Ambient/sails2.wav", 1},
    {"Audio/Ambient/sails3.wav", 1},
    {"Audio/Effects/Collision3.wav", 1},
    {},
};

// The arrays decay to pointers to their first group, and this order must match the header's.
const std::array<SoundGroup*, 5> kEffectTables = {gUiSounds, gBattleSounds, gTownSounds, gCoinSounds, gSailingSounds};
