#include "battle/battle_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "battle/battle_dialogs.h"
#include "engine/core/flags.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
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

// A bank entry whose frames are solid blocks of the given sizes and colours; colour 0 is left out.
struct TestEntry {
    struct Block {
        int32_t width;
        int32_t height;
        std::vector<uint8_t> pixels;
    };
    explicit TestEntry(const std::vector<Block>& blocks) {
        entry.frames.resize(blocks.size());
        streams.reserve(blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            streams.push_back(Sprite_EncodeRle(b.pixels, b.width, b.height, 0));
            entry.frames[i].stream = streams.back().data();
            entry.frames[i].width = b.width;
            entry.frames[i].height = b.height;
        }
    }
    std::vector<std::vector<uint8_t>> streams;
    SpriteBankEntry entry;
};

TestEntry::Block Solid(int32_t width, int32_t height, uint8_t colour) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), colour)};
}

// Six deck frames per class block for the frigate (class 1): frame f is a 6 x 1 strip with one
// pixel of colour 100 + f at column f % 6, so that every deck's frame shows side by side.
TestEntry FrigateDecks() {
    std::vector<TestEntry::Block> blocks;
    for (int32_t i = 0; i < 2 * kDeckFramesPerClass; ++i) {
        TestEntry::Block block{6, 1, std::vector<uint8_t>(6, 0)};
        const int32_t frame = i % kDeckFramesPerClass;
        if (i >= kDeckFramesPerClass) block.pixels[static_cast<size_t>(frame % 6)] = static_cast<uint8_t>(100 + frame);
        blocks.push_back(block);
    }
    return TestEntry(blocks);
}

struct RowCanvas {
    static constexpr int32_t kWidth = 42;
    static constexpr int32_t kHeight = 14;
    RowCanvas() : pixels(kWidth * kHeight, kPanelBackground), desc{kWidth, kHeight, kWidth, 8, pixels.data()} {}
    void Set(int32_t x, int32_t y, uint8_t colour) { pixels[static_cast<size_t>(y * kWidth + x)] = colour; }
    void Line(int32_t x0, int32_t x1, int32_t y, uint8_t colour) {
        for (int32_t x = x0; x <= x1; ++x) Set(x, y, colour);
    }
    std::vector<uint8_t> pixels;
    SurfaceDesc desc;
};

class BattleShipRowTest : public BattlePanelTest {
protected:
    BattleShipRowTest() {
        gScreenId = SCREEN_BATTLE;
        ship->shipClass = CLASS_FRIGATE;
        ship->condition = 128;
        ship->currentSpeed = 128;
        ship->cruiseSpeed = 0;
    }
    ~BattleShipRowTest() override {
        gScreenId = 0;
        Flags_Clear(FLAG_FOLLOW_FOCUS);
        gFocusObject = nullptr;
    }
    // The row {1, 1, 40, 12}: icon at (1, 1), the bar from 1 + 4 + 2 = 7 to 40 - 11 = 29 (22 px).
    // Condition 128 fills 11 px of the bar's rows 9..10; speed 128 fills 11 px of the gauge's rows
    // 11..12 (colour 255, the rest 0) with the cruise mark (58) on its first column.
    static RowCanvas ExpectedBar() {
        RowCanvas expected;
        for (int32_t y : {9, 10}) {
            expected.Line(7, 17, y, 188);
            expected.Line(18, 28, y, 58);
        }
        for (int32_t y : {11, 12}) {
            expected.Line(7, 17, y, 255);
            expected.Line(18, 28, y, 0);
            expected.Set(7, y, 58);
        }
        return expected;
    }
    const ClipRect row{1, 1, 40, 12};
    TestEntry icons{{Solid(4, 3, 21), Solid(4, 3, 22)}};
};

TEST_F(BattleShipRowTest, OrderIconConditionBarAndSpeedGauge) {
    ship->statusText = 1;
    RowCanvas canvas;
    Battle_DrawShipRowBar(canvas.desc, &row, row, *ship, &icons.entry);
    RowCanvas expected = ExpectedBar();
    for (int32_t y = 1; y <= 3; ++y) expected.Line(1, 4, y, 22);
    EXPECT_EQ(canvas.pixels, expected.pixels);
}

// An order icon at or past the frame count shows none, yet the bar still starts after frame 0.
TEST_F(BattleShipRowTest, AnIconBeyondTheFramesShowsNoneButKeepsItsPlace) {
    for (uint8_t icon : {2, 119}) {
        ship->statusText = icon;
        RowCanvas canvas;
        Battle_DrawShipRowBar(canvas.desc, &row, row, *ship, &icons.entry);
        EXPECT_EQ(canvas.pixels, ExpectedBar().pixels) << int(icon);
    }
}

