// The sailing screen's main window driven by events: colours and signals, clicks on the view and
// the dial, the leaving buttons, tooltips and the enabling of the map and port buttons.
#include <gtest/gtest.h>

#include "engine/ui/ui_tooltip.h"
#include "runtime/campaign_screen.h"
#include "seamap/beaches.h"
#include "seamap/map_marker.h"
#include "seamap/sail_orders.h"
#include "seamap/scenery.h"
#include "ships/ai_attitude.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "tests/seamap/sail_handlers_fixture.h"

namespace {
using SailScreenTest = SailHandlersTest;

// Creates a marker world object and stamps its kind and index, so a test can pass its header to
// ClickView as the picked object. The index is what the click handlers read as a town number (town
// markers) or a row of gBeaches (beach markers).
MapMarker* AddMarker(uint8_t kind, int32_t index) {
    MapMarker* marker = Map_AsMarker(Obj_Create(OBJ_MAP_MARKER));
    marker->kind = kind;
    marker->index = index;
    return marker;
}

// Closing and reopening the root window with the layout reruns its open handling. The checks:
// labels 5 to 7 get their captions, elements 9 to 13 and 50 are drawn by a function, and the wind
// marker is a sprite that is hit only on its own pixels. The terrain map rectangle ends at x 1200.
TEST_F(SailScreenTest, OpeningNamesTheLabelsAndMakesTheWindMarker) {
    Ui_CloseWindow(gScreenRootWindow);
    Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
    EXPECT_EQ(Text(gScreenRootWindow, 5), "CÉLÉBRITÉ");
    EXPECT_EQ(Text(gScreenRootWindow, 6), "INFAMIE");
    EXPECT_EQ(Text(gScreenRootWindow, 7), "BUTIN");
    for (int32_t id : {9, 10, 11, 12, 13, 50}) {
        const UiElement* e = Find(gScreenRootWindow, id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kinds[0], IMG_DRAW_FN) << id;
    }
    const UiElement* wind = Find(gScreenRootWindow, SAIL_WIND_MARKER);
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->kinds[0], IMG_SPRITE);
    EXPECT_TRUE(wind->flags & EF_PIXEL_HIT);
    EXPECT_EQ(gTerrainMapRect.right, 1200);
}

// A colour already flown (or about to be) changes nothing and plays no clip.
TEST_F(SailScreenTest, ColourButtonsPressedTwiceChangeTheFlagOnce) {
    // Colour button 31 writes 1 into flag box 2's pending word and into the campaign nation,
    // selects itself and plays one clip. The second press finds 1 already pending, so the clip
    // list stays at one entry.
    Screen(31);
    EXPECT_EQ(Sail_FlagBoxPending(2), 1);
    EXPECT_EQ(gCampaign.nation, 1);
    EXPECT_TRUE(Selected(31));
    EXPECT_EQ(SailClips(), std::vector<std::string>{"gfx/ad/sm/smfre.smk"});
    Screen(31);
    EXPECT_EQ(SailClips().size(), 1u);

    // A pending word of -1 with the current word at 1 stands for flag 1 already flying. Pressing
    // 31 again must then add no clip either.
    Sail_SetFlagBoxPending(2, -1);
    SetFlagBoxCurrent(2, 1);
    Screen(31);
    EXPECT_EQ(SailClips().size(), 1u) << "raised already";
    Screen(33);
    EXPECT_EQ(Sail_FlagBoxPending(2), 3);
    EXPECT_FALSE(Selected(31));
    EXPECT_TRUE(Selected(33));
    EXPECT_EQ(SailClips().back(), "gfx/ad/sm/smdutch.smk");

    // The own-nation button writes -2 as pending, sets the nation to 7, clears the selection of 33
    // and plays the no-colour clip.
    Screen(SAIL_FLAG_OWN_NATION);
    EXPECT_EQ(Sail_FlagBoxPending(2), -2);
    EXPECT_EQ(gCampaign.nation, 7);
    EXPECT_FALSE(Selected(33));
    EXPECT_EQ(SailClips().back(), "gfx/ad/sm/smnocol.smk");
}

