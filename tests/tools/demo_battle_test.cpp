// The demo battle screen's layout holds every window the screen makes, in its order and with the
// ids its code looks up, and every picture it names is a frame of the screen's bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_banks.h"
#include "battle/battle_panel.h"
#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/platform/surface.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_view.h"
#include "runtime/message_ticker.h"
#include "runtime/towns.h"
#include "ships/battle_ship_art.h"
#include "ships/boarding.h"
#include "ships/fleet_ring.h"
#include "ships/land_panel.h"
#include "ships/nav_network.h"
#include "ships/ship_object.h"
#include "ships/unit_popup.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/demo_layout_lookup.h"
#include "tools/demo_battle.h"
#include "tools/demo_nav.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_seamap.h"

namespace {
// Parses the bytes with Ui_ReadLayout and records a failed parse as a non-fatal expectation, so
// the test goes on and later checks report against whatever the layout holds.
LayoutDesc ReadBattleLayout(const std::vector<uint8_t>& bytes) {
    LayoutDesc layout;
    EXPECT_TRUE(Ui_ReadLayout(bytes, &layout));
    return layout;
}

// Each window record indexes a slice of the layout's flat element list: elementCount elements
// starting at firstElement. The slice is copied out, so callers can keep it after the layout
// changes. The window index is not range-checked; callers pass enum rows or indices below
// windows.size().
std::vector<ElementTemplate> WindowElements(const LayoutDesc& layout, size_t window) {
    const LayoutWindowRecord& record = layout.windows[window];
    const auto first = layout.elements.begin() + record.firstElement;
    return {first, first + record.elementCount};
}

// Element ids of one window as a set, so duplicates collapse and the id checks below test
// membership only: a window may hold extra ids.
std::set<int32_t> WindowIds(const LayoutDesc& layout, size_t window) {
    std::set<int32_t> ids;
    for (const ElementTemplate& element : WindowElements(layout, window)) ids.insert(element.id);
    return ids;
}

// First element with that id, or nullptr when none has it. The pointer points into the caller's
// vector and is valid only while that vector lives.
const ElementTemplate* FindElement(const std::vector<ElementTemplate>& elements, int32_t id) {
    for (const ElementTemplate& element : elements)
        if (element.id == id) return &element;
    return nullptr;
}

// Fixture that writes the demo layout to kBattleLayoutPath in a fresh temp folder, so
// Battle_CreateWindows can load it from disk. It also parses the same bytes in memory, so tests
// can compare created windows with their templates.
class DemoBattleLayout : public ::testing::Test {
protected:
    DemoBattleLayout() {
        // The game folder is pointed at the temp folder first, so the file written next and every
        // later load resolve against it.
        File_SetGameFolder(folder.path());
        folder.write(kBattleLayoutPath, DemoBattle_Layout());
        layout = ReadBattleLayout(DemoBattle_Layout());
    }
    // Destroys the battle windows under gUiLock after every test, so windows made by one test
    // never reach the next. Tests that made no windows still take this path.
    ~DemoBattleLayout() override {
        LockGuard ui(gUiLock);
        Battle_DestroyWindows();
    }

    TempFolder folder;
    LayoutDesc layout;
};

// Every layout row must yield a created window with the row's name.
TEST_F(DemoBattleLayout, HoldsEveryWindowOfTheScreenInItsOrder) {
    LockGuard ui(gUiLock);
    Battle_CreateWindows(kBattleLayoutPath, nullptr);
    // This assertion guards the indexing of layout.windows by row in the loop below.
    ASSERT_EQ(layout.windows.size(), static_cast<size_t>(BW_COUNT));
    for (size_t row = 0; row < BW_COUNT; ++row) {
        // The subtraction is unsigned. Rows before BW_ACTION_CONTAINER wrap to huge values and
        // fail the bound, so they read gBattleWindows. A row equal to BW_ACTION_CONTAINER gives
        // container 0 and reads gPopupContainers[0]. Rows from BW_ACTION_CONTAINER up to
        // BW_ACTION_CONTAINER + kPopupContainerCount - 1 read the popup array.
        const size_t container = row - BW_ACTION_CONTAINER;
        const UiWindow* window = container < kPopupContainerCount ? gPopupContainers[container] : gBattleWindows[row];
        ASSERT_NE(window, nullptr) << row;
        EXPECT_EQ(layout.windows[row].name, window->name) << row;
    }
    // Creating the windows must also have published the view element.
    EXPECT_NE(gViewElement, nullptr);
}

// Checks the parsed templates, not created windows: each listed id must be present in its window,
// and extra ids are allowed. The confirm and transfer sets are shared by windows that need the
// same ids.
TEST_F(DemoBattleLayout, GivesEachWindowTheIdsTheScreenLooksUp) {
    const std::set<int32_t> confirm = {1, 2, 3, 4};
    const std::set<int32_t> transfer = {21, 22, 23, 26, 27, 28, 31, 32, 33, 98, 99, 100};
    const std::vector<std::pair<BattleWindow, std::set<int32_t>>> cases = {
        {BW_SCREEN, {1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 30, 31, 50, 75, 100, 500, 501, 502}},
        {BW_ACTION_CONTAINER, {2, 99, 100}},
        {BW_LOOT_BUILDING_CONTAINER, {2, 99, 100}},
        {BW_SHIP_OPTIONS_CONTAINER, {1, 2, 3, 4, 100}},
        {BW_SEARCH_CONTAINER, {1, 99, 100}},
        {BW_TRANSFER_CONTAINER, transfer},
        {BW_SHIP_MESSAGE_CONTAINER, {1, 100}},
        {BW_FRIENDLY_TRANSFER_CONTAINER, transfer},
        {BW_FRIENDLY_OPTIONS_CONTAINER, {1, 2, 100}},
        {BW_GALLEON_ATTACK, {3}},
        {BW_OFFICER_COMMANDS_2, {10}},
        {BW_OFFER_TERMS, {1, 2}},
        {BW_ENVOY, {1}},
        {BW_TERMS_GOODS, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22}},
        {BW_SURRENDER_SUMMARY, {1, 2, 3, 4, 100}},
        {BW_PRESS_MEN, {1, 2, 3, 4, 5, 6, 7}},
        {BW_MEN_ASHORE_CONFIRM, confirm},
        {BW_RELEASE_AND_LEAVE_CONFIRM, confirm},
        {BW_RELEASE_AND_LEAVE_CONFIRM_2, confirm},
        {BW_LEAVING_CONFIRM, confirm},
        {BW_NO_SAILORS_MESSAGE, confirm},
        {BW_NO_OFFICER_MESSAGE, confirm},
        {BW_FLEET_FULL_MESSAGE, confirm},
    };
    // The BattleWindow value indexes layout.windows directly, which relies on the layout's window
    // order matching the enum, as the first test checks.
    for (const auto& [window, ids] : cases) {
        const std::set<int32_t> held = WindowIds(layout, window);
        for (int32_t id : ids) EXPECT_TRUE(held.count(id)) << layout.windows[window].name << " lacks " << id;
    }
}

