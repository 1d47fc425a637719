// A fleet sailing under the wind of a winds file, through the per-frame object walk, on each of
// the three scales.
#include <gtest/gtest.h>

#include <array>

#include "engine/files/game_folder.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/world_hooks.h"
#include "ships/fleet_ring.h"
#include "ships/ship_motion.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Heading value the winds file and the fleet both use; a uint8_t heading plus 128 is half the
// 256-step circle away, which gives the beating ship its opposite course.
constexpr uint8_t kEast = 64;
// Every ship starts at this x, so each ship's progress is measured as its distance from kStart.
constexpr int32_t kStart = 100'000'000;
constexpr int32_t kFar = 200'000'000;

// Each ship sails toward a point far along its own heading.
bool SailOn(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    MathPoint goal{};
    // The goal is recomputed every frame from the current position and heading, so it stays kFar /
    // 2 ahead and the ship never turns toward it.
    Math_PolarOffset(object->x, object->y, object->heading, kFar / 2, &goal.x, &goal.y);
    // The screen id picks the scale's own motion routine, so one test body covers chart, sailing
    // and battle movement.
    switch (gScreenId.load()) {
        case SCREEN_SEA_MAP: Ship_MoveOnMap(ship, goal); break;
        case SCREEN_SAILING: Ship_MoveOnSailing(ship, goal, false); break;
        default: Ship_SteerInBattle(ship, goal, false); break;
    }
    return true;
}

class FleetVoyageTest : public ShipTest, public ::testing::WithParamInterface<std::array<uint32_t, 2>> {
protected:
    void SetUp() override {
        // The game folder must be set first, because the data folder and the winds file are
        // created relative to it.
        File_SetGameFolder(folder.path());
        File_CreateFolder("data");
        // A steady easterly-blowing wind of strength 96 everywhere.
        ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, kEast));
        Wind_LoadMaps(6);
        Wind_StartMonth(6);
        Render_ResetLists();
        // Deep water everywhere (battle ships read it from their ground cell, set below).
        gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 12; };
        // The parameter pair holds the screen id and the scene mode that goes with that scale.
        gScreenId = GetParam()[0];
        gSceneMode = static_cast<uint8_t>(GetParam()[1]);
    }

    // Places a ship on a straight course: its wanted heading matches its heading, it has sailors,
    // and it starts at full speed. The y offset separates it from the other ships.
    ShipObject* Sailing(uint32_t shipClass, int32_t y, uint8_t heading) {
        ShipObject* ship = Make(shipClass, 2);
        WorldObject* object = Ship_Object(ship);
        object->x = kStart;
        object->y = kStart + y;
        object->heading = heading;
        object->flags |= OF_MOVING | OF_NEAR;
        object->update = SailOn;
        ship->wantedHeading = heading;
        Ship_AddSailors(ship, 60);
        ship->currentSpeed = 255;
        Ship_FinishPlacement(ship);
        // The ground cell is written after placement is finished, giving battle-scale ships deep
        // water at their own position.
        object->terrainCode = 12;
        return ship;
    }

    // Restores the default hooks so the deep-water lambda does not carry into other tests.
    void TearDown() override { gRuntimeHooks = RuntimeHooks{}; }

    TempFolder folder;
};

TEST_P(FleetVoyageTest, FleetRunsBeforeTheWindFasterThanItBeatsAgainstIt) {
    // Three classes sail in one fleet, 8000 apart in y. A fourth galleon sails alone on the
    // opposite course, against the wind.
    ShipObject* leader = Sailing(CLASS_GALLEON, 0, kEast);
    ShipObject* second = Sailing(CLASS_BRIG, 8000, kEast);
    ShipObject* third = Sailing(CLASS_SLOOP, 16000, kEast);
    Fleet_Join(second, leader);
    Fleet_Join(third, leader);
    ShipObject* beating = Sailing(CLASS_GALLEON, -8000, kEast + 128);
    for (int frame = 0; frame < 64; ++frame) {
        // The step counter advances with each frame, and the render lists are emptied before each
        // object walk.
        gStepCounter = static_cast<uint64_t>(frame);
        Render_ResetLists();
        Obj_UpdateAll();
    }
    // The beating ship heads west, so its headway is kStart minus its x. It must still be
    // positive, which shows it moved against the wind.
    const int32_t beaten = kStart - beating->header.x;
    EXPECT_GT(beaten, 0);
    for (ShipObject* ship : {leader, second, third}) {
        // Even the slowest member, the sloop, must gain more eastward ground than the lone ship.
        // It must also read the file's wind, within 1 on strength, and hold its heading.
        EXPECT_GT(ship->header.x - kStart, beaten) << int{ship->shipClass};
        EXPECT_EQ(ship->windDirection, kEast);
        EXPECT_NEAR(ship->windStrength, 96, 1);
        EXPECT_EQ(ship->header.heading, kEast);
    }
    // The count of 3 is the leader plus the two ships that joined it.
    EXPECT_EQ(leader->memberCount, 3);
}

// One instance per scale, each paired with its own scene mode of 1, 2 or 3.
INSTANTIATE_TEST_SUITE_P(Scales, FleetVoyageTest,
                         ::testing::Values(std::array<uint32_t, 2>{SCREEN_SEA_MAP, 1},
                                           std::array<uint32_t, 2>{SCREEN_SAILING, 2},
                                           std::array<uint32_t, 2>{SCREEN_BATTLE, 3}));
}  // namespace
