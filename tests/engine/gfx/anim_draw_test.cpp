/*
 * Tests that animation leaves get bound to sprite frames when a bank is read, in both file
 * layouts, and that the composite and frame drawing calls place, flip, blend and skip parts as
 * expected. Each test builds its bank in memory with MakePartsBank and writes it to bytes with
 * Anim_WriteBank. It reads the bytes back with Anim_ReadBank against the two-frame sprite bank
 * loaded in SetUp. Expected drawings are compared row by row as strings, and TearDown frees every
 * animation bank before the base fixture tears down.
 */
#include "engine/gfx/anim_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "tests/engine/gfx/anim_fixture.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {

// Marks the node as an unresolved leaf that names a sprite entry and frame at offset (x, y); extra
// flags such as flip bits or ANIM_BLENDED are ORed in, and the node's links are left as they are.
void Leaf(AnimNode& node, uint16_t entry, uint16_t frame, int32_t x, int32_t y, uint16_t flags = 0) {
    node.flags = static_cast<uint16_t>(ANIM_KIND_LEAF | ANIM_UNRESOLVED | flags);
    node.entryIndex = entry;
    node.frameIndex = frame;
    node.x = x;
    node.y = y;
}

// Animation 0 has one frame (node 1) of six parts: sprite frame 0 at x = 0, 4, 8 and 12 with flip
// none, X, Y and XY (the last blended), a group (node 6) holding a leaf of sprite frame 1, and a
// leaf naming a sprite entry that does not exist.
void MakePartsBank(AnimBank& bank) {
    // Node 0 is the animation and node 1 its only frame. Nodes 2 to 7 are the frame's six parts,
    // and node 8 is the single child of group node 6.
    AnimFixture_Nodes(bank, 9);
    bank.animCount = 1;
    AnimFixture_Children(bank, 0, 1, 1);
    AnimFixture_Children(bank, 1, 2, 6);
    AnimFixture_Children(bank, 6, 8, 1);
    AnimNode* n = bank.nodes.data();
    Leaf(n[2], 0, 0, 0, 0);
    // The flip value sits at kAnimFlipShift: 1 is X, 2 is Y and 3 is XY.
    Leaf(n[3], 0, 0, 4, 0, 1 << kAnimFlipShift);
    Leaf(n[4], 0, 0, 8, 0, 2 << kAnimFlipShift);
    Leaf(n[5], 0, 0, 12, 0, 3 << kAnimFlipShift | ANIM_BLENDED);
    n[6].flags = ANIM_KIND_GROUP;
    // The sprite bank has only entry 0, so entry 7 cannot be found and this leaf stays unresolved
    // after loading.
    Leaf(n[7], 7, 0, 0, 0);
    // (-3, -2) is the lowest offset anywhere in the frame, which the minimum-offset test reads
    // back through the group.
    Leaf(n[8], 0, 1, -3, -2);
}

class AnimDraw : public SpriteArtTest {
protected:
    void SetUp() override {
        SpriteArtTest::SetUp();
        // One sprite entry with two frames: frame 0 is 3 wide and 2 tall, and frame 1 is a single
        // pixel.
        sprites = LoadBank({{Art_Frame({"12.", "..3"}), Art_Frame({"5"})}});
        ASSERT_NE(sprites, nullptr);
        MakePartsBank(source);
    }
    void TearDown() override {
        Anim_FreeAllBanks();
        SpriteArtTest::TearDown();
    }

    // Round-trips the in-memory source through the chosen file layout, so each test works on a
    // bank as the reader builds it, with leaves bound to sprites.
    AnimBank* Load(AnimFileMagic magic) { return Anim_ReadBank(Anim_WriteBank(source, magic), sprites); }

    SpriteBank* sprites = nullptr;
    AnimBank source;
    // The blend table handed to the draw calls; an empty span {} means no table.
    const std::vector<uint8_t> table = Art_SumTable();
};