// Requests always raise their flag again; the other signals only once.
TEST_F(SailScreenTest, SignalButtonsPressedTwice) {
    // Signal button 40 writes 5 to flag box 3 and to the flagship's signal, and sets caption 22.
    // Its second press adds no clip, so only one clip is listed.
    Screen(40);
    EXPECT_EQ(Sail_FlagBoxPending(3), 5);
    EXPECT_EQ(flagship->signal, 5);
    EXPECT_EQ(Text(gScreenRootWindow, 22), "Pas de quartier");
    EXPECT_TRUE(Selected(40));
    Screen(40);
    EXPECT_EQ(SailClips(), std::vector<std::string>{"gfx/ad/sm/smroger.smk"});

    // Button 24 is pressed, then its flag is marked as flying (pending -1, current 10). It is
    // pressed again: pending is 10 once more and the clip count reaches 3. That is one clip from
    // 40 and two from 24, so a request is hoisted again where 40 was not.
    Screen(24);
    Sail_SetFlagBoxPending(3, -1);
    SetFlagBoxCurrent(3, 10);
    Screen(24);
    EXPECT_EQ(Sail_FlagBoxPending(3), 10);
    EXPECT_EQ(SailClips().size(), 3u);
    EXPECT_FALSE(Selected(40));
    EXPECT_TRUE(Selected(24));
    EXPECT_EQ(Text(gScreenRootWindow, 22), "Echanger informations");

    Screen(43);
    EXPECT_EQ(flagship->signal, 8);
    EXPECT_EQ(SailClips().back(), "gfx/ad/sm/smtruflag.smk");

    // The own-signal button writes -2 as pending and 255 as the flagship's signal, empties caption
    // 22 and deselects 43.
    Screen(SAIL_FLAG_OWN_SIGNAL);
    EXPECT_EQ(Sail_FlagBoxPending(3), -2);
    EXPECT_EQ(flagship->signal, 255);
    EXPECT_EQ(Text(gScreenRootWindow, 22), "");
    EXPECT_FALSE(Selected(43));
}

TEST_F(SailScreenTest, TheSurrenderSignalAsksFirst) {
    // Button 42 only opens the surrender question: the signal stays 255 and box 3's pending word
    // stays -1.
    Screen(42);
    EXPECT_TRUE(IsOpen(gSurrenderWindow));
    EXPECT_EQ(flagship->signal, 255);
    EXPECT_EQ(Sail_FlagBoxPending(3), -1);
}

// "Accepter la trêve" meets a fleet that asks for rations, news or escort; any other is attacked.
TEST_F(SailScreenTest, TruceMeetsARequesterAndAttacksAnyOther) {
    // Button 43 sets signal 8, the truce. Clearing the clip list means only the clicks below are
    // counted.
    Screen(43);
    SailClips().clear();
    // The fleet made with 11 is met, not attacked. Its target is the clicked ship, the flagship
    // starts moving, and there is no mood call or clip.
    ShipObject* requester = AddOther(60'000, 40'000, 11);
    ClickView(Ship_Object(requester));
    BehaviourNode* order = CurrentOrder(flagship);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->routine, Order_MeetShip);
    EXPECT_EQ(order->orderCode, ORDER_MEET);
    EXPECT_EQ(Obj_Resolve(order->target), Ship_Object(requester));
    EXPECT_TRUE(flagship->header.flags & OF_MOVING);
    EXPECT_TRUE(SailCalls().empty());
    EXPECT_TRUE(SailClips().empty());

    // A fleet made with 6 and flag bit 0x100000 is attacked instead. The order value is 127, there
    // is one mood call (-5, 20), one advisor clip, and the fleet's flags are replaced by 0x40.
    ShipObject* other = AddOther(80'000, 40'000, 6);
    other->aiFlags = 0x100000;
    ClickView(Ship_Object(other));
    order = CurrentOrder(flagship);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->routine, Order_Attack);
    EXPECT_EQ(order->orderCode, ORDER_ATTACK);
    EXPECT_EQ(order->value, 127);
    EXPECT_EQ(Obj_Resolve(order->target), Ship_Object(other));
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"mood", -5, 20}}));
    EXPECT_EQ(other->aiFlags, 0x40u) << "alarmed, and no longer asking";
    ASSERT_EQ(SailClips().size(), 1u);
    // rfind with position 0 returns 0 only when the clip path starts with the prefix, so this is a
    // prefix check.
    EXPECT_EQ(SailClips()[0].rfind("gfx/ad/cm/m", 0), 0u);

    SailCalls().clear();
    // Once its flags hold 0x40, a second click on the same fleet makes no further mood call.
    ClickView(Ship_Object(other));
    EXPECT_TRUE(SailCalls().empty()) << "an alarmed fleet's mood is not changed again";
}

