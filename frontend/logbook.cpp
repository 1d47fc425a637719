#include "frontend/logbook.h"

#include "engine/shell/app_shell.h"
#include "runtime/clock.h"

LogbookState gLogbookState;

namespace {
struct CoveredScreen {
    uint32_t screenId = 0;
    uint32_t frameRate = 0;
    uint32_t stepsPerFrame = 1;
    ScreenRoutine exit = nullptr;
    ScreenRoutine step = nullptr;
    ScreenRoutine restore = nullptr;
};
CoveredScreen gCovered;
}  // namespace

// The logbook's pages are not drawn yet: opening it suspends the covered screen only.
void Logbook_Open(int, int) {
    gCovered = {gScreenId, gFrameRate, gStepsPerFrame, gScreenExit, gScreenStep, gScreenRestore};
    gLogbookState = {gScreenId, gSceneMode};
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_LOGBOOK;
    gFrameRate = 60;
    gStepsPerFrame = 1;
    Flags_Set(FLAG_LOGBOOK_OPEN | FLAG_SCREEN_SWITCH);
}

void Logbook_Close() {
    gScreenId = gCovered.screenId;
    gFrameRate = gCovered.frameRate;
    gStepsPerFrame = gCovered.stepsPerFrame;
    Sys_SetScreenRoutines(gCovered.exit, gCovered.step, gCovered.restore);
    Flags_Clear(FLAG_LOGBOOK_OPEN | FLAG_SCREEN_SWITCH | FLAG_INPUT_SUSPENDED);
}

void Logbook_LoadResources() {}

void Logbook_FreeResources() {}
LogbookState Logbook_SavedScreen() {
    return Flags_Any(FLAG_LOGBOOK_OPEN) ? gLogbookState : LogbookState{gScreenId, gSceneMode};
}
