/*
 * Checks that creating the battle windows from the pop-up layout sets the screen root, the view
 * element and the named pop-up containers, and that destroying them clears these again. The
 * fixture writes the layout into a temporary game folder before each test and destroys the windows
 * under gUiLock afterwards, even after a failed assertion.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "tests/ships/popup_windows.h"
#include "tests/support/temp_folder.h"

namespace {
// Relative to the game folder; the same path is used to write the layout and to load it.
constexpr const char* kLayoutPath = "gfx/bs/Layout.lay";

class BattleWindowsTest : public ::testing::Test {
protected:
    BattleWindowsTest() {
        File_SetGameFolder(folder.path());
        folder.write(kLayoutPath, PopupWindows_Layout());
    }
    ~BattleWindowsTest() override {
        LockGuard ui(gUiLock);
        Battle_DestroyWindows();
    }

    TempFolder folder;
};
}  // namespace

TEST_F(BattleWindowsTest, TheContainersStandInThePopUpsSlotsUntilTheWindowsGo) {
    LockGuard ui(gUiLock);
    Battle_CreateWindows(kLayoutPath, nullptr);
    ASSERT_NE(gBattleWindows[BW_SCREEN], nullptr);
    EXPECT_EQ(gScreenRootWindow, gBattleWindows[BW_SCREEN]);
    EXPECT_NE(gViewElement, nullptr);
    // Each container is held in gPopupContainers in the order of kPopupContainerNames, while its
    // battle-window slot counted from BW_ACTION_CONTAINER stays null.
    for (size_t i = 0; i < kPopupContainerCount; ++i) {
        ASSERT_NE(gPopupContainers[i], nullptr) << i;
        EXPECT_EQ(std::string(gPopupContainers[i]->name), kPopupContainerNames[i]);
        EXPECT_EQ(gBattleWindows[BW_ACTION_CONTAINER + i], nullptr) << i;
    }
    Battle_DestroyWindows();
    for (UiWindow* container : gPopupContainers) EXPECT_EQ(container, nullptr);
    EXPECT_EQ(gScreenRootWindow, nullptr);
}
