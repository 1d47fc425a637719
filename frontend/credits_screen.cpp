/*
 * Runs the credits screen. Init saves the current screen palette and swaps in one read from file,
 * then fades toward it. It creates the "Credits" window from its layout under gUiLock. The handler
 * shows a person's name when the mouse enters element 1..9 and their caption on a click. Exit
 * destroys the window under the same lock, frees the bank and puts the saved palette back.
 */
#include "frontend/credits_screen.h"

#include <optional>
#include <vector>

#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"
#include "runtime/screen_fade.h"

// Entry i belongs to element id i + 1. The accented letters are single CP1252 bytes, not UTF-8.
const std::array<const char*, 9> kCreditsNames = {"Ana\xEFs", "Bastien", "Chlo\xE9", "Dorian", "Elo\xEFse",
                                                  "Fanch",    "Gaelle",  "Hugo",     "Ines"};
// The Fanch caption is split in two literals because "\xE9c" would be read as one longer hex
// escape.
const std::array<const char*, 9> kCreditsCaptions = {
    "Ana\xEFs - direction du projet",
    "Bastien - moteur et outils",
    "Chlo\xE9 - cartes et navigation",
    "Dorian - combats en mer",
    "Elo\xEFse - interface et textes",
    "Fanch - \xE9"
    "conomie des villes",
    "Gaelle - musique et sons",
    "Hugo - batailles \xE0 terre",
    "Ines - essais et r\xE9glages",
};

namespace {
constexpr const char* kCreditsBankPath = "Graphics/Interface/Credit.spb";
constexpr const char* kCreditsLayoutPath = "Graphics/Interface/Credit.kxt";
constexpr const char* kPalettePath = "gfx/cs/palette.pal";
constexpr int32_t kTooltipFont = 1;
// 256 palette entries of 4 bytes each.
constexpr size_t kPaletteBytes = 1024;

UiWindow* gCreditsWindow = nullptr;
SpriteBank* gCreditsBank = nullptr;
// The game's palette, given back when the screen is left.
Palette gGamePalette{};

void CreditsStep() {}

void CreditsRestore() {}

// The bank goes with the window: a second visit loads both again.
void CreditsExit() {
    {
        LockGuard lock(gUiLock);
        if (gCreditsWindow) Ui_DestroyWindow(gCreditsWindow);
        gCreditsWindow = nullptr;
    }
    if (gCreditsBank) Sprite_FreeBank(gCreditsBank);
    gCreditsBank = nullptr;
    // Restores the palette saved in Credits_ScreenInit, undoing the swap made there.
    gScreenPalette = gGamePalette;
}

void CreateWindow() {
    gCreditsBank = Sprite_LoadBank(kCreditsBankPath, false);
    std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kCreditsLayoutPath);
    if (!layout) return;
    LockGuard lock(gUiLock);
    // The window keeps a pointer to gCreditsWindow so it can reach its own handle.
    gCreditsWindow = Ui_CreateWindowFromLayout(*layout, "Credits", Credits_Handler, gCreditsBank, &gCreditsWindow);
    if (!gCreditsWindow) return;
    // Adds the two event codes the handler reacts to, so hovering and clicking people reach it.
    gCreditsWindow->flags |= UIEV_ELEMENT_ENTER | UIEV_ACTIVATED;
    Ui_OpenWindow(gCreditsWindow, PLACE_LAYOUT);
}

int32_t PersonOf(const UiEvent* event) {
    int32_t id = event->element ? event->element->id : 0;
    // Ids outside 1..9, and events with no element, give 0, which the handler ignores.
    return id >= 1 && id <= 9 ? id : 0;
}
}  // namespace

Palette Credits_ReadPalette() {
    // Zero-filled before reading, so entries a short or missing file leaves out stay black.
    std::vector<uint8_t> bytes(kPaletteBytes, 0);
    File_ReadInto(kPalettePath, bytes);
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return palette;
}

void Credits_ScreenInit() {
    Sys_SetScreenRoutines(CreditsExit, CreditsStep, CreditsRestore);
    gScreenId = SCREEN_CREDITS;
    gSceneMode = 0;
    Ui_CloseTooltip();
    CreateWindow();
    Screen_FadeOutAndClear();
    // The shell fades into the screen palette once the init is done: it is the credits' own
    // until the screen is left.
    gGamePalette = gScreenPalette;
    // Saving must come first, since the next line overwrites the palette CreditsExit gives back.
    gScreenPalette = Credits_ReadPalette();
    Pal_SetFadeTarget(gScreenPalette);
    Screen_StartFade(15);
}

int Credits_Handler(UiEvent* event) {
    int32_t person = PersonOf(event);
    if (!person) return 0;
    // person is 1..9 here, so person - 1 stays inside both arrays.
    if (event->code == UIEV_ELEMENT_ENTER) Ui_SetTooltip(kCreditsNames[person - 1], 0, {}, kTooltipFont);
    if (event->code == UIEV_ACTIVATED) Ui_SetTooltip(kCreditsCaptions[person - 1], 0, {}, kTooltipFont);
    return 0;
}
