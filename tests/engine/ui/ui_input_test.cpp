/*
 * Drives the UI input state machine one mouse poll at a time and checks its state, the windows'
 * geometry and the events that handlers receive. Create adds kAllEvents to a window's flags and,
 * unless told otherwise, RecordEvent as its handler, then opens it; Button hangs a clickable
 * element in a window's client area. Poll's last argument is the button state, and Recorded,
 * CountEvents and driver.clock let a test read events and move time. Motion given to Poll counts
 * twice: Poll(10, 5) moves a window dragged from (100, 100) to (120, 110).
 */
#include "engine/ui/ui_input.h"

#include <gtest/gtest.h>

#include "engine/shell/input.h"
#include "engine/ui/ui_tooltip.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
class StateMachineTest : public GuiFixture {
protected:
    StateMachineTest() { Recorded().clear(); }

    UiWindow* Create(uint32_t flags, ClipRect rect, bool handler = true, int32_t cw = 192, int32_t ch = 192) {
        WindowTemplate t = MakeTemplate(flags | kAllEvents, rect, cw, ch);
        if (handler) t.handler = RecordEvent;
        UiWindow* w = Ui_CreateWindow(&t, nullptr);
        return Ui_OpenWindow(w, PLACE_UNCHANGED);
    }
    // A clickable element filling (rect) of the window's client area.
    static UiElement* Button(UiWindow* w, ClipRect rect, uint32_t flags = EF_CLICKABLE) {
        UiElement* e = Ui_NewChild(Ui_FindWindowElement(w, UIID_CLIENT));
        e->rect = rect;
        e->flags = flags;
        return e;
    }
};

TEST_F(StateMachineTest, HeldArrowScrollsAtOnceAndThenEveryTwoHundredMilliseconds) {
    UiWindow* w = Create(WF_VSCROLL, {100, 100, 299, 299}, true, 180, 1000);
    ClipRect down;
    ASSERT_TRUE(Ui_ElementRectById(w, UIID_VSCROLL_DOWN, &down));
    // A press on the down arrow scrolls by 20 at once.
    PollAt(down.left + 3, down.bottom - 3, 1);
    EXPECT_EQ(w->visible.top, 20);
    struct Step {
        uint32_t advance;
        int32_t top;
    };
    // Counted from the press: at 199 ms nothing repeats, at 200 the first repeat brings the top to
    // 40, at 300 nothing, at 400 the second repeat reaches 60.
    for (Step s : {Step{199, 20}, Step{1, 40}, Step{100, 40}, Step{100, 60}}) {
        driver.clock.Advance(s.advance);
        Poll(0, 0, 1);
        EXPECT_EQ(w->visible.top, s.top);
    }
    // Once the button is released, a further second of time scrolls no more.
    Poll(0, 0, 0);
    driver.clock.Advance(1000);
    Poll(0, 0, 0);
    EXPECT_EQ(w->visible.top, 60);
}

TEST_F(StateMachineTest, PressOutsideAnOpenPopupOnlyClosesIt) {
    UiWindow* main = Create(0, {0, 0, 399, 399});
    UiElement* button = Button(main, {0, 0, 49, 49});
    UiWindow* popup = Create(WF_POPUP, {500, 0, 599, 99});
    UiElement* item = Button(popup, {0, 0, 49, 49});
    // A press inside the pop-up activates its item and leaves the pop-up open.
    PollAt(510, 10, 1);
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, item), 1);
    EXPECT_TRUE(popup->flags & WF_OPEN) << "a press inside the pop-up leaves it open";
    Poll(0, 0, 0);
    // A fresh press over the main window's button closes the pop-up and activates nothing.
    PollAt(10, 10, 1);
    EXPECT_FALSE(popup->flags & WF_OPEN);
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, button), 0) << "the press only closed the pop-up";
    Poll(0, 0, 0);
    // Only the next press, after a release, reaches the button.
    Poll(0, 0, 1);
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, button), 1);
}

