#pragma once
// The five effect tables the screens load and free: the UI clicks (start-up to shutdown), the
// battle screen's, the port's town noises, the sea map's coins and the sailing screen's sails.
#include <array>

#include "engine/audio/sound_effects.h"

extern SoundGroup gUiSounds[];       // 5 groups
extern SoundGroup gBattleSounds[];   // 45 groups
extern SoundGroup gTownSounds[];     // 33 groups
extern SoundGroup gCoinSounds[];     // 1 group
extern SoundGroup gSailingSounds[];  // 4 groups

extern const std::array<SoundGroup*, 5> kEffectTables;
