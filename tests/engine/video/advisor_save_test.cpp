// The advisor's 460-byte block in saved games: its offsets, its restore, and blocks that must be
// refused.
#include <cstring>

#include "engine/core/wire.h"
#include "engine/video/advisor_save.h"
#include "tests/engine/video/fake_clips.h"

using fake_clips::AdvisorTest;
using fake_clips::gLibrary;

namespace {
constexpr const char* kDone = "gfx/ad/qm/qyes.smk";
constexpr const char* kFirst = "gfx/ad/cnk/cnahoy1.smk";
constexpr const char* kSecond = "gfx/ad/sm/smsink.smk";
constexpr const char* kPlaying = "gfx/ad/cm/mopengun.smk";

std::string Text(const std::array<uint8_t, kAdvisorBlockSize>& block, size_t offset) {
    // Reads a 30-byte path field and cuts it at its first zero byte through c_str().
    return std::string(reinterpret_cast<const char*>(block.data() + offset), 30).c_str();
}

class AdvisorSaveTest : public AdvisorTest {
protected:
    // One clip played and closed, then kFirst (slot 0, marked) and kSecond (slot 1) waiting and
    // kPlaying (slot 2, asked to the front) playing.
    void MakeState() {
        // The tuple's first value is the clip's frame count: one frame for kDone and five for
        // kPlaying.
        gLibrary.clips[kDone] = {1, 50, 10};
        gLibrary.clips[kPlaying] = {5, 50, 10};
        Request(kDone);
        PlayAll();
        // The true argument sets ADVISOR_CALLER_MARK on kFirst's slot. The library's address is
        // just a non-null owner, and 655360 is stored as the slot's reach.
        Advisor_RequestClip(kFirst, false, true, reinterpret_cast<const WorldObject*>(&gLibrary), 655360);
        Request(kSecond);
        // The true argument asks for kPlaying at the front of the queue, so it is the clip that
        // starts next.
        Request(kPlaying, true);
        ASSERT_TRUE(Advisor_StartNextClip());
        ASSERT_EQ(Playing(), kPlaying);
    }

    // kFirst in slot 0 then kSecond in slot 1 waiting, nothing playing.
    static std::array<uint8_t, kAdvisorBlockSize> QueueOnlyBlock() {
        // kFirst carries the caller mark and a reach of 655360 but no owner.
        Advisor_RequestClip(kFirst, false, true, nullptr, 655360);
        Request(kSecond);
        return Advisor_SaveBlock();
    }
};

// Every slot must be out of use and the advisor must be idle.
bool AllSlotsFree() {
    for (const AdvisorClipSlot& slot : gAdvisorSlots)
        if (slot.flags & ADVISOR_IN_USE) return false;
    return Advisor_IsIdle();
}
}  // namespace

TEST_F(AdvisorSaveTest, TheBlockKeepsItsFieldsAtTheirOffsets) {
    MakeState();
    std::array<uint8_t, kAdvisorBlockSize> block = Advisor_SaveBlock();
    struct Field {
        size_t offset;
        int32_t value;
        const char* what;
    };
    // Each slot takes 52 bytes: links at 0 and 4, path at 8, flags at 38, index at 39, clip and
    // owner words at 40 and 44, and reach at 48. Eight slots end at 416, where the queue head,
    // playing slot and reserved word follow.
    const Field words[] = {
        {0, 1, "slot 0 next"},
        {4, -1, "slot 0 prev"},
        {40, 0, "slot 0 clip word"},
        {44, 0, "slot 0 owner word"},
        {48, 655360, "slot 0 reach"},
        {52 + 0, -1, "slot 1 next"},
        {52 + 4, 0, "slot 1 prev"},
        {104 + 0, -1, "playing slot next"},
        {104 + 4, -1, "playing slot prev"},
        {416, 0, "queue head"},
        {420, 2, "playing slot"},
        {424, 0, "reserved"},
    };
    for (const Field& f : words) EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(&block[f.offset])), f.value) << f.what;
    const Field bytes[] = {
        {38, ADVISOR_IN_USE | ADVISOR_CALLER_MARK, "slot 0 flags"},
        {39, 0, "slot 0 index"},
        {52 + 38, ADVISOR_IN_USE, "slot 1 flags"},
        {52 + 39, 1, "slot 1 index"},
        {104 + 38, ADVISOR_IN_USE, "playing flags"},
        {156 + 39, 3, "free slot 3 index"},
        {156 + 38, 0, "free slot 3 flags"},
        {458, 0, "reserved"},
        {459, 2, "rotating index"},
    };
    for (const Field& f : bytes) EXPECT_EQ(block[f.offset], f.value) << f.what;
    EXPECT_EQ(Text(block, 8), kFirst);
    EXPECT_EQ(Text(block, 52 + 8), kSecond);
    EXPECT_EQ(Text(block, 104 + 8), kPlaying);
    EXPECT_EQ(Text(block, 428), kDone) << "the last clip's path";
    EXPECT_EQ(block[428 + std::strlen(kDone)], 0);
}

