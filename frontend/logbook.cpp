/*
 * Lays the logbook over whatever screen is running and gives that screen back when it closes.
 * Opening a closed logbook fades to black, then saves the screen id, pacing, fonts, screen
 * routines, pending next screen and open windows in gLogbook.covered. It then installs its own
 * versions and fades in, while a page switch only swaps the page window above the background.
 * Closing undoes those steps and, when a page asked for another screen, shows the loading screen
 * instead of fading back in. Both open and close run under gUiLock on the main thread.
 */
#include "frontend/logbook.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook_controls.h"
#include "frontend/logbook_pages.h"
#include "frontend/menu_common.h"
#include "frontend/save_slots.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"

LogbookState gLogbookState;
SpriteBank* gLogbookBank = nullptr;

// Indexed by the LOGBOOK_ page numbers; History has no handler, and Load and Save name the same
// layout window.
std::array<LogbookPage, kLogbookPageCount> gLogbookPages = {{
    {nullptr, "Background", Logbook_BackgroundHandler},
    {nullptr, "Fleet", Logbook_FleetPageHandler},
    {nullptr, "Crew", Logbook_CrewPageHandler},
    {nullptr, "Missions", Logbook_MissionsHandler},
    {nullptr, "Letters", Logbook_LettersHandler},
    {nullptr, "History", nullptr},
    {nullptr, "LoadAndSave", Logbook_LoadPageHandler},
    {nullptr, "LoadAndSave", Logbook_SavePageHandler},
    {nullptr, "Options", Logbook_OptionsHandler},
    {nullptr, "EndGame", Logbook_EndGameHandler},
    {nullptr, "BuildAPirate", Logbook_BuildAPirateHandler},
    {nullptr, "ShipInformation", Logbook_ShipInformationHandler},
    {nullptr, "CrewGraph", Logbook_CrewGraphHandler},
}};

namespace {
// Open windows past this count are neither remembered nor closed.
constexpr size_t kMaxCoveredWindows = 64;
constexpr int kFadeSteps = 15;

// What the logbook took from the covered screen, given back when it closes.
struct Covered {
    uint32_t stepsPerFrame = 1;
    uint32_t frameRate = 0;
    SpriteBank* glyphBank = nullptr;
    FontEntry* fontTable = nullptr;
    ScreenRoutine step = nullptr;
    ScreenRoutine restore = nullptr;
    ScreenRoutine nextScreen = nullptr;
    std::vector<UiWindow*> windows;
};

struct OpenLogbook {
    bool open = false;
    int32_t page = 0;
    int32_t value = 0;
    Covered covered;
    std::unique_ptr<FontTable> fonts;
    SpriteBank* glyphs = nullptr;
};
OpenLogbook gLogbook;

void StartFade(const Palette& target) {
    Pal_SetFadeTarget(target);
    // Without the hook, only the target palette is set.
    if (gGameHooks.startFade) gGameHooks.startFade(kFadeSteps);
}

void FadeToBlackAndWait() {
    Flags_Clear(FLAG_FADING);
    Palette black{};
    StartFade(black);
    Flags_Set(FLAG_FADING_OUT);
    if (gGameHooks.waitFade) gGameHooks.waitFade();
}

void ClearSurfaces() {
    LockGuard lock(gDisplayLock);
    if (gBackBuffer) Gfx_ClearSurface(gBackBuffer, 0);
    if (gPrimarySurface) Gfx_ClearSurface(gPrimarySurface, 0);
    // Under the same lock, or the input thread could put the old pixels back on the cleared screen.
    Input_ForgetCursorSave();
}

void CreatePageWindows() {
    std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kLogbookLayoutPath);
    if (!layout) return;
    for (LogbookPage& row : gLogbookPages) {
        // Only empty slots get a window, so repeat calls keep the windows already made; a missing
        // layout file leaves every slot as it was.
        if (!row.window)
            row.window = Ui_CreateWindowFromLayout(*layout, row.name, row.handler, gLogbookBank, &row.window);
    }
}

void LoadLogbookFonts() {
    if (!gDisplay) return;
    // The covered screen's fonts are kept here before being replaced, and FreeLogbookFonts puts
    // them back; with no display, neither function does anything.
    gLogbook.covered.glyphBank = gDisplay->fontBank;
    gLogbook.covered.fontTable = gDisplay->fontTable;
    gLogbook.glyphs = Sprite_LoadBank(kLogbookGlyphPath, true);
    gLogbook.fonts = Font_Load(kLogbookFontPath, gLogbook.glyphs, &gScreenPalette, true);
    gDisplay->fontBank = gLogbook.glyphs;
    gDisplay->fontTable = gLogbook.fonts ? gLogbook.fonts->entries.data() : nullptr;
}

