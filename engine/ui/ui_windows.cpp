/*
 * Keeps all windows in one circular doubly linked ring ordered back to front: gUiWindowRing is the
 * back-most window and its prev is the front-most, so raising and lowering come down to relinking
 * or moving the head. Ui_CreateWindow builds a window closed and at the back. Ui_OpenWindow
 * places, sizes and raises it and sets WF_OPEN. Ui_CloseWindow lowers it and records its rectangle
 * for Ui_ClearUncovered. Ui_DestroyWindow closes, unlinks and deletes it.
 */
#include "engine/ui/ui_windows.h"

#include <cstring>
#include <vector>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/mouse_state.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"

UiWindow* gUiWindowRing = nullptr;
int32_t gUiWindowCount = 0;

namespace {
constexpr uint32_t kTemplateFlagMask = 0xdffcf900;
constexpr uint32_t kAlwaysOnFlags = 0xe40100;
constexpr int32_t kMinimumSize = 20;
constexpr int32_t kFitSlack = 20;

// What closed windows covered, still to be cleared in this many buffers of the flip chain.
struct UncoveredRect {
    ClipRect rect;
    int32_t buffersLeft = 0;
};
constexpr int32_t kFlipChainBuffers = 2;
std::vector<UncoveredRect> gUncovered;  // under gUiLock

// The ring is circular, so the window just before the back-most head is the front-most.
UiWindow* FrontMost() { return gUiWindowRing ? gUiWindowRing->prev : nullptr; }

// Leaves the window as a ring of one. If it was the head, the head moves to its front neighbour; a
// lone window empties the ring.
void Unlink(UiWindow* window) {
    if (window->next == window) {
        gUiWindowRing = nullptr;
    } else {
        window->prev->next = window->next;
        window->next->prev = window->prev;
        if (gUiWindowRing == window) gUiWindowRing = window->next;
    }
    window->next = window->prev = window;
}

void InsertBefore(UiWindow* window, UiWindow* target) {
    window->next = target;
    window->prev = target->prev;
    target->prev->next = window;
    target->prev = window;
}

// Minimum, and the maximum size at which the client area shows the whole content.
void ComputeSizeLimits(UiWindow* window) {
    window->minWidth = kMinimumSize;
    window->minHeight = kMinimumSize;
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (client) {
        // The client insets are added back: content 200 wide with client left 4 and right -5
        // allows 4 + 200 + 5 - 1 = 208 as the maximum width.
        window->maxWidth = client->rect.left + window->contentWidth - client->rect.right - 1;
        window->maxHeight = client->rect.top + window->contentHeight - client->rect.bottom - 1;
    } else {
        window->maxWidth = Ui_ScreenWidth();
        window->maxHeight = Ui_ScreenHeight();
    }
}

void UpdateSize(UiWindow* window) {
    window->width = window->rect.right - window->rect.left + 1;
    window->height = window->rect.bottom - window->rect.top + 1;
}

void ForgetMouseWindow(UiWindow* window) {
    if (window != gUiMouseWindow) return;
    Ui_SetIdle();
    gUiMouseWindow = nullptr;
    gUiHotElement = nullptr;
}

int32_t HalfDown(int32_t value) { return value >> 1; }

void PlaceAtMouse(UiWindow* w) {
    // A zero-width or zero-height rect has no size to keep, so the layout rect supplies it.
    ClipRect size = (w->rect.right == w->rect.left || w->rect.bottom == w->rect.top) ? w->layoutRect : w->rect;
    int32_t width = size.right - size.left;
    int32_t height = size.bottom - size.top;
    // Centres on the mouse: a rect whose right minus left is 99, at x 400, gives left 351 and
    // right 450.
    w->rect.left = gMouseX - HalfDown(width);
    w->rect.right = w->rect.left + width;
    w->rect.top = gMouseY - HalfDown(height);
    w->rect.bottom = w->rect.top + height;
}

void PlaceScreenCentre(UiWindow* w) {
    ClipRect size = (w->rect.right == w->rect.left || w->rect.bottom == w->rect.top) ? w->layoutRect : w->rect;
    int32_t width = size.right - size.left + 1;
    int32_t height = size.bottom - size.top;
    // Centres on screen: a rect {0, 0, 199, 99} on 800 by 600 gives left 300, right 499, top 250
    // and bottom 349.
    w->rect.left = (Ui_ScreenWidth() - width) / 2;
    w->rect.top = (Ui_ScreenHeight() - height - 1) / 2;
    w->rect.right = w->rect.left + width - 1;
    w->rect.bottom = w->rect.top + height;
}

ClipRect FullSizeSource(const UiWindow* w) {
    bool empty = w->rect.right == w->rect.left || w->rect.bottom == w->rect.top;
    return empty ? w->layoutRect : w->rect;
}

void PlaceBesideMouse(UiWindow* w) {
    ClipRect size = FullSizeSource(w);
    int32_t width = size.right - size.left + 1;
    int32_t height = size.bottom - size.top + 1;
    // The window goes 80 pixels to the side of the mouse that faces the larger part of the screen,
    // so it lands on the left when the mouse is right of centre.
    if (gMouseX > Ui_ScreenWidth() / 2) {
        w->rect.right = gMouseX - 80;
        w->rect.left = w->rect.right - width + 1;
    } else {
        w->rect.left = gMouseX + 80;
        w->rect.right = w->rect.left + width - 1;
    }
    w->rect.top = gMouseY - height / 2;
    w->rect.bottom = w->rect.top + height - 1;
}

void PlaceTooltip(UiWindow* w) {
    ClipRect size = FullSizeSource(w);
    int32_t width = size.right - size.left + 1;
    int32_t height = size.bottom - size.top + 1;
    w->rect.left = gMouseX - width / 2;
    w->rect.right = w->rect.left + width - 1;
    // Below the mouse in the top half, above it in the bottom half: height 22 at y 500 on a
    // 600-high screen gives top 459 and bottom 480, 20 pixels clear of the pointer.
    if (gMouseY > Ui_ScreenHeight() / 2) {
        w->rect.bottom = gMouseY - 20;
        w->rect.top = gMouseY - height - 19;
    } else {
        w->rect.top = gMouseY + 30;
        w->rect.bottom = w->rect.top + height - 1;
    }
}

void Place(UiWindow* window, int placement) {
    switch (placement) {
        case PLACE_LAYOUT: window->rect = window->layoutRect; break;
        case PLACE_AT_MOUSE: PlaceAtMouse(window); break;
        case PLACE_SCREEN_CENTRE: PlaceScreenCentre(window); break;
        case PLACE_BESIDE_MOUSE: PlaceBesideMouse(window); break;
        case PLACE_TOOLTIP: PlaceTooltip(window); break;
        default: break;
    }
    // Only the placements that depend on the mouse are pulled back onto the screen, and only for
    // WF_KEEP_ON_SCREEN windows; PLACE_UNCHANGED and unknown values leave the rect as it is.
    bool follows = placement == PLACE_AT_MOUSE || placement == PLACE_BESIDE_MOUSE || placement == PLACE_TOOLTIP;
    if (follows && (window->flags & WF_KEEP_ON_SCREEN)) Ui_ClampToScreen(window);
}

void ResetVisiblePart(UiWindow* window, const UiElement* client) {
    window->visible.left = 0;
    window->visible.top = 0;
    // The visible span starts at the content origin and is as large as the client area: width 116
    // with client left 4 and right -5 gives visible right 107, which is 108 columns.
    window->visible.right = window->width + client->rect.right - client->rect.left;
    window->visible.bottom = window->height + client->rect.bottom - client->rect.top;
}

void ScrollSpan(int32_t& first, int32_t& last, int32_t total, bool forward, int32_t amount) {
    if (forward) {
        if (last + amount < total) {
            first += amount;
            last += amount;
        } else {
            first += total - last - 1;
            last = total - 1;
        }
    } else if (static_cast<uint32_t>(first) < static_cast<uint32_t>(amount)) {
        last -= first;
        first = 0;
    } else {
        first -= amount;
        last -= amount;
    }
}
}  // namespace

