#include "engine/shell/window_proc.h"

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"

namespace {
void OnClose() {
    if (Flags_Any(FLAG_QUITTING)) return;
    Input_SetCursor(3);
    Flags_Set(FLAG_QUITTING);
    if (gGameHooks.shutdown) gGameHooks.shutdown();
    Sys_PostQuitMessage(0);
}

void OnActivate() {
    Sys_Backend()->SetSystemCursorVisible(false);
    if (Flags_Any(FLAG_APP_INACTIVE)) {
        Flags_Clear(FLAG_APP_INACTIVE);
        if (gPrimarySurface && gPrimarySurface->lost) Disp_RestoreSurfaces();
    }
    Flags_Set(FLAG_PALETTE_DIRTY);
    gHeldKeys = 0;
    Disp_WakeThread();
}

void OnDeactivate() {
    Flags_Set(FLAG_APP_INACTIVE);
    Sys_Backend()->SetSystemCursorVisible(true);
}
}  // namespace

intptr_t Sys_WindowProc(WindowMessage message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WindowMessage::Close:
    case WindowMessage::Destroy:
        OnClose();
        return 0;
    case WindowMessage::KillFocus:
        return 1;
    case WindowMessage::Activate:
        if (wParam)
            OnActivate();
        else
            OnDeactivate();
        return 0;
    case WindowMessage::KeyDown:
        Input_KeyDown(static_cast<uint32_t>(wParam), lParam);
        return 0;
    case WindowMessage::KeyUp:
        Input_GameKeyUp(static_cast<uint32_t>(wParam));
        return 0;
    default:
        return 0;
    }
}
