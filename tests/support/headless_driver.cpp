/*
 * Drives the real main loop without a window. The constructor resets the shell's globals and
 * installs the headless back-end, the fake clock and a temporary game folder. The destructor
 * undoes this in reverse, closing a program that is still running before it stops the threads and
 * closes the display. RunFrames runs main-loop iterations until the exit code arrives, and the
 * Run*Until helpers wrap it one frame at a time. After the loop has ended, no further frames run.
 */
#include "tests/support/headless_driver.h"

#include <cstring>
#include <thread>

#include "engine/files/file_library.h"
#include "engine/files/surface_files.h"
#include "engine/platform/key_latch.h"
#include "engine/platform/sound_device.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_windows.h"

void ResetShellGlobals() {
    gFlags = 0;
    gNextScreenInit = nullptr;
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = 0;
    gFrameRate = 15;
    gStepsPerFrame = 1;
    gStepCounter = 0;
    gGameHooks = {};
    Key_ResetAll();
}

HeadlessDriver::HeadlessDriver() {
    ResetShellGlobals();
    // Installs a factory with no device only when the default is in place, and remembers doing so,
    // so that the destructor removes only its own factory.
    if (Sys_SoundDeviceIsDefault()) {
        Sys_SetSoundDeviceFactory([]() -> std::unique_ptr<SoundDevice> { return nullptr; });
        ownsSoundFactory_ = true;
    }
    Sys_SetBackend(&backend);
    Sys_SetClock(&clock);
    File_SetGameFolder(folder.path());
}

HeadlessDriver::~HeadlessDriver() {
    // The close must go through the main loop while the threads and display still exist.
    if (Running()) Close();
    Sys_StopThreads();
    Disp_Close();
    Sys_SetClock(nullptr);
    Sys_SetBackend(nullptr);
    if (ownsSoundFactory_) Sys_SetSoundDeviceFactory(nullptr);
    ResetShellGlobals();
}

bool HeadlessDriver::Start() {
    started_ = Sys_Startup();
    return started_;
}

std::optional<int> HeadlessDriver::RunFrames(int frames) {
    // Once the exit code has arrived, further calls run nothing and return nullopt.
    for (int i = 0; i < frames && !ended_; ++i) {
        if (std::optional<int> code = Sys_MainLoopIteration()) {
            ended_ = true;
            return code;
        }
    }
    return std::nullopt;
}

std::optional<int> HeadlessDriver::Close(int maxFrames) {
    // A close left in the shell's queue would end the next program this process starts.
    if (!Running()) return std::nullopt;
    // Through the shell's own queue: a test may have installed a back-end other than this one,
    // and a close that never arrives skips the game's shutdown, leaving its tables pointing into
    // banks the display's close then frees.
    Sys_PostClose();
    // Gives the exit code, or nullopt if the loop has not ended within maxFrames.
    return RunFrames(maxFrames);
}

bool HeadlessDriver::SaveLastFrame(const std::string& gamePath) const {
    Surface frame = backend.LastFrame();
    Palette palette = backend.LastPalette();
    return File_SaveSurfaceBmp(&frame, gamePath, palette);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // An exit code means the program quit before the condition held.
        if (RunFrames(1)) return false;
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool HeadlessDriver::RunFramesUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (RunFrames(1)) return false;
        if (condition()) return true;
    }
    return false;
}

UiWindow* Test_FindOpenWindow(const char* name) {
    UiWindow* window = gUiWindowRing;
    // Follows at most gUiWindowCount links, so a circular ring is not walked twice.
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next)
        if ((window->flags & WF_OPEN) && std::strcmp(window->name, name) == 0) return window;
    return nullptr;
}
