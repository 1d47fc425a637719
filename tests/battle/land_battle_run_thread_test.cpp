// The land battle in the real main loop over the demo folder (threads, fake clock). The party
// lands by Tortuga as the landing run lands it, then takes its orders through the command
// windows, clicked on the input thread between the main loop's frames: the gun's crew, a walk,
// "Attaque totale", the gun fired, a lit keg, a prisoner led to the treasure chest, a house entered,
// its money taken and banked at the chest, a stopped looter sent in again by the house's pop-up OK,
// and the party sent back aboard. Every frame each unit's hit points and
// stamina stay in range, no count of the land battle falls below 0 and the ships' loads equal fresh counts. A game
// saved mid-fight loads with the land battle as saved and plays on, and saves and loads again to the same bytes; one
// seed plays the same fight twice, another seed another.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "battle/battle_view_input.h"
#include "battle/battle_windows.h"
#include "economy/econ_tables.h"
#include "engine/core/wire.h"
#include "engine/gfx/math.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "landbattle/land_setup.h"
#include "landbattle/unit_move.h"
#include "runtime/camera.h"
#include "runtime/land_view.h"
#include "runtime/object_select.h"
#include "runtime/record_layout.h"
#include "runtime/render_list.h"
#include "runtime/save_ids.h"
#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"
#include "ships/unit_popup.h"
#include "tests/battle/landing_run_fixture.h"
#include "tests/support/rebuilt_save_words.h"

namespace {
constexpr int32_t kBattleTown = 75;
// The demo town's beach (with the landing places at +24,000 and the chest at +21,000) runs down
// to the water at +27,000.
constexpr int32_t kShipsOffshore = 36'000;
constexpr uint32_t kSeed = 11;
constexpr uint32_t kOtherSeed = 12;
constexpr int32_t kFrameLimit = 1'500;
constexpr size_t kLooters = 3;

// Ids of the command windows' elements.
constexpr int32_t kManTheGun = 1;
constexpr int32_t kWalkToThePoint = 10;
constexpr int32_t kLightTheKeg = 8;
constexpr int32_t kAllOut = 12;
constexpr int32_t kCapture = 2;
constexpr int32_t kEnter = 2;
constexpr int32_t kDeposit = 1;
constexpr int32_t kBackAboard = 2;
constexpr int32_t kPopupOk = 5099;
// A building looks at its loot pop-up four frames in eight: two rounds are enough.
constexpr int kLootPopupDue = 16;
constexpr int32_t kLootPopupLinger = 10;

struct Story {
    std::vector<std::string> log;
    std::vector<std::vector<uint8_t>> units;
};

bool IsPerson(const LandUnit& unit) { return unit.kind < kUnitMissionItem; }
bool OnTheField(const WorldObject* o) { return !(o->flags & OF_DESTROYED) && Land_AsUnit(o)->active; }

// The first object of the type the pick accepts.
WorldObject* Find(uint32_t type, const std::function<bool(WorldObject*)>& pick) {
    for (WorldObject* o = gObjectTypes[type].first; o; o = o->nextOfType)
        if (!(o->flags & OF_DESTROYED) && pick(o)) return o;
    return nullptr;
}

int32_t CountUnits(const std::function<bool(const WorldObject*)>& pick) {
    int32_t count = 0;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) count += pick(o) ? 1 : 0;
    return count;
}

// The land battle's counts, none of which may fall below 0.
std::vector<int32_t> LandCounts() {
    const LandBattleState& s = gLandBattle;
    std::vector<int32_t> counts = {s.namedPersonCount,   s.menWithLoot,    s.menWithoutLoot,  s.menWithPrisoner,
                                   s.menWithoutPrisoner, s.liveTownPeople, s.liveLandingParty};
    for (const auto* table : {&s.landingGroupCounts, &s.townFighterCounts})
        counts.insert(counts.end(), table->begin(), table->end());
    for (const auto* table : {&s.liveCounts, &s.startCounts, &s.capturedCounts})
        counts.insert(counts.end(), table->begin(), table->end());
    for (const auto* table : {&s.landingStartCounts, &s.landingLiveCounts})
        counts.insert(counts.end(), table->begin(), table->end());
    return counts;
}

