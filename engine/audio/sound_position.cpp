/*
 * Turns a point into a volume and a pan for the device. Snd_ListenerFor picks the listener's
 * position from the scene and the camera, along with the range at which sound dies away and the
 * pan scale. Snd_PanVolumeAt measures the point against that listener, and Snd_ClampPan bounds a
 * pan before it reaches the device.
 */
#include "engine/audio/sound_position.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/sound_world.h"
#include "engine/core/saturate.h"
#include "engine/gfx/math.h"

namespace {
constexpr int64_t kSailingOffset = 696320;
constexpr int64_t kSailingRange = 1146880;
constexpr int64_t kSailingPanScale = 737280;
constexpr int64_t kBattleOffsetX = 4768;
constexpr int64_t kBattleOffsetY = 13776;
constexpr int64_t kBattleRange = 20480;
constexpr int64_t kMaxPan = 4999;
}  // namespace

SoundListener Snd_ListenerFor(bool screenCoords) {
    // Screen coordinates force the Other case, so the listener sits at the screen centre whatever
    // the scene.
    SoundScene scene = screenCoords ? SoundScene::Other : SndWorld_Scene();
    MathPoint camera = SndWorld_Camera();
    if (scene == SoundScene::Sailing)
        return {camera.x + kSailingOffset, camera.y + kSailingOffset, kSailingRange, kSailingPanScale};
    if (scene == SoundScene::Battle)
        return {camera.x + kBattleOffsetX, camera.y + kBattleOffsetY, kBattleRange, kBattleRange};
    MathPoint size = SndWorld_ScreenSize();
    // Range is twice the height and the pan scale twice the width: 800 x 600 gives a centre of
    // 400, 300, a range of 1,200 and a scale of 1,600.
    return {size.x / 2, size.y / 2, 2 * static_cast<int64_t>(size.y), 2 * static_cast<int64_t>(size.x)};
}

void Snd_PanVolumeAt(int32_t x, int32_t y, uint8_t* outVolume, int32_t* outPan, bool screenCoords) {
    SoundListener listener = Snd_ListenerFor(screenCoords);
    int64_t dx = x - listener.x;
    // The listener point is 64-bit (camera plus offset), so it is saturated to 32 bits before
    // measuring.
    int64_t distance = Math_ApproxDistance(Sat_I32(listener.x), Sat_I32(listener.y), x, y);
    // The offset times 5,000 passes 32 bits on the sailing screen.
    int64_t pan = std::llabs(dx) * 5000 / std::max<int64_t>(listener.panScale, 1);
    // Linear fall-off: with range 1,200 and distance 300, 255 x 900 / 1,200 = 191. At or past the
    // range, or with a range of 0, the volume is 0 and nothing is divided.
    int64_t volume = distance < listener.range ? 255 * (listener.range - distance) / listener.range : 0;
    if (outPan) *outPan = Sat_I32(dx < 0 ? -pan : pan);
    if (outVolume) *outVolume = static_cast<uint8_t>(volume);
}

// Bounds the pan to -4,999..4,999, so 6,000 becomes 4,999.
int32_t Snd_ClampPan(int64_t pan) { return static_cast<int32_t>(std::clamp(pan, -kMaxPan, kMaxPan)); }
