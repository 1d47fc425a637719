/*
 * Tests the battle screen's setup and teardown on a terrain built by the fixture. It covers the
 * pinned rows of the bank tables, moving ships off land to the first water of a spiral search,
 * pulling stacked ships apart, and what Battle_ScreenExit does with beaten ships, loot and the
 * player's boats. Terrain lays out a 640 × 640 map of 256-unit pixels with land wherever a
 * predicate says so. At places a ship, and Candidate computes the k-th spiral point so a test can
 * name the spot it expects.
 */
#include <string>
#include <vector>

#include "battle/battle_banks.h"
#include "battle/battle_screen.h"
#include "battle/battle_ships.h"
#include "engine/gfx/math.h"
#include "runtime/career_state.h"
#include "runtime/screen_table.h"
#include "runtime/terrain_map.h"
#include "ships/ship_boats.h"
#include "ships/ship_motion.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kMapSide = 640;
constexpr int32_t kPixelUnits = 256;
// 312 × 256 + 128 = 80,000, the centre of pixel 312 on either axis.
constexpr int32_t kP0 = 312 * kPixelUnits + kPixelUnits / 2;  // a pixel's centre
// Every other pixel is left at 0, which is sea.
constexpr uint8_t kLandPixel = 40;

class BattleLifecycleTest : public ShipTest {
protected:
    BattleLifecycleTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
    }
    // The map description points into pixels_, so it is cleared before the vector goes. gEndReason
    // is reset because the career-end test sets it.
    ~BattleLifecycleTest() override {
        gTerrainMapDesc = SurfaceDesc{};
        gTerrainArea = WorldRect{};
        gEndReason = 0;
    }

    // Sea over (0, 0)..(163,840, 163,840), land where the predicate on a pixel's centre says so.
    template <typename IsLand>
    void Terrain(IsLand isLand) {
        // The predicate is tested at each pixel's centre; pixel (312, 312), for example, is tested
        // at (80,000, 80,000).
        pixels_.assign(kMapSide * kMapSide, 0);
        for (int32_t y = 0; y < kMapSide; ++y) {
            for (int32_t x = 0; x < kMapSide; ++x) {
                if (isLand(x * kPixelUnits + kPixelUnits / 2, y * kPixelUnits + kPixelUnits / 2))
                    pixels_[static_cast<size_t>(y * kMapSide + x)] = kLandPixel;
            }
        }
        // The description points at pixels_.data(), so every terrain read must happen while
        // pixels_ holds this map; the next call to Terrain replaces it.
        gTerrainMapDesc = SurfaceDesc{kMapSide, kMapSide, kMapSide, 8, pixels_.data()};
        gTerrainArea = WorldRect{0, 0, kMapSide * kPixelUnits, kMapSide * kPixelUnits};
    }

    // Makes a ship of the class at (x, y) on the given side, which defaults to 2, and sets OF_NEAR
    // on it.
    static ShipObject* At(uint32_t shipClass, int32_t x, int32_t y, uint8_t side = 2) {
        ShipObject* ship = Make(shipClass);
        ship->header.x = x;
        ship->header.y = y;
        ship->header.side = side;
        ship->header.flags |= OF_NEAR;
        return ship;
    }

    // Candidate k lies at angle 16(k - 1) and radius 1,024 + 256(k - 1) from P0, so each step
    // turns 16 and reaches 256 further out.
    static MathPoint Candidate(int32_t k) {
        MathPoint point{};
        Math_PolarOffset(kP0, kP0, static_cast<uint8_t>(16 * (k - 1)), 1024 + 256 * (k - 1), &point.x, &point.y);
        return point;
    }

    std::vector<uint8_t> pixels_;
};

