#include "ships/leaving_confirm.h"

#include <array>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "ships/message_box.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
enum ConfirmElement : int32_t { CONFIRM_PICTURE = 1, CONFIRM_QUESTION = 2, CONFIRM_YES = 3, CONFIRM_NO = 4 };
constexpr int32_t kClickGroup = 3;
// Reasons 12 and 13 are messages with a single "OK" button.
constexpr int32_t kFirstMessageReason = 12;

// The confirmation's text table: "Fin", then the question of each reason, the last two "Oui" and
// "Non". A reason's question is its entry + 1.
constexpr std::array<const char*, 15> kConfirmTexts = {
    "Fin",
    "Il n'y a aucune voile à l'horizon et vous n'êtes pas à proximité d'une ville.\n"
    ".Etes-vous sûr de vouloir ouvrir l'écran de bataille ?",
    "Etes-vous sûr de vouloir ouvrir l'écran de bataille ?",
    "Souhaitez-vous ouvrir l'écran de bataille ?",
    "Un navire a été signalé.\nSouhaitez-vous ouvrir l'écran du nid de pie ?",
    "Aucune voile n'a été signalée.\nEtes-vous sûr de vouloir ouvrir l'écran du nid de pie ?",
    "Il y a toujours des navires dans les environs.\nEtes-vous sûr de vouloir ouvrir l'écran carte ?",
    "Il n'y a plus aucun navire dans les environs.\nSouhaitez-vous retourner à l'écran carte ?",
    "Il n'y a plus aucun navire dans les environs.\nSouhaitez-vous retourner à l'écran du nid de pie ?",
    "Etes-vous sûr de vouloir ouvrir l'écran du nid de pie ?",
    "Etes-vous sûr de vouloir ouvrir l'écran de port sûr ?",
    "Souhaitez-vous ouvrir l'écran de port sûr ?",
    "Etes-vous sûr de vouloir ouvrir l'écran carte ?",
    "Oui",
    "Non",
};

// The confirmation leads only to these four screens; any other target switches nowhere.
ScreenRoutine TargetInit(int32_t target) {
    switch (target) {
        case SCREEN_SEA_MAP:
        case SCREEN_SAILING:
        case SCREEN_BATTLE:
        case SCREEN_PORT: return Screen_InitRoutine(static_cast<uint32_t>(target));
        default: return nullptr;
    }
}

void SetText(UiWindow* window, int32_t id, const char* utf8) { MessageBox_SetText(window, id, Text_ToCp1252(utf8)); }

// The question of the reason, the box as high as its wrapped text and centred on the screen.
void Ask(UiWindow* window) {
    const int32_t reason = gScreenChangeReason;
    const bool known = reason >= 0 && reason + 1 < static_cast<int32_t>(kConfirmTexts.size());
    SetText(window, CONFIRM_QUESTION, known ? kConfirmTexts[static_cast<size_t>(reason + 1)] : "");
    MessageBox_FitToText(window, CONFIRM_QUESTION, kQuestionBoxMargin, kQuestionBoxMinHeight);
    const bool message = reason >= kFirstMessageReason;
    SetText(window, CONFIRM_YES, message ? "OK" : "Oui");
    SetText(window, CONFIRM_NO, "Non");
    if (UiElement* no = Ui_FindWindowElement(window, CONFIRM_NO)) {
        if (message)
            Ui_HideElement(no);
        else
            Ui_ShowElement(no);
    }
}

// The frame of the screen's picture entry that shows the target; -1 for a target it has none of.
int32_t TargetFrame(int32_t target) {
    switch (target) {
        case SCREEN_SEA_MAP: return 1;
        case SCREEN_SAILING: return 2;
        case SCREEN_BATTLE: return 3;
        case SCREEN_PORT: return 0;
        default: return -1;
    }
}

void ShowTarget(UiWindow* window, const ScreenConfirmation* row) {
    const int32_t frame = TargetFrame(gScreenChangeTarget);
    if (!row || frame < 0) return;
    Ui_SetSpriteById(window, CONFIRM_PICTURE, {*row->bank, row->pictureEntry, static_cast<uint16_t>(frame)});
}

