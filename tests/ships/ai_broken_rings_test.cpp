// Group words as a hostile saved game may leave them: rings that never return to their leader,
// counts far above the ships there are, negative counts, self-links and classes past the tables.
// Every AI step must end without touching memory it does not own.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "ships/ai_moves.h"
#include "tests/ships/ai_group_fixture.h"

namespace {
class AiBrokenRingTest : public AiGroupTest {
protected:
    AiBrokenRingTest() {
        ships_ = Fleet({0, 1, 2, 3, 4, 5});
        player_ = Make(CLASS_SLOOP, kSidePlayer);
        gPlayerFlagship = Ship_Object(player_);
        for (size_t i = 0; i < ships_.size(); ++i) {
            Place(ships_[i], static_cast<int32_t>(i) * 3'000, 0);
            ships_[i]->condition = 10;
            ships_[i]->aiBytes[3] = 6;
            ships_[i]->fleetType = 255;
        }
    }

    // Leader 0 with count `count`; ships 1..5 linked 1 -> 2 -> 3 -> 1, 4 -> null, 5 -> itself.
    void BreakRings(int32_t count) {
        ShipObject* const* s = ships_.data();
        s[0]->header.flags |= OF_GROUP_LEADER;
        s[0]->groupCount = count;
        s[0]->nextInGroup = s[1];
        s[0]->prevInGroup = s[4];
        s[1]->nextInGroup = s[2];
        s[2]->nextInGroup = s[3];
        s[3]->nextInGroup = s[1];
        s[4]->nextInGroup = nullptr;
        s[5]->nextInGroup = s[5];
        for (size_t i = 1; i < ships_.size(); ++i) {
            s[i]->header.flags &= ~OF_GROUP_LEADER;
            s[i]->groupLeader = i % 2 ? s[0] : nullptr;
            s[i]->prevInGroup = i == 4 ? nullptr : s[i - 1];
            s[i]->groupCount = 0;
        }
    }

    std::vector<ShipObject*> ships_;
    ShipObject* player_ = nullptr;
};

TEST_F(AiBrokenRingTest, BrokenRingsEndEveryWalk) {
    const int32_t counts[] = {0x7fffffff, -5, 0, 1, 3, 6};
    const uint8_t classes[] = {6, 7, 200, 255};
    for (int32_t count : counts) {
        for (uint8_t shipClass : classes) {
            BreakRings(count);
            ships_[0]->shipClass = shipClass;
            ships_[2]->shipClass = shipClass;
            ships_[0]->windStrength = 255;
            Ai_GroupSpeed(ships_[0]);
            BreakRings(count);
            Ai_DecideShip(ships_[0], nullptr);
            BreakRings(count);
            Ai_DecideShip(ships_[0], ships_[3]);
            BreakRings(count);
            Ai_MakeGroupLeader(ships_[3]);
            Ai_MakeGroupLeader(ships_[4]);
            BreakRings(count);
            Ai_LeaveGroup(ships_[0]);
            Ai_LeaveGroup(ships_[2]);
            Ai_JoinGroup(ships_[5], ships_[1]);
            BreakRings(count);
            (void)Ai_PickFormationPoint(ships_[0], ships_[1]);
            (void)Fleet_PickNearestMember(ships_[2], 0, 0, nullptr);
        }
    }
    ships_[0]->memberCount = 0x7fffffff;  // the fleet ring's count too
    Ai_FormGroups(ships_[0]);
    ships_[0]->memberCount = static_cast<int32_t>(ships_.size());
    for (ShipObject* ship : ships_) EXPECT_TRUE(ship->aiFlags & 0x1000);
}
}  // namespace