// Each table must end with a row whose slot is null at its row count, and certain rows must keep
// fixed paths.
TEST_F(BattleLifecycleTest, BankTablesKeepThePinnedRowsInPlace) {
    EXPECT_EQ(std::string(gBattleSpriteBanks[0].path), "Graphics/People/fodder/walk with cutlas.spb");
    EXPECT_EQ(std::string(gBattleAnimBanks[0].path), "Graphics/People/fodder/walk with cutlas.AnB");
    EXPECT_EQ(gBattleSpriteBanks[kBattleSpriteBankRows].slot, nullptr);
    EXPECT_EQ(gBattleAnimBanks[kBattleAnimBankRows].slot, nullptr);
    const std::vector<std::pair<int, std::string>> pinned = {
        {kBankRowBuildingSmoke, "Graphics/Buildings/Bang Bang/smoke.AnB"},
        {kBankRowFlame, "Graphics/Buildings/Bang Bang/flame.AnB"},
        {kBankRowBuildingBlast, "Graphics/Buildings/Bang Bang/MegaExplosions/MagBlow01.AnB"},
        {kBankRowBattleMain, "gfx/bs/main.anb"},
        {kBankRowMovingWakes, "gfx/bs/movingwakes.anb"},
        {kBankRowPennantFlags, "gfx/bs/pennantflags.anb"},
        {kBankRowSquareFlags, "gfx/bs/squareflags.anb"},
        {kBankRowBattleInfo, "gfx/bs/info.anb"},
        {kBankRowBattleSmoke, "gfx/bs/smoke.anb"},
    };
    // Each pinned animation row's sprites must be the slot of the sprite row 8 places earlier.
    for (const auto& [row, path] : pinned) {
        EXPECT_EQ(std::string(gBattleAnimBanks[static_cast<size_t>(row)].path), path) << row;
        // Each of them resolves in the sprite bank of the same name.
        EXPECT_EQ(gBattleAnimBanks[static_cast<size_t>(row)].sprites,
                  gBattleSpriteBanks[static_cast<size_t>(row - 8)].slot)
            << row;
    }
    EXPECT_EQ(std::string(gBattleAnimBanks[82].path), "Graphics/People/Natives/walk with bow.AnB");
}

// Land round P0 out to 1,400 units: candidates 1 (1,024 at angle 0) and 2 (1,280 at 16) are land,
// candidate 3 (1,536 at 32) is the first water.
TEST_F(BattleLifecycleTest, ShipOnLandTakesTheFirstWaterCandidateOfTheSpiral) {
    Terrain([](int32_t x, int32_t y) { return Math_Distance(x, y, kP0, kP0) < 1400; });
    ShipObject* ship = At(CLASS_FRIGATE, kP0, kP0);
    // This checks the premise: candidates 2 and 3 must read different classes, or the map would
    // not test the step from land to water.
    ASSERT_NE(Terrain_ClassAt(Candidate(2).x, Candidate(2).y), Terrain_ClassAt(Candidate(3).x, Candidate(3).y));
    EXPECT_TRUE(Battle_PlaceOnFreeWater(ship));
    EXPECT_EQ(ship->header.x, Candidate(3).x);
    EXPECT_EQ(ship->header.y, Candidate(3).y);
}

// On an all-sea map, two frigates at P0 must end at least twice the sum of their half-lengths
// apart.
TEST_F(BattleLifecycleTest, TwoShipsStackedOnOneSpotEndApart) {
    Terrain([](int32_t, int32_t) { return false; });
    ShipObject* first = At(CLASS_FRIGATE, kP0, kP0);
    ShipObject* second = At(CLASS_FRIGATE, kP0, kP0);
    Battle_PlaceShips(false);
    const int32_t reach = 2 * (Ship_HalfLength(first) + Ship_HalfLength(second));
    EXPECT_GE(Math_ApproxDistance(first->header.x, first->header.y, second->header.x, second->header.y), reach);
    // The first of the list moves off; the other then finds its own spot free.
    const ShipObject* stayed = gObjectTypes[OBJ_SHIP].first == Ship_Object(first) ? second : first;
    EXPECT_EQ(stayed->header.x, kP0);
    EXPECT_EQ(stayed->header.y, kP0);
}

