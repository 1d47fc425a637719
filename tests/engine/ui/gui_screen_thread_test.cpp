// The real main loop and input thread on the headless back-end: a window built from a layout
// over the start-up screen, the software cursor following scripted mouse motion in the presented
// frames, and a press reaching the window's handler on the input thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_shared_files.h"
#include "frontend/menu_screen.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_data.h"

namespace {
// The handler counts activations of this id only, and every image slot of the button is filled
// with this palette index so that its pixels can be found in a presented frame.
constexpr int32_t kButtonId = 3;
constexpr uint8_t kButtonColour = 77;

int gActivations = 0;  // under gUiLock

// Runs as the window's handler on the input thread while the test thread reads the count, which
// the test does only while holding gUiLock; it returns 0 for every event.
int CountActivations(UiEvent* event) {
    if (event->code == UIEV_ACTIVATED && event->element && event->element->id == kButtonId) ++gActivations;
    return 0;
}

// Installed by the fixture as the start-up load hook: the shared UI files load first, then the
// menu screen becomes the next screen to initialise.
void LoadAndGoToTheMenu() {
    Ui_LoadSharedFiles();
    gNextScreenInit = Menu_ScreenInit;
}

// One clickable 50 x 20 button in a titled window, written into the bytes that
// Ui_CreateWindowFromLayout reads back by the name "Demo".
std::vector<uint8_t> DemoLayout() {
    LayoutDesc layout;
    ElementTemplate button;
    button.id = kButtonId;
    button.rect = {10, 10, 59, 29};
    button.flags = EF_CLICKABLE;
    button.kinds.fill(IMG_COLOUR);
    button.images.fill(kButtonColour);
    layout.elements.push_back(button);
    LayoutWindowRecord window;
    window.name = "Demo";
    window.title = "Démo";
    window.flags = WF_TITLE;
    window.rect = {100, 100, 299, 199};
    window.contentWidth = 192;
    window.contentHeight = 78;
    window.elementCount = 1;
    layout.windows.push_back(window);
    return Ui_WriteLayout(layout);
}

class GuiScreenThreadTest : public ::testing::Test {
protected:
    // gActivations and gGameHooks are globals, so they are reset here before the driver starts.
    GuiScreenThreadTest() {
        DemoData_WriteGuiFiles();
        gActivations = 0;
        driver.backend.onPresent = nullptr;
        gGameHooks.startupLoad = LoadAndGoToTheMenu;
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return driver.RunUntil(condition, std::chrono::seconds(2));
    }

    static uint8_t At(const Surface& frame, int32_t x, int32_t y) {
        return frame.memory[static_cast<size_t>(y) * frame.pitch + x];
    }

    HeadlessDriver driver;
};

TEST_F(GuiScreenThreadTest, LayoutWindowShowsAndTheCursorFollowsTheMouse) {
    ASSERT_TRUE(driver.Start());
    driver.RunFrames(2);
    std::vector<uint8_t> layout = DemoLayout();
    UiWindow* window = Ui_CreateWindowFromLayout(layout, "Demo", CountActivations, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    Ui_OpenWindow(window, PLACE_LAYOUT);
    ASSERT_EQ(gMouseX.load(), 400);

    // Scripted motion moves the pointer two pixels per unit, as these numbers show: 400 + 2 x 50 =
    // 500, so y started at 350 - 2 x 25 = 300.
    driver.backend.ScriptMouse({50, 25, 0, {}});
    ASSERT_TRUE(RunUntil([] { return gMouseX.load() == 500 && gMouseY.load() == 350; }));
    driver.RunFrames(1);
    Surface frame = driver.backend.LastFrame();
    for (int32_t x = 500; x < 500 + kDemoCursorWidth; ++x) EXPECT_EQ(At(frame, x, 361), kDemoCursorOutline) << x;
    EXPECT_EQ(At(frame, 501, 355), kDemoCursorColour);
    EXPECT_EQ(At(frame, 400, 311), 0) << "nothing left where the cursor was";
    // The button: client area (4, 18) of the window at (100, 100), then (10, 10) inside it.
    EXPECT_EQ(At(frame, 114, 128), kButtonColour);
    EXPECT_EQ(At(frame, 163, 147), kButtonColour);
    EXPECT_NE(At(frame, 164, 147), kButtonColour);

    // From (500, 350): 500 - 2 x 185 = 130 and 350 - 2 x 107 = 136, a point inside the button.
    driver.backend.ScriptMouse({-185, -107, 0, {}});
    ASSERT_TRUE(RunUntil([] { return gMouseX.load() == 130 && gMouseY.load() == 136; }));
    // Button 0 goes down with no motion; the handler runs on the input thread, so the test polls
    // the count under gUiLock until it reaches 1.
    driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
    EXPECT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return gActivations == 1;
    }));
    // The release must not count a second activation: once the button state reads 0, the count is
    // still 1.
    driver.backend.ScriptMouse({0, 0, 0, {}});
    EXPECT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
    LockGuard lock(gUiLock);
    EXPECT_EQ(gActivations, 1);
}
}  // namespace
