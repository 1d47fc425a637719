#pragma once
// The mouse as the input thread reads it. Events arrive in bursts (the window system's queue is
// pumped once a frame) while the input thread reads between them, so every change of the buttons
// is kept until it has been read, together with the motion that came before it: a press and its
// release that both come between two reads are seen one read apart, and a press followed at once
// by motion is seen where the pointer was when the button went down, the motion a read later, and
// the motion before a release is seen with the button still held, the release a read later (a drag
// ends where the pointer let go, however fast the last flick).
#include <array>
#include <cstdint>
#include <deque>

#include "engine/platform/backend.h"

struct MouseQueue {
    std::array<uint8_t, 4> buttons{};  // the buttons as they are now (0x80 when down)
    MouseState motion;                 // motion and place since the last change noted
    std::deque<MouseState> unread;     // changes not yet read, oldest first, each with its motion
    int32_t notedX = 0;                // the last place handed on, to tell a new place from the same
    int32_t notedY = 0;
};

// Relative motion and wheel turns, added to the motion not yet read.
void MouseQueue_Move(MouseQueue& queue, int32_t dx, int32_t dy, int32_t dz);
// The system pointer's place in the picture, for a back-end that knows it.
void MouseQueue_Place(MouseQueue& queue, int32_t x, int32_t y);
// A new state of the buttons; nothing when it does not change them.
void MouseQueue_NoteButtons(MouseQueue& queue, const std::array<uint8_t, 4>& buttons);
// The oldest change not yet read with the motion before it, or, when every change has been read,
// the motion since and the buttons as they are.
MouseState MouseQueue_Read(MouseQueue& queue);
