/*
 * Covers the sailing screen's dial, driven through the SailPanelsTest fixture's helpers.
 * Sail_UpdateNearbyTowns fills gDialMarkers with up to four towns lying outside the view and with
 * the nearest fleet between two distance limits. Sail_TurnDialNeedles then moves each shown
 * bearing toward its target and places marker elements 200 to 206 on the dial. Sail_BuildTownList
 * creates those seven markers and starts a fresh visit. Bearings are bytes: 0 points to smaller y,
 * 64 to larger x, 128 to larger y and 192 to smaller x, as the placed towns and fleets show.
 */
#include <gtest/gtest.h>

#include "engine/gfx/math.h"
#include "runtime/behaviour.h"
#include "runtime/towns.h"
#include "seamap/sail_handlers.h"
#include "ships/ship_orders.h"
#include "tests/seamap/sail_panels_fixture.h"

namespace {
// Rects are inclusive, so width is right - left + 1. A size of 11 centred on x gives left x - 5
// and right x + 5.
void ExpectCentredAt(int32_t id, int32_t x, int32_t y, int32_t size) {
    ClipRect r{};
    ASSERT_TRUE(Ui_ElementRectById(gScreenRootWindow, id, &r));
    EXPECT_EQ(r.left, x - size / 2) << id;
    EXPECT_EQ(r.top, y - size / 2) << id;
    EXPECT_EQ(r.right - r.left + 1, size) << id;
    EXPECT_EQ(r.bottom - r.top + 1, size) << id;
}
}  // namespace

