#pragma once
// The GUI input state machine: after every mouse poll it finds the window and element under the
// mouse, highlights, presses, repeats and holds elements, drags and resizes windows, drags
// scroll-bar and slider thumbs, closes pop-ups on a press elsewhere, times the tooltip and ticks
// the open windows. Everything a screen learns from the GUI arrives as a UiEvent.
//
// All of it runs under gUiLock; mouse handlers therefore run on the input thread under it.
#include <cstdint>

struct UiWindow;
struct UiElement;

// Event codes; each is also the bit of the window's event mask that asks for it.
enum : int32_t {
    UIEV_CLOSED = 0x100,
    UIEV_KEY = 0x10000,
    UIEV_TICK = 0x20000,
    UIEV_RELEASED = 0x40000,
    UIEV_MOUSE_ENTER = 0x80000,
    UIEV_MOUSE_LEAVE = 0x100000,
    UIEV_CLOSE_REQUEST = 0x200000,
    UIEV_OPENED = 0x400000,
    UIEV_ACTIVATED = 0x800000,
    UIEV_RESIZED = 0x2000000,
    UIEV_RIGHT_PRESS = 0x4000000,
    UIEV_ELEMENT_ENTER = 0x8000000,
    UIEV_ELEMENT_LEAVE = 0x10000000,
};

struct UiEvent {
    int32_t code = 0;
    UiWindow* window = nullptr;
    UiElement* element = nullptr;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t value = 0;  // the key for UIEV_KEY, a slider's new value for slider events, else 0
    uint8_t edges = 0;
    uint8_t buttons = 0;
};

enum : int32_t {
    UIST_IDLE = 1,
    UIST_DRAG_WINDOW = 2,
    UIST_RESIZE = 3,
    UIST_DRAG_THUMB = 4,
    UIST_HOLD = 5,
    UIST_DRAG_SLIDER = 6,
    UIST_WAIT_RELEASE = 7,
};

extern int32_t gUiInputState;
extern UiWindow* gUiMouseWindow;
extern UiElement* gUiHotElement;
extern uint32_t gUiRepeatTime;
extern int32_t gUiGripX;
extern int32_t gUiGripY;

// Delivers one event; true when a handler was called. A UIEV_CLOSE_REQUEST that no handler takes
// closes the window.
bool Ui_SendEvent(UiWindow* window, UiElement* element, int32_t code, int32_t value = 0);
// Offers a key to the open windows from the front backwards, under gUiLock; true when one of
// them asked for keys and took it.
bool Ui_SendKey(uint32_t virtualKey);
void Ui_InputStep();
void Ui_PressElement(UiWindow* window, UiElement* element);
void Ui_ReleaseElement(UiWindow* window, UiElement* element);
void Ui_BeginDrag(UiWindow* window);
void Ui_BeginResize(UiWindow* window, UiElement* gadget);
// Back to idle with the mouse free over the whole screen.
void Ui_SetIdle();
// Closes the tooltip window and empties its text.
void Ui_CloseTooltip();
