/*
 * Reads the world through the routines the game installs in gSoundWorld. Each routine is checked
 * for null before it is called. A missing routine, or one that answers false, yields the default
 * instead.
 */
#include "engine/audio/sound_world.h"

SoundWorld gSoundWorld;

// With no routine installed, audio counts as enabled.
bool SndWorld_AudioEnabled() { return !gSoundWorld.audioEnabled || gSoundWorld.audioEnabled(); }

SoundScene SndWorld_Scene() { return gSoundWorld.scene ? gSoundWorld.scene() : SoundScene::Other; }

bool SndWorld_HasDisplay() {
    // The size is thrown away; only whether a display answers matters.
    int32_t width = 0;
    int32_t height = 0;
    return gSoundWorld.displaySize && gSoundWorld.displaySize(&width, &height);
}

MathPoint SndWorld_ScreenSize() {
    MathPoint size{kDefaultScreenWidth, kDefaultScreenHeight};
    if (gSoundWorld.displaySize && gSoundWorld.displaySize(&size.x, &size.y)) return size;
    // The defaults are returned anew rather than `size`, since a routine that answered false may
    // have written partial values into it.
    return {kDefaultScreenWidth, kDefaultScreenHeight};
}

MathPoint SndWorld_Camera() {
    MathPoint camera;
    if (gSoundWorld.camera) gSoundWorld.camera(&camera.x, &camera.y);
    return camera;
}

std::optional<MathPoint> SndWorld_ToScreen(int32_t x, int32_t y) {
    MathPoint screen;
    if (!gSoundWorld.worldToScreen || !gSoundWorld.worldToScreen(x, y, &screen.x, &screen.y)) return std::nullopt;
    return screen;
}

std::optional<ClipRect> SndWorld_BattleView() {
    ClipRect rect;
    if (!gSoundWorld.battleView || !gSoundWorld.battleView(&rect)) return std::nullopt;
    return rect;
}

std::optional<MathPoint> SndWorld_ObjectPosition(const void* object) {
    MathPoint at;
    // A null object gives nullopt without the routine being called.
    if (!object || !gSoundWorld.objectPosition || !gSoundWorld.objectPosition(object, &at.x, &at.y))
        return std::nullopt;
    return at;
}

bool SndWorld_SilencesLoop(const void* object) {
    return object && gSoundWorld.objectSilencesLoop && gSoundWorld.objectSilencesLoop(object);
}
