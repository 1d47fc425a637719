// The sprite bank ring used from two threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/gfx/sprite_bank.h"
#include "tests/engine/gfx/sprite_fixtures.h"

using namespace sprite_fixtures;

namespace {
class SpriteBankRingThreads : public SpriteBankTest {};
}  // namespace

// The ring is walked (frame lookups, surface restores) while another thread loads and frees banks
// and entries, as the town-streaming thread does.
TEST_F(SpriteBankRingThreads, RingWalksAndChangesMayRunOnTwoThreads) {
    WriteBank01("s.spb", AllKinds());
    SpriteBank* stable = Sprite_LoadBank("s.spb", true);
    ASSERT_NE(stable, nullptr);
    const SpriteFrame* third = &stable->entries[0].frames[2];
    std::atomic<bool> wrong{false};
    std::atomic<bool> done{false};
    std::thread streamer([&] {
        for (int round = 0; round < 200; ++round) {
            SpriteBank* bank = Sprite_LoadBank("s.spb", round % 2 == 0);
            Sprite_LoadEntryByIndex(bank, 1);
            Sprite_ReleaseEntry(&bank->entries[1]);
            Sprite_FreeBank(bank);
        }
        done = true;
    });
    // Walks for as long as the other thread works, so that the two overlap.
    while (!done) {
        if (Sprite_FindFrameIndex(third) != 2) wrong = true;
        Sprite_RestoreAllSurfaces();
        if (!Sprite_HitTest(third, 0, 1)) wrong = true;
    }
    streamer.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(gSpriteBanks.banks.size(), 1u);
}
