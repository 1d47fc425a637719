/*
 * Builds and runs the start-up screen. Menu_ScreenInit sets the flags and career state, creates
 * every window of the start-up layout with its handler, installs the exit, step and restore
 * routines, and opens the backdrop with either the main menu or the hall of fame beside it. It
 * then loads the fonts and starts the music. Menu_ScreenExit undoes all of this and nulls every
 * window pointer under gUiLock. Panels replace one another through Menu_ReplacePanel, while the
 * quit box opens over the active panel and blocks its hits until an answer closes it.
 */
#include "frontend/menu_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/audio/music.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/login_name.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "frontend/career_screens.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_load_page.h"
#include "frontend/menu_new_game.h"
#include "frontend/options_window.h"
#include "runtime/campaign_names.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/new_game_settings.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "ships/ship_names.h"

MenuWindows gMenuWindows;
// Defaults to the system login name; a null pointer or an empty result makes
// Menu_ResetNewGameSettings draw an officer's name instead.
std::string (*gMenuLoginName)() = Sys_LoginName;

namespace {
constexpr const char* kBankPath = "gfx/su/su.spb";
constexpr const char* kLayoutPath = "gfx/su/su.kxt";
constexpr const char* kMusicPath = "Audio/Music/!tallshi.wav";
constexpr uint16_t kBackdropEntry = 8;
constexpr uint16_t kQuitIconEntry = 9;
constexpr int kEnglishColumn = 0;
constexpr size_t kDrawnShipNames = 64;
constexpr int kDamagedTowns = 80;
constexpr int32_t kCareerNotStarted = 2;
constexpr int32_t kCareerRunning = 1;
constexpr int kNormalCursor = 8;
constexpr int kWaitCursor = 3;

// Main menu, quit box and about box element ids.
enum : int32_t { kNewGameButton = 1, kLoadButton = 2, kOptionsButton = 4 };
enum : int32_t { kQuitIcon = 1, kQuitText = 2, kQuitYes = 3, kQuitNo = 4 };
enum : int32_t { kAboutText = 1, kAboutOk = 99 };

constexpr const char* kAboutWords =
    "Brinemark - un jeu de pirates en temps r\xE9"
    "el. Moteur, outils et fichiers de d\xE9monstration "
    "\xE9"
    "crits par l\x92\xE9quipe Brinemark. Merci \xE0 tous ceux qui ont pr\xEAt\xE9 leur voix et "
    "leur plume.";

void CopyName(char (&to)[64], const std::string& from) {
    // Copies at most 63 characters and always terminates, so a longer name is cut.
    size_t length = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

std::string DrawCaptainName() {
    // The surname is drawn first.
    int surname = Rand_Next() % kOfficerSurnameRows;
    // Each draw is Rand_Next() modulo the table's row count, and only the English column is read.
    int first = Rand_Next() % kOfficerFirstNameRows;
    return std::string(gOfficerFirstNames[first][kEnglishColumn].data()) + " " +
           gOfficerSurnames[surname][kEnglishColumn].data();
}

struct LayoutWindow {
    const char* name;
    UiHandler handler;
    UiWindow** slot;
};

// Nine windows come from one layout, each found by its layout name; ConfirmGame shares the
// new-game handler.
void CreateWindows(const std::vector<uint8_t>& layout) {
    const std::array<LayoutWindow, 9> windows = {{
        {"Backdrop", Menu_BackdropHandler, &gMenuWindows.backdrop},
        {"MainMenu", Menu_MainMenuHandler, &gMainMenuPanel},
        {"NewGame", Menu_NewGameHandler, &gMenuWindows.newGame},
        {"LoadGame", Menu_LoadGameHandler, &gMenuWindows.loadGame},
        {"ConfirmGame", Menu_NewGameHandler, &gMenuWindows.confirmGame},
        {"Options", Menu_OptionsHandler, &gMenuWindows.options},
        {"StdMessage", Menu_QuitBoxHandler, &gMenuWindows.quitBox},
        {"HallOfFame", Career_HallOfFameHandler, &gMenuWindows.hallOfFame},
        {"Credits", Menu_CreditsBoxHandler, &gMenuWindows.about},
    }};
    LockGuard lock(gUiLock);
    for (const LayoutWindow& w : windows) {
        *w.slot = Ui_CreateWindowFromLayout(layout, w.name, w.handler, gMenuBank, w.slot);
        if (*w.slot) (*w.slot)->flags |= kFrontEndEvents;
    }
}

// A text longer than an element's caption goes into a heap buffer of its own.
void SetLongText(UiElement* element, const char* text) {
    if (!element) return;
    element->flags |= EF_HEAP_TEXT;
    // The buffer holds the text's length plus one for the terminator.
    Ui_AllocHeapText(element, std::strlen(text) + 1);
    Ui_SetElementText(element, text, true);
}

void OpenFirstWindows() {
    LockGuard lock(gUiLock);
    if (gMenuWindows.backdrop) Ui_OpenWindow(gMenuWindows.backdrop, PLACE_LAYOUT);
    gScreenRootWindow = gMenuWindows.backdrop;
    // The main menu opens only when gCareerEndCode is 2; any other code shows the hall of fame.
    Menu_ReplacePanel(gCareerEndCode == kCareerNotStarted ? gMainMenuPanel : gMenuWindows.hallOfFame);
}

// Each frame starts black: without the backdrop (a missing layout) nothing else would cover
// what the windows and the cursor left.
void MenuStep() { Gfx_ClearSurface(gBackBuffer, 0); }

void MenuRestore() {}

void OpenBackdrop(UiWindow* window) {
    Ui_SetSpriteById(window, 1, {gMenuBank, kBackdropEntry, 1});
    // A child added to the client area shows the version text in the rect {700, 0, 799, 50},
    // centred, in font 5. If no child can be made, the backdrop keeps only its picture.
    UiElement* version = Ui_NewChild(Ui_FindWindowElement(window, UIID_CLIENT));
    if (!version) return;
    version->rect = {700, 0, 799, 50};
    std::strcpy(version->name, "V1 P6");
    version->flags = (5u << kElementFontShift) | EF_CENTRE_X | EF_CENTRE_Y;
}

void OpenMainMenu(UiWindow* window) {
    Ui_SetElementTextById(window, kNewGameButton, "Nouvelle partie", false);
    Ui_SetElementTextById(window, kLoadButton, "Charger une partie", false);
    Ui_SetElementTextById(window, kMainMenuQuitId, "Quitter", false);
    Ui_SetElementTextById(window, kOptionsButton, "Options", false);
    // Every opening of the main menu resets the new-game choices, so edits made on a page the
    // player left are not carried over.
    Menu_ResetNewGameSettings();
}

void OpenQuitBox() {
    LockGuard lock(gUiLock);
    UiWindow* box = gMenuWindows.quitBox;
    if (!box) return;
    Ui_OpenWindow(box, PLACE_SCREEN_CENTRE);
    // The box is raised so that it draws over the active panel.
    Ui_RaiseWindow(box);
}

// The box is as high as its wrapped question, centred on the screen.
void SizeQuitBox(UiWindow* box) {
    const int32_t textHeight = Ui_ElementTextHeight(Ui_FindWindowElement(box, kQuitText));
    int32_t height = Menu_QuitBoxHeight(textHeight);
    // Example: a text 30 high gives max(72, 93) = 93. On a screen 600 high the top is (600 - 93 -
    // 8) / 2 = 249, the bottom is 249 + 93 + 7 = 349, and the height is 101, which is the box
    // height plus 8.
    box->rect.top = (Ui_ScreenHeight() - height - 8) / 2;
    box->rect.bottom = box->rect.top + height + 7;
    box->height = box->rect.bottom - box->rect.top + 1;
}

void OpenQuitBoxContents(UiWindow* box) {
    Ui_SetSpriteById(box, kQuitIcon, {gMenuBank, kQuitIconEntry, 0});
    Ui_SetElementTextById(box, kQuitText, "Etes-vous s\xFBr(e) de vouloir quitter le jeu ?", false);
    Ui_SetElementTextById(box, kQuitYes, "Oui", false);
    Ui_SetElementTextById(box, kQuitNo, "Non", false);
    for (int32_t id : {kQuitYes, kQuitNo})
        if (UiElement* button = Ui_FindWindowElement(box, id)) Ui_ClearState2(button);
    SizeQuitBox(box);
    box->flags |= UIEV_KEY;
    // The active panel takes no hits while the box is up; ReleaseQuitButton lifts this on either
    // answer.
    if (gActivePanel) gActivePanel->flags |= WF_NO_HIT;
}

void ReleaseQuitButton(UiEvent* event, int32_t id) {
    Menu_Click(event);
    if (id == kQuitYes) {
        Input_SetCursor(kWaitCursor);
        // Oui shows the wait cursor and posts a close. Both answers then restore the panel's hits
        // and close the box.
        Sys_PostClose();
    }
    if (gActivePanel) gActivePanel->flags &= ~WF_NO_HIT;
    Ui_CloseWindow(event->window);
}

// Enter and 'Y' stand for "Oui", Esc and 'N' for "Non".
int32_t QuitButtonForKey(int32_t key) {
    switch (key) {
        case 13:
        case 'Y': return kQuitYes;
        case 27:
        case 'N': return kQuitNo;
        default: return 0;
    }
}
}  // namespace

int32_t Menu_QuitBoxHeight(int32_t textHeight) { return std::max(textHeight + 42, 93); }

std::string Menu_DrawShipName() {
    // Only the first 64 names can be drawn. draw & 63 picks 0 to 63, then % count keeps the index
    // in range: with 40 names, a draw of 127 gives 63 % 40 = 23. With no names the result is an
    // empty string.
    size_t count = std::min(Ship_NameCount(kEnglishColumn), kDrawnShipNames);
    int draw = Rand_Next();
    return count ? Ship_NameAt(kEnglishColumn, static_cast<size_t>(draw & 63) % count) : std::string();
}

void Menu_ResetNewGameSettings() {
    NewGameSettings& s = gNewGameSettings;
    // The settings start from their defaults before the tuning block's year, town and class are
    // written.
    s = NewGameSettings{};
    s.startYear = static_cast<uint16_t>(gTuning.defaultStartYear);
    s.homeTown = gTuning.startHomeTown;
    s.flagshipClass = gTuning.startClass;
    std::string login = gMenuLoginName ? gMenuLoginName() : std::string();
    // The captain name is the login name when there is one, else a drawn officer's name, cut to 63
    // characters either way.
    CopyName(s.captainName, login.empty() ? DrawCaptainName() : login);
    CopyName(s.flagshipName, Menu_DrawShipName());
}

void Menu_DeleteTownDamageFiles() {
    char path[32];
    for (int town = 0; town < kDamagedTowns; ++town) {
        // The paths run from data/temp/0.nrh to data/temp/79.nrh.
        std::snprintf(path, sizeof path, "data/temp/%d.nrh", town);
        File_Delete(path);
    }
}

bool Menu_CreateWindows() {
    // The bank is loaded whether or not the layout exists. Windows are created only from the
    // layout, and the return value reports only the layout.
    gMenuBank = Sprite_LoadBank(kBankPath, false);
    std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kLayoutPath);
    if (layout) CreateWindows(*layout);
    return layout.has_value();
}

