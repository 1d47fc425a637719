#pragma once
// The demo battle screen's effect banks, drawn by our own code: "gfx/bs/main" (water, wind arrow,
// fire, gun smoke, splashes, shot blasts, a scorch, sinking debris, boats and birds at the numbers
// the battle plays them) and "gfx/bs/smoke" (the three stages of a smoke cloud).
#include <cstdint>
#include <vector>

// Animations of "gfx/bs/main.anb" by what plays them; each animation's tag is its number, so that
// the debris (tags from 68) falls back into the sea as a splash.
constexpr int32_t kDemoFxWater = 0;
constexpr int32_t kDemoFxFire = 3;       // and 4
constexpr int32_t kDemoFxGunSmoke = 18;  // + the bearing's sector of 16
constexpr int32_t kDemoFxSplash = 34;    // 34..36
constexpr int32_t kDemoFxBlast = 37;     // 37..66, on a hit ship
constexpr int32_t kDemoFxScorch = 68;
constexpr int32_t kDemoFxDebris = 71;      // 71..89
constexpr int32_t kDemoFxGoldBoat = 88;    // 88..92, also the still effects
constexpr int32_t kDemoFxPlayerBoat = 93;  // 93..96
constexpr int32_t kDemoFxBird = 98;        // 98..115
constexpr int32_t kDemoFxEnemyBoat = 132;  // 132..136
constexpr int32_t kDemoFxMainAnims = 137;
// "gfx/bs/smoke.anb": rising 8..10, drifting 11..13 (looping), fading 14..16.
constexpr int32_t kDemoSmokeFirst = 8;
constexpr int32_t kDemoSmokeAnims = 17;

std::vector<uint8_t> DemoBattle_MainSprites();
std::vector<uint8_t> DemoBattle_MainAnims();
std::vector<uint8_t> DemoBattle_SmokeSprites();
std::vector<uint8_t> DemoBattle_SmokeAnims();
