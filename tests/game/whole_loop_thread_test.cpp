// A whole game over the demo folder in the real main loop with its threads (fake clock), played
// from the start-up menu by the clicks and keys a player gives, with no screen entered or state
// set by the run in between: a new game of the menu's year, Tortuga's port and its market, out to
// sea, the Spanish merchants engaged from the sailing screen, their leader fired on and boarded
// until it strikes; the game is saved in the logbook, ended to the menu, loaded back, and the
// program closes with code 0 and no thread left. The random draws follow from a seed fixed before
// the new game starts. The stages whose frames repeat match goldens our own code wrote
// (BRINEMARK_WRITE_GOLDENS=1 rewrites them) and the state is checked under the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/battle_windows.h"
#include "engine/platform/backend.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "game/save_game.h"
#include "port/port_side_bar.h"
#include "runtime/career_state.h"
#include "runtime/render_list.h"
#include "seamap/sail_screen.h"
#include "ships/unit_popup.h"
#include "tests/battle/landing_run_fixture.h"
#include "tools/demo_economy.h"
#include "tools/demo_port.h"

namespace whole_loop {
using main_loop_run::kScreenHeight;
using main_loop_run::kScreenWidth;

constexpr ClipRect kWholeScreen = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
// The menu's pages and their buttons.
constexpr int32_t kMenuNewGame = 1;
constexpr int32_t kMenuLoad = 2;
constexpr int32_t kNewGameStart = 15;
constexpr int32_t kLoadFirstName = 5;
constexpr int32_t kLoadAction = 99;
// The draws of the whole walk follow from this seed, fixed as "Commencer" is clicked.
constexpr uint32_t kWalkSeed = 7;
constexpr uint8_t kSpanishSide = 2;
constexpr int32_t kLeavingYes = 3;
// Where the run clicks the sailing screen's view to steer south, and how far inside its edges a
// ship must be drawn to be clicked.
constexpr int32_t kSouthOfTheMiddle = 30;
constexpr int32_t kViewMargin = 40;
// F8 doubles the steps a frame and F7 halves them: three presses make 8.
constexpr uint32_t kSlowerKey = VKEY_F1 + 6;
constexpr uint32_t kFasterKey = VKEY_F1 + 7;
constexpr int kSpeedPresses = 3;
constexpr int32_t kAttackBoard = 2;
// Q fires the selected ships' guns that bear.
constexpr uint32_t kFireKey = VKEY_Q;
constexpr int kRightButton = 1;
constexpr int32_t kLetThePrizeGo = 5003;
constexpr int32_t kBattleLogbook = 24;
// The logbook's page buttons and the save page's elements.
constexpr int32_t kLogbookSaveTab = LOGBOOK_SAVE;
constexpr int32_t kLogbookEndGameTab = LOGBOOK_END_GAME;
constexpr int32_t kSaveFirstName = 1;
constexpr int32_t kSaveAction = 99;
constexpr int32_t kEndGameYes = 2;
constexpr int kSaveSlot = 2;
constexpr const char* kSaveName = "Havane";

std::string CaptainName() { return "Anne Bonny"; }

// The threads of this process: the program's own come and go with it.
size_t ThreadCount() {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{}));
}

class WholeLoop : public LandingRun {
protected:
    WholeLoop() { gMenuLoginName = CaptainName; }
    ~WholeLoop() override {
        gMenuLoginName = nullptr;
        gCareerEndCode = 2;
        Flags_Clear(FLAG_NO_SAVE);
    }

    bool PanelIs(UiWindow* const& window) {
        LockGuard lock(gUiLock);
        return window && gActivePanel == window && (window->flags & WF_OPEN);
    }

    void ClickIn(UiWindow* const& window, int32_t id) {
        ASSERT_NO_FATAL_FAILURE(MainLoopRun::ClickElement([&window, id]() -> const UiElement* {
            return Ui_FindWindowElement(window, id);
        })) << id;
    }

