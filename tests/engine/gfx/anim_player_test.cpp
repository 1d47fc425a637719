/*
 * Tests the animation player: starting, stepping, restarting and seeking on strips built by
 * AnimFixture_Strip, one animation whose frame i carries tag 100 + i. Play records the frame shown
 * after each step, and kStepCases pins that sequence for each mix of the loop, bounce and from-end
 * flags. Other tests check tick counts (frame ticks times the animation multiplier, or values
 * drawn from the seeded generator) and that a start on the animation already playing leaves the
 * player alone. They also check that a stopped animation restarts, that refused starts leave the
 * player untouched and that Anim_SetFrame clamps its index.
 */
#include "engine/gfx/anim_player.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "tests/engine/gfx/anim_fixture.h"

namespace {
// Strip frames are consecutive nodes after the animation's first child, so pointer difference
// gives the frame index.
int FrameIndex(const AnimBank& bank, const AnimPlayer& player) {
    return static_cast<int>(player.frame - bank.nodes[0].firstChild);
}

// The frame shown after each step: its index, then "e" when the step reported an end and "s"
// when the player has stopped.
std::string Play(AnimBank& bank, int steps) {
    AnimPlayer player;
    // The first entry is the frame Anim_Start chose, before any step.
    EXPECT_TRUE(Anim_Start(player, &bank, 0));
    std::string shown = std::to_string(FrameIndex(bank, player));
    for (int i = 0; i < steps; ++i) {
        int32_t flags = Anim_Step(player);
        // A step's return value must equal the player's flags after it.
        EXPECT_EQ(flags, player.flags);
        shown += " " + std::to_string(FrameIndex(bank, player));
        if (flags & ANIM_PLAYER_END) shown += "e";
        if (!(flags & ANIM_PLAYER_PLAYING)) shown += "s";
    }
    return shown;
}

struct StepCase {
    const char* name;
    uint16_t flags;
    int32_t frameTicks;
    int steps;
    const char* shown;
};

// With a loop and 2 ticks per frame, each frame shows for two steps and the wrap back to 0 reports
// an end. A run that does not loop stays on its last frame with the player stopped. A looping
// bounce reports an end on the step after each turn.
const StepCase kStepCases[] = {
    {"loop, 2 ticks a frame", ANIM_LOOP, 2, 8, "0 0 1 1 2 2 0e 0 1"},
    {"once", 0, 1, 4, "0 1 2 2s 2s"},
    {"bounce plays once each way", ANIM_BOUNCE, 1, 5, "0 1 2 1 0 0s"},
    {"looping bounce reports each turn", ANIM_LOOP | ANIM_BOUNCE, 1, 7, "0 1 2 1e 0 1e 2 1e"},
    {"from the end", ANIM_FROM_END, 1, 3, "2 1 0 0s"},
    {"from the end, looping", ANIM_FROM_END | ANIM_LOOP, 1, 4, "2 1 0 2e 1"},
    {"from the end, bounce", ANIM_FROM_END | ANIM_BOUNCE, 1, 5, "2 1 0 1 2 2s"},
    {"from the end, looping bounce", ANIM_FROM_END | ANIM_LOOP | ANIM_BOUNCE, 1, 5, "2 1 0 1e 2 1e"},
};

TEST(AnimPlayer, StepSequences) {
    for (const StepCase& c : kStepCases) {
        AnimBank bank;
        AnimFixture_Strip(bank, 3, c.frameTicks, 1, c.flags);
        EXPECT_EQ(Play(bank, c.steps), c.shown) << c.name;
    }
}

TEST(AnimPlayer, MultiplierScalesEveryFrame) {
    AnimBank bank;
    // Frames of 2 ticks in an animation of 3 ticks: each frame shows for 2 x 3 = 6 steps, as the
    // expected string shows.
    AnimFixture_Strip(bank, 2, 2, 3, ANIM_LOOP);
    EXPECT_EQ(Play(bank, 12), "0 0 0 0 0 0 1 1 1 1 1 1 0e");
}

TEST(AnimPlayer, RandomTicksAreDrawnFromTheGenerator) {
    AnimBank bank;
    AnimFixture_Strip(bank, 2, 7, 5, ANIM_RANDOM);
    // Both the animation node and frame 1 are random, so Anim_Start draws the multiplier in 1..5
    // from the animation's 5 ticks, then the frame ticks in 1..7 from the frame's 7.
    bank.nodes[1].flags = ANIM_RANDOM;
    Rand_Seed(1234);
    int32_t multiplier = Rand_Next() % 5 + 1;
    int32_t frameTicks = Rand_Next() % 7 + 1;
    // Reseeding makes Anim_Start draw the same two numbers in the same order as the predictions
    // above.
    Rand_Seed(1234);
    AnimPlayer player;
    ASSERT_TRUE(Anim_Start(player, &bank, 0));
    EXPECT_EQ(player.multiplier, multiplier);
    EXPECT_EQ(player.ticksLeft, frameTicks * multiplier);
}

TEST(AnimPlayer, RandomWithoutPositiveTicksDoesNotDivideByZero) {
    AnimBank bank;
    // With zero ticks on the random animation and frame, the start must not take a remainder by
    // zero; it leaves 0 ticks, and the next step moves on.
    AnimFixture_Strip(bank, 2, 0, 0, ANIM_RANDOM | ANIM_LOOP);
    bank.nodes[1].flags = ANIM_RANDOM;
    AnimPlayer player;
    ASSERT_TRUE(Anim_Start(player, &bank, 0));
    EXPECT_EQ(player.ticksLeft, 0);
    Anim_Step(player);
    EXPECT_EQ(FrameIndex(bank, player), 1);
}

TEST(AnimPlayer, StartingThePlayingAnimationChangesNothing) {
    AnimBank bank;
    AnimFixture_Strip(bank, 3, 2, 1, ANIM_LOOP | ANIM_BOUNCE);
    AnimPlayer player;
    ASSERT_TRUE(Anim_Start(player, &bank, 0));
    Anim_Step(player);
    Anim_Step(player);
    ASSERT_EQ(FrameIndex(bank, player), 1);
    Anim_Step(player);
    // The player is snapshotted mid-frame; neither start call below may change the frame, flags,
    // tick count or multiplier.
    const AnimPlayer before = player;
    EXPECT_TRUE(Anim_Start(player, &bank, 0));
    EXPECT_TRUE(Anim_StartAtFrame(player, &bank, 0, 2));
    EXPECT_EQ(player.frame, before.frame);
    EXPECT_EQ(player.flags, before.flags);
    EXPECT_EQ(player.ticksLeft, before.ticksLeft);
    EXPECT_EQ(player.multiplier, before.multiplier);
}

// Callers start their animation on every tick; a looping one keeps playing through it.
TEST(AnimPlayer, LoopRestartedEveryTickKeepsPlaying) {
    // Without a loop, the second step stops on frame 1. The next start sees a stopped player and
    // restarts at 0, so the pattern alternates between 1 and 1s.
    const std::pair<uint16_t, const char*> cases[] = {
        {ANIM_LOOP, "1 0e 1 0e 1 0e"},
        {ANIM_LOOP | ANIM_BOUNCE, "1 0e 1e 0e 1e 0e"},
        {0, "1 1s 1 1s 1 1s"},
    };
    for (auto [flags, expected] : cases) {
        AnimBank bank;
        AnimFixture_Strip(bank, 2, 1, 1, flags);
        AnimPlayer player;
        std::string shown;
        ASSERT_TRUE(Anim_Start(player, &bank, 0));
        for (int tick = 0; tick < 6; ++tick) {
            EXPECT_TRUE(Anim_Start(player, &bank, 0));
            int32_t result = Anim_Step(player);
            if (!shown.empty()) shown += " ";
            shown += std::to_string(FrameIndex(bank, player));
            if (result & ANIM_PLAYER_END) shown += "e";
            if (!(result & ANIM_PLAYER_PLAYING)) shown += "s";
        }
        EXPECT_EQ(shown, expected) << flags;
    }
}

TEST(AnimPlayer, StartingAStoppedAnimationRestartsIt) {
    AnimBank bank;
    AnimFixture_Strip(bank, 3, 1, 1, 0);
    AnimPlayer player;
    ASSERT_TRUE(Anim_Start(player, &bank, 0));
    for (int i = 0; i < 3; ++i) Anim_Step(player);
    ASSERT_FALSE(player.flags & ANIM_PLAYER_PLAYING);
    ASSERT_EQ(FrameIndex(bank, player), 2);
    // Restarting rewinds to frame 0, and the flags become exactly ANIM_PLAYER_PLAYING.
    EXPECT_TRUE(Anim_Start(player, &bank, 0));
    EXPECT_EQ(FrameIndex(bank, player), 0);
    EXPECT_EQ(player.flags, ANIM_PLAYER_PLAYING);
}

TEST(AnimPlayer, StartRefusesWhatCannotPlayAndLeavesThePlayer) {
    AnimBank bank;
    AnimFixture_Strip(bank, 2, 1, 1, 0);
    AnimBank empty;
    AnimFixture_Nodes(empty, 1);
    empty.animCount = 1;
    AnimPlayer player;
    // A marker value: every refused call below must leave it and the animation pointer as they
    // were.
    player.ticksLeft = 77;
    EXPECT_FALSE(Anim_Start(player, nullptr, 0));
    EXPECT_FALSE(Anim_Start(player, &bank, 1));
    EXPECT_FALSE(Anim_Start(player, &bank, -1));
    // This animation node has no children, so it has no frame to show.
    EXPECT_FALSE(Anim_Start(player, &empty, 0)) << "an animation without frames";
    EXPECT_FALSE(Anim_StartAtFrame(player, &bank, 1, 0));
    EXPECT_EQ(player.anim, nullptr);
    EXPECT_EQ(player.ticksLeft, 77);
}

TEST(AnimPlayer, SetFrameClampsTheIndex) {
    AnimBank bank;
    AnimFixture_Strip(bank, 4, 3, 2, 0);
    AnimPlayer player;
    player.multiplier = 2;
    // Indices are clamped to 0..3. Every case sets 3 frame ticks x multiplier 2 = 6 ticks left.
    const std::pair<int32_t, int> cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {99, 3}};
    for (auto [index, expected] : cases) {
        Anim_SetFrame(player, &bank, 0, index);
        EXPECT_EQ(player.anim, &bank.nodes[0]);
        EXPECT_EQ(FrameIndex(bank, player), expected) << index;
        EXPECT_EQ(player.ticksLeft, 6);
    }
}

