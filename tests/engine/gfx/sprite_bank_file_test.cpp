// The ".spb" layout as written, and banks whose files are damaged or hostile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "tests/engine/gfx/sprite_fixtures.h"

using namespace sprite_fixtures;

namespace {
// Uses the SpriteBankTest fixture as it stands; the alias only gives these tests their own group
// name.
class SpriteBankFile : public SpriteBankTest {};

uint32_t Get(const std::vector<uint8_t>& b, size_t offset) { return Wire_LoadU32(b.data() + offset); }
// Truncates to 32 bits before storing, so -1 is written as 0xFFFFFFFF and INT32_MIN keeps its bit
// pattern, which lets the cases put negative numbers into signed fields.
void Put(std::vector<uint8_t>& b, size_t offset, int64_t v) {
    Wire_StoreU32(b.data() + offset, static_cast<uint32_t>(v));
}
// Byte offset of an entry's record; the layout test puts entry 1 at 160, after an 8-byte header
// and one 152-byte record.
size_t Record(size_t entry) { return kSpbHeaderSize + entry * kSpbEntrySize; }
// An entry's data block as an absolute file offset, read from its record, so it follows any
// earlier change to that field.
size_t Area(const std::vector<uint8_t>& b, size_t entry) { return Get(b, Record(entry) + kSpbEntryDataOffset); }
// Frame records open the block, kSpbFrameSize bytes apart, ahead of the streams or pixel rows.
size_t FrameRecord(const std::vector<uint8_t>& b, size_t entry, size_t frame) {
    return Area(b, entry) + frame * kSpbFrameSize;
}

// Passing SIZE_MAX as bad checks that no entry was refused.
void ExpectOnlyRefused(SpriteBank* bank, size_t bad) {
    ASSERT_NE(bank, nullptr);
    for (size_t i = 0; i < bank->entries.size(); ++i) {
        SpriteBankEntry& entry = bank->entries[i];
        // Only the entry at index bad may stay unloaded; every other entry must have loaded.
        EXPECT_EQ(bool(entry.flags & SE_NOT_LOADED), i == bad) << "entry " << i;
        if (i == bad) {
            EXPECT_TRUE(entry.frames.empty());
            EXPECT_EQ(entry.surface, nullptr);
            // A refused entry still fails when asked for again.
            EXPECT_FALSE(Sprite_LoadEntry(&entry));
        }
    }
}
}  // namespace

