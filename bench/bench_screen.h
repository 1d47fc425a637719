#pragma once
// What the screen benchmarks share: an 800 x 600 display with its back buffer, and entering a
// screen with its fade ended at once by a stand-in for the display thread.
#include <atomic>
#include <thread>

#include "engine/core/flags.h"
#include "engine/platform/surface.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"

namespace bench_screen {
class Display {
public:
    Display() {
        device_.width = 800;
        device_.height = 600;
        device_.screenRect = {0, 0, 799, 599};
        gBackBuffer = back_;
        gDisplay = &device_;
    }
    ~Display() {
        gBackBuffer = nullptr;
        gDisplay = nullptr;
        Surface_Release(back_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

private:
    DisplayDevice device_;
    Surface* back_ = Surface_Create(800, 600);
};

// The screen is entered with the display in place (its fonts are swapped in).
inline void EnterEndingFadesAtOnce(ScreenRoutine enter) {
    std::atomic<bool> entered{false};
    std::thread fader([&entered] {
        while (!entered.load()) {
            Flags_Clear(FLAG_FADING);
            std::this_thread::yield();
        }
    });
    enter();
    entered = true;
    fader.join();
}
}  // namespace bench_screen
