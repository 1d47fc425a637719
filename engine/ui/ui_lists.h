#pragma once
// Scroll containers (an element with a vertical scroll bar grafted from the shared layout, whose
// offsets scroll what belongs to it) and lists (a column of rows of given heights, possibly
// nested, in a scroll container). A container keeps its first and last visible offsets, its
// visible size and its total height in control[0..3].
#include <cstdint>

struct UiElement;
struct UiWindow;

// Indices into a scroll container's control words.
enum : int {
    SCROLL_FIRST = 0,
    SCROLL_LAST = 1,
    SCROLL_VISIBLE = 2,
    SCROLL_TOTAL = 3,
};

// Makes the element (one without children) a scroll container with a vertical bar.
bool Ui_AttachScrollBar(UiElement* element);
// The element itself or its nearest container ancestor below the top level; null when none.
UiElement* Ui_ScrollContainerOf(UiElement* element);
// Keeps the offsets in range and places the thumb.
void Ui_FitElementScroll(UiElement* container);
void Ui_MakeList(UiElement* element);
void Ui_MakeListById(UiWindow* window, int32_t id);
UiElement* Ui_AddListRow(UiElement* list, UiElement* parentRow, int32_t height, int32_t indent);
UiElement* Ui_AddListRowById(UiWindow* window, int32_t listId, UiElement* parentRow, int32_t height, int32_t indent);
// The element itself or its nearest ancestor that is a list container, stopping at the client area.
UiElement* Ui_ListOf(UiElement* element);
void Ui_RelayoutList(UiElement* container);
// Stacks the element's rows below its own height; the stacked height.
int32_t Ui_StackRows(UiElement* element);
// Scrolls the row's list so that the row shows.
void Ui_ScrollToElement(UiElement* row);
// The scroll bar element of a list container (its next sibling), or null.
UiElement* Ui_ListBar(const UiElement* container);