TEST_F(SpriteBankFile, WritesTheStatedLayout) {
    // The header holds four magic bytes and then the entry count. Records start at 8 and are 152
    // bytes long, so the first data block starts at 8 + 2 × 152 = 312.
    std::vector<uint8_t> b = Sprite_WriteBank01(std::vector<SpriteEntryImage>{RleEntry(), FramedSurfaceEntry()});
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "SB01");
    EXPECT_EQ(Get(b, 4), 2u);
    // RLE entry: 3 frame records (84 bytes), streams of 21 + 7 + 4 bytes, padded to a word plus one.
    EXPECT_EQ(Get(b, 8 + 116), 312u);
    EXPECT_EQ(Get(b, 8 + 120), 120u);
    EXPECT_EQ(Get(b, 8 + 124), 0u);
    EXPECT_EQ(Get(b, 8 + 128), 0u);
    EXPECT_EQ(Get(b, 8 + 132), 0u);
    EXPECT_EQ(Get(b, 8 + 136), 3u);
    EXPECT_EQ(Get(b, 8 + 140), 0x45u);
    EXPECT_EQ(Get(b, 8 + 144), 64u);
    EXPECT_EQ(Get(b, 8 + 148), 64u);
    // In each 28-byte frame record the field at 0 is the stream's offset within the block: 84
    // after the 3 × 28 bytes of records, then 84 + 21 = 105 and 105 + 7 = 112. The fields at 16
    // and 20 hold width and height.
    const uint32_t rleFrames[3][4] = {{84, 9, 6, 4}, {105, 9, 7, 1}, {112, 11, 1, 2}};
    for (size_t f = 0; f < 3; ++f) {
        size_t at = 312 + f * 28;
        EXPECT_EQ(Get(b, at), rleFrames[f][0]);
        EXPECT_EQ(Get(b, at + 4), rleFrames[f][1]);
        EXPECT_EQ(Get(b, at + 16), rleFrames[f][2]);
        EXPECT_EQ(Get(b, at + 20), rleFrames[f][3]);
        EXPECT_EQ(Get(b, at + 24), 0u);
    }
    // Frame 0's stream is the fixture's kMixed bytes verbatim.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 312 + 84, b.begin() + 312 + 105), kMixed);
    // Surface entry: 2 frame records and 4 x 3 rows, right after the RLE block.
    EXPECT_EQ(Get(b, 160 + 116), 432u);
    EXPECT_EQ(Get(b, 160 + 120), 68u);
    EXPECT_EQ(Get(b, 160 + 124), 1u);
    EXPECT_EQ(Get(b, 160 + 140), 0x44u);
    EXPECT_EQ(Get(b, 160 + 144), 4u);
    EXPECT_EQ(Get(b, 160 + 148), 3u);
    const uint32_t inner[6] = {1, 1, 2, 2, 2, 2};
    // The second frame record holds left 1, top 1, right 2, bottom 2, width 2 and height 2. The
    // edges are inclusive, so columns 1 to 2 give width 2.
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(Get(b, 432 + 28 + 4 * k), inner[k]);
    // Pixel rows start at 432 + 56 = 488, after the two frame records.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 488, b.begin() + 492), (std::vector<uint8_t>{1, 2, 255, 3}));
    EXPECT_EQ(b.size(), 500u);
}

TEST_F(SpriteBankFile, SeparateEntriesKeepTheirNamesAndOwnFiles) {
    // The entries' data goes into files of their own, so the bank holds only the header and one
    // record.
    Bank00Files files = Sprite_WriteBank00(std::vector<SpriteEntryImage>{RleEntry("_x.spe")});
    EXPECT_EQ(std::string(files.bank.begin(), files.bank.begin() + 4), "SB00");
    ASSERT_EQ(files.bank.size(), 8 + 152u);
    SpbEntryRecord record = Sprite_ReadEntryRecord(std::span<const uint8_t>(files.bank).subspan(8, 152));
    EXPECT_EQ(record.name, "_x.spe");
    EXPECT_TRUE(record.nameTerminated);
    EXPECT_EQ(record.flags, SE_RLE | SE_NOT_LOADED);
    EXPECT_EQ(record.frameCount, 3);
    EXPECT_EQ(record.dataOffset, 0);
    // The entry file begins with the frame records, the first naming stream offset 84, as in the
    // single-file block.
    EXPECT_EQ(Get(files.entryFiles[0], 0), 84u);
}

TEST_F(SpriteBankFile, DamagedEntryTablesGiveNoBank) {
    // Each case damages a fresh three-entry bank so that the entry table itself is bad, and the
    // whole load must then fail. kMaxBankEntries itself is allowed, so in its case only the file's
    // length refuses it.
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> cases = {
        {"header cut after the magic", [](auto& b) { b.resize(6); }},
        {"negative entry count", [](auto& b) { Put(b, 4, -1); }},
        {"entry count above the limit", [](auto& b) { Put(b, 4, int64_t{kMaxBankEntries} + 1); }},
        {"entry count beyond the file", [](auto& b) { Put(b, 4, 1000); }},
        {"largest entry count in a short file", [](auto& b) { Put(b, 4, kMaxBankEntries); }},
        {"entry table cut short", [](auto& b) { b.resize(Record(1) + 100); }},
    };
    for (const auto& [name, damage] : cases) {
        std::vector<uint8_t> b = Sprite_WriteBank01(AllKinds());
        damage(b);
        folder.write("d.spb", b);
        EXPECT_EQ(Sprite_LoadBank("d.spb", true), nullptr) << name;
        // A refused bank is not left registered.
        EXPECT_TRUE(gSpriteBanks.banks.empty()) << name;
    }
}

