#include "engine/platform/mouse_queue.h"

#include <algorithm>
#include <cstddef>

namespace {
// Nobody reads while the program waits for the window system; a person cannot make more changes
// than this between two reads, and the oldest go first when a queue is left unread.
constexpr size_t kMostUnread = 64;

MouseState TakeMotion(MouseQueue& queue, const std::array<uint8_t, 4>& buttons) {
    MouseState state = queue.motion;
    std::copy(buttons.begin(), buttons.end(), state.buttons);
    if (state.absolute) {
        queue.notedX = state.x;
        queue.notedY = state.y;
    }
    queue.motion = MouseState{};
    return state;
}

bool HasMoved(const MouseQueue& queue) {
    const MouseState& m = queue.motion;
    return m.dx != 0 || m.dy != 0 || m.dz != 0 || (m.absolute && (m.x != queue.notedX || m.y != queue.notedY));
}

bool LetsGo(const std::array<uint8_t, 4>& before, const std::array<uint8_t, 4>& after) {
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] && !after[i]) return true;
    return false;
}

void Keep(MouseQueue& queue, const MouseState& state) {
    if (queue.unread.size() == kMostUnread) queue.unread.pop_front();
    queue.unread.push_back(state);
}
}  // namespace

void MouseQueue_Move(MouseQueue& queue, int32_t dx, int32_t dy, int32_t dz) {
    queue.motion.dx += dx;
    queue.motion.dy += dy;
    queue.motion.dz += dz;
}

void MouseQueue_Place(MouseQueue& queue, int32_t x, int32_t y) {
    queue.motion.absolute = true;
    queue.motion.x = x;
    queue.motion.y = y;
}

void MouseQueue_NoteButtons(MouseQueue& queue, const std::array<uint8_t, 4>& buttons) {
    if (buttons == queue.buttons) return;
    // The motion before a release was made with the button held: it is read so.
    if (LetsGo(queue.buttons, buttons) && HasMoved(queue)) Keep(queue, TakeMotion(queue, queue.buttons));
    queue.buttons = buttons;
    Keep(queue, TakeMotion(queue, buttons));
}

MouseState MouseQueue_Read(MouseQueue& queue) {
    if (queue.unread.empty()) return TakeMotion(queue, queue.buttons);
    MouseState oldest = queue.unread.front();
    queue.unread.pop_front();
    return oldest;
}
