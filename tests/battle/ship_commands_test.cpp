// The battle screen's order windows for ships, made from a layout written here and driven by hand
// with UiEvents; the clips asked of the advisor are recorded.
#include "battle/ship_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/battle_ships.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/gfx/math.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/object_select.h"
#include "runtime/screen_state.h"
#include "ships/fleet_orders.h"
#include "ships/ship_boats.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Paths queued with the advisor, in order. Tests clear this before an action, so an expectation
// compares exactly the clips that one action asked for.
std::vector<std::string> gRequestedClips;
// Installed as the advisor's clipQueued hook by the fixture.
void RecordRequestedClip(const char* path) { gRequestedClips.emplace_back(path); }

// Snapshot of one behaviour node: its routine, order code and first two data words, with the node
// kept for its value, flags and target.
struct OrderSeen {
    BehaviourFn routine;
    int32_t code;
    int32_t x;
    int32_t y;
    const BehaviourNode* node;
};

// Depth first, each child before its own children. It walks at most childCount siblings and stops
// early on a null next.
void CollectOrders(const BehaviourNode* parent, std::vector<OrderSeen>* out) {
    const BehaviourNode* child = parent->firstChild;
    for (uint32_t i = 0; i < parent->childCount && child; ++i, child = child->next) {
        out->push_back({child->routine, child->orderCode, child->data[0], child->data[1], child});
        CollectOrders(child, out);
    }
}

class ShipCommandsTest : public ShipTest {
protected:
    static constexpr const char* kLayoutPath = "gfx/bs/bs.kxt";