// Entry 0 is the RLE entry (3 frames, block of 120 bytes), entry 1 the framed 4 x 3 picture.
TEST_F(SpriteBankFile, DamagedEntriesStayUnloadedAndTheRestLoads) {
    struct Case {
        const char* name;
        // Index of the one entry the damage should make unloadable.
        size_t bad;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Entry 0's block is 120 bytes: 84 bytes of records, then streams ending at 116. Offset 10
    // lies among the records and 120 at the block end; width 5 or height 3 is below frame 0's 6 ×
    // 4 stream, and a data size of 114 cuts the last stream. Entry 1's frames are checked against
    // the 4 × 3 picture, where frame 1 spans columns 1 to 2 at width 2 and frame 0 spans rows 0 to
    // 1.
    const std::vector<Case> cases = {
        {"data size past the end of the file", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryDataSize, 100000); }},
        {"data offset past the end of the file", 0,
         [](auto& b) { Put(b, Record(0) + kSpbEntryDataOffset, b.size() + 1); }},
        {"negative data offset", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryDataOffset, -4); }},
        {"negative data size", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryDataSize, -4); }},
        {"frame count beyond the block", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryFrameCount, 5); }},
        {"huge frame count", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryFrameCount, 0x7FFFFFFF); }},
        {"negative frame count", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryFrameCount, -1); }},
        {"stream offset inside the frame table", 0, [](auto& b) { Put(b, FrameRecord(b, 0, 1), 10); }},
        {"stream offset past the block", 0, [](auto& b) { Put(b, FrameRecord(b, 0, 1), 120); }},
        {"negative frame width", 0, [](auto& b) { Put(b, FrameRecord(b, 0, 0) + kSpbFrameWidth, -6); }},
        {"stream wider than its frame", 0, [](auto& b) { Put(b, FrameRecord(b, 0, 0) + kSpbFrameWidth, 5); }},
        {"stream taller than its frame", 0, [](auto& b) { Put(b, FrameRecord(b, 0, 0) + kSpbFrameHeight, 3); }},
        {"literal run cut by the block end", 0, [](auto& b) { Put(b, Record(0) + kSpbEntryDataSize, 114); }},
        {"stream without an end", 0,
         [](auto& b) {
             // A height of 1000 sends decoding past frame 2's two rows.
             Put(b, FrameRecord(b, 0, 2) + kSpbFrameHeight, 1000);
             // Overwrites bytes 115 to 119, the block's last five, so the stream meets the block
             // end before it finishes.
             std::memset(b.data() + Area(b, 0) + 115, 0x80, 5);
         }},
        {"frame rectangle outside the picture", 1, [](auto& b) { Put(b, FrameRecord(b, 1, 1) + kSpbFrameLeft, 3); }},
        {"frame right edge beyond its width", 1, [](auto& b) { Put(b, FrameRecord(b, 1, 1) + kSpbFrameRight, 3); }},
        {"frame bottom edge beyond its height", 1, [](auto& b) { Put(b, FrameRecord(b, 1, 0) + kSpbFrameBottom, 2); }},
        {"picture without width", 1, [](auto& b) { Put(b, Record(1) + kSpbEntryWidth, 0); }},
        {"picture larger than any surface", 1, [](auto& b) { Put(b, Record(1) + kSpbEntryHeight, 100000); }},
        {"pixel rows past the end of the file", 1, [](auto& b) { Put(b, Record(1) + kSpbEntryHeight, 1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = Sprite_WriteBank01(AllKinds());
        c.damage(b);
        folder.write("d.spb", b);
        ExpectOnlyRefused(Sprite_LoadBank("d.spb", true), c.bad);
        // Frees the banks after each case so the next load starts from an empty list.
        Sprite_FreeAllBanks();
    }
}

TEST_F(SpriteBankFile, EntryNamesMayNotLeaveTheBankFolder) {
    // The entry file's path is built from the bank path, so names that climb out with .., name a
    // subfolder with either separator, or hold .. anywhere are refused, while the picture entry
    // beside them loads.
    for (const char* name : {"../up.spe", "sub/x.spe", "sub\\x.spe", "x..spe"}) {
        SCOPED_TRACE(name);
        WriteBank00("gfx/n.spb", {PictureEntry(), RleEntry(name)});
        ExpectOnlyRefused(Sprite_LoadBank("gfx/n.spb", true), 1);
        Sprite_FreeAllBanks();
    }
    Bank00Files files = Sprite_WriteBank00(std::vector<SpriteEntryImage>{PictureEntry(), RleEntry("_r.spe")});
    // A name filling the whole field with no terminating zero is refused too.
    std::memset(files.bank.data() + Record(1) + kSpbEntryName, 'a', kSpbEntryNameSize);
    folder.write("gfx/n.spb", files.bank);
    // Only entry 1 may fail, so entry 0's file is written under the bank path without .spb plus
    // the entry's default name.
    folder.write("gfx/n_picture.spe", files.entryFiles[0]);
    ExpectOnlyRefused(Sprite_LoadBank("gfx/n.spb", true), 1);
}

TEST_F(SpriteBankFile, TruncatedEntryFilesStayUnloaded) {
    Bank00Files files = Sprite_WriteBank00(std::vector<SpriteEntryImage>{RleEntry("_r.spe"), PictureEntry("_p.spe")});
    folder.write("t.spb", files.bank);
    // Keeps the 84 bytes of frame records but only 10 of the 32 stream bytes.
    files.entryFiles[0].resize(84 + 10);
    files.entryFiles[1].resize(4);
    folder.write("t_r.spe", files.entryFiles[0]);
    folder.write("t_p.spe", files.entryFiles[1]);
    SpriteBank* bank = Sprite_LoadBank("t.spb", true);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->entries[0].flags & SE_NOT_LOADED);
    EXPECT_TRUE(bank->entries[1].flags & SE_NOT_LOADED);
    // Fails when any entry stays unloaded.
    EXPECT_FALSE(Sprite_LoadAllEntries(bank));
}