// Off the loaded map the class reads 255, which is no water; past the bound the ship stays at P0.
TEST_F(BattleLifecycleTest, ShipWithNoWaterInReachStaysWhereItStood) {
    struct Case {
        const char* name;
        int32_t x;
        bool allLand;
    };
    // There are two ways to find no water: an all-land map, and a start at x -500,000, off the
    // map. In both, the placement must fail and leave the ship where it was made.
    for (const Case& c : {Case{"all land", kP0, true}, Case{"off the map", -500'000, false}}) {
        Terrain([&](int32_t, int32_t) { return c.allLand; });
        ShipObject* ship = At(CLASS_SLOOP, c.x, kP0);
        EXPECT_FALSE(Battle_PlaceOnFreeWater(ship)) << c.name;
        EXPECT_EQ(ship->header.x, c.x) << c.name;
        EXPECT_EQ(ship->header.y, kP0) << c.name;
        // The ship is destroyed so the second case starts with no ships.
        Obj_Destroy(Ship_Object(ship));
    }
}

// Land covers x < 80,000 - 4,096 = 75,904. The two ships on water stay put even though they are
// only 256 apart, while the ship on land at 71,808 must end on a class of 12 or above.
TEST_F(BattleLifecycleTest, RestoredGameMovesOnlyShipsOnLand) {
    Terrain([](int32_t x, int32_t) { return x < kP0 - 4096; });
    ShipObject* onWater = At(CLASS_BRIG, kP0, kP0);
    ShipObject* besideIt = At(CLASS_BRIG, kP0 + 256, kP0);
    ShipObject* onLand = At(CLASS_BRIG, kP0 - 8192, kP0);
    Battle_PlaceShips(true);
    EXPECT_EQ(onWater->header.x, kP0);
    EXPECT_EQ(besideIt->header.x, kP0 + 256);
    EXPECT_GE(Terrain_ClassAt(onLand->header.x, onLand->header.y), 12);
}

// Leaving for the victory screen keeps the beaten ships and the pending loot; leaving elsewhere
// sinks them and banks the loot.
TEST_F(BattleLifecycleTest, ExitKeepsTheBeatenOnlyForTheVictoryScreen) {
    // The flagship holds 100 pesos and 40 in loot. Exiting to the pillage screen keeps both
    // amounts; exiting to the sea map banks the loot as 140 and sets the loot to 0. The exit
    // target is read from gNextScreenInit.
    for (const bool victory : {true, false}) {
        ShipObject* flagship = At(CLASS_FRIGATE, kP0, kP0, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship);
        flagship->pesos = 100;
        flagship->lootPesos = 40;
        ShipObject* beaten = At(CLASS_BRIG, kP0 + 20'000, kP0);
        beaten->hullCondition = 100;
        const ObjRef beatenRef = Obj_MakeRef(Ship_Object(beaten));
        gNextScreenInit = victory ? Screen_InitRoutine(SCREEN_PILLAGE) : Screen_InitRoutine(SCREEN_SEA_MAP);
        Battle_ScreenExit();
        EXPECT_EQ(Obj_Resolve(beatenRef) != nullptr, victory) << victory;
        EXPECT_EQ(flagship->pesos, victory ? 100 : 140) << victory;
        EXPECT_EQ(flagship->lootPesos, victory ? 40 : 0) << victory;
        // The world is emptied so the second pass starts with no ships.
        Obj_DestroyAll();
    }
}

// The player's last vessel is a boat whose mother is gone: the career ends, unless the exit runs
// under a load's teardown, which frees only.
TEST_F(BattleLifecycleTest, PlayersLastBoatEndsTheCareerButNotUnderALoad) {
    for (const bool loading : {false, true}) {
        ShipObject* boat = At(CLASS_ROWING_BOAT, kP0, kP0, kSidePlayer);
        // The boat is the fleet leader and the flagship, and no mother ship is assigned to it
        // here.
        boat->header.flags |= OF_FLEET_LEADER;
        gPlayerFlagship = Ship_Object(boat);
        const ObjRef boatRef = Obj_MakeRef(Ship_Object(boat));
        gNextScreenInit = Screen_InitRoutine(SCREEN_SAILING);
        // The restoring flag is set only around the exit and cleared straight after, so it cannot
        // reach the next pass. Without it, the exit switches to the end-game screen with reason 3
        // and removes the boat.
        if (loading) Flags_Set(FLAG_RESTORING_SAVE);
        Battle_ScreenExit();
        Flags_Clear(FLAG_RESTORING_SAVE);
        EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(loading ? SCREEN_SAILING : SCREEN_END_GAME)) << loading;
        EXPECT_EQ(gEndReason, loading ? 0 : 3) << loading;
        EXPECT_EQ(Obj_Resolve(boatRef) == nullptr, !loading) << loading;
        Obj_DestroyAll();
        gEndReason = 0;
    }
}

// With the live flagship as its mother, the exit removes the boat, adds one to the mother's
// boatCount and keeps the sailing screen as the next screen.
TEST_F(BattleLifecycleTest, BoatWithALiveMotherGoesBackAboard) {
    ShipObject* mother = At(CLASS_FRIGATE, kP0, kP0, kSidePlayer);
    gPlayerFlagship = Ship_Object(mother);
    ShipObject* boat = At(CLASS_ROWING_BOAT, kP0 + 3000, kP0, kSidePlayer);
    boat->motherShip = Obj_MakeRef(Ship_Object(mother));
    const ObjRef boatRef = Obj_MakeRef(Ship_Object(boat));
    const uint32_t carried = mother->boatCount;
    gNextScreenInit = Screen_InitRoutine(SCREEN_SAILING);
    Battle_ScreenExit();
    EXPECT_EQ(Obj_Resolve(boatRef), nullptr);
    EXPECT_EQ(mother->boatCount, carried + 1);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_SAILING));
}
}  // namespace
