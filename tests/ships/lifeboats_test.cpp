// Lifeboats: launch draws, losses while waiting, delivery as crew or captives, load limits, the
// ships a boat will row to, money boats, the sums and the saved fields.
#include "ships/lifeboats.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/gfx/math.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_stores.h"
#include "tests/ships/boarding_fixture.h"
#include "tests/ships/lifeboat_list.h"

namespace {
// Any side other than kSidePlayer; the refusal test also uses kEnemy + 1 as a third side, so a
// boat of this side is foreign there and its men go aboard as captives.
constexpr uint8_t kEnemy = 2;

// Drives a boat by calling its update callback directly, with gStepCounter set by hand, so the
// step numbers in these tests are the only clock the boat sees.
class LifeboatTest : public BoardingTest {
protected:
    // A ship able to take boats: near, stopped.
    ShipObject* Taker(int32_t dx, uint8_t side, uint32_t shipClass = CLASS_FRIGATE) {
        // The "not near" seek case removes OF_NEAR to make a ship unchosen, so a ship without the
        // flag is passed over.
        ShipObject* ship = At(dx, side, shipClass);
        ship->header.flags |= OF_NEAR;
        return ship;
    }

    // Runs the boat's update from step `from` until it is gone or `to` is reached; the last step.
    static uint64_t RunBoat(Lifeboat* boat, uint64_t from, uint64_t to) {
        // A boat is known by its record plus generation; a changed generation means the record now
        // holds another object, so the loop stops even if the pointer still looks valid.
        WorldObject* object = &boat->header;
        const uint32_t generation = object->generation;
        uint64_t step = from;
        for (; step < to && object->generation == generation && !(object->flags & OF_DESTROYED); ++step) {
            gStepCounter = step;
            object->update(object);
        }
        // One past the last tick run: a boat removed by its update at step 384 returns 385, and a
        // run that reaches the limit returns `to`.
        return step;
    }

    struct Aboard {
        int32_t troops, sailors, gunners;
    };
    // Runs the boat until it is gone; the men it held on its last tick.
    static Aboard RunUntilGone(Lifeboat* boat) {
        const uint32_t generation = boat->header.generation;
        Aboard last{};
        // The men are read before each tick, so the snapshot is what the boat carried into the
        // tick that delivered them. The 2000-step cap ends the loop for a boat that never leaves.
        for (uint64_t step = 0; step < 2000 && boat->header.generation == generation; ++step) {
            last = {boat->troops, boat->sailors, boat->gunners};
            RunBoat(boat, step, step + 1);
        }
        return last;
    }

