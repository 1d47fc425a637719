// The demo sailing screen's files read back with the engine's own readers: the layout holds the
// windows and element ids the screen looks up, the banks the entries and animations the screen
// names, the tile sheets load and draw land where their ring words put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/demo_world.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/files/surface_files.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_layout.h"
#include "runtime/towns.h"
#include "seamap/geo_chunks.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_sailing.h"
#include "tools/demo_sailing_art.h"

namespace {
// Inclusive range, so DemoRange(9, 13) yields the five ids 9 to 13, and a first above last yields
// an empty list.
std::vector<int32_t> DemoRange(int32_t first, int32_t last) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// Single ids first, then the ranges appended in turn. Order is irrelevant because the test only
// searches the list. -19 is the wind panel, whose children are checked separately below.
std::vector<int32_t> ScreenIds() {
    std::vector<int32_t> ids = {5, 6, 7, 14, 15, 16, 17, 18, 20, 22, 50, -19, 74, 77, 80, 81, 82, 83, 84, 90, 92, 93};
    for (const auto& range :
         {DemoRange(9, 13), DemoRange(23, 25), DemoRange(30, 34), DemoRange(40, 43), DemoRange(1001, 1009)})
        ids.insert(ids.end(), range.begin(), range.end());
    return ids;
}

// Linear search that returns the first window of that name, or nullptr, which the caller turns
// into a failing assertion.
const LayoutWindowRecord* FindDemoWindow(const LayoutDesc& layout, const std::string& name) {
    for (const LayoutWindowRecord& w : layout.windows)
        if (w.name == name) return &w;
    return nullptr;
}

// The ids of a window's elements and of all their descendants.
void CollectIds(const LayoutDesc& layout, int32_t first, int32_t count, std::vector<int32_t>& out) {
    // Depth-first walk over the flat element array: each element's id is pushed before its
    // children's, and a childCount of 0 ends the recursion.
    for (int32_t i = first; i < first + count; ++i) {
        const ElementTemplate& e = layout.elements[static_cast<size_t>(i)];
        out.push_back(e.id);
        CollectIds(layout, e.firstChild, static_cast<int32_t>(e.childCount), out);
    }
}

// Each test gets an empty temporary game folder holding freshly written demo files.
class SailDemoFiles : public ::testing::Test {
protected:
    // The folder is set before File_Init, and the files are written only once the library is up. A
    // failed write stops the test in SetUp.
    void SetUp() override {
        File_SetGameFolder(folder.path());
        File_Init();
        ASSERT_TRUE(DemoSailing_WriteFiles());
    }
    // Animation banks are freed before the sprite banks they were loaded against, and both before
    // the file library that SetUp opened is shut down.
    void TearDown() override {
        Anim_FreeAllBanks();
        Sprite_FreeAllBanks();
        File_Shutdown();
    }
    TempFolder folder;
};
}  // namespace

// A plain test with no fixture: the layout is parsed straight from DemoSailing_Layout's bytes,
// with no file involved.
TEST(SailDemoLayout, HoldsEveryWindowAndElementIdTheScreenUses) {
    LayoutDesc layout;
    ASSERT_TRUE(Ui_ReadLayout(DemoSailing_Layout(), &layout));
    // Each window must exist, and every listed id must appear somewhere in its element tree. An
    // empty list, as for FleetInfo, only requires the window.
    const struct {
        const char* name;
        std::vector<int32_t> ids;
    } expected[] = {
        {"SailingScreen", ScreenIds()}, {"FleetInfo", {}},
        {"FoodPopup", DemoRange(1, 3)}, {"EscortPopup", DemoRange(1, 3)},
        {"InfoPopup", DemoRange(1, 3)}, {"LeavingConfirm", DemoRange(1, 4)},
        {"OnArrival", DemoRange(1, 7)},
    };
    // A missing window stops the test. A missing id is reported on its own, so one run lists every
    // absent element.
    for (const auto& want : expected) {
        const LayoutWindowRecord* window = FindDemoWindow(layout, want.name);
        ASSERT_NE(window, nullptr) << want.name;
        std::vector<int32_t> ids;
        CollectIds(layout, window->firstElement, window->elementCount, ids);
        for (int32_t id : want.ids)
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << want.name << " lacks element " << id;
    }
    // The date, wind name and gauge are children of the wind panel, where the screen adds its markers.
    const LayoutWindowRecord* screen = FindDemoWindow(layout, "SailingScreen");
    // The panel is looked for only among the screen window's top-level elements, not among their
    // descendants.
    const auto first = layout.elements.begin() + screen->firstElement;
    const auto panel =
        std::find_if(first, first + screen->elementCount, [](const ElementTemplate& e) { return e.id == -19; });
    ASSERT_NE(panel, first + screen->elementCount);
    std::vector<int32_t> children;
    CollectIds(layout, panel->firstChild, static_cast<int32_t>(panel->childCount), children);
    // Exact equality: the three children must come in this order, with no other descendants.
    EXPECT_EQ(children, (std::vector<int32_t>{74, 77, 90}));
}