    // Battle screen state is set first. The layout is then written into a temporary game folder
    // and the windows built from it under the UI lock, and advisor slots are emptied before the
    // hook starts recording.
    ShipCommandsTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        File_SetGameFolder(folder_.path());
        folder_.write(kLayoutPath, Layout());
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kLayoutPath, nullptr);
        Advisor_ResetSlots(true);
        gRequestedClips.clear();
        gAdvisorHooks.clipQueued = RecordRequestedClip;
    }
    // Reverse order: the hook comes off first, so tear-down records nothing. The windows are
    // destroyed under the lock, and the selection is cleared before the objects it refers to are
    // destroyed.
    ~ShipCommandsTest() override {
        gAdvisorHooks.clipQueued = nullptr;
        Advisor_ResetSlots(true);
        {
            LockGuard ui(gUiLock);
            Battle_DestroyWindows();
        }
        Obj_ClearSelection();
        Obj_DestroyAll();
        gCommandTarget = {};
        gOrderPoint = {};
    }

    // Every command window holds buttons 1..15 in a row of 10-pixel cells; the attack windows lay
    // their bands 4 (rigging), 5 (deck) and 6 (hull) one above the other under that row.
    static std::vector<uint8_t> Layout() {
        LayoutDesc layout;
        // The root window holds only the battle view element.
        const std::vector<ElementTemplate> root{
            PopupWindows_Element(kBattleViewElement, {16, 8, 607, 583}, IMG_NONE, 0, 0)};
        Ui_AddLayoutWindow(layout, "BattleScreen", WF_BACKDROP, {-4, -4, 803, 603}, root);
        std::vector<ElementTemplate> buttons;
        for (int32_t id = 1; id <= 15; ++id) {
            // Ids 4 to 6 are 100x10 bands stacked under the button row, e.g. id 5 is {0, 20, 99,
            // 29}. Every other id is a 10x10 cell along the top, id 7 at x 60..69.
            const bool band = id >= 4 && id <= 6;
            const ClipRect rect = band ? ClipRect{0, 10 * (id - 3), 99, 10 * (id - 3) + 9}
                                       : ClipRect{10 * (id - 1), 0, 10 * (id - 1) + 9, 9};
            buttons.push_back(PopupWindows_Element(id, rect, IMG_NONE, 0, EF_CLICKABLE));
        }
        // All twelve order windows get the same elements at the same place, so an element id means
        // the same spot in each.
        for (const char* name : {"GalleonAttack", "FrigateAttack", "FluyteAttack", "BrigAttack", "PinnaceAttack",
                                 "SloopAttack", "RowingBoatAttack", "ShipMove", "FriendlyShipOrders",
                                 "RowingBoatOrders", "RowingBoatDeploy", "DockShipWindow"})
            Ui_AddLayoutWindow(layout, name, 0, {300, 200, 419, 299}, buttons);
        return Ui_WriteLayout(layout);
    }

    // Sends one event to the window in the slot; mouseY carries the height the aim tests need. The
    // ASSERT returns only from this helper.
    static void Send(BattleWindow slot, int32_t code, int32_t id = 0, int32_t mouseY = 0) {
        UiWindow* window = gBattleWindows[slot];
        ASSERT_NE(window, nullptr) << slot;
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = id ? Ui_FindWindowElement(window, id) : nullptr;
        event.mouseY = mouseY;
        // The handler runs under the UI lock, as the windows were built under it.
        LockGuard ui(gUiLock);
        window->handler(&event);
    }
    static void Open(BattleWindow slot) {
        LockGuard ui(gUiLock);
        Ui_OpenWindow(gBattleWindows[slot], PLACE_LAYOUT);
    }
    static bool IsOpen(BattleWindow slot) { return gBattleWindows[slot]->flags & WF_OPEN; }
    static UiElement* Element(BattleWindow slot, int32_t id) { return Ui_FindWindowElement(gBattleWindows[slot], id); }
    // Opens the galleon attack window and returns the deck band's (element 5) rectangle, the
    // reference for mouse heights in the aim tests.
    static ClipRect DeckBand() {
        Open(BW_GALLEON_ATTACK);
        ClipRect rect{};
        EXPECT_TRUE(Ui_ElementRectById(gBattleWindows[BW_GALLEON_ATTACK], 5, &rect));
        return rect;
    }

    // A ship with its standing behaviour, the node the commands' orders go under.
    static ShipObject* ShipAt(uint32_t shipClass, int32_t x, int32_t y, uint8_t side = kSidePlayer) {
        ShipObject* ship = Make(shipClass);
        ship->header.x = x;
        ship->header.y = y;
        ship->header.side = side;
        // Order_Hold becomes the standing node; commands are expected to add their orders beneath
        // it.
        Behav_Push(Ship_Object(ship), 0, 0, Order_Hold, ORDER_PLAIN);
        return ship;
    }
    static void Select(ShipObject* ship) { Obj_AddToSelection(Ship_Object(ship)); }
    static void Target(ShipObject* ship) { gCommandTarget = Obj_MakeRef(Ship_Object(ship)); }
    // Starts at the root, so every node counts; used for land units, which get no standing
    // behaviour here.
    static std::vector<OrderSeen> Orders(WorldObject* object) {
        std::vector<OrderSeen> orders;
        CollectOrders(&object->root, &orders);
        return orders;
    }
    // The orders above the ship's standing behaviour.
    static std::vector<OrderSeen> Orders(ShipObject* ship) {
        std::vector<OrderSeen> orders;
        // Starts under the standing Order_Hold, so an empty result means no command added
        // anything. A ship whose root has no child gives an empty list.
        if (const BehaviourNode* base = Ship_Object(ship)->root.firstChild) CollectOrders(base, &orders);
        return orders;
    }
    // First node matching both routine and code, or null.
    static const OrderSeen* Find(const std::vector<OrderSeen>& orders, BehaviourFn routine, int32_t code) {
        for (const OrderSeen& order : orders)
            if (order.routine == routine && order.code == code) return &order;
        return nullptr;
    }

    TempFolder folder_;
};

