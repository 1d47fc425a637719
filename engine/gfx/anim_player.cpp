/*
 * Plays one animation by walking the ring of its frame children. Starting records the animation, a
 * tick multiplier and flags copied from the animation node. Each Anim_Step then counts ticksLeft
 * down and, when it reaches zero, moves to the next or previous frame. At either end of the ring,
 * the copied loop and bounce flags decide whether playback wraps, turns round or stops.
 * Anim_SetFrameNode is the one place a frame's duration is set: the frame's ticks (drawn at random
 * when flagged) times the multiplier.
 */
#include "engine/gfx/anim_player.h"

#include <algorithm>
#include <limits>

#include "engine/core/random.h"

namespace {
AnimNode* PlayableAnimation(AnimBank* bank, int32_t n) {
    if (!bank || n < 0 || n >= bank->animCount) return nullptr;
    AnimNode* anim = &bank->nodes[static_cast<size_t>(n)];
    // An animation without frames is refused, because the steppers dereference firstChild and its
    // prev link.
    return anim->childCount > 0 ? anim : nullptr;
}

// A random node's ticks are a maximum; a non-positive maximum is taken as it stands.
int32_t DrawTicks(const AnimNode& node) {
    // For example, ticks 5 gives Rand_Next() % 5 + 1.
    if ((node.flags & ANIM_RANDOM) && node.ticks > 0) return Rand_Next() % node.ticks + 1;
    return node.ticks;
}

void Begin(AnimPlayer& player, AnimNode* anim) {
    player.anim = anim;
    // The multiplier is drawn once per start and then applies to every frame until the next start.
    player.multiplier = DrawTicks(*anim);
}

int32_t StartFlags(const AnimNode& anim) {
    // LOOP, BOUNCE and FROM_END are kept from the node because the steppers read them from the
    // player's flags. The direction bit is cleared so that only ANIM_FROM_END sets it.
    int32_t flags = (anim.flags & ~ANIM_PLAYER_BACKWARDS) | ANIM_PLAYER_PLAYING;
    if (anim.flags & ANIM_FROM_END) flags |= ANIM_PLAYER_BACKWARDS;
    return flags;
}

// Callers start their animation again on every tick: a start of the one playing changes nothing,
// so a looping animation keeps its loop and its place.
bool AlreadyPlaying(const AnimPlayer& player, const AnimNode* anim) {
    // A stopped player restarts even on the same animation.
    return player.anim == anim && (player.flags & ANIM_PLAYER_PLAYING);
}

void Stop(AnimPlayer& player) { player.flags &= ~ANIM_PLAYER_PLAYING; }

void Turn(AnimPlayer& player, AnimNode* frame, bool backwards, bool reportEnd) {
    if (backwards) {
        player.flags |= ANIM_PLAYER_BACKWARDS;
    } else {
        player.flags &= ~ANIM_PLAYER_BACKWARDS;
    }
    if (reportEnd) player.flags |= ANIM_PLAYER_END;
    Anim_SetFrameNode(player, frame);
}

void StepForward(AnimPlayer& player) {
    AnimNode* frame = player.frame;
    // Siblings form a ring, so the last frame is the first child's prev. Any other frame just
    // advances to its next.
    if (frame != player.anim->firstChild->prev) return Anim_SetFrameNode(player, frame->next);
    int32_t flags = player.flags;
    bool loop = flags & ANIM_LOOP;
    bool bounce = flags & ANIM_BOUNCE;
    // With loop and bounce, for frames A B C, the step from C goes to B running backwards, and END
    // is reported.
    if (loop && bounce) return Turn(player, frame->prev, true, true);
    // With loop only, the next link of the last frame wraps round to the first.
    if (loop) return Turn(player, frame->next, false, true);
    // Bounce without loop turns here only for a forward-started animation. It then stops at the
    // first frame, because StepBackward turns there only with ANIM_FROM_END; the animation plays
    // once there and back.
    if (!(flags & ANIM_FROM_END) && bounce) return Turn(player, frame->prev, true, false);
    Stop(player);
}

void StepBackward(AnimPlayer& player) {
    AnimNode* frame = player.frame;
    if (frame != player.anim->firstChild) return Anim_SetFrameNode(player, frame->prev);
    int32_t flags = player.flags;
    bool loop = flags & ANIM_LOOP;
    bool bounce = flags & ANIM_BOUNCE;
    if (loop && bounce) return Turn(player, frame->next, false, true);
    if (loop) return Turn(player, frame->prev, true, true);
    // This mirrors StepForward: a from-end bouncing animation turns at the first frame, then stops
    // when it reaches the last.
    if ((flags & ANIM_FROM_END) && bounce) return Turn(player, frame->next, false, false);
    Stop(player);
}
}  // namespace

