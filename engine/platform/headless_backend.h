#pragma once
// The back-end without a window or device, for tests and the headless driver: events are
// scripted by frame, every presented frame is counted and the last one kept, message boxes are
// recorded instead of shown.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/backend.h"
#include "engine/platform/mouse_queue.h"

class HeadlessBackend final : public Backend {
public:
    struct RecordedMessage {
        std::string text;
        std::string caption;
        MessageBoxKind kind;
    };

    bool OpenWindow(const std::string& title, int width, int height) override;
    void CloseWindow() override;
    bool HasWindow() const override { return windowOpen_; }
    int DesktopWidth() const override { return 1024; }
    int DesktopHeight() const override { return 768; }
    void Present(const Surface& front, const Palette& palette) override;
    void PumpEvents(std::vector<WindowEvent>& out) override;
    MouseState ReadMouse() override;
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) override;
    void SetWaitCursor(bool waiting) override { waitCursor_ = waiting; }
    void SetSystemCursorVisible(bool visible) override { systemCursorVisible_ = visible; }
    bool ShiftHeld() const override { return shiftHeld_; }
    // What the modifier query answers from now on.
    void SetShiftHeld(bool held) { shiftHeld_ = held; }
    void Beep() override { ++beeps_; }
    // Beeps sounded so far.
    int Beeps() const { return beeps_.load(); }

    // Delivers the event at the first pump after `frame` frames have been presented.
    void Script(uint64_t frame, WindowEvent event);
    // From the next pump on the connection to the window system is gone: the pump ends the
    // process with the code, as a window system library does when its display goes away.
    void LoseDisplay(int exitCode);
    // Adds motion and button state that the next ReadMouse returns; an absolute place replaces
    // the one scripted before. Button changes scripted between two reads are read one at a time.
    void ScriptMouse(const MouseState& state);
    // Reads of the mouse so far: one past the count taken after ScriptMouse has seen the script.
    uint64_t MouseReads() const;
    // Called with every presented frame (frame number counted from 1).
    std::function<void(uint64_t frame, const Surface& front, const Palette& palette)> onPresent;

    uint64_t FramesPresented() const;
    // Copy of the last presented frame and its palette.
    Surface LastFrame() const;
    Palette LastPalette() const;
    std::vector<RecordedMessage> Messages() const;
    std::string WindowTitle() const { return title_; }
    bool WaitCursor() const { return waitCursor_; }
    bool SystemCursorVisible() const { return systemCursorVisible_; }

private:
    struct Pending {
        uint64_t frame;
        WindowEvent event;
    };
    mutable std::mutex mutex_;
    bool windowOpen_ = false;
    bool waitCursor_ = false;
    bool systemCursorVisible_ = true;
    bool shiftHeld_ = false;
    std::atomic<int> beeps_{0};
    std::string title_;
    uint64_t frames_ = 0;
    Surface lastFrame_;
    Palette lastPalette_{};
    std::vector<Pending> script_;
    MouseQueue mouse_;
    uint64_t mouseReads_ = 0;
    std::vector<RecordedMessage> messages_;
    std::optional<int> lostDisplayExitCode_;
};
