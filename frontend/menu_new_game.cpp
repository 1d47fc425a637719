/*
 * Runs the new-game page. Opening writes the labels, the stored captain and flagship names, the
 * start values from gTuning, and the year's description and home town, then starts editing the
 * name field. The year buttons move gNewGameSettings.startYear by five within the allowed range,
 * and every change of year also resets the home town. Releasing a name field copies its text into
 * gNewGameSettings and moves the edit to the other field. The start button copies both fields,
 * draws a ship name if the flagship has none, sets the next screen to the new game and fades to
 * black.
 */
#include "frontend/menu_new_game.h"
#include "engine/ui/ui_text_edit.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "frontend/menu_screen.h"
#include "runtime/new_game_settings.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"

namespace {
enum : int32_t {
    kNameLabel = 1,
    kNameFrame = 2,
    kNameField = 3,
    kShipLabel = 4,
    kShipFrame = 5,
    kShipField = 6,
    kYearLabel = 7,
    kYearDown = 8,
    kYearText = 9,
    kYearUp = 10,
    kHomeLabel = 11,
    kHomeName = 12,
    kMainMenuButton = 14,
    kStartButton = 15,
    kYearDescription = 16,
};
constexpr int32_t kNameRoom = 24;
constexpr int32_t kShipRoom = 16;
constexpr uint16_t kYearStep = 5;
constexpr int32_t kMunitionUnits = 2048;

struct Label {
    int32_t id;
    const char* text;
};
// Each value label from 51 on pairs with the number that ShowStartValues writes one id above it:
// 51 with 52, up to 61 with 62.
constexpr Label kLabels[] = {
    {kNameLabel, "Tapez votre nom"},
    {kShipLabel, "Baptisez votre vaisseau amiral"},
    {kYearLabel,
     "Choisissez une ann\xE9"
     "e de d\xE9part"},
    {kHomeLabel, "Vous commencez \xE0"},
    {kMainMenuButton, "Menu principal"},
    {kStartButton, "Commencer"},
    {51, "Marins"},
    {55, "Canonniers"},
    {59, "Troupes"},
    {57, "Canons"},
    {53, "Rations"},
    {61, "Munitions"},
};

void SetNumber(UiWindow* window, int32_t id, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Ui_SetElementTextById(window, id, text, false);
}

void ShowStartValues(UiWindow* window) {
    SetNumber(window, 52, gTuning.startSailors);
    SetNumber(window, 56, gTuning.startGunners);
    SetNumber(window, 60, gTuning.startTroops);
    SetNumber(window, 58, gTuning.startGuns);
    Ui_SetElementTextById(window, 54, "12.0", false);
    char munitions[32];
    // Munitions are kept in units of 2048 per shown unit: 24576 shows as 12.0.
    std::snprintf(munitions, sizeof munitions, "%.1f", static_cast<double>(gTuning.startMunitions) / kMunitionUnits);
    Ui_SetElementTextById(window, 62, munitions, false);
}

void ShowYear(UiWindow* window) {
    uint16_t year = gNewGameSettings.startYear;
    SetNumber(window, kYearText, year);
    Menu_ShowYearText(Ui_FindWindowElement(window, kYearDescription), year);
    // The home town is recomputed from the year, so it overrides whatever town the settings held
    // before.
    gNewGameSettings.homeTown = Menu_HomeTownForYear(year);
    Ui_SetElementTextById(window, kHomeName, gTownNames[gNewGameSettings.homeTown], false);
}

void EditField(UiWindow* window, int32_t id, int32_t room) {
    Input_BeginTextEdit(Ui_FindWindowElement(window, id), room);
}

void CopyField(UiWindow* window, int32_t id, char (&to)[64]) {
    UiElement* field = Ui_FindWindowElement(window, id);
    std::string_view text = field ? Ui_ElementText(field) : std::string_view();
    // At most 63 characters are copied and the result is always terminated; a missing field yields
    // an empty name.
    size_t length = std::min(text.size(), sizeof to - 1);
    std::memcpy(to, text.data(), length);
    to[length] = '\0';
}

void OpenPage(UiWindow* window) {
    for (const Label& label : kLabels) Ui_SetElementTextById(window, label.id, label.text, false);
    Ui_SetElementTextById(window, kNameField, gNewGameSettings.captainName, false);
    Ui_SetElementTextById(window, kShipField, gNewGameSettings.flagshipName, false);
    ShowStartValues(window);
    ShowYear(window);
    EditField(window, kNameField, kNameRoom);
}

void ChangeYear(UiEvent* event, bool up) {
    uint16_t year = gNewGameSettings.startYear;
    // At either edge the year stays and the refusal click plays: 1700 cannot go up, 1625 cannot go
    // down, and 1695 goes up to 1700.
    if (up ? year >= kLastStartYear : year <= kFirstStartYear) {
        Menu_RefuseClick(event);
        return;
    }
    Menu_Click(event);
    gNewGameSettings.startYear = static_cast<uint16_t>(up ? year + kYearStep : year - kYearStep);
    ShowYear(event->window);
}

void Start(UiWindow* window) {
    // The edit ends first, so the text copied next is the field's final text.
    Input_EndTextEdit();
    CopyField(window, kNameField, gNewGameSettings.captainName);
    CopyField(window, kShipField, gNewGameSettings.flagshipName);
    // An empty flagship name is replaced by a drawn one.
    if (!gNewGameSettings.flagshipName[0]) {
        std::string name = Menu_DrawShipName();
        std::snprintf(gNewGameSettings.flagshipName, sizeof gNewGameSettings.flagshipName, "%s", name.c_str());
    }
    gNextScreenInit = gNewGameScreenInit;
    Screen_FadeToBlack();
}

void Activated(UiEvent* event) {
    switch (event->element->id) {
        case kYearDown: ChangeYear(event, false); break;
        case kYearUp: ChangeYear(event, true); break;
        // A click on a frame or on its field edits the same field, with room 24 for the name and
        // 16 for the ship.
        case kNameFrame:
        case kNameField: EditField(event->window, kNameField, kNameRoom); break;
        case kShipFrame:
        case kShipField: EditField(event->window, kShipField, kShipRoom); break;
        default: break;
    }
}

// An edit ends with a release of its field: Tab, Enter and Esc move to the other field.
void Released(UiEvent* event) {
    UiWindow* window = event->window;
    switch (event->element->id) {
        case kNameField:
            CopyField(window, kNameField, gNewGameSettings.captainName);
            EditField(window, kShipField, kShipRoom);
            break;
        case kShipField:
            CopyField(window, kShipField, gNewGameSettings.flagshipName);
            EditField(window, kNameField, kNameRoom);
            break;
        case kMainMenuButton:
            Menu_Click(event);
            Input_EndTextEdit();
            Menu_ReplacePanel(gMainMenuPanel);
            break;
        case kStartButton:
            Menu_Click(event);
            Start(window);
            break;
        default: break;
    }
}
}  // namespace