int32_t Ui_ScreenWidth() { return gDisplay ? gDisplay->width : 800; }
int32_t Ui_ScreenHeight() { return gDisplay ? gDisplay->height : 600; }

UiWindow* Ui_CreateWindow(const WindowTemplate* tmpl, UiWindow** ownerSlot) {
    if (!tmpl) return nullptr;
    LockGuard lock(gUiLock);
    auto* window = new UiWindow;  // freed by Ui_DestroyWindow
    if (!gUiWindowRing) {
        window->next = window->prev = window;
        gUiWindowRing = window;
    } else {
        // Inserting before the head puts the new window at the front for now; the Ui_LowerWindow
        // call at the end moves it to the back.
        InsertBefore(window, gUiWindowRing);
    }
    ++gUiWindowCount;
    window->flags = WF_VSCROLL | WF_HSCROLL | WF_TITLE | WF_CLOSABLE;
    // Every gadget is created with its flag set, then each gadget whose flag the template lacks is
    // hidden.
    Ui_AddGadgets(kFrameTemplates.data(), window, kGadgetCount);
    if (!(tmpl->flags & WF_TITLE)) Ui_ShowTitle(window, true);
    if (!(tmpl->flags & WF_VSCROLL)) Ui_ShowVScroll(window, true);
    if (!(tmpl->flags & WF_HSCROLL)) Ui_ShowHScroll(window, true);
    if (!(tmpl->flags & WF_CLOSABLE)) Ui_UpdateCloseBox(window, true);
    window->flags |= (tmpl->flags & kTemplateFlagMask) | kAlwaysOnFlags;
    window->contentWidth = tmpl->contentWidth;
    window->contentHeight = tmpl->contentHeight;
    window->layoutRect = tmpl->rect;
    window->rect = tmpl->rect;
    window->handler = tmpl->handler;
    window->ownerSlot = ownerSlot;
    if (UiElement* title = Ui_FindWindowElement(window, UIID_TITLE)) {
        std::memcpy(title->name, tmpl->title, sizeof title->name);
        title->name[63] = '\0';
    }
    UpdateSize(window);
    ComputeSizeLimits(window);
    // Each template model becomes a child of the client element; a null models pointer adds none.
    if (UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT))
        for (int32_t i = 0; i < tmpl->modelCount && tmpl->models; ++i) Ui_NewChildFrom(client, &tmpl->models[i]);
    Ui_FitWindow(window);
    Ui_FitScrollThumbs(window);
    Ui_LowerWindow(window);
    return window;
}

