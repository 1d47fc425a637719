#pragma once
// The program's entry, main loop and screen switching, and the vocabulary every screen uses to
// talk to the shell: the screen routines, the screen id, the frame rate and the step counts.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/flags.h"
#include "engine/gfx/step_counter.h"

using ScreenRoutine = void (*)();

// Screen ids: one bit per screen, always compared for equality.
enum : uint32_t {
    SCREEN_SEA_MAP = 1,
    SCREEN_SAILING = 2,
    SCREEN_BATTLE = 4,
    SCREEN_EMPTY = 8,
    SCREEN_LOGBOOK = 16,
    SCREEN_PORT = 32,
    SCREEN_CREDITS = 64,
    SCREEN_PILLAGE = 128,
    SCREEN_TRIAL = 256,
    SCREEN_STARTUP = 512,
    SCREEN_END_GAME = 1024,
    SCREEN_VOYAGE = 2048,
};

// Any code requests a screen switch by storing the next screen's init routine here.
extern std::atomic<ScreenRoutine> gNextScreenInit;
extern ScreenRoutine gScreenExit;
extern ScreenRoutine gScreenStep;
extern ScreenRoutine gScreenRestore;
// The current screen's root window (its strips and buttons), or null.
struct UiWindow;
extern UiWindow* gScreenRootWindow;
// The panel shown beside the root window on the screens that swap panels (the start-up menu, the
// victory screen), or null.
extern UiWindow* gActivePanel;

// Installs the current screen's exit, step and restore routines (null for none).
void Sys_SetScreenRoutines(ScreenRoutine exit, ScreenRoutine step, ScreenRoutine restore);

extern std::atomic<uint32_t> gScreenId;
extern std::atomic<uint32_t> gFrameRate;
extern std::atomic<uint32_t> gStepsPerFrame;

// The display the program asks for.
struct SystemDesc {
    int32_t width = 800;
    int32_t height = 600;
    uint8_t bitsPerPixel = 8;
    uint8_t backBufferCount = 1;
    uint8_t options = 0;        // SYSDESC_ALLOW_SECOND_INSTANCE, SYSDESC_NO_WINDOW
    int32_t priorityClass = 0;  // 0 leaves the process priority alone
    std::string title;
    int32_t iconId = 101;
};

enum : uint8_t {
    SYSDESC_ALLOW_SECOND_INSTANCE = 0x1,
    SYSDESC_NO_WINDOW = 0x10,
};

// The game routines the engine calls at fixed points of start-up, the main loop and shutdown.
// The game installs them before Sys_WinMain; a null routine is skipped.
struct GameHooks {
    void (*startupLoad)() = nullptr;                 // once, after the display and threads are up
    void (*shutdown)() = nullptr;                    // from the window procedure on close
    void (*updateCamera)(bool force) = nullptr;      // at the start of every full step
    void (*advanceClock)() = nullptr;                // every full step
    void (*resetRenderLists)(bool drawn) = nullptr;  // before every step and switch; drawn: the frame draws them
    void (*startFade)(int steps) = nullptr;          // palette fade toward gFadeTarget
    void (*waitFade)() = nullptr;
    bool (*stepGovernorClip)() = nullptr;                // display thread: true while a clip plays
    void (*gameKeyDown)(uint32_t virtualKey) = nullptr;  // the game's own key rows
    void (*runPendingLoad)() = nullptr;                  // top of every active iteration, before any step or switch
};
extern GameHooks gGameHooks;

// The program's French title, first entry of its main text table.
extern const char* const kProgramTitle;

// Opens the display, starts the threads, runs the start-up loading and the main loop until the
// quit message arrives, then makes sure the threads have ended. Returns the quit message's
// parameter, or 0 when the display cannot open.
int Sys_WinMain();

// The parts of Sys_WinMain, for the headless driver: start-up (false when the display did not
// open), then one iteration of the main loop at a time (a value when the quit message arrived).
bool Sys_Startup();
std::optional<int> Sys_MainLoopIteration();

// Posts the quit message that ends the main loop.
void Sys_PostQuitMessage(int exitCode);
// Posts the window's close to the main thread, as the system's close button does: the window
// procedure then shuts the program down there, whatever thread asked.
void Sys_PostClose();

// Keeps the window alive while the main thread waits (fades, loading): pumps the system's events
// into the queue the main loop dispatches, and presents the front buffer again.
void Sys_KeepAlive();

// Work that waits for a fade (which pumps and presents) must run on the main thread: there it
// runs at once; from any other thread it is queued and run in call order, under gUiLock, at the
// top of the main loop's next iteration.
bool Sys_IsMainThread();
void Sys_RunOnMainThread(std::function<void()> work);
// Runs the queued work (the main loop calls it; tests may too).
void Sys_RunQueuedWork();
