/*
 * Tests Disp_Open and what it leaves behind on the headless back-end. Each test builds its request
 * with GameRequest, and the fixture's destructor calls Disp_Close, so the next test starts with no
 * display and no held instance lock. The tests check the flip chain's size, the single-instance
 * lock, the desktop fallback for a zero width, the rebuild after a surface is lost, and how
 * Disp_Flip swaps front and back.
 */
#include "engine/shell/display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/shell/input.h"
#include "tests/support/headless_driver.h"

namespace {
// Only the title is set, so the SystemDesc defaults decide the size and the back-buffer count.
SystemDesc GameRequest() {
    SystemDesc desc;
    desc.title = kProgramTitle;
    return desc;
}

class DisplayTest : public ::testing::Test {
protected:
    // The destructor runs after every test, even one that failed an assertion, so the lock is
    // always released before the next open.
    ~DisplayTest() override { Disp_Close(); }
    HeadlessDriver driver;
};
}  // namespace

TEST_F(DisplayTest, OpensAnEightHundredBySixHundredFlipChainOnABlackPalette) {
    ASSERT_EQ(Disp_Open(GameRequest()), 0);
    ASSERT_NE(gDisplay, nullptr);
    EXPECT_EQ(driver.backend.WindowTitle(), "Marebrune");
    ASSERT_NE(gPrimarySurface, nullptr);
    ASSERT_NE(gBackBuffer, nullptr);
    EXPECT_EQ(gPrimarySurface->width, 800);
    EXPECT_EQ(gBackBuffer->height, 600);
    EXPECT_EQ(gDisplay->screenRect.right, 799);
    EXPECT_EQ(gDisplay->screenRect.bottom, 599);
    // Opening alone leaves the video thread field at -1 and puts the pointer at 400,300, the
    // middle of 800 by 600.
    EXPECT_EQ(gDisplay->videoThread, -1);
    EXPECT_EQ(gMouseX.load(), 400);
    EXPECT_EQ(gMouseY.load(), 300);
    // Or-ing the four fields checks that every field of every entry is zero in one comparison.
    for (const PaletteEntry& e : gDisplay->palette) EXPECT_EQ(e.red | e.green | e.blue | e.flags, 0);
}

TEST_F(DisplayTest, ASecondOpenReplacesTheFirstDisplay) {
    ASSERT_EQ(Disp_Open(GameRequest()), 0);
    ASSERT_EQ(Disp_Open(GameRequest()), 0) << "the lock of the first display was released";
    EXPECT_NE(gDisplay, nullptr);
    EXPECT_EQ(gPrimarySurface, gDisplay->primary);
}

TEST_F(DisplayTest, ASecondCopyIsToldTheGameIsAlreadyRunning) {
    std::optional<std::filesystem::path> lockPath = File_ResolvePath("MarebruneWindowClass.lock");
    ASSERT_TRUE(lockPath);
    // Holding an exclusive, non-blocking flock on the lock file from this process makes Disp_Open
    // see a copy already running.
    int fd = open(lockPath->c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(Disp_Open(GameRequest()), DISP_OPEN_FAILED);
    EXPECT_EQ(gDisplay, nullptr);
    auto messages = driver.backend.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Marebrune is already running on this computer.");
    EXPECT_EQ(messages[0].caption, "Information");

    // Closing the descriptor releases the flock before the request that allows a second instance
    // is tried.
    close(fd);
    SystemDesc allowed = GameRequest();
    allowed.options = SYSDESC_ALLOW_SECOND_INSTANCE;
    EXPECT_EQ(Disp_Open(allowed), 0);
}

TEST_F(DisplayTest, AGameFolderWithoutRoomForTheLockFileDoesNotPassForASecondCopy) {
    // A one-byte file is named as the game folder, so no lock file can be made under it; Disp_Open
    // must still open and show no message.
    driver.folder.write("not-a-folder", {1});
    File_SetGameFolder(driver.folder.path() / "not-a-folder");
    EXPECT_EQ(Disp_Open(GameRequest()), 0);
    EXPECT_TRUE(driver.backend.Messages().empty());
}

TEST_F(DisplayTest, ASizelessRequestTakesTheDesktopAndAPlainPrimary) {
    SystemDesc desc = GameRequest();
    // A zero width takes the desktop size, 1024 by 768 here, and zero back buffers leave
    // gBackBuffer null beside a plain primary.
    desc.width = 0;
    desc.backBufferCount = 0;
    ASSERT_EQ(Disp_Open(desc), 0);
    EXPECT_EQ(gDisplay->width, 1024);
    EXPECT_EQ(gDisplay->height, 768);
    EXPECT_NE(gPrimarySurface, nullptr);
    EXPECT_EQ(gBackBuffer, nullptr);
}

TEST_F(DisplayTest, RestoringLostSurfacesRebuildsTheChainFromTheCurrentPalette) {
    ASSERT_EQ(Disp_Open(GameRequest()), 0);
    // The counter is static because the captureless lambda given to gScreenRestore cannot capture
    // a local.
    static int restored;
    restored = 0;
    gScreenRestore = [] { ++restored; };
    gCurrentPalette[7] = {1, 2, 3, 0};
    Surface_MarkLost(gPrimarySurface);
    EXPECT_EQ(Disp_Flip(), SURFACE_LOST);

    // The restore must clear the lost flag, copy gCurrentPalette into the display palette (entry
    // 7's blue of 3) and call gScreenRestore exactly once.
    Disp_RestoreSurfaces();
    EXPECT_FALSE(gPrimarySurface->lost);
    EXPECT_EQ(gDisplay->palette[7].blue, 3);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(Disp_Flip(), SURFACE_OK);
}

TEST_F(DisplayTest, FlipShowsTheBackBufferThroughTheDisplayPalette) {
    ASSERT_EQ(Disp_Open(GameRequest()), 0);
    Surface_ColourFill(gBackBuffer, 0, 0, 800, 600, 9);
    Palette palette{};
    palette[9] = {200, 100, 50, 0};
    Disp_SetPalette(palette);
    ASSERT_EQ(Disp_Flip(), SURFACE_OK);
    Surface shown = driver.backend.LastFrame();
    EXPECT_EQ(shown.memory[0], 9);
    EXPECT_EQ(driver.backend.LastPalette()[9].red, 200);
    // The flip swaps the buffers, so the back buffer is now the old front, which was never filled
    // and is still zero.
    EXPECT_EQ(gBackBuffer->memory[0], 0) << "the old front became the back buffer";
}
