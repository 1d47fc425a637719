// The victory screen's five message boxes (copies of "StdMessage"): a refused steal, the ships
// that sank before they could be reached, and the empty sea.
#include <cstdio>
#include <string>

#include "battle/pillage_screen.h"
#include "battle/victory_ships.h"
#include "battle/victory_state.h"
#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "ships/message_box.h"

namespace {
namespace pillage_boxes {
enum MessageElement : int32_t { MESSAGE_ICON = 1, MESSAGE_TEXT = 2, MESSAGE_UNUSED = 3, MESSAGE_OK = 4 };
constexpr int32_t kNoIcon = -1;

struct PillageMessage {
    int32_t icon;  // frame of the screen bank's message icon entry, kNoIcon for none
    std::string text;
};

// The icon is set only when one is given and the screen's bank is loaded. The text is converted to
// CP1252 before the box is sized to it, the third element is hidden, and the screen is marked busy
// until OK.
void OpenMessage(UiWindow* window, const PillageMessage& message) {
    if (message.icon != kNoIcon && gVictoryBank) {
        Ui_SetSpriteById(window, MESSAGE_ICON,
                         {gVictoryBank, kVictoryMessageIconEntry, static_cast<uint16_t>(message.icon)});
    }
    MessageBox_SetText(window, MESSAGE_TEXT, Text_ToCp1252(message.text));
    MessageBox_FitToText(window, MESSAGE_TEXT, kQuestionBoxMargin, kQuestionBoxMinHeight);
    if (UiElement* unused = Ui_FindWindowElement(window, MESSAGE_UNUSED)) Ui_HideElement(unused);
    MessageBox_SetText(window, MESSAGE_OK, "OK");
    Pillage_MarkBusy();
}

// Opens the box on its opening and closes it on "OK"; true when "OK" closed it.
bool HandleMessage(UiEvent* event, const PillageMessage& message, int* handled) {
    *handled = 0;
    // Opening returns false, so callers run their after-close steps only when OK closes the box.
    if (event->code == UIEV_OPENED) {
        OpenMessage(event->window, message);
        *handled = 1;
        return false;
    }
    // Only the release of OK closes the box; every other event is left unhandled.
    if (event->code != UIEV_RELEASED || !event->element || event->element->id != MESSAGE_OK) return false;
    Pillage_ClearBusy();
    Ui_CloseWindow(event->window);
    *handled = 1;
    return true;
}

int SimpleMessage(UiEvent* event, const PillageMessage& message) {
    int handled = 0;
    HandleMessage(event, message, &handled);
    return handled;
}

std::string SunkText() {
    // One ship gets its own sentence; other counts go through a 96-byte buffer.
    if (gVictory.sunkCount == 1) return "1 navire coulé avant que vous ne puissiez l'atteindre.";
    char text[96];
    std::snprintf(text, sizeof text, "%d navires ont sombré avant que vous ne puissiez les atteindre.",
                  gVictory.sunkCount);
    return text;
}

// The salvage pop-up opens only when the wrecks yielded pesos or jewels; otherwise the ship
// buttons are refreshed at once.
void AfterSunkShips() {
    if (gVictory.wreckPesos == 0 && gVictory.wreckJewels == 0.0f) {
        Pillage_EnableShipButtons();
    } else {
        Pillage_OpenCentred(VW_CASH_POPUP);
    }
}

void LeaveForSeaMap() {
    gNextScreenInit = Screen_InitRoutine(SCREEN_SEA_MAP);
    Screen_FadeToBlack();
}
}  // namespace pillage_boxes
}  // namespace

int Pillage_NoSailorsMessageHandler(UiEvent* event) {
    // The wording follows the mode: a single ship, or all listed ships with advice to pick them
    // one by one.
    return pillage_boxes::SimpleMessage(
        event, {8, Pillage_ActsOnSelection() ? "Vous n'avez pas assez de marins pour réquisitionner ce navire."
                                             : "Vous n'avez pas suffisamment de marins pour réquisitionner tous ces "
                                               "navires. Vous devez sélectionner les navires que vous souhaitez "
                                               "réquisitionner individuellement."});
}

int Pillage_NoOfficerMessageHandler(UiEvent* event) {
    return pillage_boxes::SimpleMessage(
        event, {7, Pillage_ActsOnSelection() ? "Vous n'avez pas d'officier pour commander ce vaisseau."
                                             : "Vous n'avez pas suffisamment d'officiers pour commander tous ces "
                                               "navires. Vous devez sélectionner les navires que vous souhaitez "
                                               "réquisitionner individuellement."});
}

int Pillage_FleetFullMessageHandler(UiEvent* event) {
    return pillage_boxes::SimpleMessage(event, {9, "Vous ne pouvez plus ajouter de navires à votre flotte."});
}

// Opened with nothing sunk, the box gives way to the salvage pop-up at once.
int Pillage_SunkShipsMessageHandler(UiEvent* event) {
    // With nothing sunk the box never shows, and the salvage pop-up opens whatever the wreck
    // values are.
    if (event->code == UIEV_OPENED && gVictory.sunkCount == 0) {
        Ui_CloseWindow(event->window);
        Pillage_OpenCentred(VW_CASH_POPUP);
        return 1;
    }
    int handled = 0;
    if (pillage_boxes::HandleMessage(event, {pillage_boxes::kNoIcon, pillage_boxes::SunkText()}, &handled)) {
        // Reset after OK, so a later opening goes straight to the pop-up.
        gVictory.sunkCount = 0;
        pillage_boxes::AfterSunkShips();
    }
    return handled;
}

int Pillage_NoMoreShipsMessageHandler(UiEvent* event) {
    int handled = 0;
    // After OK, a surrendered town returns to its panels; otherwise the sea map's init routine is
    // set and the screen fades.
    if (pillage_boxes::HandleMessage(event, {6, "Il n'y a plus de navires à piller dans les environs."}, &handled)) {
        if (gTownSurrendered) {
            Pillage_BackToTownPanels();
        } else {
            pillage_boxes::LeaveForSeaMap();
        }
    }
    return handled;
}

void Pillage_MarkBusy() {
    // Both windows stop taking hits while a message is up; Pillage_ClearBusy clears the same flag
    // on both.
    if (gScreenRootWindow) gScreenRootWindow->flags |= WF_NO_HIT;
    if (gActivePanel) gActivePanel->flags |= WF_NO_HIT;
}

void Pillage_ClearBusy() {
    if (gScreenRootWindow) gScreenRootWindow->flags &= ~WF_NO_HIT;
    if (gActivePanel) gActivePanel->flags &= ~WF_NO_HIT;
}
