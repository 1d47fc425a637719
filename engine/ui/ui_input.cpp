/*
 * Runs the mouse side of the GUI as a state machine that Ui_InputStep advances once per pass.
 * gUiInputState picks the step function; press handlers such as Ui_BeginDrag, Ui_BeginResize and
 * BeginThumbDrag move it out of idle, and each drag or hold step goes back to idle through
 * Ui_SetIdle once the buttons are up. The idle step tracks the window and element under the mouse
 * in gUiMouseWindow and gUiHotElement, and the other states keep acting on whatever those held
 * when they began. gUiGripX and gUiGripY keep the mouse's offset from the grabbed part, and
 * gUiRepeatTime keeps the next auto-repeat.
 */
#include "engine/ui/ui_input.h"

#include "engine/core/locks.h"
#include "engine/gfx/mouse_state.h"
#include "engine/platform/clock.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text_edit.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"

// One of the UIST_ values; Ui_InputStep resets any other value to idle.
int32_t gUiInputState = UIST_IDLE;
// Assigned by the idle step here; drags, resizes and holds keep using the window it found when
// they began.
UiWindow* gUiMouseWindow = nullptr;
UiElement* gUiHotElement = nullptr;
// Tick count at or after which a held auto-repeat element is pressed again.
uint32_t gUiRepeatTime = 0;
// Offset of the mouse from the grabbed window corner, resize edge or thumb edge, so the dragged
// part keeps its place under the pointer instead of jumping to it.
int32_t gUiGripX = 0;
int32_t gUiGripY = 0;