TEST_F(StateMachineTest, HoldElementShowsHeldOnlyUnderTheMouseAndReleasesOverItself) {
    UiWindow* w = Create(0, {0, 0, 399, 399});
    UiElement* hold = Button(w, {0, 0, 49, 49}, EF_CLICKABLE | EF_HOLD | EF_HOVER_HIGHLIGHT);
    // Hovering without a press shows the highlight state EF_STATE1.
    PollAt(10, 10, 0);
    EXPECT_TRUE(hold->flags & EF_STATE1);
    // Pressing enters UIST_HOLD and swaps the highlight for the held state EF_STATE2 alone.
    Poll(0, 0, 1);
    EXPECT_EQ(gUiInputState, UIST_HOLD);
    EXPECT_EQ(hold->flags & (EF_STATE1 | EF_STATE2), EF_STATE2);
    // x = 10 + 2 x 50 = 110 is off the 0 to 49 button, so the held look clears while the hold goes
    // on.
    Poll(50, 0, 1);
    EXPECT_FALSE(hold->flags & EF_STATE2);
    Poll(-50, 0, 1);
    EXPECT_TRUE(hold->flags & EF_STATE2) << "back over it, held again";
    Poll(50, 0, 1);
    // Releasing away from the element sends no release event, only one leave, and returns to idle.
    Poll(0, 0, 0);
    EXPECT_EQ(CountEvents(UIEV_RELEASED), 0) << "released outside: no release";
    EXPECT_EQ(CountEvents(UIEV_ELEMENT_LEAVE, hold), 1);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    PollAt(10, 10, 0);
    Poll(0, 0, 1);
    Poll(0, 0, 0);
    // A press and release over the element do send the release.
    EXPECT_EQ(CountEvents(UIEV_RELEASED, hold), 1);
}

TEST_F(StateMachineTest, AClickWhosePressAndReleaseComeBetweenTwoPollsIsAClick) {
    UiWindow* w = Create(0, {0, 0, 399, 399});
    UiElement* button = Button(w, {0, 0, 49, 49}, EF_CLICKABLE | EF_HOLD);
    PollAt(10, 10, 0);
    MouseState press{};
    press.buttons[0] = 0x80;
    driver.backend.ScriptMouse(press);
    // Press and release are both queued before a single poll; the first poll activates and the
    // second delivers the release and returns to idle, so neither edge is lost.
    driver.backend.ScriptMouse({});
    Input_PollMouse();
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, button), 1);
    Input_PollMouse();
    EXPECT_EQ(CountEvents(UIEV_RELEASED, button), 1);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
}

TEST_F(StateMachineTest, DraggedWindowKeptOnScreenStopsAtTheRightEdge) {
    UiWindow* w = Create(WF_TITLE | WF_DRAGGABLE | WF_KEEP_ON_SCREEN, {100, 100, 299, 199});
    PollAt(150, 105, 1);
    EXPECT_EQ(gUiInputState, UIST_DRAG_WINDOW);
    // Ten moves of 100 pixels would carry the 200-pixel-wide window far off screen; it stops with
    // its right edge at 800 and its left at 601.
    for (int i = 0; i < 10; ++i) Poll(50, 0, 1);
    EXPECT_EQ(w->rect.right, 800);
    EXPECT_EQ(w->rect.left, 601);
    Poll(0, 0, 0);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    ClipRect clip;
    Input_GetMouseClip(&clip);
    EXPECT_EQ(clip.right, 799) << "the whole screen again";
}

TEST_F(StateMachineTest, CornerDragResizesTheWindowAndItsVisiblePart) {
    UiWindow* w = Create(WF_RESIZE_X | WF_RESIZE_Y | WF_VSCROLL | WF_HSCROLL, {100, 100, 299, 299}, true, 400, 400);
    ASSERT_EQ(w->visible.right, 177);
    // (295, 295) lands on the bottom-right resize corner.
    PollAt(295, 295, 1);
    ASSERT_EQ(gUiInputState, UIST_RESIZE);
    ClipRect clip;
    Input_GetMouseClip(&clip);
    EXPECT_EQ(clip.left, 116) << "the minimum width";
    EXPECT_EQ(clip.right, 518) << "the size that shows the whole content";
    // Moves of 2 x 50 and 2 x 25 take the corner to (399, 349); the window grows from 200 to 300
    // wide and its visible part grows with it, right from 177 to 277 and bottom to 227, still
    // starting at 0.
    Poll(50, 25, 1);
    EXPECT_EQ(w->rect.right, 399);
    EXPECT_EQ(w->rect.bottom, 349);
    EXPECT_EQ(w->width, 300);
    EXPECT_EQ(w->visible.left, 0);
    EXPECT_EQ(w->visible.right, 277);
    EXPECT_EQ(w->visible.bottom, 227);
    Poll(0, 0, 0);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    // The whole drag sends one resize event, naming the corner gadget.
    ASSERT_EQ(CountEvents(UIEV_RESIZED), 1);
    EXPECT_EQ(Recorded().back().element->id, UIID_RESIZE_BOTTOM_RIGHT);
}

