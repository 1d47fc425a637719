/*
 * Runs the box that asks before the battle screen switches to another screen. On opening it shows
 * the question for gScreenChangeReason, sized to its wrapped text and centred; message reasons get
 * a lone OK button. Yes closes the box and, for one of four target screens, starts a fade-out and
 * queues that screen's init routine. No or a close request only closes the box.
 */
#include "runtime/leaving_confirm.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign_screen.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"

namespace {
enum ConfirmElement : int32_t { CONFIRM_QUESTION = 2, CONFIRM_YES = 3, CONFIRM_NO = 4 };
// The box's height is the question's wrapped height plus the margin, but never below the minimum.
constexpr int32_t kMinBoxHeight = 93;
constexpr int32_t kBoxMargin = 42;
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

// Layout captions are short: a longer text goes to the element's heap buffer.
void SetText(UiWindow* window, int32_t id, const char* utf8) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return;
    const std::string text = Text_ToCp1252(utf8);
    // Heap text is used when the text and its NUL cannot fit the fixed caption, or when the
    // element already holds heap text. The buffer is reallocated only when it cannot hold the text
    // plus its NUL; a large enough one is kept.
    const bool heap = text.size() >= sizeof element->name || (element->flags & EF_HEAP_TEXT);
    if (heap && element->heapText.size() <= text.size()) {
        element->flags |= EF_HEAP_TEXT;
        Ui_AllocHeapText(element, text.size() + 1);
    }
    Ui_SetElementText(element, text.c_str(), heap);
    element->flags &= ~static_cast<uint32_t>(EF_STATE2);
}

int32_t QuestionHeight(const UiWindow* window) {
    return Ui_ElementTextHeight(Ui_FindWindowElement(window, CONFIRM_QUESTION));
}

// The question of the reason, the box as high as its wrapped text and centred on the screen.
void Ask(UiWindow* window) {
    const int32_t reason = gScreenChangeReason;
    // Reasons 0..13 read entry reason + 1, so reason 3 shows entry 4, the sighted-ship question.
    // Any other reason gets an empty question.
    const bool known = reason >= 0 && reason + 1 < static_cast<int32_t>(kConfirmTexts.size());
    SetText(window, CONFIRM_QUESTION, known ? kConfirmTexts[static_cast<size_t>(reason + 1)] : "");
    // A question 40 high gives 82, raised to 93. On a 480-row screen the top is (480 - 93 - 8) / 2
    // = 189 and the bottom 289, so the window is 101 rows, the height plus 8.
    const int32_t height = std::max(QuestionHeight(window) + kBoxMargin, kMinBoxHeight);
    window->rect.top = (Ui_ScreenHeight() - height - 8) / 2;
    window->rect.bottom = window->rect.top + height + 7;
    window->height = window->rect.bottom - window->rect.top + 1;
    // From reason 12 on, Yes reads OK and No is hidden; lower reasons show No again, undoing an
    // earlier hide.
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
}  // namespace

int Battle_LeavingConfirmHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Ask(event->window);
        return 1;
    }
    // Only a release over an element yields its id; every other event gives 0, which matches
    // neither button. A close request counts as No, and unrelated events return 0.
    const int32_t released = event->code == UIEV_RELEASED && event->element ? event->element->id : 0;
    const bool yes = released == CONFIRM_YES;
    const bool no = event->code == UIEV_CLOSE_REQUEST || released == CONFIRM_NO;
    if (!yes && !no) return 0;
    Ui_CloseWindow(event->window);
    if (!yes) return 1;
    // An unknown target closes the box without switching. For a known one the fade target palette
    // is filled, a fade started and FLAG_FADING_OUT set, and the screen's init routine is left in
    // gNextScreenInit.
    if (ScreenRoutine init = TargetInit(gScreenChangeTarget)) {
        Pal_FillRange(gFadeTarget, 0, 255, 0);
        Screen_StartFade(15);
        Flags_Set(FLAG_FADING_OUT);
        gNextScreenInit = init;
    }
    return 1;
}