bool Anim_Start(AnimPlayer& player, AnimBank* bank, int32_t n) {
    AnimNode* anim = PlayableAnimation(bank, n);
    if (!anim) return false;
    // Returns true with the player left unchanged, so the current frame and its remaining ticks
    // are kept.
    if (AlreadyPlaying(player, anim)) return true;
    Begin(player, anim);
    // The flags are replaced whole, which drops any END bit and the old direction.
    player.flags = StartFlags(*anim);
    bool fromEnd = anim->flags & ANIM_FROM_END;
    // An ANIM_FROM_END animation begins on its last frame, the first child's prev in the ring.
    Anim_SetFrameNode(player, fromEnd ? anim->firstChild->prev : anim->firstChild);
    return true;
}

bool Anim_StartAtFrame(AnimPlayer& player, AnimBank* bank, int32_t n, int32_t frame) {
    AnimNode* anim = PlayableAnimation(bank, n);
    if (!anim) return false;
    if (AlreadyPlaying(player, anim)) return true;
    Begin(player, anim);
    player.flags = StartFlags(*anim);
    // Anim_SetFrame clamps the index into the frame range and sets the frame's ticks from the new
    // multiplier.
    Anim_SetFrame(player, bank, n, frame);
    return true;
}

// The true/false result of the start is discarded.
void Anim_StartAtFirstFrame(AnimPlayer& player, AnimBank* bank, int32_t n) { Anim_StartAtFrame(player, bank, n, 0); }

void Anim_StartAtFrameFlags(AnimPlayer& player, AnimBank* bank, int32_t n, int32_t frame) {
    Anim_StartAtFrame(player, bank, n, frame);
}

void Anim_SetFrame(AnimPlayer& player, AnimBank* bank, int32_t n, int32_t frame) {
    AnimNode* anim = PlayableAnimation(bank, n);
    if (!anim) return;
    player.anim = anim;
    // For example, with 5 frames, frame 9 becomes 4 and frame -2 becomes 0.
    int32_t index = std::clamp(frame, 0, anim->childCount - 1);
    Anim_SetFrameNode(player, anim->firstChild + index);
}

void Anim_SetFrameNode(AnimPlayer& player, AnimNode* frame) {
    player.frame = frame;
    if (!frame) {
        player.ticksLeft = 0;
        return;
    }
    // A count at or below 0 moves on at the next step, as any non-positive count would.
    int64_t ticks = static_cast<int64_t>(DrawTicks(*frame)) * player.multiplier;
    // For example, ticks 3 with multiplier 2 gives 6. A negative product becomes 0, and one beyond
    // INT32_MAX is capped.
    player.ticksLeft = static_cast<int32_t>(std::clamp<int64_t>(ticks, 0, std::numeric_limits<int32_t>::max()));
}

int32_t Anim_Step(AnimPlayer& player) {
    // END is cleared at the start of every step, so it is seen only in the result of the step that
    // set it.
    player.flags &= ~ANIM_PLAYER_END;
    if (!(player.flags & ANIM_PLAYER_PLAYING)) return player.flags;
    // A player left without an animation or frame stops instead of dereferencing null.
    if (!player.anim || !player.frame || player.anim->childCount <= 0) {
        Stop(player);
        return player.flags;
    }
    // For example, with ticksLeft 6, steps one to five only count down and the sixth moves to
    // another frame; a count of 0 falls to -1 and moves on at once.
    if (--player.ticksLeft > 0) return player.flags;
    if (player.flags & ANIM_PLAYER_BACKWARDS) {
        StepBackward(player);
    } else {
        StepForward(player);
    }
    return player.flags;
}

int32_t Anim_CurrentFrameTag(const AnimPlayer* player) {
    if (!player || !player->frame) return 0;
    return player->frame->tag;
}