// Each move button gives every selected ship its legs toward the clicked point and its icon, gets
// it under way and closes the window; a land unit of the selection gets nothing.
TEST_F(ShipCommandsTest, MoveOrdersPushTheirLegsAndShowTheirIcons) {
    constexpr MathPoint kPoint{64000, 32000};
    struct Case {
        int32_t element;
        uint8_t icon;
        int32_t code;
    };
    // Per case: the button, the status icon it should set, and the order code of its legs.
    for (const Case c : {Case{1, 119, 1}, Case{2, 117, 4}, Case{3, 115, 3}, Case{4, 121, 5}}) {
        ShipObject* frigate = ShipAt(CLASS_FRIGATE, 16000, 48000);
        // Anchored with a speed override; after the order only OF_MOVING of these three flags
        // should remain.
        Ship_Object(frigate)->flags |= OF_ANCHORED | OF_SPEED_OVERRIDE;
        // A land unit of the player's side is selected too and must get no order.
        WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
        unit->side = kSidePlayer;
        Select(frigate);
        Obj_AddToSelection(unit);
        gOrderPoint = kPoint;
        Open(BW_SHIP_MOVE);
        Send(BW_SHIP_MOVE, UIEV_RELEASED, c.element);

        const std::vector<OrderSeen> orders = Orders(frigate);
        EXPECT_EQ(frigate->statusText, c.icon) << c.element;
        EXPECT_FALSE(IsOpen(BW_SHIP_MOVE)) << c.element;
        EXPECT_EQ(Ship_Object(frigate)->flags & (OF_MOVING | OF_ANCHORED | OF_SPEED_OVERRIDE), OF_MOVING);
        EXPECT_TRUE(Orders(unit).empty()) << c.element;
        if (c.element == 1) {
            ASSERT_NE(Find(orders, Order_SailHeading, c.code), nullptr);
            // The expected heading takes kPoint and the frigate's place each divided by 16:
            // 64000/16 = 4000, 32000/16 = 2000, 16000/16 = 1000, 48000/16 = 3000.
            EXPECT_EQ(frigate->wantedHeading, Math_HeadingTo(4000, 2000, 1000, 3000));
        } else {
            const OrderSeen* leg = Find(orders, Order_GoTo, c.code);
            ASSERT_NE(leg, nullptr) << c.element;
            EXPECT_EQ(leg->x, kPoint.x) << c.element;
            EXPECT_EQ(leg->y, kPoint.y) << c.element;
        }
        // Only button 4 also pushes Order_Stop alongside its leg.
        EXPECT_EQ(Find(orders, Order_Stop, c.code) != nullptr, c.element == 4) << c.element;
        // Selection and objects are cleared, so each case starts with one frigate and one unit.
        Obj_ClearSelection();
        Obj_DestroyAll();
    }
}

// The patrol's way back is where the ship stood when told: told twice, it returns to the second
// place, not the first.
TEST_F(ShipCommandsTest, PatrolTwiceReturnsToWhereTheShipStoodAtTheSecondOrder) {
    ShipObject* brig = ShipAt(CLASS_BRIG, 10000, 10000);
    Select(brig);
    gOrderPoint = {50000, 50000};
    Open(BW_SHIP_MOVE);
    Send(BW_SHIP_MOVE, UIEV_RELEASED, 3);
    // The ship is moved between the two orders, so the return leg can only match the place at the
    // second order.
    Ship_Object(brig)->x = 20000;
    Ship_Object(brig)->y = 30000;
    gOrderPoint = {70000, 10000};
    Open(BW_SHIP_MOVE);
    Send(BW_SHIP_MOVE, UIEV_RELEASED, 3);

    std::vector<std::pair<int32_t, int32_t>> legs;
    for (const OrderSeen& order : Orders(brig))
        if (order.routine == Order_GoTo && order.code == ORDER_MOVE) legs.emplace_back(order.x, order.y);
    // Legs in collection order: the clicked point first, then the way back to (20000, 30000). No
    // leg leads to (10000, 10000).
    EXPECT_EQ(legs, (std::vector<std::pair<int32_t, int32_t>>{{70000, 10000}, {20000, 30000}}));
}

