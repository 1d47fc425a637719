#include "runtime/screen_fade.h"

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/palette.h"
#include "engine/platform/clock.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"

namespace {
constexpr int kFadeSteps = 15;
constexpr uint32_t kFadeDeadlineMs = 3000;

void FinishFadeNow() {
    {
        LockGuard lock(gDisplayLock);
        gCurrentPalette = gFadeTarget;
    }
    Disp_SetPalette(gCurrentPalette);
    Flags_Clear(FLAG_FADING | FLAG_PALETTE_DIRTY);
}
}  // namespace

void Screen_StartFade(int) {
    {
        // A fade may still run: its steps change gCurrentPalette and read the rates under this lock.
        LockGuard lock(gDisplayLock);
        Pal_FadeRates(gCurrentPalette, gFadeTarget, gFadeRates, kFadeSteps);
        gFadeDeadline = Sys_GetTicks() + kFadeDeadlineMs;
    }
    Flags_Clear(FLAG_FADING_OUT);
    Flags_Set(FLAG_FADING);
    Disp_WakeThread();
}

void Screen_FadeToBlack() {
    Pal_FillRange(gFadeTarget, 0, 255, 0);
    Screen_StartFade(kFadeSteps);
    Flags_Set(FLAG_FADING_OUT);
}

void Screen_WaitFade() {
    // A paused game holds the display thread, which alone steps fades: the fade ends at once.
    if (Flags_Any(FLAG_FADING) && (Flags_Any(FLAG_PAUSED) || Disp_ThreadSuspended())) {
        FinishFadeNow();
        return;
    }
    // The display thread ends on FLAG_QUITTING, after which nothing would end the fade: an exit
    // routine run by the shutdown must not wait for it.
    while (Flags_Any(FLAG_FADING) && !Flags_Any(FLAG_QUITTING)) {
        Sys_Sleep(1);
        Sys_KeepAlive();
    }
    Sys_Sleep(0);
}

void Screen_FadeOutAndClear() {
    // Without a display there is no thread to run the fade and nothing to clear.
    if (gDisplay) {
        Screen_FadeToBlack();
        Screen_WaitFade();
        LockGuard lock(gDisplayLock);
        if (gBackBuffer) Gfx_ClearSurface(gBackBuffer, 0);
        if (gPrimarySurface) Gfx_ClearSurface(gPrimarySurface, 0);
        Input_ForgetCursorSave();
    }
    Flags_Clear(FLAG_INPUT_SUSPENDED);
    Input_SetCursor(8);
}
