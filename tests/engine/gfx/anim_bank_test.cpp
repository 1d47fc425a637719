/*
 * Checks animation bank files and the global bank list gAnimBanks. In memory, a bank is a vector
 * of AnimNode linked by next, prev and firstChild pointers. On disk, it is a header holding a
 * magic, a node count and an animation count, followed by fixed-size nodes whose links are byte
 * offsets into the node array (40 bytes per node in these tests). Anim_WriteBank serialises a
 * bank. Anim_ReadBank validates a file and appends a new bank to gAnimBanks, adding
 * ANIM_OLD_LAYOUT and renumbering kinds for AB00 files. TearDown frees all banks so each test
 * starts with an empty list.
 */
#include "engine/gfx/anim_bank.h"

#include <gtest/gtest.h>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "tests/engine/gfx/anim_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Turns a node pointer into its position in the bank's array, so links in two separate banks can
// be compared.
size_t Index(const AnimBank& bank, const AnimNode* node) { return static_cast<size_t>(node - bank.nodes.data()); }

// Field by field, links compared by index.
void ExpectSameNodes(const AnimBank& a, const AnimBank& b, uint16_t extraFlagsInB) {
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    EXPECT_EQ(a.animCount, b.animCount);
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        const AnimNode& x = a.nodes[i];
        const AnimNode& y = b.nodes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(Index(a, x.next), Index(b, y.next));
        EXPECT_EQ(Index(a, x.prev), Index(b, y.prev));
        EXPECT_EQ(x.thirdLink, y.thirdLink);
        EXPECT_EQ(x.childCount, y.childCount);
        // firstChild is only compared when there are children to point at.
        if (x.childCount > 0) {
            EXPECT_EQ(Index(a, x.firstChild), Index(b, y.firstChild));
        }
        EXPECT_EQ(x.entryIndex, y.entryIndex);
        EXPECT_EQ(x.frameIndex, y.frameIndex);
        EXPECT_EQ(x.ticks, y.ticks);
        EXPECT_EQ(x.flags | extraFlagsInB, y.flags);
        EXPECT_EQ(x.unused, y.unused);
        EXPECT_EQ(x.tag, y.tag);
        EXPECT_EQ(x.x, y.x);
        EXPECT_EQ(x.y, y.y);
    }
}

// Two animations: a three-frame strip (nodes 0..6 less the second animation) and a second
// animation (node 1) whose one frame is a group of two parts.
void MakeBank(AnimBank& bank) {
    // Nodes 0 and 1 are the two animation roots, linked as siblings. Node 0 has frames 2 to 4,
    // each with one leaf from 6 to 8. Node 1 has group 5, which holds leaves 9 and 10.
    AnimFixture_Nodes(bank, 11);
    bank.animCount = 2;
    AnimNode* n = bank.nodes.data();
    n[0].ticks = 2;
    n[0].flags = ANIM_LOOP | ANIM_BOUNCE;
    n[0].next = &n[1];
    n[1].prev = &n[0];
    n[1].ticks = 1;
    AnimFixture_Children(bank, 0, 2, 3);
    AnimFixture_Children(bank, 1, 5, 1);
    for (size_t f = 2; f < 5; ++f) n[f].ticks = static_cast<int32_t>(f);
    AnimFixture_Children(bank, 2, 6, 1);
    AnimFixture_Children(bank, 3, 7, 1);
    AnimFixture_Children(bank, 4, 8, 1);
    AnimFixture_Children(bank, 5, 9, 2);
    for (size_t leaf = 6; leaf < 11; ++leaf) {
        // Each leaf gets distinct field values so that any swapped or misplaced offset shows. Leaf
        // 9 also carries the extra bits 0x1800.
        n[leaf].flags = static_cast<uint16_t>(ANIM_KIND_LEAF | ANIM_UNRESOLVED | (leaf == 9 ? 0x1800 : 0));
        n[leaf].entryIndex = static_cast<uint16_t>(leaf - 6);
        // frameIndex runs 18 to 30, x runs −2 to 2, y runs −2 to −6, and thirdLink runs 0 to 160
        // in steps of 40.
        n[leaf].frameIndex = static_cast<uint16_t>(leaf * 3);
        n[leaf].x = static_cast<int32_t>(leaf) - 8;
        n[leaf].y = 4 - static_cast<int32_t>(leaf);
        n[leaf].thirdLink = 40 * static_cast<uint32_t>(leaf - 6);
    }
    n[5].flags = ANIM_KIND_GROUP;
    n[5].tag = -5;
    n[5].ticks = 3;
    n[10].flags |= ANIM_BLENDED;
}

