#include "engine/shell/app_shell.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/config/config_file.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/platform/backend.h"
#include "engine/platform/clock.h"
#include "engine/platform/key_latch.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/shell/window_proc.h"
#include "engine/ui/ui_windows.h"

std::atomic<ScreenRoutine> gNextScreenInit{nullptr};
ScreenRoutine gScreenExit = nullptr;
ScreenRoutine gScreenStep = nullptr;
ScreenRoutine gScreenRestore = nullptr;
UiWindow* gScreenRootWindow = nullptr;
UiWindow* gActivePanel = nullptr;

std::atomic<uint32_t> gScreenId{0};
std::atomic<uint32_t> gFrameRate{15};
std::atomic<uint32_t> gStepsPerFrame{1};

GameHooks gGameHooks;

const char* const kProgramTitle = "Marebrune";

namespace {
constexpr uint32_t kNormalCursor = 8;
constexpr uint32_t kRepresentInterval = 16;

std::mutex gQueueMutex;
std::deque<WindowEvent> gMessageQueue;
std::mutex gWorkMutex;
std::deque<std::function<void()>> gWorkQueue;
// The thread that started the program (static initialisation runs on it).
std::thread::id gMainThread = std::this_thread::get_id();
uint32_t gLastPresent = 0;

void Enqueue(const WindowEvent& event) {
    std::lock_guard lock(gQueueMutex);
    gMessageQueue.push_back(event);
}

bool Dequeue(WindowEvent& event) {
    std::lock_guard lock(gQueueMutex);
    if (gMessageQueue.empty()) return false;
    event = gMessageQueue.front();
    gMessageQueue.pop_front();
    return true;
}

void PumpSystemEvents() {
    std::vector<WindowEvent> events;
    Sys_Backend()->PumpEvents(events);
    Key_NoteEvents(events);
    for (const WindowEvent& e : events) Enqueue(e);
}

// Dispatches waiting messages to the window procedure; the quit message's parameter if it came.
std::optional<int> PumpMessages() {
    PumpSystemEvents();
    WindowEvent event;
    while (Dequeue(event)) {
        if (event.message == WindowMessage::Quit) return static_cast<int>(event.wParam);
        Sys_WindowProc(event.message, event.wParam, event.lParam);
    }
    return std::nullopt;
}

void ResetRenderLists(bool drawn) {
    if (gGameHooks.resetRenderLists) gGameHooks.resetRenderLists(drawn);
}

void DrawAndPresent() {
    Ui_DrawAllWindows();
    Input_DrawCursor(gBackBuffer, true);
    SurfaceResult flipped = Disp_Flip();
    Input_CursorFlipped();
    if (flipped == SURFACE_LOST)
        Disp_RestoreSurfaces();
    else
        Ui_ClearUncovered();
}

// A step runs under gUiLock, which the input thread holds around the GUI's mouse handlers: the
// handlers that change the world never run while a step reads or changes it. Only the last step
// before a draw has its lists drawn.
void FullStep(bool drawn) {
    LockGuard world(gUiLock);
    if (gGameHooks.updateCamera) gGameHooks.updateCamera(false);
    if (gGameHooks.advanceClock) gGameHooks.advanceClock();
    ResetRenderLists(drawn);
    gScreenStep();
    ++gStepCounter;
}

void FadeInScreenPalette() {
    Pal_SetFadeTarget(gScreenPalette);
    if (gGameHooks.startFade) gGameHooks.startFade(15);
    if (gGameHooks.waitFade) gGameHooks.waitFade();
}

// The init routine is taken atomically so that a switch requested while it runs is kept for
// the next iteration instead of being cleared with it.
void SwitchScreens() {
    if (gScreenExit) {
        ScreenRoutine exit = gScreenExit;
        gScreenExit = nullptr;
        exit();
    }
    ScreenRoutine init = gNextScreenInit.exchange(nullptr);
    if (init) init();
    Input_SetCursor(kNormalCursor);
    {
        LockGuard world(gUiLock);
        ResetRenderLists(true);
        if (gScreenStep) gScreenStep();
    }
    DrawAndPresent();
    FadeInScreenPalette();
    Flags_Clear(FLAG_SCREEN_SWITCH);
    // The display thread starts no clip during a switch and may have gone to sleep on one the new
    // screen's first step asked for: woken, it plays it now.
    Disp_WakeThread();
    gStepsPerFrame = 1;
}

void RunSteps() {
    if (gNextScreenInit.load()) {
        Flags_Set(FLAG_SCREEN_SWITCH);
        if (!Flags_Any(FLAG_FADING)) SwitchScreens();
    }
    if (!gScreenStep) return;
    uint32_t steps = Flags_Any(FLAG_MULTI_STEP) ? gStepsPerFrame.load() : 1;
    for (uint32_t i = 0; i < steps; ++i) FullStep(i + 1 == steps);
}

void LimitFrameRate(uint32_t frameStart) {
    if (!Flags_Any(FLAG_FRAME_LIMITER)) return;
    uint32_t rate = gFrameRate.load();
    if (rate == 0) return;
    int64_t wait = static_cast<int64_t>(1000 / rate) - static_cast<int32_t>(Sys_GetTicks() - frameStart);
    if (wait > 0) Sys_Sleep(static_cast<uint32_t>(wait));
}

SystemDesc ProgramDisplayRequest() {
    SystemDesc desc;
    desc.title = kProgramTitle;
    return desc;
}
}  // namespace

