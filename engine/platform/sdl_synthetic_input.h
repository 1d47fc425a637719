#pragma once
// Input made up by a program rather than a person: smoke tests drive the SDL back-end on SDL's
// dummy video driver, where nobody can click.
#include <cstdint>

// Queues a mouse button event (button 0 left, 1 right, 2 middle) at a point of the window's
// client area, as SDL would deliver a real one. False when SDL's events are not running.
bool Sdl_PushMouseButton(int button, bool down, int x, int y);

// Queues a mouse motion to (x, y) of the window's client area, by (xrel, yrel) since the last one.
bool Sdl_PushMouseMotion(int x, int y, int xrel, int yrel);
// Gives the window of that number a new client size, as a player dragging its edges would; false
// when there is no such window or it kept another size.
bool Sdl_ResizeWindow(uint32_t windowId, int width, int height);
// Whether SDL shows the system pointer.
bool Sdl_SystemPointerShown();