// The view starts at the screen's origin, and its right edge lies strictly left of the right-hand
// info window's left edge. The details button is named DETAILS, and screen elements 12, 13 and 14
// each carry a non-empty name and are clickable.
TEST_F(DemoBattleLayout, PlacesTheViewLeftOfThePanelAndCaptionsTheButtons) {
    const std::vector<ElementTemplate> screen = WindowElements(layout, BW_SCREEN);
    const ElementTemplate* view = FindElement(screen, kBattleViewElement);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rect.left, 0);
    EXPECT_EQ(view->rect.top, 0);
    EXPECT_LT(view->rect.right, layout.windows[BW_RIGHT_HAND_INFO].rect.left);
    const ElementTemplate* details = FindElement(screen, kBattleDetailsButton);
    ASSERT_NE(details, nullptr);
    EXPECT_STREQ(details->name, "DETAILS");
    for (int32_t id : {12, 13, 14}) {
        const ElementTemplate* button = FindElement(screen, id);
        ASSERT_NE(button, nullptr) << id;
        // A name whose first character is the terminator is empty, which would leave the button
        // without a caption.
        EXPECT_NE(button->name[0], '\0') << id;
        EXPECT_TRUE(button->flags & EF_CLICKABLE) << id;
    }
}

// The battle screen's windows with a fleet of the flagship alone, ashore or not as the case sets.
class DemoBattleScreen : public DemoBattleLayout {
protected:
    // The base constructor runs first and has already written the layout file, so the windows can
    // be created here under the UI lock.
    DemoBattleScreen() {
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kBattleLayoutPath, nullptr);
    }
    // Clears gPlayerFlagship before Obj_DestroyAll, so the pointer never outlives the object. It
    // then resets the landing counts, the expanded flag and the screen id, so the next test starts
    // from a clean state. After this, the base destructor destroys the windows.
    ~DemoBattleScreen() override {
        gPlayerFlagship = nullptr;
        Obj_DestroyAll();
        gLandingGroupCounts.fill(0);
        Flags_Clear(FLAG_BATTLE_PANEL_EXPANDED);
        gScreenId = 0;
    }
    // Creates a ship object, makes it fleet leader and publishes its header as the player's
    // flagship. The ASSERT inside a void helper returns only from the helper, leaving
    // gPlayerFlagship unchanged on failure.
    static void MakeFlagship() {
        ShipObject* flagship = Ship_From(Obj_Create(OBJ_SHIP));
        ASSERT_NE(flagship, nullptr);
        Fleet_MakeLeader(flagship);
        gPlayerFlagship = &flagship->header;
    }
};

