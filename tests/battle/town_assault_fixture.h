#pragma once
// The town assault run: the landing run's two ships lie off Tortuga, whose demo scene stands on a
// beach the run's map chunk lays round it; the party lands through "Deploy1" and "Deploy2" and
// takes its orders through the command windows, clicked between known frames. Every frame the
// land battle's counts stay at or above 0 and the ships' loads equal fresh counts; the run keeps a
// line a frame. Header only: the threaded tests are built alone under ThreadSanitizer.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "battle/battle_windows.h"
#include "economy/econ_tables.h"
#include "engine/core/wire.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "landbattle/buildings.h"
#include "runtime/camera.h"
#include "runtime/geo_shape.h"
#include "runtime/object_select.h"
#include "runtime/record_layout.h"
#include "runtime/save_ids.h"
#include "seamap/geo_chunks.h"
#include "ships/unit_kinds.h"
#include "tests/battle/landing_run_fixture.h"

namespace town_assault {
constexpr int32_t kAssaultTown = 75;
// The demo's towns lie in open sea: the run's chunk puts the town on land, its beach (the landing
// places at +24,000) running down to the water at +27,000.
constexpr int32_t kShallowsCode = 8;
constexpr int32_t kBeachCode = 72;
constexpr int32_t kGrassCode = 88;
constexpr int32_t kShipsOffshore = 36'000;
constexpr int32_t kFrameLimit = 6'000;
// The command windows' elements.
constexpr int32_t kAttackBuilding = 1;
constexpr int32_t kAllOut = 12;
// The destruction totals at which the town sends an envoy and surrenders.
constexpr int32_t kEnvoyScore = 40;
constexpr int32_t kSurrenderScore = 100;
constexpr int32_t kRefuse = 19;
constexpr int32_t kSummaryText = 100;

struct Party {
    int32_t men = 0;
    int32_t muskets = 0;
    int32_t shipTroops = 0;
    int32_t shipMuskets = 0;
};

// What one run leaves to compare with another of the same seed.
struct Story {
    std::vector<std::string> log;
    std::vector<uint8_t> landBattle;
    std::vector<std::vector<uint8_t>> ships;
    std::string texts;
};

inline VfPolygon TownRect(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t x = gTowns[kAssaultTown].x;
    const int32_t y = gTowns[kAssaultTown].y;
    VfPolygon polygon;
    polygon.code = code;
    polygon.asRead = {{x + left, y + top}, {x + right, y + top}, {x + right, y + bottom}, {x + left, y + bottom}};
    polygon.working = polygon.asRead;
    return polygon;
}

inline bool OnTheField(const WorldObject* o) { return !(o->flags & OF_DESTROYED) && Land_AsUnit(o)->active; }

// The land battle's counts, none of which may fall below 0.
inline std::vector<int32_t> LandCounts() {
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

inline std::vector<WorldObject*> PartyUnits() {
    std::vector<WorldObject*> units;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        const LandUnit& unit = *Land_AsUnit(o);
        if (o->side == kSidePlayer && OnTheField(o) && !unit.deadMark && unit.kind <= kUnitPirateCaptain)
            units.push_back(o);
    }
    return units;
}

inline void Select(const std::vector<WorldObject*>& units) {
    Obj_ClearSelection();
    for (WorldObject* unit : units) Obj_AddToSelection(unit);
}

class TownAssaultRun : public LandingRun {
protected:
    TownAssaultRun() : savedIcon_(gTownIconPos[kAssaultTown]), savedAssaultTown_(gTowns[kAssaultTown]) {
        VfShape shape;
        shape.polygons = {TownRect(kShallowsCode, -60'000, -60'000, 60'000, 31'000),
                          TownRect(kBeachCode, -50'000, -50'000, 50'000, 27'000),
                          TownRect(kGrassCode, -45'000, -45'000, 45'000, 22'500)};
        const int32_t chunk =
            gTowns[kAssaultTown].x / kChunkSize + kChunkColumns * (gTowns[kAssaultTown].y / kChunkSize);
        EXPECT_TRUE(Geo_SaveShape(Geo_ChunkPath(chunk, kNoChunkYear), shape));
    }
    ~TownAssaultRun() override {
        if (driver.Running()) driver.Close();
        gTownIconPos[kAssaultTown] = savedIcon_;
        gTowns[kAssaultTown] = savedAssaultTown_;
    }

    static int32_t TownX(int32_t dx) { return gTowns[kAssaultTown].x + dx; }
    static int32_t TownY(int32_t dy) { return gTowns[kAssaultTown].y + dy; }

