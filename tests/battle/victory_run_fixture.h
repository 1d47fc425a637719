#pragma once
// What the victory screen's threaded runs share: the leave through the screen-change question, the
// calendar's day count, fresh loads and a save that reads back and saves again to the same bytes.
// Header only: the threaded tests are built alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/victory_state.h"
#include "engine/core/locks.h"
#include "engine/platform/backend.h"
#include "engine/video/advisor.h"
#include "game/game_keys.h"
#include "game/save_game.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "tests/support/headless_driver.h"
#include "tests/support/rebuilt_save_words.h"
#include "tests/support/ship_contacts.h"

namespace victory_run {
constexpr int32_t kLeaveForTheSeaMap = 26;
constexpr int32_t kConfirmYes = 3;
constexpr int kSaveSlot = 5;

// Days from the first of January of the year 0 of the calendar the clock keeps.
inline int32_t DayNumber(const CampaignDate& date) {
    int32_t days = date.year * 365 + date.day;
    for (uint8_t month = 0; month < date.month && month < gMonths.size(); ++month) days += gMonths[month].days;
    return days;
}

// Each fleet ship's stored load is what a fresh count gives.
inline void ExpectFreshLoads(ShipObject* flagship) {
    LockGuard lock(gUiLock);
    ShipObject* ship = flagship;
    for (int32_t i = 0; ship && i < flagship->memberCount; ++i, ship = ship->nextInFleet) {
        const int32_t load = ship->load;
        Ship_RecomputeLoad(ship);
        EXPECT_EQ(ship->load, load) << ship->name.data();
    }
}

// Saves the running game, reads it back and saves it again: the two agree. A clip the advisor is
// playing as the game is saved starts again from its beginning when the save is loaded, so the
// save waits for the advisor to fall quiet (the display thread plays its clips only while the game
// runs); the game is paused meanwhile and the lock held, so no frame or handler runs in between.
inline void ExpectSaveLoadSave(HeadlessDriver& driver) {
    ASSERT_TRUE(driver.RunUntil(Advisor_IsIdle));
    Game_KeyDown(VKEY_P);
    const std::string path = Save_SlotPath(kSaveSlot);
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    {
        LockGuard lock(gUiLock);
        RefreshShipContacts();
        first = Save_Encode("Partie", "Victoire");
        ASSERT_EQ(Save_Write(path, "Partie", "Victoire"), 0);
        ASSERT_EQ(Save_Read(path), 0);
        second = Save_Encode("Partie", "Victoire");
    }
    Game_KeyDown(VKEY_P);
    MaskRebuiltWords(first);
    MaskRebuiltWords(second);
    const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(first == second) << "sizes " << first.size() << " and " << second.size() << ", first difference at "
                                 << (differ.first - first.begin());
}
}  // namespace victory_run
