/*
 * Exercises the pool that holds spoils until they go aboard ships: single gives of crew, gunners,
 * muskets, goods, pesos and persons to one ship, and share-outs that walk a fleet from its leader.
 * A give returns 1 when something moved and -1 when nothing could. A crew give returns -2 when the
 * ship is already at its class's top level. Share-outs fix their own pesos share in the global
 * gSpoilsHeldShare and end with it at zero. For that reason the fixture zeroes the global and
 * resets the pool around every test.
 */
#include "ships/spoils_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/land_records.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"

namespace {
class SpoilsTest : public ShipTest {
protected:
    // gSpoilsHeldShare outlives any pool, so each test starts and ends with it at zero. The
    // destructor also empties the pool, which destroys any persons it still holds.
    SpoilsTest() { gSpoilsHeldShare = 0; }
    ~SpoilsTest() override {
        Spoils_Reset(pool, 0);
        gSpoilsHeldShare = 0;
    }

    // A fleet led by the first ship, each ship holding its class minimum of sailors.
    static std::vector<ShipObject*> Fleet(const std::vector<uint32_t>& classes) {
        std::vector<ShipObject*> ships;
        for (uint32_t shipClass : classes) {
            ShipObject* ship = Make(shipClass);
            // Each ship gets its class minimum of sailors, so it counts as crewed when a share-out
            // divides pesos.
            Ship_AddSailors(ship, gTuning.crewTable[Ship_ClassRow(ship)][1]);
            // The first ship leads and each later one joins it, so a share-out started from
            // ships[0] reaches them all.
            if (ships.empty()) {
                Fleet_MakeLeader(ship);
            } else {
                Fleet_Join(ship, ships.front());
            }
            ships.push_back(ship);
        }
        return ships;
    }

    // A bare land unit whose kind and second kind decide which pool count Spoils_AddPerson puts it
    // in.
    static WorldObject* Person(uint8_t kind, uint8_t secondKind = 0) {
        WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(person)->kind = kind;
        Land_AsUnit(person)->secondKind = secondKind;
        return person;
    }

