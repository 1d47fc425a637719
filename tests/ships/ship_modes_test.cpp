// The interaction modes: near and far, the sailing bounds, the encounter switches of the sea map
// and the sailing screen, the sailing screen's pictures, the sinking countdown, grapples, looting
// and the boats of a sinking ship.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_screen.h"
#include "battle/pillage_screen.h"
#include "engine/ui/ui_windows.h"
#include "runtime/towns.h"
#include "seamap/map_screen.h"
#include "seamap/map_state.h"
#include "ships/ai_codes.h"
#include "ships/combat_seams.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/people_aboard.h"
#include "ships/ship_modes.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "tests/runtime/world_fixture.h"
#include "tests/ships/lifeboat_list.h"
#include "tests/ships/order_ring.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/map_towns.h"

namespace {
// A position far from the sailing bounds tested later, used as a base point for the ships.
constexpr int32_t kX = 100'000'000;
constexpr int32_t kY = 80'000'000;

class ShipModesTest : public ShipTest {
protected:
    // Puts back every global these tests change beyond what the ShipTest fixture already resets.
    ~ShipModesTest() override {
        gNationRelations = {};
        gCampaign.nation = 0;
        gLookoutMode = LOOKOUT_NONE;
        gCampaign.homeTown = 0;
        gScreenStep = nullptr;
        gRuntimeHooks.sailingShipAnims = nullptr;
    }

    // Phase 0 lines each ship up with the same step schedule.
    ShipObject* At(int32_t x, int32_t y, uint8_t side = 2, uint32_t shipClass = CLASS_FRIGATE) {
        ShipObject* ship = Make(shipClass, side);
        ship->header.x = x;
        ship->header.y = y;
        ship->header.phase = 0;
        return ship;
    }

    // A guard fleet of a nation at war with the flag the player flies.
    ShipObject* HostileGuard(int32_t x, int32_t y) {
        ShipObject* ship = At(x, y);
        ship->fleetType = FLEET_GUARD;
        gCampaign.nation = kNationBritish;
        gNationRelations[2][kNationBritish] = 0;
        return ship;
    }

    ShipObject* Flagship(int32_t x, int32_t y) {
        ShipObject* ship = At(x, y, kSidePlayer);
        gPlayerFlagship = Ship_Object(ship);
        return ship;
    }