// Every land unit's saved record, sorted: a load may rebuild the type chain in another order.
std::vector<std::vector<uint8_t>> UnitBytes() {
    std::vector<std::vector<uint8_t>> records;
    Save_NumberObjects();
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        Writer out;
        Layout_Encode(kSavedObjectHeaderLayout, o, out, {});
        Layout_Encode(kSavedLandUnitTailLayout, o, out, {});
        records.push_back(out.take());
    }
    std::sort(records.begin(), records.end());
    return records;
}

class LandBattleRun : public LandingRun {
protected:
    ~LandBattleRun() override {
        if (driver.Running()) driver.Close();
    }

    static int32_t TownX(int32_t dx) { return gTowns[kBattleTown].x + dx; }
    static int32_t TownY(int32_t dy) { return gTowns[kBattleTown].y + dy; }

    // The fleet lies south of Tortuga's beach.
    void LieOffTortuga() {
        WorldObject* flagshipObject = Camp_LiveFlagship();
        flagshipObject->x = TownX(0);
        flagshipObject->y = TownY(kShipsOffshore);
        JoinAConsort();
        enemy->header.x = flagshipObject->x - 15'000;
        enemy->header.y = flagshipObject->y;
    }

    // The battle's view left of the panel: the panel shows the campaign's date, which the sailing
    // before the battle moved on by as many frames as the threads took.
    void ExpectView(const char* golden) {
        ClipRect view{};
        {
            LockGuard lock(gUiLock);
            view = gViewRect;
        }
        const int32_t width = std::min(view.right, kPanelLeft) - view.left;
        const int32_t height = view.bottom - view.top;
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        ExpectShownArea(golden, {view.left, view.top, view.left + width - 1, view.top + height - 1});
    }

    // A load makes the ships anew.
    void FindTheShips() {
        LockGuard lock(gUiLock);
        flagship = Ship_From(Camp_LiveFlagship());
        consort = flagship ? flagship->nextInFleet : nullptr;
    }