void FreeLogbookFonts() {
    if (!gDisplay) return;
    gDisplay->fontBank = gLogbook.covered.glyphBank;
    gDisplay->fontTable = gLogbook.covered.fontTable;
    Font_Free(gLogbook.fonts);
    if (gLogbook.glyphs) Sprite_FreeBank(gLogbook.glyphs);
    gLogbook.glyphs = nullptr;
}

void LogbookStep() {}

void LogbookRestore() {
    if (gLogbook.covered.restore) gLogbook.covered.restore();
}

// Every open window, back to front, is remembered and closed; the logbook's own are closed already.
void CoverOpenWindows() {
    std::vector<UiWindow*>& list = gLogbook.covered.windows;
    list.clear();
    UiWindow* window = gUiWindowRing;
    // The walk stops after gUiWindowCount steps, so a ring that loops back does not repeat
    // windows.
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
        if ((window->flags & WF_OPEN) && list.size() < kMaxCoveredWindows) list.push_back(window);
    }
    for (UiWindow* covered : list) Ui_CloseWindow(covered);
}

void TakeOverScreen() {
    Flags_Set(FLAG_SCREEN_SWITCH);
    // A repeat call keeps the saved screen rather than recording SCREEN_LOGBOOK as the covered
    // one.
    if (gScreenId != SCREEN_LOGBOOK) {
        gLogbookState = {gScreenId.load(), gSceneMode};
        gScreenId = SCREEN_LOGBOOK;
        gSceneMode = 0;
    }
    // Steps per frame and frame rate are saved and forced to 1 and 60; GiveBackScreen restores
    // both.
    gLogbook.covered.stepsPerFrame = gStepsPerFrame;
    gStepsPerFrame = 1;
    gLogbook.covered.frameRate = gFrameRate;
    FadeToBlackAndWait();
    ClearSurfaces();
    LoadLogbookFonts();
    gLogbook.covered.step = gScreenStep;
    gLogbook.covered.restore = gScreenRestore;
    // The pending next screen is taken out and held until GiveBackScreen reinstalls it; pages may
    // replace it meanwhile through Logbook_SetNextScreen.
    gLogbook.covered.nextScreen = gNextScreenInit.exchange(nullptr);
    CreatePageWindows();
    // Only the target is set here; the fade in starts once the page windows are open.
    Pal_SetFadeTarget(gScreenPalette);
    gScreenStep = LogbookStep;
    gScreenRestore = LogbookRestore;
    gFrameRate = 60;
    CoverOpenWindows();
}

void OpenOnMainThread(int page, int value) {
    LockGuard lock(gUiLock);
    Ui_CloseTooltip();
    const bool wasOpen = gLogbook.open;
    if (wasOpen) {
        // Page 0 is the background alone, which stays open across switches; only a page above it
        // is closed.
        if (gLogbook.page > 0) Ui_CloseWindow(gLogbookPages[static_cast<size_t>(gLogbook.page)].window);
    } else {
        TakeOverScreen();
    }
    Input_SetCursor(8);
    // Out-of-range pages are clamped: 20 opens page 12, and -3 opens the background alone.
    gLogbook.page = std::clamp(page, 0, kLogbookPageCount - 1);
    gLogbook.value = value;
    if (!gLogbookPages[LOGBOOK_BACKGROUND].window) CreatePageWindows();
    Ui_OpenWindow(gLogbookPages[LOGBOOK_BACKGROUND].window, PLACE_UNCHANGED);
    if (gLogbook.page > 0) Ui_OpenWindow(gLogbookPages[static_cast<size_t>(gLogbook.page)].window, PLACE_UNCHANGED);
    // Only a first open fades in and sets the flags; a page switch does neither.
    if (!wasOpen) {
        gLogbook.open = true;
        Flags_Set(FLAG_LOGBOOK_OPEN);
        StartFade(gScreenPalette);
    }
}

void GiveBackScreen() {
    Covered& covered = gLogbook.covered;
    for (UiWindow* window : covered.windows) {
        // Windows destroyed while the logbook was open are skipped.
        if (Ui_WindowExists(window)) Ui_OpenWindow(window, PLACE_UNCHANGED);
    }
    gScreenStep = covered.step;
    gScreenRestore = covered.restore;
    if (covered.nextScreen) gNextScreenInit = covered.nextScreen;
    Ui_CloseTooltip();
    gScreenId = gLogbookState.screenId;
    gSceneMode = gLogbookState.sceneMode;
    gFrameRate = covered.frameRate;
    gStepsPerFrame = covered.stepsPerFrame;
    // Cleared so that a later open starts with no remembered windows or next screen.
    covered = {};
}

