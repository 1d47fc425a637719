#pragma once
// Animation playback: the small state every animated thing holds, stepped once per tick.
#include <cstdint>

#include "engine/gfx/anim_bank.h"

// Player flags. The low 16 bits are the animation's node flags when it started.
constexpr int32_t ANIM_PLAYER_BACKWARDS = 0x20;
constexpr int32_t ANIM_PLAYER_END = 0x20000;  // an end was reached in the last step
constexpr int32_t ANIM_PLAYER_PLAYING = 0x40000;

struct AnimPlayer {
    AnimNode* anim = nullptr;
    AnimNode* frame = nullptr;  // a child of the animation
    int32_t multiplier = 0;     // the animation's ticks, drawn once per start when random
    int32_t flags = 0;
    int32_t ticksLeft = 0;  // on the current frame
};

// Starts animation n; a start of the animation already playing changes nothing. False (the player
// unchanged) without a bank, for a number out of range or for an animation without frames.
bool Anim_Start(AnimPlayer& player, AnimBank* bank, int32_t n);
// As Anim_Start, beginning at frame index (clamped as by Anim_SetFrame).
bool Anim_StartAtFrame(AnimPlayer& player, AnimBank* bank, int32_t n, int32_t frame);
void Anim_StartAtFirstFrame(AnimPlayer& player, AnimBank* bank, int32_t n);
void Anim_StartAtFrameFlags(AnimPlayer& player, AnimBank* bank, int32_t n, int32_t frame);
// Makes frame index of animation n current: negative means the first, past the end the last.
void Anim_SetFrame(AnimPlayer& player, AnimBank* bank, int32_t n, int32_t frame);
// Makes the frame current and gives it its ticks (times the player's multiplier).
void Anim_SetFrameNode(AnimPlayer& player, AnimNode* frame);
// One tick of playback; the player's flags afterwards.
int32_t Anim_Step(AnimPlayer& player);
// The current frame's tag; 0 without player or frame.
int32_t Anim_CurrentFrameTag(const AnimPlayer* player);