UiWindow* Ui_OpenWindow(UiWindow* window, int placement) {
    if (!window) return nullptr;
    LockGuard lock(gUiLock);
    Place(window, placement);
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (client) ComputeSizeLimits(window);
    // The size is capped to the limits just computed: left 10, maxWidth 100 and right 150 give
    // right 109.
    if (window->rect.left + window->maxWidth < window->rect.right)
        window->rect.right = window->rect.left + window->maxWidth - 1;
    if (window->rect.top + window->maxHeight < window->rect.bottom)
        window->rect.bottom = window->rect.top + window->maxHeight - 1;
    UpdateSize(window);
    if (client) ResetVisiblePart(window, client);
    Ui_FitScrollThumbs(window);
    Ui_RaiseWindow(window);
    if (window->flags & WF_WARP_MOUSE)
        Input_SetMousePos((window->rect.left + window->rect.right) / 2, (window->rect.top + window->rect.bottom) / 2);
    window->flags |= WF_OPEN;
    Ui_SendEvent(window, nullptr, UIEV_OPENED);
    return window;
}

void Ui_CloseWindow(UiWindow* window) {
    if (!window) return;
    LockGuard lock(gUiLock);
    // Closing a window that is not open does nothing, so it sends no second event and adds no
    // uncovered record.
    if (!(window->flags & WF_OPEN)) return;
    Ui_SendEvent(window, nullptr, UIEV_CLOSED);
    ForgetMouseWindow(window);
    window->flags &= ~WF_OPEN;
    Ui_LowerWindow(window);
    // The area is kept for kFlipChainBuffers clears, so that each buffer of the flip chain loses
    // the window's picture.
    gUncovered.push_back({window->rect, kFlipChainBuffers});
}

