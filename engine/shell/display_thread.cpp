// The display thread: palette fades one step per vertical blank, palette refreshes, and the
// advisor and governor clips' frames. It sleeps on a wake signal when it has nothing to do.
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/locks.h"
#include "engine/gfx/palette.h"
#include "engine/platform/backend.h"
#include "engine/platform/clock.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/video/advisor.h"

namespace {
std::mutex gWakeMutex;
std::condition_variable gWakeSignal;
bool gWakePending = false;
bool gSuspended = false;
bool gHeld = false;
bool gThreadRunning = false;
std::thread gDisplayThread;
std::thread gInputThread;

void GivePaletteAtBlank() {
    Sys_WaitVerticalBlank();
    Disp_SetPalette(gCurrentPalette);
}

void EndFade() { Flags_Clear(FLAG_FADING | FLAG_PALETTE_DIRTY); }

void StepFade() {
    bool arrived;
    {
        LockGuard lock(gDisplayLock);
        arrived = Pal_FadeStep(gCurrentPalette, gFadeTarget, gFadeRates);
    }
    // The last step reaches the display before the fade is declared over, so whoever waited for
    // the fade sees the final palette in the next frame.
    if (arrived) {
        GivePaletteAtBlank();
        EndFade();
        return;
    }
    // Tick counts wrap, so the deadline is compared by signed difference.
    if (static_cast<int32_t>(Sys_GetTicks() - gFadeDeadline.load()) <= 0) {
        GivePaletteAtBlank();
        return;
    }
    {
        LockGuard lock(gDisplayLock);
        gCurrentPalette = gFadeTarget;
    }
    Disp_SetPalette(gCurrentPalette);
    EndFade();
}

// Sleeps until woken; a wake-up that came since the last sleep returns at once.
void WaitForWake() {
    std::unique_lock lock(gWakeMutex);
    gWakeSignal.wait(lock, [] { return gWakePending || Flags_Any(FLAG_QUITTING); });
    gWakePending = false;
}

void WaitWhileSuspended() {
    std::unique_lock lock(gWakeMutex);
    if (!gSuspended) return;
    gHeld = true;
    gWakeSignal.notify_all();
    gWakeSignal.wait(lock, [] { return !gSuspended || Flags_Any(FLAG_QUITTING); });
    gHeld = false;
}

void MarkThreadRunning(bool running) {
    std::lock_guard lock(gWakeMutex);
    gThreadRunning = running;
    gWakeSignal.notify_all();
}
}  // namespace

void Disp_SetPalette(const Palette& entries) {
    LockGuard lock(gDisplayLock);
    if (gDisplay) gDisplay->palette = entries;
}

void Disp_ThreadPass() {
    WaitWhileSuspended();
    if (Flags_Any(FLAG_PAUSED)) {
        // Idle while paused; a short sleep keeps the thread from spinning a whole core.
        Sys_Sleep(1);
        return;
    }
    if (Advisor_StepClip()) return;
    if (gGameHooks.stepGovernorClip && gGameHooks.stepGovernorClip()) return;
    if (Flags_Any(FLAG_FADING)) {
        StepFade();
        return;
    }
    if (Flags_Any(FLAG_PALETTE_DIRTY)) {
        Flags_Clear(FLAG_PALETTE_DIRTY);
        GivePaletteAtBlank();
        return;
    }
    if (!Advisor_StartNextClip()) WaitForWake();
}

void Disp_Thread() {
    MarkThreadRunning(true);
    while (!Flags_Any(FLAG_QUITTING)) Disp_ThreadPass();
    MarkThreadRunning(false);
}

void Disp_WakeThread() {
    std::lock_guard lock(gWakeMutex);
    gWakePending = true;
    gWakeSignal.notify_all();
}

void Disp_SuspendThread() {
    std::unique_lock lock(gWakeMutex);
    gSuspended = true;
    gWakePending = true;
    gWakeSignal.notify_all();
    // Like suspending a thread, this returns only once the thread stands still (between passes,
    // holding no lock); a thread that is not running is held from its first pass.
    gWakeSignal.wait(lock, [] { return gHeld || !gThreadRunning; });
}

void Disp_ResumeThread() {
    std::lock_guard lock(gWakeMutex);
    gSuspended = false;
    gWakePending = true;
    gWakeSignal.notify_all();
}

bool Disp_ThreadSuspended() {
    std::lock_guard lock(gWakeMutex);
    return gSuspended;
}

void Disp_StartThreads() {
    gAdvisorHooks.wakeDisplayThread = Disp_WakeThread;
    // A window system library that loses its display ends the process from inside a call; the
    // threads are stopped on that path too, or their destruction at exit would abort the program.
    static std::once_flag stopAtExit;
    std::call_once(stopAtExit, [] { std::atexit(Sys_StopThreads); });
    Sys_SetMouseReader(Input_WakeThread);
    if (!gInputThread.joinable()) gInputThread = std::thread(Input_Thread);
    if (!gDisplayThread.joinable()) gDisplayThread = std::thread(Disp_Thread);
}

void Sys_StopThreads() {
    Flags_Set(FLAG_QUITTING);
    Disp_ResumeThread();
    Input_WakeThread();
    if (gDisplayThread.joinable()) gDisplayThread.join();
    if (gInputThread.joinable()) gInputThread.join();
}