namespace {
// Ticks before the first auto-repeat and between later ones.
constexpr uint32_t kRepeatDelay = 200;
constexpr int32_t kArrowStep = 20;
constexpr int kTextFieldCapacity = 63;

bool AnyButton() { return (gMouseButtons & (MOUSE_LEFT | MOUSE_RIGHT)) != 0; }
// Compares by signed difference so the test holds across tick wrap-around: now 5 against time
// 0xFFFFFFF0 gives 21, which counts as reached.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

// Resize gadget ids: -1 to -3 run along the top and -6 to -8 along the bottom, while -4 and -5 are
// the plain left and right edges, so each corner answers two of these tests.
bool IsRightSide(int32_t id) { return id == -8 || id == -5 || id == -3; }
bool IsLeftSide(int32_t id) { return id == -6 || id == -4 || id == -1; }
bool IsBottomSide(int32_t id) { return id == -8 || id == -7 || id == -6; }
bool IsTopSide(int32_t id) { return id == -3 || id == -2 || id == -1; }

UiElement* HitInWindow(UiWindow* window) {
    if (!window || !window->firstElement) return nullptr;
    // StepHold uses this to decide whether the mouse is still on the held element.
    return Ui_HitTestElements(window->firstElement->prev, window->elementCount, &window->rect, gMouseX, gMouseY, false);
}

// What the pointer rests on, a disabled button included: it is entered for its tooltip, never pressed.
UiElement* HoverInWindow(UiWindow* window) {
    if (!window || !window->firstElement) return nullptr;
    return Ui_HoverTestElements(window->firstElement->prev, window->elementCount, &window->rect, gMouseX, gMouseY);
}

// Drops the highlight and tells the element's own window; gUiHotElement is left for the caller to
// replace or clear.
void LeaveHotElement() {
    if (!gUiHotElement) return;
    gUiHotElement->flags &= ~EF_STATE1;
    Ui_SendEvent(Ui_OwnerWindow(gUiHotElement), gUiHotElement, UIEV_ELEMENT_LEAVE);
}

void EnterElement(UiWindow* window, UiElement* element) {
    gUiHotElement = element;
    if (!element) return;
    // A disabled element is still entered, so its window hears of it, but it is never highlighted.
    if ((element->flags & EF_HOVER_HIGHLIGHT) && !(element->flags & EF_DISABLED)) element->flags |= EF_STATE1;
    Ui_SendEvent(window, element, UIEV_ELEMENT_ENTER);
}

// A press outside a pop-up that closes one is spent on the closing: the right press is then not
// sent, and the left press stops before anything is pressed. Inside a pop-up, the right press is
// sent first and the pop-ups are closed afterwards.
void IdleButtons(UiWindow* window, UiElement* hot) {
    uint32_t now = Sys_GetTicks();
    bool popup = window->flags & WF_POPUP;
    if ((gMouseEdges & MOUSE_RIGHT_PRESSED) && (hot->flags & EF_RIGHT_CLICKABLE)) {
        Input_EndTextEdit();
        if (popup) {
            Ui_SendEvent(window, hot, UIEV_RIGHT_PRESS);
            Ui_ClosePopups();
        } else if (!Ui_ClosePopups()) {
            Ui_SendEvent(window, hot, UIEV_RIGHT_PRESS);
        }
    } else if (gMouseEdges & MOUSE_LEFT_PRESSED) {
        Input_EndTextEdit();
        if (!popup && Ui_ClosePopups()) return;
        if (hot->flags & EF_CLICKABLE) {
            // Fields inside a pop-up are pressed but never start text editing.
            if (!popup && (hot->flags & EF_TEXT_FIELD)) Input_BeginTextEdit(hot, kTextFieldCapacity);
            Ui_PressElement(window, hot);
            // Arms the first repeat: for a press at tick 1000, an auto-repeat element fires again
            // at 1200, 1400 and so on while the left button stays down.
            gUiRepeatTime = now + kRepeatDelay;
        }
        // Reads gUiHotElement again rather than hot, so it acts on whatever is hot after the press
        // ran. A hold element then enters UIST_HOLD and shows its pressed look in place of its
        // highlight.
        if (gUiHotElement && (gUiHotElement->flags & EF_HOLD)) {
            gUiInputState = UIST_HOLD;
            gUiHotElement->flags = (gUiHotElement->flags | EF_STATE2) & ~EF_STATE1;
        }
    } else if ((gMouseButtons & MOUSE_LEFT) && (hot->flags & EF_AUTO_REPEAT) && Reached(now, gUiRepeatTime)) {
        Ui_PressElement(window, hot);
        gUiRepeatTime = now + kRepeatDelay;
    }
}

void StepIdle() {
    gUiMouseWindow = Ui_HitTestWindows(gMouseX, gMouseY);
    // Over no window, the hot element is left and forgotten and its tooltip is closed.
    if (!gUiMouseWindow) {
        if (gUiHotElement) {
            LeaveHotElement();
            gUiHotElement = nullptr;
            Ui_CloseTooltip();
        }
        return;
    }
    UiElement* e = HoverInWindow(gUiMouseWindow);
    // The tooltip takes the pointer too: closing it while it is the mouse window forgets the
    // window and its element, and the pass ends there.
    if (e != gUiHotElement) {
        LeaveHotElement();
        Ui_CloseTooltip();
        if (!gUiMouseWindow) return;
        EnterElement(gUiMouseWindow, e);
        if (!e) return;
    }
    // Any button closes the tooltip, which may clear the mouse window or element again, so both
    // are checked once more; disabled elements take no press.
    if (gUiHotElement && AnyButton()) {
        Ui_CloseTooltip();
        if (!gUiMouseWindow || !gUiHotElement || (gUiHotElement->flags & EF_DISABLED)) return;
        IdleButtons(gUiMouseWindow, gUiHotElement);
    }
}

// Moves the window so the mouse keeps its grip offset, with the size unchanged: grip (10,5) and
// mouse (200,100) put the top-left corner at (190,95). The drag ends when both buttons are up.
void StepDragWindow() {
    if (gUiMouseWindow) {
        UiWindow* w = gUiMouseWindow;
        int32_t width = w->rect.right - w->rect.left;
        int32_t height = w->rect.bottom - w->rect.top;
        w->rect.left = gMouseX - gUiGripX;
        w->rect.top = gMouseY - gUiGripY;
        w->rect.right = w->rect.left + width;
        w->rect.bottom = w->rect.top + height;
    }
    if (!AnyButton()) Ui_SetIdle();
}

// One axis of a resize: the near edge moves with the mouse and the visible part follows it.
void ResizeAxis(int32_t& low, int32_t& high, int32_t& size, int32_t& first, int32_t& last, int32_t content,
                int32_t clientLow, int32_t clientHigh, bool farSide, int32_t now, int32_t before, int32_t grip) {
    // Far edge (right or bottom): the edge follows the mouse less the grip, and the size counts
    // both edges. The end of the visible range moves by the mouse's step, capped at the last
    // content index, and its start is set a size back, adjusted by the client rect. With no client
    // (0..-1), low 100, grip 2, mouse going from 300 to 302, last 400 and content 1000, the result
    // is high 300, size 201, last 402 and first 202.
    if (farSide) {
        high = now - grip;
        size = high - low + 1;
        if (now > before && last - before + now >= content)
            last = content - 1;
        else
            last += now - before;
        first = last - size - clientHigh + clientLow;
    } else {
        // Near edge (left or top): the start of the range moves by the mouse's step. Growing past
        // offset 0 instead pins the start at 0 and sets the end from the new size.
        low = now - grip;
        size = high - low + 1;
        if (now < before && first < before - now) {
            first = 0;
            last = first - clientLow + size + clientHigh;
        } else {
            first += now - before;
        }
    }
}

// On release, returns to idle and sends UIEV_RESIZED to the window. Until then, each pass resizes
// along every axis the gadget touches, so a corner gadget changes both axes.
void StepResize() {
    UiWindow* w = gUiMouseWindow;
    UiElement* gadget = gUiHotElement;
    if (!AnyButton()) {
        Ui_SetIdle();
        Ui_SendEvent(w, gadget, UIEV_RESIZED);
        return;
    }
    if (!w || !gadget) return;
    UiElement* client = Ui_FindWindowElement(w, UIID_CLIENT);
    // A window without a client element is treated as having the empty rect 0..-1 on both axes.
    ClipRect c = client ? client->rect : ClipRect{0, 0, -1, -1};
    int32_t id = gadget->id;
    if (IsRightSide(id) || IsLeftSide(id))
        ResizeAxis(w->rect.left, w->rect.right, w->width, w->visible.left, w->visible.right, w->contentWidth, c.left,
                   c.right, IsRightSide(id), gMouseX, gMousePrevX, gUiGripX);
    if (IsBottomSide(id) || IsTopSide(id))
        ResizeAxis(w->rect.top, w->rect.bottom, w->height, w->visible.top, w->visible.bottom, w->contentHeight, c.top,
                   c.bottom, IsBottomSide(id), gMouseY, gMousePrevY, gUiGripY);
    Ui_ClampScroll(w);
    Ui_FitScrollThumbs(w);
}

// The first offset for a thumb at the mouse, with the span kept and the part kept inside.
void DragSpan(int32_t& first, int32_t& last, int32_t total, int32_t mouse, int32_t grip, int32_t low, int32_t high) {
    int32_t span = last - first;
    // Scales the thumb's place in the track to the content: for track 10..109 (100 pixels), total
    // 500 and mouse less grip at 60, the new first is 50 * 500 / 100 = 250, and last is 250 plus
    // the old span.
    uint32_t numerator = static_cast<uint32_t>(mouse - grip - low) * static_cast<uint32_t>(total);
    uint32_t denominator = static_cast<uint32_t>(high - low + 1);
    // A track whose ends give a zero denominator leaves the range unchanged.
    if (denominator == 0) return;
    first = static_cast<int32_t>(numerator / denominator);
    last = first + span;
    if (first < 0) {
        first = 0;
        last = span;
    }
    // A range that would run past the end is moved back so that last is total - 1, with the span
    // kept.
    if (last >= total) {
        last = total - 1;
        first = last - span;
    }
}

void StepDragThumb() {
    if (!AnyButton()) {
        Ui_SetIdle();
        return;
    }
    UiElement* thumb = gUiHotElement;
    UiWindow* w = gUiMouseWindow;
    if (!thumb || !thumb->parent || !w) return;
    ClipRect t;
    // The track is the thumb's parent, and its rect bounds the drag.
    Ui_ElementRect(thumb->parent, &t);
    // Thumbs of the window's own scroll bars move the window's visible range. Thumbs inside the
    // client area move the range kept in the control slots of the element that
    // Ui_ScrollContainerOf finds, with the axis chosen by the track's id.
    if (!Ui_InClientArea(thumb)) {
        if (thumb->id == UIID_VSCROLL_THUMB)
            DragSpan(w->visible.top, w->visible.bottom, w->contentHeight, gMouseY, gUiGripY, t.top, t.bottom);
        else
            DragSpan(w->visible.left, w->visible.right, w->contentWidth, gMouseX, gUiGripX, t.left, t.right);
        Ui_FitScrollThumbs(w);
        return;
    }
    UiElement* container = Ui_ScrollContainerOf(thumb->parent);
    if (!container) return;
    if (thumb->parent->id == UIID_VSCROLL)
        DragSpan(container->control[SCROLL_FIRST], container->control[SCROLL_LAST], container->control[SCROLL_TOTAL],
                 gMouseY, gUiGripY, t.top, t.bottom);
    else if (thumb->parent->id == UIID_HSCROLL)
        DragSpan(container->control[SCROLL_FIRST], container->control[SCROLL_LAST], container->control[SCROLL_TOTAL],
                 gMouseX, gUiGripX, t.left, t.right);
    Ui_FitElementScroll(container);
}

// Runs while a hold element is pressed, against the mouse window as it was when the hold began.
// Releasing over the element calls Ui_ReleaseElement. Moving off it only drops the pressed look,
// and coming back restores it. Releasing anywhere else cancels the hold with a leave event and
// enters whatever lies under the mouse.
void StepHold() {
    UiElement* held = gUiHotElement;
    UiElement* e = HitInWindow(gUiMouseWindow);
    if (!held) {
        Ui_SetIdle();
        return;
    }
    if (e == held) {
        if (!AnyButton()) {
            held->flags &= ~EF_STATE2;
            if (held->flags & EF_HOLD) Ui_ReleaseElement(gUiMouseWindow, held);
            Ui_SetIdle();
            return;
        }
        held->flags |= EF_STATE2;
        uint32_t now = Sys_GetTicks();
        // Unlike Reached, this needs the repeat time to have passed, not merely been reached.
        if ((held->flags & EF_AUTO_REPEAT) && static_cast<int32_t>(now - gUiRepeatTime) > 0) {
            Ui_PressElement(gUiMouseWindow, held);
            gUiRepeatTime = now + kRepeatDelay;
        }
        return;
    }
    held->flags &= ~EF_STATE2;
    if (AnyButton()) return;
    Ui_SendEvent(Ui_OwnerWindow(held), held, UIEV_ELEMENT_LEAVE);
    EnterElement(gUiMouseWindow, e);
    Ui_SetIdle();
}

void StepDragSlider() {
    UiElement* thumb = gUiHotElement;
    if (!gUiMouseWindow || !thumb) {
        Ui_SetIdle();
        return;
    }
    UiElement* slider = Ui_SliderOf(thumb);
    if (!AnyButton()) {
        // The slider, not its thumb, gets UIEV_RELEASED with its current value, or 0 when no
        // slider is found.
        Ui_SendEvent(gUiMouseWindow, slider, UIEV_RELEASED, slider ? slider->value : 0);
        Ui_SetIdle();
        return;
    }
    Ui_DragSlider(thumb);
}

// Sends UIEV_TICK with the hot element to open windows, starting at the ring's prev and going
// backwards. It stops at the first window without WF_OPEN and skips WF_NO_HIT windows. The list is
// taken first, and each window is checked with Ui_WindowExists before its event is sent.
void TickOpenWindows() {
    if (!gUiWindowRing) return;
    UiWindow* w = gUiWindowRing->prev;
    std::vector<UiWindow*> ticked;
    for (int32_t i = 0; i < gUiWindowCount && (w->flags & WF_OPEN); ++i, w = w->prev)
        if (!(w->flags & WF_NO_HIT)) ticked.push_back(w);
    for (UiWindow* window : ticked)
        if (Ui_WindowExists(window)) Ui_SendEvent(window, gUiHotElement, UIEV_TICK);
}

// The grip is the mouse's offset into the thumb, and the mouse is confined to a line along the
// track. For track 0..99, thumb 20..39 and mouse y 25, the grip is 5 and y is confined to 5..86.
void BeginThumbDrag(UiElement* thumb) {
    if (!thumb->parent) return;
    ClipRect t;
    ClipRect r;
    Ui_ElementRect(thumb->parent, &t);
    Ui_ElementRect(thumb, &r);
    int32_t x = gMouseX;
    int32_t y = gMouseY;
    ClipRect confine;
    if (thumb->id == UIID_VSCROLL_THUMB) {
        gUiGripY = y - r.top;
        confine = {x, t.top + gUiGripY, x, t.bottom + (y - r.bottom) + 1};
    } else {
        gUiGripX = x - r.left;
        confine = {t.left + gUiGripX, y, t.right + (x - r.right) + 1, y};
    }
    Input_SetMouseClip(&confine);
    gUiInputState = UIST_DRAG_THUMB;
}

// Pages by the visible span toward the mouse, or scrolls by an arrow's step.
void ScrollPress(UiWindow* window, UiElement* element, bool vertical, bool forwardOnLeft, bool arrow) {
    // The right button reverses an arrow. A track press moves forward when the mouse is at or past
    // the thumb's leading edge, and backward when it is before that edge.
    bool left = gMouseButtons & MOUSE_LEFT;
    bool right = gMouseButtons & MOUSE_RIGHT;
    if (!left && !right) return;
    if (arrow) {
        Ui_ScrollBy(window, element, left ? forwardOnLeft : !forwardOnLeft, vertical, kArrowStep);
        return;
    }
    int32_t thumbId = vertical ? UIID_VSCROLL_THUMB : UIID_HSCROLL_THUMB;
    UiElement* thumb = Ui_FindElement(element->firstChild, element->childCount, thumbId, true);
    if (!thumb) return;
    ClipRect r;
    Ui_ElementRect(thumb, &r);
    bool forward = vertical ? gMouseY >= r.top : gMouseX >= r.left;
    int32_t span;
    if (Ui_InClientArea(element)) {
        UiElement* container = Ui_ScrollContainerOf(element);
        if (!container) return;
        // A page is the visible range's end minus its start, so visible 100..300 pages by 200.
        span = container->control[SCROLL_LAST] - container->control[SCROLL_FIRST];
    } else {
        span = vertical ? window->visible.bottom - window->visible.top : window->visible.right - window->visible.left;
    }
    Ui_ScrollBy(window, element, forward, vertical, span);
}
}  // namespace

