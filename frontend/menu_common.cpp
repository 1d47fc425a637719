/*
 * Shared front-end helpers: two click sounds played at the mouse, the swap of the one panel shown
 * beside the backdrop, and the loading of a screen's glyph bank and font table into the display.
 * Panel swaps and the display's font pointers change only under gUiLock. The font bank and table
 * live in file-local state that Menu_LoadFonts fills and Menu_FreeFonts empties, so each load
 * first releases the previous one.
 */
#include "frontend/menu_common.h"

#include <memory>

#include "engine/audio/effect_tables.h"
#include "engine/core/locks.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"

SpriteBank* gMenuBank = nullptr;
UiWindow* gMainMenuPanel = nullptr;

namespace {
constexpr int32_t kClickGroup = 3;
constexpr int32_t kRefuseGroup = 4;
constexpr uint8_t kClickVolume = 255;

SpriteBank* gFontBank = nullptr;
std::unique_ptr<FontTable> gFontTable;

// A null event plays the sound at position 0, 0.
void PlayAtMouse(const UiEvent* event, int32_t group) {
    Snd_PlayEffect(gUiSounds, group, event ? event->mouseX : 0, event ? event->mouseY : 0, true, false, kClickVolume,
                   false);
}
}  // namespace

void Menu_Click(const UiEvent* event) { PlayAtMouse(event, kClickGroup); }

void Menu_RefuseClick(const UiEvent* event) { PlayAtMouse(event, kRefuseGroup); }

// A null window closes the current panel and leaves none open.
void Menu_ReplacePanel(UiWindow* window) {
    LockGuard lock(gUiLock);
    if (gActivePanel) Ui_CloseWindow(gActivePanel);
    gActivePanel = window;
    if (window) Ui_OpenWindow(window, PLACE_LAYOUT);
}

bool Menu_LoadFonts(const char* bankPath, const char* tablePath) {
    Menu_FreeFonts();
    gFontBank = Sprite_LoadBank(bankPath, true);
    // The colours match the palette the screen fades into: the fade target is black by now.
    if (gFontBank) gFontTable = Font_Load(tablePath, gFontBank, &gScreenPalette, false);
    // Without a display or a table the loaded fonts are kept but the display is not pointed at
    // them; the next load or free releases them.
    if (!gDisplay || !gFontTable) return false;
    LockGuard lock(gUiLock);
    gDisplay->fontBank = gFontBank;
    gDisplay->fontTable = gFontTable->entries.data();
    return true;
}

void Menu_FreeFonts() {
    {
        LockGuard lock(gUiLock);
        // The display is detached only while it still points at this bank, so fonts installed by
        // another owner stay in place.
        if (gDisplay && gDisplay->fontBank == gFontBank) {
            gDisplay->fontBank = nullptr;
            gDisplay->fontTable = nullptr;
        }
    }
    Font_Free(gFontTable);
    if (gFontBank) Sprite_FreeBank(gFontBank);
    gFontBank = nullptr;
}

void Menu_BeginStoryScreen() {
    Ui_CloseTooltip();
    Advisor_ResetSlots(true);
    Flags_Set(FLAG_NO_ADVISOR);
    Advisor_ResetSlots(false);
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
}
