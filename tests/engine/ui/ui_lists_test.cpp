/*
 * Exercises list and slider elements inside one open window whose handler records every event.
 * List builds a 100-pixel list and adds rows to it. Slider gives the thumb a sprite from the
 * fixture's bank, so the thumb's size is known. The list tests check row stacking, the bar's total
 * and the shown range after scrolling. The slider tests check value limits, thumb placement and
 * the events that drags and track presses send, driving the pointer with Poll and PollAt.
 */
#include "engine/ui/ui_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/ui/ui_slider.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
class ListTest : public GuiFixture {
protected:
    ListTest() {
        // The recorder is a static that every test shares, so it is emptied before each one.
        Recorded().clear();
        // Frame 0 is 10 pixels square and frame 1 is 11; the slider tests work out thumb positions
        // from these sizes.
        bank = LoadSolidBank({{10, 10}, {11, 11}});
        WindowTemplate t = MakeTemplate(kAllEvents, {-4, -4, 803, 603}, 800, 600);
        t.handler = RecordEvent;
        window = Ui_CreateWindow(&t, nullptr);
        client = Ui_FindWindowElement(window, UIID_CLIENT);
        Ui_OpenWindow(window, PLACE_UNCHANGED);
    }
    UiElement* Element(ClipRect rect) {
        UiElement* e = Ui_NewChild(client);
        e->rect = rect;
        return e;
    }
    // A list 100 pixels high (offsets 0..100 shown) with rows of the given heights.
    UiElement* List(std::vector<int32_t> heights, std::vector<UiElement*>* rows = nullptr) {
        UiElement* list = Element({100, 100, 199, 199});
        Ui_MakeList(list);
        for (int32_t h : heights) {
            UiElement* row = Ui_AddListRow(list, nullptr, h, 0);
            if (rows) rows->push_back(row);
        }
        return list;
    }
    UiElement* Slider(ClipRect rect, uint16_t thumbFrame) {
        UiElement* s = Element(rect);
        EXPECT_TRUE(Ui_MakeSlider(s));
        UiElement* thumb = s->firstChild->next;
        Ui_SetImageKinds(thumb, IMG_SPRITE);
        Ui_SetSprite(thumb, {bank, 0, thumbFrame});
        return s;
    }
    SpriteBank* bank = nullptr;
    UiWindow* window = nullptr;
    UiElement* client = nullptr;
};

TEST_F(ListTest, RowsStackOneAfterAnotherAndTheBarTotalsThem) {
    std::vector<UiElement*> rows;
    UiElement* list = List({20, 30, 25}, &rows);
    // Each row's bottom is its top plus its height: 0..20, 20..50, 50..75. The bar's total is
    // therefore the last bottom, 75.
    EXPECT_EQ(rows[0]->rect.top, 0);
    EXPECT_EQ(rows[0]->rect.bottom, 20);
    EXPECT_EQ(rows[1]->rect.top, 20);
    EXPECT_EQ(rows[1]->rect.bottom, 50);
    EXPECT_EQ(rows[2]->rect.bottom, 75);
    EXPECT_EQ(rows[1]->id, 1);
    UiElement* bar = Ui_ListBar(list->firstChild);
    EXPECT_EQ(bar->control[SCROLL_TOTAL], 75);
    // A nested row makes its parent as tall as itself plus its children.
    UiElement* child = Ui_AddListRow(list, rows[0], 12, 8);
    EXPECT_EQ(child->rect.top, 20);
    EXPECT_EQ(child->rect.left, 8);
    EXPECT_EQ(bar->control[SCROLL_TOTAL], 75) << "the parent row is not auto-height";
    rows[0]->flags |= EF_AUTO_HEIGHT;
    Ui_RelayoutList(list->firstChild);
    // With auto height the parent grows to 20 + 12 = 32. That pushes the next row down and raises
    // the total from 75 to 87.
    EXPECT_EQ(rows[1]->rect.top, 32);
    EXPECT_EQ(bar->control[SCROLL_TOTAL], 87);
}

TEST_F(ListTest, ScrollingForwardAndBackStopsAtTheStart) {
    UiElement* list = List({100, 100, 100});
    UiElement* bar = Ui_ListBar(list->firstChild);
    EXPECT_EQ(bar->control[SCROLL_FIRST], 0);
    // Three 100-pixel rows give a total of 300, with 100 pixels shown from offset 0.
    EXPECT_EQ(bar->control[SCROLL_LAST], 100);
    Ui_ScrollBy(window, bar, true, true, 20);
    Ui_ScrollBy(window, bar, true, true, 20);
    EXPECT_EQ(bar->control[SCROLL_FIRST], 40);
    EXPECT_EQ(bar->control[SCROLL_LAST], 140);
    Ui_ScrollBy(window, bar, false, true, 50);
    EXPECT_EQ(bar->control[SCROLL_FIRST], 0);
    EXPECT_EQ(bar->control[SCROLL_LAST], 100);
    Ui_ScrollBy(window, bar, true, true, 1000);
    // A scroll past the end is held so that LAST is 299, one below the total, and the span of 100
    // is kept.
    EXPECT_EQ(bar->control[SCROLL_LAST], 299);
    EXPECT_EQ(bar->control[SCROLL_FIRST], 199);
}