    // The fleet lies south of the town's beach; the ground map and the morale's ship search centre
    // on the town's icon position, put at the town.
    void LieOffTheTown() {
        gTownIconPos[kAssaultTown] = {static_cast<uint32_t>(TownX(0)), static_cast<uint32_t>(TownY(0)), 0};
        WorldObject* flagshipObject = Camp_LiveFlagship();
        flagshipObject->x = TownX(0);
        flagshipObject->y = TownY(kShipsOffshore);
        JoinAConsort();
        enemy->header.x = flagshipObject->x - 15'000;
        enemy->header.y = flagshipObject->y;
    }

    static void StopWithMenAndArms(ShipObject* ship, int32_t troops, int32_t muskets) {
        ship->header.flags = (ship->header.flags | OF_ANCHORED) & ~OF_MOVING;
        ship->header.speed = 0;
        Ship_AddTroops(ship, troops);
        Ship_AddMuskets(ship, muskets);
        Ship_AddMunitions(ship, 4'000);
        Ship_RecomputeLoad(ship);
    }

    // The battle by the town, its wealth and stocks known; the party chosen in "Deploy1" with two
    // officers and shared out by "Deploy2", whose OK lands it after the seed.
    // "Deploy1" confirmed: "Deploy2" lands the party, the seed set between two frames at its OK.
    void SendTheBoatsAfterTheSeed(uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", kDeploy1Ok));
        ASSERT_TRUE(WindowOpen("Deploy2"));
        before_ = Stores();
        ClipRect ok{};
        ASSERT_TRUE(ElementRect("Deploy2", kDeploy2Ok, &ok));
        ASSERT_NO_FATAL_FAILURE(ClickBetweenFrames(ok.left + 3, ok.top + 3, [seed] {
            Rand_Seed(seed);
            gStepCounter = 0;
        }));
        ASSERT_EQ(gSceneMode, 3);
        ASSERT_TRUE(Int([] { return Land_HasLandingParty() ? 1 : 0; }));
    }

    void LandTheParty(const Party& party, uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
        ASSERT_NO_FATAL_FAILURE(LandThePartyFromTheSailingScreen(party, seed));
    }

    void LandThePartyFromTheSailingScreen(const Party& party, uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet([this] { LieOffTheTown(); }));
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            flagship = Ship_From(Camp_LiveFlagship());
            Obj_Destroy(&enemy->header);
            enemy = nullptr;
            for (ShipObject* ship : {flagship, consort}) StopWithMenAndArms(ship, party.shipTroops, party.shipMuskets);
            Ship_OpenPopup(flagship, kPopupStopped, 0);
        }
        Disp_ResumeThread();
        ASSERT_EQ(Int([] { return gLoadedTown; }), kAssaultTown);
        ASSERT_NO_FATAL_FAILURE(ClickPopupButton(flagship, kPopupLandButton));
        ASSERT_TRUE(WindowOpen("Deploy1"));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMen), party.men));
        if (party.muskets > 0) {
            ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMuskets), party.muskets));
        }
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", kDeploy1Officers));
        ASSERT_NO_FATAL_FAILURE(PickOfficerRow(0));
        ASSERT_NO_FATAL_FAILURE(ClickWindowButton("SelectOfficer", kSelectOfficerOk));
        ASSERT_NO_FATAL_FAILURE(SendTheBoatsAfterTheSeed(seed));
        {
            LockGuard lock(gUiLock);
            gCameraX = gCameraGoalX = TownX(-8'000);
            gCameraY = gCameraGoalY = TownY(12'000);
        }
    }

    // Waits for the input thread alone: no frame runs, so what it does lands between known frames.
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
    // without a frame (after what the caller sets up), and the pointer goes back to rest.
    void ClickBetweenFrames(int32_t x, int32_t y, const std::function<void()>& justBefore = {}) {
        Input_SetMousePos(x, y);
        ASSERT_NO_FATAL_FAILURE(Play(2));
        if (justBefore) {
            LockGuard lock(gUiLock);
            justBefore();
        }
        MouseState pressed{};
        pressed.buttons[0] = 0x80;
        driver.backend.ScriptMouse(pressed);
        ASSERT_TRUE(WaitForInput([] { return (gMouseButtons.load() & 1) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(WaitForInput([] { return gMouseButtons.load() == 0; }));
        Input_SetMousePos(kRestX, kRestY);
        const uint64_t reads = driver.backend.MouseReads();
        ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
    }

    // An element of an open window clicked between known frames.
    void ClickElement(const char* windowName, int32_t id) {
        ClipRect r{};
        ASSERT_TRUE(ElementRect(windowName, id, &r)) << windowName << " " << id;
        ASSERT_NO_FATAL_FAILURE(ClickBetweenFrames(r.left + 3, r.top + 3));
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

    // The whole party sent at the town's key building, then "Attaque totale".
    void SendThePartyAtTheKeyBuilding() {
        WorldObject* key = nullptr;
        std::vector<WorldObject*> party;
        {
            LockGuard lock(gUiLock);
            key = Obj_Resolve(gLandBattle.keyBuilding);
            ASSERT_NE(key, nullptr) << "the demo town has a key building";
            party = PartyUnits();
            ASSERT_FALSE(party.empty());
            Select(party);
        }
        ASSERT_NO_FATAL_FAILURE(Order(BW_BUILDING_ATTACK, "BuildingAttack", key, kAttackBuilding));
        ASSERT_NO_FATAL_FAILURE(Order(BW_PIRATE_COMMANDS, "Pirate_Commands", party.back(), kAllOut));
    }

    // Where every land unit stands, in one number that does not hang on the units' order.
    static uint64_t UnitPlaces() {
        uint64_t places = 0;
        for (const WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            const uint64_t point =
                static_cast<uint64_t>(static_cast<uint32_t>(o->x)) * 1'000'003u + static_cast<uint32_t>(o->y);
            places += point * 2'654'435'761u;
        }
        return places;
    }

    // One frame's word on the fight.
    static std::string Summary() {
        char line[160];
        std::snprintf(line, sizeof line, "%llu party %d town %d morale %d surrendered %d",
                      static_cast<unsigned long long>(gStepCounter.load()), gLandBattle.liveLandingParty,
                      gLandBattle.liveTownPeople, gLandBattle.townMorale, gLandBattle.townSurrendered);
        return std::string(line) + " places " + std::to_string(UnitPlaces());
    }

    void CheckFrame() {
        {
            LockGuard lock(gUiLock);
            for (int32_t count : LandCounts()) ASSERT_GE(count, 0) << "at step " << gStepCounter.load();
            log_.push_back(Summary());
        }
        ASSERT_NO_FATAL_FAILURE(CheckLoads());
        const FleetStores now = Stores();
        EXPECT_LE(now.troops, before_.troops + pressed_) << "no man made from nothing";
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_FALSE(driver.RunFrames(1));
            if (gScreenId.load() == SCREEN_BATTLE) {
                ASSERT_NO_FATAL_FAILURE(CheckFrame());
            }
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

    void SetDestruction(int32_t total) {
        LockGuard lock(gUiLock);
        gTownDestruction.total = total;
    }

    // The envoy comes of the morale's own draw; Refuser sends it home and the battle runs on.
    void RefuseTheEnvoy() {
        SetDestruction(kEnvoyScore);
        ASSERT_TRUE(PlayUntil([] { return Test_FindOpenWindow("Envoy") != nullptr; })) << "the envoy comes";
        texts_ += gDialogText.data();
        ASSERT_NO_FATAL_FAILURE(ClickElement("Envoy", kEnvoyText));
        ASSERT_TRUE(WindowOpen("TermsGoods"));
        ASSERT_NO_FATAL_FAILURE(ClickElement("TermsGoods", kRefuse));
        EXPECT_FALSE(WindowOpen("TermsGoods"));
        EXPECT_EQ(Int([] { return gOfferAnswer; }), 0);
        EXPECT_EQ(gSceneMode, 3);
    }

    void AwaitTheSurrender() {
        SetDestruction(kSurrenderScore);
        ASSERT_TRUE(PlayUntil([] { return Test_FindOpenWindow("SurrenderSummary") != nullptr; }))
            << "the town surrenders";
        EXPECT_EQ(Int([] { return gLandBattle.townSurrendered; }), 1);
        texts_ += ElementText("SurrenderSummary", kSummaryText);
    }

    Story Told() {
        LockGuard lock(gUiLock);
        Story story;
        story.log = log_;
        Save_NumberObjects();
        Writer state;
        Layout_Encode(kSavedLandBattleLayout, &gLandBattle, state, {});
        story.landBattle = state.take();
        for (const ShipObject* ship : {flagship, consort}) {
            Writer out;
            Layout_Encode(kSavedShipTailLayout, ship, out, {});
            story.ships.push_back(out.take());
        }
        story.texts = texts_;
        return story;
    }

    FleetStores before_;
    int32_t pressed_ = 0;
    std::vector<std::string> log_;
    std::string texts_;
    std::array<uint32_t, 3> savedIcon_;
    TownRecord savedAssaultTown_;
};
}  // namespace town_assault
