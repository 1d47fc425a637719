// The demo sea map's legend, drawn over the unzoomed chart where the map opens, leaves every demo
// town's marker clear.
#include <gtest/gtest.h>

#include "economy/demo_world.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "runtime/towns.h"
#include "seamap/map_bank.h"
#include "tests/tools/demo_world_fixture.h"

namespace {
// Where the sea map draws the legend, from the unzoomed chart's top-left corner.
constexpr int32_t kLegendLeft = 66;
constexpr int32_t kLegendTop = 114;

class DemoSeamapLegend : public DemoWorld {};

TEST_F(DemoSeamapLegend, LeavesEveryTownMarkerClear) {
    SpriteBank* bank = Sprite_LoadBank(kMapBankPath, true);
    ASSERT_NE(bank, nullptr);
    ASSERT_GT(bank->entries.size(), size_t{MAPBANK_TOWN});
    ASSERT_FALSE(bank->entries[MAPBANK_LEGEND].frames.empty());
    ASSERT_FALSE(bank->entries[MAPBANK_TOWN].frames.empty());
    const SpriteFrame& legend = bank->entries[MAPBANK_LEGEND].frames[0];
    const SpriteFrame& marker = bank->entries[MAPBANK_TOWN].frames[0];
    const int32_t right = kLegendLeft + legend.width - 1;
    const int32_t bottom = kLegendTop + legend.height - 1;
    for (uint8_t town : kDemoPlaces) {
        // The marker is drawn centred on the town's chart point.
        const int32_t x = gTowns[town].x / kMapUnitsX;
        const int32_t y = gTowns[town].y / kMapUnitsY;
        const int32_t left = x - marker.width / 2;
        const int32_t top = y - marker.height / 2;
        const bool apart = left + marker.width - 1 < kLegendLeft || left > right ||
                           top + marker.height - 1 < kLegendTop || top > bottom;
        EXPECT_TRUE(apart) << "town " << int{town} << " at " << x << ", " << y;
    }
    Sprite_FreeBank(bank);
}
}  // namespace