TEST_F(SpriteBankFile, ADamagedEntryIsReadAndReportedOnlyOnce) {
    Bank00Files files = Sprite_WriteBank00(std::vector<SpriteEntryImage>{RleEntry("_r.spe")});
    folder.write("o.spb", files.bank);
    files.entryFiles[0].resize(84 + 10);
    folder.write("o_r.spe", files.entryFiles[0]);
    // Loaded lazily, so the entry file is first read on the requests below.
    SpriteBank* bank = Sprite_LoadBank("o.spb", false);
    ASSERT_NE(bank, nullptr);
    // With the debug variable set and the viewer connected, reports are expected on stderr, which
    // is captured here so its lines can be counted.
    setenv("BRINEMARK_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    Debug_ConnectViewer(false, nullptr);
    // As every animation leaf naming the entry asks for it again.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Sprite_LoadEntry(&bank->entries[0]));
    EXPECT_FALSE(Sprite_LoadAllEntries(bank));
    Debug_DisconnectViewer();
    unsetenv("BRINEMARK_DEBUG");
    std::string log = testing::internal::GetCapturedStderr();
    // One line for three requests plus a whole-bank load means the damaged file is read and
    // reported once.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(SpriteBankFile, RestoreFromAFileCutSinceLoadingKeepsTheSurface) {
    WriteBank00("c.spb", {PictureEntry("_p.spe")});
    SpriteBank* bank = Sprite_LoadBank("c.spb", true);
    ASSERT_NE(bank, nullptr);
    // The entry file shrinks to 2 bytes after the entry has loaded.
    folder.write("c_p.spe", {1, 2});
    Surface_MarkLost(bank->entries[0].surface);
    // The test expects the old surface to be kept and no longer marked lost, while reloading its
    // pixels reports failure.
    Sprite_RestoreAllSurfaces();
    ASSERT_NE(bank->entries[0].surface, nullptr);
    EXPECT_FALSE(bank->entries[0].surface->lost);
    EXPECT_FALSE(Sprite_ReloadEntryPixels(&bank->entries[0]));
}

// The data size of a surface entry in the bank file, and the data offset and size of an entry in
// a file of its own, are never read: whatever they hold, the entry loads.
TEST_F(SpriteBankFile, UnreadFieldsMayHoldAnything) {
    std::vector<uint8_t> single = Sprite_WriteBank01(AllKinds());
    Put(single, Record(1) + kSpbEntryDataSize, -1);
    Put(single, Record(2) + kSpbEntryDataSize, 7);
    folder.write("one.spb", single);
    ExpectOnlyRefused(Sprite_LoadBank("one.spb", true), SIZE_MAX);

    Bank00Files files = Sprite_WriteBank00(AllKinds());
    Put(files.bank, Record(0) + kSpbEntryDataOffset, -4);
    Put(files.bank, Record(0) + kSpbEntryDataSize, -1);
    Put(files.bank, Record(1) + kSpbEntryDataOffset, 3);
    Put(files.bank, Record(1) + kSpbEntryDataSize, INT32_MIN);
    Put(files.bank, Record(2) + kSpbEntryDataOffset, INT32_MIN);
    folder.write("own.spb", files.bank);
    // Each entry file name is the bank path without .spb plus the entry's own name.
    const char* names[] = {"own_rle.spe", "own_framed.spe", "own_picture.spe"};
    for (size_t i = 0; i < 3; ++i) folder.write(names[i], files.entryFiles[i]);
    ExpectOnlyRefused(Sprite_LoadBank("own.spb", true), SIZE_MAX);
}

// An entry file that cannot be read is looked for once: later requests fail at once, even when
// the file appears since.
TEST_F(SpriteBankFile, AMissingEntryFileIsRefusedOnce) {
    WriteBank00("m.spb", {RleEntry("_r.spe"), PictureEntry("_p.spe")});
    // The bank loads lazily below, with the RLE entry's file gone.
    std::filesystem::remove(folder.path() / "m_r.spe");
    SpriteBank* bank = Sprite_LoadBank("m.spb", false);
    ASSERT_NE(bank, nullptr);
    setenv("BRINEMARK_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    Debug_ConnectViewer(false, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Sprite_LoadEntry(&bank->entries[0]));
    EXPECT_FALSE(Sprite_LoadAllEntries(bank));
    Debug_DisconnectViewer();
    unsetenv("BRINEMARK_DEBUG");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The refused mark remains on entry 0, and Sprite_LoadAllEntries still loaded the picture
    // after entry 0 failed.
    EXPECT_TRUE(bank->entries[0].refused);
    EXPECT_FALSE(bank->entries[1].flags & SE_NOT_LOADED);

    // Putting the file back does not help, because the refusal sticks.
    folder.write("m_r.spe", Sprite_WriteBank00(std::vector<SpriteEntryImage>{RleEntry()}).entryFiles[0]);
    EXPECT_FALSE(Sprite_LoadEntry(&bank->entries[0]));
}

namespace {
// Compares what the writer keeps: the RLE flag, counts, sizes, frame edges and sizes, the exported
// streams and pixels, and every surface row of surface entries.
void ExpectSameEntry(const SpriteBankEntry& a, const SpriteBankEntry& b) {
    EXPECT_EQ(a.flags & SE_RLE, b.flags & SE_RLE);
    EXPECT_EQ(a.frameCount, b.frameCount);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t f = 0; f < a.frames.size(); ++f) {
        SCOPED_TRACE(f);
        const SpriteFrame& x = a.frames[f];
        const SpriteFrame& y = b.frames[f];
        EXPECT_EQ(std::tie(x.left, x.top, x.right, x.bottom, x.width, x.height),
                  std::tie(y.left, y.top, y.right, y.bottom, y.width, y.height));
    }
    std::optional<SpriteEntryImage> first = Sprite_EntryImage(a);
    std::optional<SpriteEntryImage> second = Sprite_EntryImage(b);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->rleFrames.size(), second->rleFrames.size());
    for (size_t f = 0; f < first->rleFrames.size(); ++f)
        EXPECT_EQ(first->rleFrames[f].stream, second->rleFrames[f].stream) << f;
    EXPECT_EQ(first->pixels, second->pixels);
    if (a.surface) {
        for (int32_t y = 0; y < a.height; ++y) EXPECT_EQ(SurfaceRow(a.surface, y), SurfaceRow(b.surface, y)) << y;
    }
}
}  // namespace