// Neither a ship of the player's own fleet nor a mountain marker produces an order or a call.
TEST_F(SailScreenTest, ClicksOnOwnShipsAndMountainsDoNothing) {
    ShipObject* own = AddShip(CLASS_SLOOP);
    ClickView(Ship_Object(own));
    EXPECT_EQ(CurrentOrder(flagship), nullptr);
    ClickView(&AddMarker(SCENERY_MOUNTAIN, 0)->header);
    EXPECT_EQ(CurrentOrder(flagship), nullptr);
    EXPECT_TRUE(SailCalls().empty());
}

TEST_F(SailScreenTest, TownAndBeachMarkersSendTheFleet) {
    // The course marker is hidden first, so the town click is what brings it back into view. The
    // same click hides the heading marker.
    Sail_ShowMarker(SAIL_DIAL_COURSE, false);
    ClickView(&AddMarker(SCENERY_TOWN, 17)->header);
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"town", 17, 0}}));
    EXPECT_TRUE(Hidden(gScreenRootWindow, SAIL_DIAL_HEADING));
    EXPECT_FALSE(Hidden(gScreenRootWindow, SAIL_DIAL_COURSE));

    SailCalls().clear();
    // gBeachCount is 0 here, so beach index 1 finds no entry and makes no call.
    ClickView(&AddMarker(SCENERY_BEACH, 1)->header);
    EXPECT_TRUE(SailCalls().empty()) << "no beach table";
    // Entry 1 has a nonzero second pair and sends the fleet to (3,100,000, 4,100,000). Entry 0's
    // second pair is 0, 0, and its call uses the first pair (1,000, 2,000).
    gBeaches = {BeachEntry{1'000, 2'000, 0, 0, 1}, BeachEntry{3'000'000, 4'000'000, 3'100'000, 4'100'000, 2}};
    gBeachCount = 2;
    ClickView(&AddMarker(SCENERY_BEACH, 1)->header);
    ClickView(&AddMarker(SCENERY_BEACH, 0)->header);
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"port point", 3'100'000, 4'100'000}, {"port point", 1'000, 2'000}}));
    EXPECT_EQ(gCampaign.currentTown, 85);
    // The beach table is global; emptying it keeps later tests from seeing these entries.
    gBeaches.clear();
    gBeachCount = 0;
}

// Right click on water routes to the point and sets FLAG_SAIL_TO_POINT; a left click steers to a
// heading and leaves the flag as it was; on land both are refused.
TEST_F(SailScreenTest, SailToPointByRightClickAndHeadingByLeftClick) {
    // A right press at view pixel (250, 200) sends a point call in world units, 2,560 per pixel:
    // 640,000 and 512,000. It also sets the flag.
    ClickView(nullptr, UIEV_RIGHT_PRESS, 250, 200);
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"point", 250 * 2560, 200 * 2560}}));
    EXPECT_TRUE(Flags_Any(FLAG_SAIL_TO_POINT));

    Flags_Clear(FLAG_SAIL_TO_POINT);
    // A point 100 pixels due east of the centre gives heading 64, which is dial marker 6's
    // bearing. The point (199, 299), due south, gives 128. Neither click changes
    // FLAG_SAIL_TO_POINT.
    ClickView(nullptr, UIEV_ACTIVATED, 299, 199);  // east of the view's centre (199, 199)
    BehaviourNode* order = CurrentOrder(flagship);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->routine, Order_SailHeading);
    EXPECT_EQ(flagship->wantedHeading, gDialMarkers[6].targetBearing);
    EXPECT_EQ(flagship->wantedHeading, 64);
    EXPECT_FALSE(Flags_Any(FLAG_SAIL_TO_POINT));
    EXPECT_FALSE(Hidden(gScreenRootWindow, SAIL_DIAL_HEADING));

    Flags_Set(FLAG_SAIL_TO_POINT);
    ClickView(nullptr, UIEV_ACTIVATED, 199, 299);
    EXPECT_TRUE(Flags_Any(FLAG_SAIL_TO_POINT));
    EXPECT_EQ(flagship->wantedHeading, 128);

    // Once every terrain cell is land, neither the right press nor the left click makes a call or
    // changes the wanted heading.
    FillTerrain(kLandCode);
    SailCalls().clear();
    const uint8_t heading = flagship->wantedHeading;
    ClickView(nullptr, UIEV_RIGHT_PRESS);
    ClickView(nullptr, UIEV_ACTIVATED, 299, 199);
    EXPECT_TRUE(SailCalls().empty());
    EXPECT_EQ(flagship->wantedHeading, heading);
}