TEST_F(AnimDraw, LeavesAreResolvedAtLoadInBothLayouts) {
    for (AnimFileMagic magic : {ANIM_MAGIC_AB01, ANIM_MAGIC_AB00}) {
        AnimBank* bank = Load(magic);
        ASSERT_NE(bank, nullptr);
        const std::vector<SpriteFrame>& frames = sprites->entries[0].frames;
        EXPECT_EQ(bank->nodes[2].sprite, &frames[0]);
        EXPECT_FALSE(bank->nodes[2].flags & ANIM_UNRESOLVED);
        EXPECT_EQ(bank->nodes[8].sprite, &frames[1]) << "below a group";
        EXPECT_EQ(bank->nodes[7].sprite, nullptr);
        EXPECT_TRUE(bank->nodes[7].flags & ANIM_UNRESOLVED) << "its entry does not exist";
        // A leaf that is already bound reports false. The animation node reports true with a
        // sprite bank and false with none.
        EXPECT_FALSE(Anim_ResolveNode(&bank->nodes[2], sprites)) << "already resolved";
        EXPECT_TRUE(Anim_ResolveNode(&bank->nodes[0], sprites));
        EXPECT_FALSE(Anim_ResolveNode(&bank->nodes[0], nullptr));
    }
}

TEST_F(AnimDraw, LeafIndicesOutOfRangeStayUnresolved) {
    AnimNode leaf;
    // Each call rebinds the same node. Frame 2 is one past the entry's last frame, and entry 1 is
    // one past the bank's last entry.
    Leaf(leaf, 0, 2, 0, 0);  // the entry has two frames
    EXPECT_FALSE(Anim_ResolveNode(&leaf, sprites));
    EXPECT_EQ(leaf.sprite, nullptr);
    Leaf(leaf, 1, 0, 0, 0);  // the bank has one entry
    EXPECT_FALSE(Anim_ResolveNode(&leaf, sprites));
    Leaf(leaf, 0, 1, 0, 0);
    EXPECT_TRUE(Anim_ResolveNode(&leaf, sprites));
    EXPECT_EQ(leaf.sprite, &sprites->entries[0].frames[1]);
}

TEST_F(AnimDraw, CompositeDrawsResolvedLeafChildrenOnly) {
    AnimBank* bank = Load(ANIM_MAGIC_AB01);
    ASSERT_NE(bank, nullptr);
    // Drawn at (1, 1), each 3x2 part lands at column 1 + x on rows 1 and 2. The X flip at column 5
    // reverses the rows, the Y flip at column 9 swaps them, and the XY part at column 13 does
    // both.
    const std::vector<std::string> copied = {
        ".................",
        ".12...21...3.3...",
        "...3.3...12...21.",
        ".................",
    };
    const std::vector<std::string> withTable = {
        ".................",
        ".12...21...3.d...",
        "...3.3...12...cb.",
        ".................",
    };
    Art_SurfacePtr surface(Surface_Create(17, 4));
    // With no table, the blended XY part is copied like the others.
    Anim_DrawComposite(surface.get(), nullptr, &bank->nodes[1], 1, 1, {});
    EXPECT_EQ(Art_Rows(surface.get()), copied);

    surface.reset(Surface_Create(17, 4));
    Anim_DrawComposite(surface.get(), nullptr, &bank->nodes[1], 1, 1, table);
    EXPECT_EQ(Art_Rows(surface.get()), withTable) << "the blended part goes through the table";

    surface.reset(Surface_Create(17, 4));
    SurfaceDesc desc = Surface_Describe(surface.get());
    // The locked form draws into an already described surface and must give the same rows as the
    // surface form.
    Anim_DrawCompositeLocked(desc, nullptr, &bank->nodes[1], 1, 1, table);
    EXPECT_EQ(Art_Rows(surface.get()), withTable);
}

TEST_F(AnimDraw, BlendedCompositeBlendsEveryPart) {
    AnimBank* bank = Load(ANIM_MAGIC_AB01);
    ASSERT_NE(bank, nullptr);
    Art_SurfacePtr surface(Surface_Create(17, 4));
    SurfaceDesc desc = Surface_Describe(surface.get());
    // Without a table the blended composite draws nothing, since every part is meant to go through
    // the table.
    Anim_DrawCompositeBlended(desc, nullptr, &bank->nodes[1], 1, 1, {});
    EXPECT_EQ(Art_Rows(surface.get()), std::vector<std::string>(4, ".................")) << "no table, nothing";
    // Animation 0, frame 0 at (1, 1) with the table: all four flipped parts now come out changed,
    // not just the XY one.
    Anim_DrawFrameBlended(desc, nullptr, bank, 0, 0, 1, 1, table);
    EXPECT_EQ(Art_Rows(surface.get()), (std::vector<std::string>{
                                           ".................",
                                           ".bc...cb...d.d...",
                                           "...d.d...bc...cb.",
                                           ".................",
                                       }));
}

