// The logbook's small career pages: the running mission, the question before abandoning the
// career, and the quick new-game page kept in the page table.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/text.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "frontend/logbook.h"
#include "frontend/logbook_controls.h"
#include "frontend/logbook_pages.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/mission.h"
#include "runtime/new_game_settings.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"

namespace {
// The missions page and the end-game page each number their elements from 1.
constexpr int32_t kMissionText = 1;
constexpr int32_t kEndQuestion = 1;
constexpr int32_t kEndYes = 2;
constexpr int32_t kEndNo = 3;
// Font numbers for plain and pointed-at text, the same pair the background page sets on its
// buttons.
constexpr int kPlainFont = 3;
constexpr int kPointedFont = 4;

enum BuildElement : int32_t {
    BP_YEAR_DOWN = 1,
    BP_YEAR_UP = 2,
    BP_OK = 99,
    BP_OK_LABEL = 100,
    BP_YEAR = 102,
    BP_TOWN_UP = 200,
    BP_TOWN_DOWN = 201,
    BP_TOWN = 202,
};
// Bounds for the year buttons; towns run from 0 to kLastBuildTown.
constexpr int32_t kFirstBuildYear = 1625;
constexpr int32_t kLastBuildYear = 1725;
constexpr int32_t kLastBuildTown = 84;
constexpr int kBusyCursor = 3;
// The quick page's own captain, a name of no real person.
constexpr const char* kBuildCaptainName = "Jacques Brisemer";
constexpr const char* kBuildFlagshipName = "PlayersShip";

// Set from the tuning each time the page opens.
struct BuildAPirate {
    int32_t year = 0;
    int32_t town = 0;
};
BuildAPirate gBuildAPirate;

void SetHeapText(UiElement* element, const std::string& text) {
    if (!element) return;
    // The flag is set before the allocation, and the size counts the terminating zero.
    element->flags |= EF_HEAP_TEXT;
    Ui_AllocHeapText(element, text.size() + 1);
    Ui_SetElementText(element, text.c_str(), true);
}

// Fonts change only for the two given element ids.
void SetFont(UiEvent* event, int32_t first, int32_t second, int font) {
    if (event->element && (event->element->id == first || event->element->id == second))
        Logbook_SetFont(event->element, font);
}

// The date the mission was accepted, which the campaign keeps in its two words after the shares.
CampaignDate MissionAcceptedOn() {
    // a's low 16 bits give the first field and its two high bytes the next two; b's four bytes,
    // lowest first, give the last four.
    const auto a = static_cast<uint32_t>(gCampaign.audienceValueA);
    const auto b = static_cast<uint32_t>(gCampaign.audienceValueB);
    return {static_cast<uint16_t>(a),     static_cast<uint8_t>(a >> 16), static_cast<uint8_t>(a >> 24),
            static_cast<uint8_t>(b),      static_cast<uint8_t>(b >> 8),  static_cast<uint8_t>(b >> 16),
            static_cast<uint8_t>(b >> 24)};
}

void OpenMissions(UiWindow* window) {
    const MissionManager& mission = gCampaign.mission;
    // With no active mission, the text element keeps what it had.
    if (mission.active == 0) return;
    const int32_t town = mission.missionTown;
    // An out-of-range town gives an empty name, so the text starts with the colon.
    const std::string name = town >= 0 && town < kTownCount ? gTownNames[static_cast<size_t>(town)] : "";
    SetHeapText(Ui_FindWindowElement(window, kMissionText),
                name + ":\n" + Clock_FormatDate(MissionAcceptedOn()) + "\n" + mission.texts[TEXT_BRIEF]);
}

void OpenEndGame(UiWindow* window) {
    Ui_SetElementTextById(window, kEndQuestion,
                          Text_ToCp1252("Etes-vous sûr(e) de vouloir quitter cette partie ?").c_str(), false);
    Ui_SetElementTextById(window, kEndYes, "Oui", false);
    Ui_SetElementTextById(window, kEndNo, "Non", false);
}

void ActivateEndGame(UiEvent* event) {
    const int32_t id = event->element->id;
    if (id != kEndYes && id != kEndNo) return;
    if (id == kEndYes) {
        // Code 0 is CAREER_ABANDONED, which the hall-of-fame window does not enter.
        gCareerEndCode = 0;
        Logbook_SetNextScreen(Menu_ScreenInit);
    }
    // Both answers click and close; only yes asks for the menu screen once the logbook has closed.
    Menu_Click(event);
    Logbook_Close();
}

void ShowBuildYear(UiWindow* window) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", gBuildAPirate.year);
    Ui_SetElementTextById(window, BP_YEAR, text, false);
}