// Right-clicking the second listed fleet selects index 1. A fleet not in the list gives 2, equal
// to gNearbyCount, which is also the index a click on the nearby town's own marker gives. A beach
// marker with the same number 12 leaves the index at 0.
TEST_F(SailScreenTest, RightClickSelectsAFleetOrTheNearbyTown) {
    ShipObject* first = AddOther(60'000, 40'000);
    ShipObject* second = AddOther(80'000, 40'000);
    ShipObject* unlisted = AddOther(90'000, 40'000);
    gNearbyFleets[0] = Obj_MakeRef(Ship_Object(first));
    gNearbyFleets[1] = Obj_MakeRef(Ship_Object(second));
    gNearbyCount = 2;
    ClickView(Ship_Object(second), UIEV_RIGHT_PRESS);
    EXPECT_EQ(gNearbyIndex, 1);
    ClickView(Ship_Object(unlisted), UIEV_RIGHT_PRESS);
    EXPECT_EQ(gNearbyIndex, 2);
    gNearbyIndex = 0;
    gNearbyTown = 12;
    ClickView(&AddMarker(SCENERY_TOWN, 12)->header, UIEV_RIGHT_PRESS);
    EXPECT_EQ(gNearbyIndex, 2);
    gNearbyIndex = 0;
    ClickView(&AddMarker(SCENERY_BEACH, 12)->header, UIEV_RIGHT_PRESS);
    EXPECT_EQ(gNearbyIndex, 0) << "a beach is not the town";
    EXPECT_TRUE(SailCalls().empty());
}

TEST_F(SailScreenTest, DialMarkersSendAttackAndContinue) {
    // Dial 202 sends the fleet to marker 2's town (40). Dial 205 sends it on to the flagship's
    // destination (9), clears OF_IN_PORT and hides the heading marker.
    gDialMarkers[2].town = 40;
    flagship->destinationTown = 9;
    flagship->header.flags |= OF_IN_PORT;
    Screen(202);
    Screen(205);
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"town", 40, 0}, {"town", 9, 0}}));
    EXPECT_FALSE(flagship->header.flags & OF_IN_PORT);
    EXPECT_TRUE(Hidden(gScreenRootWindow, SAIL_DIAL_HEADING));

    SailCalls().clear();
    // With no leader in dial marker 4 nothing happens. Once a leader is set, the attack order and
    // the (-5, 20) mood call follow, with no clip.
    Screen(SAIL_DIAL_FLEET);
    EXPECT_EQ(CurrentOrder(flagship), nullptr) << "no nearest fleet";
    ShipObject* nearest = AddOther(700'000, 0);
    gDialMarkers[4].leader = Obj_MakeRef(Ship_Object(nearest));
    Screen(SAIL_DIAL_FLEET);
    ASSERT_NE(CurrentOrder(flagship), nullptr);
    EXPECT_EQ(CurrentOrder(flagship)->routine, Order_Attack);
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"mood", -5, 20}}));
    EXPECT_TRUE(SailClips().empty()) << "the dial attacks without the advisor";

    // After the leader is destroyed its stored reference no longer resolves, so pressing the fleet
    // dial makes no call.
    Obj_Destroy(Ship_Object(nearest));
    SailCalls().clear();
    Screen(SAIL_DIAL_FLEET);
    EXPECT_TRUE(SailCalls().empty()) << "a destroyed leader is not attacked";
}