// A single ship's landing party, the state a landing from the port opens on: expanded, the panel
// shows the ship, its figures and the party's rows down to the men with loot, each row whole or
// not at all; compact, everything whole.
TEST_F(DemoBattleScreen, ShowsTheLandingPartysRowsWhole) {
    // Id of the row listing the men carrying loot. It must be fully visible in both panel modes.
    constexpr int32_t kLootRow = 7;
    gScreenId = SCREEN_BATTLE;
    MakeFlagship();
    gLandingGroupCounts[0] = 4;
    UiWindow* panel = gBattleWindows[BW_RIGHT_HAND_INFO];
    ASSERT_NE(panel, nullptr);
    // Runs the same checks with the expanded flag set and then cleared. The flag is cleared first
    // each pass, so the compact pass does not inherit the expanded state. The panel is rebuilt
    // each time.
    for (bool expanded : {true, false}) {
        SCOPED_TRACE(expanded ? "expanded" : "compact");
        Flags_Clear(FLAG_BATTLE_PANEL_EXPANDED);
        if (expanded) Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
        Battle_BuildRightHandInfo();
        // Taken after Battle_BuildRightHandInfo and held for the rest of the iteration, while the
        // panel's elements are read.
        LockGuard ui(gUiLock);
        const UiElement* client = Ui_FindWindowElement(panel, UIID_CLIENT);
        ASSERT_NE(client, nullptr);
        const ClipRect shown = Ui_ResolveRect(client->rect, panel->rect);
        // Inclusive bounds: a client resolved to rows 10 through 409 gives a height of 400. Row
        // rectangles are compared in the client's own coordinates.
        const int32_t height = shown.bottom - shown.top + 1;
        bool lootRowWhole = false;
        const UiElement* row = client->firstChild;
        // Walks the sibling chain, bounded both by childCount and by a null link.
        for (int32_t i = 0; i < client->childCount && row; ++i, row = row->next) {
            // A row is whole when its bottom falls inside the visible height. Otherwise it must
            // start at or below that height, i.e. be hidden entirely, never cut. In compact mode
            // every row must be whole.
            const bool whole = row->rect.bottom < height;
            EXPECT_TRUE(whole || row->rect.top >= height) << "row " << row->id << " cut at " << height;
            EXPECT_TRUE(whole || expanded) << "row " << row->id;
            if (row->id == kLootRow) lootRowWhole = whole;
        }
        EXPECT_TRUE(lootRowWhole);
    }
}

// The screen's frame lies outside the screen: its client area, and the rectangle its elements are
// laid in, are the whole screen, so the ticker, the view and the column of texts and buttons sit
// where their coordinates say, inside the screen, and the column starts below the panel's frame.
TEST_F(DemoBattleScreen, LaysItsElementsOnTheWholeScreenBelowThePanel) {
    // The 800 by 600 screen in inclusive coordinates.
    constexpr ClipRect kScreen = {0, 0, 799, 599};
    LockGuard ui(gUiLock);
    const UiWindow* screen = gBattleWindows[BW_SCREEN];
    const UiWindow* panel = gBattleWindows[BW_RIGHT_HAND_INFO];
    ASSERT_TRUE(screen && panel);
    const UiElement* area = Ui_FindWindowElement(screen, UIID_CLIENT);
    ASSERT_NE(area, nullptr);
    // The client rect resolved against the window's rect, and the rectangle its children are
    // placed in, must both equal the full screen.
    const ClipRect shown = Ui_ResolveRect(area->rect, screen->rect);
    const ClipRect laidIn = Ui_ChildParentRect(area, shown, false);
    // Compares all four edges field by field.
    const auto same = [](const ClipRect& a, const ClipRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(shown, kScreen)) << shown.left << "," << shown.top << "," << shown.right << "," << shown.bottom;
    EXPECT_TRUE(same(laidIn, kScreen)) << laidIn.left << "," << laidIn.top << "," << laidIn.right << ","
                                       << laidIn.bottom;
    const UiElement* element = area->firstChild;
    // Every child's resolved rect must lie inside the screen. Any child whose left edge is at or
    // right of the panel's left must start below the panel's bottom, so the column clears the
    // panel's frame.
    for (int32_t i = 0; i < area->childCount && element; ++i, element = element->next) {
        ClipRect r{};
        ASSERT_TRUE(Ui_ElementRect(element, &r));
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kScreen.right && r.bottom <= kScreen.bottom)
            << "element " << element->id << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        // Skipped from the column check only, because its rectangle spans the panel's columns from
        // the top. It is still held to the in-screen check above.
        if (element->id == 31) continue;  // the fill under the whole screen
        if (r.left >= panel->rect.left) {
            EXPECT_GT(r.top, panel->rect.bottom) << "element " << element->id;
        }
    }
}

// The view's picture fills 576 rows from its top, whatever the element's size: the ticker strip
// lies under those rows, and a line of the demo font centred in it shows whole.
TEST_F(DemoBattleScreen, PutsTheTickerUnderTheViewsPictureWithRoomForALine) {
    LockGuard ui(gUiLock);
    ClipRect view{};
    ClipRect ticker{};
    // Both rects come from the created screen window, so they reflect the code's resolution, not
    // raw template coordinates.
    ASSERT_TRUE(Ui_ElementRectById(gBattleWindows[BW_SCREEN], kBattleViewElement, &view));
    ASSERT_TRUE(Ui_ElementRectById(gBattleWindows[BW_SCREEN], kTickerStripId, &ticker));
    EXPECT_EQ(view.top, 0);
    // The view spans exactly kLandViewHeight rows from row 0, and the ticker starts on the next
    // row and runs to the screen's last row.
    EXPECT_EQ(view.bottom, view.top + kLandViewHeight - 1);
    EXPECT_EQ(ticker.top, view.top + kLandViewHeight);
    EXPECT_EQ(ticker.bottom, 599);
    // The text line is centred on the strip's middle row. With the ticker at 576..599 the middle
    // is 587; a font 10 rows tall would then occupy 582..591. Both ends must stay inside the
    // strip.
    const int32_t middle = (ticker.top + ticker.bottom) / 2;
    EXPECT_GE(middle - kDemoFontHeight / 2, ticker.top);
    EXPECT_LE(middle - kDemoFontHeight / 2 + kDemoFontHeight - 1, ticker.bottom);
}

