/*
 * Gives GUI tests an open display with the demo GUI files loaded and the toolkit's and mouse's
 * globals at their start values, both before and after each test. Poll feeds one scripted mouse
 * state to the headless back-end and runs the real mouse poll.
 */
#include "tests/support/gui_fixture.h"

#include "engine/files/file_library.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_shared_files.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "tools/demo_data.h"

void ResetGuiGlobals() {
    Ui_DestroyAllWindows();
    gUiInputState = UIST_IDLE;
    gUiMouseWindow = nullptr;
    gUiHotElement = nullptr;
    gUiRepeatTime = 0;
    gUiGripX = gUiGripY = 0;
    gTooltipText[0] = '\0';
    gTooltipShowTime = gTooltipHideTime = 0;
    gMouseButtons = 0;
    gMouseEdges = 0;
    gMousePressX = gMousePressY = gMouseRightPressX = gMouseRightPressY = 0;
    gCursorSave = {};
    Input_CursorFlipped();
    Input_SetMouseClip(nullptr);
}

GuiFixture::GuiFixture() {
    // The driver member is constructed before this body runs, so the game folder is already its
    // temporary folder when the files are written there and then loaded.
    DemoData_WriteGuiFiles();
    SystemDesc desc;
    desc.title = "GuiTest";
    Disp_Open(desc);
    Ui_LoadSharedFiles();
    ResetGuiGlobals();
}

GuiFixture::~GuiFixture() { ResetGuiGlobals(); }

bool GuiFixture::Poll(int32_t dx, int32_t dy, int buttons) {
    MouseState state{dx, dy, 0, {}};
    // Bit 0 is the left button and bit 1 the right; a pressed button's state byte is 0x80.
    state.buttons[0] = (buttons & 1) ? 0x80 : 0;
    state.buttons[1] = (buttons & 2) ? 0x80 : 0;
    driver.backend.ScriptMouse(state);
    return Input_PollMouse();
}

void GuiFixture::PollAt(int32_t x, int32_t y, int buttons) {
    // The position is set directly, so the poll passes zero motion so as not to move it again.
    Input_SetMousePos(x, y);
    Poll(0, 0, buttons);
}
