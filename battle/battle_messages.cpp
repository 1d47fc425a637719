/*
 * Drives the battle's message boxes. The three one-button messages share BattleMessageHandler: it
 * fills the box and pauses the battle when the box opens, then resumes the battle and closes the
 * box on OK or on a close request. The mission box instead takes the handler off the screen's root
 * window while it is up, and puts Battle_ScreenHandler back when it closes.
 */
#include "battle/battle_messages.h"

#include "battle/battle_dialogs.h"
#include "battle/battle_handler.h"
#include "battle/battle_windows.h"
#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "ships/message_box.h"

namespace {
enum MessageBoxElement : int32_t { MESSAGE_PICTURE = 1, MESSAGE_TEXT = 2, MESSAGE_UNUSED = 3, MESSAGE_OK = 4 };
enum MissionBoxElement : int32_t { MISSION_TEXT = 1, MISSION_OK = 2 };
constexpr uint16_t kMessagePictureEntry = 29;
constexpr int32_t kMissionBoxMargin = 60;

struct BattleMessage {
    uint16_t pictureFrame;
    const char* text;
};

void OpenBattleMessage(UiWindow* window, const BattleMessage& message) {
    // The picture is set only when the battle screen's sprite bank is loaded; each message picks
    // its own frame of the picture entry.
    if (gBattleScreenBank)
        Ui_SetSpriteById(window, MESSAGE_PICTURE, {gBattleScreenBank, kMessagePictureEntry, message.pictureFrame});
    MessageBox_SetText(window, MESSAGE_TEXT, Text_ToCp1252(message.text));
    MessageBox_FitToText(window, MESSAGE_TEXT, kQuestionBoxMargin, kQuestionBoxMinHeight);
    // Element 3 is hidden so that the box shows a single button.
    if (UiElement* unused = Ui_FindWindowElement(window, MESSAGE_UNUSED)) Ui_HideElement(unused);
    MessageBox_SetText(window, MESSAGE_OK, "OK");
    Battle_PauseForDialog();
}

int BattleMessageHandler(UiEvent* event, const BattleMessage& message) {
    if (event->code == UIEV_OPENED) {
        OpenBattleMessage(event->window, message);
        return 1;
    }
    const bool ok = event->code == UIEV_RELEASED && event->element && event->element->id == MESSAGE_OK;
    // Any other event returns 0 and leaves the box as it is.
    if (!ok && event->code != UIEV_CLOSE_REQUEST) return 0;
    // The battle resumes before the window closes, answering the pause taken when the box opened.
    Battle_ResumeFromDialog();
    Ui_CloseWindow(event->window);
    return 1;
}

void OpenMissionMessage(UiWindow* window) {
    // The root window's handler stays null while this box is up; CloseMissionMessage restores it.
    if (UiWindow* root = gBattleWindows[BW_SCREEN]) root->handler = nullptr;
    // The mission text is shown as stored, with no Windows-1252 conversion.
    MessageBox_SetText(window, MISSION_TEXT, gCampaign.mission.texts[TEXT_COMPLETED]);
    MessageBox_FitToText(window, MISSION_TEXT, kMissionBoxMargin, 0);
    MessageBox_SetText(window, MISSION_OK, "OK");
}

void CloseMissionMessage(UiWindow* window) {
    if (UiWindow* root = gBattleWindows[BW_SCREEN]) root->handler = Battle_ScreenHandler;
    Ui_CloseWindow(window);
}
}  // namespace

int Battle_NoSailorsMessageHandler(UiEvent* event) {
    return BattleMessageHandler(event, {3, "Vous n'avez pas assez de marins pour réquisitionner ce navire."});
}

int Battle_NoOfficerMessageHandler(UiEvent* event) {
    return BattleMessageHandler(event, {6, "Vous n'avez pas d'officier pour commander ce vaisseau."});
}

int Battle_FleetFullMessageHandler(UiEvent* event) {
    return BattleMessageHandler(event, {9, "Vous ne pouvez plus ajouter de navires à votre flotte."});
}

int Battle_MissionMessageHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenMissionMessage(event->window); return 1;
        case UIEV_RELEASED:
            if (!event->element || event->element->id != MISSION_OK) return 0;
            // OK sends a close request rather than closing the box, so OK takes the same way out
            // as the close box, through CloseMissionMessage.
            Ui_SendEvent(event->window, nullptr, UIEV_CLOSE_REQUEST);
            return 1;
        case UIEV_CLOSE_REQUEST: CloseMissionMessage(event->window); return 1;
        default: return 0;
    }
}