void ShowBuildTown(UiWindow* window) {
    const TownRecord& town = gTowns[static_cast<size_t>(gBuildAPirate.town)];
    // A town whose dock node is 0 shows NOT ACTIVE, and townNumber is capped at the last name
    // index.
    Ui_SetElementTextById(
        window, BP_TOWN,
        town.dockNode == 0 ? "NOT ACTIVE" : gTownNames[std::min<size_t>(town.townNumber, gTownNames.size() - 1)],
        false);
}

void OpenBuildAPirate(UiWindow* window) {
    // Only the town is capped here; the year starts at the tuning value, and the buttons then move
    // it only toward or within 1625 to 1725.
    gBuildAPirate.year = gTuning.defaultStartYear;
    gBuildAPirate.town = std::min<int32_t>(gTuning.startHomeTown, kLastBuildTown);
    ShowBuildYear(window);
    Ui_SetElementTextById(window, BP_OK, "OK", false);
    Logbook_SetFont(Ui_FindWindowElement(window, BP_OK), kPlainFont);
    ShowBuildTown(window);
}

// The new game starts once the logbook has closed, as a page's next screen.
void StartBuiltGame() {
    Input_SetCursor(kBusyCursor);
    gNewGameSettings.startYear = static_cast<uint16_t>(gBuildAPirate.year);
    gNewGameSettings.homeTown = static_cast<uint8_t>(gBuildAPirate.town);
    // snprintf with %s copies each name cut to its field's size.
    std::snprintf(gNewGameSettings.captainName, sizeof gNewGameSettings.captainName, "%s", kBuildCaptainName);
    std::snprintf(gNewGameSettings.flagshipName, sizeof gNewGameSettings.flagshipName, "%s", kBuildFlagshipName);
    gNewGameSettings.flagshipClass = gTuning.startClass;
    // GiveBackScreen installs this routine, and CloseOnMainThread then shows the loading screen.
    Logbook_SetNextScreen(gNewGameScreenInit);
    Logbook_Close();
}

void ActivateBuildAPirate(UiEvent* event) {
    UiWindow* window = event->window;
    BuildAPirate& b = gBuildAPirate;
    // Each arrow moves one step inside the bounds and redraws even when it did not move; at 1725
    // the up arrow leaves 1725.
    switch (event->element->id) {
        case BP_YEAR_DOWN:
            if (b.year > kFirstBuildYear) --b.year;
            ShowBuildYear(window);
            break;
        case BP_YEAR_UP:
            if (b.year < kLastBuildYear) ++b.year;
            ShowBuildYear(window);
            break;
        case BP_TOWN_UP:
            if (b.town < kLastBuildTown) ++b.town;
            ShowBuildTown(window);
            break;
        case BP_TOWN_DOWN:
            if (b.town > 0) --b.town;
            ShowBuildTown(window);
            break;
        case BP_OK: StartBuiltGame(); break;
        default: break;
    }
}
}  // namespace

int Logbook_MissionsHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenMissions(event->window);
    return 0;
}

int Logbook_EndGameHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenEndGame(event->window);
    if (event->code == UIEV_ELEMENT_ENTER) SetFont(event, kEndYes, kEndNo, kPointedFont);
    if (event->code == UIEV_ELEMENT_LEAVE) SetFont(event, kEndYes, kEndNo, kPlainFont);
    // Events are tested one by one; activation needs an element because ActivateEndGame reads its
    // id.
    if (event->code == UIEV_ACTIVATED && event->element) ActivateEndGame(event);
    return 0;
}

int Logbook_BuildAPirateHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenBuildAPirate(event->window);
    // The OK button and its label both take the pointed font under the pointer.
    if (event->code == UIEV_ELEMENT_ENTER) SetFont(event, BP_OK, BP_OK_LABEL, kPointedFont);
    if (event->code == UIEV_ELEMENT_LEAVE) SetFont(event, BP_OK, BP_OK_LABEL, kPlainFont);
    if (event->code == UIEV_ACTIVATED && event->element) ActivateBuildAPirate(event);
    return 0;
}
