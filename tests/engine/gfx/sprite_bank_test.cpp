// Loading, releasing, restoring and looking up sprite banks built by the bank writers.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/memory_files.h"
#include "engine/gfx/sprite_bank.h"
#include "tests/engine/gfx/sprite_fixtures.h"

using namespace sprite_fixtures;

namespace {
class SpriteBankLoad : public SpriteBankTest {};

// Checks the three entries AllKinds writes: an RLE entry, a 4 × 3 picture with two frames, and a
// picture without frames. Both the single-file bank and the bank with separate entry files must
// pass it.
void ExpectAllKindsLoaded(const SpriteBank* bank) {
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->entries.size(), 3u);
    const SpriteBankEntry& rle = bank->entries[0];
    EXPECT_FALSE(rle.flags & SE_NOT_LOADED);
    // RLE entries get no surface; their frames point at stream bytes instead.
    EXPECT_EQ(rle.surface, nullptr);
    ASSERT_EQ(rle.frames.size(), 3u);
    EXPECT_EQ(StreamBytes(rle.frames[0], kMixed.size()), kMixed);
    EXPECT_EQ(StreamBytes(rle.frames[1], kSkipThenLiteral.size()), kSkipThenLiteral);
    EXPECT_EQ(rle.frames[0].width, 6);
    EXPECT_EQ(rle.frames[0].height, 4);
    // RLE frames have no owner, while frames cut from a surface point back at their entry, as
    // frames[1] does below.
    EXPECT_EQ(rle.frames[2].owner, nullptr);
    // Every RLE frame gets its run index at load: one entry per row plus the end.
    ASSERT_NE(rle.frames[0].runIndex, nullptr);
    EXPECT_EQ(rle.frames[0].runIndex->rowRuns, (std::vector<uint32_t>{0, 2, 3, 3, 4}));
    ASSERT_NE(rle.frames[2].runIndex, nullptr);
    // Frame 2 is 2 rows tall, so it gets 3 values; {0, 0, 1} fits its hit test, where row 0 never
    // hits and row 1 does.
    EXPECT_EQ(rle.frames[2].runIndex->rowRuns, (std::vector<uint32_t>{0, 0, 1}));

    const SpriteBankEntry& framed = bank->entries[1];
    ASSERT_NE(framed.surface, nullptr);
    EXPECT_EQ(SurfaceRow(framed.surface, 0), (std::vector<uint8_t>{1, 2, 255, 3}));
    EXPECT_EQ(SurfaceRow(framed.surface, 2), (std::vector<uint8_t>{7, 8, 9, 10}));
    // The framed picture keys out 255, the plain picture 0.
    EXPECT_EQ(framed.surface->colourKeyLow, 255u);
    ASSERT_EQ(framed.frames.size(), 2u);
    EXPECT_EQ(framed.frames[1].owner, &framed);
    EXPECT_EQ(framed.frames[1].left, 1);
    EXPECT_EQ(framed.frames[1].bottom, 2);
    EXPECT_EQ(framed.frames[1].width, 2);
    EXPECT_EQ(framed.frames[1].runIndex, nullptr);

    const SpriteBankEntry& picture = bank->entries[2];
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_TRUE(picture.frames.empty());
    EXPECT_EQ(picture.surface->colourKeyLow, 0u);
    EXPECT_EQ(SurfaceRow(picture.surface, 1), (std::vector<uint8_t>{14, 15, 16}));
}
}  // namespace