void Sys_SetScreenRoutines(ScreenRoutine exit, ScreenRoutine step, ScreenRoutine restore) {
    gScreenExit = exit;
    gScreenStep = step;
    gScreenRestore = restore;
}

void Sys_PostQuitMessage(int exitCode) { Enqueue({WindowMessage::Quit, static_cast<uintptr_t>(exitCode), 0}); }

void Sys_PostClose() { Enqueue({WindowMessage::Close, 0, 0}); }

void Sys_KeepAlive() {
    PumpSystemEvents();
    if (Sys_GetTicks() - gLastPresent < kRepresentInterval) return;
    gLastPresent = Sys_GetTicks();
    Disp_Represent();
}

bool Sys_Startup() {
    File_CreateFolder("data/temp");
    if (Disp_Open(ProgramDisplayRequest()) != 0) return false;
    Disp_StartThreads();
    Disp_CreateScratchSurface();
    Input_SetCursor(0);
    Flags_Set(kConfigStartFlags);
    if (gGameHooks.startupLoad) gGameHooks.startupLoad();
    return true;
}

std::optional<int> Sys_MainLoopIteration() {
    uint32_t frameStart = Sys_GetTicks();
    if (std::optional<int> quit = PumpMessages()) return quit;
    if (Flags_Any(FLAG_QUITTING | FLAG_APP_INACTIVE)) {
        // Only messages while inactive; the short sleep keeps the loop from spinning.
        Sys_Sleep(Flags_Any(FLAG_APP_INACTIVE) ? 10 : 0);
        return std::nullopt;
    }
    Sys_RunQueuedWork();
    if (gGameHooks.runPendingLoad) gGameHooks.runPendingLoad();
    if (!Flags_Any(FLAG_PAUSED)) RunSteps();
    DrawAndPresent();
    LimitFrameRate(frameStart);
    return std::nullopt;
}

int Sys_WinMain() {
    if (!Sys_Startup()) return 0;
    std::optional<int> code;
    while (!code) code = Sys_MainLoopIteration();
    // The game's shutdown normally stops the threads already; a quit without it must not leave
    // them running into the program's end.
    Sys_StopThreads();
    return *code;
}

bool Sys_IsMainThread() { return std::this_thread::get_id() == gMainThread; }

void Sys_RunOnMainThread(std::function<void()> work) {
    if (Sys_IsMainThread()) {
        work();
        return;
    }
    std::lock_guard lock(gWorkMutex);
    gWorkQueue.push_back(std::move(work));
}

void Sys_RunQueuedWork() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(gWorkMutex);
            if (gWorkQueue.empty()) return;
            work = std::move(gWorkQueue.front());
            gWorkQueue.pop_front();
        }
        LockGuard ui(gUiLock);
        work();
    }
}
