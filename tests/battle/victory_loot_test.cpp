// The victory screen's transfer table: tonnage, the rows' sliders, buttons and numbers, the
// arrows and the load gauge, on windows made from a small layout of our own.
#include "battle/victory_loot.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/surface.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_slider.h"
#include "tests/battle/victory_loot_fixture.h"

namespace {
// Row 0's slider and take button are 103 and 104, and row 1's are 113 and 114. Two ids below a
// take button, 102 or 112, is the give-back button.
constexpr int32_t kLootSlider0 = 103;
constexpr int32_t kLootSlider1 = 113;
constexpr int32_t kLootTake0 = 104;
constexpr int32_t kLootTake1 = 114;
// The table's scroll arrows.
constexpr int32_t kLootUp = 58;
constexpr int32_t kLootDown = 59;

// The slider's thumb is its second child, returned only when the slider has exactly two children.
UiElement* LootThumb(int32_t sliderId) {
    UiElement* slider = Ui_FindWindowElement(gVictoryWindows[VW_SEA_PILLAGE], sliderId);
    return slider && slider->childCount == 2 ? slider->firstChild->next : nullptr;
}
}  // namespace

TEST_F(VictoryLootTest, UnitWeightsFollowTheTuning) {
    struct Case {
        int32_t kind;
        float tons;
    };
    // Goods kinds, munitions and cannons weigh a ton each. Men, muskets, pistols and grenades
    // weigh a given number of 2048ths of a ton. Jewels and pesos weigh nothing.
    const Case cases[] = {{0, 1},
                          {13, 1},
                          {LOOT_MUNITIONS, 1},
                          {LOOT_SAILORS, 200.0f / 2048},
                          {LOOT_TROOPS, 200.0f / 2048},
                          {LOOT_CANNONS, 1},
                          {LOOT_MUSKETS, 100.0f / 2048},
                          {LOOT_PISTOLS, 50.0f / 2048},
                          {LOOT_GRENADES, 50.0f / 2048},
                          {LOOT_JEWELS, 0},
                          {LOOT_PESOS, 0}};
    for (const Case& c : cases) {
        LootRow row{};
        row.kind = c.kind;
        EXPECT_FLOAT_EQ(Pillage_UnitWeight(row), c.tons) << c.kind;
    }
    // Men's weight comes from gTuning.manWeight, so raising it to 400 doubles a gunner's weight.
    gTuning.manWeight = 400;
    LootRow men{};
    men.kind = LOOT_GUNNERS;
    EXPECT_FLOAT_EQ(Pillage_UnitWeight(men), 400.0f / 2048);
}

TEST_F(VictoryLootTest, CapacityCountsTheFleetsHoldsLoadsAndMarksButNotPesos) {
    ShipObject* sloop = Make(CLASS_SLOOP, kSidePlayer);
    // Capacity sums the holds of both ships: galleon 250 plus sloop 30 makes 280. Used is their
    // loads of 10 + 0.5 tons, plus 4 tons of tobacco marked and 20 sailors at 200/2048 each; the
    // 900 marked pesos add nothing.
    Fleet_Join(sloop, flagship_);
    flagship_->load = 10 * 2048;
    sloop->load = 2048 / 2;
    ListShips(1, true);
    AddRow(3, "Tabac", {6}).totalTaken = 4;
    AddRow(LOOT_SAILORS, "Marins", {20}).totalTaken = 20;
    AddRow(LOOT_PESOS, "Pesos", {900}).totalTaken = 900;
    Pillage_ComputeCapacity();
    EXPECT_FLOAT_EQ(gVictory.capacity, 280);
    EXPECT_FLOAT_EQ(gVictory.used, 10.5f + 4 + 20 * 200.0f / 2048);
    EXPECT_FLOAT_EQ(gVictory.freeTons, 280 - gVictory.used);

    // A 300-ton load over a 280-ton capacity leaves free tons at 0, not negative.
    flagship_->load = 300 * 2048;
    Pillage_ComputeCapacity();
    EXPECT_EQ(gVictory.freeTons, 0);
}

