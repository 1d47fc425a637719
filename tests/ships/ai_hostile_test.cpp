// Computer fleets from a damaged or hostile saved game (any fleet type, side, state, attitude,
// class, town byte, flag word, group words and a member count beyond the ring) go through every AI
// step on every screen without a crash or a hang.
#include <gtest/gtest.h>

#include "ships/combat_seams.h"
#include "tests/ships/ai_fixture.h"

namespace {
constexpr int kRecords = 60;
constexpr int kSteps = 40;

class AiHostileTest : public AiTest {
protected:
    // Draws from the test's own sequence so the records do not follow the game's draws.
    uint32_t Next() {
        state_ = state_ * 1'103'515'245u + 12'345u;
        return state_ >> 8;
    }
    uint8_t Byte() { return static_cast<uint8_t>(Next()); }

    void Spoil(ShipObject* ship, ShipObject* other) {
        ship->fleetType = Byte();
        ship->header.side = Byte();
        ship->aiBytes[kAiByteState] = Byte();
        ship->attitude = Byte();
        ship->homeAttitude = Byte();
        ship->homeTown = Byte();
        ship->shipClass = Byte();
        ship->hostileNations = Byte();
        ship->recognition = Byte();
        ship->signal = Byte();
        ship->aiFlags = Next() | (Next() << 24);
        ship->distanceToPlayer = static_cast<int32_t>(Next() % (20 * 81'920));
        ship->guns = static_cast<int32_t>(Next() % 300) - 20;
        ship->gunners = static_cast<int32_t>(Next() % 300) - 20;
        ship->munitions = static_cast<int32_t>(Next());
        ship->contactCount = Byte();
        ship->contacts[0] = other;
        ship->groupCount = static_cast<int32_t>(Next());
        ship->groupLeader = other;
        ship->nextInGroup = other;
        ship->prevInGroup = ship;
        if (Byte() & 1) ship->header.flags |= OF_GROUP_LEADER;
        if (Byte() & 1) ship->header.flags |= OF_STRUCK;
    }

    uint32_t state_ = 1;
};

TEST_F(AiHostileTest, SpoiledFleetsThroughEveryStep) {
    const uint32_t screens[] = {SCREEN_SEA_MAP, SCREEN_SAILING, SCREEN_BATTLE};
    for (int record = 0; record < kRecords; ++record) {
        Obj_DestroyAll();
        ShipObject* flagship = PlayerFleet(2);
        flagship->signal = (record % 3 == 0) ? SIGNAL_PIRATE_FLAG : SIGNAL_NONE;
        gCampaign.fame = Next();
        gCampaign.infamy = Next();
        gCampaign.nation = Byte();
        ShipObject* fleet = Computer(FLEET_TRADE, 81'920, 3);
        ShipObject* other = Computer(FLEET_GUARD, 2 * 81'920, 2);
        for (ShipObject* ship : {fleet, fleet->nextInFleet, other}) Spoil(ship, other);
        fleet->memberCount = 3 + static_cast<int32_t>(Next() % 60);  // more than the ring holds
        OnScreen(screens[record % 3], record % 3 + 1);
        for (int step = 0; step < kSteps; ++step) {
            gStepCounter = step * 16;
            Ai_UpdateFleet(fleet);
            Ai_UpdateFleet(other);
            fleet->distanceToPlayer = static_cast<int32_t>(Next() % (20 * 81'920));
        }
        Ai_DecideAttitude(other);
        Ai_ChooseEnemyFleet(fleet);
        Ai_CountFighters(fleet);
        Ai_InitPersonality(fleet);
        Fleet_StrikeAll(fleet);
        Advisor_ResetSlots(true);
    }
    gStepCounter = 0;
    SUCCEED();
}
}  // namespace