// The aim follows the mouse's height against the deck band, not the element pressed.
TEST_F(ShipCommandsTest, AimFollowsTheMouseHeightAgainstTheDeckBand) {
    const ClipRect deck = DeckBand();
    struct Case {
        int32_t element;
        int32_t mouseY;
        int32_t code;
        int32_t zones;
        const char* clip;
    };
    // Element 4 is the rigging band, yet with the mouse below the deck it gives the low aim, code
    // 16. Element 6, the hull band, above the deck gives the high aim 14. At deck.top exactly, the
    // deck aim 15 applies.
    for (const Case c :
         {Case{4, deck.bottom + 3, 16, 112, "gfx/ad/cm/maimlow.smk"},
          Case{6, deck.top - 1, 14, 7, "gfx/ad/cm/maimhigh.smk"}, Case{7, deck.top, 15, 8, "gfx/ad/cm/mcon.smk"}}) {
        // A fresh enemy on side 3 and a player sloop for each case.
        ShipObject* enemy = ShipAt(CLASS_GALLEON, 90000, 90000, 3);
        ShipObject* sloop = ShipAt(CLASS_SLOOP, 10000, 10000);
        Select(sloop);
        Target(enemy);
        gRequestedClips.clear();
        Open(BW_GALLEON_ATTACK);
        Send(BW_GALLEON_ATTACK, UIEV_ACTIVATED, c.element, c.mouseY);

        const std::vector<OrderSeen> orders = Orders(sloop);
        const OrderSeen* attack = Find(orders, Order_Attack, c.code);
        ASSERT_NE(attack, nullptr) << c.element;
        // The node's value holds the zones aimed at; the test compares the whole number.
        EXPECT_EQ(attack->node->value, c.zones) << c.element;
        EXPECT_EQ(Obj_Resolve(attack->node->target), Ship_Object(enemy)) << c.element;
        EXPECT_EQ(sloop->statusText, kOrderIconAttack) << c.element;
        EXPECT_EQ(gRequestedClips, std::vector<std::string>{c.clip}) << c.element;
        EXPECT_FALSE(IsOpen(BW_GALLEON_ATTACK)) << c.element;
        // Slots are reset so the next case's clip can be queued again.
        Advisor_ResetSlots(true);
        Obj_ClearSelection();
        Obj_DestroyAll();
    }
}

// Over the picture the window shows the aim of the mouse's height: one band lit and its caption.
TEST_F(ShipCommandsTest, OverThePictureTheTickLightsTheBandOfTheMouseHeight) {
    const ClipRect deck = DeckBand();
    Open(BW_GALLEON_ATTACK);
    // Before the mouse enters element 7, a tick at any height lights nothing.
    Send(BW_GALLEON_ATTACK, UIEV_TICK, 0, deck.bottom + 1);
    EXPECT_FALSE(Element(BW_GALLEON_ATTACK, 6)->flags & EF_STATE1) << "no aim before the mouse is over the picture";
    Send(BW_GALLEON_ATTACK, UIEV_ELEMENT_ENTER, 7);
    // One pixel above the deck band lights band 4, inside it band 5, below it band 6. Exactly one
    // band is lit each time, and element 8 shows the matching caption.
    for (const auto& [y, lit, caption] :
         {std::tuple{deck.top - 1, 4, "Viser les voiles"}, std::tuple{deck.top + 1, 5, "Viser le pont"},
          std::tuple{deck.bottom + 1, 6, "Viser la coque"}}) {
        Send(BW_GALLEON_ATTACK, UIEV_TICK, 0, y);
        for (int32_t id = 4; id <= 6; ++id)
            EXPECT_EQ((Element(BW_GALLEON_ATTACK, id)->flags & EF_STATE1) != 0, id == lit) << y << " " << id;
        EXPECT_EQ(Ui_ElementText(Element(BW_GALLEON_ATTACK, 8)), caption);
    }
    // Leaving the picture empties the caption and unlights every band.
    Send(BW_GALLEON_ATTACK, UIEV_ELEMENT_LEAVE, 7);
    EXPECT_EQ(Ui_ElementText(Element(BW_GALLEON_ATTACK, 8)), "");
    for (int32_t id = 4; id <= 6; ++id) EXPECT_FALSE(Element(BW_GALLEON_ATTACK, id)->flags & EF_STATE1) << id;
}

TEST_F(ShipCommandsTest, AimAllIsNotWrittenOnTheRowingBoatWindow) {
    Target(ShipAt(CLASS_ROWING_BOAT, 90000, 90000, 3));
    Open(BW_ROWING_BOAT_ATTACK);
    // The target is set before each open. The rowing boat window's element 3 does not get the
    // all-zones caption, while the pinnace window's does.
    EXPECT_NE(Ui_ElementText(Element(BW_ROWING_BOAT_ATTACK, 3)), "VISER TOUT");
    Target(ShipAt(CLASS_PINNACE, 80000, 90000, 3));
    Open(BW_PINNACE_ATTACK);
    EXPECT_EQ(Ui_ElementText(Element(BW_PINNACE_ATTACK, 3)), "VISER TOUT");
}

