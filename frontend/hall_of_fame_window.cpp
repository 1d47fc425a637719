// The start-up screen's hall-of-fame window, and the table as the resume window previews it.
#include <cstdio>
#include <string>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/career_screens.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"

namespace {
constexpr int32_t kTitleId = 1;
constexpr int32_t kFirstHeadingId = 2;
constexpr int32_t kOkId = 99;
// Each row takes a block of ten ids starting here and uses six of them: row r fills 10 + 10r to 15
// + 10r, so row 9 starts at 100.
constexpr int32_t kFirstRowId = 10;

void SetText(UiWindow* window, int32_t id, const std::string& text) {
    Ui_SetElementTextById(window, id, text.c_str(), false);
}

void ShowRow(UiWindow* window, int32_t first, const HallOfFameEntry& entry) {
    SetText(window, first, entry.captainName);
    SetText(window, first + 1, entry.careerYears);
    SetText(window, first + 2, entry.flagshipName);
    SetText(window, first + 3, std::to_string(entry.fame));
    SetText(window, first + 4, std::to_string(entry.infamy));
    SetText(window, first + 5, Career_EndText(entry.endCode));
}
}  // namespace

void Career_ShowHallOfFame(UiWindow* window, const HallOfFameTable& table, int32_t titleId, int32_t firstHeadingId) {
    SetText(window, titleId, Text_ToCp1252("Tableau d’Honneur des Pirates"));
    const char* headings[6] = {"Nom", "Carrière", "Vaisseau Amiral", "Célébrité", "Infamie", "Fin"};
    for (int32_t i = 0; i < 6; ++i) {
        SetText(window, firstHeadingId + i, Text_ToCp1252(headings[i]));
    }
    // All ten rows are shown whatever they hold; a zeroed row shows empty texts and zeros.
    for (int32_t row = 0; row < kHallOfFameRows; ++row) ShowRow(window, kFirstRowId + 10 * row, table[row]);
}

int Career_HallOfFameHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        // A finished career is entered once: later openings show the table as it stands.
        if (gCareerEndCode != CAREER_ABANDONED && gCareerEndCode != CAREER_RUNNING && gCareerEndCode != CAREER_NONE) {
            // Codes 3 and 28 to 31 pass the test above; the row the insertion returns is not used.
            Career_InsertIntoHallOfFame(gHallOfFame, Career_PlayerEntry(gCareerEndCode, true));
            gCareerEndCode = CAREER_ABANDONED;
        }
        Career_ShowHallOfFame(event->window, gHallOfFame, kTitleId, kFirstHeadingId);
        SetText(event->window, kOkId, "OK");
    } else if (event->code == UIEV_RELEASED && event->element && event->element->id == kOkId) {
        Menu_Click(event);
        Menu_ReplacePanel(gMenuWindows.about);
    } else if (event->code == UIEV_CLOSED) {
        // Every close writes the table, so a row entered at opening reaches the file here.
        Career_WriteHallOfFame();
    }
    return 0;
}