// Every confirmation has the sea map's element rectangles, so the code's sizing fits them alike.
TEST_F(DemoBattleLayout, SizesTheConfirmationsLikeTheSeaMaps) {
    // Uses the last sea map window named LeavingConfirm, since each match overwrites mapConfirm.
    // That window must hold exactly four elements.
    const LayoutDesc map = ReadBattleLayout(DemoSeamap_Layout());
    std::vector<ElementTemplate> mapConfirm;
    for (size_t w = 0; w < map.windows.size(); ++w)
        if (map.windows[w].name == "LeavingConfirm") mapConfirm = WindowElements(map, w);
    ASSERT_EQ(mapConfirm.size(), 4u);
    int confirmations = 0;
    // Each battle window named LeavingConfirm must match the sea map's confirmation element by
    // element and in order. Ids and rectangles must be equal, and the EF_HOLD and EF_WRAP_TEXT
    // bits must agree; other flag bits may differ.
    for (size_t w = 0; w < layout.windows.size(); ++w) {
        if (layout.windows[w].name != "LeavingConfirm") continue;
        ++confirmations;
        const std::vector<ElementTemplate> elements = WindowElements(layout, w);
        ASSERT_EQ(elements.size(), mapConfirm.size()) << w;
        for (size_t i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(elements[i].id, mapConfirm[i].id) << w;
            const ClipRect& rect = elements[i].rect;
            const ClipRect& mapRect = mapConfirm[i].rect;
            EXPECT_TRUE(rect.left == mapRect.left && rect.top == mapRect.top && rect.right == mapRect.right &&
                        rect.bottom == mapRect.bottom)
                << w << " element " << elements[i].id;
            EXPECT_EQ(elements[i].flags & (EF_HOLD | EF_WRAP_TEXT), mapConfirm[i].flags & (EF_HOLD | EF_WRAP_TEXT))
                << w << " element " << elements[i].id;
        }
    }
    // Exactly seven confirmations, the same count as the windows given the confirm ids above.
    EXPECT_EQ(confirmations, 7);
}

// Inclusive range of ids: Range(1, 4) yields 1, 2, 3 and 4. It is empty when first is greater than
// last.
std::set<int32_t> Range(int32_t first, int32_t last) {
    std::set<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.insert(id);
    return ids;
}

// The rows of the boats (10k + 1..9), the kinds' buttons, labels and what stays aboard, the list,
// cancel and launch.
std::set<int32_t> RowingBoatDeployIds() {
    // Starts with 198, 199 and 230. The loop adds twelve blocks: k = 0 gives 1..9 and k = 11 gives
    // 111..119. The next loop adds 200..208, 210..218 and 220..228. No two blocks overlap, so
    // merge drops no id.
    std::set<int32_t> ids = {198, 199, 230};
    for (int32_t k = 0; k < 12; ++k) ids.merge(Range(10 * k + 1, 10 * k + 9));
    for (int32_t first : {200, 210, 220}) ids.merge(Range(first, first + 8));
    return ids;
}

// Maps a layout row to its created window, using the same unsigned offset into the popup
// containers as the first test.
const UiWindow* CreatedWindow(size_t row) {
    const size_t container = row - BW_ACTION_CONTAINER;
    return container < kPopupContainerCount ? gPopupContainers[container] : gBattleWindows[row];
}

// Unlike the template test, looks the ids up in the created windows, so a window counts only if
// creation kept those elements.
TEST_F(DemoBattleLayout, MakesTheCommandWindowsDialogsAndPopupsWithTheirIds) {
    LockGuard ui(gUiLock);
    Battle_CreateWindows(kBattleLayoutPath, nullptr);
    // The transfer containers need 20..34, and the friendly one 20..44, each plus 98 and 99.
    std::set<int32_t> transfer = Range(20, 34);
    transfer.merge(std::set<int32_t>{98, 99});
    std::set<int32_t> friendly = Range(20, 44);
    friendly.merge(std::set<int32_t>{98, 99});
    const std::vector<std::pair<BattleWindow, std::set<int32_t>>> cases = {
        {BW_SHIP_MOVE, Range(1, 4)},
        {BW_FRIENDLY_SHIP_ORDERS, Range(1, 15)},
        {BW_ROWING_BOAT_ORDERS, Range(1, 15)},
        {BW_ROWING_BOAT_DEPLOY, RowingBoatDeployIds()},
        {BW_DOCK_SHIP, {1}},
        {BW_POST_SEA_BATTLE, Range(1, 23)},
        {BW_POST_SEA_BATTLE_LEAVE, Range(1, 23)},
        {BW_POST_SEA_BATTLE_2, Range(1, 12)},
        {BW_SHIP_INFO, Range(1, 4)},
        {BW_MISSION_MESSAGE, {1, 2}},
        {BW_TRANSFER_CONTAINER, transfer},
        {BW_FRIENDLY_TRANSFER_CONTAINER, friendly},
        {BW_ACTION_CONTAINER, {1, 2, 3, 4, 5, 99}},
        {BW_LOOT_BUILDING_CONTAINER, {1, 2, 3, 99}},
        {BW_SEARCH_CONTAINER, {1, 99}},
    };
    std::vector<std::pair<BattleWindow, std::set<int32_t>>> all = cases;
    // Every row from BW_GALLEON_ATTACK through BW_ROWING_BOAT_ATTACK inclusive gets ids 1..8,
    // which relies on those enum values being contiguous.
    for (size_t row = BW_GALLEON_ATTACK; row <= BW_ROWING_BOAT_ATTACK; ++row)
        all.emplace_back(static_cast<BattleWindow>(row), Range(1, 8));
    for (const auto& [row, ids] : all) {
        const UiWindow* window = CreatedWindow(row);
        ASSERT_NE(window, nullptr) << layout.windows[row].name;
        for (int32_t id : ids)
            EXPECT_NE(Ui_FindWindowElement(window, id), nullptr) << layout.windows[row].name << " lacks " << id;
    }
}