TEST_F(AnimDraw, DrawFrameNeedsBothIndicesInRange) {
    AnimBank* bank = Load(ANIM_MAGIC_AB01);
    ASSERT_NE(bank, nullptr);
    Art_SurfacePtr surface(Surface_Create(17, 4));
    SurfaceDesc desc = Surface_Describe(surface.get());
    // Animation 1 and frame 1 are each one past the last, -1 is below the range and the bank is
    // null; none of these calls may touch the surface.
    Anim_DrawFrame(surface.get(), nullptr, bank, 1, 0, 1, 1, {});
    Anim_DrawFrame(surface.get(), nullptr, bank, 0, 1, 1, 1, {});
    Anim_DrawFrameLocked(desc, nullptr, bank, -1, 0, 1, 1, {});
    Anim_DrawFrame(surface.get(), nullptr, nullptr, 0, 0, 1, 1, {});
    EXPECT_EQ(Art_Rows(surface.get()), std::vector<std::string>(4, "................."));
    Anim_DrawFrameLocked(desc, nullptr, bank, 0, 0, 1, 1, {});
    EXPECT_EQ(Art_Row(surface.get(), 1), ".12...21...3.3...");
}

TEST_F(AnimDraw, FarOffOffsetsDoNotWrapRoundOntoTheSurface) {
    source.nodes[2].x = INT_MAX;  // drawn at INT_MAX, a wrapping sum would put it at -2
    AnimBank* bank = Load(ANIM_MAGIC_AB01);
    ASSERT_NE(bank, nullptr);
    Art_SurfacePtr surface(Surface_Create(17, 4));
    SurfaceDesc desc = Surface_Describe(surface.get());
    // With the origin at INT_MAX, adding any part offset would overflow 32 bits. All three
    // composite forms must drop such parts rather than draw them at a wrapped position.
    Anim_DrawComposite(surface.get(), nullptr, &bank->nodes[1], INT_MAX, 1, {});
    Anim_DrawCompositeLocked(desc, nullptr, &bank->nodes[1], INT_MAX, 1, {});
    Anim_DrawCompositeBlended(desc, nullptr, &bank->nodes[1], INT_MAX, 1, table);
    EXPECT_EQ(Art_Rows(surface.get()), std::vector<std::string>(4, "................."));
}

TEST_F(AnimDraw, SizeAndOffsetsOfWhatANodeDraws) {
    AnimBank* bank = Load(ANIM_MAGIC_AB01);
    ASSERT_NE(bank, nullptr);
    int32_t width = -1;
    int32_t height = -1;
    // The animation node reports 3x2, the size of sprite frame 0.
    EXPECT_TRUE(Anim_NodeSize(&bank->nodes[0], &width, &height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // Group 6 reports width 1, the size of frame 1 held by its leaf.
    EXPECT_TRUE(Anim_NodeSize(&bank->nodes[6], &width, &height));
    EXPECT_EQ(width, 1);
    // An unresolved leaf reports false and zeroes both outputs.
    EXPECT_FALSE(Anim_NodeSize(&bank->nodes[7], &width, &height)) << "unresolved";
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    int32_t minX = INT_MAX;
    int32_t minY = INT_MAX;
    // The walk goes through group 6 down to node 8, so it finds (-3, -2).
    Anim_GetMinOffsets(&bank->nodes[1], &minX, &minY);
    EXPECT_EQ(minX, -3);
    EXPECT_EQ(minY, -2);
    minX = 5;
    // Node 4 is at x = 8, which is above 5, so minX keeps 5; a null y pointer is allowed.
    Anim_GetMinOffsets(&bank->nodes[4], &minX, nullptr);
    EXPECT_EQ(minX, 5) << "values are only lowered";
}

TEST_F(AnimDraw, WalksEndOnCyclicTrees) {
    // Links that pass the file checks can still make a node its own child.
    AnimFixture_Children(source, 6, 6, 1);
    // Frame 1 now lists nodes 1 to 3 as its children, itself first, so a walk down from it meets
    // itself again.
    AnimFixture_Children(source, 1, 1, 3);
    AnimBank* bank = Load(ANIM_MAGIC_AB01);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(Anim_ResolveNode(&bank->nodes[1], sprites));
    int32_t minX = INT_MAX;
    Anim_GetMinOffsets(&bank->nodes[0], &minX, nullptr);
    // The walk still returns. The lowest x it reaches is 0, from node 2.
    EXPECT_EQ(minX, 0);
    EXPECT_FALSE(Anim_NodeSize(&bank->nodes[6], nullptr, nullptr)) << "its only child is itself";
}
}  // namespace