TEST_F(AdvisorSaveTest, AClipPlayingWhenSavedIsQueuedAgainAtTheHead) {
    MakeState();
    std::array<uint8_t, kAdvisorBlockSize> block = Advisor_SaveBlock();
    gAdvisorPicture.fill(55);
    ASSERT_TRUE(Advisor_RestoreBlock(block));
    EXPECT_TRUE(gLibrary.live.empty()) << "the clip open before the restore is closed";
    EXPECT_EQ(Playing(), "");
    // The clip that was playing is put back ahead of the saved queue, so it plays again from its
    // start.
    EXPECT_EQ(Queue(), (std::vector<std::string>{kPlaying, kFirst, kSecond}));
    EXPECT_EQ(gAdvisorQueue->flags, ADVISOR_IN_USE | ADVISOR_CALLER_MARK);
    for (const AdvisorClipSlot& slot : gAdvisorSlots) {
        // After a restore, no slot has an owner or an open clip; only the path and the saved
        // fields come back.
        EXPECT_EQ(slot.owner, nullptr);
        EXPECT_EQ(slot.clip, nullptr);
    }
    EXPECT_EQ(gAdvisorSlots[0].maxDistance, 655360u);
    EXPECT_STREQ(gAdvisorLastPath.data(), kDone);
    EXPECT_EQ(gAdvisorPicture[0], 55) << "the picture is not the block's";
    PlayAll();
    EXPECT_EQ(std::vector<std::string>(gLibrary.opened.end() - 3, gLibrary.opened.end()),
              (std::vector<std::string>{kPlaying, kFirst, kSecond}));
}

TEST_F(AdvisorSaveTest, ABlockWithoutAPlayingClipReadsBackToTheSameBytes) {
    std::array<uint8_t, kAdvisorBlockSize> block = QueueOnlyBlock();
    ASSERT_TRUE(Advisor_RestoreBlock(block));
    // Without a playing clip, a restore followed by a save gives back the same 460 bytes.
    EXPECT_EQ(Advisor_SaveBlock(), block);
}

TEST_F(AdvisorSaveTest, DamagedBlocksAreRefusedAndLeaveTheAdvisorEmpty) {
    const std::array<uint8_t, kAdvisorBlockSize> good = QueueOnlyBlock();
    // The queue in the good block: slot 0 (head) then slot 1.
    struct Damage {
        const char* what;
        size_t offset;
        int32_t value;
        bool word;
    };
    // Each case changes one field of the good block. Setting slot 1's next to 0 points back at the
    // head, making a loop, and setting its prev to -1 breaks the back link to slot 0.
    const Damage cases[] = {
        {"next past the slots", 0, 8, true},
        {"prev below -1", 52 + 4, -2, true},
        {"queue head past the slots", 416, 8, true},
        {"playing slot below -1", 420, -2, true},
        {"rotating index past the slots", 459, 8, false},
        {"a loop in the queue", 52, 0, true},
        {"a back link that does not match", 52 + 4, -1, true},
        {"a queued slot not in use", 52 + 38, 0, false},
        {"the playing slot still queued", 420, 1, true},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::array<uint8_t, kAdvisorBlockSize> block = good;
        if (d.word)
            Wire_StoreU32(&block[d.offset], static_cast<uint32_t>(d.value));
        else
            block[d.offset] = static_cast<uint8_t>(d.value);
        // A clip is queued before each restore, so a refused block is seen to leave every slot
        // free, not just untouched.
        Request(kDone);
        EXPECT_FALSE(Advisor_RestoreBlock(block));
        EXPECT_TRUE(AllSlotsFree());
    }
    // Blocks that are empty, one byte short or one byte long are refused before any field is read.
    for (size_t size : {size_t{0}, kAdvisorBlockSize - 1, kAdvisorBlockSize + 1}) {
        std::vector<uint8_t> other(good.begin(), good.end());
        other.resize(size);
        EXPECT_FALSE(Advisor_RestoreBlock(other)) << size << " bytes";
    }
}

TEST_F(AdvisorSaveTest, PathsWithoutAnEndAreCutInsideTheirField) {
    std::array<uint8_t, kAdvisorBlockSize> block = QueueOnlyBlock();
    std::memset(&block[8], 'x', 30);
    std::memset(&block[428], 'y', 30);
    ASSERT_TRUE(Advisor_RestoreBlock(block));
    // A path field with no zero byte keeps its first 29 characters, so the 30th byte can end the
    // string.
    EXPECT_EQ(std::string(gAdvisorSlots[0].path.data()), std::string(29, 'x'));
    EXPECT_EQ(std::string(gAdvisorLastPath.data()), std::string(29, 'y'));
}