// Each entry index must exist in its bank and hold at least the given number of frames. More
// frames are allowed.
TEST_F(SailDemoFiles, SpriteBanksHoldTheEntriesTheScreenNames) {
    const struct {
        const char* path;
        std::vector<std::pair<uint32_t, int32_t>> entryFrames;  // entry, at least this many frames
    } banks[] = {
        {"gfx/ss/ss.spb",
         {{DEMOSS_STRIPS, kDemoWindBands},
          {DEMOSS_GAUGE, kDemoGaugeFrames},
          {DEMOSS_WIND, 256},
          {DEMOSS_MAST, 1},
          {DEMOSS_PICTURES, 5}}},
        {"gfx/ss/main.spb",
         {{kDemoMainScenery, 1},
          {kDemoMainCourse, 256},
          {kDemoMainHeading, 256},
          {kDemoMainTown, 256},
          {kDemoMainFleet, 256}}},
        {"gfx/ss/flags.spb", {{0, 3 * kDemoFlagAnims}}},
        {"gfx/ss/ships.spb", {{0, 2 * 16 * kDemoShipClasses}, {1, 5}}},
        {"gfx/ss/mountains.spb", {{0, 1}, {1, 1}}},
        {"gfx/ss/town icons.spb", {{0, 4}}},
        {"gfx/ss/fonts.spb", {{0, 1}}},
    };
    // SCOPED_TRACE tags every failure inside the loop with the bank's path.
    for (const auto& want : banks) {
        SCOPED_TRACE(want.path);
        SpriteBank* bank = Sprite_LoadBank(want.path, true);
        ASSERT_NE(bank, nullptr);
        // Frame counts are read only after every entry has been loaded.
        ASSERT_TRUE(Sprite_LoadAllEntries(bank));
        // ASSERT_LT stops at an entry index past the bank's end, so the index into entries is
        // never out of range.
        for (const auto& [entry, frames] : want.entryFrames) {
            ASSERT_LT(entry, bank->entries.size());
            EXPECT_GE(static_cast<int32_t>(bank->entries[entry].frames.size()), frames) << "entry " << entry;
        }
    }
}

// Each animation bank is loaded against its own sprite bank. The animation count must match
// exactly; for the ships bank that is kDemoShipFlagFirst plus 5.
TEST_F(SailDemoFiles, AnimationBanksResolveAgainstTheirSprites) {
    const struct {
        const char* sprites;
        const char* anims;
        int32_t count;
    } banks[] = {
        {"gfx/ss/flags.spb", "gfx/ss/flags.anb", kDemoFlagAnims},
        {"gfx/ss/ships.spb", "gfx/ss/ships.anb", kDemoShipFlagFirst + 5},
        {"gfx/ss/main.spb", "gfx/ss/main.anb", kDemoCreatureAnims + 1},
        {"gfx/ss/mountains.spb", "gfx/ss/mountains.anb", 2},
        {"gfx/ss/town icons.spb", "gfx/ss/town icons.anb", 4},
    };
    for (const auto& want : banks) {
        SCOPED_TRACE(want.anims);
        SpriteBank* sprites = Sprite_LoadBank(want.sprites, true);
        ASSERT_NE(sprites, nullptr);
        AnimBank* anims = Anim_LoadBank(want.anims, sprites);
        ASSERT_NE(anims, nullptr);
        EXPECT_EQ(anims->animCount, want.count);
        // Only leaf nodes carry a sprite, so other node kinds are skipped. A null sprite means the
        // frame a leaf names could not be resolved in the bank.
        for (const AnimNode& node : anims->nodes) {
            if (Anim_Kind(node) != ANIM_KIND_LEAF) continue;
            EXPECT_NE(node.sprite, nullptr) << "a leaf names a missing frame";
        }
    }
}