// Whatever bank the reader accepts, writing its entries and reading them again gives the same
// entries, frames and pixels. Frame sizes are stored apart from the frame edges, and the reader
// takes a size larger than the edges span: the writer keeps both as read.
TEST_F(SpriteBankFile, ReadWriteReadKeepsEveryAcceptedBank) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each case is a bank the reader accepts although the writer never produces it. For the block
    // running past its streams, the data size becomes everything from 312 to the end of the
    // 500-byte file, so 188.
    const std::vector<Case> cases = {
        {"as written", [](auto&) {}},
        {"frame wider than its edges span", [](auto& b) { Put(b, FrameRecord(b, 1, 0) + kSpbFrameRight, 1); }},
        {"frame taller than its edges span", [](auto& b) { Put(b, FrameRecord(b, 1, 1) + kSpbFrameBottom, 0); }},
        {"empty frame with far edges",
         [](auto& b) {
             // Frame 1 of entry 1 gets edges at INT32_MIN and a size of 0 × 0.
             size_t frame = FrameRecord(b, 1, 1);
             Put(b, frame + kSpbFrameRight, INT32_MIN);
             Put(b, frame + kSpbFrameBottom, INT32_MIN);
             Put(b, frame + kSpbFrameWidth, 0);
             Put(b, frame + kSpbFrameHeight, 0);
         }},
        {"RLE frames sharing a stream",
         [](auto& b) {
             // Frame 1 of entry 0 points at frame 2's stream and takes its two rows; its width of
             // 7 still covers that 1-pixel-wide stream.
             Put(b, FrameRecord(b, 0, 1), Get(b, FrameRecord(b, 0, 2)));
             Put(b, FrameRecord(b, 0, 1) + kSpbFrameHeight, 2);
         }},
        {"RLE block running past its streams",
         [](auto& b) { Put(b, Record(0) + kSpbEntryDataSize, b.size() - Area(b, 0)); }},
        {"unused flags, index and data size",
         [](auto& b) {
             // Bits 0x30000 in the flags, the index field and a surface entry's data size are all
             // ignored by the reader.
             Put(b, Record(1) + kSpbEntryFlags, Get(b, Record(1) + kSpbEntryFlags) | 0x30000);
             Put(b, Record(1) + kSpbEntryIndex, 99);
             Put(b, Record(2) + kSpbEntryDataSize, -3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = Sprite_WriteBank01(AllKinds());
        c.damage(b);
        folder.write("r.spb", b);
        SpriteBank* read = Sprite_LoadBank("r.spb", true);
        // Every entry of the first read must load; its exported images are then written as a fresh
        // single-file bank and read again.
        ExpectOnlyRefused(read, SIZE_MAX);
        std::vector<SpriteEntryImage> images;
        for (const SpriteBankEntry& entry : read->entries) images.push_back(*Sprite_EntryImage(entry));
        folder.write("w.spb", Sprite_WriteBank01(images));
        SpriteBank* again = Sprite_LoadBank("w.spb", true);
        ExpectOnlyRefused(again, SIZE_MAX);
        for (size_t i = 0; i < read->entries.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameEntry(read->entries[i], again->entries[i]);
        }
        // Frees both banks before the next case.
        Sprite_FreeAllBanks();
    }
}