// The scene mode that ran when the question opened; "Non" gives it back.
int32_t sConfirmSceneMode = 0;

void Open(UiWindow* window) {
    const ScreenConfirmation* row = Screen_Confirmation(gScreenId.load());
    if (row && row->pause) row->pause();
    ShowTarget(window, row);
    Ask(window);
    sConfirmSceneMode = gSceneMode;
    gSceneMode = 0;
    window->flags |= UIEV_KEY;
}

void Click(const UiEvent* event) {
    Snd_PlayEffect(gUiSounds, kClickGroup, event->mouseX, event->mouseY, true, false, 255, false);
}

// The fleet lying in port lands at the town's beach: the battle screen then opens its deployment.
void LandFleetFromPort() {
    WorldObject* object = Camp_LiveFlagship();
    const int16_t town = gCampaign.currentTown;
    if (!object || object->type != OBJ_SHIP || !(object->flags & OF_IN_PORT) || town < 0 || town >= kTownCount) return;
    ShipObject* flagship = Ship_From(object);
    ShipObject* ship = flagship;
    do {
        ship->header.x = gTowns[static_cast<size_t>(town)].beachX;
        ship->header.y = gTowns[static_cast<size_t>(town)].beachY;
        ship->header.flags |= OF_ANCHORED;
        Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_StandBy, ORDER_COMPUTER_STOP);
        ship = ship->nextInFleet;
    } while (ship && ship != flagship);
    gCourseFlags |= COURSE_LANDING;
}

void AnswerYes(const UiEvent* event) {
    Click(event);
    ScreenRoutine init = TargetInit(gScreenChangeTarget);
    if (!init) {
        Ui_CloseWindow(event->window);
        return;
    }
    const ScreenConfirmation* row = Screen_Confirmation(gScreenId.load());
    if (row && row->leave && gScreenChangeTarget != SCREEN_BATTLE) {
        // The screen's own leaving step stands in for the question; the main loop must not see the
        // routine before that step publishes it.
        Ui_CloseWindow(event->window);
        row->leave(init);
        return;
    }
    gNextScreenInit = init;
    if (gScreenChangeTarget == SCREEN_BATTLE) LandFleetFromPort();
    // The question stays up, its "Oui" pressed, until the fade ends and the screen changes.
    if (UiElement* yes = Ui_FindWindowElement(event->window, CONFIRM_YES)) Ui_SetState2(yes);
    Screen_FadeToBlack();
}

void AnswerNo(const UiEvent* event) {
    Click(event);
    gSceneMode = sConfirmSceneMode;
    const ScreenConfirmation* row = Screen_Confirmation(gScreenId.load());
    if (row && row->resume) row->resume();
    Ui_CloseWindow(event->window);
}

// Enter and 'Y' answer "Oui", Esc and 'N' "Non"; the button shows pressed.
int32_t ButtonForKey(int32_t key) {
    switch (key) {
        case 13:
        case 'Y': return CONFIRM_YES;
        case 27:
        case 'N': return CONFIRM_NO;
        default: return 0;
    }
}

int32_t AnsweredButton(const UiEvent* event) {
    if (event->code == UIEV_CLOSE_REQUEST) return CONFIRM_NO;
    if (event->code == UIEV_RELEASED && event->element) return event->element->id;
    if (event->code != UIEV_KEY) return 0;
    const int32_t id = ButtonForKey(event->value);
    UiElement* button = id ? Ui_FindWindowElement(event->window, id) : nullptr;
    // A message's single "OK" is the yes button: its hidden "Non" takes no key.
    if (!button || (button->flags & EF_HIDDEN)) return 0;
    Ui_SetState2(button);
    return id;
}
}  // namespace

int Battle_LeavingConfirmHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Open(event->window);
        return 1;
    }
    const int32_t answer = AnsweredButton(event);
    if (answer == CONFIRM_YES) AnswerYes(event);
    if (answer == CONFIRM_NO) AnswerNo(event);
    return answer == CONFIRM_YES || answer == CONFIRM_NO ? 1 : 0;
}
