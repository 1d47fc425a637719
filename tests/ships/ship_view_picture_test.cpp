// The ship picture of the victory screen's ship panel: its turning toward the target angle and the
// ship drawn with its damage pictures into a small 8-bit back buffer.
#include "ships/ship_view_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "runtime/tuning.h"
#include "ships/ship_banks.h"
#include "tests/engine/gfx/sprite_art.h"
#include "tests/ships/ship_fixture.h"

namespace {
// Every step of the picture's turn from one angle to a target.
std::vector<int> ViewTurnSteps(uint8_t angle, uint8_t target) {
    std::vector<int> steps;
    for (int guard = 0; guard < 64 && angle != target; ++guard) {
        angle = ShipView_TurnToward(angle, target);
        steps.push_back(angle);
    }
    return steps;
}

TEST(ShipViewTurn, TurnsTheShorterWayAtMostFourStepsAFrame) {
    EXPECT_EQ(ViewTurnSteps(10, 250), (std::vector<int>{6, 2, 254, 250}));
    EXPECT_EQ(ViewTurnSteps(10, 12), (std::vector<int>{12}));
    EXPECT_EQ(ViewTurnSteps(250, 10), (std::vector<int>{254, 2, 6, 10}));
    EXPECT_EQ(ShipView_TurnToward(96, 96), 96);
}

constexpr int32_t kViewWidth = 14;
constexpr int32_t kViewHeight = 12;
constexpr int32_t kViewDirection = 24;  // angle 96 of 64 directions
constexpr ClipRect kViewRect{2, 2, 11, 9};

class ShipViewPictureTest : public SpriteArtTest {
protected:
    void SetUp() override {
        SpriteArtTest::SetUp();
        Obj_DestroyAll();
        Tune_SetDefaults();
        gTuning.damageStageLimits = {192, 48, 164, 64};  // the shipped file's order: masts, then decks
        back_ = Art_SurfacePtr(Surface_Create(kViewWidth, kViewHeight));
        gBackBuffer = back_.get();
        // Entry 0: a gun deck's picture and its two damage pictures; entry 1: a mast's.
        sprites_ = LoadBank({{Art_Frame({"1"}), Art_Frame({"2"}), Art_Frame({"3"})},
                             {Art_Frame({"44"}), Art_Frame({"55"}), Art_Frame({"66"})}});
        BuildAnims();
        gShipBanks.sprites[CLASS_BRIG] = sprites_;
        gShipBanks.anims[CLASS_BRIG] = &anims_;
        ship_ = Ship_Create(CLASS_BRIG, 2);
        gShipViewShip = Obj_MakeRef(Ship_Object(ship_));
        gShipViewAngle = 96;
    }
    void TearDown() override {
        gShipBanks = {};
        gShipViewShip = {};
        gBackBuffer = nullptr;
        Obj_DestroyAll();
        Tune_SetDefaults();
        SpriteArtTest::TearDown();
    }

    // Only the animation of direction 24 has a frame: a deck part at the centre, a mast part up and
    // to the left, and a deck part right of the rectangle, which the clip cuts off.
    void BuildAnims() {
        anims_.nodes.resize(kViewDirection + 5);
        anims_.animCount = kViewDirection + 1;
        AnimNode& animation = anims_.nodes[kViewDirection];
        AnimNode& frame = anims_.nodes[kViewDirection + 1];
        animation.firstChild = &frame;
        animation.childCount = 1;
        frame.firstChild = &anims_.nodes[kViewDirection + 2];
        frame.childCount = 3;
        Part(kViewDirection + 2, 15, 0, 0, 0);
        Part(kViewDirection + 3, 1, 1, -3, -4);
        Part(kViewDirection + 4, 16, 0, 6, 0);
    }
    void Part(int32_t node, int32_t tag, uint16_t entry, int32_t x, int32_t y) {
        AnimNode& part = anims_.nodes[static_cast<size_t>(node)];
        part.flags = ANIM_KIND_LEAF;
        part.tag = tag;
        part.entryIndex = entry;
        part.sprite = &sprites_->entries[entry].frames[0];
        part.x = x;
        part.y = y;
    }
    std::vector<std::string> Draw() {
        Gfx_ClearSurface(back_.get(), 0);
        const ClipRect screen{0, 0, kViewWidth - 1, kViewHeight - 1};
        Pillage_DrawShipDamage(nullptr, &screen, &kViewRect);
        return Art_Rows(back_.get());
    }

    Art_SurfacePtr back_;
    SpriteBank* sprites_ = nullptr;
    AnimBank anims_;
    ShipObject* ship_ = nullptr;
};

// The centre is ((2 + 11) >> 1, ((9 - 2) >> 2) + ((2 + 9) >> 1)) = (6, 6): the deck part lands
// there, the mast part at (3, 2).
TEST_F(ShipViewPictureTest, PartsShowTheirDamagePicturesByCondition) {
    struct Case {
        uint8_t deck;
        uint8_t mast;
        char deckPixel;
        const char* mastPixels;
    };
    for (const Case& c :
         {Case{164, 192, '1', "44"}, Case{163, 191, '2', "55"}, Case{63, 47, '3', "66"}, Case{64, 48, '2', "55"}}) {
        ship_->decks[0].condition = c.deck;
        ship_->masts[0].condition = c.mast;
        std::vector<std::string> expected(kViewHeight, std::string(kViewWidth, '.'));
        expected[6][6] = c.deckPixel;
        expected[2].replace(3, 2, c.mastPixels);
        EXPECT_EQ(Draw(), expected) << int{c.deck} << " / " << int{c.mast};
    }
}

TEST_F(ShipViewPictureTest, NothingDrawnWithoutAShipOrForAnotherDirection) {
    const std::vector<std::string> empty(kViewHeight, std::string(kViewWidth, '.'));
    gShipViewAngle = 0;
    EXPECT_EQ(Draw(), empty);
    gShipViewAngle = 96;
    gShipViewShip = {};
    EXPECT_EQ(Draw(), empty);
    gShipViewShip = Obj_MakeRef(Ship_Object(ship_));
    Obj_Destroy(Ship_Object(ship_));
    EXPECT_EQ(Draw(), empty);
}
}  // namespace