TEST_F(ListTest, ScrollingToARowComparesItsOffsetWithTheShownPart) {
    std::vector<UiElement*> rows;
    UiElement* list = List(std::vector<int32_t>(10, 30), &rows);
    UiElement* bar = Ui_ListBar(list->firstChild);
    struct Step {
        int row;
        int32_t first;
    };
    // Row 5 (150..180) below: its bottom comes to the bottom. Row 4 (120..150) then shows: no change.
    // Row 0 above: its top comes to the top. Row 9 (270..300) below again.
    for (Step s : {Step{5, 80}, Step{4, 80}, Step{3, 80}, Step{0, 0}, Step{9, 200}}) {
        // Bringing a lower row's bottom to the bottom gives its bottom minus 100: 180 - 100 = 80
        // for row 5, and 300 - 100 = 200 for row 9.
        Ui_ScrollToElement(rows[s.row]);
        EXPECT_EQ(bar->control[SCROLL_FIRST], s.first) << "row " << s.row;
        EXPECT_EQ(bar->control[SCROLL_LAST] - bar->control[SCROLL_FIRST], 100);
    }
}

TEST_F(ListTest, SliderSettingsAreLimitedToItsPositions) {
    UiElement* s = Slider({0, 0, 109, 9}, 0);
    struct Case {
        int32_t positions, value, minimum, maximum;
        int32_t storedMin, storedMax, storedValue;
    };
    // Each case lists the position count, value, minimum and maximum, then the stored minimum,
    // maximum and value. A reversed pair is put in order, both ends are held to 0..positions-1,
    // and the value is held to the result. For example 12, 2 becomes 2, 9, and the value 1 rises
    // to 2.
    for (Case c : {Case{10, 12, -3, 20, 0, 9, 9}, Case{10, 5, 7, 2, 2, 7, 5}, Case{10, 0, 3, 6, 3, 6, 3},
                   Case{0, 4, 0, 0, 0, 0, 0}, Case{10, 1, 12, 2, 2, 9, 2}}) {
        Ui_SetSlider(s, c.positions, c.value, c.minimum, c.maximum);
        EXPECT_EQ(Ui_SliderMinimum(s), c.storedMin) << c.positions << " " << c.minimum << " " << c.maximum;
        EXPECT_EQ(Ui_SliderMaximum(s), c.storedMax) << c.positions << " " << c.minimum << " " << c.maximum;
        EXPECT_EQ(s->value, c.storedValue) << c.positions << " " << c.value;
        EXPECT_EQ(s->control[2], c.positions == 0 ? 1 : c.positions) << "0 positions count as 1";
    }
}

TEST_F(ListTest, SliderThumbMovesByTheTravelPerPosition) {
    UiElement* s = Slider({0, 0, 109, 9}, 0);
    EXPECT_EQ(s->firstChild->id, UIID_SLIDER_HTRACK);
    UiElement* thumb = s->firstChild->next;
    EXPECT_EQ(thumb->id, UIID_SLIDER_HTHUMB);
    for (int32_t v : {0, 3, 10}) {
        // The slider is 110 wide and the thumb 10, leaving 100 pixels of travel over 10 steps. So
        // value 3 puts the thumb at 30..39.
        Ui_SetSlider(s, 11, v, 0, 10);
        EXPECT_EQ(thumb->rect.left, 10 * v);
        EXPECT_EQ(thumb->rect.right, 10 * v + 9);
    }
    // With one position the thumb sits at (110 - 10) / 2 = 50.
    Ui_SetSlider(s, 1, 0, 0, 0);
    EXPECT_EQ(thumb->rect.left, 50) << "one position centres the thumb";
    UiElement* narrow = Slider({200, 0, 207, 3}, 0);
    // The slider is 8 wide and the thumb 10, so centring gives (8 - 10) / 2 = -1.
    Ui_SetSlider(narrow, 5, 4, 0, 4);
    EXPECT_EQ(narrow->firstChild->next->rect.left, -1) << "a thumb wider than its slider is centred over it";
    UiElement* vertical = Slider({300, 0, 309, 109}, 0);
    EXPECT_EQ(vertical->firstChild->next->id, UIID_SLIDER_VTHUMB);
    Ui_SetSlider(vertical, 11, 2, 0, 10);
    EXPECT_EQ(vertical->firstChild->next->rect.top, 20);
}