uint8_t Menu_HomeTownForYear(uint16_t year) {
    // Years before 1660 give 75, years from 1660 to 1690 inclusive give 48, and later years give
    // 41: 1655 gives 75, 1690 gives 48, 1695 gives 41.
    if (year < 1660) return 75;
    return year <= 1690 ? 48 : 41;
}

void Menu_ShowYearText(UiElement* element, uint16_t year) {
    if (!element) return;
    char path[32];
    // The year 1650, for example, reads gfx/su/1650.txt.
    std::snprintf(path, sizeof path, "gfx/su/%d.txt", year);
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    // An empty file has no last byte to end the text with: it shows nothing, as a missing one.
    if (!file || file->empty()) {
        element->heapText.clear();
        element->flags &= ~EF_HEAP_TEXT;
        // Clearing the caption as well leaves the element with no text at all.
        element->name[0] = '\0';
        return;
    }
    // The last byte becomes the terminating zero, so the file's own final character is not shown.
    file->back() = 0;
    element->heapText.assign(file->begin(), file->end());
    element->flags |= EF_HEAP_TEXT;
}

int Menu_NewGameHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenPage(event->window);
        return 0;
    }
    // Closing the page ends any edit that is still running.
    if (event->code == UIEV_CLOSED) {
        Input_EndTextEdit();
        return 0;
    }
    // Events without an element are ignored.
    if (!event->element) return 0;
    if (event->code == UIEV_ACTIVATED) Activated(event);
    if (event->code == UIEV_RELEASED) Released(event);
    return 0;
}