// What acts when let go holds the press; what acts when pressed does not wait for the release.
TEST_F(DemoBattleLayout, HoldsThePressOfTheButtonsThatActWhenLetGo) {
    // Elements that act on release must be clickable with EF_HOLD set. The attack windows' ids 1,
    // 2 and 3 are added to this list below.
    std::vector<std::pair<BattleWindow, std::set<int32_t>>> released = {
        {BW_SHIP_MOVE, Range(1, 4)},
        {BW_FRIENDLY_SHIP_ORDERS, {14}},
        {BW_ROWING_BOAT_ORDERS, {14}},
        {BW_ROWING_BOAT_DEPLOY, {198, 199}},
        {BW_DOCK_SHIP, {1}},
        {BW_POST_SEA_BATTLE, {20}},
        {BW_POST_SEA_BATTLE_LEAVE, {20}},
        {BW_POST_SEA_BATTLE_2, {11, 12}},
        {BW_MISSION_MESSAGE, {2}},
        {BW_TRANSFER_CONTAINER, {21, 23, 26, 28, 31, 33, 98, 99}},
    };
    // Elements that act on press must be clickable with EF_HOLD clear.
    std::vector<std::pair<BattleWindow, std::set<int32_t>>> pressed = {
        {BW_FRIENDLY_SHIP_ORDERS, Range(1, 13)},
        {BW_ROWING_BOAT_DEPLOY, {2, 3, 4, 5, 112, 113, 200, 208, 230}},
        {BW_POST_SEA_BATTLE, {8, 10, 12, 14, 16, 18}},
    };
    for (size_t row = BW_GALLEON_ATTACK; row <= BW_ROWING_BOAT_ATTACK; ++row)
        released.emplace_back(static_cast<BattleWindow>(row), std::set<int32_t>{1, 2, 3});
    // Each pair couples a case list with the EF_HOLD state all its elements must show, so one loop
    // checks both lists.
    for (const auto& [cases, hold] : {std::pair{&released, true}, std::pair{&pressed, false}}) {
        for (const auto& [row, ids] : *cases) {
            const std::vector<ElementTemplate> elements = WindowElements(layout, row);
            for (int32_t id : ids) {
                const ElementTemplate* element = FindElement(elements, id);
                ASSERT_NE(element, nullptr) << layout.windows[row].name << " " << id;
                EXPECT_TRUE(element->flags & EF_CLICKABLE) << layout.windows[row].name << " " << id;
                EXPECT_EQ((element->flags & EF_HOLD) != 0, hold) << layout.windows[row].name << " " << id;
            }
        }
    }
}

// Rect of the element with that id. When absent it is {0, 0, -1, -1}, a rectangle whose right and
// bottom lie before its left and top.
ClipRect RectOf(const std::vector<ElementTemplate>& elements, int32_t id) {
    const ElementTemplate* element = FindElement(elements, id);
    return element ? element->rect : ClipRect{0, 0, -1, -1};
}

// The aim follows the mouse's y over the deck band (5): the rigging's band above it, the hull's
// below, and the class picture (7) under all three.
TEST_F(DemoBattleLayout, StacksTheAimBandsOverTheClassPicture) {
    // In each attack window: rigging (4) ends above deck (5) starts, hull (6) starts below deck
    // ends, and the picture (7) runs from the rigging's top to the hull's bottom.
    for (size_t row = BW_GALLEON_ATTACK; row <= BW_ROWING_BOAT_ATTACK; ++row) {
        const std::vector<ElementTemplate> elements = WindowElements(layout, row);
        const ClipRect rigging = RectOf(elements, 4);
        const ClipRect deck = RectOf(elements, 5);
        const ClipRect hull = RectOf(elements, 6);
        const ClipRect picture = RectOf(elements, 7);
        EXPECT_LT(rigging.bottom, deck.top) << row;
        EXPECT_GT(hull.top, deck.bottom) << row;
        EXPECT_EQ(picture.top, rigging.top) << row;
        EXPECT_EQ(picture.bottom, hull.bottom) << row;
    }
}

// The hover box's gauges run 16 pixels down from the box's top, the height the screen scales to.
TEST_F(DemoBattleLayout, MakesTheShipInfoGaugesSixteenPixelsTall) {
    // Gauges 1, 2 and 3 each occupy rows 0..15 of the box. Element 4 must start right of gauge 3's
    // right edge.
    const std::vector<ElementTemplate> elements = WindowElements(layout, BW_SHIP_INFO);
    for (int32_t id : {1, 2, 3}) {
        const ClipRect rect = RectOf(elements, id);
        EXPECT_EQ(rect.top, 0) << id;
        EXPECT_EQ(rect.bottom - rect.top + 1, 16) << id;
    }
    EXPECT_GT(RectOf(elements, 4).left, RectOf(elements, 3).right);
}