TEST_F(SailScreenTest, SailButtonsChangeTheWholeFleetsOrderedSpeed) {
    // Both ships start at speed 1. More sail raises every ship of the fleet, not only the
    // flagship. Less sail lowers the flagship below the raised value.
    ShipObject* second = AddShip(CLASS_SLOOP);
    flagship->orderedSpeed = 1;
    second->orderedSpeed = 1;
    Screen(SAIL_MORE_SAIL);
    EXPECT_GT(flagship->orderedSpeed, 1);
    EXPECT_GT(second->orderedSpeed, 1);
    const uint8_t raised = flagship->orderedSpeed;
    Screen(SAIL_LESS_SAIL);
    EXPECT_LT(flagship->orderedSpeed, raised);
}

// The layout's second "LeavingConfirm" (the surrender question) is never opened for a screen change,
// however the windows were raised before.
TEST_F(SailScreenTest, LeavingButtonsAskForTheScreenChange) {
    // Each case gives a leaving button, the screen it asks for and the reason code written with
    // it.
    struct Case {
        int32_t id;
        int32_t target;
        int32_t reason;
    };
    // Opening and closing the confirm window first puts it in front of the surrender question,
    // which shares its layout name.
    Ui_OpenWindow(confirm, PLACE_SCREEN_CENTRE);  // raised in front of the surrender question
    Ui_CloseWindow(confirm);
    for (const Case& c : {Case{82, SCREEN_BATTLE, 1}, Case{83, SCREEN_PORT, 9}, Case{84, SCREEN_SEA_MAP, 11}}) {
        // The target is reset before each press so that a value left by the previous case cannot
        // pass the check.
        gScreenChangeTarget = 0;
        Screen(c.id, UIEV_RELEASED);
        EXPECT_EQ(gScreenChangeTarget, c.target) << c.id;
        EXPECT_EQ(gScreenChangeReason, c.reason) << c.id;
        EXPECT_TRUE(IsOpen(confirm)) << c.id;
        EXPECT_FALSE(IsOpen(gSurrenderWindow)) << c.id;
        Ui_CloseWindow(confirm);
    }
}

TEST_F(SailScreenTest, EnteringTheViewAsksForTicksAndHoverSetsTheCursor) {
    // The root window asks for ticks by holding the UIEV_TICK bit in its flags while the cursor is
    // over the view.
    const uint32_t tick = static_cast<uint32_t>(UIEV_TICK);
    EXPECT_FALSE(gScreenRootWindow->flags & tick);
    Screen(SAIL_VIEW, UIEV_ELEMENT_ENTER);
    EXPECT_TRUE(gScreenRootWindow->flags & tick);

    struct Case {
        WorldObject* picked;
        int cursor;
    };
    ShipObject* struck = AddOther(60'000, 40'000);
    struck->header.flags |= OF_STRUCK;
    ShipObject* enemy = AddOther(80'000, 40'000);
    ShipObject* own = AddShip(CLASS_SLOOP);
    // Before each tick the cursor is set to 8, so each shape checked is the one the tick chose: a
    // struck ship 13, another fleet 1, an own ship 7, nothing picked 6. With nothing picked over
    // land the shape is 7.
    for (const Case& c :
         {Case{Ship_Object(struck), 13}, Case{Ship_Object(enemy), 1}, Case{Ship_Object(own), 7}, Case{nullptr, 6}}) {
        gPickedObject = c.picked;
        Input_SetCursor(8);
        Ui_SendEvent(gScreenRootWindow, Find(gScreenRootWindow, SAIL_VIEW), UIEV_TICK);
        EXPECT_EQ(gCursorShape, c.cursor);
    }
    FillTerrain(kLandCode);
    Ui_SendEvent(gScreenRootWindow, Find(gScreenRootWindow, SAIL_VIEW), UIEV_TICK);
    EXPECT_EQ(gCursorShape, 7);

    // Leaving the view clears the tick bit, and the cursor reads 8 again.
    Screen(SAIL_VIEW, UIEV_ELEMENT_LEAVE);
    EXPECT_FALSE(gScreenRootWindow->flags & tick);
    EXPECT_EQ(gCursorShape, 8);
}

