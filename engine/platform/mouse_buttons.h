#pragma once
// The mouse buttons as the input thread reads them. Events arrive in bursts (the window system's
// queue is pumped once a frame) while the input thread reads the state between them, so every
// change is kept until it has been read: a press and its release that both come between two reads
// are seen as a press, then a release, one read apart.
#include <array>
#include <cstdint>
#include <deque>

struct MouseButtonQueue {
    std::array<uint8_t, 4> current{};
    std::deque<std::array<uint8_t, 4>> unread;  // changes not yet read, oldest first
};

// Records a new state of the buttons (0x80 when down); nothing when it does not change them.
void MouseButtons_Note(MouseButtonQueue& queue, const std::array<uint8_t, 4>& buttons);
// The oldest state not yet read, or the current one when every change has been read.
std::array<uint8_t, 4> MouseButtons_Read(MouseButtonQueue& queue);