// Fixture that points the game folder at a temp folder and brackets each test with File_Init and
// File_Shutdown.
class DemoBattleBank : public ::testing::Test {
protected:
    DemoBattleBank() {
        File_SetGameFolder(folder.path().string());
        File_Init();
    }
    ~DemoBattleBank() override { File_Shutdown(); }

    TempFolder folder;
};

TEST_F(DemoBattleBank, HoldsEveryFrameTheScreenAndTheLayoutDraw) {
    // Writes every demo file into the temp folder, then loads the screen's sprite bank from it.
    ASSERT_TRUE(DemoBattle_WriteFiles());
    SpriteBank* bank = Sprite_LoadBank("gfx/bs/bs.spb", true);
    ASSERT_NE(bank, nullptr);
    // Entry, frames: the order icons (icon 119 the last), the boxes, the speed mark, the radar's
    // markers, six decks of 24 frames, the confirmation's targets and the message boxes' pictures
    // (29: up to 9); the officers' list rows (2: 13, 14), the sliders' tracks (14: up to 25), the
    // boats' icons (21: 4, 5) and the ship information's gauges (30: the guns 2..8).
    const std::vector<std::pair<size_t, size_t>> needs = {{0, 120}, {2, 15},   {14, 26}, {21, 6}, {22, 1},
                                                          {24, 5},  {25, 144}, {29, 10}, {30, 9}};
    // Each listed entry must exist and hold at least that many frames. For example, {0, 120} lets
    // entry 0 hold icon 119 as its last frame.
    for (const auto& [entry, frames] : needs) {
        ASSERT_LT(entry, bank->entries.size());
        EXPECT_GE(bank->entries[entry].frames.size(), frames) << entry;
    }
    const LayoutDesc layout = ReadBattleLayout(DemoBattle_Layout());
    for (const ElementTemplate& element : layout.elements) {
        for (size_t k = 0; k < element.images.size(); ++k) {
            // kinds runs parallel to images, and only sprite references are checked against this
            // bank.
            if (element.kinds[k] != IMG_SPRITE) continue;
            // A sprite reference packs the entry in the low 16 bits and the frame above them. For
            // example, 0x00050003 names entry 3, frame 5.
            const size_t entry = element.images[k] & 0xFFFF;
            const size_t frame = element.images[k] >> 16;
            ASSERT_LT(entry, bank->entries.size()) << element.id;
            EXPECT_LT(frame, bank->entries[entry].frames.size()) << element.id;
        }
    }
    // The needs list above asks entry 30 for at least nine frames. Each of frames 0..8 must be 16
    // rows tall, matching the layout's gauge height.
    for (uint16_t frame = 0; frame < 9; ++frame)
        EXPECT_EQ(bank->entries[30].frames[frame].height, 16) << "gauge " << frame;
    Sprite_FreeBank(bank);
    // The remaining outputs of DemoBattle_WriteFiles are only checked for presence.
    for (const char* path : {"gfx/bs/fonts.spb", "gfx/bs/bs.fst", "Audio/Music/warbfla.wav"})
        EXPECT_TRUE(folder.exists(path)) << path;
}
}  // namespace

// The town scene loads the town's way in by the campaign's year, falling back to earlier years.
TEST(DemoTownApproach, LoadsForALaterYear) {
    // Only a 1624 approach file exists for town 3, so loading with the campaign year at 1650 must
    // reach back to that earlier file.
    TempFolder folder;
    File_SetGameFolder(folder.path());
    const DemoChartTown town{3, 1'000'000, 2'000'000};
    folder.write(std::string("data/nr/") + gTownFileNames[3] + "_1624S.nf",
                 Nav_EncodeNodeFile(DemoNav_TownApproach(town)));
    gDate.year = 1650;
    Nav_LoadTownApproach(3);
    // The loaded graph has nine nodes. Node 1 links first to node 8, then to node 2, and sits
    // within 8 units of y = 1,940,000.
    ASSERT_EQ(gTownApproach.size(), 9u);
    EXPECT_EQ(gTownApproach[1].neighbours[0], 8);
    EXPECT_EQ(gTownApproach[1].neighbours[1], 2);
    EXPECT_NEAR(gTownApproach[1].y, 1'940'000, 8) << "the first node north of the town";
    // Loading with town -1 leaves the approach empty.
    Nav_LoadTownApproach(-1);
    EXPECT_TRUE(gTownApproach.empty());
}

// The screen finds every bank of its two tables in the demo folder: people, effects and its own.
TEST(DemoBattleBanks, FillEveryRowOfTheScreensTables) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    ASSERT_TRUE(DemoBattle_WriteFiles());
    // Loading fills every row of both bank tables. Each row holds a pointer to the slot it fills,
    // so dereferencing the slot reads the loaded bank.
    Battle_LoadBanks();
    for (size_t row = 0; row < kBattleSpriteBankRows; ++row)
        EXPECT_NE(*gBattleSpriteBanks[row].slot, nullptr) << gBattleSpriteBanks[row].path;
    for (size_t row = 0; row < kBattleAnimBankRows; ++row)
        EXPECT_NE(*gBattleAnimBanks[row].slot, nullptr) << gBattleAnimBanks[row].path;
    // Frees the banks so no loaded bank stays in the tables for later tests.
    Battle_FreeBanks();
}

