/*
 * One mutex guards the frame count, the last frame, the event script, the mouse queue and the
 * recorded messages. Scripted events fall due by the number of frames presented, not by time, so a
 * test is tied to rendering progress.
 */
#include "engine/platform/headless_backend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

bool HeadlessBackend::OpenWindow(const std::string& title, int, int) {
    std::lock_guard lock(mutex_);
    windowOpen_ = true;
    title_ = title;
    return true;
}

void HeadlessBackend::CloseWindow() {
    std::lock_guard lock(mutex_);
    windowOpen_ = false;
}

void HeadlessBackend::Present(const Surface& front, const Palette& palette) {
    uint64_t frame;
    {
        std::lock_guard lock(mutex_);
        frame = ++frames_;
        lastFrame_ = front;
        // The stored copy reads as unlocked, whatever lock state the front surface was in.
        lastFrame_.lockDepth = 0;
        lastPalette_ = palette;
    }
    // The callback runs after the mutex is released, so it can call FramesPresented or LastFrame
    // without blocking on the mutex, which is not recursive.
    if (onPresent) onPresent(frame, front, palette);
}

void HeadlessBackend::PumpEvents(std::vector<WindowEvent>& out) {
    std::unique_lock lock(mutex_);
    if (lostDisplayExitCode_) {
        int code = *lostDisplayExitCode_;
        // The mutex is released before exit, so that exit handlers which call back into this
        // backend do not block on it.
        lock.unlock();
        std::exit(code);
    }
    // stable_partition keeps the due events in the order they were scripted, and leaves the rest
    // in their order too. An event scripted for frame 3 goes out at the first pump once frames_ is
    // at least 3.
    auto due =
        std::stable_partition(script_.begin(), script_.end(), [&](const Pending& p) { return p.frame <= frames_; });
    for (auto it = script_.begin(); it != due; ++it) out.push_back(it->event);
    script_.erase(script_.begin(), due);
}

MouseState HeadlessBackend::ReadMouse() {
    std::lock_guard lock(mutex_);
    ++mouseReads_;
    return MouseQueue_Read(mouse_);
}

void HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    std::lock_guard lock(mutex_);
    messages_.push_back({text, caption, kind});
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void HeadlessBackend::Script(uint64_t frame, WindowEvent event) {
    std::lock_guard lock(mutex_);
    script_.push_back({frame, event});
}

void HeadlessBackend::LoseDisplay(int exitCode) {
    std::lock_guard lock(mutex_);
    lostDisplayExitCode_ = exitCode;
}

void HeadlessBackend::ScriptMouse(const MouseState& state) {
    std::unique_lock lock(mutex_);
    MouseQueue_Move(mouse_, state.dx, state.dy, state.dz);
    if (state.absolute) MouseQueue_Place(mouse_, state.x, state.y);
    std::array<uint8_t, 4> buttons;
    std::copy(std::begin(state.buttons), std::end(state.buttons), buttons.begin());
    MouseQueue_NoteButtons(mouse_, buttons);
    // The mutex is released before waking the reader, so that ReadMouse can take it at once.
    lock.unlock();
    Sys_WakeMouseReader();
}

uint64_t HeadlessBackend::MouseReads() const {
    std::lock_guard lock(mutex_);
    return mouseReads_;
}

uint64_t HeadlessBackend::FramesPresented() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

Surface HeadlessBackend::LastFrame() const {
    std::lock_guard lock(mutex_);
    return lastFrame_;
}

Palette HeadlessBackend::LastPalette() const {
    std::lock_guard lock(mutex_);
    return lastPalette_;
}

std::vector<HeadlessBackend::RecordedMessage> HeadlessBackend::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}
