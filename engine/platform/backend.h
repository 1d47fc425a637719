#pragma once
// The operating-system side of the engine: one window with an 8-bit picture shown through a
// palette, the event pump, the mouse, message boxes and the vertical blank. Two back-ends exist:
// SDL (the real one) and headless (tests: scripted events, captured frames, no device).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/present.h"
#include "engine/platform/surface.h"

// Window messages, by the cases the window procedure handles.
enum class WindowMessage : uint32_t {
    Destroy,
    Close,
    Quit,
    Activate,  // wParam 1: the application becomes active, 0: it is deactivated
    KillFocus,
    KeyDown,    // wParam: virtual key, lParam: key data
    KeyUp,      // wParam: virtual key
    Char,       // wParam: one Windows-1252 byte of typed text
    MouseDown,  // wParam: button (0 left, 1 right, 2 middle), lParam: x | y << 16
    MouseUp,
    Paint,
};

struct WindowEvent {
    WindowMessage message = WindowMessage::Paint;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// The virtual key numbers the game's key handling uses.
enum VirtualKey : uint32_t {
    VKEY_BACK = 8,
    VKEY_TAB = 9,
    VKEY_RETURN = 13,
    VKEY_SHIFT = 16,
    VKEY_CONTROL = 17,
    VKEY_PAUSE = 19,
    VKEY_ESCAPE = 27,
    VKEY_SPACE = 32,
    VKEY_PRIOR = 33,
    VKEY_NEXT = 34,
    VKEY_END = 35,
    VKEY_HOME = 36,
    VKEY_LEFT = 37,
    VKEY_UP = 38,
    VKEY_RIGHT = 39,
    VKEY_DOWN = 40,
    VKEY_INSERT = 45,
    VKEY_DELETE = 46,
    VKEY_0 = 48,
    VKEY_A = 65,
    VKEY_F = 70,
    VKEY_P = 80,
    VKEY_Q = 81,
    VKEY_Z = 90,
    VKEY_ADD = 107,
    VKEY_SUBTRACT = 109,
    VKEY_F1 = 112,
    VKEY_F12 = 123,
};

// Relative mouse motion since the last read and the state of the buttons (0x80 when down),
// as the input thread polls it. A back-end that knows where the system pointer is (a window the
// pointer moves over freely) gives its place in the picture instead, when it moved since the last
// read, so that the drawn pointer stays under the system one.
struct MouseState {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t dz = 0;
    uint8_t buttons[4] = {};
    bool absolute = false;
    int32_t x = 0;
    int32_t y = 0;
};

enum class MessageBoxKind { Information, Error, Warning };

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window whose client area shows width x height pixels.
    virtual bool OpenWindow(const std::string& title, int width, int height) = 0;
    virtual void CloseWindow() = 0;
    virtual bool HasWindow() const = 0;
    // The size of the desktop, for a display that asks for no size of its own.
    virtual int DesktopWidth() const = 0;
    virtual int DesktopHeight() const = 0;
    // Shows an 8-bit surface through a palette (main thread only).
    virtual void Present(const Surface& front, const Palette& palette) = 0;
    // Presents a surface of which only the given rows can differ from the surface last presented
    // (main thread only). A back-end that keeps the last picture redraws only those rows, and
    // nothing at all for a still picture; by default the surface is presented whole.
    virtual void PresentChanged(const Surface& front, const Palette& palette, std::span<const RowSpan>) {
        Present(front, palette);
    }
    // Appends the events that arrived since the last call (main thread only).
    virtual void PumpEvents(std::vector<WindowEvent>& out) = 0;
    // Motion and buttons since the last call (any thread).
    virtual MouseState ReadMouse() = 0;
    virtual void ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) = 0;
    virtual void SetWaitCursor(bool waiting) = 0;
    virtual void SetSystemCursorVisible(bool visible) = 0;
    // Whether a Shift key is down at this moment (the text edit asks when a key arrives).
    virtual bool ShiftHeld() const { return false; }
    // The system's short warning sound (a refused file, a refused order).
    virtual void Beep() {}
};

// The back-end in use; the headless one until the program installs another.
Backend* Sys_Backend();
// Installs a back-end (null: back to the default headless one). The caller keeps ownership.
void Sys_SetBackend(Backend* backend);

// The routine that wakes whoever reads the mouse (null: none). Back-ends call
// Sys_WakeMouseReader (any thread) whenever the mouse moved or a button changed, so that the
// reader need not poll to learn of it.
void Sys_SetMouseReader(void (*wake)());
void Sys_WakeMouseReader();

// Sounds the back-end's warning beep (any thread).
void Sys_Beep();

// Waits for the next emulated vertical blank (60 a second, on the engine's clock).
void Sys_WaitVerticalBlank();