void Ui_SetIdle() {
    gUiInputState = UIST_IDLE;
    Input_SetMouseClip(nullptr);
}

// The handler runs only if the window's flags contain the code's bit. The event copies the mouse
// position, edges and buttons as they are now. A close request taken by a handler does not close
// the window; only an unhandled one does.
bool Ui_SendEvent(UiWindow* window, UiElement* element, int32_t code, int32_t value) {
    if (!window) return false;
    if (window->handler && (window->flags & static_cast<uint32_t>(code))) {
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = element;
        event.mouseX = gMouseX;
        event.mouseY = gMouseY;
        event.value = value;
        event.edges = gMouseEdges;
        event.buttons = gMouseButtons;
        window->handler(&event);
        return true;
    }
    if (code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(window);
    return false;
}

// Windows are collected up to the first one without WF_OPEN. The first window whose handler is
// called consumes the key, because Ui_SendEvent reports that the handler was called, not what the
// handler answered.
bool Ui_SendKey(uint32_t virtualKey) {
    LockGuard lock(gUiLock);
    if (!gUiWindowRing) return false;
    std::vector<UiWindow*> open;
    UiWindow* w = gUiWindowRing->prev;
    for (int32_t i = 0; i < gUiWindowCount && (w->flags & WF_OPEN); ++i, w = w->prev) open.push_back(w);
    for (UiWindow* window : open)
        if (Ui_WindowExists(window) && Ui_SendEvent(window, nullptr, UIEV_KEY, static_cast<int32_t>(virtualKey)))
            return true;
    return false;
}

// Each pass runs, in order, the tooltip show timing, one state step, the ticks to open windows and
// then the tooltip hide timing. Nothing runs until a window ring exists.
void Ui_InputStep() {
    LockGuard lock(gUiLock);
    if (!gUiWindowRing) return;
    Ui_TooltipShowStep();
    switch (gUiInputState) {
        case UIST_IDLE: StepIdle(); break;
        case UIST_DRAG_WINDOW: StepDragWindow(); break;
        case UIST_RESIZE: StepResize(); break;
        case UIST_DRAG_THUMB: StepDragThumb(); break;
        case UIST_HOLD: StepHold(); break;
        case UIST_DRAG_SLIDER: StepDragSlider(); break;
        case UIST_WAIT_RELEASE:
            if (!AnyButton()) Ui_SetIdle();
            break;
        default: Ui_SetIdle(); break;
    }
    TickOpenWindows();
    Ui_TooltipHideStep();
}

// Dispatches a press by element id. Close and plain activation report gUiHotElement rather than
// the element passed in. Ids from UIID_RESIZE_BOTTOM_RIGHT to UIID_RESIZE_TOP_LEFT start a resize.
void Ui_PressElement(UiWindow* window, UiElement* element) {
    if (!window || !element) return;
    switch (element->id) {
        case UIID_SLIDER_VTHUMB:
        case UIID_SLIDER_HTHUMB: Ui_BeginSliderDrag(element); break;
        case UIID_SLIDER_HTRACK:
        case UIID_SLIDER_VTRACK: Ui_StepSlider(element); break;
        case UIID_TITLE: Ui_BeginDrag(window); break;
        case UIID_VSCROLL_UP: ScrollPress(window, element, true, false, true); break;
        case UIID_VSCROLL_DOWN: ScrollPress(window, element, true, true, true); break;
        case UIID_HSCROLL_LEFT: ScrollPress(window, element, false, false, true); break;
        case UIID_HSCROLL_RIGHT: ScrollPress(window, element, false, true, true); break;
        // A press on the track itself pages toward the mouse.
        case UIID_VSCROLL: ScrollPress(window, element, true, true, false); break;
        case UIID_HSCROLL: ScrollPress(window, element, false, true, false); break;
        case UIID_VSCROLL_THUMB:
        case UIID_HSCROLL_THUMB: BeginThumbDrag(element); break;
        case UIID_CLOSE: Ui_SendEvent(window, gUiHotElement, UIEV_CLOSE_REQUEST); break;
        default:
            if (element->id <= UIID_RESIZE_TOP_LEFT && element->id >= UIID_RESIZE_BOTTOM_RIGHT)
                Ui_BeginResize(window, element);
            else
                Ui_SendEvent(window, gUiHotElement, UIEV_ACTIVATED);
            break;
    }
}

// Close ids ask for the window to close in place of reporting a release.
void Ui_ReleaseElement(UiWindow* window, UiElement* element) {
    if (!element) return;
    if (element->id == UIID_CLOSE || element->id == UIID_CLOSE_HOLD)
        Ui_SendEvent(window, element, UIEV_CLOSE_REQUEST);
    else
        Ui_SendEvent(window, element, UIEV_RELEASED);
}

void Ui_BeginDrag(UiWindow* window) {
    // Only WF_DRAGGABLE windows move. The left button also raises the window, while the right
    // button drags it where it stands in the stack.
    if (!window || !(window->flags & WF_DRAGGABLE)) return;
    if (gMouseButtons & MOUSE_LEFT) Ui_RaiseWindow(window);
    int32_t x = gMouseX;
    int32_t y = gMouseY;
    gUiGripX = x - window->rect.left;
    gUiGripY = y - window->rect.top;
    gUiInputState = UIST_DRAG_WINDOW;
    // Keeps the whole rect on screen by confining the mouse. A window spanning 100..299 grabbed at
    // x 150 has grip 50, and x is confined to 50..screen width - 149, which lets the right edge
    // reach the screen width and no further.
    if (window->flags & WF_KEEP_ON_SCREEN) {
        ClipRect confine{gUiGripX, gUiGripY, Ui_ScreenWidth() + x - window->rect.right,
                         Ui_ScreenHeight() + y - window->rect.bottom};
        Input_SetMouseClip(&confine);
    }
}

namespace {
// The mouse bounds along one axis for a resize by a near-side or far-side gadget.
bool ResizeBounds(const UiWindow* w, bool resizable, bool farSide, bool nearSide, int32_t mouse, int32_t low,
                  int32_t high, int32_t minimum, int32_t maximum, int32_t screen, int32_t* grip, int32_t* lowBound,
                  int32_t* highBound) {
    // On an axis the gadget does not touch, or one that may not resize, the mouse is pinned to its
    // current coordinate and false is returned. The grip is still recorded when the gadget touches
    // the axis.
    if (!farSide && !nearSide) {
        *lowBound = *highBound = mouse;
        return false;
    }
    *grip = mouse - (farSide ? high : low);
    if (!resizable) {
        *lowBound = *highBound = mouse;
        return false;
    }
    bool keep = w->flags & WF_KEEP_ON_SCREEN;
    // Far side: the low bound stops the edge closer than minimum to the near edge. With
    // WF_KEEP_ON_SCREEN the edge cannot pass the screen size, and a high bound at or past low +
    // maximum is lowered to low + maximum plus the grip.
    if (farSide) {
        *lowBound = low + minimum + *grip;
        if (keep) *highBound = screen + *grip;
        if (*highBound >= low + maximum) *highBound = low + maximum + *grip;
    } else {
        *highBound = high - minimum + 1 - *grip;
        if (keep) *lowBound = *grip;
        if (*lowBound <= high - maximum + 1) *lowBound = high - maximum + 1 + *grip;
    }
    return true;
}
}  // namespace

// Windows with neither resize flag are dragged instead. The left button raises the mouse window.
// The clip starts as the current one, so any bound that ResizeBounds leaves unset keeps its value.
// A gadget that moves neither axis leaves the mouse pinned in UIST_WAIT_RELEASE until the buttons
// are up.
void Ui_BeginResize(UiWindow* window, UiElement* gadget) {
    if (!window || !gadget) return;
    if (!(window->flags & (WF_RESIZE_X | WF_RESIZE_Y))) {
        Ui_BeginDrag(window);
        return;
    }
    if (gMouseButtons & MOUSE_LEFT) Ui_RaiseWindow(gUiMouseWindow);
    ClipRect confine;
    Input_GetMouseClip(&confine);
    int32_t id = gadget->id;
    bool x = ResizeBounds(window, window->flags & WF_RESIZE_X, IsRightSide(id), IsLeftSide(id), gMouseX,
                          window->rect.left, window->rect.right, window->minWidth, window->maxWidth, Ui_ScreenWidth(),
                          &gUiGripX, &confine.left, &confine.right);
    bool y = ResizeBounds(window, window->flags & WF_RESIZE_Y, IsBottomSide(id), IsTopSide(id), gMouseY,
                          window->rect.top, window->rect.bottom, window->minHeight, window->maxHeight,
                          Ui_ScreenHeight(), &gUiGripY, &confine.top, &confine.bottom);
    Input_SetMouseClip(&confine);
    gUiInputState = (x || y) ? UIST_RESIZE : UIST_WAIT_RELEASE;
}
