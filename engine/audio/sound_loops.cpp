/*
 * Keeps four slots of streamed loops. Snd_PlayLoopAt takes the first slot whose stream is absent
 * or no longer playing, stops whatever the slot still held, and starts the new stream. A placed
 * loop gets its pan and level from MixAt; an unplaced one gets a fixed level from the loops
 * volume. Snd_UpdateLoops moves each followed slot to its object and mixes it again.
 * Snd_ForgetLoopObject clears those pointers, so no slot passes a gone object to the world
 * queries.
 */
#include "engine/audio/sound_loops.h"

#include <algorithm>
#include <optional>

#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_position.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/volumes.h"

// A slot counts as in use only while its streamId names a stream that still plays.
std::array<SoundLoopSlot, kLoopSlotCount> gSoundLoops;

namespace {
// The listening point sits this far right of, and below, the middle of the battle view.
constexpr int32_t kViewOffsetX = 100;
constexpr int32_t kViewOffsetY = 200;
// Levels run from 0 (silent) up to kFullLevel - 1, because the clamp keeps even a point at
// distance 0 just below full.
constexpr int64_t kFullLevel = 5000;

struct LoopMix {
    int32_t pan = 0;
    int64_t tableIndex = 0;
};

void FreeSlot(SoundLoopSlot& slot) {
    if (slot.streamId != -1) Snd_StopStream(slot.streamId);
    slot.streamId = -1;
    slot.object = nullptr;
}

// Level and pan of a world point heard from the middle of the battle view; none when the view
// or the point's place on the screen is unknown.
std::optional<LoopMix> MixAt(int32_t x, int32_t y, int32_t range) {
    std::optional<ClipRect> view = SndWorld_BattleView();
    std::optional<MathPoint> screen = SndWorld_ToScreen(x, y);
    if (!view || !screen || range <= 0) return std::nullopt;
    int64_t cx = view->left + (view->right - view->left) / 2 + kViewOffsetX;
    int64_t cy = view->top + (view->bottom - view->top) / 2 + kViewOffsetY;
    int64_t d = Math_Distance(static_cast<int32_t>(cx), static_cast<int32_t>(cy), screen->x, screen->y);
    // Each pixel of distance takes kFullLevel / range off the level. With range 500 that is 10 per
    // pixel, so a point 200 pixels away has level 3000 and one 500 or more away has 0.
    int64_t level = std::clamp<int64_t>(kFullLevel - d * (kFullLevel / range), 0, kFullLevel - 1);
    // The pan grows by 10000 / (4 * range) per pixel right of the centre. Range 500 gives 5 per
    // pixel, so a point 100 pixels right is 500 before Snd_ClampPan.
    int64_t pan = (10000 / (4 * static_cast<int64_t>(range))) * (screen->x - cx);
    uint32_t loops = std::min(gVolumes[VOLUME_LOOPS].current, kMaxVolume);
    // The loops volume is capped first. The table index is half of it, scaled by level / 5000:
    // volume 200 at level 3000 gives 100 * 0.6 = 60.
    return LoopMix{Snd_ClampPan(pan), static_cast<int64_t>((loops / 2) * 0.0002 * static_cast<double>(level))};
}

// A slot whose stream has ended still holds its id. It counts as free, and both paths of
// Snd_PlayLoopAt stop that old stream through FreeSlot before reusing the slot.
SoundLoopSlot* FreeSlotForNewLoop() {
    for (SoundLoopSlot& slot : gSoundLoops)
        if (slot.streamId == -1 || !Snd_IsStreamPlaying(slot.streamId)) return &slot;
    return nullptr;
}

void StartInSlot(SoundLoopSlot& slot, std::string_view path, bool loop, int32_t pan, int16_t attenuation) {
    SoundParams params{0, pan, attenuation};
    uint32_t selector = SND_PAN | SND_VOLUME | (loop ? SND_LOOP : 0);
    // Snd_PlayStream writes the id only on success, so a failed start must mark the slot free
    // here.
    if (!Snd_PlayStream(path, &slot.streamId, selector, &params)) slot.streamId = -1;
}

bool Placed(const MathPoint* point, int32_t range) {
    return point && range > 0 && SndWorld_Scene() == SoundScene::Battle && SndWorld_BattleView();
}

void UpdateSlot(SoundLoopSlot& slot) {
    // Leaving the battle screen stops every loop, placed or not.
    if (SndWorld_Scene() != SoundScene::Battle) return FreeSlot(slot);
    if (slot.object) {
        if (SndWorld_SilencesLoop(slot.object)) return FreeSlot(slot);
        // When the object's position is unknown, the slot keeps its last position.
        if (std::optional<MathPoint> at = SndWorld_ObjectPosition(slot.object)) {
            slot.x = at->x;
            slot.y = at->y;
        }
    }
    std::optional<LoopMix> mix = MixAt(slot.x, slot.y, slot.range);
    // An unplaced slot has range 0, so MixAt gives no mix and the stream keeps the pan and volume
    // it started with.
    if (!mix) return;
    SoundParams params{0, mix->pan, Snd_TableAttenuation(mix->tableIndex)};
    Snd_SetStreamParams(slot.streamId, SND_PAN | SND_VOLUME, params);
}
}  // namespace

void Snd_PlayLoopAt(const void* object, std::string_view path, const MathPoint* point, int32_t range, bool loop) {
    if (!Snd_AudioOn()) return;
    SoundLoopSlot* slot = FreeSlotForNewLoop();
    if (!slot) return;
    if (Placed(point, range)) {
        // The mix is taken first, but the slot is freed either way, so even a silent placed loop
        // clears what the slot held.
        std::optional<LoopMix> mix = MixAt(point->x, point->y, range);
        FreeSlot(*slot);
        // Level 0, or a loops volume below 2 (which halves to 0), starts nothing.
        if (!mix || mix->tableIndex <= 0) return;
        StartInSlot(*slot, path, loop, mix->pan, Snd_TableAttenuation(mix->tableIndex));
        // The followed object's own position, when known, wins over the given point for later
        // updates.
        MathPoint at = SndWorld_ObjectPosition(object).value_or(*point);
        *slot = {slot->streamId, at.x, at.y, object, range};
        return;
    }
    FreeSlot(*slot);
    // Unplaced loops play centred at the loops volume, and no later update changes their level.
    uint32_t loops = gVolumes[VOLUME_LOOPS].current;
    if (loops == 0) return;
    StartInSlot(*slot, path, loop, 0, Snd_VolumeAttenuation(loops));
    MathPoint at = point ? *point : MathPoint{};
    *slot = {slot->streamId, at.x, at.y, nullptr, 0};
}

void Snd_UpdateLoops() {
    if (!Snd_AudioOn()) return;
    for (SoundLoopSlot& slot : gSoundLoops)
        if (slot.streamId != -1 && Snd_IsStreamPlaying(slot.streamId)) UpdateSlot(slot);
}

void Snd_StopAllLoops() {
    for (SoundLoopSlot& slot : gSoundLoops) FreeSlot(slot);
}

void Snd_ForgetLoopObject(const void* object) {
    // Each slot that followed the object keeps playing at the object's last position.
    if (!object) return;
    for (SoundLoopSlot& slot : gSoundLoops)
        if (slot.object == object) slot.object = nullptr;
}