namespace {
// The bank of the screen's animation row with that path.
const AnimBank* AnimRowOf(const char* path) {
    // Matches by full path string. Returns null when no row has that path, and returns whatever
    // the slot holds otherwise. It is meaningful only between Battle_LoadBanks and
    // Battle_FreeBanks.
    for (size_t row = 0; row < kBattleAnimBankRows; ++row)
        if (std::string(gBattleAnimBanks[row].path) == path) return *gBattleAnimBanks[row].slot;
    return nullptr;
}
}  // namespace

// Both flag banks: a row of sixteen a side for sides 0 to 5, then from 96 the row a struck ship's
// mast flag starts, one plain white flag whatever the wind.
TEST(DemoBattleBanks, FlagBanksEndWithTheStruckShipsWhiteFlag) {
    // Each flag bank holds 112 animations: six sides of sixteen make 96, and sixteen more follow
    // for the struck flag.
    TempFolder folder;
    File_SetGameFolder(folder.path());
    ASSERT_TRUE(DemoBattle_WriteFiles());
    Battle_LoadBanks();
    for (const char* path : {"gfx/bs/pennantflags.anb", "gfx/bs/squareflags.anb"}) {
        SCOPED_TRACE(path);
        const AnimBank* flags = AnimRowOf(path);
        ASSERT_NE(flags, nullptr);
        ASSERT_EQ(flags->animCount, 112);
        std::set<std::pair<uint16_t, uint16_t>> struck;
        // Follows first children down to the leaf drawn for each animation. Leaves below 96 draw
        // from entry 0 and the rest from entry 1. Every struck animation must share a single entry
        // and frame pair, so the flag is the same whatever the wind.
        for (int32_t anim = 0; anim < flags->animCount; ++anim) {
            const AnimNode* node = &flags->nodes[static_cast<size_t>(anim)];
            ASSERT_GT(node->childCount, 0) << anim;
            while (node->childCount > 0) node = node->firstChild;
            ASSERT_NE(node->sprite, nullptr) << anim;
            EXPECT_EQ(node->entryIndex, anim < 96 ? 0 : 1) << anim;
            if (anim >= 96) struck.insert({node->entryIndex, node->frameIndex});
        }
        EXPECT_EQ(struck.size(), 1u);
    }
    // The matching sprite banks have exactly two entries. Entry 1 holds one frame whose run-length
    // stream equals the encoding of a 24 by 16 frame with every pixel 255.
    for (size_t row = 0; row < kBattleSpriteBankRows; ++row) {
        const std::string path = gBattleSpriteBanks[row].path;
        if (path != "gfx/bs/pennantflags.spb" && path != "gfx/bs/squareflags.spb") continue;
        const SpriteBank* sprites = *gBattleSpriteBanks[row].slot;
        ASSERT_NE(sprites, nullptr) << path;
        ASSERT_EQ(sprites->entries.size(), 2u) << path;
        const std::optional<SpriteEntryImage> white = Sprite_EntryImage(sprites->entries[1]);
        ASSERT_TRUE(white.has_value()) << path;
        ASSERT_EQ(white->rleFrames.size(), 1u) << path;
        EXPECT_EQ(white->rleFrames[0].stream, Sprite_EncodeRle(std::vector<uint8_t>(24 * 16, 255), 24, 16, 0)) << path;
    }
    Battle_FreeBanks();
}

// The pop-ups' flags (side x 16 + 4 and + 12, each the side's own), their icons and the buildings'.
TEST(DemoBattleBanks, HoldTheAnimationsThePopupsStart) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    ASSERT_TRUE(DemoBattle_WriteFiles());
    Battle_LoadBanks();
    // For each side, animations side x 16 + 4 and + 12 are examined: side 2 gives 36 and 44. Each
    // leaf frame is collected into one set.
    const AnimBank* flags = AnimRowOf("gfx/bs/pennantflags.anb");
    ASSERT_NE(flags, nullptr);
    std::set<uint16_t> frames;
    for (int32_t side = 0; side <= 5; ++side) {
        for (int32_t anim : {side * 16 + 4, side * 16 + 12}) {
            ASSERT_LT(anim, flags->animCount);
            const AnimNode* node = &flags->nodes[static_cast<size_t>(anim)];
            ASSERT_GT(node->childCount, 0) << anim;
            while (node->childCount > 0) node = node->firstChild;
            frames.insert(node->frameIndex);
        }
    }
    // Twelve animations must land on exactly six distinct frames.
    EXPECT_EQ(frames.size(), 6u) << "one flag a side";
    const std::vector<std::pair<const char*, int32_t>> needs = {
        {"gfx/bs/info.anb", 9},
        {"Graphics/People/In Building Icons/ICON coins.AnB", 0},
        {"Graphics/People/In Building Icons/ICON FPS1.AnB", 0},
        {"Graphics/People/In Building Icons/iconburn.AnB", 0},
        {"Graphics/People/In Building Icons/ICON NO PLUNDER.AnB", 0},
    };
    // Each bank must hold an animation at index last, so animCount must exceed it: info.anb needs
    // at least ten.
    for (const auto& [path, last] : needs) {
        const AnimBank* bank = AnimRowOf(path);
        ASSERT_NE(bank, nullptr) << path;
        EXPECT_GT(bank->animCount, last) << path;
    }
    Battle_FreeBanks();
}