// Fire at will orders every zone and draws one clip after the orders; without a selected ship it
// draws nothing.
TEST_F(ShipCommandsTest, FireAtWillRequestsTheClipOfItsDraw) {
    constexpr std::array<const char*, 8> kClips = {
        "gfx/ad/cm/maim.smk",      "gfx/ad/cm/mblast.smk", "gfx/ad/cm/mblow.smk", "gfx/ad/cm/mdj.smk",
        "gfx/ad/cm/mfirewill.smk", "gfx/ad/cm/mmercy.smk", "gfx/ad/cm/mprep.smk", "gfx/ad/cm/mquart.smk"};
    // The attack window is never opened: the release goes straight to its handler.
    ShipObject* enemy = ShipAt(CLASS_FLUYTE, 90000, 90000, 3);
    ShipObject* frigate = ShipAt(CLASS_FRIGATE, 10000, 10000);
    Target(enemy);
    for (const uint32_t seed : {1u, 7u, 12345u}) {
        Rand_Seed(seed);
        // Predicts the draw: the first Rand_Next after the seed, masked to 0..7, indexes kClips.
        // Reseeding makes the handler see the same first value; a value ending in binary 101 would
        // pick "mmercy".
        const int draw = Rand_Next() & 7;
        Rand_Seed(seed);
        Obj_ClearSelection();
        Select(frigate);
        gRequestedClips.clear();
        Advisor_ResetSlots(true);
        Send(BW_GALLEON_ATTACK, UIEV_RELEASED, 3);
        EXPECT_EQ(gRequestedClips, std::vector<std::string>{kClips[static_cast<size_t>(draw)]}) << seed;
        const std::vector<OrderSeen> orders = Orders(frigate);
        const OrderSeen* attack = Find(orders, Order_Attack, ORDER_ATTACK);
        ASSERT_NE(attack, nullptr);
        // 127 is the value of an attack on every zone.
        EXPECT_EQ(attack->node->value, 127);
    }
    Obj_ClearSelection();
    Rand_Seed(5);
    const int first = Rand_Next();
    Rand_Seed(5);
    gRequestedClips.clear();
    Send(BW_GALLEON_ATTACK, UIEV_RELEASED, 3);
    EXPECT_TRUE(gRequestedClips.empty());
    // After seeding 5, the first value is still unread after the release, so the handler drew
    // nothing without a selected ship.
    EXPECT_EQ(Rand_Next(), first) << "no draw without a selected ship";
}

// Ram and board take the target as their object; boarding asks its clip for a ship not yet
// alongside the target.
TEST_F(ShipCommandsTest, RamAndBoardFollowTheTarget) {
    struct Case {
        int32_t element;
        BehaviourFn routine;
        int32_t code;
        uint8_t icon;
        const char* clip;
    };
    for (const Case c : {Case{1, Order_Ram, ORDER_RAM, kOrderIconRam, "gfx/ad/sm/smram.smk"},
                         Case{2, Order_Board, ORDER_BOARD, kOrderIconBoard, "gfx/ad/sm/smboard.smk"}}) {
        ShipObject* enemy = ShipAt(CLASS_BRIG, 90000, 90000, 3);
        ShipObject* pinnace = ShipAt(CLASS_PINNACE, 10000, 10000);
        Select(pinnace);
        Target(enemy);
        gRequestedClips.clear();
        Open(BW_BRIG_ATTACK);
        // Element 1 rams and element 2 boards on the brig attack window.
        Send(BW_BRIG_ATTACK, UIEV_RELEASED, c.element);
        const std::vector<OrderSeen> orders = Orders(pinnace);
        const OrderSeen* order = Find(orders, c.routine, c.code);
        ASSERT_NE(order, nullptr) << c.element;
        // The node's data is an object reference, resolved to the enemy below.
        EXPECT_TRUE(order->node->flags & BEHAV_DATA_IS_OBJECT);
        EXPECT_EQ(Obj_Resolve(order->node->target), Ship_Object(enemy));
        EXPECT_EQ(pinnace->statusText, c.icon);
        // The pinnace starts 80000 away on each axis, so boarding asks its clip.
        EXPECT_EQ(gRequestedClips, std::vector<std::string>{c.clip});
        EXPECT_FALSE(IsOpen(BW_BRIG_ATTACK));
        Advisor_ResetSlots(true);
        Obj_ClearSelection();
        Obj_DestroyAll();
    }
}