TEST_F(StateMachineTest, EdgeOfAWindowThatCannotResizeDragsIt) {
    UiWindow* w = Create(WF_DRAGGABLE, {100, 100, 299, 299});
    // A press on the right edge of a window that cannot resize starts a window drag.
    PollAt(298, 200, 1);
    EXPECT_EQ(gUiInputState, UIST_DRAG_WINDOW);
    Poll(10, 5, 1);
    EXPECT_EQ(w->rect.left, 120);
    EXPECT_EQ(w->rect.top, 110);
}

TEST_F(StateMachineTest, DraggingTheScrollThumbScrollsInProportion) {
    UiWindow* w = Create(WF_VSCROLL, {100, 100, 299, 299}, true, 180, 1000);
    ClipRect thumb;
    ASSERT_TRUE(Ui_ElementRectById(w, UIID_VSCROLL_THUMB, &thumb));
    // With the content top at 0 the thumb spans rows 132 to 157.
    ASSERT_EQ(thumb.top, 132);
    ASSERT_EQ(thumb.bottom, 157);
    PollAt(290, 140, 1);
    ASSERT_EQ(gUiInputState, UIST_DRAG_THUMB);
    // The pointer moves 2 x 5 = 10 rows, from 140 to 150, and the content top follows the thumb's
    // place in the channel, scaled by content height over channel length.
    Poll(0, 5, 1);
    // (150 - grip 8 - channel top 132) x 1000 / 136.
    EXPECT_EQ(w->visible.top, 73);
    // The bottom stays 191 rows below the new top, so the visible height is kept.
    EXPECT_EQ(w->visible.bottom, 264);
    ASSERT_TRUE(Ui_ElementRectById(w, UIID_VSCROLL_THUMB, &thumb));
    EXPECT_EQ(thumb.top, 142);
    Poll(0, 500, 1);
    EXPECT_EQ(w->visible.bottom, 999) << "held at the end of the content";
    Poll(0, 0, 0);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
}

// The second pop-up, which the first pop-up's close handler destroys; Ui_CreateWindow gets this
// variable's address, and the test expects it to read nullptr once that window is gone.
UiWindow* gDoomedPopup = nullptr;

// Returns 0 for every event; only UIEV_CLOSED, while a pop-up is still set, destroys it.
int DestroyTheOtherPopupWhenClosed(UiEvent* event) {
    if (event->code == UIEV_CLOSED && gDoomedPopup) Ui_DestroyWindow(gDoomedPopup);
    return 0;
}

TEST_F(StateMachineTest, ClosingPopupsSurvivesAHandlerThatDestroysAnotherOne) {
    UiWindow* first = Create(WF_POPUP, {0, 0, 99, 99});
    first->handler = DestroyTheOtherPopupWhenClosed;
    WindowTemplate t = MakeTemplate(WF_POPUP, {200, 0, 299, 99}, 50, 50);
    gDoomedPopup = Ui_OpenWindow(Ui_CreateWindow(&t, &gDoomedPopup), PLACE_UNCHANGED);
    // The second pop-up would be closed after the first, but the first one's handler destroys it
    // before then, and the closing loop must cope.
    ASSERT_EQ(gUiWindowRing->prev, gDoomedPopup) << "closed after the first one";
    EXPECT_TRUE(Ui_ClosePopups());
    EXPECT_EQ(gDoomedPopup, nullptr);
    // Only the first pop-up is left, closed.
    EXPECT_EQ(gUiWindowCount, 1);
    EXPECT_FALSE(first->flags & WF_OPEN);
}