// The boarding party's actions play once: a boarding waits for the idle one to end before the
// fight begins, and for the won or lost one before the ships part.
TEST(DemoBattleBanks, TheBoardingActionsEndSoTheFightGoesOn) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    ASSERT_TRUE(DemoBattle_WriteFiles());
    Battle_LoadBanks();
    ASSERT_NE(gBattleShipArt.actions, nullptr);
    // Upper bound on steps. Reaching it counts as an action that never ends.
    constexpr int kSteps = 1'000;
    for (int32_t action : {kActionIdle, kActionPlayerLost, kActionPlayerWon}) {
        AnimPlayer player;
        ASSERT_TRUE(Anim_Start(player, gBattleShipArt.actions, action)) << action;
        int steps = 0;
        while ((Anim_Step(player) & ANIM_PLAYER_PLAYING) && steps < kSteps) ++steps;
        EXPECT_LT(steps, kSteps) << action;
        // After the action ends, the player keeps its final frame rather than clearing it.
        EXPECT_NE(player.frame, nullptr) << "the last picture stays: " << action;
    }
    Battle_FreeBanks();
}

namespace {
// Deleter for unique_ptr, so the surface is released on every exit, including failed expectations.
struct SurfaceRelease {
    void operator()(Surface* surface) const { Surface_Release(surface); }
};

// The frame as an element of that size shows it, centred both ways.
std::vector<uint8_t> DrawnInElement(const AnimNode* frame, int32_t width, int32_t height) {
    // Draws the frame on a surface of the element's size and returns its pixels row by row. The
    // draw position centres the frame's bounds: with width 100, w 80 and mx -10 the origin is 10 +
    // 10 = 20. The leftmost pixel then lands at 10 and the rightmost at 89, leaving ten columns
    // either side.
    std::unique_ptr<Surface, SurfaceRelease> surface(Surface_Create(width, height));
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_TRUE(Anim_NodeSize(frame, &w, &h));
    int32_t mx = INT32_MAX;
    int32_t my = INT32_MAX;
    Anim_GetMinOffsets(frame, &mx, &my);
    const SurfaceDesc desc = Surface_Describe(surface.get());
    Anim_DrawCompositeLocked(desc, nullptr, frame, (width - w) / 2 - mx, (height - h) / 2 - my, {});
    std::vector<uint8_t> pixels;
    // Copies width bytes per row, stepping by the pitch, so the result is exactly width x height
    // bytes without row padding.
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = desc.pixels + static_cast<ptrdiff_t>(y) * desc.pitch;
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}
}  // namespace

// The icon pop-ups (landing, grappled, men moving across) read at a glance: every frame of their
// icons covers the whole of the container's element 1, which their fills start them in, with a
// word inked on its lower third; they loop, so the picture stays while the pop-up is open.
TEST(DemoBattleBanks, PopupIconsFillTheirElementOverACaption) {
    // The popup icons are measured against SearchContainer's element 1, which must be centred both
    // ways, as DrawnInElement centres them. Sizes are inclusive: left 0 and right 99 give a width
    // of 100.
    const LayoutDesc layout = ReadBattleLayout(DemoBattle_Layout());
    const ElementTemplate* element = DemoLayout_Element(layout, "SearchContainer", 1);
    ASSERT_NE(element, nullptr);
    constexpr uint32_t kCentred = EF_CENTRE_X | EF_CENTRE_Y;
    EXPECT_EQ(element->flags & kCentred, kCentred);
    const int32_t width = element->rect.right - element->rect.left + 1;
    const int32_t height = element->rect.bottom - element->rect.top + 1;
    TempFolder folder;
    File_SetGameFolder(folder.path());
    ASSERT_TRUE(DemoBattle_WriteFiles());
    Battle_LoadBanks();
    AnimBank* info = gBattleShipArt.actions;
    ASSERT_NE(info, nullptr);
    // Icons 2, 4 and 5 of the actions bank are the popups' icons.
    for (int32_t icon : {2, 4, 5}) {
        SCOPED_TRACE(icon);
        AnimPlayer player;
        ASSERT_TRUE(Anim_Start(player, info, icon));
        std::set<const AnimNode*> frames;
        // Runs at most 200 steps, stopping if the frame becomes null. Anim_Step runs after each
        // body, and a frame already seen is skipped, so each distinct frame is drawn once.
        for (int step = 0; step < 200 && player.frame; ++step, Anim_Step(player)) {
            if (!frames.insert(player.frame).second) continue;
            const std::vector<uint8_t> pixels = DrawnInElement(player.frame, width, height);
            // No byte may remain 0 anywhere in the element.
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 0) << "the picture fills the element";
            // The caption area runs from row height x 2 / 3 to the end: a height of 90 gives rows
            // 60..89. At least 60 of its pixels must be font ink.
            const auto caption = pixels.begin() + static_cast<ptrdiff_t>(width) * (height * 2 / 3);
            EXPECT_GE(std::count(caption, pixels.end(), kDemoFontInk), 60) << "a word under the picture";
        }
        // At least two distinct frames must appear, and the player must still be playing after the
        // steps, so the icon animates and repeats.
        EXPECT_GE(frames.size(), 2u) << "it moves";
        EXPECT_TRUE(player.flags & ANIM_PLAYER_PLAYING) << "it loops";
    }
    Battle_FreeBanks();
}
