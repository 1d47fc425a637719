/*
 * Runs the dialogs of a town's surrender during a land battle: the envoy's offer, the surrender
 * summary and its follow-ups, pressing captured fighters, and the confirmations before leaving.
 * The Battle_Open functions, which take gUiLock, open the first window, pause the battle and
 * freeze the land units. The summary's buttons close it and open a follow-up, and the press window
 * and the release confirmation lead back to it. Pressing works on two counts kept here,
 * gPressedFighters and gUnpressedFighters, which the window's steps and slider keep summing to
 * gCapturedFighters. Pillaging or leaving ends the land battle and moves to another screen.
 */
#include "battle/town_dialogs.h"

#include <algorithm>
#include <string>

#include "battle/battle_dialogs.h"
#include "battle/battle_leave.h"
#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "ships/fleet_ring.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/message_box.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
enum EnvoyElement : int32_t { ENVOY_TEXT = 1 };
enum SummaryElement : int32_t { SUMMARY_TITLE = 1, SUMMARY_PRISONERS = 2, SUMMARY_PILLAGE = 3, SUMMARY_LEAVE = 4 };
constexpr int32_t kSummaryText = 100;
enum PressElement : int32_t {
    PRESS_QUESTION = 1,
    PRESS_UNPRESSED = 2,
    PRESS_SLIDER = 3,
    PRESS_PRESSED = 4,
    PRESS_RANSOM = 5,
    PRESS_OK = 6,
    PRESS_CANCEL = 7,
};
enum QuestionElement : int32_t { QUESTION_PICTURE = 1, QUESTION_TEXT = 2, QUESTION_YES = 3, QUESTION_NO = 4 };
constexpr uint16_t kQuestionPictureEntry = 29;
constexpr uint16_t kQuestionPictureFrame = 7;
constexpr uint16_t kFighterIconEntry = 19;
constexpr int32_t kPressSliderRange = 32767;
constexpr int32_t kRansomBase = 40;
constexpr int32_t kRansomSpread = 21;
constexpr uint32_t kMoraleInterval = 32;
constexpr uint32_t kSecondsBeforeAskingAgain = 60;

int32_t gPressedFighters = 0;
int32_t gUnpressedFighters = 0;

// Returns -1 for any event other than a release and 0 for a release over no element, so callers
// can tell the two apart.
int32_t ReleasedId(const UiEvent* event) {
    if (event->code != UIEV_RELEASED) return -1;
    return event->element ? event->element->id : 0;
}

// Text is written in UTF-8 and converted to CP-1252 before it reaches the window.
void SetText(UiWindow* window, int32_t id, const std::string& utf8) {
    MessageBox_SetText(window, id, Text_ToCp1252(utf8));
}

// A slot with no loaded window is skipped.
void Open(BattleWindow slot, int32_t placement) {
    if (UiWindow* window = gBattleWindows[slot]) Ui_OpenWindow(window, placement);
}

// Opened again after one of its follow-up windows: the battle stands still again for it.
void ReopenSummary() {
    Open(BW_SURRENDER_SUMMARY, PLACE_LAYOUT);
    Battle_PauseForDialog();
}

// The battle and its land units run again after a dialog.
void GiveBattleBack(UiWindow* window) {
    Battle_ResumeFromDialog();
    gLandBattleFrozen = 0;
    Ui_CloseWindow(window);
}

// Each question shows a fixed picture from the battle screen bank, fits its box to the question
// and pauses the battle on opening.
void OpenQuestion(UiWindow* window, const char* question) {
    if (gBattleScreenBank)
        Ui_SetSpriteById(window, QUESTION_PICTURE, {gBattleScreenBank, kQuestionPictureEntry, kQuestionPictureFrame});
    SetText(window, QUESTION_TEXT, question);
    MessageBox_FitToText(window, QUESTION_TEXT, kQuestionBoxMargin, kQuestionBoxMinHeight);
    SetText(window, QUESTION_YES, "Oui");
    SetText(window, QUESTION_NO, "Non");
    Battle_PauseForDialog();
}

void ShowElement(UiWindow* window, int32_t id, bool shown) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (element && shown) Ui_ShowElement(element);
    if (element && !shown) Ui_HideElement(element);
}

// -- "SurrenderSummary" --

