#include "battle/pillage_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

// The victory screen is not drawn yet: entering it sets the screen's state only.
void Pillage_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_PILLAGE;
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}

void Pillage_ScreenFrame() {}
void Pillage_ScreenRestore() {}
void Pillage_ScreenExit() {}
int Pillage_RightSideHandler(UiEvent*) { return 0; }
void Pillage_BackToTownPanels() {}
void Pillage_BuildLootTable() {}
void Pillage_ApplyLootTransfers() {}
void Pillage_ZeroInt(int32_t* value) {
    if (value) *value = 0;
}
