/*
 * Stops and restarts the battle scene around a dialog. It switches gSceneMode between 3 and 0 and
 * sets or clears WF_NO_HIT on the root window and the right-hand info window; it also draws the
 * panel's plain fill.
 */
#include "battle/battle_dialogs.h"

#include "battle/battle_windows.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"

SpriteBank* gBattleScreenBank = nullptr;

namespace {
constexpr int32_t kBattleSceneMode = 3;
constexpr uint32_t kPanelFillColour = 187;

void SetNoHit(bool on) {
    for (UiWindow* window : {gScreenRootWindow, gBattleWindows[BW_RIGHT_HAND_INFO]}) {
        if (!window) continue;
        if (on)
            window->flags |= WF_NO_HIT;
        else
            window->flags &= ~WF_NO_HIT;
    }
}
}  // namespace

void Battle_PauseForDialog() {
    // Each switch acts only from the other mode, so repeated pauses or resumes change nothing.
    if (gSceneMode != kBattleSceneMode) return;
    gSceneMode = 0;
    SetNoHit(true);
}

void Battle_ResumeFromDialog() {
    if (gSceneMode != 0) return;
    gSceneMode = kBattleSceneMode;
    SetNoHit(false);
}

void Battle_DrawPanelFill(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    Gfx_FillRect(gBackBuffer, clip, rect->left, rect->top, rect->right, rect->bottom, kPanelFillColour);
}
