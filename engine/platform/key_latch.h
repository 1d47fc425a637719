#pragma once
// Keys as the game's steps poll them: whether a key is down now, and one latch per key that its
// press sets and a poll clears, so a tap shorter than a step is still seen by the next step.
#include <cstdint>
#include <span>

#include "engine/platform/backend.h"

// Notes the key events of one pump of the window system (main thread). A press sets the key's
// state and latch, a release clears its state; activation clears every state, since a key
// released while the program was away never sends its release.
void Key_NoteEvents(std::span<const WindowEvent> events);
// Down now, or pressed since the last poll of this key; the key's latch is cleared.
bool Key_DownOrPressed(uint32_t virtualKey);
// Pressed since the last poll of this key; the key's latch is cleared.
bool Key_TakePressed(uint32_t virtualKey);
// Clears every state and latch.
void Key_ResetAll();