class AnimBankFile : public ::testing::Test {
protected:
    void TearDown() override { Anim_FreeAllBanks(); }
};

TEST_F(AnimBankFile, NodeFieldsSitAtTheirOffsets) {
    AnimBank bank;
    AnimFixture_Nodes(bank, 3);
    bank.animCount = 1;
    // Root 0 has two leaf children, 1 and 2.
    AnimFixture_Children(bank, 0, 1, 2);
    AnimNode& leaf = bank.nodes[2];
    leaf.thirdLink = 0x11223344;
    leaf.entryIndex = 0x0506;
    leaf.frameIndex = 0x0708;
    leaf.ticks = -2;
    leaf.flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED | ANIM_BLENDED;
    leaf.unused = 0xBEEF;
    leaf.tag = 0x01020304;
    leaf.x = -3;
    leaf.y = 9;
    std::vector<uint8_t> file = Anim_WriteBank(bank, ANIM_MAGIC_AB01);
    ASSERT_EQ(file.size(), kAnimHeaderSize + 3 * kAnimNodeSize);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "AB01");
    EXPECT_EQ(Wire_LoadU32(&file[4]), 3u);
    EXPECT_EQ(Wire_LoadU32(&file[8]), 1u);
    const uint8_t* root = &file[kAnimHeaderSize];
    // Node 1 × 40 bytes gives byte offset 40.
    EXPECT_EQ(Wire_LoadU32(root + 12), 40u) << "first child as a byte offset";
    EXPECT_EQ(Wire_LoadU32(root + 16), 2u);
    const uint8_t* raw = &file[kAnimHeaderSize + 2 * kAnimNodeSize];
    // Siblings form a ring, so both next and prev of node 2 point at node 1, the only other child.
    EXPECT_EQ(Wire_LoadU32(raw + 0), 40u) << "next sibling wraps to node 1";
    EXPECT_EQ(Wire_LoadU32(raw + 4), 40u);
    EXPECT_EQ(Wire_LoadU32(raw + 8), 0x11223344u);
    // For a leaf, bytes 12 to 15 hold the entry and frame indexes. For the root, the same bytes
    // hold the first-child offset.
    EXPECT_EQ(Wire_LoadU16(raw + 12), 0x0506);
    EXPECT_EQ(Wire_LoadU16(raw + 14), 0x0708);
    // A leaf stores a child count of 0. After that come ticks at 20, flags at 24, unused at 26,
    // tag at 28, x at 32 and y at 36.
    EXPECT_EQ(Wire_LoadU32(raw + 16), 0u);
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(raw + 20)), -2);
    EXPECT_EQ(Wire_LoadU16(raw + 24), 0x2500);
    EXPECT_EQ(Wire_LoadU16(raw + 26), 0xBEEF);
    EXPECT_EQ(Wire_LoadU32(raw + 28), 0x01020304u);
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(raw + 32)), -3);
    EXPECT_EQ(Wire_LoadU32(raw + 36), 9u);
}

TEST_F(AnimBankFile, BothMagicsRoundTrip) {
    AnimBank bank;
    MakeBank(bank);
    // Each read appends a bank, which gives the two banks checked below.
    AnimBank* current = Anim_ReadBank(Anim_WriteBank(bank, ANIM_MAGIC_AB01), nullptr);
    ASSERT_NE(current, nullptr);
    ExpectSameNodes(bank, *current, 0);
    AnimBank* old = Anim_ReadBank(Anim_WriteBank(bank, ANIM_MAGIC_AB00), nullptr);
    ASSERT_NE(old, nullptr);
    ExpectSameNodes(bank, *old, ANIM_OLD_LAYOUT);
    EXPECT_EQ(gAnimBanks.size(), 2u);
}