void Ui_ClearUncovered() {
    LockGuard lock(gUiLock);
    for (UncoveredRect& uncovered : gUncovered) {
        const ClipRect& r = uncovered.rect;
        Gfx_FillRect(gBackBuffer, nullptr, r.left, r.top, r.right, r.bottom, 0);
        --uncovered.buffersLeft;
    }
    // Each record is cleared on two successive calls and then dropped.
    std::erase_if(gUncovered, [](const UncoveredRect& uncovered) { return uncovered.buffersLeft <= 0; });
}

void Ui_ForgetUncovered() {
    LockGuard lock(gUiLock);
    gUncovered.clear();
}

void Ui_DestroyWindow(UiWindow* window, bool keep) {
    if (!window || keep) return;
    LockGuard lock(gUiLock);
    // Closing first sends UIEV_CLOSED and records the uncovered area while the window is still
    // whole.
    Ui_CloseWindow(window);
    while (window->firstElement) Ui_DestroyElement(window->firstElement);
    Unlink(window);
    --gUiWindowCount;
    ForgetMouseWindow(window);
    // The owner's pointer is reset so it never points at the deleted window; gTooltipWindow relies
    // on this.
    if (window->ownerSlot) *window->ownerSlot = nullptr;
    delete window;
}

void Ui_DestroyAllWindows() {
    LockGuard lock(gUiLock);
    while (gUiWindowRing) Ui_DestroyWindow(gUiWindowRing);
    Ui_SetIdle();
}

void Ui_RaiseWindow(UiWindow* window) {
    if (!window) return;
    LockGuard lock(gUiLock);
    if (window->flags & WF_STAY_BEHIND) return;
    // Moving the head past the back-most window makes that window the front-most without
    // relinking, since the ring is circular. WF_STAY_BEHIND windows are never raised.
    if (window == gUiWindowRing) {
        gUiWindowRing = window->next;
        return;
    }
    if (window == FrontMost()) return;
    Unlink(window);
    InsertBefore(window, gUiWindowRing);
}

void Ui_LowerWindow(UiWindow* window) {
    if (!window || !gUiWindowRing) return;
    LockGuard lock(gUiLock);
    // A WF_STAY_BEHIND head keeps its place, so lowering stops just in front of it.
    UiWindow* target = (gUiWindowRing->flags & WF_STAY_BEHIND) ? gUiWindowRing->next : gUiWindowRing;
    // The head just before its successor is already where it would go.
    if (window == target || (window == gUiWindowRing && window->next == target)) return;
    bool toHead = target == gUiWindowRing;
    Unlink(window);
    InsertBefore(window, target);
    // Inserting before the head lands the window at the front, so the head pointer must move onto
    // it to make it back-most.
    if (toHead) gUiWindowRing = window;
}

UiWindow* Ui_HitTestWindows(int32_t x, int32_t y) {
    LockGuard lock(gUiLock);
    UiWindow* found = nullptr;
    UiWindow* window = FrontMost();
    // Closed windows take no mouse, though they lie in the ring behind the open ones.
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->prev) {
        if (!(window->flags & WF_OPEN)) continue;
        const ClipRect& r = window->rect;
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
            found = window;
            break;
        }
    }
    if (!found) return nullptr;
    // Enter and leave events go out only when a window is found and it differs from
    // gUiMouseWindow; this function does not change gUiMouseWindow.
    if (found != gUiMouseWindow) {
        Ui_SendEvent(gUiMouseWindow, nullptr, UIEV_MOUSE_LEAVE);
        Ui_SendEvent(found, nullptr, UIEV_MOUSE_ENTER);
    }
    return (found->flags & WF_NO_HIT) ? nullptr : found;
}

