/*
 * Tests how windows are built from a template, placed, scrolled, stacked, hit-tested, drawn,
 * destroyed and given a tooltip. Each test makes windows through the fixture's Create, which turns
 * on every event and routes them to RecordEvent, so CountEvents can read what a call raised.
 * Geometry checks read the client element's rect, where negative right and bottom values count
 * back from the far edge. Stacking and drawing checks rely on later-opened or raised windows
 * sitting in front. The tooltip check advances the driver's fake clock between polls.
 */
#include "engine/ui/ui_windows.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_tooltip.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// Clears the recorded events when each test starts, so counts never include events from an earlier
// test.
class WindowTest : public GuiFixture {
protected:
    WindowTest() { Recorded().clear(); }

    // Adds kAllEvents to the requested flags and installs RecordEvent as the handler, so every
    // event the window raises is recorded; passing nullptr gives the window no owner slot.
    UiWindow* Create(uint32_t flags, ClipRect rect, int32_t cw = 100, int32_t ch = 100) {
        WindowTemplate t = MakeTemplate(flags | kAllEvents, rect, cw, ch);
        t.handler = RecordEvent;
        return Ui_CreateWindow(&t, nullptr);
    }

    // Returns the client element's rect; right and bottom may be negative, counting back from the
    // window's far edge.
    static ClipRect ClientRect(UiWindow* w) { return Ui_FindWindowElement(w, UIID_CLIENT)->rect; }
};

// The four gadget groups whose flags decide the frame; the client-area test checks that the window
// keeps exactly the groups it was given.
constexpr uint32_t kAllGroups = WF_TITLE | WF_VSCROLL | WF_HSCROLL | WF_CLOSABLE;

TEST_F(WindowTest, ClientAreaFollowsTheGadgetGroupsOfTheTemplate) {
    struct Case {
        uint32_t flags;
        ClipRect client;
    };
    // In a 200 x 200 window with no groups, the client lies 4 pixels inside each edge. A title
    // moves the top from 4 to 18, and either scroll bar moves its edge from -5 to -19, so each bar
    // takes 14 pixels.
    for (Case c : {Case{0, {4, 4, -5, -5}}, Case{kAllGroups, {4, 18, -19, -19}}, Case{WF_TITLE, {4, 18, -5, -5}},
                   Case{WF_VSCROLL, {4, 4, -19, -5}}}) {
        UiWindow* w = Create(c.flags, {0, 0, 199, 199});
        ClipRect r = ClientRect(w);
        EXPECT_EQ(r.left, c.client.left);
        EXPECT_EQ(r.top, c.client.top);
        EXPECT_EQ(r.right, c.client.right);
        EXPECT_EQ(r.bottom, c.client.bottom);
        EXPECT_EQ(w->flags & kAllGroups, c.flags);
        // Groups that are left out are not removed: the title element is still found but hidden,
        // and the close element is found but disabled.
        bool titleHidden = Ui_FindWindowElement(w, UIID_TITLE)->flags & EF_HIDDEN;
        EXPECT_EQ(titleHidden, !(c.flags & WF_TITLE));
        bool closeDisabled = Ui_FindWindowElement(w, UIID_CLOSE)->flags & EF_DISABLED;
        EXPECT_EQ(closeDisabled, !(c.flags & WF_CLOSABLE));
        Ui_DestroyWindow(w);
    }
}

TEST_F(WindowTest, TemplateSetsStyleAndEventBitsExceptTheReservedOnes) {
    UiWindow* w = Create(0, {0, 0, 99, 99});
    // Every window gets the same fixed set of bits, joined with those requested event bits that
    // pass the mask; any requested bit outside the mask is dropped.
    EXPECT_EQ(w->flags, 0xe40100u | (kAllEvents & 0xdffcf900u));
    WindowTemplate t =
        MakeTemplate(WF_OPEN | WF_STAY_BEHIND | WF_DRAGGABLE | WF_POPUP | UIEV_KEY | UIEV_TICK, {0, 0, 99, 99}, 50, 50);
    UiWindow* v = Ui_CreateWindow(&t, nullptr);
    // Of the six bits asked for here, only WF_DRAGGABLE and WF_POPUP survive. WF_OPEN,
    // WF_STAY_BEHIND and the key and tick event bits are not taken from the template.
    EXPECT_EQ(v->flags, 0xe40100u | WF_DRAGGABLE | WF_POPUP);
}