TEST(AnimPlayer, StartAtFrameRunsBackwardsFromTheEndFlag) {
    AnimBank bank;
    AnimFixture_Strip(bank, 4, 1, 1, ANIM_FROM_END);
    AnimPlayer player;
    ASSERT_TRUE(Anim_StartAtFrame(player, &bank, 0, 2));
    EXPECT_EQ(FrameIndex(bank, player), 2);
    // Starting at frame 2 of a from-end animation keeps the animation's flag and adds backwards
    // and playing, so the next step goes down to 1.
    EXPECT_EQ(player.flags, ANIM_FROM_END | ANIM_PLAYER_BACKWARDS | ANIM_PLAYER_PLAYING);
    Anim_Step(player);
    EXPECT_EQ(FrameIndex(bank, player), 1);

    AnimPlayer first;
    // Starting at the first frame gives index 0 even though the animation runs from the end.
    Anim_StartAtFirstFrame(first, &bank, 0);
    EXPECT_EQ(FrameIndex(bank, first), 0);
}

TEST(AnimPlayer, CurrentFrameTag) {
    AnimBank bank;
    AnimFixture_Strip(bank, 3, 1, 1, 0);
    AnimPlayer player;
    // A null player and one never started both give tag 0.
    EXPECT_EQ(Anim_CurrentFrameTag(nullptr), 0);
    EXPECT_EQ(Anim_CurrentFrameTag(&player), 0);
    Anim_StartAtFrame(player, &bank, 0, 2);
    EXPECT_EQ(Anim_CurrentFrameTag(&player), 102);
}
}  // namespace