bool Ui_ClosePopups() {
    LockGuard lock(gUiLock);
    // Popups are gathered first because closing one lowers it in the ring, which would upset the
    // walk.
    std::vector<UiWindow*> popups;
    UiWindow* window = gUiWindowRing;
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next)
        if ((window->flags & (WF_POPUP | WF_OPEN)) == (WF_POPUP | WF_OPEN)) popups.push_back(window);
    // A handler told of one closing may destroy another of them.
    for (UiWindow* popup : popups)
        if (Ui_WindowExists(popup)) Ui_CloseWindow(popup);
    // True when any open popup was found, even if a handler destroyed it before its turn came.
    return !popups.empty();
}

bool Ui_WindowExists(const UiWindow* window) {
    LockGuard lock(gUiLock);
    const UiWindow* w = gUiWindowRing;
    for (int32_t i = 0; w && i < gUiWindowCount; ++i, w = w->next)
        if (w == window) return true;
    return false;
}

void Ui_FitWindow(UiWindow* window) {
    if (!window || !Ui_FindWindowElement(window, UIID_CLIENT)) return;
    LockGuard lock(gUiLock);
    // Snaps to the maximum when the window is larger or within kFitSlack of it: with a maximum of
    // 300, width 285 becomes 300 while width 250 stays.
    if (window->maxWidth < window->width || window->maxWidth - window->width <= kFitSlack)
        window->rect.right = window->rect.left + window->maxWidth - 1;
    if (window->maxHeight < window->height || window->maxHeight - window->height <= kFitSlack)
        window->rect.bottom = window->rect.top + window->maxHeight - 1;
    UpdateSize(window);
}

void Ui_ClampToScreen(UiWindow* window) {
    if (!window) return;
    // Shifts the window without resizing it, and moves only one edge per axis: left 700 and right
    // 850 on an 800 screen become 551 and 799.
    auto clamp = [](int32_t& low, int32_t& high, int32_t size) {
        if (low < 0) {
            high -= low;
            low = 0;
        } else if (high >= size) {
            low -= high - (size - 1);
            high = size - 1;
        }
    };
    clamp(window->rect.left, window->rect.right, Ui_ScreenWidth());
    clamp(window->rect.top, window->rect.bottom, Ui_ScreenHeight());
}

void Ui_WindowRect(const UiWindow* window, ClipRect* out) {
    if (window) *out = window->rect;
}

void Ui_ScrollBy(UiWindow* window, UiElement* element, bool forward, bool vertical, int32_t amount) {
    if (!window) return;
    LockGuard lock(gUiLock);
    // An element in a client area scrolls its scroll container, with control[0], [1] and [3] as
    // first, last and total; any other case moves the window's visible span.
    if (element && Ui_InClientArea(element)) {
        if (UiElement* container = Ui_ScrollContainerOf(element)) {
            ScrollSpan(container->control[0], container->control[1], container->control[3], forward, amount);
            Ui_FitElementScroll(container);
        }
        return;
    }
    ClipRect& v = window->visible;
    if (vertical)
        ScrollSpan(v.top, v.bottom, window->contentHeight, forward, amount);
    else
        ScrollSpan(v.left, v.right, window->contentWidth, forward, amount);
    Ui_FitScrollThumbs(window);
}

void Ui_ClampScroll(UiWindow* window) {
    if (!window) return;
    LockGuard lock(gUiLock);
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client) return;
    auto clamp = [](int32_t& first, int32_t& last, int32_t content, int32_t span) {
        // A span past the content is pinned to its end, so content 200 with span 107 gives
        // 92..199; a negative start or a collapsed span is reset to start at 0.
        if (last > content) {
            last = content - 1;
            first = last - span;
        } else if (first < 0 || first == last) {
            first = 0;
            last = span;
        }
    };
    clamp(window->visible.left, window->visible.right, window->contentWidth,
          window->width + client->rect.right - client->rect.left);
    clamp(window->visible.top, window->visible.bottom, window->contentHeight,
          window->height + client->rect.bottom - client->rect.top);
}