    SpoilsPool pool;
};

TEST_F(SpoilsTest, ABoatCarriesItsRescueLimitAndAShipItsClassHold) {
    // Capacities are in load units, tons times 2048. A rowing boat's capacity is the tuning's
    // rescue limit, yet its crew rows come from the sloop's.
    EXPECT_EQ(Ship_LoadCapacity(Make(CLASS_GALLEON)), 250 * 2048);
    EXPECT_EQ(Ship_LoadCapacity(Make(CLASS_SLOOP)), 30 * 2048);
    EXPECT_EQ(Ship_LoadCapacity(Make(CLASS_ROWING_BOAT)), gTuning.boatRescueLimit);
    EXPECT_EQ(Ship_ClassRow(Make(CLASS_ROWING_BOAT)), size_t{CLASS_SLOOP});
}

// Crews rise to the next of the class's three levels, and only from a pool holding more than
// the ship lacks.
TEST_F(SpoilsTest, CrewGivesFillToTheNextLevel) {
    struct Case {
        uint32_t shipClass;
        int32_t aboard;
        uint32_t held;
        int32_t result;
        int32_t after;
    };
    // Traced for the galleon: from 0 men, a pool of 30 fills the ship to 28 and keeps 2, while a
    // pool of exactly 28 is refused with -1. From 30 and from 50 it rises to 42 and 63, and at 63
    // it returns -2. A pinnace at 13 is also at its top, and a rowing boat is refused even from a
    // pool of 50.
    const Case cases[] = {
        {CLASS_GALLEON, 0, 30, 1, 28},  {CLASS_GALLEON, 0, 28, -1, 0},   {CLASS_GALLEON, 30, 20, 1, 42},
        {CLASS_GALLEON, 50, 20, 1, 63}, {CLASS_GALLEON, 63, 20, -2, 63}, {CLASS_FRIGATE, 17, 20, 1, 25},
        {CLASS_SLOOP, 5, 9, 1, 8},      {CLASS_PINNACE, 13, 50, -2, 13}, {CLASS_ROWING_BOAT, 0, 50, -1, 0},
    };
    for (const Case& c : cases) {
        ShipObject* ship = Make(c.shipClass);
        Ship_AddSailors(ship, c.aboard);
        Ship_AddTroops(ship, c.aboard);
        pool.sailors = pool.troops = c.held;
        EXPECT_EQ(Spoils_GiveSailors(pool, ship), c.result) << c.shipClass << " " << c.aboard;
        EXPECT_EQ(Spoils_GiveTroops(pool, ship), c.result) << c.shipClass << " " << c.aboard;
        EXPECT_EQ(ship->sailors, c.after) << c.shipClass << " " << c.aboard;
        EXPECT_EQ(ship->troops, c.after) << c.shipClass << " " << c.aboard;
        // The pool loses exactly the men the ship gained.
        EXPECT_EQ(pool.sailors, c.held - static_cast<uint32_t>(c.after - c.aboard));
    }
}

TEST_F(SpoilsTest, AGiveTheHoldCannotTakeGivesNothing) {
    ShipObject* ship = Make(CLASS_GALLEON);
    // This leaves room for 27 men, one short of the 28 the galleon's first level needs. The whole
    // give is refused and the pool stays at 100.
    ship->load = static_cast<int32_t>(Ship_LoadCapacity(ship)) - 27 * gTuning.manWeight;
    pool.sailors = 100;
    EXPECT_EQ(Spoils_GiveSailors(pool, ship), -1);
    EXPECT_EQ(pool.sailors, 100u);
    pool.goods[kGoodJewels] = 2.0f;
    ship->load = static_cast<int32_t>(Ship_LoadCapacity(ship)) - kLoadPerTon;
    EXPECT_EQ(Spoils_GiveGoods(pool, ship, kGoodJewels), 1) << "jewels need a ton of room";
    EXPECT_EQ(ship->load, Ship_LoadCapacity(ship) - kLoadPerTon) << "but weigh nothing";
    // One load unit more leaves less than a ton of room, so the second jewel is refused and only
    // the first is in the hold.
    ship->load += 1;
    EXPECT_EQ(Spoils_GiveGoods(pool, ship, kGoodJewels), -1);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodJewels], 1.0f);
}

// Three gunners per missing gun crew, else three; a ship with more crews than guns still counts
// three crews missing.
TEST_F(SpoilsTest, GunnersGoThreeToAGun) {
    struct Case {
        int32_t guns;
        int32_t gunners;
        uint32_t held;
        int32_t result;
        uint32_t given;
    };
    // Traced: 10 guns with 15 gunners have 5 crews, so 5 are missing and 15 gunners are asked for.
    // A pool of 14 gives only 3, and a pool of 2 gives none. 30 gunners already crew all 10 guns,
    // while 9 gunners on 2 guns still ask for 9.
    const Case cases[] = {
        {10, 15, 15, 1, 15}, {10, 15, 14, 1, 3}, {10, 15, 2, -1, 0},
        {10, 30, 50, -1, 0}, {2, 9, 9, 1, 9},    {2, 9, 8, 1, 3},
    };
    for (const Case& c : cases) {
        ShipObject* ship = Make(CLASS_GALLEON);
        ship->guns = c.guns;
        ship->gunners = c.gunners;
        pool.gunners = c.held;
        EXPECT_EQ(Spoils_GiveGunners(pool, ship), c.result) << c.guns << " " << c.gunners << " " << c.held;
        EXPECT_EQ(pool.gunners, c.held - c.given) << c.guns << " " << c.gunners << " " << c.held;
        EXPECT_EQ(ship->gunners, c.gunners + static_cast<int32_t>(c.given));
    }
}

