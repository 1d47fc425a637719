/*
 * Injects mouse button and motion events into SDL's queue, resizes a window by id, and asks
 * whether the system cursor is shown. The push and resize calls return false when SDL did not take
 * the request.
 */
#include "engine/platform/sdl_synthetic_input.h"

#include <SDL.h>

bool Sdl_PushMouseButton(int button, bool down, int x, int y) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    // The range is checked before indexing kButtons, which maps 0, 1 and 2 to left, right and
    // middle.
    if (button < 0 || button > 2) return false;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = kButtons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so only 1 counts.
    return SDL_PushEvent(&event) == 1;
}

bool Sdl_PushMouseMotion(int x, int y, int xrel, int yrel) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return SDL_PushEvent(&event) == 1;
}

bool Sdl_ResizeWindow(uint32_t windowId, int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return false;
    SDL_SetWindowSize(window, width, height);
    int nowWidth = 0;
    int nowHeight = 0;
    SDL_GetWindowSize(window, &nowWidth, &nowHeight);
    // The size is read back because the driver may settle on another size, and any difference
    // counts as failure.
    return nowWidth == width && nowHeight == height;
}

// Video is checked first, and SDL_QUERY reads the cursor state without changing it.
bool Sdl_SystemPointerShown() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
