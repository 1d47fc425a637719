/*
 * Keeps the five 200-byte flag-box records in one flat byte image, addressed as box*200 plus a
 * field offset. Words are copied with memcpy, so no alignment is needed. The live animation
 * players and sound sources sit beside it in gFlagBoxLive. Sail_FlagBoxSaveImage copies the image
 * and rewrites each box's animation, object, sound and reserved bytes from the live state.
 * Sail_RestoreFlagBoxes reads those numbers back once gSailFlagBoxes has been loaded.
 */
#include "seamap/sea_screen_state.h"

#include <cstring>

#include "engine/core/wire.h"

FlagBoxImage gSailFlagBoxes{};
std::array<FlagBoxLive, kSailFlagBoxCount> gFlagBoxLive{};

// Widths 4+20+4+4+4+4+4+4+24+128 add up to 200, so the rows cover offsets 0 to 200 of a record
// with no gap.
const std::array<FlagBoxField_Row, 10> kFlagBoxFields = {{
    {"stripFrame", FLAGBOX_STRIP_FRAME, 4},
    {"anim", FLAGBOX_ANIM, 20},
    {"stripWidth", FLAGBOX_STRIP_WIDTH, 4},
    {"hoist", FLAGBOX_HOIST, 4},
    {"object", FLAGBOX_OBJECT, 4},
    {"scroll", FLAGBOX_SCROLL, 4},
    {"pending", FLAGBOX_PENDING, 4},
    {"current", FLAGBOX_CURRENT, 4},
    {"sound", FLAGBOX_SOUND, 24},
    {"reserved", FLAGBOX_RESERVED, 128},
}};

namespace {
// No range check is made: box must be 0..4, and the bytes read or written must end within the
// 200-byte record.
uint8_t* At(FlagBoxImage& image, int box, uint32_t offset) {
    return image.data() + static_cast<size_t>(box) * kSailFlagBoxSize + offset;
}

// Gives the node's position in the bank's node array, or -1 when either pointer is null or the
// node lies outside that array.
int32_t AnimIndexIn(const AnimBank* bank, const AnimNode* anim) {
    if (!bank || !anim || anim < bank->nodes.data() || anim >= bank->nodes.data() + bank->nodes.size()) return -1;
    return static_cast<int32_t>(anim - bank->nodes.data());
}

int32_t FrameIndexIn(const AnimNode* anim, const AnimNode* frame) {
    // Gives the frame's position among anim's children, or -1 when it falls outside
    // 0..childCount-1.
    if (!anim || !frame || !anim->firstChild) return -1;
    const ptrdiff_t index = frame - anim->firstChild;
    return index >= 0 && index < anim->childCount ? static_cast<int32_t>(index) : -1;
}

void PutWord(FlagBoxImage& image, int box, uint32_t offset, int32_t value) {
    std::memcpy(At(image, box, offset), &value, sizeof value);
}
}  // namespace

int32_t Sail_FlagBoxWord(int box, FlagBoxField field) {
    int32_t value = 0;
    std::memcpy(&value, At(gSailFlagBoxes, box, field), sizeof value);
    return value;
}

void Sail_SetFlagBoxWord(int box, FlagBoxField field, int32_t value) { PutWord(gSailFlagBoxes, box, field, value); }

int32_t Sail_FlagBoxPending(int box) { return Sail_FlagBoxWord(box, FLAGBOX_PENDING); }

void Sail_SetFlagBoxPending(int box, int32_t value) { Sail_SetFlagBoxWord(box, FLAGBOX_PENDING, value); }

FlagBoxImage Sail_FlagBoxSaveImage() {
    FlagBoxImage image = gSailFlagBoxes;
    for (int box = 0; box < static_cast<int>(kSailFlagBoxCount); ++box) {
        const FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
        const AnimBank* bank = live.anim.anim ? Anim_FindBank(live.anim.anim) : nullptr;
        // Written at offsets 0, 4, 8, 12, 16 and 20: zero for the strip frame, then the animation
        // index, frame index, multiplier, flags and ticks left, which fill the 20-byte
        // FLAGBOX_ANIM field.
        const int32_t words[] = {0,
                                 AnimIndexIn(bank, live.anim.anim),
                                 FrameIndexIn(live.anim.anim, live.anim.frame),
                                 live.anim.multiplier,
                                 live.anim.flags,
                                 live.anim.ticksLeft};
        for (size_t i = 0; i < std::size(words); ++i) PutWord(image, box, static_cast<uint32_t>(4 * i), words[i]);
        PutWord(image, box, FLAGBOX_OBJECT, -1);
        // Lands at offsets 48..68: x, y and volume, zeros at 60 and 64, and the group at 68, where
        // the restore reads it back.
        const int32_t sound[] = {live.sound.x, live.sound.y, live.sound.volume, 0, 0, live.sound.group};
        for (size_t i = 0; i < std::size(sound); ++i)
            PutWord(image, box, FLAGBOX_SOUND + static_cast<uint32_t>(4 * i), sound[i]);
        // Clears the 128 reserved bytes, offsets 72..199.
        std::memset(At(image, box, FLAGBOX_RESERVED), 0, kSailFlagBoxSize - FLAGBOX_RESERVED);
    }
    return image;
}

void Sail_RestoreFlagBoxes(AnimBank* flags) {
    for (int box = 0; box < static_cast<int>(kSailFlagBoxCount); ++box) {
        FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
        // Resets the player and sound before any field is read.
        live = {};
        const int32_t anim = Sail_FlagBoxWord(box, FLAGBOX_ANIM);
        // The frame index sits at offset 8, just after the animation index, as
        // Sail_FlagBoxSaveImage wrote it.
        const int32_t frame = Sail_FlagBoxWord(box, static_cast<FlagBoxField>(FLAGBOX_ANIM + 4));
        // A -1 left by a missing animation or frame, or a null bank, keeps the reset player.
        if (flags && anim >= 0 && frame >= 0) Anim_StartAtFrame(live.anim, flags, anim, frame);
        live.sound.x = Sail_FlagBoxWord(box, FLAGBOX_SOUND);
        live.sound.y = Sail_FlagBoxWord(box, static_cast<FlagBoxField>(FLAGBOX_SOUND + 4));
        // The volume at offset 56 is not read back, so the sound keeps its reset volume.
        live.sound.group = Sail_FlagBoxWord(box, static_cast<FlagBoxField>(FLAGBOX_SOUND + 20));
        Sail_SetFlagBoxWord(box, FLAGBOX_STRIP_FRAME, 0);
        // The strip frame and object slots of the stored image become 0, not the -1 the save
        // wrote.
        Sail_SetFlagBoxWord(box, FLAGBOX_OBJECT, 0);
    }
}
