/*
 * Each key below 256 has an atomic down state and an atomic press latch. Key_NoteEvents writes
 * them from window events, and the poll functions read or clear them.
 */
#include "engine/platform/key_latch.h"

#include <array>
#include <atomic>

namespace {
constexpr size_t kKeyCount = 256;
std::array<std::atomic<bool>, kKeyCount> sDown{};
std::array<std::atomic<bool>, kKeyCount> sPressed{};

bool Known(uint32_t virtualKey) { return virtualKey < kKeyCount; }

void ClearStates() {
    // Only the down states are cleared, so a latch set before activation stays until it is polled
    // or Key_ResetAll runs.
    for (std::atomic<bool>& down : sDown) down = false;
}
}  // namespace

void Key_NoteEvents(std::span<const WindowEvent> events) {
    for (const WindowEvent& event : events) {
        const auto key = static_cast<uint32_t>(event.wParam);
        switch (event.message) {
            case WindowMessage::KeyDown:
                if (!Known(key)) break;
                sDown[key] = true;
                sPressed[key] = true;
                break;
            case WindowMessage::KeyUp:
                if (Known(key)) sDown[key] = false;
                break;
            case WindowMessage::Activate:
                if (event.wParam) ClearStates();
                break;
            default: break;
        }
    }
}

// exchange reads and clears the latch in one step, so a press noted between a read and a clear is
// not lost.
bool Key_TakePressed(uint32_t virtualKey) { return Known(virtualKey) && sPressed[virtualKey].exchange(false); }

bool Key_DownOrPressed(uint32_t virtualKey) {
    // The latch is taken first, so this poll clears it even when the key is also down.
    const bool pressed = Key_TakePressed(virtualKey);
    return pressed || (Known(virtualKey) && sDown[virtualKey].load());
}

void Key_ResetAll() {
    ClearStates();
    for (std::atomic<bool>& pressed : sPressed) pressed = false;
}