void Menu_ScreenInit() {
    Ui_CloseTooltip();
    Advisor_ResetSlots(false);
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
    // A career's end reaches the menu with the campaign's flag still set: Esc and F1-F4 would
    // open the logbook over the menu.
    Flags_Clear(FLAG_CAMPAIGN_RUNNING);
    Career_ReadHallOfFame();
    Flags_Clear(FLAG_SCREEN_SWITCH);
    Career_ApplyEndRule();
    // The windows must exist before OpenFirstWindows, which opens the backdrop and a panel through
    // their pointers.
    Menu_CreateWindows();
    Sys_SetScreenRoutines(Menu_ScreenExit, MenuStep, MenuRestore);
    gScreenId = SCREEN_STARTUP;
    gSceneMode = 0;
    OpenFirstWindows();
    Menu_DeleteTownDamageFiles();
    Menu_LoadFonts("gfx/su/fonts.spb", "gfx/su/fonts.fst");
    Screen_FadeOutAndClear();
    Music_Play(kMusicPath, true);
}

void Menu_ScreenExit() {
    Screen_ShowLoading();
    Music_Play("", false);
    {
        LockGuard lock(gUiLock);
        Ui_DestroyAllWindows();
        gActivePanel = nullptr;
        gMainMenuPanel = nullptr;
        gScreenRootWindow = nullptr;
        // Every window pointer is nulled under the same lock as the destroy, so no handler finds a
        // destroyed window through them.
        gMenuWindows = MenuWindows{};
    }
    if (gMenuBank) Sprite_FreeBank(gMenuBank);
    gMenuBank = nullptr;
    // Leaving sets the career code to 1, so the next start-up screen shows the hall of fame unless
    // the code is set back to 2.
    gCareerEndCode = kCareerRunning;
    Menu_FreeFonts();
}