void OpenSummary(UiWindow* window) {
    // While the logbook is open, the summary is left as it was and no report is built.
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) return;
    Land_BuildRansomReport();
    MessageBox_SetText(window, kSummaryText, gDialogText.data());
    SetText(window, SUMMARY_TITLE, "La ville s'est rendue");
    // The prisoners button shows only when there are prisoners to dispose of.
    ShowElement(window, SUMMARY_PRISONERS, gPrisonersToDispose != 0);
    if (gPrisonersToDispose) SetText(window, SUMMARY_PRISONERS, "Prisonniers");
    SetText(window, SUMMARY_PILLAGE, "Piller la ville");
    SetText(window, SUMMARY_LEAVE, "Quitter la ville");
}

// The flags are cleared before Land_EndBattle, and the victory screen follows.
void Pillage(UiWindow* window) {
    Ui_CloseWindow(window);
    gSceneMode = 0;
    gLandFightActive = 0;
    // The land battle ends here: no dialog holds its units any more.
    gLandBattleFrozen = 0;
    Land_EndBattle(false);
    Battle_GoToVictoryScreen();
}

// -- "PressMen" --

void ShowPressCounts(UiWindow* window) {
    SetText(window, PRESS_UNPRESSED, std::to_string(gUnpressedFighters));
    SetText(window, PRESS_PRESSED, std::to_string(gPressedFighters));
}

// Both thumb orientations get the fighter icon, and the slider starts at value 0, the argument
// StepPressed later sets.
void MakeFighterSlider(UiWindow* window) {
    UiElement* element = Ui_FindWindowElement(window, PRESS_SLIDER);
    if (!element || !Ui_MakeSlider(element)) return;
    for (int32_t id : {UIID_SLIDER_HTHUMB, UIID_SLIDER_VTHUMB}) {
        UiElement* thumb = Ui_FindElement(element->firstChild, element->childCount, id, false);
        if (thumb && gBattleScreenBank) Ui_SetSprite(thumb, {gBattleScreenBank, kFighterIconEntry, 0});
    }
    Ui_SetSlider(element, gCapturedFighters + 2, 0, 0, kPressSliderRange);
}

// A ransom offer of its own, drawn each time the window opens.
std::string PressRansomText() {
    // Example: a rate of 45 with 12 ransom heads gives a total of 540.
    const int32_t rate = kRansomBase + Rand_Next() % kRansomSpread;
    return "La ville vous offre une rançon de " + std::to_string(rate) + " pour chaque civil.\nTotal " +
           std::to_string(rate * gRansomHeads);
}

void OpenPress(UiWindow* window) {
    // Cleared first, so the ransom element shows nothing unless the offer text is set below.
    gDialogText[0] = '\0';
    // The fighter controls show when there are captured fighters or when the town surrendered,
    // even with zero fighters.
    const bool fighters = gCapturedFighters > 0 || gTownSurrendered;
    gUnpressedFighters = gCapturedFighters;
    gPressedFighters = 0;
    for (int32_t id : {PRESS_UNPRESSED, PRESS_SLIDER, PRESS_PRESSED, PRESS_CANCEL}) ShowElement(window, id, fighters);
    SetText(window, PRESS_QUESTION, fighters ? "Souhaitez-vous racoler les combattants ?" : "");
    SetText(window, PRESS_OK, "OK");
    if (fighters) {
        SetText(window, PRESS_CANCEL, "Annuler");
        ShowPressCounts(window);
        MakeFighterSlider(window);
    }
    // Only a town that has not surrendered and has ransom heads makes the offer here.
    if (!gTownSurrendered && gRansomHeads > 0) Land_SetDialogText(Text_ToCp1252(PressRansomText()));
    MessageBox_SetText(window, PRESS_RANSOM, gDialogText.data());
}

// Keeps the pressed count within 0..gCapturedFighters. Example: 5 captured and 2 pressed, step +1,
// give 3 pressed and 2 unpressed, and the slider moves to 3.
void StepPressed(UiWindow* window, int32_t step) {
    if (step < 0 && gPressedFighters <= 0) return;
    if (step > 0 && gPressedFighters >= gCapturedFighters) return;
    gPressedFighters += step;
    gUnpressedFighters -= step;
    ShowPressCounts(window);
    const int32_t value = gCapturedFighters - gUnpressedFighters;
    UiElement* slider = Ui_SliderOf(Ui_FindWindowElement(window, PRESS_SLIDER));
    // A value of 0 leaves the slider where it was.
    if (slider && value >= 1) Ui_SetSlider(slider, gCapturedFighters + 2, value, 0, kPressSliderRange);
}