TEST_F(StateMachineTest, CloseButtonClosesAWindowWithoutAHandlerAndAsksOneWithIt) {
    // With no handler the close button closes the window itself; with one, it sends
    // UIEV_CLOSE_REQUEST and leaves the window open. Each window is destroyed before the next
    // round so that the two never overlap.
    for (bool handler : {false, true}) {
        UiWindow* w = Create(WF_TITLE | WF_CLOSABLE, {100, 100, 299, 199}, handler);
        ClipRect close;
        ASSERT_TRUE(Ui_ElementRectById(w, UIID_CLOSE, &close));
        PollAt(close.left + 2, close.top + 2, 1);
        Poll(0, 0, 0);
        EXPECT_EQ((w->flags & WF_OPEN) != 0, handler);
        EXPECT_EQ(CountEvents(UIEV_CLOSE_REQUEST), handler ? 1 : 0);
        Ui_DestroyWindow(w);
    }
}

TEST_F(StateMachineTest, ClosingTheWindowUnderTheMouseInADragGoesBackToIdle) {
    UiWindow* w = Create(WF_TITLE | WF_DRAGGABLE, {100, 100, 299, 199});
    PollAt(150, 105, 1);
    ASSERT_EQ(gUiInputState, UIST_DRAG_WINDOW);
    // Closing the window under the mouse during a drag drops the drag; later motion does not move
    // it.
    Ui_CloseWindow(w);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    EXPECT_EQ(gUiMouseWindow, nullptr);
    Poll(10, 0, 1);
    EXPECT_EQ(w->rect.left, 100);
}

TEST_F(StateMachineTest, WindowEnterAndLeaveFollowTheMouseBetweenWindows) {
    UiWindow* a = Create(0, {0, 0, 99, 99});
    UiWindow* b = Create(0, {200, 0, 299, 99});
    // Moving onto a, then onto b, then onto empty space gives two enters and one leave.
    PollAt(50, 50);
    EXPECT_EQ(CountEvents(UIEV_MOUSE_ENTER), 1);
    PollAt(250, 50);
    ASSERT_EQ(CountEvents(UIEV_MOUSE_LEAVE), 1);
    EXPECT_EQ(Recorded().back().window, b);
    PollAt(150, 50);
    EXPECT_EQ(CountEvents(UIEV_MOUSE_LEAVE), 1) << "off every window: no leave";
    int enters = CountEvents(UIEV_MOUSE_ENTER);
    EXPECT_EQ(enters, 2);
    UiWindow* glass = Create(0, {400, 0, 499, 99});
    // The two polls over this window each record an enter, so it never stays the mouse window.
    glass->flags |= WF_NO_HIT;  // a low style bit, which templates cannot set
    PollAt(450, 50);
    PollAt(451, 50);
    int glassEnters = 0;
    for (const RecordedEvent& e : Recorded())
        if (e.code == UIEV_MOUSE_ENTER && e.window == glass) ++glassEnters;
    EXPECT_EQ(glassEnters, 2) << "a window without hits is entered at every poll";
    EXPECT_EQ(gUiMouseWindow, nullptr);
    (void)a;
}

TEST_F(StateMachineTest, OpenWindowsThatTakeTheMouseAreTickedAfterEveryStep) {
    UiWindow* a = Create(0, {0, 0, 99, 99});
    UiWindow* glass = Create(0, {400, 0, 499, 99});
    glass->flags |= WF_NO_HIT;
    UiWindow* closed = Create(0, {200, 0, 299, 99});
    Ui_CloseWindow(closed);
    // UIEV_TICK is set in the flags of all three windows, yet with the mouse over no window only
    // a, open and taking hits, records anything: one tick.
    for (UiWindow* w : {a, glass, closed}) w->flags |= UIEV_TICK;
    Recorded().clear();
    PollAt(600, 500);
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].window, a);
    EXPECT_EQ(Recorded()[0].code, UIEV_TICK);
    (void)glass;
}

TEST_F(StateMachineTest, ElementEnterAndLeaveHighlightTheHotElement) {
    UiWindow* w = Create(0, {0, 0, 399, 399});
    // Only the first button asks for hover highlighting.
    UiElement* first = Button(w, {0, 0, 49, 49}, EF_CLICKABLE | EF_HOVER_HIGHLIGHT);
    UiElement* second = Button(w, {100, 0, 149, 49}, EF_CLICKABLE);
    PollAt(10, 10);
    EXPECT_EQ(gUiHotElement, first);
    EXPECT_TRUE(first->flags & EF_STATE1);
    PollAt(110, 10);
    EXPECT_FALSE(first->flags & EF_STATE1);
    EXPECT_EQ(CountEvents(UIEV_ELEMENT_LEAVE, first), 1);
    EXPECT_EQ(CountEvents(UIEV_ELEMENT_ENTER, second), 1);
    EXPECT_FALSE(second->flags & EF_STATE1) << "no highlight without the flag";
    Ui_DestroyElement(second);
    EXPECT_EQ(gUiHotElement, nullptr) << "a destroyed hot element is forgotten";
}