// A musket per troop missing when the pool holds three times that, else one.
TEST_F(SpoilsTest, MusketsGoOnePerTroop) {
    struct Case {
        int32_t troops;
        int32_t muskets;
        uint32_t held;
        int32_t result;
        uint32_t given;
    };
    // Traced: 10 troops with 4 muskets lack 6, so 18 held gives 6 and 17 gives 1. 5 troops with 7
    // muskets still take one from a pool of 3. 5 muskets for 5 troops, or an empty pool, gives
    // nothing.
    const Case cases[] = {{10, 4, 18, 1, 6}, {10, 4, 17, 1, 1}, {5, 7, 3, 1, 1}, {5, 5, 10, -1, 0}, {10, 4, 0, -1, 0}};
    for (const Case& c : cases) {
        ShipObject* ship = Make(CLASS_GALLEON);
        ship->troops = c.troops;
        ship->muskets = c.muskets;
        pool.muskets = c.held;
        EXPECT_EQ(Spoils_GiveMuskets(pool, ship), c.result) << c.troops << " " << c.muskets << " " << c.held;
        EXPECT_EQ(ship->muskets, c.muskets + static_cast<int32_t>(c.given));
        EXPECT_EQ(pool.muskets, c.held - c.given);
    }
}

TEST_F(SpoilsTest, PesosAreSharedOutByTheFleetsCount) {
    struct Case {
        std::vector<uint32_t> classes;
        uint32_t pesos;
        std::vector<int32_t> shares;
    };
    // 100 pesos over three ships leave the leader 34 and each other ship 33; a single peso goes to
    // the leader alone.
    const Case cases[] = {
        {{CLASS_BRIG}, 1000, {1000}},
        {{CLASS_BRIG, CLASS_SLOOP, CLASS_SLOOP}, 100, {34, 33, 33}},
        {{CLASS_BRIG, CLASS_SLOOP, CLASS_SLOOP}, 1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        const std::vector<ShipObject*> ships = Fleet(c.classes);
        pool.pesos = c.pesos;
        Spoils_Distribute(pool, ships[0], kSpoilsAllKinds);
        for (size_t i = 0; i < ships.size(); ++i) EXPECT_EQ(ships[i]->pesos, c.shares[i]) << c.pesos << " " << i;
        EXPECT_EQ(pool.pesos, 0u);
        EXPECT_EQ(gSpoilsHeldShare, 0u) << "a share-out ends on a pool without pesos";
    }
}

TEST_F(SpoilsTest, APesosGiveToNoShipDropsTheHeldShare) {
    pool.pesos = 90;
    gSpoilsHeldShare = 30;
    // With no ship the give fails, but it still drops the share that an earlier give held.
    EXPECT_EQ(Spoils_GivePesos(pool, nullptr), -1);
    EXPECT_EQ(gSpoilsHeldShare, 0u);
    EXPECT_EQ(pool.pesos, 90u);
}

// A direct give fixes a share of 30 for a quay of 90 pesos; the next share-out, of another pool of
// 30 pesos over three crewed ships, fixes its own share of 10.
TEST_F(SpoilsTest, AShareOutFixesItsOwnPesosShare) {
    const std::vector<ShipObject*> ships = Fleet({CLASS_BRIG, CLASS_SLOOP, CLASS_SLOOP});
    SpoilsPool quay;
    quay.pesos = 90;
    ASSERT_EQ(Spoils_GivePesos(quay, ships[0]), kSpoilsGiven);
    ASSERT_EQ(ships[0]->pesos, 30);
    // Emptying the first ship again lets the loop check every ship against the new share alone.
    ships[0]->pesos = 0;
    pool.pesos = 30;
    Spoils_Distribute(pool, ships[0], kSpoilsAllKinds);
    for (ShipObject* ship : ships) EXPECT_EQ(ship->pesos, 10);
}

// Every ship below its minimum, and no sailors to bring it there: the passes have nobody to
// offer to, and the remainder still shares the purse among the crewed ships.
TEST_F(SpoilsTest, WithEveryShipLeftOutTheRemainderStillShares) {
    const std::vector<ShipObject*> ships = Fleet({CLASS_SLOOP, CLASS_SLOOP, CLASS_SLOOP});
    // Each sloop keeps one sailor, below its minimum, and the next line leaves the third with
    // none.
    for (ShipObject* ship : ships) Ship_RemoveSailors(ship, ship->sailors - 1);
    Ship_RemoveSailors(ships[2], 1);
    pool.pesos = 91;
    pool.cannons = 2;
    Spoils_Distribute(pool, ships[0], kSpoilsAllKinds);
    // 91 pesos over the two crewed ships is 45 each, with 1 left in the pool. The two cannons
    // still leave the pool, one at a time.
    EXPECT_EQ(ships[0]->pesos, 45);
    EXPECT_EQ(ships[1]->pesos, 45);
    EXPECT_EQ(ships[2]->pesos, 0) << "no sailors, no share";
    EXPECT_EQ(pool.pesos, 1u);
    EXPECT_EQ(ships[0]->guns + ships[1]->guns + ships[2]->guns, 2) << "one cannon at a time";
}

// Four cannons a step, the other two one at a time afterwards; goods a ton a step, then the
// half ton left.
TEST_F(SpoilsTest, AShareOutPlacesAPoolTheFleetCanTake) {
    const std::vector<ShipObject*> ships = Fleet({CLASS_SLOOP, CLASS_SLOOP});
    pool.cannons = 6;
    pool.goods[0] = 20.5f;
    pool.pistols = 3;
    Spoils_AddBoat(pool);
    Spoils_Distribute(pool, ships[0], kSpoilsAllKinds);
    // Everything is placed, so the pool counts nothing afterwards.
    EXPECT_EQ(Spoils_CountAll(pool), 0.0f);
    EXPECT_EQ(ships[0]->guns, 5);
    EXPECT_EQ(ships[1]->guns, 1);
    EXPECT_EQ(ships[0]->pistols + ships[1]->pistols, 3);
    EXPECT_EQ(ships[0]->boatCount, 1u) << "the first ship offered takes the boat";
    EXPECT_FLOAT_EQ(ships[0]->cargo[0] + ships[1]->cargo[0], 20.5f);
}

TEST_F(SpoilsTest, AShareOutFillsEachHoldToItsLastTon) {
    const std::vector<ShipObject*> ships = Fleet({CLASS_SLOOP, CLASS_PINNACE});
    // 200 tons are more than a sloop and a pinnace can hold together. Each hold ends less than a
    // ton short of full, the rest stays in the pool, and the total is unchanged.
    pool.goods[0] = 200.0f;
    Spoils_Distribute(pool, ships[0], kSpoilsAllKinds);
    for (ShipObject* ship : ships) {
        EXPECT_LE(ship->load, Ship_LoadCapacity(ship));
        EXPECT_GT(ship->load + kLoadPerTon, Ship_LoadCapacity(ship));
    }
    EXPECT_FLOAT_EQ(ships[0]->cargo[0] + ships[1]->cargo[0] + pool.goods[0], 200.0f);
}

// Weightless units (a tuning block can say so) are dealt out in even shares at once, however many
// a saved pool holds.
TEST_F(SpoilsTest, WeightlessUnitsShareOutAtOnce) {
    const std::vector<ShipObject*> ships = Fleet({CLASS_SLOOP, CLASS_SLOOP, CLASS_SLOOP});
    const int32_t gunWeight = gTuning.gunWeight;
    // With gunWeight at zero, cannons weigh nothing, so the remainder pass deals them at once. 10
    // over three ships is 4 to the leader and 3 to each of the others.
    gTuning.gunWeight = 0;
    pool.cannons = 10;
    Spoils_DistributeRemainder(pool, ships[0], kSpoilsAllKinds);
    EXPECT_EQ(ships[0]->guns, 4);
    EXPECT_EQ(ships[1]->guns, 3);
    EXPECT_EQ(ships[2]->guns, 3);
    // 4,000,000,000 over three ships is 1,333,333,333 each with 1 over, which goes to the leader:
    // 4 + 1,333,333,334 = 1,333,333,338.
    pool.cannons = 4'000'000'000u;
    Spoils_DistributeRemainder(pool, ships[0], kSpoilsAllKinds);
    EXPECT_EQ(pool.cannons, 0u);
    EXPECT_EQ(ships[0]->guns, 1'333'333'338);
    // A second deal would take the leader past the int32 range, so its count stops at INT32_MAX
    // instead.
    pool.cannons = 4'000'000'000u;
    Spoils_DistributeRemainder(pool, ships[0], kSpoilsAllKinds);
    EXPECT_EQ(ships[0]->guns, INT32_MAX) << "counts stop at their range";
    // Tuning is global, so the gun weight is put back for later tests.
    gTuning.gunWeight = gunWeight;
}

// The role a person was counted in decides which give takes it, whatever its bytes say later.
TEST_F(SpoilsTest, GivesPickPersonsByTheirRole) {
    ShipObject* ship = Fleet({CLASS_GALLEON}).front();
    WorldObject* officer = Person(kUnitPirateOfficer);
    // The passenger has kRolePassenger as its second kind and the prisoner has kRolePrisoner as
    // its kind, while the officer is an officer by kind alone.
    WorldObject* passenger = Person(3, kRolePassenger);
    WorldObject* prisoner = Person(kRolePrisoner);
    for (WorldObject* person : {officer, passenger, prisoner}) Spoils_AddPerson(pool, person);
    EXPECT_EQ(pool.officers, 1);
    EXPECT_EQ(pool.passengers, 1);
    EXPECT_EQ(pool.prisoners, 1);
    EXPECT_TRUE(officer->flags & OF_CARRIED);
    // Relabelling the officer after it was counted must not make it a passenger.
    Land_AsUnit(officer)->secondKind = kRolePassenger;
    EXPECT_EQ(Spoils_GivePassenger(pool, ship), 1);
    EXPECT_EQ(Ship_OfPerson(passenger), ship);
    // Once the passenger leaves, the officer heads the pool's person list.
    EXPECT_EQ(Spoils_FirstPerson(pool), officer);
    EXPECT_EQ(Spoils_GivePassenger(pool, ship), -1);
    EXPECT_EQ(Spoils_GiveOfficer(pool, ship), 1);
    EXPECT_EQ(Spoils_GivePrisoner(pool, ship), 1);
    EXPECT_EQ(pool.officers + pool.passengers + pool.prisoners, 0);
    EXPECT_TRUE(pool.people.empty());
}

TEST_F(SpoilsTest, AResetKeepingMenLeavesPersonsMenAndPesos) {
    WorldObject* officer = Person(kUnitPirateOfficer);
    Spoils_AddPerson(pool, officer);
    WorldObject* missionPerson = Obj_Create(OBJ_MISSION_PERSON);
    Spoils_AddMissionPerson(pool, missionPerson);
    const ObjRef missionRef = Obj_MakeRef(missionPerson);
    pool.sailors = 7;
    pool.pesos = 50;
    pool.cannons = 4;
    Spoils_AddBoat(pool);
    // Keeping men leaves persons, sailors and pesos. It clears cannons, boats and mission persons,
    // and destroys the mission person object itself.
    Spoils_Reset(pool, kSpoilsKeepMen);
    EXPECT_EQ(Spoils_FirstPerson(pool), officer);
    EXPECT_EQ(pool.officers, 1);
    EXPECT_EQ(pool.sailors, 7u);
    EXPECT_EQ(pool.pesos, 50u);
    EXPECT_EQ(pool.cannons + static_cast<uint32_t>(pool.boatCount + pool.missionPersonCount), 0u);
    EXPECT_EQ(Obj_Resolve(missionRef), nullptr) << "mission persons always go";
    const ObjRef ref = pool.people.front().person;
    // A full reset destroys the kept persons too and leaves the pool empty.
    Spoils_Reset(pool, 0);
    EXPECT_EQ(Obj_Resolve(ref), nullptr) << "the persons go with the pool";
    EXPECT_EQ(Spoils_CountAll(pool), 0.0f);
}
}  // namespace
