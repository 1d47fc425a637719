/*
 * Turns the window's close, destroy and activation messages into gFlags states, mixer and sound
 * switches and UI resets, and sends key and character messages into the keyboard path.
 * FLAG_QUITTING makes the close work run only once, and FLAG_APP_INACTIVE makes the activation and
 * deactivation work happen only on a real change of state.
 */
#include "engine/shell/window_proc.h"

#include "engine/audio/sound_manager.h"
#include "engine/audio/system_mixer.h"
#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"

namespace {
void OnClose() {
    // Close and Destroy both come here; the second one finds the flag already set and does
    // nothing.
    if (Flags_Any(FLAG_QUITTING)) return;
    Input_SetCursor(3);
    // Set before the shutdown hook runs; the input thread stops once it sees this flag.
    Flags_Set(FLAG_QUITTING);
    if (gGameHooks.shutdown) gGameHooks.shutdown();
    Sys_PostQuitMessage(0);
}

void OnActivate() {
    Sys_Backend()->SetSystemCursorVisible(false);
    if (Flags_Any(FLAG_APP_INACTIVE)) {
        Flags_Clear(FLAG_APP_INACTIVE);
        // Surfaces lost while the game was in the background are restored before anything draws
        // again.
        if (gPrimarySurface && gPrimarySurface->lost) Disp_RestoreSurfaces();
        // The desktop mixer settings are saved before the game's are applied, the reverse of what
        // deactivation does.
        Snd_SaveDesktopMixer();
        Snd_RestoreGameMixer();
        Snd_ResumeAll();
    }
    // The palette is marked for reload on every activation, even when the game was already active.
    Flags_Set(FLAG_PALETTE_DIRTY);
    // A key released while away never sent its release here.
    gHeldKeys = 0;
    Disp_WakeThread();
}

// The process priority is left alone: the main loop already idles while the game is inactive.
void OnDeactivate() {
    if (!Flags_Any(FLAG_APP_INACTIVE)) {
        Flags_Set(FLAG_APP_INACTIVE);
        {
            // Cleared under gUiLock because the input thread reads this UI state while holding the
            // same lock.
            LockGuard lock(gUiLock);
            Ui_SetIdle();
            gUiMouseWindow = nullptr;
            gUiHotElement = nullptr;
        }
        // Frees the mouse so it can leave the window.
        Input_SetMouseClip(nullptr);
        Snd_SaveGameMixer();
        Snd_RestoreDesktopMixer();
        Snd_PauseAll();
    }
    Sys_Backend()->SetSystemCursorVisible(true);
}
}  // namespace

intptr_t Sys_WindowProc(WindowMessage message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WindowMessage::Close:
        case WindowMessage::Destroy: OnClose(); return 0;
        // The only message that returns 1; every other case returns 0.
        case WindowMessage::KillFocus: return 1;
        case WindowMessage::Activate:
            if (wParam)
                OnActivate();
            else
                OnDeactivate();
            return 0;
        case WindowMessage::KeyDown: Input_KeyDown(static_cast<uint32_t>(wParam), lParam); return 0;
        case WindowMessage::KeyUp: Input_GameKeyUp(static_cast<uint32_t>(wParam)); return 0;
        case WindowMessage::Char: Input_CharTyped(static_cast<uint8_t>(wParam)); return 0;
        default: return 0;
    }
}