// A disabled button is entered and left like any other, so that its handler can name it in a
// tooltip, but a press on it does nothing; a disabled container still hides what lies in it.
TEST_F(StateMachineTest, DisabledButtonIsEnteredForItsTooltipButNeverPressed) {
    UiWindow* w = Create(0, {0, 0, 399, 399});
    // dim is disabled yet clickable, held and highlighted on hover; box is a disabled container
    // holding a clickable child.
    UiElement* dim = Button(w, {0, 0, 49, 49}, EF_CLICKABLE | EF_HOLD | EF_HOVER_HIGHLIGHT | EF_DISABLED);
    UiElement* box = Button(w, {100, 0, 199, 99}, EF_DISABLED);
    UiElement* inner = Ui_NewChild(box);
    inner->rect = {0, 0, 49, 49};
    inner->flags = EF_CLICKABLE;
    PollAt(10, 10, 0);
    // The disabled button still becomes hot and receives an enter, without its highlight.
    EXPECT_EQ(gUiHotElement, dim);
    EXPECT_EQ(CountEvents(UIEV_ELEMENT_ENTER, dim), 1);
    EXPECT_FALSE(dim->flags & EF_STATE1) << "a disabled button keeps its dim look";
    Poll(0, 0, 1);
    Poll(0, 0, 0);
    // The press and release give neither activation nor release, and the state stays idle.
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED), 0);
    EXPECT_EQ(CountEvents(UIEV_RELEASED), 0);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    PollAt(110, 10, 0);
    EXPECT_EQ(CountEvents(UIEV_ELEMENT_LEAVE, dim), 1);
    EXPECT_NE(gUiHotElement, inner);
    // Over the box's clickable child, neither that child nor the box becomes hot.
    EXPECT_NE(gUiHotElement, box);
}

TEST_F(StateMachineTest, KeysGoToTheFrontMostWindowThatAsksForThem) {
    UiWindow* back = Create(0, {0, 0, 99, 99});
    UiWindow* front = Create(0, {200, 0, 299, 99});
    // With UIEV_KEY in only back's flags, the key goes to back even though front was opened after
    // it.
    back->flags |= UIEV_KEY;
    EXPECT_TRUE(Ui_SendKey(65));
    ASSERT_EQ(Recorded().back().code, UIEV_KEY);
    EXPECT_EQ(Recorded().back().window, back) << "the front window does not ask for keys";
    EXPECT_EQ(Recorded().back().value, 65);
    front->flags |= UIEV_KEY;
    Ui_SendKey(66);
    EXPECT_EQ(Recorded().back().window, front);
}

TEST_F(StateMachineTest, PressOnTheOpenTooltipOnlyClosesIt) {
    UiWindow* main = Create(0, {0, 0, 799, 599}, true, 800, 600);
    UiElement* button = Button(main, {0, 0, 599, 399});
    PollAt(300, 100);
    // The tooltip is shown after hovering at (300, 100) over the large button.
    UiWindow* tooltip = Ui_ShowTooltip("Voile", 0, {}, 0);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->flags & WF_OPEN);
    // The tooltip's centre is confirmed to hit the tooltip window, not the button beneath it.
    const int32_t x = (tooltip->rect.left + tooltip->rect.right) / 2;
    const int32_t y = (tooltip->rect.top + tooltip->rect.bottom) / 2;
    ASSERT_EQ(Ui_HitTestWindows(x, y), tooltip);
    PollAt(x, y, 1);
    // The press closes the tooltip and forgets both the mouse window and the hot element.
    EXPECT_FALSE(tooltip->flags & WF_OPEN);
    EXPECT_EQ(gUiMouseWindow, nullptr);
    EXPECT_EQ(gUiHotElement, nullptr);
    // Holding that press and then releasing it does not activate the button.
    Poll(0, 0, 1);
    Poll(0, 0, 0);
    EXPECT_EQ(gUiMouseWindow, main) << "the window below takes the pointer at the next pass";
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, button), 0) << "the press only closed the tooltip";
}
}  // namespace
