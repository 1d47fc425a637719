#include "engine/platform/mouse_buttons.h"

#include <cstddef>

namespace {
// Nobody reads while the program waits for the window system; a person cannot make more changes
// than this between two reads, and the oldest go first when a queue is left unread.
constexpr size_t kMostUnread = 64;
}  // namespace

void MouseButtons_Note(MouseButtonQueue& queue, const std::array<uint8_t, 4>& buttons) {
    if (buttons == queue.current) return;
    queue.current = buttons;
    if (queue.unread.size() == kMostUnread) queue.unread.pop_front();
    queue.unread.push_back(buttons);
}

std::array<uint8_t, 4> MouseButtons_Read(MouseButtonQueue& queue) {
    if (queue.unread.empty()) return queue.current;
    std::array<uint8_t, 4> oldest = queue.unread.front();
    queue.unread.pop_front();
    return oldest;
}
