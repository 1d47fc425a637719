#pragma once
// Input made up by a program rather than a person: smoke tests drive the SDL back-end on SDL's
// dummy video driver, where nobody can click.

// Queues a mouse button event (button 0 left, 1 right, 2 middle) at a point of the window's
// client area, as SDL would deliver a real one. False when SDL's events are not running.
bool Sdl_PushMouseButton(int button, bool down, int x, int y);