    // The element's middle pressed and let go while frames run.
    void ClickMiddleWhileRunning(const char* windowName, int32_t id) {
        ClipRect r;
        ASSERT_TRUE(ElementRect(windowName, id, &r)) << windowName << " " << id;
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    // Where the last frame drew the object; false when it drew it nowhere.
    static bool DrawnAt(const WorldObject* object, int32_t* x, int32_t* y) {
        LockGuard lock(gUiLock);
        for (int32_t i = 0; i < gRenderListB.count; ++i) {
            if (gRenderListB.entries[i].object != object) continue;
            *x = gRenderListB.entries[i].screenX;
            *y = gRenderListB.entries[i].screenY;
            return true;
        }
        return false;
    }

    // The pointer follows the object's picture until the frame picks it; then the button is
    // pressed and let go there.
    void ClickOn(const WorldObject* object, int button = 0) {
        int32_t x = 0;
        int32_t y = 0;
        bool drawn = false;
        const bool picked = RunUntil([object, &x, &y, &drawn] {
            drawn = DrawnAt(object, &x, &y);
            if (!drawn) return false;
            Input_SetMousePos(x, y);
            LockGuard lock(gUiLock);
            return gPickedObject == object && gMouseX.load() == x && gMouseY.load() == y;
        });
        if (!picked) {
            driver.SaveLastFrame("frame.bmp");
            std::filesystem::copy_file(driver.folder.path() / "frame.bmp", "/tmp/h61loop-frame.bmp",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(picked) << drawn << " " << x << "," << y << " picked " << gPickedObject << " object " << object
                            << " at " << object->x << "," << object->y << " flagship " << Camp_LiveFlagship()->x << ","
                            << Camp_LiveFlagship()->y;
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(x, y, button));
    }

    // The menu's new game of its own year, its captain the login's name; the walk's seed is fixed
    // just before "Commencer" is clicked.
    void StartFromTheMenu() {
        ASSERT_TRUE(driver.Start());
        RestAt(kRestX, kRestY);
        ASSERT_TRUE(Until([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMainMenuPanel); }));
        ASSERT_TRUE(Until([] { return !Flags_Any(FLAG_FADING); }));
        ASSERT_FALSE(driver.RunFrames(2));
        ExpectArea("loop_menu.bmp", kWholeScreen);
        EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));

        ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, kMenuNewGame));
        ASSERT_TRUE(PanelIs(gMenuWindows.newGame));
        EXPECT_EQ(Read<uint16_t>([] { return gNewGameSettings.startYear; }), kDemoSnapshotYear);
        ExpectArea("loop_new_game.bmp", kWholeScreen);
        {
            LockGuard lock(gUiLock);
            Rand_Seed(kWalkSeed);
            gStepCounter = 0;
            gPhaseCounter = 0;
        }
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.newGame, kNewGameStart));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    }

    // "Prt" and Oui: the port of the town the fleet lies in.
    void EnterThePort() {
        ASSERT_TRUE(Until([] { return gPanelWindow != nullptr; }));
        ClipRect port{};
        ASSERT_TRUE(Read<bool>([&port] { return Ui_ElementRectById(gPanelWindow, PANEL_SAFE_PORT, &port); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(port.left + 3, port.top + 3));
        ASSERT_TRUE(WindowOpen("LeavingConfirm"));
        ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
        ASSERT_TRUE(OnScreen(SCREEN_PORT));
        ASSERT_TRUE(Until([] { return gActivePanel && (gActivePanel->flags & WF_OPEN); }));
    }

    // "COMMERCE" opens the market; the side bar's picture closes it again.
    void VisitTheMarket() {
        ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_MARKET));
        ASSERT_TRUE(WindowOpen("Trade"));
        ASSERT_FALSE(driver.RunFrames(4));
        ExpectArea("loop_market.bmp", kDemoPortPanelRect);
        ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_PICTURE));
        EXPECT_FALSE(WindowOpen("Trade"));
    }

    // "VIGIE" and Oui: the sailing screen.
    void PutToSea() {
        ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_LEAVE_SAILING));
        if (WindowOpen("LeavingConfirm")) {
            ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
        }
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SAILING));
        EXPECT_NE(Read<WorldObject*>([] { return Camp_LiveFlagship(); }), nullptr);
    }

    // The demo's Spanish merchants, their leader first, manned as the demo writes them.
    void FindTheMerchants() {
        LockGuard lock(gUiLock);
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o && merchants.empty(); o = o->nextOfType) {
            ShipObject* ship = Ship_From(o);
            if (o->side != kSpanishSide || Fleet_LeaderOf(ship) != ship || ship->memberCount != kDemoMerchantFleetShips)
                continue;
            for (ShipObject* s = ship; s && static_cast<int32_t>(merchants.size()) < ship->memberCount;
                 s = s->nextInFleet)
                merchants.push_back(s);
        }
        ASSERT_EQ(static_cast<int32_t>(merchants.size()), kDemoMerchantFleetShips);
        for (const ShipObject* ship : merchants) {
            EXPECT_EQ(ship->sailors, kDemoMerchantCrew.sailors) << ship->name.data();
            EXPECT_EQ(ship->gunners, kDemoMerchantCrew.gunners) << ship->name.data();
            EXPECT_EQ(ship->troops, kDemoMerchantCrew.troops) << ship->name.data();
            EXPECT_EQ(ship->guns, kDemoMerchantCrew.guns) << ship->name.data();
        }
    }

    // A click on the water below the view's middle turns the flagship south, where the merchants
    // sail in; F8 quickens the voyage, and once they are in the view F7 slows it again and a click on their leader
    // attacks them: the battle opens when they are near.
    void EngageTheMerchants() {
        ASSERT_NO_FATAL_FAILURE(FindTheMerchants());
        const ClipRect view = Read<ClipRect>([] { return gSailViewRect; });
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning((view.left + view.right) / 2, view.bottom - kSouthOfTheMiddle));
        for (int press = 0; press < kSpeedPresses; ++press) ASSERT_NO_FATAL_FAILURE(Key(kFasterKey));
        ShipObject* leader = merchants.front();
        ASSERT_TRUE(Until([leader, &view] {
            int32_t x = 0;
            int32_t y = 0;
            return DrawnAt(Ship_Object(leader), &x, &y) && x > view.left + kViewMargin &&
                   x < view.right - kViewMargin && y > view.top + kViewMargin && y < view.bottom - kViewMargin;
        }));
        for (int press = 0; press < kSpeedPresses; ++press) ASSERT_NO_FATAL_FAILURE(Key(kSlowerKey));
        ASSERT_NO_FATAL_FAILURE(ClickOn(Ship_Object(leader)));
        ASSERT_TRUE(Until([] { return gScreenId.load() == SCREEN_BATTLE && !gNextScreenInit.load(); }));
        RestAt(kRestX, kRestY);
        LockGuard lock(gUiLock);
        for (const ShipObject* ship : merchants) EXPECT_TRUE(ship->header.flags & OF_NEAR) << ship->name.data();
    }

    // With the flagship picked by a click, a right click on the merchant opens its class's attack
    // window, whose "Aborder" sends the flagship alongside to board it.
    void OrderToBoard(ShipObject* merchant) {
        ASSERT_NO_FATAL_FAILURE(ClickOn(Read<WorldObject*>([] { return Camp_LiveFlagship(); })));
        ASSERT_NO_FATAL_FAILURE(ClickOn(Ship_Object(merchant), kRightButton));
        // Each class has its own attack window, in class order.
        const std::string attack = Read<std::string>([merchant] {
            const UiWindow* window = gBattleWindows[BW_GALLEON_ATTACK + merchant->shipClass];
            return std::string(window ? window->name : "");
        });
        ASSERT_TRUE(WindowOpen(attack.c_str())) << attack;
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning(attack.c_str(), kAttackBoard));
    }

    // The flagship fires with Q and is sent to board the merchant until it strikes. A merchant may
    // strike before the boarders reach it: it is then boarded again to be taken. Alongside the
    // struck merchant the flagship's pop-up offers what to do with it: "let it go" casts it off, to
    // be plundered once the fight is won.
    void BoardUntilItStrikes(ShipObject* merchant) {
        ASSERT_NO_FATAL_FAILURE(ClickOn(Read<WorldObject*>([] { return Camp_LiveFlagship(); })));
        ASSERT_NO_FATAL_FAILURE(Key(kFireKey));
        ASSERT_NO_FATAL_FAILURE(OrderToBoard(merchant));
        ASSERT_TRUE(Until([merchant] { return (merchant->header.flags & OF_STRUCK) != 0; }));
        ShipObject* flagship = Read<ShipObject*>([] { return Ship_From(Camp_LiveFlagship()); });
        ASSERT_NE(flagship, nullptr);
        if (Read<ShipObject*>([flagship] { return flagship->partner; }) != merchant) {
            ASSERT_NO_FATAL_FAILURE(OrderToBoard(merchant));
        }
        ASSERT_TRUE(Until([flagship] { return Battle_UnitPopupKind(&flagship->popup) == POPUP_STRUCK_OPTIONS; }));
        ASSERT_NO_FATAL_FAILURE(ClickPopupButton(flagship, kLetThePrizeGo));
        EXPECT_EQ(Read<ShipObject*>([flagship] { return flagship->partner; }), nullptr);
    }

    static bool StruckShipNamed(const std::string& name) {
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            if (name == Ship_From(o)->name.data()) return (o->flags & OF_STRUCK) != 0;
        return false;
    }

    // The logbook from the battle screen's button, at one of its pages.
    void OpenTheLogbookAt(int32_t page) {
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BattleScreen", kBattleLogbook));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_LOGBOOK && !Flags_Any(FLAG_FADING); }));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Background", page));
    }

    // The save page: the slot's name clicked and typed over, then "Sauvegarder"; the logbook
    // closes on the battle again.
    void SaveInTheLogbook() {
        ASSERT_NO_FATAL_FAILURE(OpenTheLogbookAt(kLogbookSaveTab));
        ASSERT_TRUE(WindowOpen("LoadAndSave"));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LoadAndSave", kSaveFirstName + kSaveSlot));
        for (const char c : std::string(kSaveName))
            driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::Char, static_cast<uint8_t>(c), 0});
        ASSERT_FALSE(driver.RunFrames(2));
        EXPECT_EQ(ElementText("LoadAndSave", kSaveFirstName + kSaveSlot), kSaveName);
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LoadAndSave", kSaveAction));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_BATTLE && !Flags_Any(FLAG_FADING); }));
        EXPECT_TRUE(driver.folder.exists(Save_SlotPath(kSaveSlot)));
    }

    // The logbook's last page ends the game: the menu opens on the hall of fame, whose Esc goes
    // back to the main menu.
    void EndTheGame() {
        ASSERT_NO_FATAL_FAILURE(OpenTheLogbookAt(kLogbookEndGameTab));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("EndGame", kEndGameYes));
        ASSERT_TRUE(
            RunUntil([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMenuWindows.hallOfFame); }));
        EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
        ASSERT_NO_FATAL_FAILURE(Key(VKEY_ESCAPE));
        ASSERT_TRUE(PanelIs(gMainMenuPanel));
    }

    // "Charger", the saved slot and "Charger": the battle comes back as it was saved.
    void LoadFromTheMenu() {
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, kMenuLoad));
        ASSERT_TRUE(PanelIs(gMenuWindows.loadGame));
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.loadGame, kLoadFirstName + 2 * kSaveSlot));
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.loadGame, kLoadAction));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_BATTLE && !gNextScreenInit.load(); }));
        EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    }

    std::vector<ShipObject*> merchants;
};