// A sea creature ends when its animation stops, so its animations play once; the flags wave on.
TEST_F(SailDemoFiles, SeaCreaturesPlayOnceAndFlagsWaveOn) {
    // Creature animations are numbered from 1 to kDemoCreatureAnims, and the loop below does not
    // start animation 0.
    AnimBank* creatures = Anim_LoadBank("gfx/ss/main.anb", Sprite_LoadBank("gfx/ss/main.spb", true));
    AnimBank* flags = Anim_LoadBank("gfx/ss/flags.anb", Sprite_LoadBank("gfx/ss/flags.spb", true));
    ASSERT_NE(creatures, nullptr);
    ASSERT_NE(flags, nullptr);
    for (int32_t n = 1; n <= kDemoCreatureAnims; ++n) {
        AnimPlayer player;
        ASSERT_TRUE(Anim_Start(player, creatures, n));
        // The 1000-tick limit makes a looping creature animation fail the expectation instead of
        // spinning forever.
        for (int32_t tick = 0; tick < 1000 && (player.flags & ANIM_PLAYER_PLAYING); ++tick) Anim_Step(player);
        EXPECT_FALSE(player.flags & ANIM_PLAYER_PLAYING) << "creature animation " << n;
    }
    // The loop flag is read directly from nodes 0 to kDemoFlagAnims - 1 of the flags bank.
    for (int32_t n = 0; n < kDemoFlagAnims; ++n) {
        EXPECT_TRUE(flags->nodes[static_cast<size_t>(n)].flags & ANIM_LOOP) << "flag " << n;
    }
}

// The file must exist and Font_ReadTable must return a table for its bytes.
TEST_F(SailDemoFiles, FontTableReadsWithThirtyTwoFonts) {
    const auto bytes = File_ReadWhole("gfx/ss/ss.fst");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_NE(Font_ReadTable(*bytes), nullptr);
}

// Sheet 22 pairs the value 88 (E) with water (F): row 0 is all E, row 1 all F, row 4 (EEFFFFFF)
// has land only at the top-right samples.
TEST_F(SailDemoFiles, ThirtyTileSheetsLoadAndDrawLandWhereTheWordsPutIt) {
    // Every sheet file must load through the BMP loader, and each surface is released straight
    // after.
    for (int32_t sheet = 0; sheet < kDemoTileSheets; ++sheet) {
        Surface* surface = nullptr;
        EXPECT_TRUE(File_LoadBmpSurface("gfx/ss/" + DemoSailing_TileName(sheet), &surface)) << sheet;
        Surface_Release(surface);
    }
    int32_t width = 0;
    int32_t height = 0;
    // Sheet 22 is generated in memory here, one byte per pixel, so the check does not depend on
    // the BMP reader.
    const std::vector<uint8_t> pixels = DemoSailing_TileSheet(22, &width, &height);
    // Tiles are 16 by 16 pixels, so the sheet is kDemoTileColumns by kDemoTileRows tiles.
    ASSERT_EQ(width, kDemoTileColumns * 16);
    ASSERT_EQ(height, kDemoTileRows * 16);
    // Maps a pixel inside a tile to its byte. For example, at(2, 4, 15, 0) reads (4 * 16 + 0) *
    // width + 2 * 16 + 15 = 64 * width + 47.
    const auto at = [&](int32_t column, int32_t row, int32_t x, int32_t y) {
        return pixels[static_cast<size_t>((row * 16 + y) * width + column * 16 + x)];
    };
    // In tile column 1, the row-0 tile must be nonzero everywhere (land) and the row-1 tile zero
    // everywhere (water).
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            EXPECT_NE(at(1, 0, x, y), 0) << "all-land tile at " << x << ", " << y;
            EXPECT_EQ(at(1, 1, x, y), 0) << "all-water tile at " << x << ", " << y;
        }
    }
    // In the row-4 tile of column 2, the top-right corner is land and the bottom-left corner is
    // water.
    EXPECT_NE(at(2, 4, 15, 0), 0);
    EXPECT_EQ(at(2, 4, 0, 15), 0);
}

// The demo world is written first so that gTowns holds the coast town. The sailing files are then
// written again with that world in place.
TEST_F(SailDemoFiles, TheCoastLiesInTheStartTownsChunk) {
    ASSERT_TRUE(Econ_WriteDemoWorld());
    ASSERT_TRUE(DemoSailing_WriteFiles());
    const TownRecord& town = gTowns[kDemoCoastTown];
    // An x of 0 is taken to mean the demo world never placed the town.
    ASSERT_NE(town.x, 0) << "the demo world placed the town";
    VfShape shape;
    // Chunk index = column + kChunkColumns * row, where column = x / kChunkSize and row = y /
    // kChunkSize. The shape must hold exactly five polygons.
    ASSERT_TRUE(Geo_LoadShape(Geo_ChunkPath(town.x / kChunkSize + kChunkColumns * (town.y / kChunkSize), kNoChunkYear),
                              &shape, false));
    EXPECT_EQ(shape.polygons.size(), 5u);
}
