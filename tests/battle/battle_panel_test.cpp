#include "battle/battle_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/shell/app_shell.h"
#include "runtime/message_ticker.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"

namespace {
constexpr uint8_t kPanelBackground = 5;
constexpr uint8_t kDeckLimit = 100;

class BattlePanelTest : public ::testing::Test {
protected:
    BattlePanelTest() {
        gTuning.deckLimit = kDeckLimit;
        ship->munitions = 2'048;
        for (GunDeck& deck : ship->decks) {
            deck.reloadTime = 10;
            deck.condition = 255;
            deck.guns = 4;
            deck.gunners = 8;
        }
    }
    ~BattlePanelTest() override {
        Screen_TickerClear();
        Tune_SetDefaults();
        gStepsPerFrame = 1;
    }
    std::unique_ptr<ShipObject> ship = std::make_unique<ShipObject>();
};

// Deck 2 of a frigate and decks 0 and 4 of a sloop in each state: cannot fire, ready, half or
// less of the reload left, more than half.
TEST_F(BattlePanelTest, DeckFramesFollowTheClassAndTheReload) {
    struct Case {
        uint8_t shipClass;
        int32_t deck;
        int32_t countdown;
        int32_t frame;
    };
    const Case cases[] = {
        {CLASS_FRIGATE, 2, 0, 8},
        {CLASS_FRIGATE, 2, 5, 14},
        {CLASS_FRIGATE, 2, 6, 20},
        {CLASS_GALLEON, 5, 1, 17},
        {CLASS_SLOOP, 0, 0, 4},
        {CLASS_SLOOP, 0, 5, 8},
        {CLASS_SLOOP, 0, 6, 12},
        {CLASS_SLOOP, 4, 0, 6},
        {CLASS_SLOOP, 4, 10, 14},
        {CLASS_SLOOP, 5, 3, 11},
        {CLASS_SLOOP, 2, 0, kDeckFrameNone},
        {CLASS_ROWING_BOAT, 0, 0, kDeckFrameNone},
    };
    for (const Case& c : cases) {
        ship->shipClass = c.shipClass;
        ship->decks[static_cast<size_t>(c.deck)].reloadCountdown = c.countdown;
        EXPECT_EQ(Battle_DeckFrame(*ship, c.deck), c.frame) << int(c.shipClass) << " deck " << c.deck;
    }
}

// Below the deck threshold, without guns, gunners or munitions a deck shows the cannot-fire frame;
// at the threshold exactly it can fire.
TEST_F(BattlePanelTest, DecksThatCannotFireShowTheirFirstFrame) {
    ship->shipClass = CLASS_BRIG;
    GunDeck& deck = ship->decks[3];
    deck.condition = kDeckLimit;
    EXPECT_EQ(Battle_DeckFrame(*ship, 3), 9);
    deck.condition = kDeckLimit - 1;
    EXPECT_EQ(Battle_DeckFrame(*ship, 3), 3);
    ship->munitions = 0;
    ship->shipClass = CLASS_SLOOP;
    for (const auto& [d, frame] : {std::pair{0, 0}, {1, 1}, {4, 2}, {5, 3}})
        EXPECT_EQ(Battle_DeckFrame(*ship, d), frame);
    ship->munitions = 2'048;
    ship->decks[0].guns = 0;
    ship->decks[1].gunners = 0;
    EXPECT_EQ(Battle_DeckFrame(*ship, 0), 0);
    EXPECT_EQ(Battle_DeckFrame(*ship, 1), 1);
}

// The band from x 2 to 11 (10 px) over rows 5..6 of a row whose bottom is 8.
TEST_F(BattlePanelTest, ConditionBarSplitsTheBandByTheCondition) {
    for (const auto& [condition, filled] : {std::pair{0, 0}, {128, 5}, {255, 9}, {26, 1}}) {
        std::vector<uint8_t> pixels(16 * 9, kPanelBackground);
        SurfaceDesc desc{16, 9, 16, 8, pixels.data()};
        Battle_DrawConditionBar(desc, nullptr, 2, 12, 8, static_cast<uint8_t>(condition));
        std::vector<uint8_t> expected(pixels.size(), kPanelBackground);
        for (int32_t y = 5; y <= 6; ++y)
            for (int32_t x = 2; x < 12; ++x)
                expected[static_cast<size_t>(y * 16 + x)] = x < 2 + filled ? uint8_t{188} : uint8_t{58};
        EXPECT_EQ(pixels, expected) << condition;
    }
}

// Speed 2 at 3 steps a frame moves each message 6 px; a message whose right end is still beyond
// the strip's right edge - 32 holds back every message behind it.
TEST_F(BattlePanelTest, TickerMovesMessagesUntilOneHasNotClearedTheGap) {
    gTuning.messageSpeed = 2;
    gStepsPerFrame = 3;
    const ClipRect strip{0, 0, 199, 9};
    struct Start {
        int32_t x;
        int32_t width;
    };
    for (const Start start : {Start{10, 100}, {120, 60}, {200, 50}}) {
        MessageTickerEntry* message = Screen_TickerAppend();
        message->x = start.x;
        message->width = start.width;
    }
    Battle_DrawTicker(nullptr, &strip, &strip);
    std::vector<int32_t> xs;
    for (MessageTickerEntry* m = gMessageTicker; m; m = m->next) xs.push_back(m->x);
    EXPECT_EQ(xs, (std::vector<int32_t>{4, 114, 200}));

    Screen_TickerClear();
    MessageTickerEntry* wide = Screen_TickerAppend();
    wide->x = 0;
    wide->width = 300;
    Screen_TickerAppend()->x = 200;
    Battle_DrawTicker(nullptr, &strip, &strip);
    EXPECT_EQ(gMessageTicker->x, -6);
    EXPECT_EQ(gMessageTicker->next->x, 200);
}

// A first message whose right end has passed the strip's left edge goes; one that still touches
// it stays.
TEST_F(BattlePanelTest, TickerDropsTheFirstMessageOnceItHasLeftTheStrip) {
    gTuning.messageSpeed = 1;
    gStepsPerFrame = 1;
    const ClipRect strip{0, 0, 199, 9};
    MessageTickerEntry* leaving = Screen_TickerAppend();
    leaving->x = -89;
    leaving->width = 90;
    Battle_DrawTicker(nullptr, &strip, &strip);
    ASSERT_EQ(gMessageTickerCount, 1);
    EXPECT_EQ(gMessageTicker->x, -90);
    Battle_DrawTicker(nullptr, &strip, &strip);
    EXPECT_EQ(gMessageTickerCount, 0);
    EXPECT_EQ(gMessageTicker, nullptr);
}
}  // namespace
