/*
 * Builds the landing party's command windows, each a grid of wide buttons sharing one set of
 * flags. Each public maker hands Grid a window name, a column count and its (element id, caption)
 * pairs. Grid places the buttons left to right, then row by row, and sizes the window from the
 * rows and columns they fill. All the windows open at (180, 220).
 */
#include "tools/demo_battle_land_windows.h"

#include <algorithm>
#include <utility>

#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "tools/demo_battle.h"
#include "tools/demo_battle_elements.h"

namespace {
using namespace demo_battle;

// A pop-up that tells its handler when the mouse enters a button.
constexpr uint32_t kCommandFlags = WF_TITLE | WF_CLOSABLE | WF_KEEP_ON_SCREEN | UIEV_ELEMENT_ENTER;
constexpr int32_t kButtonWidth = 94;
constexpr int32_t kButtonHeight = 18;
// The column step is the button's 94 px plus a 4 px gap; the row step is likewise 18 plus 4.
constexpr int32_t kColumnStep = 98;
constexpr int32_t kRowStep = 22;
constexpr int32_t kMargin = 4;
// Room for the title bar and the frame around the buttons.
constexpr int32_t kFrameHeight = 30;
constexpr int32_t kLeft = 180;
constexpr int32_t kTop = 220;

// The orders act on the press; the button holds its pressed look until let go.
ElementTemplate CommandButton(int32_t id, int32_t x, int32_t y, const char* caption) {
    return Button(id, {x, y, x + kButtonWidth - 1, y + kButtonHeight - 1}, DEMO_FRAME_WIDE, caption, kReleaseButton);
}

// The buttons in rows of the given number of columns, the window sized to hold them.
DemoLandWindow Grid(const char* name, int32_t columns, const std::vector<std::pair<int32_t, const char*>>& buttons) {
    DemoLandWindow window{name, kCommandFlags, {}, {}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Button i goes to column i % columns and row i / columns: in the three-column pirate
        // grid, index 4 lands at column 1, row 1, so at (102, 26). Columns must be at least 1,
        // since it divides.
        const int32_t column = static_cast<int32_t>(i) % columns;
        const int32_t row = static_cast<int32_t>(i) / columns;
        window.elements.push_back(CommandButton(buttons[i].first, kMargin + kColumnStep * column,
                                                kMargin + kRowStep * row, buttons[i].second));
    }
    // Rows round up, and the width counts only the columns in use. The pirates' 11 buttons in 3
    // columns give 4 rows and a rectangle reaching 481 by 337. AttachCannon's single button gives
    // 285 by 271.
    const int32_t rows = (static_cast<int32_t>(buttons.size()) + columns - 1) / columns;
    const int32_t used = std::min(columns, static_cast<int32_t>(buttons.size()));
    window.rect = {kLeft, kTop, kLeft + kColumnStep * used + 2 * kMargin - 1,
                   kTop + kRowStep * rows + kFrameHeight - 1};
    return window;
}
}  // namespace

DemoLandWindow DemoBattle_OfficerCommandsWindow() {
    return Grid("Officer_Commands", 2,
                {{10, "REGROUPER"}, {11, "FERMER"}, {12, "LIBÉRER"}, {13, "RESTER"}, {14, "AIDER"}});
}

DemoLandWindow DemoBattle_PirateCommandsWindow() {
    return Grid("Pirate_Commands", 3,
                {{2, "LIBÉRER"},
                 {3, "TENIR FEU"},
                 {4, "CESSER FEU"},
                 {5, "RESTER"},
                 {6, "COUTELAS"},
                 {7, "DÉPOSER"},
                 {8, "ALLUMER"},
                 {9, "CHARGER"},
                 {10, "BOUGER"},
                 {11, "ARME"},
                 {12, "ATTAQUE"}});
}

DemoLandWindow DemoBattle_BuildingAttackWindow() { return Grid("BuildingAttack", 2, {{1, "ATTAQUER"}, {2, "ENTRER"}}); }

DemoLandWindow DemoBattle_TreasureChestWindow() { return Grid("TreasureChest", 2, {{1, "DÉPOSER"}, {2, "RETOURNER"}}); }

DemoLandWindow DemoBattle_SurrenderedWindow() { return Grid("Surrendered", 2, {{1, "ATTAQUER"}, {2, "CAPTURER"}}); }

DemoLandWindow DemoBattle_PrisonerWindow() { return Grid("Prisoner", 2, {{1, "TUER"}, {2, "LIBÉRER"}}); }

DemoLandWindow DemoBattle_AttachCannonWindow() { return Grid("AttachCannon", 1, {{1, "AFFECTER"}}); }