TEST_F(SailPanelsTest, TownsInsideTheViewGetNoMarkerAndTheFourNearestAreKeptInOrder) {
    // 573,440 is still inside the view, so town 3 gets no marker, while town 8 one unit further
    // out is kept.
    TestTown_Place(3, kFlagshipX + 573'440, kFlagshipY, 100, 0);  // exactly at the view's edge
    TestTown_Place(4, kFlagshipX + 900'000, kFlagshipY, 100, 0);
    TestTown_Place(5, kFlagshipX, kFlagshipY - 700'000, 100, 0);
    TestTown_Place(6, kFlagshipX - 2'000'000, kFlagshipY, 100, 0);
    TestTown_Place(7, kFlagshipX, kFlagshipY + 3'000'000, 100, 0);
    TestTown_Place(8, kFlagshipX + 573'441, kFlagshipY, 100, 0);
    // A town of size 0 is skipped entirely.
    TestTown_Place(9, kFlagshipX, kFlagshipY + 600'000, 0, 0);  // no size: no town
    Sail_UpdateNearbyTowns();

    // Nearest first: 8, 5, 4 and 6. Town 7, at 3,000,000, is fifth and gets no slot.
    const uint8_t towns[4] = {8, 5, 4, 6};
    const uint32_t distances[4] = {573'441, 700'000, 900'000, 2'000'000};
    // Town 8 and town 4 lie to larger x (64), town 5 to smaller y (0) and town 6 to smaller x
    // (192).
    const uint8_t bearings[4] = {64, 0, 64, 192};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gDialMarkers[k].town, towns[k]) << k;
        EXPECT_EQ(gDialMarkers[k].distance, distances[k]) << k;
        EXPECT_EQ(gDialMarkers[k].targetBearing, bearings[k]) << k;
        // Town slots k = 0 to 3 are drawn by elements 200 to 203.
        EXPECT_FALSE(Hidden(200 + k)) << k;
    }
    EXPECT_EQ(std::string(gDialMarkers[3].tooltip.data()), std::string(gTownNames[6]) + ", approx. 24 miles");
}

// With two towns only slots 200 and 201 show. Once every town is cleared, another update hides all
// four.
TEST_F(SailPanelsTest, MarkersShowOnlyForTheTownsFound) {
    TestTown_Place(2, kFlagshipX + 1'000'000, kFlagshipY, 100, 0);
    TestTown_Place(3, kFlagshipX + 2'000'000, kFlagshipY, 100, 0);
    Sail_UpdateNearbyTowns();
    EXPECT_FALSE(Hidden(200));
    EXPECT_FALSE(Hidden(201));
    EXPECT_TRUE(Hidden(202));
    EXPECT_TRUE(Hidden(203));

    TestTowns_Clear();
    Sail_UpdateNearbyTowns();
    for (int32_t id = 200; id <= 203; ++id) EXPECT_TRUE(Hidden(id)) << id;
}

// Both limits are exclusive: fleets exactly at 614,400 and at 2,457,600 produce no marker, and the
// leader handle resolves to null.
TEST_F(SailPanelsTest, NearestFleetLiesStrictlyBetweenTheTwoLimits) {
    ShipObject* atMinimum = AddFleet(614'400, 0, kNationSpanish);
    ShipObject* atMaximum = AddFleet(0, 2'457'600, kNationSpanish);
    Sail_UpdateNearbyTowns();
    EXPECT_TRUE(Hidden(204));
    EXPECT_EQ(Obj_Resolve(gDialMarkers[kDialFleet].leader), nullptr);

    // These lie one unit inside each limit, and the one at 614,401 is the nearer.
    ShipObject* far = AddFleet(-2'457'599, 0, kNationFrench);
    ShipObject* nearer = AddFleet(0, -614'401, kNationDutch);
    Sail_UpdateNearbyTowns();
    EXPECT_FALSE(Hidden(204));
    EXPECT_EQ(Obj_Resolve(gDialMarkers[kDialFleet].leader), Ship_Object(nearer));
    EXPECT_EQ(gDialMarkers[kDialFleet].targetBearing, 0);
    // 614,401 units show as approx. 7 miles.
    EXPECT_STREQ(gDialMarkers[kDialFleet].tooltip.data(), "Flotte la plus proche, approx. 7 miles");

    // A sunk leader's record may be reused: the dial forgets it rather than point at the newcomer.
    Obj_Destroy(Ship_Object(nearer));
    // The stored leader resolves to null as soon as the ship is destroyed, even before the next
    // update.
    EXPECT_EQ(Obj_Resolve(gDialMarkers[kDialFleet].leader), nullptr);
    // The next update falls back to the remaining fleet, which lies to smaller x, so its bearing
    // is 192.
    Sail_UpdateNearbyTowns();
    EXPECT_EQ(Obj_Resolve(gDialMarkers[kDialFleet].leader), Ship_Object(far));
    EXPECT_EQ(gDialMarkers[kDialFleet].targetBearing, 192);
    (void)atMinimum;
    (void)atMaximum;
}

// The marker stands for the nearest fleet: when another fleet becomes the nearest, the marker is
// drawn where that fleet lies, and a click on it as drawn engages that fleet.
TEST_F(SailPanelsTest, AClickOnTheMarkerAsDrawnEngagesTheFleetThatHasBecomeTheNearest) {
    // The handler is installed so that the press and release below reach Sail_ScreenHandler.
    gScreenRootWindow->handler = Sail_ScreenHandler;
    AddFleet(0, -1'000'000, kNationFrench);
    // Three rounds let the needle settle on the French fleet's bearing of 0.
    for (int step = 0; step < 3; ++step) {
        Sail_UpdateNearbyTowns();
        Sail_TurnDialNeedles();
    }
    // The table's cosine of no turn is 32,767: the needle's radius of 60 reaches 59 along it.
    ExpectCentredAt(204, DialCx(), DialCy() - 59, 11);
    ShipObject* nearer = AddFleet(0, 700'000, kNationSpanish);
    Sail_UpdateNearbyTowns();
    Sail_TurnDialNeedles();
    // When a different fleet becomes the nearest, its marker takes the new bearing of 128 in one
    // turn instead of easing, and sits the full radius of 60 below the centre.
    ExpectCentredAt(204, DialCx(), DialCy() + 60, 11);
    // A press and then a release at the marker's drawn centre.
    PollAt(DialCx(), DialCy() + 60, 1);
    PollAt(DialCx(), DialCy() + 60, 0);
    // The click gives the flagship's behaviour root an attack order aimed at the newly nearest
    // fleet.
    const BehaviourNode* order = flagship->header.root.current;
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->orderCode, ORDER_ATTACK);
    EXPECT_EQ(Obj_Resolve(order->target), Ship_Object(nearer));

    // While it stands for the same fleet the needle eases after it a step at a time.
    nearer->header.x = kFlagshipX + 700'000;
    nearer->header.y = kFlagshipY;
    Sail_UpdateNearbyTowns();
    Sail_TurnDialNeedles();
    EXPECT_EQ(gDialMarkers[kDialFleet].targetBearing, 64);
    EXPECT_EQ(gDialMarkers[kDialFleet].shownBearing, 127);
}

// A new visit of the screen forgets the fleet an earlier one pointed at.
TEST_F(SailPanelsTest, ANewDialForgetsTheFleetOfAnEarlierVisit) {
    // The fleet is first seen at bearing 128. Rebuilding the list before the next update makes the
    // dial treat it as new, so the shown bearing lands on 64 at once instead of stepping to 127.
    ShipObject* fleet = AddFleet(0, 700'000, kNationSpanish);
    Sail_UpdateNearbyTowns();
    fleet->header.x = kFlagshipX + 700'000;
    fleet->header.y = kFlagshipY;
    Sail_BuildTownList();
    Sail_UpdateNearbyTowns();
    Sail_TurnDialNeedles();
    EXPECT_EQ(gDialMarkers[kDialFleet].shownBearing, 64);
}

// Each call moves every needle one step along the shorter arc, wrapping between 255 and 0. A
// needle already on its target stays put, and at exactly half a turn it steps downward.
TEST_F(SailPanelsTest, NeedlesTurnOneStepTheShortWay) {
    struct Case {
        uint8_t shown, target;
        std::vector<uint8_t> steps;
    };
    const Case cases[] = {
        {250, 10, {251, 252, 253, 254, 255, 0}},
        {10, 250, {9, 8, 7, 6, 5, 4}},
        {100, 101, {101, 101, 101, 101, 101, 101}},
        {0, 128, {255, 254, 253, 252, 251, 250}},  // half a turn away: either way is as short
    };
    for (const Case& c : cases) {
        for (int32_t entry : {kDialFleet, kDialCourse, kDialHeading}) gDialMarkers[entry].shownBearing = c.shown;
        gDialMarkers[kDialFleet].targetBearing = c.target;
        // The aim is given positionally: course and heading bearings, then three flags. With both
        // jump flags false here, all three needles step.
        gSailDialAim = {c.target, c.target, true, false, false};
        for (uint8_t expected : c.steps) {
            Sail_TurnDialNeedles();
            for (int32_t entry : {kDialFleet, kDialCourse, kDialHeading})
                EXPECT_EQ(gDialMarkers[entry].shownBearing, expected) << int{c.shown} << " to " << int{c.target};
        }
    }
    // From 250 to 10 takes 16 steps the short way: 5 steps to 255, one to 0, then 10 more.
    gDialMarkers[kDialFleet].shownBearing = 250;
    gDialMarkers[kDialFleet].targetBearing = 10;
    for (int i = 0; i < 16; ++i) Sail_TurnDialNeedles();
    EXPECT_EQ(gDialMarkers[kDialFleet].shownBearing, 10);
}

// From these cases, the aim's third flag lets the course take a new target, the fourth jumps the
// course needle and the fifth (headingJump) jumps the heading needle. headingJump is cleared once
// used.
TEST_F(SailPanelsTest, CourseAndHeadingTakeTheStepsAimJumpingOnlyWhenAsked) {
    gDialMarkers[kDialCourse].shownBearing = 10;
    gDialMarkers[kDialHeading].shownBearing = 20;
    gSailDialAim = {100, 200, true, false, true};
    Sail_TurnDialNeedles();
    EXPECT_EQ(gDialMarkers[kDialCourse].targetBearing, 100);
    EXPECT_EQ(gDialMarkers[kDialCourse].shownBearing, 11);
    EXPECT_EQ(gDialMarkers[kDialHeading].shownBearing, 200);
    EXPECT_FALSE(gSailDialAim.headingJump);

    // Without an order the course marker keeps its last target.
    gSailDialAim = {30, 200, false, true, false};
    Sail_TurnDialNeedles();
    EXPECT_EQ(gDialMarkers[kDialCourse].shownBearing, 100);

    // A hidden heading marker rests on the course marker's bearing.
    Ui_HideElement(Find(206));
    // The heading needle's target and shown bearing both reach 100 in this single call.
    Sail_TurnDialNeedles();
    EXPECT_EQ(gDialMarkers[kDialHeading].targetBearing, 100);
    EXPECT_EQ(gDialMarkers[kDialHeading].shownBearing, 100);
}

// Radii and sizes: a town marker sits 100 out and is 9 wide, the fleet marker 60 and 11, the
// course marker 85 and 5, the heading marker 72 and 7.
TEST_F(SailPanelsTest, MarkersSitOnTheDialAtTheirBearingWithThatFrame) {
    gDialMarkers[0].targetBearing = 64;  // towns show their target at once
    gDialMarkers[kDialFleet].shownBearing = gDialMarkers[kDialFleet].targetBearing = 128;
    // Both jump flags are set, so course 192 and heading 0 are shown after one call.
    gSailDialAim = {192, 0, true, true, true};
    Sail_TurnDialNeedles();
    // The table's sine of a quarter turn is 32,767: a radius of 100 reaches 99 along it.
    ExpectCentredAt(200, DialCx() + 99, DialCy(), 9);
    ExpectCentredAt(204, DialCx(), DialCy() + 60, 11);
    ExpectCentredAt(205, DialCx() - 85, DialCy(), 5);
    ExpectCentredAt(206, DialCx(), DialCy() - 72, 7);
    // A town marker's sprite comes from the main sprite bank, entry 4, with its frame equal to its
    // bearing of 64. The heading marker's frame is likewise 0 at bearing 0.
    const SpriteRef town = Find(200)->images[0].sprite;
    EXPECT_EQ(town.bank, gSailMainSprites);
    EXPECT_EQ(town.entry, 4);
    EXPECT_EQ(town.frame, 64);
    EXPECT_EQ(Find(204)->images[0].sprite.entry, 12);
    EXPECT_EQ(Find(205)->images[0].sprite.entry, 2);
    EXPECT_EQ(Find(206)->images[0].sprite.frame, 0);
}

// Only direct children of the client element are counted. Exactly seven in the range 200 to 206
// means each marker was made once.
TEST_F(SailPanelsTest, TownListMakesSevenNumberedMarkersOnce) {
    Sail_BuildTownList();
    UiElement* client = Ui_FindWindowElement(gScreenRootWindow, UIID_CLIENT);
    int32_t markers = 0;
    UiElement* child = client->firstChild;
    for (int32_t i = 0; i < client->childCount; ++i, child = child->next)
        if (child->id >= 200 && child->id <= 206) ++markers;
    EXPECT_EQ(markers, 7);
    // Town slots are labelled 1 to 4, and the fleet marker has no text.
    EXPECT_EQ(Text(200), "1");
    EXPECT_EQ(Text(203), "4");
    EXPECT_EQ(Text(204), "");
    // The heading marker must carry all four flags, centred, clickable and hit-tested by pixel,
    // and draw a sprite.
    const uint32_t flags = EF_CENTRE_X | EF_CENTRE_Y | EF_CLICKABLE | EF_PIXEL_HIT;
    EXPECT_EQ(Find(206)->flags & flags, flags);
    EXPECT_EQ(Find(206)->kinds[0], IMG_SPRITE);
    EXPECT_STREQ(gDialMarkers[kDialCourse].tooltip.data(), "Continuer le voyage");
}
