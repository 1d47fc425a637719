#pragma once
// A new game's world of the demo's snapshot year, made on the demo folder the suite writes once.
#include <gtest/gtest.h>

#include "economy/world_setup.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ship_create.h"
#include "tests/tools/demo_folder_suite.h"
#include "tools/demo_economy.h"

class DemoWorld : public DemoFolderSuite {
protected:
    void SetUp() override {
        DemoFolderSuite::SetUp();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Obj_DestroyAll();
        gDate = CampaignDate{kDemoSnapshotYear, 0, 0, 1, 0, 0, 0};
        Town_LoadMapTables();
        ASSERT_EQ(Econ_SetupNewWorld(), 1);
    }
    void TearDown() override {
        Obj_DestroyAll();
        Econ_FreeWorld();
        gDate = {};
    }
};
