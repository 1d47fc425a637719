#pragma once
// How a town building looks and sounds on the battle screen: its draw routine (Bldg_Draw, declared
// with the callback routines) picks the pictures of its parts by damage, wall breaks and fort-tower
// parts, and lays the shared fire, the collapse and the part animations over them; its ambient
// loop gives the town its background noise while it stands.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct Building;

// A type's ambient loop: its base delay between two loops (in rounds of 32 frames) and the
// samples one of which plays, numbers into the ambient sample names.
constexpr size_t kAmbientMaxSamples = 4;
struct AmbientLoopRow {
    int16_t mark = -1;  // -1: the type makes no sound
    int16_t baseDelay = 0;
    uint8_t sampleCount = 0;
    std::array<int16_t, kAmbientMaxSamples> samples{};
};
// The type's row; a type outside 0..186 makes no sound.
const AmbientLoopRow& Bldg_AmbientRow(int type);
// The sample's file name in "Audio/Ambient"; null for a number outside the table.
const char* Bldg_AmbientSampleName(int16_t sample);

// Counts the building's ambient delay down and, when it has run out, picks the loop it plays now:
// its path, or empty when it plays none (no sound for its type, damaged, destroyed, a market stall
// of a bombarded town, still waiting, or off the screen's wide window).
std::string Bldg_NextAmbientPath(Building* building);
// Every 32 frames of its tick: starts the loop Bldg_NextAmbientPath picks, heard from the building.
void Bldg_PlayAmbient(Building* building);
