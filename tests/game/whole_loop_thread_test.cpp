// A whole game over the demo folder in the real main loop with its threads (fake clock), played
// from the start-up menu by the clicks and keys a player gives, with no screen entered or state
// set by the run in between: a new game of the menu's year, Tortuga's port and its market, out to
// sea, the Spanish merchants engaged from the sailing screen and boarded one after another until
// all have struck, whatever the draws and the threads' timing bring; the victory screen's plunder
// and prisoners, back to the sea map; the game is saved in the logbook, ended to the menu, loaded
// back, and the program closes with code 0 and no thread left. The random draws follow from a seed
// fixed before the new game starts. The stages whose frames repeat match goldens our own code
// wrote (BRINEMARK_WRITE_GOLDENS=1 rewrites them) and the state is checked under the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battle/battle_windows.h"
#include "battle/salvage_window.h"
#include "battle/victory_state.h"
#include "engine/gfx/math.h"
#include "engine/platform/backend.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "game/save_game.h"
#include "port/port_side_bar.h"
#include "runtime/career_state.h"
#include "runtime/goods.h"
#include "runtime/render_list.h"
#include "seamap/sail_screen.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_popup.h"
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
constexpr int32_t kBoardGrappled = 5001;
constexpr int kClickTries = 3;
// The fight's turns (an order given, a pop-up answered) and the frames an order to board may take
// to bring the flagship alongside.
constexpr int kFightTurns = 40;
constexpr int kApproachFrames = 3000;
constexpr int32_t kPlunderYes = 11;
// The victory screen: the loot table's slots and their "take" buttons, its scroll, and the way out.
constexpr int32_t kLootSlots = 6;
constexpr int32_t kTakeFirstSlot = 104;
constexpr int32_t kSlotStride = 10;
constexpr int32_t kScrollDown = 59;
constexpr int32_t kNextPrize = 3;
constexpr int kLootScrolls = 20;
constexpr int32_t kLeaveForTheSeaMap = 26;
constexpr int32_t kConfirmYes = 3;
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
        ASSERT_NO_FATAL_FAILURE(StartTheNewGameWithSeed(kWalkSeed));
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

    // A right click on the merchant, the flagship picked by a click first when it is not picked
    // yet, opens the merchant's class's attack window, whose "Aborder" sends the flagship
    // alongside to board it. A ship under way may sail from under the pointer between the frame
    // that picked it and the press: the player clicks again.
    void OrderToBoard(ShipObject* merchant) {
        WorldObject* flagship = Read<WorldObject*>([] { return Camp_LiveFlagship(); });
        const auto picked = [flagship] { return (flagship->flags & OF_SELECTED) != 0; };
        for (int click = 0; click < kClickTries && !Read<bool>(picked); ++click)
            ASSERT_NO_FATAL_FAILURE(ClickOn(flagship));
        ASSERT_TRUE(Read<bool>(picked));
        // Each class has its own attack window, in class order.
        const std::string attack = Read<std::string>([merchant] {
            const UiWindow* window = gBattleWindows[BW_GALLEON_ATTACK + merchant->shipClass];
            return std::string(window ? window->name : "");
        });
        for (int click = 0; click < kClickTries && !WindowOpen(attack.c_str()); ++click)
            ASSERT_NO_FATAL_FAILURE(ClickOn(Ship_Object(merchant), kRightButton));
        ASSERT_TRUE(WindowOpen(attack.c_str())) << attack;
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning(attack.c_str(), kAttackBoard));
    }

    // Each merchant's flags, state and distance from the flagship, and the flagship's pop-up: what a
    // fight that was not won left. Call under the lock.
    std::string FightState(const ShipObject* flagship) const {
        std::string state = "pop-up " + std::to_string(Battle_UnitPopupKind(&flagship->popup)) + " " +
                            ShipState(flagship) + " partner " +
                            (flagship->partner ? flagship->partner->name.data() : "-");
        for (const ShipObject* ship : merchants)
            state += std::string("; ") + ship->name.data() + " flags " + std::to_string(ship->header.flags) +
                     " state " + std::to_string(ship->aiBytes[3]) + " " + ShipState(ship) + " distance " +
                     std::to_string(
                         Math_ApproxDistance(flagship->header.x, flagship->header.y, ship->header.x, ship->header.y));
        return state;
    }

    // The ship's update mode, the men it has left and its grapple countdown. Call under the lock.
    static std::string ShipState(const ShipObject* ship) {
        const auto update = ship->header.update;
        const char* mode = update == Combat_GrappledMode      ? "grappled"
                           : update == Combat_BoardingMode    ? "boarding"
                           : update == Combat_BoardedMode     ? "boarded"
                           : update == Combat_LootingMode     ? "looting"
                           : update == Combat_BeingLootedMode ? "looted"
                                                              : "other";
        return std::string(mode) + " troops " + std::to_string(ship->troops) + " crew " +
               std::to_string(ship->sailors + ship->gunners) + " countdown " + std::to_string(ship->grappleCountdown);
    }

    // The post-battle windows open once the last merchant near the fleet has struck. Call under
    // the lock.
    static bool FightWon() { return Test_FindOpenWindow("PostSeaBattle1") || Test_FindOpenWindow("PostSeaBattle2"); }

    // The next merchant to board: the flagship's partner when it is lashed to one that has not
    // struck, else the first that has not struck; null when all have.
    ShipObject* NextToBoard(ShipObject* flagship) {
        LockGuard lock(gUiLock);
        if (flagship->partner && !(flagship->partner->header.flags & OF_STRUCK)) return flagship->partner;
        for (ShipObject* ship : merchants)
            if (!(ship->header.flags & (OF_STRUCK | OF_DESTROYED))) return ship;
        return nullptr;
    }

    // The fight as a player plays it, whatever the draws and the threads' timing bring: the
    // flagship fires with Q and is sent to board the merchants that have not struck, one after
    // another. Lashed to a merchant it boards it from the grappled pop-up; alongside one that
    // struck, to the boarders or to the gunfire before they came, it lets the prize go, to be
    // plundered once the fight is won. The fight is won when the post-battle windows open, the last
    // merchant near having struck or fled.
    void WinTheFight() {
        ShipObject* flagship = Read<ShipObject*>([] { return Ship_From(Camp_LiveFlagship()); });
        ASSERT_NE(flagship, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickOn(Ship_Object(flagship)));
        ASSERT_TRUE(Read<bool>([flagship] { return (flagship->header.flags & OF_SELECTED) != 0; }));
        ASSERT_NO_FATAL_FAILURE(Key(kFireKey));
        const auto popup = [flagship] { return Battle_UnitPopupKind(&flagship->popup); };
        const auto grappledBy = [flagship] {
            ShipObject* partner = flagship->partner;
            return partner && Battle_UnitPopupKind(&partner->popup) == POPUP_GRAPPLED ? partner : nullptr;
        };
        const auto busy = [flagship] {
            const WorldObject* object = Ship_Object(flagship);
            return object->update == Combat_BoardingMode || object->update == Combat_BoardedMode ||
                   object->update == Combat_LootingMode;
        };
        // Boarding without troops is refused: once the boarders are spent the fight cannot be won
        // by boarding, and the run stops there rather than spend its turns on refused orders.
        const auto spent = [flagship] { return flagship->troops <= 0 && !FightWon(); };
        for (int turn = 0; turn < kFightTurns && !Read<bool>(FightWon) && !Read<bool>(spent); ++turn) {
            switch (Read<uint8_t>(popup)) {
                case POPUP_STRUCK_OPTIONS:
                    ASSERT_NO_FATAL_FAILURE(ClickPopupButton(flagship, kLetThePrizeGo));
                    continue;
                case POPUP_GRAPPLED: ASSERT_NO_FATAL_FAILURE(ClickPopupButton(flagship, kBoardGrappled)); continue;
                default: break;
            }
            // A merchant that grappled the flagship shows the grappled pop-up over itself.
            if (ShipObject* partner = Read<ShipObject*>(grappledBy)) {
                ASSERT_NO_FATAL_FAILURE(ClickPopupButton(partner, kBoardGrappled));
                continue;
            }
            if (Read<bool>(busy)) {
                Until([&popup, &busy, &grappledBy] {
                    const uint8_t kind = popup();
                    return kind == POPUP_STRUCK_OPTIONS || kind == POPUP_GRAPPLED || grappledBy() || !busy() ||
                           FightWon();
                });
                continue;
            }
            ShipObject* target = NextToBoard(flagship);
            if (!target) {
                Until(FightWon);
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(OrderToBoard(target));
            Until([flagship, &popup] { return flagship->partner || popup() != kNoPopup || FightWon(); },
                  kApproachFrames);
        }
        LockGuard lock(gUiLock);
        ASSERT_TRUE(FightWon()) << FightState(flagship);
    }

    // "PostSeaBattle1" shares out what the water holds and leads on to "PostSeaBattle2" (at once when
    // beaten ships lie near), whose "Oui" plunders them on the victory screen.
    void GoToTheVictoryScreen() {
        if (WindowOpen("PostSeaBattle1")) {
            ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PostSeaBattle1", kSalvageOk));
        }
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("PostSeaBattle2"); }));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PostSeaBattle2", kPlunderYes));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_PILLAGE && !gNextScreenInit.load(); }));
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("SeaPillage"); }));
        // A prize let go may drift out of the salvage's reach before the last merchant strikes.
        const int32_t prizes = Read<int32_t>([] { return gVictory.captureCount; });
        EXPECT_TRUE(prizes >= 1 && prizes <= kDemoMerchantFleetShips) << prizes;
    }

    static bool IsGood(int32_t kind) { return kind < kGoodCount; }
    static bool IsMen(int32_t kind) { return kind == LOOT_TROOPS || kind == LOOT_SAILORS || kind == LOOT_GUNNERS; }

    // The table's slot that shows the selected prize's first row of the kind, and the row; -1 when
    // no slot shows one (rows the prize holds nothing of are not shown). Call under the lock.
    static std::pair<int32_t, int32_t> ShownSlot(bool (*wanted)(int32_t kind)) {
        const auto ship = static_cast<size_t>(gVictory.selected);
        int32_t slot = 0;
        for (int32_t row = gVictory.firstShownRow; row < gVictory.rowCount && slot < kLootSlots; ++row) {
            const LootRow& r = gVictory.rows[static_cast<size_t>(row)];
            if (r.amount[ship] == 0.0f && r.taken[ship] == 0.0f) continue;
            if (wanted(r.kind)) return {slot, row};
            ++slot;
        }
        return {-1, -1};
    }

    // A unit of the row's kind taken by its slot's "take" button.
    void TakeOne(bool (*wanted)(int32_t kind)) {
        const auto [slot, row] = Read<std::pair<int32_t, int32_t>>([wanted] { return ShownSlot(wanted); });
        ASSERT_GE(slot, 0);
        const auto taken = [row] {
            return gVictory.rows[static_cast<size_t>(row)].taken[static_cast<size_t>(gVictory.selected)];
        };
        const float before = Read<float>(taken);
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kTakeFirstSlot + kSlotStride * slot));
        EXPECT_GT(Read<float>(taken), before);
        if (wanted == IsGood)
            plunderedGood = Read<int32_t>([row] { return gVictory.rows[static_cast<size_t>(row)].kind; });
    }

    // Whether the selected prize has men left. Call under the lock.
    static bool PrizeHasMen() {
        const auto ship = static_cast<size_t>(gVictory.selected);
        for (int32_t row = 0; row < gVictory.rowCount; ++row) {
            const LootRow& r = gVictory.rows[static_cast<size_t>(row)];
            if (IsMen(r.kind) && r.amount[ship] > 0.0f) return true;
        }
        return false;
    }

    // A prisoner taken aboard from the first prize with men left, the panel's arrow stepping
    // through the prizes and the table scrolled down to the rows of men; the boarders may have left
    // no man on any prize.
    void TakeAPrisoner() {
        const int32_t prizes = Read<int32_t>([] { return gVictory.captureCount; });
        for (int32_t i = 1; i < prizes && !Read<bool>(PrizeHasMen); ++i)
            ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kNextPrize));
        if (!Read<bool>(PrizeHasMen)) return;
        for (int press = 0; press < kLootScrolls && Read<bool>([] { return ShownSlot(IsMen).first < 0; }); ++press)
            ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kScrollDown));
        ASSERT_NO_FATAL_FAILURE(TakeOne(IsMen));
    }

    // The first prize's plunder, a unit of its first goods, and a prisoner; then back to the sea
    // map by the right side's button and Oui.
    void PlunderAndSailOn() {
        ASSERT_NO_FATAL_FAILURE(TakeOne(IsGood));
        ASSERT_NO_FATAL_FAILURE(TakeAPrisoner());
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", kLeaveForTheSeaMap));
        ASSERT_TRUE(WindowOpen("StdMessage"));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("StdMessage", kConfirmYes));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
    }

    // The tons of a good the player's fleet holds. Call under the lock.
    static float FleetTons(int32_t good) {
        ShipObject* flagship = Ship_From(Camp_LiveFlagship());
        float tons = 0.0f;
        ShipObject* ship = flagship;
        for (int32_t i = 0; ship && i < flagship->memberCount; ++i, ship = ship->nextInFleet)
            tons += ship->cargo[static_cast<size_t>(good)];
        return tons;
    }

    // The logbook opened by Esc over the sea map, at one of its pages.
    void OpenTheLogbookAt(int32_t page) {
        ASSERT_NO_FATAL_FAILURE(Key(VKEY_ESCAPE));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_LOGBOOK && !Flags_Any(FLAG_FADING); }));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Background", page));
    }

    // The save page: the slot's name clicked and typed over, then "Sauvegarder"; the logbook
    // closes on the sea map again.
    void SaveInTheLogbook() {
        ASSERT_NO_FATAL_FAILURE(OpenTheLogbookAt(kLogbookSaveTab));
        ASSERT_TRUE(WindowOpen("LoadAndSave"));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LoadAndSave", kSaveFirstName + kSaveSlot));
        for (const char c : std::string(kSaveName))
            driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::Char, static_cast<uint8_t>(c), 0});
        ASSERT_FALSE(driver.RunFrames(2));
        EXPECT_EQ(ElementText("LoadAndSave", kSaveFirstName + kSaveSlot), kSaveName);
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LoadAndSave", kSaveAction));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !Flags_Any(FLAG_FADING); }));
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

    // "Charger", the saved slot and "Charger": the sea map comes back as it was saved.
    void LoadFromTheMenu() {
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, kMenuLoad));
        ASSERT_TRUE(PanelIs(gMenuWindows.loadGame));
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.loadGame, kLoadFirstName + 2 * kSaveSlot));
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.loadGame, kLoadAction));
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
        EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    }

    std::vector<ShipObject*> merchants;
    int32_t plunderedGood = -1;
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

    SCOPED_TRACE("the flagship fires and boards the merchants until they have all struck");
    ASSERT_NO_FATAL_FAILURE(WinTheFight());

    SCOPED_TRACE("the victory screen: plunder and prisoners taken, then back to the sea map");
    ASSERT_NO_FATAL_FAILURE(GoToTheVictoryScreen());
    ASSERT_NO_FATAL_FAILURE(PlunderAndSailOn());
    const float plunder = Read<float>([this] { return FleetTons(plunderedGood); });

    SCOPED_TRACE("saved in the logbook, ended to the menu and loaded back");
    ASSERT_NO_FATAL_FAILURE(SaveInTheLogbook());
    ASSERT_NO_FATAL_FAILURE(EndTheGame());
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu());
    EXPECT_STREQ(Read<const char*>([] { return gCampaign.captainName; }), "Anne Bonny");
    EXPECT_FLOAT_EQ(Read<float>([this] { return FleetTons(plunderedGood); }), plunder);

    SCOPED_TRACE("the window's close ends the program with code 0 and leaves no thread");
    const std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(ThreadCount(), threadsBefore);
}
}  // namespace whole_loop