// Followed by the view: a frame of colour 58 round the icon's 4 x 3 place. The decks sit at
// (right - 10, top): with munitions they are ready (frames 6..11), without they cannot fire (0..5).
TEST_F(BattleShipRowTest, FollowFrameAndDecks) {
    TestEntry decks = FrigateDecks();
    Flags_Set(FLAG_FOLLOW_FOCUS);
    gFocusObject = &ship->header;
    for (const auto& [munitions, base] : {std::pair{2'048, 6}, {0, 0}}) {
        ship->munitions = munitions;
        RowCanvas canvas;
        Battle_DrawShipRowMarks(canvas.desc, nullptr, row, *ship, &icons.entry, &decks.entry);
        RowCanvas expected;
        expected.Line(0, 5, 0, 58);
        expected.Line(0, 5, 4, 58);
        for (int32_t y = 0; y <= 4; ++y) {
            expected.Set(0, y, 58);
            expected.Set(5, y, 58);
        }
        for (int32_t d = 0; d < 6; ++d) expected.Set(30 + d, 1, static_cast<uint8_t>(100 + base + d));
        EXPECT_EQ(canvas.pixels, expected.pixels) << munitions;
    }
    gFocusObject = nullptr;
    ship->munitions = 0;
    RowCanvas canvas;
    Battle_DrawShipRowMarks(canvas.desc, nullptr, row, *ship, &icons.entry, &decks.entry);
    RowCanvas expected;
    for (int32_t d = 0; d < 6; ++d) expected.Set(30 + d, 1, static_cast<uint8_t>(100 + d));
    EXPECT_EQ(canvas.pixels, expected.pixels) << "no frame while another object is followed";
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

namespace {
constexpr uint8_t kBoxColour = 30;
constexpr uint8_t kGroupColour = 31;

// The screen's bank in memory (entry 2: the 10 x 6 box as frame 1, the 12 x 8 group icon as
// frame 8) and a 100 x 60 back buffer; no fonts, so only the sprites show.
class BattlePanelDrawTest : public ::testing::Test {
protected:
    BattlePanelDrawTest() {
        SpriteBankEntry& boxes = bank.entries[2];
        boxes.frames.resize(9);
        boxes.frameCount = 9;
        for (const auto& [frame, width, height, colour] :
             {std::tuple{1, 10, 6, kBoxColour}, std::tuple{8, 12, 8, kGroupColour}}) {
            streams.push_back(
                Sprite_EncodeRle(std::vector<uint8_t>(static_cast<size_t>(width * height), colour), width, height, 0));
            boxes.frames[static_cast<size_t>(frame)].stream = streams.back().data();
            boxes.frames[static_cast<size_t>(frame)].width = width;
            boxes.frames[static_cast<size_t>(frame)].height = height;
        }
        gBattleScreenBank = &bank;
        gBackBuffer = Surface_Create(100, 60);
    }
    ~BattlePanelDrawTest() override {
        gBattleScreenBank = nullptr;
        Surface_Release(gBackBuffer);
        gBackBuffer = nullptr;
    }
    static std::vector<uint8_t> Blocks(
        const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, uint8_t>>& list) {
        std::vector<uint8_t> pixels(100 * 60, 0);
        for (const auto& [left, top, width, height, colour] : list)
            for (int32_t y = top; y < top + height; ++y)
                for (int32_t x = left; x < left + width; ++x) pixels[static_cast<size_t>(y * 100 + x)] = colour;
        return pixels;
    }
    SpriteBank bank{std::vector<SpriteBankEntry>(3)};
    std::vector<std::vector<uint8_t>> streams;
};
}  // namespace

// Boxes sit at the element's right edge (the officers' 20 px further left), rows of boxes follow
// each other by the box height + 2; the group icon sits at the element's corner.
TEST_F(BattlePanelDrawTest, BoxesAndIconsTakeTheirPlacesInTheElement) {
    const ClipRect rect{10, 5, 69, 50};
    const ClipRect screen{0, 0, 99, 59};
    struct Case {
        const char* what;
        void (*draw)(const ClipRect* clip, const ClipRect* rect);
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"landing row", [](const ClipRect* c, const ClipRect* r) { Battle_LandingRowRoutine(3)(nullptr, c, r); },
         Blocks({{60, 5, 10, 6, kBoxColour}})},
        {"plunder", [](const ClipRect* c, const ClipRect* r) { Battle_DrawPlunder(nullptr, c, r); },
         Blocks({{60, 5, 10, 6, kBoxColour}, {60, 13, 10, 6, kBoxColour}})},
        {"officers", [](const ClipRect* c, const ClipRect* r) { Battle_DrawOfficerCount(nullptr, c, r); },
         Blocks({{40, 5, 10, 6, kBoxColour}})},
        {"group icon", [](const ClipRect* c, const ClipRect* r) { Battle_GroupIconRoutine(11)(nullptr, c, r); },
         Blocks({{10, 5, 12, 8, kGroupColour}})},
    };
    for (const Case& c : cases) {
        Surface_ColourFill(gBackBuffer, 0, 0, 100, 60, 0);
        c.draw(&screen, &rect);
        EXPECT_EQ(gBackBuffer->memory, c.expected) << c.what;
    }
    EXPECT_EQ(Battle_LandingRowRoutine(kPanelLandingRows), nullptr);
    EXPECT_EQ(Battle_GroupIconRoutine(-1), nullptr);
}
