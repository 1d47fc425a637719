/*
 * Answers the world's base through gRuntimeHooks while the battle screen is up.
 * Battle_InstallRuntimeHooks stores the two mouse tests and the sound player into its slots, and
 * Battle_RemoveRuntimeHooks sets all three back to null. Both mouse tests start from the same
 * root-window check.
 */
#include "battle/battle_hooks.h"

#include "battle/battle_windows.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/gfx/mouse_state.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "runtime/world_hooks.h"

namespace {
constexpr int32_t kTickerElement = 75;

void PlayBattleSound(int32_t group, int32_t x, int32_t y) {
    Snd_PlayEffect(gBattleSounds, group, x, y, false, false, 255, false);
}

// False whenever the screen's root window is null, even when no window lies under the mouse.
bool MouseOverRoot() { return gUiMouseWindow && gUiMouseWindow == gBattleWindows[BW_SCREEN]; }
}  // namespace

bool Battle_MouseOverWorldView() { return MouseOverRoot() && gUiHotElement && gUiHotElement->id == kBattleViewElement; }

bool Battle_EdgeScrollAllowed() {
    // Any held mouse button stops edge scrolling.
    return MouseOverRoot() && gMouseButtons.load() == 0 && !(gUiHotElement && gUiHotElement->id == kTickerElement);
}

void Battle_InstallRuntimeHooks() {
    gRuntimeHooks.mouseOverWorldView = Battle_MouseOverWorldView;
    gRuntimeHooks.edgeScrollAllowed = Battle_EdgeScrollAllowed;
    gRuntimeHooks.playBattleSound = PlayBattleSound;
}

void Battle_RemoveRuntimeHooks() {
    gRuntimeHooks.mouseOverWorldView = nullptr;
    gRuntimeHooks.edgeScrollAllowed = nullptr;
    gRuntimeHooks.playBattleSound = nullptr;
}