TEST_F(WindowTest, MaximumIsTheSizeThatShowsTheWholeContentAndFittingSnapsWithinTwentyPixels) {
    // Title bar and no bars: client edges (4, 18, -5, -5); content 196 x 114 shows whole at 204 x 136.
    UiWindow* w = Create(WF_TITLE, {10, 10, 10 + 203 - 20, 10 + 135}, 196, 114);
    // Full width is 4 + 196 + 4 = 204, and full height is 18 + 114 + 4 = 136, using the client
    // insets of a titled window.
    EXPECT_EQ(w->maxWidth, 204);
    EXPECT_EQ(w->maxHeight, 136);
    // The rect spans 10..193, an inclusive width of 184. That is 20 pixels short of 204, so the
    // width snaps up to the maximum.
    EXPECT_EQ(w->width, 204) << "20 pixels narrower snaps";
    UiWindow* v = Create(WF_TITLE, {10, 10, 10 + 203 - 21, 10 + 135}, 196, 114);
    // The rect spans 10..192, a width of 183. That is 21 short of 204, so the width is kept.
    EXPECT_EQ(v->width, 183) << "21 pixels narrower stays";
}

TEST_F(WindowTest, PlacementBesideTheMouseGoesToTheSideWithRoom) {
    UiWindow* w = Create(0, {0, 0, 99, 49}, 92, 42);
    Input_SetMousePos(401, 300);
    Ui_OpenWindow(w, PLACE_BESIDE_MOUSE);
    // With the mouse at x 401, the window goes to its left: right is 401 - 80 = 321 and left is
    // 321 - 99 = 222. At x 400 it goes to the right instead, starting at 400 + 80 = 480.
    EXPECT_EQ(w->rect.right, 321);
    EXPECT_EQ(w->rect.left, 222);
    Input_SetMousePos(400, 300);
    Ui_OpenWindow(w, PLACE_BESIDE_MOUSE);
    EXPECT_EQ(w->rect.left, 480);
    // Vertically the 50-row window is centred on the mouse: 300 - 25 = 275, and the bottom is 275
    // + 49 = 324.
    EXPECT_EQ(w->rect.top, 275);
    EXPECT_EQ(w->rect.bottom, 324);
}

TEST_F(WindowTest, OtherPlacementsWorkFromTheRectOrTheLayoutRect) {
    UiWindow* w = Create(WF_KEEP_ON_SCREEN, {100, 100, 199, 149}, 92, 42);
    Input_SetMousePos(10, 500);
    Ui_OpenWindow(w, PLACE_AT_MOUSE);
    // Centring on x 10 would push the left edge below 0, so WF_KEEP_ON_SCREEN pulls it to 0 while
    // keeping the width of 100.
    EXPECT_EQ(w->rect.left, 0) << "kept on the screen";
    EXPECT_EQ(w->rect.right, 99);
    // The top is 500 - 49 / 2 = 500 - 24 = 476.
    EXPECT_EQ(w->rect.top, 476) << "half of 49 rounds down";
    Ui_OpenWindow(w, PLACE_SCREEN_CENTRE);
    // 350 and 275 centre the 100 x 50 window in an 800 x 600 back buffer.
    EXPECT_EQ(w->rect.left, 350);
    EXPECT_EQ(w->rect.top, 275);
    Ui_OpenWindow(w, PLACE_LAYOUT);
    // PLACE_LAYOUT puts the window back at the template's rect of 100..199 x 100..149.
    EXPECT_EQ(w->rect.left, 100);
    EXPECT_EQ(w->rect.bottom, 149);
}