// A row of 3.5 tons: five positions, the last marks it all; the numbers print "%.1f" of the
// tons plus 0.05 (nothing reads 0.0).
TEST_F(VictoryLootTest, AFractionalRowHasAPositionForItsFraction) {
    ListShips(1, true);
    // 3.5 tons in the ship, with 2 already in the fleet.
    AddRow(0, "Sucre", {3.5f}, 2);
    Refresh();
    UiElement* slider = Element(VW_SEA_PILLAGE, kLootSlider0);
    // Positions 0 to 3 take whole tons and position 4 the last half, five positions in all.
    EXPECT_EQ(slider->control[2], 5);
    EXPECT_EQ(slider->value, 0);
    // Slots 100 and 106 both carry the row's name; 101 shows what the ship still holds and 105
    // what the fleet holds including the taken part.
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 100), "Sucre");
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 106), "Sucre");
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 101), "3.5");
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 105), "2.0");
    struct Case {
        int32_t value;
        float taken;
        const char* left;
        const char* right;
    };
    // The cases run in sequence: value 4 takes all 3.5, leaving 0 and raising the fleet to 5.5;
    // value 3 gives back the half ton; value 0 restores the start.
    const Case cases[] = {{4, 3.5f, "0.0", "5.5"}, {3, 3.0f, "0.6", "5.0"}, {0, 0, "3.5", "2.0"}};
    for (const Case& c : cases) {
        Slide(kLootSlider0, c.value);
        const LootRow& row = gVictory.rows[0];
        EXPECT_FLOAT_EQ(row.taken[0], c.taken) << c.value;
        // Whatever is taken comes out of the ship, so amount plus taken stays 3.5.
        EXPECT_FLOAT_EQ(row.amount[0] + row.taken[0], 3.5f) << c.value;
        EXPECT_FLOAT_EQ(row.totalTaken, c.taken) << c.value;
        EXPECT_EQ(slider->value, c.value);
        EXPECT_EQ(Text(VW_SEA_PILLAGE, 101), c.left) << c.value;
        EXPECT_EQ(Text(VW_SEA_PILLAGE, 105), c.right) << c.value;
    }
    // The row's thumb shows the loot icon sprite.
    const UiElement* thumb = LootThumb(kLootSlider0);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->value, 0);
    EXPECT_EQ(thumb->kinds[0], IMG_SPRITE);
    EXPECT_EQ(thumb->images[0].sprite.entry, kVictoryLootIconEntry);
}

TEST_F(VictoryLootTest, TakingOneIsRefusedWhenItWouldOverfillTheHolds) {
    ListShips(1, true);
    // With 0.4 tons free, a 1-ton unit of sugar never fits, so its slider maximum is 0. A musket
    // weighs 100/2048 ton, so 0.4 tons hold 8 of them.
    FreeTons(0.4);
    AddRow(0, "Sucre", {2});
    AddRow(LOOT_MUSKETS, "Mousquets", {10});
    Refresh();
    EXPECT_EQ(Ui_SliderMaximum(Element(VW_SEA_PILLAGE, kLootSlider0)), 0);
    EXPECT_EQ(Ui_SliderMaximum(Element(VW_SEA_PILLAGE, kLootSlider1)), 8);
    // The take on sugar is refused and changes nothing; the take on muskets moves one musket from
    // the ship to taken.
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootTake0);
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootTake1);
    EXPECT_EQ(gVictory.rows[0].taken[0], 0);
    EXPECT_EQ(gVictory.rows[0].amount[0], 2);
    EXPECT_EQ(gVictory.rows[1].taken[0], 1);
    EXPECT_EQ(gVictory.rows[1].amount[0], 9);
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 111), "9");
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 115), "1");

    // Give-back is pressed twice: the first press returns the musket, and the second finds nothing
    // taken and leaves the row at 10.
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootTake1 - 2);
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootTake1 - 2);
    EXPECT_EQ(gVictory.rows[1].taken[0], 0);
    EXPECT_EQ(gVictory.rows[1].amount[0], 10);
}