void CloseOnMainThread() {
    LockGuard lock(gUiLock);
    if (!gLogbook.open) return;
    FadeToBlackAndWait();
    // Input stays suspended when a next screen follows; only the plain return clears it.
    Flags_Set(FLAG_INPUT_SUSPENDED);
    ClearSurfaces();
    Input_SetCursor(8);
    if (gLogbook.page > 0) Ui_CloseWindow(gLogbookPages[static_cast<size_t>(gLogbook.page)].window);
    Ui_CloseWindow(gLogbookPages[LOGBOOK_BACKGROUND].window);
    gLogbook.page = 0;
    gLogbook.value = 0;
    FreeLogbookFonts();
    GiveBackScreen();
    gLogbook.open = false;
    // A page asked for another screen, so the loading screen shows instead of fading the covered
    // one back in.
    if (gNextScreenInit.load()) {
        Screen_ShowLoading();
    } else {
        StartFade(gScreenPalette);
        Flags_Clear(FLAG_INPUT_SUSPENDED);
    }
    Flags_Clear(FLAG_SCREEN_SWITCH | FLAG_LOGBOOK_OPEN);
}

void SetButtonFonts(UiWindow* window, int font) {
    for (int32_t id = 1; id <= 9; ++id) Logbook_SetFont(Ui_FindWindowElement(window, id), font);
}

void LabelPageButtons(UiWindow* window) {
    static constexpr const char* kLabels[10] = {"Flotte",  "Equipage",    "Missions", "Lettres",    "Histoire",
                                                "Charger", "Sauvegarder", "Options",  "Fin du jeu", "Fermer"};
    const bool campaign = Flags_Any(FLAG_CAMPAIGN_RUNNING);
    for (int32_t id = 1; id <= 10; ++id) {
        UiElement* button = Ui_FindWindowElement(window, id);
        if (!button) continue;
        Ui_SetElementText(button, kLabels[id - 1], false);
        // Buttons 1 to 5, 7 and 9 need a running campaign; 6, 8 and 10 stay enabled without one.
        const bool needsCampaign = id <= 5 || id == 7 || id == 9;
        if (needsCampaign && !campaign) {
            Ui_DisableElement(button);
        } else {
            Ui_EnableElement(button);
        }
    }
    // Button 5 is hidden whatever the campaign state.
    Ui_HideElement(Ui_FindWindowElement(window, 5));
}
}  // namespace

void Logbook_Open(int page, int value) {
    // Switching pages does not fade and may run where it is called.
    if (gLogbook.open || Sys_IsMainThread()) {
        OpenOnMainThread(page, value);
    } else {
        // The page and value are captured by value because the call runs later.
        Sys_RunOnMainThread([page, value] { OpenOnMainThread(page, value); });
    }
}

// Always queued, even when called on the main thread.
void Logbook_Close() { Sys_RunOnMainThread(CloseOnMainThread); }

bool Logbook_IsOpen() { return gLogbook.open; }

int32_t Logbook_CurrentPage() { return gLogbook.page; }

int32_t Logbook_PageValue() { return gLogbook.value; }

// Only a call while the logbook is open takes effect: opening overwrites this slot, and closing
// installs and then clears it.
void Logbook_SetNextScreen(ScreenRoutine init) { gLogbook.covered.nextScreen = init; }

void Logbook_LoadResources() {
    gLogbookBank = Sprite_LoadBank(kLogbookBankPath, false);
    gSaveSlots = {};
}

void Logbook_FreeResources() {
    if (gLogbookBank) Sprite_FreeBank(gLogbookBank);
    gLogbookBank = nullptr;
    gSaveSlots = {};
}

LogbookState Logbook_SavedScreen() {
    return Flags_Any(FLAG_LOGBOOK_OPEN) ? gLogbookState : LogbookState{gScreenId, gSceneMode};
}

int Logbook_BackgroundHandler(UiEvent* event) {
    const int32_t id = event->element ? event->element->id : -1;
    if (event->code == UIEV_OPENED) {
        LabelPageButtons(event->window);
    } else if (event->code == UIEV_ACTIVATED && id >= 1 && id <= 9) {
        Menu_Click(event);
        // All page buttons go to the plain font, then the chosen one to the pointed font once its
        // page is open. The button id is the page number, so button 6 opens LOGBOOK_LOAD.
        SetButtonFonts(event->window, 3);
        Logbook_Open(id, 0);
        Logbook_SetFont(event->element, 4);
    } else if (event->code == UIEV_ACTIVATED && id == 10) {
        Menu_Click(event);
        Logbook_Close();
    }
    return 0;
}
