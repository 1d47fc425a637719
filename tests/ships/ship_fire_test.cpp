/*
 * Checks the fire step of battle ships. Burning parts are the bits of fireState, and each pass
 * wears down deck conditions, stages smoke, raises status text and overlays, and on the beat kills
 * crew and may put the fire out. The odds come from a tuning table indexed by sail limit and by
 * the number of parts burning. Sparks can spread the fire to ships downwind, and smoke effects
 * rise at the animation anchors of the burning parts. Each ship is placed through the battle
 * fixture at phase 0, and the test sets the global step counter to pick which kind of tick runs.
 */
#include "ships/ship_fire.h"

#include <gtest/gtest.h>

#include "engine/gfx/anim_bank.h"
#include "tests/ships/battle_fixture.h"

namespace {
// Nine low bits, one for each part that can burn.
constexpr uint32_t kAllParts = 0x1FF;

class ShipFireTest : public BattleTest {
protected:
    // Phase 0 makes the ship's burning ticks fall on steps that are multiples of 16. The 30
    // sailors give the fire men to take.
    static ShipObject* Burning(uint32_t shipClass, uint32_t fireState) {
        ShipObject* ship = Place(shipClass, 2, 0, 0, 0);
        ship->header.phase = 0;
        ship->fireState = fireState;
        ship->sailors = 30;
        return ship;
    }