// With nothing selected the move and attack buttons give no order, ask no clip and only close.
TEST_F(ShipCommandsTest, EmptySelectionOnlyClosesTheWindow) {
    ShipObject* galleon = ShipAt(CLASS_GALLEON, 10000, 10000);
    ShipObject* enemy = ShipAt(CLASS_SLOOP, 90000, 90000, 3);
    Target(enemy);
    gOrderPoint = {30000, 30000};
    // The move button 4 and attack buttons 1 to 3 are released with nothing selected.
    for (const auto& [slot, element] : {std::pair{BW_SHIP_MOVE, 4}, std::pair{BW_SLOOP_ATTACK, 1},
                                        std::pair{BW_SLOOP_ATTACK, 2}, std::pair{BW_SLOOP_ATTACK, 3}}) {
        Open(slot);
        Send(slot, UIEV_RELEASED, element);
        EXPECT_FALSE(IsOpen(slot)) << element;
    }
    Open(BW_SLOOP_ATTACK);
    // Element 5 is activated as well, the aim press.
    Send(BW_SLOOP_ATTACK, UIEV_ACTIVATED, 5);
    EXPECT_FALSE(IsOpen(BW_SLOOP_ATTACK));
    // The galleon exists but was never selected, so it must get no order.
    EXPECT_TRUE(Orders(galleon).empty());
    EXPECT_TRUE(gRequestedClips.empty());
}

// Scuttling starts the countdown of the ship's class from the tuning values.
TEST_F(ShipCommandsTest, ScuttleStartsTheCountdownOfTheClass) {
    // Indexed directly by the class value, one entry for each class the loop visits.
    constexpr std::array<int32_t, 7> kCountdowns = {400, 350, 300, 250, 200, 150, 10};
    for (uint32_t shipClass = CLASS_GALLEON; shipClass <= CLASS_ROWING_BOAT; ++shipClass) {
        ShipObject* ship = ShipAt(shipClass, 10000, 10000);
        // Only targeted, never selected: scuttling acts on the command target.
        Target(ship);
        gRequestedClips.clear();
        Advisor_ResetSlots(true);
        // Rowing boats have their own orders window; element 5 scuttles in both.
        const BattleWindow slot = shipClass == CLASS_ROWING_BOAT ? BW_ROWING_BOAT_ORDERS : BW_FRIENDLY_SHIP_ORDERS;
        Open(slot);
        Send(slot, UIEV_ACTIVATED, 5);
        EXPECT_EQ(ship->sinkingCountdown, kCountdowns[shipClass]) << shipClass;
        EXPECT_TRUE(Ship_Object(ship)->flags & OF_SINKING) << shipClass;
        EXPECT_EQ(ship->statusText, kOrderIconScuttle) << shipClass;
        EXPECT_EQ(gRequestedClips, std::vector<std::string>{"gfx/ad/sm/smscupper.smk"}) << shipClass;
        EXPECT_FALSE(IsOpen(slot)) << shipClass;
        Obj_DestroyAll();
    }
}