void SlidePressed(UiWindow* window, int32_t value) {
    // The slider may pass the fighter count, so the pressed count is capped and the unpressed
    // count never drops below 0.
    gPressedFighters = std::min(value, static_cast<int32_t>(gCapturedFighters));
    gUnpressedFighters = std::max(gCapturedFighters - gPressedFighters, 0);
    ShowPressCounts(window);
}

// Returns the flagship's fleet leader when it has one, else the flagship; null when the live
// flagship is missing or is not a ship.
ShipObject* FleetLeader() {
    WorldObject* object = Camp_LiveFlagship();
    ShipObject* flagship = object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
    ShipObject* leader = flagship ? Fleet_LeaderOf(flagship) : nullptr;
    return leader ? leader : flagship;
}

// The pressed fighters join the fleet as troops, one a ship round after round; with no ship they
// stay captured.
void PressFighters() {
    ShipObject* leader = FleetLeader();
    if (!leader || gPressedFighters <= 0) return;
    // Round robin: with 5 pressed and memberCount 3, troops go to the leader, the next two ships,
    // then the leader and the next ship again. A shorter chain wraps back to the leader early.
    const int32_t ships = std::max(1, leader->memberCount);
    ShipObject* ship = leader;
    for (int32_t placed = 0; placed < gPressedFighters; ++placed) {
        Ship_AddTroops(ship, 1);
        ship = (placed + 1) % ships == 0 || !ship->nextInFleet ? leader : ship->nextInFleet;
    }
    // The captured count drops by those placed, never below 0, and the battle panel is rebuilt.
    gCapturedFighters = static_cast<uint16_t>(std::max(gCapturedFighters - gPressedFighters, 0));
    gPressedFighters = 0;
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}

// Only after a surrender does the press window lead back to the summary.
void ClosePress(UiWindow* window) {
    Ui_CloseWindow(window);
    if (gTownSurrendered) ReopenSummary();
}

// Activations from any other element are left unhandled.
bool PressSlid(const UiEvent* event) {
    UiElement* slider = event->element ? Ui_SliderOf(event->element) : nullptr;
    if (!slider || slider->id != PRESS_SLIDER) return false;
    SlidePressed(event->window, slider->value);
    return true;
}

// Closes on any positive button release or on a close request, and changes nothing else.
void OnlyClose(const UiEvent* event) {
    const bool button = event->code == UIEV_RELEASED && event->element && event->element->id > 0;
    if (button || event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
}

// A question answered "Oui" gives the battle back, closes and ends the fight ashore.
void EndFightFrom(UiWindow* question) {
    Battle_ResumeFromDialog();
    Ui_CloseWindow(question);
    gLandFightActive = 0;
}

// The number of 32-frame intervals in 60 seconds: at 30 frames a second, 30 * 60 / 32 = 56.
uint32_t MenAshoreWait() { return gFrameRate.load() * kSecondsBeforeAskingAgain / kMoraleInterval; }
}  // namespace

int Battle_EnvoyHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        SetText(event->window, ENVOY_TEXT, "La ville propose un accord.");
        return 1;
    }
    const int32_t id = ReleasedId(event);
    // Clicking the text, a release over no element, or a close request all rebuild the goods offer
    // and move on to the goods terms window.
    if (id == 0 || id == ENVOY_TEXT || event->code == UIEV_CLOSE_REQUEST) {
        Land_BuildGoodsOffer();
        Ui_CloseWindow(event->window);
        Open(BW_TERMS_GOODS, PLACE_LAYOUT);
        return 1;
    }
    return 0;
}

int Battle_SurrenderSummaryHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenSummary(event->window);
        return 1;
    }
    // A close request ends the dialogs without pillaging or leaving.
    if (event->code == UIEV_CLOSE_REQUEST) {
        GiveBattleBack(event->window);
        return 1;
    }
    switch (ReleasedId(event)) {
        case SUMMARY_PRISONERS:
            // The summary closes before its follow-up opens, while the battle stays paused.
            Ui_CloseWindow(event->window);
            Open(BW_PRESS_MEN, PLACE_SCREEN_CENTRE);
            return 1;
        case SUMMARY_PILLAGE: Pillage(event->window); return 1;
        case SUMMARY_LEAVE:
            Ui_CloseWindow(event->window);
            Open(BW_RELEASE_AND_LEAVE_CONFIRM, PLACE_SCREEN_CENTRE);
            return 1;
        default: return 0;
    }
}