TEST_F(ListTest, DraggingTheThumbStopsAtTheMaximumAndReportsTheValue) {
    UiElement* s = Slider({100, 300, 209, 309}, 0);
    Ui_SetSlider(s, 11, 0, 0, 6);
    // The pointer is put on the thumb, which covers x 100..109 at value 0, before the drag starts.
    PollAt(104, 304);
    Poll(0, 0, 1);
    EXPECT_EQ(gUiInputState, UIST_DRAG_SLIDER);
    for (int i = 0; i < 10; ++i) Poll(5, 0, 1);
    EXPECT_EQ(s->value, 6);
    int activated = CountEvents(UIEV_ACTIVATED, s);
    EXPECT_EQ(activated, 6) << "one event per value, none past the maximum";
    EXPECT_EQ(Recorded().back().value, 6);
    Poll(30, 0, 1);
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, s), activated);
    Poll(0, 0, 0);
    EXPECT_EQ(gUiInputState, UIST_IDLE);
    EXPECT_EQ(Recorded().back().code, UIEV_RELEASED);
    EXPECT_EQ(Recorded().back().element, s);
    EXPECT_EQ(Recorded().back().value, 6);
}

TEST_F(ListTest, ADraggedThumbStaysWithinHalfAStepOfThePointer) {
    for (int32_t positions : {3, 8, 16, 256}) {
        UiElement* s = Slider({100, 300, 209, 309}, 0);  // a travel of 100 pixels
        // The range 0..32767 is held to positions - 1, so dragging to the far end should reach the
        // last position.
        Ui_SetSlider(s, positions, 0, 0, 32767);
        PollAt(104, 304);
        Poll(0, 0, 1);
        ASSERT_EQ(gUiInputState, UIST_DRAG_SLIDER);
        // Half a step, or the pixel a thumb place is rounded down to when steps are narrower.
        const double halfStep = std::max(100.0 / (positions - 1) / 2, 1.0);
        // The pointer sweeps the whole 100-pixel travel one pixel at a time. With 3 positions the
        // steps are 50 apart, so the thumb may be up to 25 pixels off the pointer.
        for (int32_t pointer = 104; pointer <= 204; ++pointer) {
            PollAt(pointer, 304, 1);
            const int32_t thumbLeft = s->firstChild->next->rect.left;
            EXPECT_LE(std::abs(thumbLeft - (pointer - 104)), halfStep)
                << positions << " positions, pointer at " << pointer << ", value " << s->value;
        }
        EXPECT_EQ(s->value, positions - 1);
        Poll(0, 0, 0);
    }
}

TEST_F(ListTest, ThumbAsWideAsItsSliderPlusOneDoesNotDivideByZero) {
    UiElement* s = Slider({100, 300, 109, 310}, 1);  // 10 wide, thumb 11
    Ui_SetSlider(s, 5, 2, 0, 4);
    s->firstChild->next->rect = {0, 0, 10, -1};
    // The drag state, the hot element and the mouse window are set directly instead of by a press,
    // with the 11-wide thumb as the dragged element.
    gUiMouseWindow = window;
    gUiHotElement = s->firstChild->next;
    gUiInputState = UIST_DRAG_SLIDER;
    Poll(3, 0, 1);
    EXPECT_EQ(s->value, 2);
}

TEST_F(ListTest, TrackPressStepsTheValueTowardTheMouse) {
    UiElement* s = Slider({100, 300, 209, 309}, 0);
    Ui_SetSlider(s, 11, 5, 0, 10);
    // A press on the track to the right of the thumb (150..159) moves one position toward the
    // pointer, 5 to 6, and not to the pointer's own position.
    PollAt(200, 305, 1);
    EXPECT_EQ(s->value, 6);
    Poll(0, 0, 0);
    PollAt(101, 305, 1);
    EXPECT_EQ(s->value, 5);
    EXPECT_EQ(CountEvents(UIEV_ACTIVATED, s), 2);
}

TEST_F(ListTest, PressOnARowActivatesTheListElement) {
    UiElement* list = List({30, 30, 30});
    list->id = 12;
    PollAt(120, 140, 1);
    // The press lands on a row, yet the list becomes the hot element and sends the single
    // ACTIVATED.
    EXPECT_EQ(gUiHotElement, list);
    ASSERT_EQ(CountEvents(UIEV_ACTIVATED), 1);
    EXPECT_EQ(Recorded().back().element, list);
}
}  // namespace
