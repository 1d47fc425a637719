/*
 * Turns elements into vertically scrolled containers and into lists of stacked rows. A container
 * keeps its offsets and total in control words; Ui_FitElementScroll clamps them and
 * PlaceElementThumb then sizes the thumb to them. A list is an element holding a UIID_LIST
 * container followed by a bar sibling, and adding or scrolling to a row restacks the rows, sets
 * the bar's total to their height and refits the bar.
 */
#include "engine/ui/ui_lists.h"

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"

namespace {
// Layout id of the track inside the grafted "VScroll" client; it is renamed to UIID_VSCROLL once
// found.
constexpr int32_t kTrackLayoutId = 1;
constexpr int kVerticalThumbRecord = 36;

int32_t& First(UiElement* c) { return c->control[SCROLL_FIRST]; }
int32_t& Last(UiElement* c) { return c->control[SCROLL_LAST]; }
int32_t& Total(UiElement* c) { return c->control[SCROLL_TOTAL]; }

void PlaceElementThumb(UiElement* container) {
    UiElement* thumb = Ui_FindElement(container->firstChild, container->childCount, UIID_VSCROLL_THUMB, true);
    // A total of zero or less would divide by zero below, so the thumb keeps its place.
    if (!thumb || !thumb->parent || Total(container) <= 0) return;
    ClipRect track;
    Ui_ElementRect(thumb->parent, &track);
    int32_t length = track.bottom - track.top;
    int32_t total = Total(container);
    // With total 200, track length 100, first 50 and last 99, top is 50*100/200+1 = 26 and bottom
    // is 49*100/200+26 = 50; an offset at either end pins that edge to the track end.
    int32_t top =
        First(container) <= 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(First(container)) * length / total) + 1;
    int32_t bottom =
        Last(container) >= total - 1
            ? length
            : static_cast<int32_t>(static_cast<int64_t>(Last(container) - First(container)) * length / total) + top;
    thumb->rect.top = top;
    thumb->rect.bottom = bottom;
}

UiElement* ListContainerOf(UiElement* list) {
    if (!list) return nullptr;
    return Ui_FindElement(list->firstChild, list->childCount, UIID_LIST, false);
}
}  // namespace

bool Ui_AttachScrollBar(UiElement* element) {
    if (!element || !gDisplay) return false;
    LockGuard lock(gUiLock);
    // No handler or owner slot: the window only lends its parts, which are moved out of its client
    // before it is destroyed below.
    UiWindow* window =
        Ui_CreateWindowFromLayout(gDisplay->sharedLayout, "VScroll", nullptr, gDisplay->guiBank, nullptr);
    if (!window) return false;
    if (UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT))
        while (client->firstChild) Ui_MoveElement(client->firstChild, element);
    element->flags |= EF_CONTAINER;
    ClipRect rect;
    Ui_ElementRect(element, &rect);
    int32_t height = rect.bottom - rect.top;
    // Starts by showing everything: a rectangle 99 pixels from top to bottom gives total 100 and
    // offsets 0 to 99.
    Total(element) = height + 1;
    First(element) = 0;
    Last(element) = height;
    element->control[SCROLL_VISIBLE] = height + 1;
    if (UiElement* track = Ui_FindElement(element->firstChild, element->childCount, kTrackLayoutId, true)) {
        track->id = UIID_VSCROLL;
        Ui_AddTemplateChildren(kFrameTemplates.data(), kFrameTemplateCount, track, kVerticalThumbRecord, 1);
    }
    Ui_DestroyWindow(window);
    return true;
}

UiElement* Ui_ScrollContainerOf(UiElement* element) {
    for (UiElement* e = element; e && !(e->flags & EF_TOP_LEVEL); e = e->parent)
        if (e->flags & EF_CONTAINER) return e;
    return nullptr;
}

void Ui_FitElementScroll(UiElement* container) {
    if (!container) return;
    LockGuard lock(gUiLock);
    ClipRect rect;
    Ui_ElementRect(container, &rect);
    // Taller content keeps its offsets unless last lies past the total (snapped to the end, e.g.
    // total 300, visible 100 gives last 299, first 199) or first is negative or equals last (back
    // to the top); content that fits always starts at the top.
    int32_t visible = rect.bottom - rect.top + 1;
    if (Total(container) > visible) {
        if (Last(container) > Total(container)) {
            Last(container) = Total(container) - 1;
            First(container) = Total(container) - 1 - visible;
        } else if (First(container) < 0 || First(container) == Last(container)) {
            First(container) = 0;
            Last(container) = visible;
        }
    } else {
        First(container) = 0;
        Last(container) = visible;
    }
    PlaceElementThumb(container);
}