TEST_F(SpriteBankLoad, LoadsEveryKindOfEntryFromOneBankFile) {
    WriteBank01("gfx/all.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("gfx/all.spb", true);
    ExpectAllKindsLoaded(bank);
    // In a single-file bank each entry's path is the bank file itself.
    EXPECT_EQ(bank->entries[1].path, "gfx/all.spb");
}

// A bank held in memory (as the benchmarks and fuzz targets hold theirs) is sized and read from
// the held bytes, never from the disk, where no such file lies.
TEST_F(SpriteBankLoad, LoadsEveryKindOfEntryFromABankHeldInMemory) {
    File_HoldInMemory("gfx/held.spb", Sprite_WriteBank01(AllKinds()));
    SpriteBank* bank = Sprite_LoadBank("gfx/held.spb", true);
    ExpectAllKindsLoaded(bank);
    // Drops the held bytes so later tests see only the disk.
    File_ReleaseHeldFiles();
}

TEST_F(SpriteBankLoad, LoadsEveryKindOfEntryFromFilesOfTheirOwn) {
    WriteBank00("gfx/all.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("gfx/all.spb", true);
    ExpectAllKindsLoaded(bank);
    // With separate entry files, an entry's path is the bank path without .spb plus the entry
    // name.
    EXPECT_EQ(bank->entries[1].path, "gfx/all_framed.spe");
}

TEST_F(SpriteBankLoad, LazyBankReadsOnlyItsEntryTable) {
    std::vector<uint8_t> bytes = Sprite_WriteBank01(AllKinds());
    // Cut to the header and the three records, so no entry data remains.
    bytes.resize(kSpbHeaderSize + 3 * kSpbEntrySize);
    folder.write("lazy.spb", bytes);
    SpriteBank* bank = Sprite_LoadBank("lazy.spb", false);
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->entries.size(), 3u);
    for (const SpriteBankEntry& entry : bank->entries) {
        EXPECT_TRUE(entry.flags & SE_NOT_LOADED);
        EXPECT_EQ(entry.surface, nullptr);
    }
    // A lazy bank still knows each entry's frame count from its record.
    EXPECT_EQ(bank->entries[0].frameCount, 3);
    EXPECT_FALSE(Sprite_LoadEntryByIndex(bank, 0));
    EXPECT_TRUE(bank->entries[0].flags & SE_NOT_LOADED);
}

TEST_F(SpriteBankLoad, LoadsEntriesOneByOneOnRequest) {
    WriteBank01("lazy.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("lazy.spb", false);
    ASSERT_NE(bank, nullptr);
    // Index 3 lies past the three entries.
    EXPECT_FALSE(Sprite_LoadEntryByIndex(bank, 3));
    EXPECT_TRUE(Sprite_LoadEntryByIndex(bank, 1));
    EXPECT_FALSE(bank->entries[1].flags & SE_NOT_LOADED);
    EXPECT_TRUE(bank->entries[0].flags & SE_NOT_LOADED);
    // A loaded entry is not read again: its file may be gone.
    std::filesystem::remove(folder.path() / "lazy.spb");
    EXPECT_TRUE(Sprite_LoadEntry(&bank->entries[1]));
    EXPECT_FALSE(Sprite_LoadEntry(&bank->entries[0]));
}

TEST_F(SpriteBankLoad, ReleasedEntriesLoadAgain) {
    WriteBank00("b.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("b.spb", true);
    ASSERT_NE(bank, nullptr);
    // Releasing empties the frames and surface and sets SE_NOT_LOADED again.
    Sprite_ReleaseAllEntries(bank);
    for (const SpriteBankEntry& entry : bank->entries) {
        EXPECT_TRUE(entry.flags & SE_NOT_LOADED);
        EXPECT_TRUE(entry.frames.empty());
        EXPECT_EQ(entry.surface, nullptr);
    }
    // Every entry is read back from its own file.
    EXPECT_TRUE(Sprite_LoadAllEntries(bank));
    ExpectAllKindsLoaded(bank);
}

TEST_F(SpriteBankLoad, MissingFilesNonBanksAndNullBanks) {
    EXPECT_EQ(Sprite_LoadBank("missing.spb", true), nullptr);
    EXPECT_TRUE(gSpriteBanks.banks.empty());

    // Files without the bank magic, even one too short for a header, load as empty banks rather
    // than failing, and stay registered.
    folder.write("text.spb", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    folder.write("tiny.spb", {'S', 'B'});
    for (const char* path : {"text.spb", "tiny.spb"}) {
        SpriteBank* bank = Sprite_LoadBank(path, true);
        ASSERT_NE(bank, nullptr) << path;
        EXPECT_TRUE(bank->entries.empty()) << path;
        EXPECT_TRUE(Sprite_LoadAllEntries(bank));
    }
    EXPECT_EQ(gSpriteBanks.banks.size(), 2u);
    // An empty bank and a null bank both count as fully loaded.
    EXPECT_TRUE(Sprite_LoadAllEntries(nullptr));
}

TEST_F(SpriteBankLoad, RingKeepsLoadOrderAndFreeingMovesTheHead) {
    WriteBank01("a.spb", {RleEntry()});
    SpriteBank* first = Sprite_LoadBank("a.spb", true);
    // The same file loaded twice gives two banks, each with its own copy of the streams.
    SpriteBank* second = Sprite_LoadBank("a.spb", true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    ASSERT_EQ(gSpriteBanks.banks.size(), 2u);
    EXPECT_EQ(gSpriteBanks.banks[0].get(), first);
    EXPECT_NE(first->entries[0].frames[0].stream, second->entries[0].frames[0].stream);

    Sprite_FreeBank(first);
    ASSERT_EQ(gSpriteBanks.banks.size(), 1u);
    EXPECT_EQ(gSpriteBanks.banks[0].get(), second);
    SpriteBank* slot = second;
    // Also clears the caller's pointer.
    Sprite_FreeBankRef(&slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(gSpriteBanks.banks.empty());
    Sprite_FreeBank(nullptr);
    Sprite_FreeBankRef(nullptr);
}

TEST_F(SpriteBankLoad, BankTablesLoadAndFreeTheirRows) {
    WriteBank01("a.spb", {RleEntry()});
    SpriteBank* a = nullptr;
    SpriteBank* missing = nullptr;
    SpriteBank* after = nullptr;
    // The row with a null path ends the table, so the row after it is never loaded; the missing
    // file leaves its slot null.
    const SpriteBankSpec rows[] = {{"a.spb", &a}, {"missing.spb", &missing}, {nullptr, nullptr}, {"a.spb", &after}};
    EXPECT_EQ(Sprite_LoadBankTable(rows, false), 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(after, nullptr);
    // The null bank in the list is skipped, and the list still counts as loaded.
    EXPECT_TRUE(Sprite_LoadBankList(std::vector<SpriteBank*>{a, missing}));
    EXPECT_FALSE(a->entries[0].flags & SE_NOT_LOADED);
    Sprite_ReleaseBankList(std::vector<SpriteBank*>{a});
    EXPECT_TRUE(a->entries[0].flags & SE_NOT_LOADED);
    // Frees each bank the table loaded and clears the slots it wrote.
    Sprite_FreeBankTable(rows);
    EXPECT_EQ(a, nullptr);
    EXPECT_TRUE(gSpriteBanks.banks.empty());
}

TEST_F(SpriteBankLoad, RestoreRefillsLostSurfacesFromTheirFiles) {
    WriteBank01("r.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("r.spb", true);
    ASSERT_NE(bank, nullptr);
    SpriteBankEntry& rle = bank->entries[0];
    SpriteBankEntry& framed = bank->entries[1];
    SpriteBankEntry& picture = bank->entries[2];
    // Kept so the test can show the RLE entry is not reread: its stream pointer must not move.
    const uint8_t* stream = rle.frames[0].stream;
    for (SpriteBankEntry* entry : {&framed, &picture}) {
        // Both surfaces are overwritten and lose their colour key, but only the framed one is
        // marked lost.
        std::fill(entry->surface->memory.begin(), entry->surface->memory.end(), uint8_t{77});
        entry->surface->hasColourKey = false;
    }
    Surface_MarkLost(framed.surface);
    Sprite_RestoreAllSurfaces();

    EXPECT_EQ(rle.frames[0].stream, stream);
    EXPECT_FALSE(framed.surface->lost);
    EXPECT_EQ(SurfaceRow(framed.surface, 0), (std::vector<uint8_t>{1, 2, 255, 3}));
    // Restoring rereads the pixels from the bank file and sets the 255 colour key again.
    EXPECT_TRUE(framed.surface->hasColourKey);
    EXPECT_EQ(framed.surface->colourKeyLow, 255u);
    // A surface that was not lost is left as it is.
    EXPECT_EQ(SurfaceRow(picture.surface, 0), (std::vector<uint8_t>{77, 77, 77}));
}

TEST_F(SpriteBankLoad, EntriesMarkedDropWhenLostAreReleased) {
    WriteBank01("r.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("r.spb", true);
    ASSERT_NE(bank, nullptr);
    // Marks entry 2 to be released rather than refilled when its surface is lost.
    Sprite_MarkDropWhenLost(bank, 2);
    Surface_MarkLost(bank->entries[2].surface);
    Sprite_RestoreBankSurfaces(bank);
    EXPECT_TRUE(bank->entries[2].flags & SE_NOT_LOADED);
    EXPECT_EQ(bank->entries[2].surface, nullptr);
    // Loading again clears the mark.
    EXPECT_TRUE(Sprite_LoadEntry(&bank->entries[2]));
    EXPECT_FALSE(bank->entries[2].flags & SE_DROP_WHEN_LOST);
}

TEST_F(SpriteBankLoad, HitTestOnRleFrames) {
    WriteBank01("h.spb", {RleEntry()});
    SpriteBank* bank = Sprite_LoadBank("h.spb", true);
    ASSERT_NE(bank, nullptr);
    const SpriteFrame* skipThenLiteral = &bank->entries[0].frames[1];
    // Frame 1 is 7 wide and 1 tall and draws only columns 3 to 6.
    for (int32_t x = -1; x <= 8; ++x) EXPECT_EQ(Sprite_HitTest(skipThenLiteral, x, 0), x >= 3 && x <= 6) << x;
    EXPECT_FALSE(Sprite_HitTest(skipThenLiteral, 3, 1));
    EXPECT_FALSE(Sprite_HitTest(skipThenLiteral, 3, -1));

    const SpriteFrame* emptyRow = &bank->entries[0].frames[2];
    EXPECT_FALSE(Sprite_HitTest(emptyRow, 0, 0));
    EXPECT_TRUE(Sprite_HitTest(emptyRow, 0, 1));
    EXPECT_FALSE(Sprite_HitTest(emptyRow, 0, 2));

    const SpriteFrame* mixed = &bank->entries[0].frames[0];
    // On RLE frames any drawn pixel hits whatever its value, 0 and 255 included, unlike on
    // surfaces.
    EXPECT_TRUE(Sprite_HitTest(mixed, 5, 0));  // the pixel of value 0
    EXPECT_TRUE(Sprite_HitTest(mixed, 1, 1));  // the pixel of value 255
    EXPECT_FALSE(Sprite_HitTest(mixed, 0, 1));
    EXPECT_FALSE(Sprite_HitTest(nullptr, 0, 0));
}

TEST_F(SpriteBankLoad, HitTestOnSurfaceFramesStaysInsideTheFrame) {
    WriteBank01("h.spb", {FramedSurfaceEntry()});
    SpriteBank* bank = Sprite_LoadBank("h.spb", true);
    ASSERT_NE(bank, nullptr);
    const SpriteFrame* top = &bank->entries[0].frames[0];  // rows {1, 2, 255, 3} and {4, 0, 5, 6}
    EXPECT_TRUE(Sprite_HitTest(top, 0, 0));
    // On a surface both the key 255 and the value 0 miss.
    EXPECT_FALSE(Sprite_HitTest(top, 2, 0));
    EXPECT_FALSE(Sprite_HitTest(top, 1, 1));
    EXPECT_TRUE(Sprite_HitTest(top, 3, 1));
    EXPECT_FALSE(Sprite_HitTest(top, 0, 2));  // row 2 of the picture lies outside this frame

    const SpriteFrame* inner = &bank->entries[0].frames[1];  // columns 1..2 of rows 1..2
    EXPECT_TRUE(Sprite_HitTest(inner, 1, 1));                // picture pixel 9
    EXPECT_FALSE(Sprite_HitTest(inner, 2, 1));               // picture pixel 10 lies outside the frame
    EXPECT_FALSE(Sprite_HitTest(inner, 0, 0));               // picture pixel 0
}

TEST_F(SpriteBankLoad, IndicesOfEntriesAndFrames) {
    WriteBank01("i.spb", AllKinds());
    SpriteBank* bank = Sprite_LoadBank("i.spb", true);
    ASSERT_NE(bank, nullptr);
    SpriteBankEntry& rle = bank->entries[0];
    SpriteFrame* third = &rle.frames[2];
    // Sprite_FindFrameIndex works from the frame alone, while Sprite_FrameIndex checks the frame
    // against a given entry and gives -1 for another entry's frame.
    EXPECT_EQ(Sprite_FindFrameIndex(third), 2);
    EXPECT_EQ(Sprite_FindFrameIndex(&bank->entries[1].frames[0]), 0);
    EXPECT_EQ(Sprite_FrameIndex(&rle, &rle.frames[0]), 0);
    EXPECT_EQ(Sprite_FrameIndex(&rle, &bank->entries[1].frames[0]), -1);
    EXPECT_EQ(Sprite_EntryIndex(bank, &bank->entries[0]), 0);
    EXPECT_EQ(Sprite_EntryIndex(bank, &bank->entries[2]), 2);
    SpriteBankEntry stranger;
    // Entries and frames that no bank holds give -1, as does null.
    EXPECT_EQ(Sprite_EntryIndex(bank, &stranger), -1);
    SpriteFrame loose;
    EXPECT_EQ(Sprite_FindFrameIndex(&loose), -1);
    EXPECT_EQ(Sprite_FindFrameIndex(nullptr), -1);

    // A frame's later neighbours stay inside its own entry.
    EXPECT_EQ(Sprite_FrameAfter(&rle.frames[0], 2), third);
    // 1 + 2 = 3 lies past the RLE entry's three frames, so the result is null rather than a frame
    // of the next entry.
    EXPECT_EQ(Sprite_FrameAfter(&rle.frames[1], 2), nullptr);
    // A distance of 0 returns the frame itself.
    EXPECT_EQ(Sprite_FrameAfter(third, 0), third);
    EXPECT_EQ(Sprite_FrameAfter(&bank->entries[1].frames[0], 1), &bank->entries[1].frames[1]);
    EXPECT_EQ(Sprite_FrameAfter(&bank->entries[1].frames[0], 2), nullptr);
    EXPECT_EQ(Sprite_FrameAfter(&loose, 1), nullptr);
    EXPECT_EQ(Sprite_FrameAfter(nullptr, 0), nullptr);

    Sprite_ReleaseEntry(&rle);
    // After the release the entry's frames are gone, so the old frame is no longer found.
    EXPECT_EQ(Sprite_FindFrameIndex(third), -1);
}