TEST_F(SailScreenTest, ElementTooltips) {
    // Tooltip text is kept in CP1252, so accented captions are converted back to UTF-8 before they
    // are compared.
    Screen(31, UIEV_ELEMENT_ENTER);
    EXPECT_EQ(Text_FromCp1252(gTooltipText.data()), "Français");
    Screen(25, UIEV_ELEMENT_ENTER);
    EXPECT_EQ(Text_FromCp1252(gTooltipText.data()), "Demande escorte");
    Screen(84, UIEV_ELEMENT_ENTER);
    EXPECT_EQ(Text_FromCp1252(gTooltipText.data()), "Ouvrir l'écran carte");
    // Dial 201 shows the text stored in dial marker 1 unchanged and sets cursor shape 5. The text
    // is plain ASCII, so it is compared without conversion.
    std::snprintf(gDialMarkers[1].tooltip.data(), gDialMarkers[1].tooltip.size(), "Nassau, approx. 12 miles");
    Screen(201, UIEV_ELEMENT_ENTER);
    EXPECT_EQ(std::string(gTooltipText.data()), "Nassau, approx. 12 miles");
    EXPECT_EQ(gCursorShape, 5);
}

// With an engaging enemy within 1,310,720 units the map and port buttons are disabled whatever
// town is near; without one the port button follows the nearest place.
TEST_F(SailScreenTest, ButtonsFollowEnemiesAndTowns) {
    // A town 81,919 units east is close enough for the port button, and with no contacts the map
    // button is enabled too.
    flagship->header.x = 10'000'000;
    flagship->header.y = 10'000'000;
    TestTown_Place(30, 10'000'000 + 81'919, 10'000'000, 5, 1);
    Sail_UpdateButtons();
    EXPECT_FALSE(Disabled(84));
    EXPECT_FALSE(Disabled(83));

    // A contact 1,310,719 units away, with attitude byte 7 and all AI flags set, disables map and
    // port; battle stays enabled. At exactly 1,310,720 the map button comes back. A town at
    // exactly 81,920 no longer enables the port, so both limits are strict.
    ShipObject* enemy = AddOther(10'000'000 + 1'310'719, 10'000'000);
    enemy->aiBytes[0] = 7;
    enemy->aiFlags = 0xFFFFFFFF;
    flagship->contacts[0] = enemy;
    flagship->contactCount = 1;
    Sail_UpdateButtons();
    EXPECT_TRUE(Disabled(84));
    EXPECT_TRUE(Disabled(83));
    EXPECT_FALSE(Disabled(82));

    enemy->header.x = 10'000'000 + 1'310'720;
    TestTown_Place(30, 10'000'000 + 81'920, 10'000'000, 5, 1);
    Sail_UpdateButtons();
    EXPECT_FALSE(Disabled(84));
    EXPECT_TRUE(Disabled(83)) << "no place within 81,920 units";
}
// Merchants the lookout met at sea keep the attitude it decided for them; once they lie in port,
// waiting to trade, they engage nobody and the player may leave for the map or the port.
TEST_F(SailScreenTest, MerchantsWaitingInPortLeaveTheButtonsEnabled) {
    // The town 40,000 units away is within the 81,920 limit, so only the merchant contact can
    // disable the port.
    flagship->header.x = 10'000'000;
    flagship->header.y = 10'000'000;
    TestTown_Place(30, 10'000'000 + 40'000, 10'000'000, 5, 1);
    ShipObject* merchant = AddOther(10'000'000 + 60'000, 10'000'000);
    merchant->fleetType = FLEET_TRADE;
    EXPECT_FALSE(Ai_DecideAttitude(merchant)) << "merchants are never hostile";
    flagship->contacts[0] = merchant;
    flagship->contactCount = 1;
    Sail_UpdateButtons();
    EXPECT_TRUE(Disabled(84)) << "at sea the decided attitude counts as engaging";
    EXPECT_TRUE(Disabled(83));

    // Once the merchant is marked in port it no longer blocks either button.
    Fleet_SetInPort(merchant);
    Sail_UpdateButtons();
    EXPECT_FALSE(Disabled(84));
    EXPECT_FALSE(Disabled(83));
}
}  // namespace
