/*
 * Checks Ship_DamageStage on a fresh galleon per case: one mast or deck condition is set, and
 * stage 0, 1 or 2 must follow from the limits in the test's comment. Parts outside 1..4 and 15..20
 * touch nothing and expect stage 0.
 */
#include "ships/ship_parts.h"

#include <gtest/gtest.h>

#include "tests/ships/ship_fixture.h"

namespace {
class ShipPartsTest : public ShipTest {};

TEST_F(ShipPartsTest, DamagePicturesByConditionAgainstTheStageLimits) {
    // Masts: first picture below 164, second below 64; decks: below 192 and 48.
    struct Case {
        int32_t part;
        uint8_t condition;
        int32_t stage;
    };
    const Case cases[] = {
        {1, 255, 0},  {1, 164, 0},  {1, 163, 1}, {1, 64, 1},  {1, 63, 2}, {4, 100, 1},
        {15, 192, 0}, {15, 191, 1}, {20, 48, 1}, {20, 47, 2}, {7, 0, 0},  {51, 0, 0},
    };
    for (const Case& c : cases) {
        ShipObject* ship = Make(CLASS_GALLEON);
        if (c.part >= 1 && c.part <= 4)
            ship->masts[c.part == 4 ? 2 : static_cast<size_t>(c.part - 1)].condition = c.condition;
        if (c.part >= 15 && c.part <= 20) ship->decks[static_cast<size_t>(c.part - 15)].condition = c.condition;
        EXPECT_EQ(Ship_DamageStage(ship, c.part), c.stage) << c.part << " at " << int{c.condition};
    }
}
}  // namespace
