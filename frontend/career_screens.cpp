#include "frontend/career_screens.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

// None of these screens is drawn yet: entering one sets the screen's state only.
namespace {
void ClearNoAdvisorOnExit() { Flags_Clear(FLAG_NO_ADVISOR); }

void EnterWithoutAdvisor(uint32_t screenId) {
    Sys_SetScreenRoutines(ClearNoAdvisorOnExit, nullptr, nullptr);
    gScreenId = screenId;
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE | FLAG_NO_ADVISOR);
    Screen_FadeOutAndClear();
}
}  // namespace

void Career_ScreenInit() { EnterWithoutAdvisor(SCREEN_END_GAME); }

void Trial_ScreenInit() { EnterWithoutAdvisor(SCREEN_TRIAL); }
