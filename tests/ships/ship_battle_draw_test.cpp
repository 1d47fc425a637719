// A ship on the battle screen: the selection shape under it, the sinking picture above it and its
// parts going down below the water line, drawn into a small 8-bit buffer.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "runtime/draw_target.h"
#include "ships/battle_ship_art.h"
#include "ships/ship_draw.h"
#include "tests/engine/gfx/sprite_art.h"
#include "tests/ships/ship_fixture.h"

namespace {
class ShipBattleDrawTest : public ShipTest {
protected:
    // Every test runs on the battle screen with no ship art until it sets its own.
    void SetUp() override {
        gScreenId = SCREEN_BATTLE;
        gBattleShipArt = {};
    }
    void TearDown() override {
        // The art and the draw target point into this fixture's buffers, so they are cleared along
        // with the objects.
        Obj_DestroyAll();
        gBattleShipArt = {};
        gWorldDrawTarget = {};
    }

    void UseCanvas(int32_t width, int32_t height) {
        canvasWidth = width;
        // One byte per pixel, all 0, so untouched pixels read as '.' in Rows.
        pixels.assign(static_cast<size_t>(width * height), 0);
        // Pitch equals width and depth is 8 bits; each case calls UseCanvas again, so the target
        // follows the newly assigned buffer.
        gWorldDrawTarget.desc = {width, height, width, 8, pixels.data()};
        // Clip bounds are inclusive and cover the whole buffer.
        gWorldDrawTarget.clip = {0, 0, width - 1, height - 1};
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (size_t at = 0; at < pixels.size(); at += static_cast<size_t>(canvasWidth)) {
            std::string row;
            for (int32_t x = 0; x < canvasWidth; ++x) {
                const uint8_t v = pixels[at + static_cast<size_t>(x)];
                // 0 becomes '.', 1..9 become digits and 10 upward become letters from 'a', so rows
                // compare directly with text art.
                row += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A frame made by the RLE writer from text art; it lives as long as the test.
    const SpriteFrame* Sprite(const std::vector<std::string>& art) {
        // Deques keep earlier images, frames and nodes at fixed addresses as more are added, so
        // the pointers handed out stay valid.
        const RleFrameImage& image = images.emplace_back(Art_Frame(art));
        SpriteFrame& frame = frames.emplace_back();
        frame.stream = image.stream.data();
        frame.width = image.width;
        frame.height = image.height;
        return &frame;
    }
    // A composite frame of one sprite part.
    AnimNode* Composite(const SpriteFrame* sprite, int32_t tag, int32_t x, int32_t y) {
        AnimNode& part = nodes.emplace_back();
        part.flags = ANIM_KIND_LEAF;
        part.sprite = sprite;
        part.tag = tag;
        part.x = x;
        part.y = y;
        // A lone leaf is its own next and previous sibling.
        part.next = part.prev = &part;
        AnimNode& frame = nodes.emplace_back();
        // The parent frame lists that leaf as its only child.
        frame.firstChild = &part;
        frame.childCount = 1;
        return &frame;
    }
    void Draw(ShipObject* ship, int32_t x, int32_t y) { Ship_Draw(&ship->header, x, y); }

    int32_t canvasWidth = 0;
    std::vector<uint8_t> pixels;
    std::deque<RleFrameImage> images;
    std::deque<SpriteFrame> frames;
    std::deque<AnimNode> nodes;
};

TEST_F(ShipBattleDrawTest, SelectionShapeAtEvenCornersInTheSelectionColour) {
    // 5 x 3 with a hole: only the shape's opaque pixels take the colour (58, '1m').
    const SpriteFrame* shape = Sprite({"12345", "1...5", "12345"});
    const SpriteFrame* boatShape = Sprite({"99", "99"});
    gBattleShipArt.selectionShape = shape;
    gBattleShipArt.boatSelectionShape = boatShape;
    struct Case {
        uint32_t shipClass;
        int32_t x, y;
        int32_t left, top;
    };
    // The corner is the ship's position less half the shape's size, (8 - 5/2, 8 - 3/2) = (6, 7),
    // rounded down to even coordinates.
    const Case cases[] = {
        {CLASS_GALLEON, 8, 8, 6, 6},    // (6, 7) rounded down to (6, 6)
        {CLASS_GALLEON, 9, 9, 6, 8},    // (7, 8) -> (6, 8)
        {CLASS_GALLEON, 1, 0, -2, -2},  // (-1, -1) -> (-2, -2), partly off the buffer
        {CLASS_ROWING_BOAT, 5, 5, 4, 4},
    };
    for (const Case& c : cases) {
        UseCanvas(14, 12);
        ShipObject* ship = Make(c.shipClass);
        ship->header.flags |= OF_SELECTED;
        Draw(ship, c.x, c.y);
        const SpriteFrame* drawn = c.shipClass == CLASS_ROWING_BOAT ? boatShape : shape;
        size_t painted = 0;
        for (int32_t y = 0; y < 12; ++y) {
            for (int32_t x = 0; x < 14; ++x) {
                const uint8_t v = pixels[static_cast<size_t>(y * 14 + x)];
                const bool inside = x >= c.left && x < c.left + drawn->width && y >= c.top && y < c.top + drawn->height;
                // The three pixels inside the shape's middle row are transparent and must stay 0.
                const bool hole = drawn == shape && y == c.top + 1 && x > c.left && x < c.left + 4;
                EXPECT_EQ(v, inside && !hole ? kBattleSelectionColour : 0)
                    << c.x << "," << c.y << " at " << x << "," << y;
                painted += v != 0;
            }
        }
        // Even the case that lies partly off the buffer paints some pixels.
        EXPECT_GT(painted, 0u);
        Obj_DestroyAll();
    }
}

TEST_F(ShipBattleDrawTest, NoSelectionShapeUnlessSelected) {
    UseCanvas(8, 8);
    gBattleShipArt.selectionShape = Sprite({"11", "11"});
    Draw(Make(CLASS_GALLEON), 4, 4);
    // Without OF_SELECTED nothing is drawn, not even the selection shape.
    EXPECT_EQ(pixels, std::vector<uint8_t>(64, 0));
}

class SinkingPictureTest : public ShipBattleDrawTest {
protected:
    void SetUp() override {
        ShipBattleDrawTest::SetUp();
        // Frames 0..20: frame 11 is 4 x 2 of colour 3, frame n (12 and up) is 2 x 1 of colour n.
        for (int32_t n = 0; n <= 20; ++n) {
            const std::string pixel(1, n < 10 ? static_cast<char>('0' + n) : static_cast<char>('a' + n - 10));
            const SpriteFrame* frame = n == 11 ? Sprite({"3333", "3333"}) : Sprite({pixel + pixel});
            // The entry holds copies of the frames, whose streams still point into the fixture's
            // images.
            entry.frames.push_back(*frame);
        }
        gBattleShipArt.sinkingPicture = &entry;
    }
    SpriteBankEntry entry;
};

TEST_F(SinkingPictureTest, CountdownPickedEveryFifteenTicksBesideThePicture) {
    // The ship's frame is 2 x 4, drawn at (8, 12) from (8, 12): the picture's top is
    // 12 - 2 - 2 = 8, its left 8 - 2 = 6; the countdown picture at 6 + 35 - 1 = 40, row 16.
    struct Case {
        bool sinking;
        int32_t countdown;
        char step;  // '\0' for no sinking picture at all
    };
    // Step letters follow frame 12 + countdown / 15: 0 and 14 give frame 12 ('c'), 15 gives 13
    // ('d'), and 134 gives 12 + 8 = 20 ('k'). At 135 nothing at all is drawn, and a ship that is
    // not sinking draws no picture either.
    const Case cases[] = {
        {true, 0, 'c'}, {true, 14, 'c'}, {true, 15, 'd'}, {true, 134, 'k'}, {true, 135, '\0'}, {false, 0, '\0'},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        UseCanvas(44, 18);
        ShipObject* ship = Make(CLASS_GALLEON);
        ship->masts[0].condition = 255;
        // The hull frame is 2 x 4 of colour 7, a single part tagged 1 at offset (0, 0).
        ship->header.anim.frame = Composite(Sprite({"77", "77", "77", "77"}), 1, 0, 0);
        if (c.sinking) ship->header.flags |= OF_SINKING;
        ship->sinkingCountdown = c.countdown;
        Draw(ship, 8, 12);
        const std::vector<std::string> rows = Rows();
        // In every case the hull covers columns 8 and 9 of rows 12..15.
        const std::string hull = std::string(8, '.') + "77" + std::string(34, '.');
        for (int32_t y = 12; y < 16; ++y) EXPECT_EQ(rows[static_cast<size_t>(y)], hull) << c.countdown;
        if (!c.step) {
            // Without a picture, the rows that the picture and the countdown would use stay empty.
            for (int32_t y : {8, 9, 16}) EXPECT_EQ(rows[static_cast<size_t>(y)], std::string(44, '.')) << c.countdown;
            continue;
        }
        const std::string picture = std::string(6, '.') + "3333" + std::string(34, '.');
        EXPECT_EQ(rows[8], picture) << c.countdown;
        EXPECT_EQ(rows[9], picture) << c.countdown;
        EXPECT_EQ(rows[16], std::string(40, '.') + std::string(2, c.step) + "..") << c.countdown;
    }
}

TEST_F(SinkingPictureTest, CountdownPastTheEntryDrawsThePictureAlone) {
    // Only frames 0..11 remain, so a countdown of 30, which would pick frame 14, has no step
    // frame.
    entry.frames.resize(12);
    UseCanvas(44, 18);
    ShipObject* ship = Make(CLASS_GALLEON);
    ship->masts[0].condition = 255;
    ship->header.anim.frame = Composite(Sprite({"77", "77", "77", "77"}), 1, 0, 0);
    ship->header.flags |= OF_SINKING;
    ship->sinkingCountdown = 30;
    Draw(ship, 8, 12);
    EXPECT_EQ(Rows()[8], std::string(6, '.') + "3333" + std::string(34, '.'));
    // Row 16 stays empty while the picture itself still shows at rows 8 and 9.
    EXPECT_EQ(Rows()[16], std::string(44, '.'));
}

class SinkDepthTest : public ShipBattleDrawTest {
protected:
    // Part 2 (the flag's mast), 3 x 4 from (-1, -4) of a ship at (5, 8): rows 4..7 unlowered, so
    // the water line is row 8. The flag, 1 x 6, lies at (5 + 2, 8 + 12 - 4 - 14) = (7, 2).
    ShipObject* SinkingShip(uint8_t depth) {
        ShipObject* ship = Make(CLASS_GALLEON);
        ship->masts[1].condition = 255;
        ship->header.anim.frame = Composite(Sprite({"123", "456", "789", "abc"}), 2, -1, -4);
        ship->flagAnim.frame = Composite(Sprite({"e", "e", "e", "e", "e", "e"}), 0, 2, -14);
        ship->sinkDepth = depth;
        return ship;
    }
};

TEST_F(SinkDepthTest, PartsAndFlagGoDownAndTurnToWaterBelowTheLine) {
    const std::vector<uint8_t> table = Art_SumTable();  // over 0 a blend gives the pixel + 10
    struct Case {
        uint8_t depth;
        bool withTable;
        std::vector<std::string> rows;
    };
    // At depth 0 nothing lies below the line. At depth 2 the part drops two rows, so its lower two
    // rows fall past row 8 and show blended: 7, 8, 9 become h, i, j, and the flag's e (14) becomes
    // o. At depth 5 the top part row moves from 4 to 9 and shows as b, c, d.
    const std::vector<Case> cases = {
        {0,
         true,
         {"..........", "..........", ".......e..", ".......e..", "....123e..", "....456e..", "....789e..",
          "....abce..", "..........", "..........", ".........."}},
        {2,
         true,
         {"..........", "..........", "..........", "..........", ".......e..", ".......e..", "....123e..",
          "....456e..", "....hijo..", "....klmo..", ".........."}},
        {2,
         false,
         {"..........", "..........", "..........", "..........", ".......e..", ".......e..", "....123e..",
          "....456e..", "..........", "..........", ".........."}},
        {5,
         true,
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          ".......e..", ".......o..", "....bcdo..", "....efgo.."}},
    };
    for (const Case& c : cases) {
        UseCanvas(10, 11);
        // Without the table, anything below the water line is left out rather than blended.
        if (c.withTable) gBattleShipArt.waterTable = table;
        Draw(SinkingShip(c.depth), 5, 8);
        EXPECT_EQ(Rows(), c.rows) << int{c.depth} << " " << c.withTable;
        // The table is cleared after each case so a following case without one starts clean.
        gBattleShipArt.waterTable = {};
        Obj_DestroyAll();
    }
}
}  // namespace
