/*
 * Points the game folder at a temporary folder, empties the global town, nation-relation, date,
 * orientation and year tables, restores tuning defaults, rebuilds the good tables and seeds the
 * generator with 1, so each test starts from the same world and the same draws. The three data
 * folders are created empty; tests fill them through writeText.
 */
#pragma once
// A fresh game folder and a fresh world for each economy test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "economy/econ_tables.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/files/game_folder.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "tests/support/temp_folder.h"

class EconFixture : public ::testing::Test {
protected:
    EconFixture() {
        File_SetGameFolder(folder.path());
        gTowns = {};
        gNationRelations = {};
        gPrevNationRelations = {};
        gDate = {};
        gOrientationTable = {};
        gTownYears = {};
        gGovernorYears = {};
        Tune_SetDefaults();
        Econ_BuildGoodTables();
        Rand_Seed(1);
        for (const char* path : {"Data/Econ/TownFilesBin", "Data/Econ/GovernorBin", "Data/Econ/NPCTables"}) {
            File_CreateFolder(path);
        }
    }

    // Stores the text's bytes unchanged under the given path in the temporary folder.
    void writeText(const std::string& path, std::string_view text) const {
        folder.write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }

    TempFolder folder;
};