// Slider activations reset the counts from the slider. Releases over the unpressed count step one
// fighter back, and releases over the pressed count step one forward.
int Battle_PressMenHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenPress(event->window); return 1;
        case UIEV_ACTIVATED: return PressSlid(event) ? 1 : 0;
        case UIEV_CLOSE_REQUEST: ClosePress(event->window); return 1;
        default: break;
    }
    switch (ReleasedId(event)) {
        case PRESS_UNPRESSED: StepPressed(event->window, -1); return 1;
        case PRESS_PRESSED: StepPressed(event->window, 1); return 1;
        case PRESS_OK:
            PressFighters();
            ClosePress(event->window);
            return 1;
        case PRESS_CANCEL: ClosePress(event->window); return 1;
        default: return 0;
    }
}

int Battle_ReleaseAndLeaveConfirmHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenQuestion(event->window,
                     "Etes-vous sûr de vouloir relâcher les prisonniers et quitter la ville immédiatement ?");
        return 1;
    }
    const int32_t id = ReleasedId(event);
    // Yes: the town's offer money becomes the ransom total and the per-civilian rate is cleared,
    // then the land battle ends and the sea map opens.
    if (id == QUESTION_YES) {
        EndFightFrom(event->window);
        gTownOfferMoney = gRansomTotal;
        gRansomPerCivilian = 0;
        Land_EndBattle(false);
        Battle_GoToSeaMap();
        return 1;
    }
    // No or a close request returns to the summary; any other event is left unhandled.
    if (id != QUESTION_NO && event->code != UIEV_CLOSE_REQUEST) return 0;
    Ui_CloseWindow(event->window);
    ReopenSummary();
    return 1;
}

int Battle_MenAshoreConfirmHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenQuestion(event->window, "Vous avez toujours des hommes à terre.\nSouhaitez-vous les laisser ?");
        // The countdown starts when the question opens.
        gMenAshoreCountdown = static_cast<int32_t>(MenAshoreWait());
        return 1;
    }
    const int32_t id = ReleasedId(event);
    // Yes removes the landing party and rebuilds the battle panel.
    if (id == QUESTION_YES) {
        EndFightFrom(event->window);
        Land_RemoveLandingParty();
        Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
        return 1;
    }
    if (id != QUESTION_NO && event->code != UIEV_CLOSE_REQUEST) return 0;
    Battle_ResumeFromDialog();
    Ui_CloseWindow(event->window);
    // No restarts the countdown from the full wait.
    gMenAshoreCountdown = static_cast<int32_t>(MenAshoreWait());
    return 1;
}

// This window and the one below only close on a button or a close request, and report the event as
// unhandled.
int Battle_OfferTermsHandler(UiEvent* event) {
    OnlyClose(event);
    return 0;
}

int Battle_ReleaseAndLeaveConfirm2Handler(UiEvent* event) {
    OnlyClose(event);
    return 0;
}

// Returns false and opens nothing when no goods offer can be built or the envoy window is not
// loaded.
bool Battle_OpenEnvoy() {
    LockGuard ui(gUiLock);
    if (!Land_BuildGoodsOffer() || !gBattleWindows[BW_ENVOY]) return false;
    Open(BW_ENVOY, PLACE_LAYOUT);
    Battle_PauseForDialog();
    gLandBattleFrozen = 1;
    return true;
}

void Battle_OpenSurrenderSummary() {
    LockGuard ui(gUiLock);
    // The per-civilian ransom rate, 40..60, is drawn after the counts are taken.
    Land_TakeRansomCounts();
    gRansomPerCivilian = kRansomBase + Rand_Next() % kRansomSpread;
    Open(BW_SURRENDER_SUMMARY, PLACE_LAYOUT);
    Battle_PauseForDialog();
    gLandBattleFrozen = 1;
}

void Battle_OpenMenAshoreQuestion() {
    LockGuard ui(gUiLock);
    // Nothing is paused here; the question pauses the battle when its window reports opening.
    Open(BW_MEN_ASHORE_CONFIRM, PLACE_SCREEN_CENTRE);
}