    // Phase is forced to 0 so the step numbers the tests rely on do not depend on the phase launch
    // picked.
    static Lifeboat* Launch(ShipObject* mother, int32_t troops, int32_t sailors, int32_t gunners, int32_t pesos = 0,
                            float jewels = 0.0f) {
        Lifeboat* boat = Ship_LaunchLifeboat(mother, troops, sailors, gunners, pesos, jewels);
        EXPECT_NE(boat, nullptr);
        boat->header.phase = 0;
        return boat;
    }
};

// Replays the generator from seed 9 to learn what launch should draw, then counts launch's draws
// by matching the value drawn after it against the value reached after c.draws draws.
TEST_F(LifeboatTest, LaunchDrawsDistanceHeadingVariantThenFrame) {
    ShipObject* mother = At(0, kEnemy);
    struct Case {
        const char* what;
        uint8_t side;
        int32_t men;
        int draws;
    };
    const Case cases[] = {
        {"money boat: distance, heading, variant", kEnemy, 0, 3},
        {"the player's men: distance, heading, animation, frame", kSidePlayer, 2, 4},
        {"other men: distance, heading, animation", kEnemy, 2, 3},
    };
    for (const Case& c : cases) {
        mother->header.side = c.side;
        Rand_Seed(9);
        const int32_t distance = Rand_Next() % gTuning.hullHalfLength[CLASS_BRIG];
        const auto heading = static_cast<uint8_t>(Rand_Next());
        const int32_t variant = Rand_Next() % 5;
        // Skipping exactly c.draws values gives the number the generator must yield next if launch
        // drew that many, no more and no fewer.
        Rand_Seed(9);
        for (int i = 0; i < c.draws; ++i) Rand_Next();
        const int next = Rand_Next();
        Rand_Seed(9);
        // With no men the case launches 30 pesos instead, which makes it a money boat.
        Lifeboat* boat = Ship_LaunchLifeboat(mother, 0, c.men, 0, c.men ? 0 : 30, 0.0f);
        ASSERT_NE(boat, nullptr) << c.what;
        EXPECT_EQ(Rand_Next(), next) << c.what;
        int32_t x = 0;
        int32_t y = 0;
        // The expected spot is the first two draws applied as a polar offset from kX, kY.
        Math_PolarOffset(kX, kY, heading, distance, &x, &y);
        EXPECT_EQ(boat->header.x, x) << c.what;
        EXPECT_EQ(boat->header.y, y) << c.what;
        EXPECT_EQ(boat->header.side, c.side) << c.what;
        EXPECT_EQ(boat->header.screenMask, OBJ_SCREEN_BATTLE) << c.what;
        EXPECT_TRUE(boat->header.flags & OF_NO_PICK) << c.what;
        EXPECT_EQ(boat->header.flags & LIFEBOAT_MONEY, c.men ? 0u : LIFEBOAT_MONEY) << c.what;
        // Only a money boat keeps the third draw as its variant; a boat of men reads 0 there.
        EXPECT_EQ(boat->variant, c.men ? 0 : variant) << c.what;
        EXPECT_EQ(boat->header.update, c.men ? Ship_LifeboatCrewTick : Ship_LifeboatTick) << c.what;
        ASSERT_NE(boat->header.root.current, nullptr) << c.what;
        EXPECT_EQ(boat->header.root.current->routine, c.men ? Ship_LifeboatSeekShip : Ship_GoldBoatSeekShip);
        EXPECT_EQ(Obj_Resolve(boat->motherShip), &mother->header) << c.what;
    }
}

// With no ship in reach, a man is lost every 128 steps starting at step 0. Sailors go 3, then 2
// after step 0, then 0 after step 256, and the troop goes at step 384, so the run stops at 385.
TEST_F(LifeboatTest, ABoatThatFindsNoShipLosesItsSailorsFirstAndIsGoneAfterFourLosses) {
    Lifeboat* boat = Launch(At(0, kEnemy), 1, 3, 0);
    const uint32_t generation = boat->header.generation;
    RunBoat(boat, 0, 1);
    EXPECT_EQ(boat->sailors, 2);
    RunBoat(boat, 1, 257);
    EXPECT_EQ(boat->sailors, 0);
    EXPECT_EQ(boat->troops, 1);
    const uint64_t end = RunBoat(boat, 257, 1000);
    EXPECT_EQ(end, 385u);
    EXPECT_NE(boat->header.generation, generation);
    EXPECT_EQ(Ship_SumLifeboatMen(), 0);
}

// The sailor count may drop on the way, so it is compared with the last snapshot. The enemy's own
// sailors and its load must stay as they were.
TEST_F(LifeboatTest, APlayersBoatDeliversItsMenToAnEnemyAsCaptives) {
    Lifeboat* boat = Launch(At(0, kSidePlayer), 2, 5, 1);
    ShipObject* enemy = Taker(2000, kEnemy);
    const int32_t load = enemy->load;
    const Aboard last = RunUntilGone(boat);
    EXPECT_GT(last.sailors, 0);
    EXPECT_EQ(enemy->captiveSailors, last.sailors);
    EXPECT_EQ(enemy->captiveTroops, last.troops);
    EXPECT_EQ(enemy->captiveGunners, 1);
    EXPECT_EQ(enemy->sailors, 0);
    EXPECT_EQ(enemy->load, load);
}

// Recomputing the load must give the stored number, so delivery kept the load field in step with
// the crew.
TEST_F(LifeboatTest, ABoatOfTheShipsSideComesAboardAsCrew) {
    Lifeboat* boat = Launch(At(0, kEnemy), 5, 0, 0);
    ShipObject* friendShip = Taker(2000, kEnemy);
    const Aboard last = RunUntilGone(boat);
    EXPECT_GT(last.troops, 0);
    EXPECT_EQ(friendShip->troops, last.troops);
    EXPECT_EQ(friendShip->captiveTroops, 0);
    const int32_t load = friendShip->load;
    Ship_RecomputeLoad(friendShip);
    EXPECT_EQ(friendShip->load, load);
}

// The men are taken only while load plus 3 × manWeight stays within the limit: hold × kLoadPerTon
// for a frigate, boatRescueLimit for a rowing boat. At exactly the limit they are taken; one unit
// over, they are refused.
TEST_F(LifeboatTest, AFullShipRefusesTheMenAndTheBoatLooksAgain) {
    struct Case {
        const char* what;
        uint32_t shipClass;
        int32_t load;  // before the boat's 3 men
        bool taken;
    };
    const int32_t men = 3 * gTuning.manWeight;
    const int32_t hold = gTuning.holdCapacity[CLASS_FRIGATE] * kLoadPerTon;
    const Case cases[] = {
        {"a frigate with room for exactly three", CLASS_FRIGATE, hold - men, true},
        {"a frigate one unit short", CLASS_FRIGATE, hold - men + 1, false},
        {"a rowing boat within the rescue limit", CLASS_ROWING_BOAT, gTuning.boatRescueLimit - men, true},
        {"a rowing boat past it", CLASS_ROWING_BOAT, gTuning.boatRescueLimit - men + 1, false},
    };
    for (const Case& c : cases) {
        // Clears the previous case's boat and ship so each case sees only its own.
        Obj_DestroyAll();
        Lifeboat* boat = Launch(At(0, kEnemy), 0, 3, 0);
        ShipObject* ship = Taker(1500, kEnemy + 1, c.shipClass);
        ship->load = c.load;
        // It looks at step 64 and arrives before a man is lost at step 128.
        boat->header.x = kX + 1000;
        boat->header.y = kY;
        // Starting at step 1 skips the loss taken at step 0, so all three men are aboard when the
        // boat arrives.
        RunBoat(boat, 1, 127);
        EXPECT_EQ(ship->captiveSailors, c.taken ? 3 : 0) << c.what;
        if (!c.taken) {
            // A refused boat goes back to seeking, stopped and with its rowing flag cleared.
            EXPECT_EQ(boat->header.root.current->routine, Ship_LifeboatSeekShip) << c.what;
            EXPECT_EQ(boat->header.speed, 0) << c.what;
            EXPECT_FALSE(boat->header.flags & LIFEBOAT_ROWING) << c.what;
        }
    }
}

// Calls the current routine once at step 64 and checks which ship was picked. A speed of 10 rules
// a ship out and 9 does not; fire and OF_SINKING put off men but not money; Combat_SinkingMode
// puts off a money boat; 3,072 away is out of reach.
TEST_F(LifeboatTest, SeekFilters) {
    struct Case {
        const char* what;
        bool money;
        void (*prepare)(ShipObject* ship);
        bool chosen;
    };
    const Case cases[] = {
        {"a near stopped ship", false, [](ShipObject*) {}, true},
        {"not near", false, [](ShipObject* s) { s->header.flags &= ~OF_NEAR; }, false},
        {"under way at 10", false, [](ShipObject* s) { s->header.speed = 10; }, false},
        {"under way at 9", true, [](ShipObject* s) { s->header.speed = 9; }, true},
        {"burning, for men", false, [](ShipObject* s) { s->fireState = 1; }, false},
        {"burning, for money", true, [](ShipObject* s) { s->fireState = 1; }, true},
        {"sinking flag, for men", false, [](ShipObject* s) { s->header.flags |= OF_SINKING; }, false},
        {"sinking flag, for money", true, [](ShipObject* s) { s->header.flags |= OF_SINKING; }, true},
        {"sinking mode, for money", true, [](ShipObject* s) { s->header.update = Combat_SinkingMode; }, false},
        {"3,072 away", false, [](ShipObject* s) { s->header.x = kX + 3072; }, false},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        // The mother is itself a near, stopped ship of the boat's side sitting right at the boat,
        // so it is the closest candidate. That is what gives the never-its-mother check its
        // weight.
        ShipObject* mother = Taker(0, kEnemy);
        Lifeboat* boat = Launch(mother, 0, c.money ? 0 : 2, 0, c.money ? 10 : 0);
        boat->header.x = kX;
        boat->header.y = kY;
        ShipObject* ship = Taker(2000, kEnemy);
        c.prepare(ship);
        gStepCounter = 64;
        boat->header.root.current->routine(&boat->header);
        BehaviourNode* node = boat->header.root.current;
        EXPECT_EQ(Obj_Resolve(node->target) == &ship->header, c.chosen) << c.what;
        EXPECT_NE(Obj_Resolve(node->target), &mother->header) << c.what;  // never its mother
        if (c.chosen) {
            // A chosen ship sets the boat rowing, at 20 for money and 10 for men.
            EXPECT_EQ(boat->header.speed, c.money ? 20 : 10) << c.what;
            EXPECT_TRUE(boat->header.flags & LIFEBOAT_ROWING) << c.what;
        }
    }
}

// The boat reads speed 20 after the first tick and 19 after ticks 1 to 3. Adding 300 pesos to
// INT32_MAX - 100 must stop at INT32_MAX, and once the boat is gone no pesos remain afloat.
TEST_F(LifeboatTest, AMoneyBoatRowsInARhythmAndHandsOverItsLoad) {
    Lifeboat* boat = Launch(At(0, kSidePlayer), 0, 0, 0, 300, 1.5f);
    ShipObject* ship = Taker(2500, kEnemy);
    ship->lootPesos = INT32_MAX - 100;
    RunBoat(boat, 0, 1);
    ASSERT_EQ(boat->header.speed, 20);
    RunBoat(boat, 1, 4);
    EXPECT_EQ(boat->header.speed, 19);  // one less every second tick
    RunBoat(boat, 4, 1000);
    EXPECT_EQ(ship->lootPesos, INT32_MAX);
    EXPECT_FLOAT_EQ(ship->lootJewels, 1.5f);
    EXPECT_EQ(Ship_SumLifeboatPesos(), 0);
}

// The reused record gives the same pointer but a new generation, so the boat's target no longer
// resolves and it must return to seeking on the next tick. The destroyed mother's reference is
// cleared within the following three ticks.
TEST_F(LifeboatTest, AReusedDestinationIsGivenUpAndAGoneMotherForgotten) {
    ShipObject* mother = At(0, kEnemy);
    Lifeboat* boat = Launch(mother, 0, 4, 0);
    ShipObject* ship = Taker(2000, kEnemy);
    RunBoat(boat, 0, 1);
    ASSERT_EQ(boat->header.root.current->routine, Ship_LifeboatRowToShip);
    Obj_Destroy(&ship->header);
    ShipObject* reused = Taker(2000, kEnemy);
    ASSERT_EQ(reused, ship);  // the same record, a new generation
    Obj_Destroy(&mother->header);
    RunBoat(boat, 1, 2);
    EXPECT_EQ(boat->header.root.current->routine, Ship_LifeboatSeekShip);
    RunBoat(boat, 2, 5);
    EXPECT_EQ(boat->motherShip.object, nullptr);
}

// Men total 1+2+3+4+5+6 = 21, with 6 in the player's boat; troops 1+4 = 5, sailors 2+5 = 7,
// gunners 3+6 = 9. Pesos 40 + INT32_MAX must saturate at INT32_MAX.
TEST_F(LifeboatTest, SumsOverTheBoatsAfloat) {
    EXPECT_EQ(Ship_SumLifeboatPesos(), 0);
    EXPECT_EQ(Ship_SumLifeboatJewels(), 0.0f);
    EXPECT_EQ(Ship_SumLifeboatMen(), 0);
    Launch(At(0, kSidePlayer), 1, 2, 3);
    Launch(At(0, kEnemy), 4, 5, 6);
    Launch(At(0, kEnemy), 0, 0, 0, 40, 2.5f);
    Launch(At(0, kEnemy), 0, 0, 0, INT32_MAX, 0.0f);
    EXPECT_EQ(Ship_SumLifeboatMen(), 21);
    EXPECT_EQ(Ship_SumPlayerLifeboatMen(), 6);
    EXPECT_EQ(Ship_SumLifeboatTroops(), 5);
    EXPECT_EQ(Ship_SumLifeboatSailors(), 7);
    EXPECT_EQ(Ship_SumLifeboatGunners(), 9);
    EXPECT_EQ(Ship_SumLifeboatPesos(), INT32_MAX);
    EXPECT_FLOAT_EQ(Ship_SumLifeboatJewels(), 2.5f);
}

// The saved tail is seven 4-byte fields from offset 160 to 184, so the record ends at 188 in both
// the layout table and the type's record size. Rows are checked by position, and memory is the
// struct offset, which need not equal the saved offset.
TEST(LifeboatLayout, FieldTable) {
    struct Row {
        const char* name;
        uint32_t offset;
        FieldKind kind;
        size_t member;
    };
    const Row rows[] = {
        {"motherShip", 160, FieldKind::RefId, offsetof(Lifeboat, motherShip)},
        {"variant", 164, FieldKind::I32, offsetof(Lifeboat, variant)},
        {"troops", 168, FieldKind::I32, offsetof(Lifeboat, troops)},
        {"sailors", 172, FieldKind::I32, offsetof(Lifeboat, sailors)},
        {"gunners", 176, FieldKind::I32, offsetof(Lifeboat, gunners)},
        {"pesos", 180, FieldKind::I32, offsetof(Lifeboat, pesos)},
        {"jewels", 184, FieldKind::F32, offsetof(Lifeboat, jewels)},
    };
    EXPECT_EQ(kLifeboatTailLayout.size, 188u);
    EXPECT_EQ(Obj_RecordSize(OBJ_LIFEBOAT), 188u);
    // Stops before the loop indexes both arrays with one counter.
    ASSERT_EQ(kLifeboatTailLayout.fields.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const FieldSpec& field = kLifeboatTailLayout.fields[i];
        EXPECT_STREQ(field.name, rows[i].name);
        EXPECT_EQ(field.offset, rows[i].offset) << rows[i].name;
        EXPECT_EQ(field.width, 4u) << rows[i].name;
        EXPECT_EQ(field.kind, rows[i].kind) << rows[i].name;
        EXPECT_EQ(field.memory, rows[i].member) << rows[i].name;
    }
}
}  // namespace
