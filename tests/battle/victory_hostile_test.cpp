// The victory screen over a damaged screen bank: entries 12 to 14 missing (the sliders' thumbs,
// the loot icons, the message icons) or no bank at all. The screen opens on a wreck and three
// prizes, shows its messages, its salvage pop-up and its table, draws every window and leaves,
// with nothing read out of the bank's bounds.
#include <gtest/gtest.h>

#include <vector>

#include "battle/pillage_screen.h"
#include "battle/victory_loot.h"
#include "battle/victory_ships.h"
#include "battle/victory_state.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/render_list.h"
#include "runtime/town_scene_state.h"
#include "ships/fleet_ring.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_sprites.h"
#include "tools/demo_victory.h"

namespace {
// A spot far from the origin where every ship of the test is placed, each one offset east by its
// dx.
constexpr int32_t kHostileX = 500'000;
constexpr int32_t kHostileY = 500'000;
// Side length of the square 8-bit surface that each open window is drawn onto.
constexpr int32_t kScreenSide = 800;
// Id of the OK element in the sunk-ships message.
constexpr int32_t kHostileMessageOk = 4;

// The screen bank with its first twelve entries only.
std::vector<uint8_t> BankWithoutTheScreensEntries() {
    // Writes one plain 4x4 frame per entry below kVictoryThumbEntry, so the thumb entry and every
    // entry after it are absent from the bank.
    std::vector<SpriteEntryImage> entries;
    for (uint16_t entry = 0; entry < kVictoryThumbEntry; ++entry)
        entries.push_back(DemoSprites_Frames("plain", 1, 4, 4, 1));
    return Sprite_WriteBank01(entries);
}

class VictoryHostileTest : public ShipTest {
protected:
    // Resets the campaign, the surrendered town and the date, and points the game folder at the
    // temporary folder that holds the demo layout. A galleon is then made fleet leader and player
    // flagship.
    VictoryHostileTest() {
        gCampaign = CampaignState{};
        gTownSurrendered = 0;
        gDate = CampaignDate{1650, 2, 0, 10, 0, 0, 0};
        File_SetGameFolder(folder_.path());
        folder_.write(kDemoVictoryLayoutPath, DemoVictory_Layout());
        flagship_ = At(CLASS_GALLEON, kSidePlayer, 0);
        Fleet_MakeLeader(flagship_);
        gPlayerFlagship = Ship_Object(flagship_);
    }
    // Puts the screen routines, render lists, no-save flag and campaign back to their defaults, so
    // later tests start from them.
    ~VictoryHostileTest() override {
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        Render_ResetLists();
        Flags_Clear(FLAG_NO_SAVE);
        gCampaign = CampaignState{};
    }

    static ShipObject* At(uint32_t shipClass, uint8_t side, int32_t dx) {
        ShipObject* ship = Make(shipClass);
        ship->header.side = side;
        ship->header.x = kHostileX + dx;
        ship->header.y = kHostileY;
        return ship;
    }

    // A burning wreck with men and pesos, and three struck prizes with goods, men and arms.
    static void LeaveABeatenFleet() {
        // The wreck lies 900 east of the flagship, and the prizes at 1,000, 1,500 and 2,000.
        ShipObject* wreck = At(CLASS_SLOOP, 2, 900);
        wreck->fireState = 1;
        wreck->pesos = 400;
        Ship_AddSailors(wreck, 8);
        for (int32_t i = 0; i < 3; ++i) {
            ShipObject* prize = At(CLASS_BRIG, 2, 1'000 + 500 * i);
            prize->header.flags |= OF_STRUCK;
            Ship_AddCargo(prize, kGoodSugar, 5.5f);
            Ship_AddSailors(prize, 12);
            Ship_AddMuskets(prize, 6);
            // Load is recomputed after the cargo, men and muskets go in, so the prize's load
            // matches what it holds.
            Ship_RecomputeLoad(prize);
        }
    }

    // Calls the window's handler directly without taking gUiLock, so the caller must already hold
    // it. A failed assert only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    static void Send(VictoryWindow slot, int32_t code, int32_t id) {
        UiWindow* window = gVictoryWindows[slot];
        ASSERT_NE(window, nullptr) << int{slot};
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = Ui_FindWindowElement(window, id);
        ASSERT_NE(event.element, nullptr) << id;
        window->handler(&event);
    }

    static void DrawOpenWindows() {
        Surface* surface = Surface_Create(kScreenSide, kScreenSide, 8);
        ASSERT_NE(surface, nullptr);
        const ClipRect screen{0, 0, kScreenSide - 1, kScreenSide - 1};
        // Every open victory window is drawn, clipped to the whole surface, so every element a
        // window shows from the bank is drawn.
        for (UiWindow* window : gVictoryWindows)
            if (window && (window->flags & WF_OPEN)) Ui_DrawWindow(surface, window, &screen, &screen);
        Surface_Release(surface);
    }

    static std::vector<ShipObject*> Ships() {
        std::vector<ShipObject*> ships;
        // Ships are collected before any is destroyed, so the cleanup loop does not walk the
        // object list it is removing from.
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) ships.push_back(Ship_From(o));
        return ships;
    }

    TempFolder folder_;
    ShipObject* flagship_ = nullptr;
};

TEST_F(VictoryHostileTest, AScreenBankWithoutItsEntriesOrNoneAtAllDrawsNothingOfThem) {
    // Runs twice: first with a bank that stops before the screen's entries, then with a one-byte
    // file that is no bank at all.
    for (const bool bankWritten : {true, false}) {
        SCOPED_TRACE(bankWritten ? "a bank of twelve entries" : "no bank");
        if (bankWritten)
            folder_.write(kDemoVictoryBankPath, BankWithoutTheScreensEntries());
        else
            folder_.write(kDemoVictoryBankPath, std::vector<uint8_t>{'X'});
        // Each pass leaves a fresh beaten fleet, since the previous pass destroyed every
        // non-player ship.
        LeaveABeatenFleet();
        Pillage_ScreenInit();
        LockGuard lock(gUiLock);
        // Only the three struck prizes count as captures; the burning wreck does not.
        ASSERT_EQ(gVictory.captureCount, 3);
        ASSERT_NE(gVictoryWindows[VW_SUNK_SHIPS_MESSAGE], nullptr);
        ASSERT_TRUE(gVictoryWindows[VW_SUNK_SHIPS_MESSAGE]->flags & WF_OPEN);
        ASSERT_NO_FATAL_FAILURE(DrawOpenWindows());
        // OK on the sunk-ships message leads on to the salvage pop-up, which is then drawn again
        // with its sliders.
        ASSERT_NO_FATAL_FAILURE(Send(VW_SUNK_SHIPS_MESSAGE, UIEV_RELEASED, kHostileMessageOk));
        ASSERT_TRUE(gVictoryWindows[VW_CASH_POPUP]->flags & WF_OPEN);
        ASSERT_NO_FATAL_FAILURE(DrawOpenWindows());
        // The frame and the exit run with the lock still held from above; it is released at the
        // end of the pass.
        Pillage_ScreenFrame();
        Pillage_ScreenExit();
        for (ShipObject* ship : Ships())
            if (ship->header.side != kSidePlayer) Obj_Destroy(Ship_Object(ship));
    }
}
}  // namespace