TEST_F(WindowTest, OpeningAgainSendsOpenedAndResetsTheScroll) {
    UiWindow* w = Create(kAllGroups, {0, 0, 99, 99}, 300, 300);
    Ui_OpenWindow(w, PLACE_UNCHANGED);
    // Scrolls 40 pixels forward vertically, with no element given.
    Ui_ScrollBy(w, nullptr, true, true, 40);
    EXPECT_EQ(w->visible.top, 40);
    Ui_OpenWindow(w, PLACE_UNCHANGED);
    // Each open sends UIEV_OPENED and returns the view to the content's top, even for a window
    // that is already open.
    EXPECT_EQ(w->visible.top, 0);
    EXPECT_EQ(CountEvents(UIEV_OPENED), 2);
}

TEST_F(WindowTest, WindowScrollingStopsAtTheContentEdges) {
    UiWindow* w = Create(kAllGroups, {0, 0, 99, 99}, 100, 100);
    w->visible = {0, 0, 50, 50};
    struct Step {
        bool forward;
        int32_t amount;
        int32_t first;
        int32_t last;
    };
    // The view is 50 rows of 100-row content. Scrolling forward by 40 from 20 would run past row
    // 99, so it stops at 49..99. Scrolling back by 60 stops at 0..50, and a further step back by 5
    // changes nothing.
    for (Step s : {Step{true, 20, 20, 70}, Step{true, 40, 49, 99}, Step{false, 60, 0, 50}, Step{false, 5, 0, 50}}) {
        Ui_ScrollBy(w, nullptr, s.forward, true, s.amount);
        EXPECT_EQ(w->visible.top, s.first);
        EXPECT_EQ(w->visible.bottom, s.last);
    }
}

TEST_F(WindowTest, ThumbSpansTheVisiblePartOfItsChannel) {
    UiWindow* w = Create(kAllGroups, {0, 0, 99, 99}, 300, 300);
    Ui_OpenWindow(w, PLACE_UNCHANGED);
    UiElement* thumb = Ui_FindWindowElement(w, UIID_VSCROLL_THUMB);
    ClipRect channel;
    Ui_ElementRect(thumb->parent, &channel);
    int32_t length = channel.bottom - channel.top;
    EXPECT_EQ(thumb->rect.top, 0);
    // The thumb's length is the channel length times the visible share of the 300-pixel content,
    // and it starts at the top of the channel.
    EXPECT_EQ(thumb->rect.bottom, length * (w->visible.bottom - w->visible.top) / 300);
    Ui_ScrollBy(w, nullptr, true, true, 1000);
    EXPECT_EQ(thumb->rect.bottom, length);
    // After scrolling as far as possible, the thumb ends at the bottom of the channel. Its top is
    // the scrolled offset scaled to the channel, plus one.
    EXPECT_EQ(thumb->rect.top, w->visible.top * length / 300 + 1);
}

TEST_F(WindowTest, ClosedWindowsTakeNoMouseAndNoClick) {
    UiWindow* open = Create(0, {0, 0, 99, 99});
    UiWindow* closed = Create(0, {200, 200, 299, 299});
    Ui_OpenWindow(open, PLACE_UNCHANGED);
    // The closed window's area reports no window and raises no mouse-enter event, while the open
    // window is still found.
    EXPECT_EQ(Ui_HitTestWindows(250, 250), nullptr);
    EXPECT_EQ(CountEvents(UIEV_MOUSE_ENTER), 0);
    EXPECT_EQ(Ui_HitTestWindows(50, 50), open);
    // A press over the closed window's title raises nothing.
    PollAt(250, 205, 1);
    EXPECT_FALSE(closed->flags & WF_OPEN);
    // The ring's prev link still names the open window, so the press on the closed window's title
    // neither opened it nor brought it forward.
    EXPECT_EQ(gUiWindowRing->prev, open);
}