TEST_F(AnimBankFile, OldLayoutKindsAreRenumbered) {
    // Stored kinds of the old layout: 0x80 a list, 0x100 a group, anything else a leaf.
    AnimBank bank;
    AnimFixture_Nodes(bank, 4);
    std::vector<uint8_t> file = Anim_WriteBank(bank, ANIM_MAGIC_AB00);
    const uint16_t stored[] = {0x80, 0x100, 0x0, 0x200 | ANIM_LOOP};
    // Overwrites the flag word at offset 24 of each node with an old-layout kind.
    for (size_t i = 0; i < 4; ++i) Wire_StoreU16(&file[kAnimHeaderSize + i * kAnimNodeSize + 24], stored[i]);
    AnimBank* read = Anim_ReadBank(file, nullptr);
    ASSERT_NE(read, nullptr);
    const uint16_t expected[] = {
        ANIM_KIND_LIST | ANIM_OLD_LAYOUT,
        ANIM_KIND_GROUP | ANIM_OLD_LAYOUT,
        ANIM_KIND_LEAF | ANIM_UNRESOLVED | ANIM_OLD_LAYOUT,
        ANIM_KIND_LEAF | ANIM_UNRESOLVED | ANIM_OLD_LAYOUT | ANIM_LOOP,
    };
    // Lists and groups stored with 0 ticks come back with 1, while leaves keep 0.
    const int32_t ticks[] = {1, 1, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read->nodes[i].flags, expected[i]) << i;
        EXPECT_EQ(read->nodes[i].ticks, ticks[i]) << "a list or group of 0 ticks gets 1";
    }
}

TEST_F(AnimBankFile, UnknownMagicGivesAnEmptyBank) {
    // An unrecognised magic still gives a bank, but it is empty and is added to the list.
    std::vector<uint8_t> file = {'A', 'B', '0', '2', 1, 0, 0, 0};
    AnimBank* bank = Anim_ReadBank(file, nullptr);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->nodes.empty());
    EXPECT_EQ(bank->animCount, 0);
    EXPECT_EQ(gAnimBanks.size(), 1u);
}

TEST_F(AnimBankFile, HostileFilesAreRefused) {
    AnimBank bank;
    MakeBank(bank);
    const std::vector<uint8_t> good = Anim_WriteBank(bank, ANIM_MAGIC_AB01);
    // These are the byte offsets of node 9 and node 5, where link fields are patched.
    const size_t leaf = kAnimHeaderSize + 9 * kAnimNodeSize;  // first part of the group
    const size_t group = kAnimHeaderSize + 5 * kAnimNodeSize;
    struct Case {
        const char* name;
        size_t offset;  // where to patch a u32; 0 patches nothing
        uint32_t value;
        size_t keep;  // bytes of the file kept
    };
    const size_t all = good.size();
    // A patch at offset 0 would hit the magic, so 0 is used to mean no patch. The u32 0xFFFFFFD8
    // is −40 read as int32, one node before the array. Group 5 with 3 children starting at node 9
    // would need nodes 9 to 11, one past the 11 nodes. 0x7FFFFFFF × 40 does not fit in 32 bits.
    const Case cases[] = {
        {"magic only", 0, 0, 4},
        {"header cut", 0, 0, 10},
        {"node array cut by a byte", 0, 0, all - 1},
        {"negative node count", 4, 0xFFFFFFFF, all},
        {"node count beyond the file", 4, 12, all},
        {"node count that overflows 40 x N", 4, 0x7FFFFFFF, all},
        {"negative animation count", 8, 0xFFFFFFFF, all},
        {"more animations than nodes", 8, 12, all},
        {"next not a multiple of 40", leaf + 0, 41, all},
        {"next one past the array", leaf + 0, 40 * 11, all},
        {"previous far out", leaf + 4, 0xFFFFFFD8, all},
        {"first child out of range", group + 12, 40 * 11, all},
        {"first child not a multiple of 40", group + 12, 20, all},
        {"children run past the array", group + 16, 3, all},
        {"huge child count", group + 16, 0x7FFFFFFF, all},
        {"child count -1", group + 16, 0xFFFFFFFF, all},
        {"lowest child count", group + 16, 0x80000000, all},
        {"negative child count in a leaf", leaf + 16, 0x80000000, all},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keep));
        if (c.offset) Wire_StoreU32(&file[c.offset], c.value);
        EXPECT_EQ(Anim_ReadBank(file, nullptr), nullptr) << c.name;
    }
    EXPECT_TRUE(gAnimBanks.empty()) << "a refused file leaves no bank behind";

    // The limits themselves are accepted: all nodes animations, children ending at the last node.
    std::vector<uint8_t> file = good;
    // 11 animations equals the node count. The group's children already end at node 10, the last
    // node.
    Wire_StoreU32(&file[8], 11);
    EXPECT_NE(Anim_ReadBank(file, nullptr), nullptr);
}