void Ui_MakeList(UiElement* element) {
    if (!element || element->firstChild) return;
    LockGuard lock(gUiLock);
    UiElement* container = Ui_NewChild(element);
    // Ui_ListBar takes the container's next sibling as the bar, so the container is created first.
    UiElement* bar = Ui_NewChild(element);
    if (!container || !bar) return;
    container->id = UIID_LIST;
    container->rect = {0, 0, -19, -1};
    container->flags = EF_HIT_PARENT | EF_AUTO_HEIGHT | EF_LIST_ROW | EF_CONTAINER;
    bar->rect = {-18, 0, -1, -1};
    element->flags |= EF_CLICKABLE | EF_RIGHT_CLICKABLE;
    Ui_AttachScrollBar(bar);
    element->flags |= EF_CONTAINER;
}

void Ui_MakeListById(UiWindow* window, int32_t id) { Ui_MakeList(Ui_FindWindowElement(window, id)); }

UiElement* Ui_AddListRow(UiElement* list, UiElement* parentRow, int32_t height, int32_t indent) {
    LockGuard lock(gUiLock);
    UiElement* container = ListContainerOf(list);
    if (!container) return nullptr;
    UiElement* row = Ui_NewChild(parentRow ? parentRow : container);
    if (!row) return nullptr;
    row->rect.left = indent;
    row->rect.right = -1;
    // Ui_StackRows reads value as the row's own height and sets its top and bottom.
    row->value = height;
    row->flags |= EF_HIT_PARENT | EF_LIST_ROW;
    Ui_RelayoutList(container);
    return row;
}

UiElement* Ui_AddListRowById(UiWindow* window, int32_t listId, UiElement* parentRow, int32_t height, int32_t indent) {
    return Ui_AddListRow(Ui_FindWindowElement(window, listId), parentRow, height, indent);
}

UiElement* Ui_ListOf(UiElement* element) {
    for (UiElement* e = element; e && e->id != UIID_CLIENT; e = e->parent)
        if (e->id == UIID_LIST) return e;
    return nullptr;
}

UiElement* Ui_ListBar(const UiElement* container) {
    if (!container || !container->parent || container->next == container) return nullptr;
    return container->next;
}

void Ui_RelayoutList(UiElement* container) {
    UiElement* bar = Ui_ListBar(container);
    if (!bar) return;
    LockGuard lock(gUiLock);
    Total(bar) = Ui_StackRows(container);
    Ui_FitElementScroll(bar);
}

int32_t Ui_StackRows(UiElement* element) {
    // Rows start below the element's own height. A container with value 0 and rows of 20 and 30
    // puts them at 0..20 and 20..50 and returns 50; without EF_AUTO_HEIGHT only value is returned,
    // whatever nested rows add.
    int32_t y = element->value;
    UiElement* child = element->firstChild;
    for (int32_t i = 0; i < element->childCount && child; ++i, child = child->next) {
        if (!(child->flags & EF_LIST_ROW)) continue;
        child->rect.top = y;
        y += Ui_StackRows(child);
        child->rect.bottom = y;
    }
    return (element->flags & EF_AUTO_HEIGHT) ? y : element->value;
}

void Ui_ScrollToElement(UiElement* row) {
    LockGuard lock(gUiLock);
    // A null row finds no list, so the return below also covers it.
    UiElement* container = Ui_ListOf(row ? row->parent : nullptr);
    UiElement* bar = Ui_ListBar(container);
    if (!bar) return;
    ClipRect rowRect;
    ClipRect listRect;
    Ui_ElementRect(row, &rowRect);
    Ui_ElementRect(container, &listRect);
    // The row's place within the list's content, against the part now shown.
    int32_t top = rowRect.top - listRect.top;
    int32_t bottom = rowRect.bottom - listRect.top;
    int32_t shift = 0;
    // Above the view: move up to its top. Already ending inside: stay. Fits: bring its bottom to
    // last, e.g. view 0..99 and row 120..140 shift by 40 to 40..139. Taller than the view: align
    // its top.
    if (top < First(bar))
        shift = top - First(bar);
    else if (bottom <= Last(bar))
        shift = 0;
    else if (bottom - top <= Last(bar) - First(bar))
        shift = bottom - Last(bar);
    else
        shift = top - First(bar);
    First(bar) += shift;
    Last(bar) += shift;
    Ui_RelayoutList(container);
}