// Acting on all listed ships the marks are taken and given back in list order.
TEST_F(VictoryLootTest, TheAllShipsSliderWalksTheShipsInListOrder) {
    ListShips(3, false);
    // Seven sailors over three ships, none of them on the first.
    AddRow(LOOT_SAILORS, "Marins", {0, 2, 5});
    Refresh();
    struct Case {
        int32_t value;
        std::vector<float> taken;
        std::vector<float> amount;
    };
    // Going from 0 to 4, the take walks list order: 2 from ship 1, then 2 from ship 2. Going back
    // to 1 returns ship 1's 2 and 1 of ship 2's, and 7 takes everything.
    const Case cases[] = {{4, {0, 2, 2}, {0, 0, 3}}, {1, {0, 0, 1}, {0, 2, 4}}, {7, {0, 2, 5}, {0, 0, 0}}};
    for (const Case& c : cases) {
        Slide(kLootSlider0, c.value);
        const LootRow& row = gVictory.rows[0];
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(row.taken[i], c.taken[i]) << c.value << " ship " << i;
            EXPECT_FLOAT_EQ(row.amount[i], c.amount[i]) << c.value << " ship " << i;
        }
        EXPECT_FLOAT_EQ(row.totalTaken, static_cast<float>(c.value));
        // The left count is what all ships still hold, 7 minus the value.
        EXPECT_EQ(Text(VW_SEA_PILLAGE, 101), std::to_string(7 - c.value));
    }
    // Give-back from the full take returns from ship 1 first, leaving ship 2's 5 taken; the take
    // then refills ship 1.
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootTake0 - 2);
    EXPECT_FLOAT_EQ(gVictory.rows[0].taken[1], 1);
    EXPECT_FLOAT_EQ(gVictory.rows[0].taken[2], 5);
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootTake0);
    EXPECT_FLOAT_EQ(gVictory.rows[0].taken[1], 2);
}

TEST_F(VictoryLootTest, SevenRowsScrollByOne) {
    ListShips(1, true);
    // Seven rows for six slots.
    for (int32_t kind = 0; kind < 7; ++kind) AddRow(kind, std::to_string(kind).c_str(), {1});
    Refresh();
    EXPECT_EQ(gVictory.shownRowCount, 7);
    // At the top, only the down arrow shows.
    EXPECT_TRUE(Hidden(kLootUp));
    EXPECT_FALSE(Hidden(kLootDown));
    // One step down reaches the end, since first shown row 1 plus six slots covers all seven rows.
    // Down is then hidden, and a further press does nothing.
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootDown);
    EXPECT_EQ(gVictory.firstShownRow, 1);
    EXPECT_FALSE(Hidden(kLootUp));
    EXPECT_TRUE(Hidden(kLootDown));
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 100), "1");
    // Slot 5, with ids from 150, now shows the last row.
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 150), "6");
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootDown);
    EXPECT_EQ(gVictory.firstShownRow, 1);
    Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, kLootUp);
    EXPECT_EQ(gVictory.firstShownRow, 0);
    EXPECT_TRUE(Hidden(kLootUp));
    EXPECT_FALSE(Hidden(kLootDown));
}

