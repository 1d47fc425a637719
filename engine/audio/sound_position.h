#pragma once
// Where a sound is heard from: the loudness and pan of a point relative to the listener. On the
// sailing and battle screens a world point is heard from the centre of the view; a screen point,
// or any point on another screen, from the centre of the screen.
#include <cstdint>

struct SoundListener {
    int64_t x = 0;
    int64_t y = 0;
    int64_t range = 0;     // the distance at which a sound falls silent
    int64_t panScale = 0;  // the horizontal offset that pans by 5,000
};

SoundListener Snd_ListenerFor(bool screenCoords);
// Volume 255 at the listener falling linearly to 0 at the range; pan |dx| x 5,000 / scale,
// negative left of the listener (unclamped: callers keep it within -4,999..4,999).
void Snd_PanVolumeAt(int32_t x, int32_t y, uint8_t* outVolume, int32_t* outPan, bool screenCoords);
// The pan callers hand to the device.
int32_t Snd_ClampPan(int64_t pan);