    // One heavy pass: a tick of the ship's 16-tick phase, off the beat unless asked.
    static void Pass(ShipObject* ship, uint32_t pass, bool beat = false) {
        // On the beat the step is a multiple of 256 (pass 1 gives 256). Off the beat it is 16 past
        // one (pass 1 gives 272), which is still a burning tick but not a beat.
        gStepCounter = beat ? 256 * pass : 16 * (16 * pass + 1);
        Combat_UpdateFire(ship);
    }
};

TEST_F(ShipFireTest, ADeckAtThreeBurnsOnceMoreThenBurnsOut) {
    // Only bit 0x1 is set, so deck 0 alone burns.
    ShipObject* ship = Burning(CLASS_GALLEON, 0x1);
    gTuning.deckLimit = 0;  // a deck at 1 is not lost, so the status stays the fire's
    ship->decks[0].condition = 3;
    Pass(ship, 0);
    // A pass takes 2 from the deck, so 3 drops to 1 and smoke stage 4 is set.
    EXPECT_EQ(ship->decks[0].condition, 1);
    EXPECT_EQ(ship->decks[0].smokeStage, 4);
    EXPECT_EQ(ship->statusText, 29);
    EXPECT_NE(ship->decks[0].overlays[1], nullptr);
    EXPECT_EQ(ship->fireState, 0x1u);
    Pass(ship, 1);
    // The next pass ends at 0 rather than going below it. With nothing left to burn, the smoke,
    // the overlay and the fire bit all clear.
    EXPECT_EQ(ship->decks[0].condition, 0);
    EXPECT_EQ(ship->decks[0].smokeStage, 0);
    EXPECT_EQ(ship->decks[0].overlays[1], nullptr);
    EXPECT_EQ(ship->fireState, 0u);
}

TEST_F(ShipFireTest, FireWorksOnlyOnTheShipsPhaseAndNotOnRowingBoats) {
    ShipObject* ship = Burning(CLASS_GALLEON, 0x1);
    // Step 4 is not a multiple of 16, so only smoke work may run and the deck stays at 255.
    gStepCounter = 4;  // a smoke tick, not a burning one
    Combat_UpdateFire(ship);
    EXPECT_EQ(ship->decks[0].condition, 255);
    ShipObject* boat = Burning(CLASS_ROWING_BOAT, 0x1);
    boat->decks[0].condition = 200;
    // A rowing boat at a burning tick keeps its deck condition, because boats do not burn.
    Pass(boat, 0);
    EXPECT_EQ(boat->decks[0].condition, 200);
}

TEST_F(ShipFireTest, ASloopsDeckFireMarksAmidshipsWithoutWrappingItsMissingDecks) {
    ShipObject* sloop = Burning(CLASS_SLOOP, 0x1);
    // A sloop's deck 2 is already at 0, so it has no such deck to burn.
    ASSERT_EQ(sloop->decks[2].condition, 0);
    for (uint32_t pass = 0; pass < 5; ++pass) {
        Pass(sloop, pass);
        EXPECT_TRUE(sloop->fireState & 0x4);
        EXPECT_EQ(sloop->decks[2].condition, 0);
    }
    // Five off-beat passes at 2 each take 10 from deck 0. The fire is expected to reach amidships
    // (0x4) but not to wrap around into the missing decks (0x8).
    EXPECT_EQ(sloop->decks[0].condition, 255 - 2 * 5);
    EXPECT_FALSE(sloop->fireState & 0x8);
}

TEST_F(ShipFireTest, OnTheBeatAManDiesAtEachBurningPart) {
    ShipObject* ship = Burning(CLASS_GALLEON, 0x1 | kFireMast0);
    // Deck 0 and mast 0 burn, so the beat takes one man from each.
    ArmDeck(ship, 0, 4, 8);
    ship->masts[0].sailors = 5;
    ship->menAboard = 38;
    ship->load = 10000;
    ship->header.flags |= OF_FIRE_SET;  // keeps the fire alight whatever the chance
    Pass(ship, 1, true);
    EXPECT_EQ(ship->decks[0].gunners, 7);
    EXPECT_EQ(ship->gunners, 7);
    EXPECT_EQ(ship->masts[0].sailors, 4);
    EXPECT_EQ(ship->sailors, 29);
    EXPECT_EQ(ship->menAboard, 36);
    // The two deaths also lower the men aboard by 2 and the load by two men's weight.
    EXPECT_EQ(ship->load, 10000 - 2 * gTuning.manWeight);
}

TEST_F(ShipFireTest, FireFightingReadsTheCellOfSailLimitAndBurningParts) {
    // Each sail limit gets its own row. All four low parts burn, so the fourth column (index 3) is
    // the one read.
    for (uint8_t sailLimit = 0; sailLimit < 4; ++sailLimit) {
        SCOPED_TRACE(static_cast<int>(sailLimit));
        for (auto& row : gTuning.firePercent) row.fill(0);
        gTuning.firePercent[sailLimit][3] = 100;  // four or more parts burning
        ShipObject* ship = Burning(CLASS_GALLEON, 0xF);
        ship->sailLimit = sailLimit;
        Pass(ship, 1, true);
        // A 100 in that cell puts every fire out, and the deck overlay is cleared with it.
        EXPECT_EQ(ship->fireState, 0u);
        EXPECT_EQ(ship->decks[0].overlays[1], nullptr);
        // The cell after it (the next row's first) is not the one read.
        for (auto& row : gTuning.firePercent) row.fill(100);
        gTuning.firePercent[sailLimit][3] = 0;
        ship->fireState = 0xF;
        Pass(ship, 2, true);
        // With that cell at 0 and every other cell at 100 the fire stays, which proves the exact
        // cell is read and not a neighbour.
        EXPECT_NE(ship->fireState, 0u);
    }
}

TEST_F(ShipFireTest, ASailLimitPastTheTableReadsItsLastRow) {
    for (auto& row : gTuning.firePercent) row.fill(0);
    gTuning.firePercent[3][3] = 100;
    ShipObject* ship = Burning(CLASS_GALLEON, 0xF);
    // Sail limits beyond the table's four rows are expected to read the last row, so 200 uses the
    // 100 in row 3.
    ship->sailLimit = 200;
    Pass(ship, 1, true);
    EXPECT_EQ(ship->fireState, 0u);
}

TEST_F(ShipFireTest, AFireSetByTheCrewIsNeverFought) {
    // Every cell is 100, so an ordinary fire would go out at the first beat.
    for (auto& row : gTuning.firePercent) row.fill(100);
    ShipObject* ship = Burning(CLASS_GALLEON, kAllParts);
    ship->header.flags |= OF_FIRE_SET;
    // Three beats with certain odds still leave all nine parts burning.
    for (uint32_t pass = 1; pass < 4; ++pass) Pass(ship, pass, true);
    EXPECT_EQ(ship->fireState, kAllParts);
}

TEST_F(ShipFireTest, SparksCatchShipsDownwindOnly) {
    ShipObject* ship = Burning(CLASS_GALLEON, kAllParts);
    ship->windDirection = 0;  // the sparks fly into the window from bearing 96 to 160
    // Both brigs lie 1500 from the burning ship, one on each side along y.
    ShipObject* downwind = Place(CLASS_BRIG, 3, 0, 1500, 0);
    ShipObject* upwind = Place(CLASS_BRIG, 3, 0, -1500, 0);
    SeeEachOther({ship, downwind, upwind});
    // The loop stops once the downwind ship catches, and gives up after 40 off-beat passes. The
    // upwind ship must stay untouched for all of them.
    for (uint32_t pass = 0; pass < 40 && downwind->fireState == 0; ++pass) Pass(ship, pass);
    EXPECT_NE(downwind->fireState, 0u);
    EXPECT_EQ(upwind->fireState, 0u);
}

TEST_F(ShipFireTest, SmokeRisesFromTheAnchorsOfBurningParts) {
    // No fire bits are set, so only the smoke stages drive this test.
    ShipObject* ship = Burning(CLASS_GALLEON, 0);
    std::array<AnimNode, 3> anchors{};
    anchors[0].tag = 61;  // deck 0
    anchors[1].tag = 51;  // mast 0
    anchors[2].tag = 99;  // not a part
    AnimNode frame{};
    frame.firstChild = anchors.data();
    frame.childCount = 3;
    ship->header.anim.frame = &frame;
    ship->decks[0].smokeStage = 2;
    ship->masts[0].smokeStage = 1;
    gStepCounter = 4;
    // Step 4 is a smoke tick, not a burning one. Each anchor whose part has a smoke stage above
    // zero raises one effect and lowers its stage by one.
    Combat_UpdateFire(ship);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, 2);
    EXPECT_EQ(ship->decks[0].smokeStage, 1);
    EXPECT_EQ(ship->masts[0].smokeStage, 0);
    gStepCounter = 8;
    // By step 8 the mast's stage is 0, so only the deck raises smoke, and the effects reach three.
    Combat_UpdateFire(ship);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, 3);
    EXPECT_EQ(ship->decks[0].smokeStage, 0);
    // The frame is a local, so the ship's pointer to it is cleared before it goes out of scope.
    ship->header.anim.frame = nullptr;
}
}  // namespace