TEST_F(WholeLoop, MenuPortMarketSeaFightLogbookSaveMenuLoadAndQuit) {
    // A sanitizer's own helper thread starts with the first thread made: one made and joined first.
    std::thread([] {}).join();
    const size_t threadsBefore = ThreadCount();

    SCOPED_TRACE("the start-up menu and a new game of its year");
    ASSERT_NO_FATAL_FAILURE(StartFromTheMenu());
    EXPECT_STREQ(gCampaign.captainName, "Anne Bonny");
    EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    EXPECT_EQ(Read<uint16_t>([] { return gDate.year; }), kDemoSnapshotYear);
    EXPECT_EQ(Read<int32_t>([] { return gCampaign.currentTown; }), kDemoMerchantFleetPort);

    SCOPED_TRACE("Tortuga's port and its market");
    ASSERT_NO_FATAL_FAILURE(EnterThePort());
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("loop_port.bmp", kDemoPortPanelRect);
    ASSERT_NO_FATAL_FAILURE(VisitTheMarket());

    SCOPED_TRACE("out to sea, where the merchants are engaged");
    ASSERT_NO_FATAL_FAILURE(PutToSea());
    ASSERT_NO_FATAL_FAILURE(EngageTheMerchants());

    SCOPED_TRACE("the flagship fires and boards the merchants' leader until it strikes");
    ASSERT_NO_FATAL_FAILURE(BoardUntilItStrikes(merchants.front()));

    SCOPED_TRACE("saved in the logbook, ended to the menu and loaded back");
    const std::string prize = Read<std::string>([this] { return std::string(merchants.front()->name.data()); });
    ASSERT_NO_FATAL_FAILURE(SaveInTheLogbook());
    ASSERT_NO_FATAL_FAILURE(EndTheGame());
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu());
    EXPECT_STREQ(Read<const char*>([] { return gCampaign.captainName; }), "Anne Bonny");
    // The load makes the ships anew: the struck merchant is found again by its name.
    EXPECT_TRUE(Read<bool>([&prize] { return StruckShipNamed(prize); })) << prize;

    SCOPED_TRACE("the window's close ends the program with code 0 and leaves no thread");
    const std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(ThreadCount(), threadsBefore);
}
}  // namespace whole_loop
