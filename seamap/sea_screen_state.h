#pragma once
// The sailing screen's flag boxes: five 200-byte records, kept as the saved game carries them and
// read and written by field, and beside them what only lives while the screen runs (the flag's
// animation player and the halyard's sound source).
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/sound_effects.h"
#include "engine/gfx/anim_player.h"

constexpr size_t kSailFlagBoxSize = 200;
constexpr size_t kSailFlagBoxCount = 5;
constexpr int32_t kFlagNone = -1;
constexpr int32_t kFlagLower = -2;

using FlagBoxImage = std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount>;
extern FlagBoxImage gSailFlagBoxes;

// The fields of a record, by offset.
enum FlagBoxField : uint32_t {
    FLAGBOX_STRIP_FRAME = 0,  // the wind band's strip frame + 1, 0 none (saved 0)
    FLAGBOX_ANIM = 4,         // the flag's animation player, 20 bytes (saved as numbers)
    FLAGBOX_STRIP_WIDTH = 24,
    FLAGBOX_HOIST = 28,   // how far the flag is raised, 0..50 pixels
    FLAGBOX_OBJECT = 32,  // a world object, none here (saved -1)
    FLAGBOX_SCROLL = 36,
    FLAGBOX_PENDING = 40,  // 0..11 a flag animation, -1 nothing, -2 lower the flag
    FLAGBOX_CURRENT = 44,  // the flag animation shown, -1 none
    FLAGBOX_SOUND = 48,    // the halyard: x, y, volume, voice and table (saved 0), group
    FLAGBOX_RESERVED = 72,
};

struct FlagBoxField_Row {
    const char* name;
    uint32_t offset;
    uint32_t width;
};
extern const std::array<FlagBoxField_Row, 10> kFlagBoxFields;

// What a box holds only while the screen runs.
struct FlagBoxLive {
    AnimPlayer anim;
    AmbientSound sound;
};
extern std::array<FlagBoxLive, kSailFlagBoxCount> gFlagBoxLive;

int32_t Sail_FlagBoxWord(int box, FlagBoxField field);
void Sail_SetFlagBoxWord(int box, FlagBoxField field, int32_t value);
// The flag a box shows next: 0..11 a flag animation, -1 nothing pending, -2 lower the flag.
int32_t Sail_FlagBoxPending(int box);
void Sail_SetFlagBoxPending(int box, int32_t value);
// The records as a saved game holds them: the live animation as its numbers in the flag bank,
// the sound's place, volume and group, pointers and the strip frame as 0, the object as -1.
FlagBoxImage Sail_FlagBoxSaveImage();
// After a load into gSailFlagBoxes: the flags restart from their saved numbers in the flag bank,
// the sounds are silent until the boxes start them again.
void Sail_RestoreFlagBoxes(AnimBank* flags);