TEST_F(AnimBankFile, RingKeepsLoadOrderAndFindsNodes) {
    // New banks are appended in creation order.
    AnimBank* a = Anim_NewBank();
    AnimBank* b = Anim_NewBank();
    AnimBank* c = Anim_NewBank();
    AnimFixture_Nodes(*b, 3);
    EXPECT_EQ(&gAnimBanks.front(), a);
    EXPECT_EQ(&gAnimBanks.back(), c);
    EXPECT_EQ(Anim_FindBank(&b->nodes[2]), b);
    // An address anywhere inside a node, here 7 bytes into node 1, finds its bank. One past the
    // last node does not.
    EXPECT_EQ(Anim_FindBank(reinterpret_cast<const uint8_t*>(&b->nodes[1]) + 7), b);
    EXPECT_EQ(Anim_FindBank(b->nodes.data() + 3), nullptr);
    EXPECT_EQ(Anim_FindBank(nullptr), nullptr);

    // Only bank b is removed, the caller's pointer is nulled, and a and c keep their order.
    Anim_FreeBankRef(&b);
    EXPECT_EQ(b, nullptr);
    ASSERT_EQ(gAnimBanks.size(), 2u);
    EXPECT_EQ(&gAnimBanks.front(), a);
    EXPECT_EQ(&gAnimBanks.back(), c);
    Anim_FreeAllBanks();
    EXPECT_TRUE(gAnimBanks.empty());
}

TEST_F(AnimBankFile, BankTablesLoadNameAndFree) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    AnimBank bank;
    MakeBank(bank);
    folder.write("gfx/walk.AnB", Anim_WriteBank(bank, ANIM_MAGIC_AB01));
    folder.write("gfx/run.AnB", Anim_WriteBank(bank, ANIM_MAGIC_AB00));
    AnimBank* walk = nullptr;
    AnimBank* missing = nullptr;
    AnimBank* run = nullptr;
    // The table ends at the row whose fields are all null.
    const AnimBankSpec rows[] = {
        {&walk, "gfx/walk.AnB", nullptr},
        {&missing, "gfx/none.AnB", nullptr},
        {&run, "gfx/run.AnB", nullptr},
        {nullptr, nullptr, nullptr},
    };
    // The test expects 1 for this table, whose one unloadable row is at index 1. The row after it
    // still loads.
    EXPECT_EQ(Anim_LoadBankTable(rows), 1);
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(Anim_BankTableIndex(rows, run), 2);
    // Lookup by bank gives −1 for null or for a bank not in the table. Lookup by index gives null
    // for −1 or for the terminator row.
    EXPECT_EQ(Anim_BankTableIndex(rows, nullptr), -1);
    EXPECT_EQ(Anim_BankTableIndex(rows, &bank), -1);
    EXPECT_EQ(Anim_BankTableEntry(rows, 0), walk);
    EXPECT_EQ(Anim_BankTableEntry(rows, 3), nullptr);
    EXPECT_EQ(Anim_BankTableEntry(rows, -1), nullptr);
    // Freeing the table nulls each slot and empties gAnimBanks.
    Anim_FreeBankTable(rows);
    EXPECT_EQ(walk, nullptr);
    EXPECT_EQ(run, nullptr);
    EXPECT_TRUE(gAnimBanks.empty());
}
}  // namespace
