#pragma once
// A test suite over the whole demo folder, written once for the suite by its own writer into a
// folder of its own: the files must come through that writer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_game_folder.h"

class DemoFolderSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>();
        File_SetGameFolder(folder->path().string());
        File_Init();
        written = DemoFolder_WriteAll();
    }
    static void TearDownTestSuite() {
        File_Shutdown();
        folder.reset();
    }
    void SetUp() override { ASSERT_TRUE(written); }

    static inline std::unique_ptr<TempFolder> folder;
    static inline bool written = false;
};