    // Forty-five men go ashore: ten muskets, a gun, two kegs and two officers, the rest with cutlasses.
    void LandTheParty() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
        ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet([this] { LieOffTortuga(); }));
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            flagship = Ship_From(Camp_LiveFlagship());
            Obj_Destroy(&enemy->header);
            enemy = nullptr;
            for (ShipObject* ship : {flagship, consort}) StopWithMenAndArms(ship, 40, 8);
            Ship_OpenPopup(flagship, kPopupStopped, 0);
        }
        Disp_ResumeThread();
        ASSERT_EQ(Int([] { return gLoadedTown; }), kBattleTown);
        // The battle runs until "Deploy1" stands it still: the click on the pop-up lands between two known frames.
        ClipRect button{};
        {
            LockGuard lock(gUiLock);
            ASSERT_TRUE(flagship->popup && flagship->popup->root);
            UiElement* root = flagship->popup->root;
            ASSERT_TRUE(
                Ui_ElementRect(Ui_FindElement(root->firstChild, root->childCount, kPopupLandButton, true), &button));
        }
        ASSERT_NO_FATAL_FAILURE(ClickBetweenFrames(button.left + 3, button.top + 3));
        ASSERT_TRUE(WindowOpen("Deploy1"));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMen), 45));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMuskets), 10));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandCannons), 1));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandPowderKegs), 2));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", kDeploy1Officers));
        ASSERT_NO_FATAL_FAILURE(PickOfficerRow(0));
        ASSERT_NO_FATAL_FAILURE(PickOfficerRow(1));
        ASSERT_NO_FATAL_FAILURE(ClickWindowButton("SelectOfficer", kSelectOfficerOk));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", kDeploy1Ok));
        ASSERT_TRUE(WindowOpen("Deploy2"));
        // The party lands on the click: no frame runs between it and the fight's first.
        ClipRect ok{};
        ASSERT_TRUE(ElementRect("Deploy2", kDeploy2Ok, &ok));
        ASSERT_NO_FATAL_FAILURE(ClickBetweenFrames(ok.left + 3, ok.top + 3));
        ASSERT_EQ(gSceneMode, 3);
        ASSERT_EQ(Int([] { return gLandBattle.liveLandingParty; }), 45 - 3 + 2);
    }

    // From here on the run counts its own frames: the dialogs' clicks took as many as the threads needed.
    void StartTheFight(uint32_t seed) {
        LockGuard lock(gUiLock);
        Rand_Seed(seed);
        gStepCounter = 0;
        gCameraX = gCameraGoalX = TownX(-8'000);
        gCameraY = gCameraGoalY = TownY(12'000);
        log_.clear();
    }

    // Waits for the input thread alone: no frame runs, so what it does lands between two known frames.
    template <typename Condition>
    static bool WaitForInput(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::yield();
        }
        return true;
    }

    // Two frames let the view find what lies under the pointer; the press and release follow
    // without a frame, and the pointer goes back to rest.
    void ClickBetweenFrames(int32_t x, int32_t y) {
        Input_SetMousePos(x, y);
        ASSERT_NO_FATAL_FAILURE(Play(2));
        MouseState pressed{};
        pressed.buttons[0] = 0x80;
        driver.backend.ScriptMouse(pressed);
        ASSERT_TRUE(WaitForInput([] { return (gMouseButtons.load() & MOUSE_LEFT) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(WaitForInput([] { return gMouseButtons.load() == 0; }));
        Input_SetMousePos(kRestX, kRestY);
        const uint64_t reads = driver.backend.MouseReads();
        ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
    }

    // The window opened over its target as the view's right press opens it, and its element clicked.
    void Order(BattleWindow slot, const char* windowName, WorldObject* target, int32_t id) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            gCommandTarget = Obj_MakeRef(target);
            Ui_OpenWindow(gBattleWindows[slot], PLACE_TOOLTIP);
            UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << windowName << " " << id;
        }
        ASSERT_NO_FATAL_FAILURE(ClickBetweenFrames(r.left + 3, r.top + 3));
        EXPECT_FALSE(WindowOpen(windowName));
    }

    // The walk's window is never shown: the view's click sets the point and activates its element.
    void WalkTo(const std::vector<WorldObject*>& units, int32_t x, int32_t y) {
        {
            LockGuard lock(gUiLock);
            Select(units);
            gOrderPoint = {x, y};
        }
        ASSERT_NO_FATAL_FAILURE(Order(BW_OFFICER_COMMANDS_2, "Officer_Commands", units.front(), kWalkToThePoint));
    }

    template <typename Pick>
    static std::vector<WorldObject*> Party(Pick pick) {
        std::vector<WorldObject*> units;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            const LandUnit& unit = *Land_AsUnit(o);
            if (o->side == kSidePlayer && OnTheField(o) && !unit.deadMark && pick(unit)) units.push_back(o);
        }
        return units;
    }
    static std::vector<WorldObject*> WholeParty() {
        return Party([](const LandUnit& u) { return u.kind <= kUnitCannon; });
    }
    static std::vector<WorldObject*> CutlassMen() {
        return Party([](const LandUnit& u) { return u.kind == kUnitPirateGreen && u.weapon == kWeaponCutlass; });
    }
    static WorldObject* Gun() {
        const std::vector<WorldObject*> guns = Party([](const LandUnit& u) { return u.kind == kUnitCannon; });
        return guns.empty() ? nullptr : guns.front();
    }
    static std::vector<WorldObject*> Crew() {
        std::vector<WorldObject*> crew;
        for (WorldObject* o : CutlassMen())
            if (Obj_Resolve(Land_AsUnit(o)->crew[0])) crew.push_back(o);
        return crew;
    }

    static void Select(const std::vector<WorldObject*>& units) {
        Obj_ClearSelection();
        for (WorldObject* unit : units) Obj_AddToSelection(unit);
    }

    // One frame's word on the fight; the run's log keeps it.
    static std::string Summary() {
        int32_t partyHits = 0;
        int32_t townHits = 0;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            const LandUnit& unit = *Land_AsUnit(o);
            if (!OnTheField(o) || !IsPerson(unit)) continue;
            (o->side == kSidePlayer ? partyHits : townHits) += unit.hitPoints;
        }
        const int32_t flying =
            CountUnits([](const WorldObject* o) { return OnTheField(o) && Land_AsUnit(o)->kind > kUnitMissionItem; });
        char line[160];
        std::snprintf(line, sizeof line, "%llu party %d/%d town %d/%d flying %d chest %d",
                      static_cast<unsigned long long>(gStepCounter.load()), gLandBattle.liveLandingParty, partyHits,
                      gLandBattle.liveTownPeople, townHits, flying, gChestMoneyDeposited);
        return line;
    }

    // What must hold after every frame; empty when it does.
    static std::string Broken() {
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            const LandUnit& unit = *Land_AsUnit(o);
            if (!OnTheField(o) || !IsPerson(unit)) continue;
            if (unit.hitPoints < 0 || unit.hitPoints > unit.maxHitPoints)
                return "kind " + std::to_string(unit.kind) + " hit points " + std::to_string(unit.hitPoints);
            if (unit.stamina < 0.0f || unit.stamina > unit.maxStamina)
                return "kind " + std::to_string(unit.kind) + " stamina " + std::to_string(unit.stamina);
        }
        for (int32_t count : LandCounts())
            if (count < 0) return "a land battle count of " + std::to_string(count);
        return {};
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_FALSE(driver.RunFrames(1));
            ASSERT_NO_FATAL_FAILURE(CheckFrame());
        }
    }

    // Frame by frame until the condition holds, at most the limit.
    bool PlayUntil(const std::function<bool()>& condition, int limit = kFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (Int([&condition] { return condition() ? 1 : 0; })) return true;
            Play(1);
            if (HasFatalFailure()) return false;
        }
        return false;
    }

    void CheckFrame() {
        {
            LockGuard lock(gUiLock);
            ASSERT_EQ(Broken(), "") << "at step " << gStepCounter.load();
            log_.push_back(Summary());
        }
        ASSERT_NO_FATAL_FAILURE(CheckLoads());
    }

    Story Told() {
        LockGuard lock(gUiLock);
        return Story{log_, UnitBytes()};
    }

    // Five cutlass men crew the gun; the rest of the party but the keg carriers walk up to the
    // town's guard post, one keg carrier walks off west.
    void CrewTheGunAndWalkUp() {
        WorldObject* gun = nullptr;
        {
            LockGuard lock(gUiLock);
            gun = Gun();
            ASSERT_NE(gun, nullptr);
            const std::vector<WorldObject*> men = CutlassMen();
            Select({men.begin(), men.begin() + 5});
        }
        ASSERT_NO_FATAL_FAILURE(Play(2));
        ASSERT_NO_FATAL_FAILURE(Order(BW_ATTACH_CANNON, "AttachCannon", gun, kManTheGun));
        // The gun lands with its four places manned: the men it binds are those it lacks.
        EXPECT_EQ(Int([] { return static_cast<int32_t>(Crew().size()); }), 0);
        std::vector<WorldObject*> walkers;
        std::vector<WorldObject*> kegs;
        {
            LockGuard lock(gUiLock);
            walkers = Party([](const LandUnit& u) {
                return u.kind <= kUnitPirateCaptain && u.weapon != kWeaponPowder && !Obj_Resolve(u.crew[0]);
            });
            kegs = Party([](const LandUnit& u) { return u.weapon == kWeaponPowder; });
        }
        ASSERT_EQ(kegs.size(), 2u);
        ASSERT_NO_FATAL_FAILURE(WalkTo(walkers, TownX(0), TownY(9'500)));
        ASSERT_NO_FATAL_FAILURE(WalkTo({kegs.front()}, TownX(-9'000), TownY(21'000)));
        const auto distance = [&walkers] {
            int64_t total = 0;
            for (const WorldObject* o : walkers) total += Math_ApproxDistance(o->x, o->y, TownX(0), TownY(9'500));
            return total;
        };
        const int64_t before = Int([&distance] { return static_cast<int32_t>(distance() / 1000); });
        EXPECT_TRUE(PlayUntil([&distance, before] { return distance() / 1000 < before / 2; }, 600))
            << "the men walk toward the point";
        EXPECT_TRUE(Int([gun] { return Unit_CannonManned(Land_AsUnit(gun)) ? 1 : 0; })) << "the crew reached the gun";
    }

    // "Attaque totale" sends the selection at the town's defenders: they fight and the town bleeds.
    void AllOut() {
        std::vector<WorldObject*> fighters;
        {
            LockGuard lock(gUiLock);
            fighters = Party([](const LandUnit& u) {
                return u.kind <= kUnitPirateCaptain && u.weapon != kWeaponPowder && !Obj_Resolve(u.crew[0]);
            });
            Select(fighters);
        }
        const int32_t townHits = Int([] {
            int32_t hits = 0;
            for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
                if (OnTheField(o) && o->side != kSidePlayer) hits += Land_AsUnit(o)->hitPoints;
            return hits;
        });
        ASSERT_NO_FATAL_FAILURE(Order(BW_PIRATE_COMMANDS, "Pirate_Commands", fighters.back(), kAllOut));
        EXPECT_TRUE(Int([&fighters] {
            return std::all_of(fighters.begin(), fighters.end(), [](WorldObject* o) {
                const LandUnit* u = Land_AsUnit(o);
                return u->charge && !u->holdFire && !u->holdPosition;
            });
        }));
        EXPECT_TRUE(PlayUntil([] { return !Party([](const LandUnit& u) { return u.action == 3; }).empty(); }))
            << "the men engage";
        EXPECT_TRUE(PlayUntil([townHits] {
            int32_t hits = 0;
            for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
                if (OnTheField(o) && o->side != kSidePlayer) hits += Land_AsUnit(o)->hitPoints;
            return hits < townHits;
        })) << "the town's people are hurt";
    }

    // The gun, selected, fires at the ground a right press on the view points at: a shell flies. The
    // view finds the ground under the pointer in its relief strips, and a click finds it again where
    // it is made; the run points at a spot of flat beach, whose ground it names to the press itself.
    void FireTheGun() {
        ASSERT_TRUE(PlayUntil([] {
            const WorldObject* ready = Gun();
            const LandUnit* cannon = ready ? Land_AsUnit(ready) : nullptr;
            return cannon && Unit_CannonManned(cannon) && cannon->shots == 0 && !Obj_Resolve(cannon->projectile) &&
                   cannon->reloadCountdown == 0;
        })) << "the gun stands ready";
        WorldObject* gun = nullptr;
        MathPoint aim{};
        int32_t x = 0;
        int32_t y = 0;
        {
            LockGuard lock(gUiLock);
            gun = Gun();
            Select({gun});
            aim = {gun->x, gun->y - 3'500};
            x = gViewRect.left + (aim.x - gCameraX) / 16;
            y = gViewRect.top + (aim.y - gCameraY) / 32;
        }
        Input_SetMousePos(x, y);
        ASSERT_NO_FATAL_FAILURE(Play(2));
        LockGuard lock(gUiLock);
        EXPECT_EQ(gPickedObject, nullptr) << "nothing stands under the pointer";
        gMouseGroundX = aim.x;
        gMouseGroundY = aim.y;
        Battle_ViewRightPress();
        Input_SetMousePos(kRestX, kRestY);
        const LandUnit* cannon = Land_AsUnit(gun);
        EXPECT_EQ(cannon->firingAtPoint, 1);
        EXPECT_EQ(cannon->orderedPoint[0], aim.x) << "at the ground clicked";
        EXPECT_EQ(cannon->orderedPoint[1], aim.y);
        const WorldObject* shell = Obj_Resolve(cannon->projectile);
        ASSERT_NE(shell, nullptr) << "the gun fires a shell";
        EXPECT_EQ(Land_AsUnit(shell)->kind, kWeaponCannonBall);
    }

    // The keg carrier away west puts his keg down lit: it lies burning, then goes off.
    void LightAKeg() {
        WorldObject* carrier = nullptr;
        {
            LockGuard lock(gUiLock);
            const std::vector<WorldObject*> carriers =
                Party([](const LandUnit& u) { return u.weapon == kWeaponPowder; });
            ASSERT_FALSE(carriers.empty());
            carrier = *std::min_element(carriers.begin(), carriers.end(),
                                        [](const WorldObject* a, const WorldObject* b) { return a->x < b->x; });
            Select({carrier});
        }
        ASSERT_NO_FATAL_FAILURE(Order(BW_PIRATE_COMMANDS, "Pirate_Commands", carrier, kLightTheKeg));
        const auto kegs = [] {
            return CountUnits(
                [](const WorldObject* o) { return OnTheField(o) && Land_AsUnit(o)->kind == kUnitMissionItem; });
        };
        ASSERT_TRUE(PlayUntil([&kegs] { return kegs() > 0; }, 100)) << "the keg is put down";
        EXPECT_TRUE(Int([] {
            const WorldObject* keg =
                Find(OBJ_LAND_UNIT, [](WorldObject* o) { return Land_AsUnit(o)->kind == kUnitMissionItem; });
            return Find(OBJ_LAND_UNIT,
                        [keg](WorldObject* o) {
                            return Land_AsUnit(o)->kind == kWeaponPowder &&
                                   Obj_Resolve(Land_AsUnit(o)->projectile) == keg;
                        }) != nullptr
                       ? 1
                       : 0;
        })) << "its fuse burns";
        EXPECT_TRUE(PlayUntil([&kegs] { return kegs() == 0; }, 300)) << "the keg goes off";
    }

    // A town person who gave up is captured by a cutlass man, who leads him to the chest.
    void LeadAPrisonerToTheChest() {
        WorldObject* captive = nullptr;
        WorldObject* captor = nullptr;
        WorldObject* chest = nullptr;
        ASSERT_TRUE(PlayUntil([] {
            return Find(OBJ_LAND_UNIT, [](WorldObject* o) {
                       return OnTheField(o) && o->side != kSidePlayer && Land_AsUnit(o)->surrendered &&
                              !Land_AsUnit(o)->ledAsPrisoner;
                   }) != nullptr;
        })) << "somebody gives up";
        {
            LockGuard lock(gUiLock);
            captive = Find(OBJ_LAND_UNIT, [](WorldObject* o) {
                return OnTheField(o) && o->side != kSidePlayer && Land_AsUnit(o)->surrendered &&
                       !Land_AsUnit(o)->ledAsPrisoner;
            });
            chest = Find(OBJ_BEACON, [](WorldObject* o) { return Land_AsBeacon(o)->kind == kBeaconTreasureChest; });
            ASSERT_NE(chest, nullptr);
            std::vector<WorldObject*> men = CutlassMen();
            ASSERT_FALSE(men.empty());
            captor = *std::min_element(men.begin(), men.end(), [captive](const WorldObject* a, const WorldObject* b) {
                return Math_ApproxDistance(a->x, a->y, captive->x, captive->y) <
                       Math_ApproxDistance(b->x, b->y, captive->x, captive->y);
            });
            Select({captor});
        }
        const uint8_t kind = Land_AsUnit(captive)->kind;
        const int32_t captured = Int([kind] { return gLandBattle.capturedCounts[kind]; });
        ASSERT_NO_FATAL_FAILURE(Order(BW_SURRENDERED, "Surrendered", captive, kCapture));
        EXPECT_TRUE(Int([captive, captor] {
            return Land_AsUnit(captive)->ledAsPrisoner && Obj_Resolve(Land_AsUnit(captive)->leader) == captor ? 1 : 0;
        }));
        ASSERT_NO_FATAL_FAILURE(Order(BW_TREASURE_CHEST, "TreasureChest", chest, kDeposit));
        EXPECT_TRUE(
            PlayUntil([kind, captured] { return gLandBattle.capturedCounts[kind] > captured; }, 3 * kFrameLimit))
            << "the prisoner reaches the chest";
    }

    // The standing house with a door, money and nobody of the town inside that lies nearest the man.
    static WorldObject* NearestHouseWithMoney(const WorldObject* man) {
        WorldObject* nearest = nullptr;
        for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
            const Building* house = Land_AsBuilding(o);
            if ((o->flags & OF_DESTROYED) || !Bldg_HasDoor(house) || !Bldg_IsStanding(house) || house->moneyLoot <= 0 ||
                house->townPeopleInside > 0)
                continue;
            if (!nearest || Math_ApproxDistance(o->x, o->y, man->x, man->y) <
                                Math_ApproxDistance(nearest->x, nearest->y, man->x, man->y))
                nearest = o;
        }
        return nearest;
    }

    static std::vector<WorldObject*> MenWithMoney(const std::vector<WorldObject*>& men) {
        std::vector<WorldObject*> carrying;
        for (WorldObject* man : men)
            if (OnTheField(man) && Land_AsUnit(man)->money > 0 && !Land_AsUnit(man)->insideBuilding)
                carrying.push_back(man);
        return carrying;
    }

    // A house shows its loot pop-up over it for a while, as "Entrer" on a house with nothing left in it
    // shows it. A looter that had the house for his target has stopped outside; the pop-up's OK,
    // clicked with the mouse, sends him in again.
    void SendAStoppedLooterInByThePopUpsOk() {
        WorldObject* looter = nullptr;
        WorldObject* house = nullptr;
        {
            LockGuard lock(gUiLock);
            for (WorldObject* man : CutlassMen())
                if (!Land_AsUnit(man)->insideBuilding && Land_AsUnit(man)->money == 0) looter = man;
            ASSERT_NE(looter, nullptr) << "a cutlass man is outside with empty hands";
            house = NearestHouseWithMoney(looter);
            ASSERT_NE(house, nullptr);
            Bldg_SetLootCountdown(Land_AsBuilding(house), kLootPopupLinger);
            LandUnit* unit = Land_AsUnit(looter);
            Unit_Halt(unit);
            unit->enteringBuilding = 0;
            unit->buildingToEnter = {};
            unit->target = Obj_MakeRef(house);
            gCameraX = gCameraGoalX = house->x - kBattleHalfViewX;
            gCameraY = gCameraGoalY = house->y - kBattleHalfViewY;
        }
        ASSERT_TRUE(PlayUntil([house] { return Land_AsBuilding(house)->lootPopup != nullptr; }, kLootPopupDue))
            << "the house shows its pop-up";
        ClipRect ok{};
        {
            LockGuard lock(gUiLock);
            const UiElement* root = Land_AsBuilding(house)->lootPopup->root;
            ASSERT_NE(root, nullptr);
            ASSERT_TRUE(Ui_ElementRect(Ui_FindElement(root->firstChild, root->childCount, kPopupOk, true), &ok));
        }
        ASSERT_NO_FATAL_FAILURE(ClickBetweenFrames(ok.left + 3, ok.top + 3));
        EXPECT_EQ(Int([looter, house] { return Obj_Resolve(Land_AsUnit(looter)->buildingToEnter) == house ? 1 : 0; }),
                  1)
            << "the looter goes at the house again";
        EXPECT_EQ(Int([looter] { return Land_AsUnit(looter)->enteringBuilding; }), 1);
    }

    // "Entrer" sends three cutlass men into a house: they get in and take its money, come out with
    // it and, sent to the chest, bank it.
    void LootAHouseAndBankIt() {
        std::vector<WorldObject*> men;
        WorldObject* house = nullptr;
        WorldObject* chest = nullptr;
        {
            LockGuard lock(gUiLock);
            men = CutlassMen();
            ASSERT_GE(men.size(), kLooters);
            men.resize(kLooters);
            house = NearestHouseWithMoney(men.front());
            ASSERT_NE(house, nullptr) << "the demo town has a house with money";
            chest = Find(OBJ_BEACON, [](WorldObject* o) { return Land_AsBeacon(o)->kind == kBeaconTreasureChest; });
            Select(men);
        }
        const int32_t money = Int([house] { return Land_AsBuilding(house)->moneyLoot; });
        ASSERT_NO_FATAL_FAILURE(Order(BW_BUILDING_ATTACK, "BuildingAttack", house, kEnter));
        EXPECT_TRUE(PlayUntil([&men, house] {
            return std::any_of(men.begin(), men.end(), [house](const WorldObject* man) {
                return Land_AsUnit(man)->insideBuilding && Obj_Resolve(Land_AsUnit(man)->buildingIn) == house;
            });
        })) << "a man gets inside";
        ASSERT_TRUE(PlayUntil([&men] { return !MenWithMoney(men).empty(); }, 3 * kFrameLimit))
            << "the money is carried out";
        EXPECT_LT(Int([house] { return Land_AsBuilding(house)->moneyLoot; }), money);

        const int32_t banked = Int([] { return gChestMoneyDeposited; });
        {
            LockGuard lock(gUiLock);
            Select(MenWithMoney(men));
        }
        ASSERT_NO_FATAL_FAILURE(Order(BW_TREASURE_CHEST, "TreasureChest", chest, kDeposit));
        EXPECT_TRUE(PlayUntil([banked] { return gChestMoneyDeposited > banked; }, 3 * kFrameLimit))
            << "the money is banked";
    }

    // "Retourner" sends the whole party back aboard: the men and their arms return to the ships.
    void GoBackAboard() {
        WorldObject* chest = nullptr;
        {
            LockGuard lock(gUiLock);
            chest = Find(OBJ_BEACON, [](WorldObject* o) { return Land_AsBeacon(o)->kind == kBeaconTreasureChest; });
            Select(WholeParty());
        }
        const int32_t ashore = Int([] { return static_cast<int32_t>(WholeParty().size()); });
        ASSERT_GT(ashore, 0);
        const FleetStores before = Stores();
        ASSERT_NO_FATAL_FAILURE(Order(BW_TREASURE_CHEST, "TreasureChest", chest, kBackAboard));
        EXPECT_TRUE(PlayUntil([] { return WholeParty().empty(); }, 3 * kFrameLimit)) << "everyone goes aboard";
        const FleetStores after = Stores();
        EXPECT_GT(after.troops, before.troops);
        EXPECT_GT(after.officers, before.officers);
    }

    // Saved mid-fight and loaded, the land battle's state comes back as saved; saved and loaded
    // again, the file is the same but for the words the reader rebuilds. (The first load gives the
    // land units and ships the looks a load gives and the ships their contacts anew.)
    void SaveLoadAndSaveAgain() {
        Writer stateSaved;
        Writer stateLoaded;
        std::vector<uint8_t> second;
        std::vector<uint8_t> third;
        {
            LockGuard lock(gUiLock);
            Save_NumberObjects();
            Layout_Encode(kSavedLandBattleLayout, &gLandBattle, stateSaved, {});
            const int32_t party = static_cast<int32_t>(WholeParty().size());
            ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Combat a terre"), 0);
            ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
            Save_NumberObjects();
            Layout_Encode(kSavedLandBattleLayout, &gLandBattle, stateLoaded, {});
            EXPECT_EQ(static_cast<int32_t>(WholeParty().size()), party);
            ASSERT_EQ(Save_Write(Save_SlotPath(3), "Partie", "Combat a terre"), 0);
            second = driver.folder.read("SavedGames/03.sav");
            ASSERT_EQ(Save_Read(Save_SlotPath(3)), 0);
            third = Save_Encode("Partie", "Combat a terre");
        }
        ASSERT_NO_FATAL_FAILURE(FindTheShips());
        EXPECT_TRUE(stateSaved.data() == stateLoaded.data()) << "the land battle's state";
        ASSERT_EQ(second.size(), third.size());
        MaskRebuiltWords(second);
        MaskRebuiltWords(third);
        EXPECT_TRUE(second == third) << "save, load, save";
    }

    // The fight from the landing's save: loaded, seeded, walked up and sent at the town.
    Story FightFromTheLanding(uint32_t seed) {
        {
            LockGuard lock(gUiLock);
            EXPECT_EQ(Save_Read(Save_SlotPath(1)), 0);
        }
        FindTheShips();
        StartTheFight(seed);
        CrewTheGunAndWalkUp();
        AllOut();
        Play(100);
        return Told();
    }

    std::vector<std::string> log_;
};
}  // namespace

TEST_F(LandBattleRun, ThePartyFightsOnItsOrdersAndGoesBackAboard) {
    ASSERT_NO_FATAL_FAILURE(LandTheParty());
    StartTheFight(kSeed);
    ASSERT_NO_FATAL_FAILURE(Play(2));

    SCOPED_TRACE("five men crew the gun; the others walk up to the town");
    ASSERT_NO_FATAL_FAILURE(CrewTheGunAndWalkUp());
    ExpectView("land_battle_walk.bmp");

    SCOPED_TRACE("Attaque totale: the men engage the town's defenders");
    ASSERT_NO_FATAL_FAILURE(AllOut());

    SCOPED_TRACE("the gun fires where it is told");
    ASSERT_NO_FATAL_FAILURE(FireTheGun());

    SCOPED_TRACE("a lit keg burns and goes off");
    ASSERT_NO_FATAL_FAILURE(LightAKeg());
    ASSERT_NO_FATAL_FAILURE(Play(40));
    ExpectView("land_battle_fight.bmp");

    SCOPED_TRACE("saved mid-fight, the game loads and plays on");
    ASSERT_NO_FATAL_FAILURE(SaveLoadAndSaveAgain());
    ASSERT_NO_FATAL_FAILURE(Play(200));

    SCOPED_TRACE("a prisoner is led to the chest");
    ASSERT_NO_FATAL_FAILURE(LeadAPrisonerToTheChest());

    SCOPED_TRACE("a house is entered and its money banked");
    ASSERT_NO_FATAL_FAILURE(LootAHouseAndBankIt());

    SCOPED_TRACE("a house's pop-up OK sends a stopped looter in again");
    ASSERT_NO_FATAL_FAILURE(SendAStoppedLooterInByThePopUpsOk());

    SCOPED_TRACE("the party goes back aboard");
    ASSERT_NO_FATAL_FAILURE(GoBackAboard());
}

TEST_F(LandBattleRun, OneSeedFightsTheSameFightTwiceAndAnotherSeedAnother) {
    ASSERT_NO_FATAL_FAILURE(LandTheParty());
    {
        LockGuard lock(gUiLock);
        ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Debarquement"), 0);
    }
    const Story first = FightFromTheLanding(kSeed);
    ASSERT_FALSE(HasFailure());
    const Story second = FightFromTheLanding(kSeed);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.log, second.log);
    EXPECT_TRUE(first.units == second.units) << "the units' bytes";
    const Story other = FightFromTheLanding(kOtherSeed);
    EXPECT_NE(first.log, other.log);
    EXPECT_FALSE(first.units == other.units);
}
