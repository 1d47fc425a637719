#pragma once
// What the sound layer needs to know of the screens and the world, reached through routines the
// game installs (the engine knows nothing of the game). A routine left null gives the default
// named beside it.
#include <cstdint>
#include <optional>

#include "engine/gfx/math.h"
#include "engine/platform/surface.h"

enum class SoundScene { Other, Sailing, Battle };

struct SoundWorld {
    bool (*audioEnabled)() = nullptr;                                // the player's audio option; on
    SoundScene (*scene)() = nullptr;                                 // the current screen; Other
    bool (*displaySize)(int32_t* width, int32_t* height) = nullptr;  // false: no display
    void (*camera)(int32_t* x, int32_t* y) = nullptr;                // the camera's world point; 0, 0
    bool (*worldToScreen)(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY) = nullptr;
    bool (*battleView)(ClipRect* rect) = nullptr;  // the battle view element; none
    bool (*objectPosition)(const void* object, int32_t* x, int32_t* y) = nullptr;
    bool (*objectSilencesLoop)(const void* object) = nullptr;  // a damaged building; false
};
extern SoundWorld gSoundWorld;

constexpr int32_t kDefaultScreenWidth = 800;
constexpr int32_t kDefaultScreenHeight = 600;

bool SndWorld_AudioEnabled();
SoundScene SndWorld_Scene();
bool SndWorld_HasDisplay();
// The display's size, or 800 x 600 without a display.
MathPoint SndWorld_ScreenSize();
MathPoint SndWorld_Camera();
std::optional<MathPoint> SndWorld_ToScreen(int32_t x, int32_t y);
std::optional<ClipRect> SndWorld_BattleView();
std::optional<MathPoint> SndWorld_ObjectPosition(const void* object);
bool SndWorld_SilencesLoop(const void* object);
