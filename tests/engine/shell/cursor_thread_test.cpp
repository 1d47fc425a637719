// The real main loop and input thread on the headless back-end, on a screen whose step draws
// nothing (as the end of a career does): a pop-up opens and closes under the moving cursor, and
// no presented frame shows a cursor picture but the current one, nor anything of a closed window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/shell/input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_shared_files.h"
#include "engine/ui/ui_windows.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_data.h"

namespace {
constexpr uint8_t kBoxColour = 90;
constexpr uint8_t kPopupColour = 70;
constexpr ClipRect kBoxRect{200, 150, 599, 449};
constexpr ClipRect kPopupRect{0, 0, 119, 89};

UiWindow* gBox = nullptr;
UiWindow* gPopup = nullptr;

ElementTemplate Filler(uint8_t colour) {
    ElementTemplate element;
    element.rect = {0, 0, -1, -1};
    element.kinds.fill(IMG_COLOUR);
    element.images.fill(colour);
    return element;
}

// A box drawn as a backdrop, and a framed pop-up in the top-left corner.
std::vector<uint8_t> BoxAndPopupLayout() {
    LayoutDesc layout;
    layout.elements = {Filler(kBoxColour), Filler(kPopupColour)};
    LayoutWindowRecord box;
    box.name = "Box";
    box.flags = WF_BACKDROP;
    box.rect = kBoxRect;
    box.contentWidth = 392;
    box.contentHeight = 292;
    box.elementCount = 1;
    LayoutWindowRecord popup;
    popup.name = "Popup";
    popup.flags = WF_POPUP;
    popup.rect = kPopupRect;
    popup.contentWidth = 112;
    popup.contentHeight = 82;
    popup.firstElement = 1;
    popup.elementCount = 1;
    layout.windows = {box, popup};
    return Ui_WriteLayout(layout);
}

void StillStep() {}

void StillScreenInit() {
    Sys_SetScreenRoutines(nullptr, StillStep, nullptr);
    gScreenId = SCREEN_END_GAME;
    std::vector<uint8_t> layout = BoxAndPopupLayout();
    gBox = Ui_CreateWindowFromLayout(layout, "Box", nullptr, nullptr, &gBox);
    gPopup = Ui_CreateWindowFromLayout(layout, "Popup", nullptr, nullptr, &gPopup);
    Ui_OpenWindow(gBox, PLACE_LAYOUT);
}

void LoadAndGoToTheStillScreen() {
    Ui_LoadSharedFiles();
    gNextScreenInit = StillScreenInit;
}

bool IsCursorPixel(uint8_t pixel) { return pixel == kDemoCursorColour || pixel == kDemoCursorOutline; }

uint8_t At(const Surface& frame, int32_t x, int32_t y) {
    return frame.memory[static_cast<size_t>(y) * frame.pitch + x];
}

// Empty when the cursor's pixels in the frame all lie within one cursor picture's box.
std::string CursorLeftovers(const Surface& frame) {
    ClipRect seen{frame.width, frame.height, -1, -1};
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            if (!IsCursorPixel(At(frame, x, y))) continue;
            seen = {std::min(seen.left, x), std::min(seen.top, y), std::max(seen.right, x), std::max(seen.bottom, y)};
        }
    }
    if (seen.right < 0 || (seen.right - seen.left < kDemoCursorWidth && seen.bottom - seen.top < kDemoCursorHeight))
        return {};
    return "cursor pixels from " + std::to_string(seen.left) + "," + std::to_string(seen.top) + " to " +
           std::to_string(seen.right) + "," + std::to_string(seen.bottom);
}

class CursorLeftoverThreadTest : public ::testing::Test {
protected:
    CursorLeftoverThreadTest() {
        DemoData_WriteGuiFiles();
        gGameHooks.startupLoad = LoadAndGoToTheStillScreen;
        driver.backend.onPresent = [this](uint64_t frame, const Surface& front, const Palette&) {
            std::string leftovers = CursorLeftovers(front);
            if (!leftovers.empty()) faults.push_back("frame " + std::to_string(frame) + ": " + leftovers);
        };
    }
    ~CursorLeftoverThreadTest() override { driver.backend.onPresent = nullptr; }

    bool RunUntil(const std::function<bool()>& condition) {
        return driver.RunUntil(condition, std::chrono::seconds(2));
    }

    // Moves the pointer by (dx, dy) device units (two pixels each) and shows a few frames there.
    void MoveBy(int32_t dx, int32_t dy) {
        int32_t x = gMouseX + 2 * dx;
        int32_t y = gMouseY + 2 * dy;
        driver.backend.ScriptMouse({dx, dy, 0, {}});
        ASSERT_TRUE(RunUntil([x, y] { return gMouseX.load() == x && gMouseY.load() == y; })) << x << "," << y;
        driver.RunFrames(3);
    }

    HeadlessDriver driver;
    std::vector<std::string> faults;  // written by the main loop, which runs on this thread
};

TEST_F(CursorLeftoverThreadTest, WindowsOpeningAndClosingUnderTheCursorLeaveNothingBehind) {
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_END_GAME; }));
    ASSERT_NE(gPopup, nullptr);
    driver.RunFrames(3);
    MoveBy(-120, 110);  // from the box's middle to (160, 520), on the black below it
    MoveBy(-50, -240);  // to (60, 40), where the pop-up opens
    Ui_OpenWindow(gPopup, PLACE_LAYOUT);
    driver.RunFrames(3);
    MoveBy(10, 5);
    Ui_CloseWindow(gPopup);
    driver.RunFrames(3);
    MoveBy(120, 100);  // into the box
    MoveBy(150, 140);  // out below it, at (620, 530)
    Surface frame = driver.backend.LastFrame();
    EXPECT_TRUE(faults.empty()) << faults.size() << " frames, the first: " << faults.front();
    for (int32_t y = kPopupRect.top; y <= kPopupRect.bottom; ++y)
        for (int32_t x = kPopupRect.left; x <= kPopupRect.right; ++x)
            ASSERT_EQ(At(frame, x, y), 0) << "the closed pop-up's place at " << x << "," << y;
    EXPECT_EQ(At(frame, 400, 300), kBoxColour);
    EXPECT_TRUE(IsCursorPixel(At(frame, gMouseX, gMouseY + kDemoCursorHeight - 1)));
}
}  // namespace