// The loaded shot shows pressed; pressing it again asks no clip, another type asks the loading
// clip, and holding fire always asks its own.
TEST_F(ShipCommandsTest, ShotTypesAskTheirClipOnlyWhenTheTypeChanges) {
    ShipObject* frigate = ShipAt(CLASS_FRIGATE, 10000, 10000);
    // With shot type 1, element 10 is the pressed one among 9..12, and element 11 later gives type
    // 2.
    Ship_SetShotType(frigate, 1);
    Target(frigate);
    Open(BW_FRIENDLY_SHIP_ORDERS);
    for (int32_t id = 9; id <= 12; ++id)
        EXPECT_EQ((Element(BW_FRIENDLY_SHIP_ORDERS, id)->flags & EF_STATE2) != 0, id == 10) << id;
    struct Case {
        int32_t element;
        std::vector<std::string> clips;
    };
    // Pressing 10 again asks no clip; 11 changes the type and asks the loading clip. Hold fire
    // (13) asks its clip both times.
    for (const Case& c : {Case{10, {}}, Case{11, {"gfx/ad/cm/mload.smk"}}, Case{13, {"gfx/ad/cm/mholdfire.smk"}},
                          Case{13, {"gfx/ad/cm/mholdfire.smk"}}}) {
        gRequestedClips.clear();
        Advisor_ResetSlots(true);
        // Every press closes the window, so it is reopened for each case.
        Open(BW_FRIENDLY_SHIP_ORDERS);
        Send(BW_FRIENDLY_SHIP_ORDERS, UIEV_ACTIVATED, c.element);
        EXPECT_EQ(gRequestedClips, c.clips) << c.element;
        EXPECT_FALSE(IsOpen(BW_FRIENDLY_SHIP_ORDERS));
    }
    // Hold fire leaves the guns not free and keeps the shot type at 2.
    EXPECT_FALSE(Ship_Object(frigate)->flags & OF_GUNS_FREE);
    EXPECT_EQ(frigate->shotType, 2);
}

// Docking (and the friendly window's element 14) sends the selected ships alongside the target;
// selected land units and the target itself get nothing.
TEST_F(ShipCommandsTest, DockingOrdersShipsOnly) {
    for (const auto& [slot, element] : {std::pair{BW_DOCK_SHIP, 1}, std::pair{BW_FRIENDLY_SHIP_ORDERS, 14}}) {
        ShipObject* galleon = ShipAt(CLASS_GALLEON, 10000, 10000);
        ShipObject* sloop = ShipAt(CLASS_SLOOP, 30000, 10000);
        // Anchored; the rejoin order is expected to leave it moving and no longer anchored.
        Ship_Object(sloop)->flags |= OF_ANCHORED;
        WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
        unit->side = kSidePlayer;
        Select(sloop);
        Select(galleon);
        Obj_AddToSelection(unit);
        // The galleon is both selected and the target; only the other selected ship rejoins it.
        Target(galleon);
        Open(slot);
        Send(slot, UIEV_RELEASED, element);
        const std::vector<OrderSeen> orders = Orders(sloop);
        const OrderSeen* rejoin = Find(orders, Order_RejoinShip, ORDER_REJOIN);
        ASSERT_NE(rejoin, nullptr) << element;
        EXPECT_TRUE(rejoin->node->flags & BEHAV_DATA_IS_OBJECT);
        EXPECT_EQ(Obj_Resolve(rejoin->node->target), Ship_Object(galleon));
        EXPECT_EQ(Ship_Object(sloop)->flags & (OF_MOVING | OF_ANCHORED), OF_MOVING);
        EXPECT_TRUE(Orders(galleon).empty()) << element;
        EXPECT_TRUE(Orders(unit).empty()) << element;
        EXPECT_FALSE(IsOpen(slot)) << element;
        Obj_ClearSelection();
        Obj_DestroyAll();
    }
}

// The boats button opens the deploy window for a ship carrying boats and is shaded for one
// without.
TEST_F(ShipCommandsTest, BoatsButtonOpensTheDeployWindowOfAShipCarryingBoats) {
    ShipObject* frigate = ShipAt(CLASS_FRIGATE, 10000, 10000);
    Target(frigate);
    Open(BW_FRIENDLY_SHIP_ORDERS);
    // Either flag counts as shaded.
    EXPECT_TRUE(Element(BW_FRIENDLY_SHIP_ORDERS, 2)->flags & (EF_DISABLED | EF_REMAP));
    ASSERT_NE(Ship_AddBoat(frigate), nullptr);
    Open(BW_FRIENDLY_SHIP_ORDERS);
    EXPECT_FALSE(Element(BW_FRIENDLY_SHIP_ORDERS, 2)->flags & (EF_DISABLED | EF_REMAP));
    // Activating opens the deploy window and closes the orders window.
    Send(BW_FRIENDLY_SHIP_ORDERS, UIEV_ACTIVATED, 2);
    EXPECT_TRUE(IsOpen(BW_ROWING_BOAT_DEPLOY));
    EXPECT_FALSE(IsOpen(BW_FRIENDLY_SHIP_ORDERS));
}
}  // namespace
