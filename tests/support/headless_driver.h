#pragma once
// Runs the real main loop without a window: a headless back-end with scripted events, a fake
// clock and a temporary game folder. Frames can be saved as 8-bit BMP pictures.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/headless_backend.h"
#include "engine/shell/app_shell.h"
#include "tests/support/temp_folder.h"

class HeadlessDriver {
public:
    // Installs the back-end, clock and game folder; hooks are the caller's to set.
    HeadlessDriver();
    // Closes the program if a test left it running, and puts the defaults back.
    ~HeadlessDriver();

    bool Start();
    // Runs up to `frames` iterations; the exit code if the quit message arrived.
    std::optional<int> RunFrames(int frames);
    // Runs a frame at a time, giving the program's threads a moment between frames, until the
    // condition holds; false when the time runs out or the program quits. The limit only stops a
    // run that hangs: ThreadSanitizer on two busy cores took over a minute to save and fade.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(300));
    // Runs a frame at a time until the condition holds, at most maxFrames: for what the main loop
    // alone brings about, bounded the same on a slow machine as on a fast one.
    bool RunFramesUntil(const std::function<bool()>& condition, int maxFrames);
    // Posts a window close, whatever back-end is installed, and runs until the main loop returns
    // (at most maxFrames); nothing when the program is not running.
    std::optional<int> Close(int maxFrames = 50);
    // Started and not yet ended.
    bool Running() const { return started_ && !ended_; }
    bool SaveLastFrame(const std::string& gamePath) const;

    HeadlessBackend backend;
    FakeClock clock{1000};
    TempFolder folder;

private:
    // A headless run has no sound device unless the test installed one of its own.
    bool ownsSoundFactory_ = false;
    bool started_ = false;
    bool ended_ = false;
};

struct UiWindow;
// The open window of that layout name nearest the back; null when none. Call under gUiLock.
UiWindow* Test_FindOpenWindow(const char* name);

// Puts the shell's globals back to their start-up values.
void ResetShellGlobals();
