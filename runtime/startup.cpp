/*
 * Loads the shared tables at start-up, installs the game's hooks into the shell, and tears
 * everything down at exit. Game_InstallHooks runs first; the shell then calls Screen_StartupLoad
 * and Screen_Shutdown through the installed hooks.
 */
#include "runtime/startup.h"

#include "engine/config/config_file.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/platform/clock.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "frontend/menu_screen.h"
#include "landbattle/land_objects.h"
#include "runtime/clock.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/tuning.h"
#include "seamap/terrain.h"
#include "portservices/gov_talk.h"

namespace {
constexpr const char* kPalettePath = "data/palette.dat";
constexpr const char* kBlendTablePath = "data/trans.dat";
constexpr const char* kShadeTablePath = "data/fade.dat";
constexpr const char* kSineTablePath = "Data/SinTable.dat";

// The blend table is read, or built from the palette and written so that later runs read it.
void LoadBlendTable() {
    // A missing or unreadable table is built from gScreenPalette and written out.
    if (std::optional<std::vector<uint8_t>> table = Pal_ReadColourTable(kBlendTablePath)) {
        gBlendTable = std::move(*table);
    } else {
        gBlendTable = Pal_BuildBlendTable(gScreenPalette);
        File_Write(kBlendTablePath, gBlendTable);
    }
    // An empty table leaves the display's pointer null.
    if (gDisplay) gDisplay->blendTable = gBlendTable.empty() ? nullptr : gBlendTable.data();
}

void BindConfigTargets() {
    gConfigTargets.scrollSpeed = &gTuning.scrollStep;
    gConfigTargets.messageSpeed = &gTuning.messageSpeed;
    gConfigTargets.soundOn = &gTuning.audioEnabled;
}
}  // namespace

void Game_InstallHooks() {
    gGameHooks.startupLoad = Screen_StartupLoad;
    gGameHooks.shutdown = Screen_Shutdown;
    gGameHooks.updateCamera = Terrain_UpdateCamera;
    gGameHooks.advanceClock = Clock_Advance;
    gGameHooks.resetRenderLists = Render_ResetLists;
    gGameHooks.startFade = Screen_StartFade;
    gGameHooks.waitFade = Screen_WaitFade;
    gGameHooks.stepGovernorClip = GovTalk_StepClip;
    Land_InstallObjectCleanups();
    BindConfigTargets();
}

void Screen_StartupLoad() {
    // The random generator is seeded from the tick count, so each run differs.
    Rand_Seed(Sys_GetTicks());
    Math_LoadSineTable(kSineTablePath);
    gFadeTable = Pal_ReadColourTable(kShadeTablePath).value_or(std::vector<uint8_t>{});
    Pal_LoadGamePalette(kPalettePath);
    // This runs after Pal_LoadGamePalette because a missing blend table is built from
    // gScreenPalette.
    LoadBlendTable();
    // The options file is read after the tuning file, so its three settings win.
    Tune_Load(kTuningPath);
    Cfg_LoadConfig();
    // The start-up menu is the first screen.
    gNextScreenInit = Menu_ScreenInit;
}

void Screen_Shutdown() {
    Input_SetCursor(3);
    // Threads are stopped before the exit routine runs.
    Sys_StopThreads();
    if (gScreenExit) {
        ScreenRoutine exit = gScreenExit;
        // The routine is cleared before it is called, so it runs at most once, even if the
        // shutdown is entered again.
        gScreenExit = nullptr;
        exit();
    }
    gFadeTable.clear();
    Disp_Close();
    gBlendTable.clear();
}