TEST_F(WindowTest, LaterWindowIsDrawnOverAndHitFirst) {
    UiWindow* a = Create(0, {0, 0, 99, 99});
    UiWindow* b = Create(0, {50, 50, 149, 149});
    Ui_OpenWindow(a, PLACE_UNCHANGED);
    Ui_OpenWindow(b, PLACE_UNCHANGED);
    EXPECT_EQ(Ui_HitTestWindows(75, 75), b);
    Ui_RaiseWindow(a);
    // Raising a window takes over the hit test where windows overlap.
    EXPECT_EQ(Ui_HitTestWindows(75, 75), a);
}

TEST_F(WindowTest, DrawingStopsAtTheFirstClosedWindowFromTheFront) {
    UiWindow* a = Create(0, {0, 0, 99, 99});
    UiWindow* b = Create(0, {100, 0, 199, 99});
    UiWindow* c = Create(0, {200, 0, 299, 99});
    for (UiWindow* w : {a, b, c}) Ui_OpenWindow(w, PLACE_UNCHANGED);
    auto drawn = [](int32_t x) {
        Gfx_ClearSurface(gBackBuffer, 0);
        Ui_DrawAllWindows();
        return BackPixel(x, 50) != 0;
    };
    Ui_CloseWindow(c);
    EXPECT_TRUE(drawn(50));
    EXPECT_TRUE(drawn(150));
    EXPECT_FALSE(drawn(250));
    Ui_RaiseWindow(c);
    // Closing c leaves the open windows drawn, so the close takes c out of the front. Raising the
    // closed c puts it in front, and then nothing is drawn at all.
    EXPECT_FALSE(drawn(50)) << "a closed window in front hides all";
    Ui_OpenWindow(c, PLACE_UNCHANGED);
    EXPECT_TRUE(drawn(50));
    EXPECT_TRUE(drawn(250));
}

TEST_F(WindowTest, DestroyClearsTheOwnerSlotAndTheMouseState) {
    WindowTemplate t = MakeTemplate(0, {0, 0, 99, 99}, 50, 50);
    UiWindow* slot = nullptr;
    // The window is given its owner's pointer slot, and it keeps that slot's address so it can
    // clear it when the window is destroyed.
    slot = Ui_CreateWindow(&t, &slot);
    Ui_OpenWindow(slot, PLACE_UNCHANGED);
    PollAt(50, 50, 0);
    EXPECT_EQ(gUiMouseWindow, slot);
    // A drag is forced so the test can check that destroying the window under the mouse also drops
    // the input state back to idle.
    gUiInputState = UIST_DRAG_WINDOW;
    Ui_DestroyWindow(slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(gUiMouseWindow, nullptr);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    EXPECT_EQ(gUiWindowCount, 0);
}

TEST_F(WindowTest, TooltipIsTextWidthPlusSixteenWideAndOpensAfterTheMouseRests) {
    Ui_SetTooltip("", 0, {}, 0);
    // With empty text, the tooltip is just the 16 pixels of padding wide.
    EXPECT_EQ(gTooltipWindow->rect.right + 1, 0 + 16);
    UiWindow* w = Create(0, {0, 0, 99, 99});
    Ui_OpenWindow(w, PLACE_UNCHANGED);
    PollAt(300, 300);
    Ui_SetTooltip("Voile", 0, {}, 0);
    for (int i = 0; i < 5; ++i) {
        driver.clock.Advance(300);
        Poll(1, 0);
        // Each poll here moves the mouse by one pixel, so 1,500 ms of movement never opens the
        // tooltip.
        EXPECT_FALSE(gTooltipWindow->flags & WF_OPEN) << "not while the mouse moves";
    }
    driver.clock.Advance(400);
    Poll(0, 0);
    // After 400 ms of rest the tooltip is still closed, and by 600 ms it has opened.
    EXPECT_FALSE(gTooltipWindow->flags & WF_OPEN);
    driver.clock.Advance(200);
    Poll(0, 0);
    EXPECT_TRUE(gTooltipWindow->flags & WF_OPEN);
    driver.clock.Advance(4001);
    Poll(0, 0);
    EXPECT_FALSE(gTooltipWindow->flags & WF_OPEN);
    // After a further 4,001 ms the tooltip closes and its text is cleared.
    EXPECT_EQ(gTooltipText[0], '\0');
}
}  // namespace
