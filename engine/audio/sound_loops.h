#pragma once
// Four streamed loops heard from a place: the ambience of a town's buildings on the battle screen
// (levelled and panned from where they stand) and the sails on the sea map (unplaced).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/gfx/math.h"

struct SoundLoopSlot {
    int32_t streamId = -1;  // -1 while free; busy while its stream plays
    int32_t x = 0;
    int32_t y = 0;
    const void* object = nullptr;  // the world object followed, or null
    int32_t range = 0;             // screen pixels at which it falls silent; 0 when unplaced
};

constexpr size_t kLoopSlotCount = 4;
extern std::array<SoundLoopSlot, kLoopSlotCount> gSoundLoops;

// Starts a loop in the first free slot (none free: nothing). It is placed when a point and a
// range are given on the battle screen with its view; a silent placed loop is not started.
void Snd_PlayLoopAt(const void* object, std::string_view path, const MathPoint* point, int32_t range, bool loop);
// Re-levels and re-pans the playing loops; off the battle screen it stops them.
void Snd_UpdateLoops();
void Snd_StopAllLoops();
void Snd_ForgetLoopObject(const void* object);
