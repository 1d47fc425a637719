#pragma once
// A clean world for ship tests: empty pools, the built-in tuning values, no flagship, the battle
// screen, a calm wind and a fixed random seed.
#include <gtest/gtest.h>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/wind_field.h"

class ShipTest : public ::testing::Test {
protected:
    ShipTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gPlayerFlagship = nullptr;
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        gStepCounter = 0;
        gFlags = 0;
        gNextScreenInit = nullptr;
        gWindCurrent = WindMap{};
        Rand_Seed(1);
    }
    ~ShipTest() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gFlags = 0;
    }

    static ShipObject* Make(uint32_t shipClass, uint8_t nation = 2) {
        ShipObject* ship = Ship_Create(shipClass, nation);
        EXPECT_NE(ship, nullptr);
        return ship;
    }
};