    // Gives the frame's offset among the animation's children, or -1 when no animation or frame is
    // set.
    static int32_t FrameIndex(const AnimPlayer& player) {
        return player.frame && player.anim ? static_cast<int32_t>(player.frame - player.anim->firstChild) : -1;
    }
};

TEST_F(ShipModesTest, NearAndFarAtOnceAndOneStepAtATime) {
    gTuning.farDistance = 2'457'600;
    gTuning.nearDistance = 655'360;
    ShipObject* ship = At(kX, kY);
    // Order_StandBy sits at the root's base depth. The two holds pushed above it are what the far
    // switch trims away.
    Order_Push(ship, 0, 1, Order_StandBy, 0);
    Order_Push(ship, 0, kBehavNoLimit, Order_Hold, 0);
    Order_Push(ship, 0, kBehavNoLimit, Order_Hold, 0);
    ASSERT_EQ(Behav_CountNodes(&ship->header.root), 4u);  // the root and three orders
    ship->distanceToPlayer = 3'000'000;
    // A distance of 3,000,000 is past the far distance, so one call jumps straight to throttled.
    Ship_UpdateNearFar(ship);
    EXPECT_EQ(ship->header.flags & (OF_NEAR | OF_THROTTLED), OF_THROTTLED);
    // Trimmed back to the base depth: only the stand-by under the root stays.
    EXPECT_EQ(Behav_CountNodes(&ship->header.root), 2u);

    ship->distanceToPlayer = 100'000;
    // From throttled, each call moves only one step toward near. The first call clears throttled
    // and the second sets near.
    Ship_UpdateNearFarFlags(ship);
    EXPECT_EQ(ship->header.flags & (OF_NEAR | OF_THROTTLED), 0u);
    Ship_UpdateNearFarFlags(ship);
    EXPECT_EQ(ship->header.flags & (OF_NEAR | OF_THROTTLED), OF_NEAR);
    ship->distanceToPlayer = 3'000'000;
    // Going back out is also stepwise: first near is cleared, then throttled is set.
    Ship_UpdateNearFarFlags(ship);
    EXPECT_EQ(ship->header.flags & (OF_NEAR | OF_THROTTLED), 0u);
    Ship_UpdateNearFarFlags(ship);
    EXPECT_EQ(ship->header.flags & (OF_NEAR | OF_THROTTLED), OF_THROTTLED);
}

TEST_F(ShipModesTest, SailingBoundsStopTheFlagshipHeadingOut) {
    gSceneMode = 2;
    gScreenId = SCREEN_SAILING;
    // At an x of 1,000,000 the flagship already lies below the 1,392,640 bound passed to
    // Ship_OutOfBounds later.
    ShipObject* flagship = Flagship(1'000'000, kY);
    flagship->wantedHeading = 100;
    EXPECT_TRUE(Ship_NormalMode(Ship_Object(flagship)));
    EXPECT_TRUE(OrderRing(flagship).empty());
    // Heading 200 is past the 192 that other tests here call west, so the ship is sailing further
    // out. It is expected to get order 62 pushed, where heading 100 got nothing.
    flagship->wantedHeading = 200;
    EXPECT_TRUE(Ship_NormalMode(Ship_Object(flagship)));
    EXPECT_EQ(RingEntries(flagship), (std::vector<int32_t>{62}));
    EXPECT_TRUE(Ship_OutOfBounds(flagship, 1'392'640, 244'367'360, 1'392'640, 162'447'360));
}

TEST_F(ShipModesTest, SeaMapLookoutRunsOnlyWithinTwelveMiles) {
    ShipObject* flagship = Flagship(kX, kY);
    // 983,040 is twelve of the 81,920 miles used later, so the first guard lies exactly at the
    // limit and the second one unit inside it.
    ShipObject* beyond = HostileGuard(kX + 983'040, kY);
    EXPECT_TRUE(Ship_NormalMode(Ship_Object(beyond)));
    EXPECT_EQ(gScreenStep, nullptr);
    EXPECT_EQ(gSceneMode, 1);
    // In port the lookout stays quiet even for a ship within range.
    flagship->header.flags |= OF_IN_PORT;
    ShipObject* within = HostileGuard(kX + 983'039, kY);
    Ship_NormalMode(Ship_Object(within));
    EXPECT_EQ(gScreenStep, nullptr);
    flagship->header.flags &= ~OF_IN_PORT;
    UiWindow chart;
    chart.handler = [](UiEvent*) { return 0; };
    gScreenRootWindow = &chart;
    // With a root window present, the alert starts the clip playback and drops scene mode to 0.
    Ship_NormalMode(Ship_Object(within));
    gScreenRootWindow = nullptr;
    EXPECT_EQ(gScreenStep, Map_StepUntilClipsDone);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(chart.handler, nullptr) << "the chart takes no clicks while the clips play";
}

TEST_F(ShipModesTest, SeaMapWarningAsksToLeaveAndNamesTheFleet) {
    Flagship(kX, kY);
    // The lookout distance of 819,200 is ten of the same 81,920 miles.
    gLookoutMode = LOOKOUT_10_MILES;
    gTuning.lookoutDistanceA = 819'200;
    gCampaign.homeTown = -1;
    EXPECT_EQ(Map_TestLookoutAlert(At(kX + 500'000, kY)), 0) << "no departure town: the lookout keeps quiet";
    gCampaign.homeTown = 3;
    // With a departure town on the map, the warning can be given and names this fleet as the
    // command target.
    TestTown_Place(3, kX - 2'000'000, kY, 1, 0);
    ShipObject* fleet = At(kX + 500'000, kY);
    Ship_NormalMode(Ship_Object(fleet));
    EXPECT_EQ(Obj_Resolve(gCommandTarget), Ship_Object(fleet));
    // Scene mode stays 1 here, unlike the lookout alert, which dropped it to 0.
    EXPECT_EQ(gSceneMode, 1);
}

// An engaging ship with the flagship ahead is put 20,480 from it, dead astern of the flagship's
// bearing, and the battle opens behind a black fade.
TEST_F(ShipModesTest, EngagementPlacesTheShipAndOpensTheBattle) {
    gSceneMode = 2;
    gScreenId = SCREEN_SAILING;
    ShipObject* flagship = Flagship(kX, kY);
    ShipObject* enemy = At(kX - 15'000, kY);
    ShipObject* member = At(kX - 60'000, kY);
    Fleet_Join(member, enemy);
    enemy->header.heading = 64;  // east, toward the flagship
    enemy->aiBytes[3] = 7;
    Ship_NormalMode(Ship_Object(enemy));
    EXPECT_EQ(gNextScreenInit.load(), Battle_ScreenInit);
    EXPECT_EQ(enemy->header.x, kX - 20'480);
    EXPECT_EQ(enemy->header.y, kY);
    // The fleet member is expected 4096 further astern of the enemy's new place.
    EXPECT_EQ(member->header.x, kX - 20'480 - 4096);
    // The battle opens with scene mode at 0 and the fade-out flag raised.
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(gFlags & FLAG_FADING_OUT);
    (void)flagship;
}

TEST_F(ShipModesTest, EngagementNeedsTheFlagshipAheadUnlessTheShipHasStruck) {
    gSceneMode = 2;
    gScreenId = SCREEN_SAILING;
    Flagship(kX, kY);
    ShipObject* enemy = At(kX - 15'000, kY);
    enemy->header.heading = 192;  // west, away from the flagship
    enemy->aiBytes[3] = 6;
    Ship_NormalMode(Ship_Object(enemy));
    // Heading away, an unstruck ship opens nothing.
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    enemy->header.flags |= OF_STRUCK;
    enemy->aiFlags = kAiFlagPillaged;
    Ship_NormalMode(Ship_Object(enemy));
    // A struck ship that has already been pillaged opens nothing either.
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    enemy->aiFlags = 0;
    Ship_NormalMode(Ship_Object(enemy));
    // A struck ship not yet pillaged opens the pillage screen, whatever its heading.
    EXPECT_EQ(gNextScreenInit.load(), Pillage_ScreenInit);
}

// The player's attack on any ship of a fleet opens the battle within a mile of the ship attacked,
// from any side, wherever its leader sails: a chase from astern at the same speed never comes
// nearer, and a ship of a group of its own may lie alongside while its leader is miles off. The
// leader is drawn in to 20,480 on the bearing it lies at.
TEST_F(ShipModesTest, TheFlagshipsAttackOnAnyShipOfTheFleetOpensTheBattleWithinAMileOfIt) {
    gSceneMode = 2;
    gScreenId = SCREEN_SAILING;
    struct Case {
        const char* name;
        int32_t targetDx;
        int32_t leaderDx;
        bool targetInFleet;
        bool opens;
        int32_t dy = 0;
    };
    // Two east for one south: 76,800 away, which the approximate distance reads as 85,866.
    for (const Case& c :
         {Case{"within a mile", 60'000, 64'096, true, true}, Case{"a mile exactly", 81'920, 86'016, true, false},
          Case{"a ship of another fleet", 60'000, 64'096, false, false},
          Case{"within a mile off the axes", 68'692, 72'788, true, true, 34'346},
          Case{"alongside, its leader miles off", 30'000, 300'000, true, true},
          Case{"miles off, its leader alongside", 300'000, 30'000, true, false}}) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty world and no pending screen, so ships and results do not
        // carry over.
        Obj_DestroyAll();
        gNextScreenInit = nullptr;
        gSceneMode = 2;
        ShipObject* flagship = Flagship(kX, kY);
        flagship->header.heading = 64;
        ShipObject* leader = At(kX + c.leaderDx, kY + c.dy);
        leader->header.heading = 64;  // east, away from the flagship behind it
        ShipObject* member = At(kX + c.targetDx, kY + c.dy);
        Fleet_Join(member, leader);
        // The stranger is placed off the fleet's line so that it belongs to no fleet and lies away
        // from the leader.
        ShipObject* stranger = At(kX + c.targetDx, kY - c.dy - 40'000);
        Order_PushAttack(flagship, c.targetInFleet ? member : stranger, 127, 0, flagship->header.root.baseDepth,
                         ORDER_ATTACK);
        // The leader's own tick decides whether the battle opens.
        Ship_NormalMode(Ship_Object(leader));
        EXPECT_EQ(gNextScreenInit.load(), c.opens ? Battle_ScreenInit : nullptr);
        if (!c.opens) continue;
        EXPECT_EQ(gSceneMode, 0);
        // Only the on-axis cases check the leader's drawn-in position.
        if (c.dy != 0) continue;
        EXPECT_NEAR(leader->header.x, kX + 20'480, 1) << "the sine table's quarter turn is 32,767";
        EXPECT_EQ(leader->header.y, kY);
    }
}

TEST_F(ShipModesTest, SailingPicturesByDistance) {
    gScreenId = SCREEN_SAILING;
    AnimBank bank;
    // A test bank stands in the slot the sailing screen reads its ship animations from.
    WorldFixture_Bank(bank, 112, 12, 1, false);
    AnimBank* bankSlot = &bank;
    gRuntimeHooks.sailingShipAnims = &bankSlot;
    ShipObject* flagship = Flagship(kX, kY);
    flagship->header.heading = 64;
    Ship_SelectSprite(flagship);
    // The flagship's animation is expected at sixteen nodes per class, offset 4 for heading 64.
    EXPECT_EQ(flagship->header.anim.anim, &bank.nodes[CLASS_FRIGATE * 16 + 4]);
    EXPECT_EQ(FrameIndex(flagship->header.anim), 0);
    ShipObject* ship = At(kX, kY);
    struct Case {
        int32_t distance;
        int32_t frame;
        int32_t flagFrame;  // -1: no flag
    };
    // At 300,000 and 100,000 the ship shows frame 0 with a flag, at frames 8 and 11. At 600,000 it
    // shows frame 5 and no flag.
    for (const Case& c : {Case{300'000, 0, 8}, Case{600'000, 5, -1}, Case{100'000, 0, 11}}) {
        ship->distanceToPlayer = c.distance;
        Ship_SelectSprite(ship);
        EXPECT_EQ(FrameIndex(ship->header.anim), c.frame) << c.distance;
        EXPECT_EQ(FrameIndex(ship->flagAnim), c.flagFrame) << c.distance;
        if (c.flagFrame >= 0) {
            EXPECT_EQ(ship->flagAnim.anim, &bank.nodes[96 + 2]);
        }
    }
    const AnimPlayer before = ship->header.anim;
    ship->distanceToPlayer = 819'200;
    ship->header.heading = 128;
    Ship_SelectSprite(ship);
    // At 819,200 the sprite is not picked again, so a new heading leaves the animation as it was.
    EXPECT_EQ(ship->header.anim.anim, before.anim);
}

TEST_F(ShipModesTest, SinkingCountdownAtZeroEntersTheSinkingMode) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = At(kX, kY, kSidePlayer);
    ship->header.flags |= OF_SINKING;
    ship->sinkingCountdown = 1;
    // A countdown of 1 reaches 0 and the ship stays in normal mode. The switch to sinking mode
    // comes on the next tick, leaving -1.
    Ship_TickInBattle(ship);
    EXPECT_EQ(ship->header.update, Ship_NormalMode);
    EXPECT_EQ(ship->sinkingCountdown, 0);
    Ship_TickInBattle(ship);
    EXPECT_EQ(ship->header.update, Combat_SinkingMode);
    EXPECT_EQ(ship->sinkingCountdown, -1);
}

// Gun smoke clears by two a tick (an odd count ends at 0) and holds the reloads while it lasts.
TEST_F(ShipModesTest, GunSmokeClearsByTwoAndHoldsTheReloads) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = At(kX, kY, kSidePlayer);
    // The ship is made near and not throttled so that it gets the full battle tick.
    ship->header.flags = (ship->header.flags & ~OF_THROTTLED) | OF_NEAR;
    ship->smokeCounter = 5;
    ship->decks[0].reloadCountdown = 9;
    for (int32_t smoke : {3, 1, 0}) {
        Ship_TickInBattle(ship);
        EXPECT_EQ(ship->smokeCounter, smoke);
        EXPECT_EQ(ship->decks[0].reloadCountdown, 9);
    }
    Ship_TickInBattle(ship);
    EXPECT_EQ(ship->decks[0].reloadCountdown, 8);
}

TEST_F(ShipModesTest, GrapplesHoldAtZeroAndPartBelow) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    // A zero release chance keeps the grapple from breaking early, so only the countdown decides.
    gTuning.grappleFreeChance.fill(0);
    ShipObject* ship = At(kX, kY);
    ShipObject* partner = At(kX + 3000, kY, kSidePlayer);
    ship->partner = partner;
    partner->partner = ship;
    ship->header.update = Combat_GrappledMode;
    ship->grappleCountdown = 1;
    // At 0 the ships stay held. Below 0 both links clear, the ship goes back to normal mode and
    // status text 37 is set.
    EXPECT_TRUE(Combat_GrappledMode(Ship_Object(ship)));
    EXPECT_EQ(ship->partner, partner);
    EXPECT_EQ(ship->grappleCountdown, 0);
    EXPECT_TRUE(Combat_GrappledMode(Ship_Object(ship)));
    EXPECT_EQ(ship->partner, nullptr);
    EXPECT_EQ(partner->partner, nullptr);
    EXPECT_EQ(ship->header.update, Ship_NormalMode);
    EXPECT_EQ(ship->statusText, 37);
}

// The release clears the link, so the partner that takes the empty boat aboard is the one held
// before it.
TEST_F(ShipModesTest, EmptyGrappledRowingBoatIsTakenAboard) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* boat = At(kX, kY, kSidePlayer, CLASS_ROWING_BOAT);
    ShipObject* ship = At(kX + 3000, kY, kSidePlayer);
    boat->partner = ship;
    ship->partner = boat;
    boat->header.update = Combat_GrappledMode;
    // Returns false because the boat is destroyed, with nothing aboard to keep.
    EXPECT_FALSE(Combat_GrappledMode(Ship_Object(boat)));
    EXPECT_TRUE(boat->header.flags & OF_DESTROYED);
    EXPECT_EQ(ship->partner, nullptr);
}

TEST_F(ShipModesTest, ALootedShipGetsNoBattleTick) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* struck = At(kX, kY);
    ShipObject* looter = At(kX + 3000, kY, kSidePlayer);
    struck->partner = looter;
    looter->partner = struck;
    struck->decks[0].reloadCountdown = 9;
    struck->header.flags |= OF_SINKING;
    struck->sinkingCountdown = 40;
    // While it is being looted, the reloads and the sinking countdown stay frozen.
    EXPECT_TRUE(Combat_BeingLootedMode(Ship_Object(struck)));
    EXPECT_EQ(struck->decks[0].reloadCountdown, 9);
    EXPECT_EQ(struck->sinkingCountdown, 40);
    EXPECT_EQ(struck->partner, looter);
    Obj_Destroy(Ship_Object(looter));
    // Once the looter is destroyed, the struck ship drops the link to it.
    Combat_BeingLootedMode(Ship_Object(struck));
    EXPECT_EQ(struck->partner, nullptr);
}

// A ship with 25 pesos sends gold boats of 10, 10 and 5 on successive fourth ticks; once it has
// nothing left aboard no empty boats follow.
TEST_F(ShipModesTest, SinkingShipLaunchesOnlyBoatsWithSomethingAboard) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = At(kX, kY);
    ship->pesos = 25;
    Ship_AddSailors(ship, 4);
    AnimNode frame;
    frame.y = 200;
    // The frame is a local, so the pointer to it is cleared at the end of the test.
    ship->header.anim.frame = &frame;
    ship->header.update = Combat_SinkingMode;
    // Twenty-four steps give six fourth ticks. The ship is expected to launch five boats from
    // them, all with something aboard.
    for (uint64_t step = 0; step < 24; ++step) {
        gStepCounter = step;
        ASSERT_TRUE(Combat_SinkingMode(Ship_Object(ship)));
    }
    std::vector<int32_t> pesos;
    int32_t sailors = 0;
    const std::vector<Lifeboat*> boats = BoatsAfloat();
    for (const Lifeboat* boat : boats) {
        if (boat->pesos > 0) pesos.push_back(boat->pesos);
        sailors += boat->sailors;
        EXPECT_GT(boat->pesos + boat->sailors + boat->troops + boat->gunners, 0);
    }
    EXPECT_EQ(pesos, (std::vector<int32_t>{10, 10, 5}));
    EXPECT_EQ(sailors, 4);
    EXPECT_EQ(boats.size(), 5u);
    ship->header.anim.frame = nullptr;
}

TEST_F(ShipModesTest, SinkingOffTheBattleScreenCountsTheLossAtOnce) {
    ShipObject* leader = At(kX, kY);
    ShipObject* member = At(kX, kY);
    Fleet_Join(member, leader);
    // Off the battle screen the sinking ends at once: it returns false, counts the loss on the
    // leader and destroys the ship.
    EXPECT_FALSE(Combat_SinkingMode(Ship_Object(member)));
    EXPECT_EQ(leader->fleetCounters[0], 1);
    EXPECT_TRUE(member->header.flags & OF_DESTROYED);
}

// An officer and a prisoner aboard a ship that goes under leave the world with it, on the sea map
// as at the end of a sinking in battle.
TEST_F(ShipModesTest, PersonsAboardGoDownWithTheShip) {
    for (uint32_t screen : {uint32_t{SCREEN_SEA_MAP}, uint32_t{SCREEN_BATTLE}}) {
        gScreenId = screen;
        ShipObject* ship = At(kX, kY);
        std::vector<ObjRef> persons;
        // One plain person and one flagged as a prisoner, so both kinds are checked.
        for (uint32_t flags : {0u, PF_PRISONER}) {
            WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
            ASSERT_NE(person, nullptr);
            person->flags |= flags;
            Ship_AddPerson(ship, person);
            persons.push_back(Obj_MakeRef(person));
        }
        ASSERT_EQ(Ship_CountPeople(ship), 2);
        EXPECT_FALSE(Combat_SinkingMode(Ship_Object(ship))) << screen;
        EXPECT_TRUE(ship->header.flags & OF_DESTROYED) << screen;
        // A reference to a person who went down with the ship is expected to resolve to null.
        for (const ObjRef& person : persons) EXPECT_EQ(Obj_Resolve(person), nullptr) << screen;
    }
}
}  // namespace
