#pragma once
// GUI windows: the ring that keeps every window in back-to-front order, creating, opening,
// placing, closing and destroying windows, their frame gadgets, the scrollable client area, the
// tooltip, and drawing all open windows into the back buffer once per frame.
//
// The ring, the windows and their element trees are guarded by gUiLock.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"

struct UiEvent;
using UiHandler = int (*)(UiEvent* event);

// Window style flags; the bits 0x100 and 0x10000..0x10000000 of the same word are the event mask.
enum : uint32_t {
    WF_OPEN = 0x1,
    WF_VSCROLL = 0x2,
    WF_HSCROLL = 0x4,
    WF_NO_HIT = 0x8,
    WF_TITLE = 0x10,
    WF_CLOSABLE = 0x20,
    WF_STAY_BEHIND = 0x400,
    WF_DRAGGABLE = 0x800,
    WF_RESIZE_X = 0x1000,
    WF_RESIZE_Y = 0x2000,
    WF_KEEP_ON_SCREEN = 0x4000,
    WF_POPUP = 0x8000,
    WF_BACKDROP = 0x40000000,
    WF_WARP_MOUSE = 0x80000000,
};

// Placements of Ui_OpenWindow.
enum : int {
    PLACE_UNCHANGED = 1,
    PLACE_LAYOUT = 2,
    PLACE_AT_MOUSE = 3,
    PLACE_SCREEN_CENTRE = 4,
    PLACE_BESIDE_MOUSE = 5,
    PLACE_TOOLTIP = 6,
};

struct UiWindow {
    UiWindow* next = nullptr;  // toward the front
    UiWindow* prev = nullptr;
    UiElement* firstElement = nullptr;
    int32_t elementCount = 0;
    uint32_t flags = 0;
    ClipRect rect;        // screen pixels, inclusive
    ClipRect layoutRect;  // where placement 2 returns
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    ClipRect visible;  // x0, y0 (the scroll position), x1, y1 (inclusive) of the content shown
    UiHandler handler = nullptr;
    char name[64] = {};
    UiWindow** ownerSlot = nullptr;
};

struct WindowTemplate {
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    ClipRect rect;
    uint32_t flags = 0;
    int32_t modelCount = 0;
    UiHandler handler = nullptr;
    const UiElement* models = nullptr;
    char title[64] = {};
};

constexpr int kFrameTemplateCount = 42;
constexpr int kGadgetCount = 14;
extern const std::array<ElementTemplate, kFrameTemplateCount> kFrameTemplates;

extern UiWindow* gUiWindowRing;  // the back-most window
extern int32_t gUiWindowCount;

UiWindow* Ui_CreateWindow(const WindowTemplate* tmpl, UiWindow** ownerSlot);
UiWindow* Ui_OpenWindow(UiWindow* window, int placement);
void Ui_CloseWindow(UiWindow* window);
void Ui_DestroyWindow(UiWindow* window, bool keep = false);
void Ui_DestroyAllWindows();
void Ui_RaiseWindow(UiWindow* window);
void Ui_LowerWindow(UiWindow* window);
// The open window under a point (closed windows are passed over); sends the enter and leave
// events when it differs from gUiMouseWindow; null over a WF_NO_HIT window.
UiWindow* Ui_HitTestWindows(int32_t x, int32_t y);
bool Ui_ClosePopups();
// Whether the window is still in the ring (a handler may have destroyed it).
bool Ui_WindowExists(const UiWindow* window);
void Ui_FitWindow(UiWindow* window);
void Ui_ClampToScreen(UiWindow* window);
void Ui_WindowRect(const UiWindow* window, ClipRect* out);
// Creates the standard gadgets: one top-level element per record 0..13 with its children.
void Ui_AddGadgets(const ElementTemplate* records, UiWindow* window, int count);
bool Ui_ShowTitle(UiWindow* window, bool hide);
bool Ui_ShowVScroll(UiWindow* window, bool hide);
bool Ui_ShowHScroll(UiWindow* window, bool hide);
void Ui_UpdateCloseBox(UiWindow* window, bool disable);
void Ui_UpdateCornerBox(UiWindow* window);
void Ui_ScrollBy(UiWindow* window, UiElement* element, bool forward, bool vertical, int32_t amount);
void Ui_ClampScroll(UiWindow* window);
void Ui_FitScrollThumbs(UiWindow* window);
// The open windows, back to front, into the back buffer; false when a blit met a lost surface.
bool Ui_DrawAllWindows();
// Clears to colour 0, in the back buffer, what windows closed in the last two flips covered, so
// that a screen that does not redraw all of its picture keeps nothing of a removed window. The
// main loop calls it after every flip, before anything draws the next frame.
void Ui_ClearUncovered();
// The surfaces are new or gone: nothing closed before is left on them.
void Ui_ForgetUncovered();
bool Ui_DrawWindow(Surface* surface, UiWindow* window, const ClipRect* clip, const ClipRect* screen);
// The width and height of the screen the windows live on.
int32_t Ui_ScreenWidth();
int32_t Ui_ScreenHeight();