// After a steal a row may hold nothing any more: acting on all it is still drawn, acting on the
// selection it is passed over; with no ship selected no slot shows.
TEST_F(VictoryLootTest, EmptyRowsShowOnlyWhenActingOnAll) {
    ListShips(2, false);
    // Rhum holds nothing on either ship; Coton holds 1 and 3.
    AddRow(2, "Rhum", {0, 0});
    AddRow(4, "Coton", {1, 3});
    Refresh();
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 100), "Rhum");
    // Acting on all ships, the empty Rhum row still takes slot 0 with its zero amount and a thumb
    // value of 0, while Coton's thumb in slot 1 reads 1. shownRowCount counts only Coton.
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 101), "0.0");
    EXPECT_EQ(LootThumb(kLootSlider0)->value, 0);
    EXPECT_EQ(LootThumb(kLootSlider1)->value, 1);
    EXPECT_FALSE(Hidden(110));
    EXPECT_EQ(gVictory.shownRowCount, 1);

    // Acting on the selected ship, the empty row is passed over: Coton moves to slot 0 and slot 1
    // is hidden whole.
    gVictory.singleShip = 1;
    Refresh();
    EXPECT_EQ(Text(VW_SEA_PILLAGE, 100), "Coton");
    EXPECT_EQ(LootThumb(kLootSlider0)->value, 1);
    for (int32_t id = 110; id <= 116; ++id) EXPECT_TRUE(Hidden(id)) << id;

    // With no ship selected, every element of slot 0 is hidden and sliding its slider takes
    // nothing.
    gVictory.selected = -1;
    Refresh();
    for (int32_t id = 100; id <= 106; ++id) EXPECT_TRUE(Hidden(id)) << id;
    Slide(kLootSlider0, 1);
    EXPECT_EQ(gVictory.rows[1].totalTaken, 0);
}

// The bar's top stands used x 87 / capacity above its bottom; a bar that would rise above the
// screen is drawn 87 tall; without capacity it is full when anything is aboard.
TEST_F(VictoryLootTest, TheGaugeDrawsItsBarFromTheBottom) {
    struct Case {
        float used;
        float capacity;
        int32_t top;
    };
    // The bar tops are traced case by case. 50 of 100 gives 87 x 0.5 = 43.5, drawn 43 up. 200 of
    // 100 gives 174, still within the 220-row surface. 300 would rise 261 above row 200, so it is
    // drawn 87 tall. With no capacity, anything aboard fills the bar, and an empty gauge still
    // paints its bottom row.
    const int32_t bottom = kGaugeRect.bottom;
    const Case cases[] = {
        {0, 100, bottom},        {50, 100, bottom - 43}, {100, 100, bottom - 87}, {200, 100, bottom - 174},
        {300, 100, bottom - 87}, {5, 0, bottom - 87},    {0, 0, bottom}};
    constexpr int32_t kWidth = 60;
    constexpr int32_t kHeight = 220;
    for (const Case& c : cases) {
        gVictory.used = c.used;
        gVictory.capacity = c.capacity;
        Surface* surface = Surface_Create(kWidth, kHeight, 8);
        ASSERT_NE(surface, nullptr);
        {
            LockGuard ui(gUiLock);
            Pillage_UpdateLoadGauge();
            const ClipRect clip{0, 0, kWidth - 1, kHeight - 1};
            UiWindow* window = Window(VW_SEA_PILLAGE);
            // The window sits at 0,0, so element coordinates are surface coordinates and the
            // expected buffer can be filled straight from kGaugeRect.
            Ui_DrawElement(surface, Element(VW_SEA_PILLAGE, 99), &window->rect, &clip);
        }
        // Every other byte must stay 0; the bar fills columns 40 to 49 from its top row down to
        // row 200 inclusive.
        std::vector<uint8_t> expected(static_cast<size_t>(surface->pitch) * kHeight, 0);
        for (int32_t y = c.top; y <= bottom; ++y) {
            for (int32_t x = kGaugeRect.left; x <= kGaugeRect.right; ++x)
                expected[static_cast<size_t>(y * surface->pitch + x)] = kGaugeColour;
        }
        EXPECT_EQ(surface->memory, expected) << c.used << " of " << c.capacity;
        Surface_Release(surface);
    }
}
