/*
 * Tests the port's time-skip window by sending events straight to Port_TimeSkipHandler. The
 * fixture builds a root window and an active panel with stub handlers, and a skip window whose
 * three choice elements have ids 1 to 3. Opening the window labels the choices, clears any earlier
 * selection and takes both stub handlers away. Activating a choice sets a wait of 1, 4 or 7 days
 * once and sets gSceneMode to 1. A close request sets the wait back to 0, gives the saved handlers
 * back and closes the window, and a second opening does not replace what the first one saved.
 */
#include <array>

#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/port_time.h"
#include "runtime/clock.h"
#include "runtime/port_save_state.h"
#include "tests/support/gui_fixture.h"

namespace {
// Stub handlers that only need distinct addresses: the tests check that they are nulled on opening
// and come back on the close request.
int SideBar(UiEvent*) { return 0; }
int Panel(UiEvent*) { return 0; }

class TimeSkipTest : public GuiFixture {
protected:
    TimeSkipTest() {
        gPortState = PortState{};
        gSceneMode = 0;
        WindowTemplate plain;
        plain.rect = {0, 0, 99, 99};
        plain.handler = SideBar;
        gScreenRootWindow = Ui_CreateWindow(&plain, &gScreenRootWindow);
        plain.handler = Panel;
        gActivePanel = Ui_CreateWindow(&plain, nullptr);
        // Three choice rows 20 pixels apart with ids 1 to 3, the ids the handler's elements are
        // looked up by.
        for (int32_t n = 0; n < 3; ++n) {
            choices_[static_cast<size_t>(n)].id = n + 1;
            choices_[static_cast<size_t>(n)].rect = {0, n * 20, 99, n * 20 + 19};
        }
        WindowTemplate skip;
        skip.rect = {200, 200, 399, 299};
        skip.flags = static_cast<uint32_t>(WF_TITLE) | static_cast<uint32_t>(UIEV_CLOSE_REQUEST);
        skip.handler = Port_TimeSkipHandler;
        skip.models = choices_.data();
        skip.modelCount = 3;
        window_ = Ui_CreateWindow(&skip, nullptr);
        Ui_OpenWindow(window_, PLACE_LAYOUT);
    }
    ~TimeSkipTest() override {
        Ui_DestroyAllWindows();
        gScreenRootWindow = nullptr;
        gActivePanel = nullptr;
        gSceneMode = 0;
    }

    void Send(int32_t code, int32_t id = 0) {
        UiEvent event;
        event.code = code;
        event.window = window_;
        // Opening and close requests carry no element, so id 0 sends a null element and only
        // activations name a choice.
        event.element = id ? Ui_FindWindowElement(window_, id) : nullptr;
        Port_TimeSkipHandler(&event);
    }
    // EF_STATE2 marks the chosen element; the lookup is dereferenced, so only ids 1 to 3 may be
    // passed.
    bool Selected(int32_t id) const { return (Ui_FindWindowElement(window_, id)->flags & EF_STATE2) != 0; }
    static uint8_t WaitDays() { return gPortState.waitDays; }

    std::array<UiElement, 3> choices_{};
    UiWindow* window_ = nullptr;
};

TEST_F(TimeSkipTest, OpeningLabelsTheChoicesAndTakesTheScreensInput) {
    // Choice 2 is pre-selected so that the opening can be seen to clear an earlier selection.
    Ui_SetState2(Ui_FindWindowElement(window_, 2));
    Send(UIEV_OPENED);
    EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(window_, 1)), "Attendre 1 jour");
    EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(window_, 2)), "Attendre 4 jours");
    EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(window_, 3)), "Attendre 1 semaine");
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(gScreenRootWindow->handler, nullptr);
    EXPECT_EQ(gActivePanel->handler, nullptr);
}

TEST_F(TimeSkipTest, AChoiceSetsTheWaitAndLetsTimeRunOnce) {
    Send(UIEV_OPENED);
    struct Case {
        int32_t id;
        uint8_t days;
    };
    for (const Case c : {Case{1, 1}, Case{2, 4}, Case{3, 7}}) {
        // Cleared each round so that the expected 1 proves this activation set it.
        gSceneMode = 0;
        Send(UIEV_ACTIVATED, c.id);
        EXPECT_EQ(WaitDays(), c.days) << c.id;
        EXPECT_TRUE(Selected(c.id));
        EXPECT_EQ(gSceneMode, 1);
        // The wait is changed to 2 behind the handler's back; activating the same choice again
        // must leave it at 2.
        gPortState.waitDays = 2;
        Send(UIEV_ACTIVATED, c.id);
        EXPECT_EQ(WaitDays(), 2) << "a choice already selected does nothing";
    }
}

TEST_F(TimeSkipTest, CloseRequestEndsTheWaitAndGivesTheHandlersBack) {
    Send(UIEV_OPENED);
    Send(UIEV_OPENED);  // opened again while open: what it took the first time is kept
    Send(UIEV_ACTIVATED, 3);
    Send(UIEV_CLOSE_REQUEST);
    EXPECT_EQ(WaitDays(), 0);
    EXPECT_EQ(gScreenRootWindow->handler, SideBar);
    EXPECT_EQ(gActivePanel->handler, Panel);
    EXPECT_FALSE(window_->flags & WF_OPEN);
}
}  // namespace