void Menu_StartNewGame(const NewGameSettings& settings) {
    // Only the settings and the next screen are set here; no fade is started.
    gNewGameSettings = settings;
    gNextScreenInit = gNewGameScreenInit;
}

int Menu_BackdropHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenBackdrop(event->window);
    return 0;
}

int Menu_MainMenuHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenMainMenu(event->window);
        return 0;
    }
    if (event->code != UIEV_RELEASED || !event->element) return 0;
    // Every release on an element plays the click, whatever its id.
    Menu_Click(event);
    switch (event->element->id) {
        case kNewGameButton: Menu_ReplacePanel(gMenuWindows.newGame); break;
        case kLoadButton: Menu_ReplacePanel(gMenuWindows.loadGame); break;
        case kOptionsButton: Menu_ReplacePanel(gMenuWindows.options); break;
        case kMainMenuQuitId: OpenQuitBox(); break;
        default: break;
    }
    return 0;
}

int Menu_QuitBoxHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenQuitBoxContents(event->window);
        return 0;
    }
    int32_t id = 0;
    // A mapped key marks its button as pressed and then acts like that button's release; any other
    // key returns 0.
    if (event->code == UIEV_KEY) {
        id = QuitButtonForKey(event->value);
        if (!id) return 0;
        if (UiElement* button = Ui_FindWindowElement(event->window, id)) Ui_SetState2(button);
    } else if (event->code == UIEV_RELEASED && event->element) {
        id = event->element->id;
    }
    if (id == kQuitYes || id == kQuitNo) ReleaseQuitButton(event, id);
    // Returns 1 for any element id found, whether or not it was a quit button.
    return id ? 1 : 0;
}

int Menu_CreditsBoxHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        SetLongText(Ui_FindWindowElement(event->window, kAboutText), kAboutWords);
        Ui_SetElementTextById(event->window, kAboutOk, "OK", false);
    } else if (event->code == UIEV_RELEASED && event->element && event->element->id == kAboutOk) {
        Menu_Click(event);
        // OK leaves the about box for the main menu.
        Menu_ReplacePanel(gMainMenuPanel);
    }
    return 0;
}
