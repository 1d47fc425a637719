// The end-of-career stories, the resume window and the retire stories.
#include <string>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/career_restart.h"
#include "frontend/career_screens.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "runtime/campaign.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"

namespace {
// Size of the story element's text buffer in bytes; the text is cut one short of it.
constexpr size_t kStoryCapacity = 512;
constexpr int32_t kStoryTextId = 3;
constexpr int32_t kStoryOkId = 2;
// Search radius passed to Town_FindNearest when deciding a rescue after losing all ships.
constexpr int32_t kRescueDistance = 81920;

// Leaves the screen for another one, fading to black.
void LeaveFor(ScreenRoutine init) {
    // The next screen is set before the fade starts.
    gNextScreenInit = init;
    Screen_FadeToBlack();
}

void ToStartup() {
    // The campaign stops counting as running before the start-up menu is entered.
    Flags_Clear(FLAG_CAMPAIGN_RUNNING);
    LeaveFor(Menu_ScreenInit);
}

void OpenCareerWindow(int window) { Ui_OpenWindow(gCareerWindows[static_cast<size_t>(window)], PLACE_LAYOUT); }

void AfterCapture() {
    gArrestReason = 2;
    LeaveFor(Trial_ScreenInit);
}

// Draws 0..5 of 10 give no rescue, so a lone survivor is rescued 4 times in 10.
void AfterNoCrew() { OpenCareerWindow(Rand_Next() % 10 < 6 ? CAREER_NO_RESCUE : CAREER_RESCUE); }

// Rescued near a town; out at sea only by luck (the one draw happens only there).
void AfterNoShips() {
    const WorldObject* flagship = gPlayerFlagship;
    const bool nearTown = flagship && Town_FindNearest(flagship->x, flagship->y, kRescueDistance) != kNoTown;
    // Near a town the draw is short-circuited away; out at sea, draws 6..9 rescue, 4 in 10.
    OpenCareerWindow(nearTown || Rand_Next() % 10 > 5 ? CAREER_RESCUE : CAREER_NO_RESCUE);
}

void AfterRescue() { OpenCareerWindow(CAREER_RESUME); }

struct Story {
    const char* text;  // UTF-8, as the source file
    void (*next)();
};

// Entry i is the story of window i, so the order matches the CAREER_* enum up to CAREER_RESUME.
// The assertion below keeps the count in step. next runs when OK is pressed.
const Story kStories[] = {
    {"Votre flotte a été anéantie.  Votre carrière se termine au fond des océans.", ToStartup},
    {"Vous êtes capturé, enchaîné et jeté à fond de cale dans le brick. Quelques temps plus tard, vous "
     "arrivez dans un port.",
     AfterCapture},
    {"Tous vos hommes sont morts. Vous êtes l'unique survivant de votre bande et dérivez seul sur l'océan.",
     AfterNoCrew},
    {"Tous vos navires ont été détruits. Cramponné aux débris flottant à la surface, vous êtes l'unique "
     "survivant.",
     AfterNoShips},
    {"Vous restez accroché à votre bout de bois des jours et des nuits durant à prier qu'un navire apparaisse "
     "à l'horizon.  Mais nulle voile n'apparaît.",
     ToStartup},
    {"Un navire apparaît, vous repêche, vous soigne et vous dépose au port le plus proche.", AfterRescue},
    {"Selon les règles de la charte des pirates, la Confrérie est en droit d'organiser un vote pour destituer "
     "un capitaine qui a failli. L'équipage refuse de servir plus longtemps sous vos ordres. Vous êtes relégué "
     "au rang de simple canonnier et l'équipage élit un meilleur capitaine pour le mener à la gloire.",
     ToStartup},
    {"Vous avez échoué, la piraterie n'a pas payé. Votre fortune est rapidement épuisée et vous finissez vos "
     "jours en mendiant.",
     ToStartup},
    {"C'est avec quelques regrets que vous prenez votre petite cassette d'argent et tournez le dos à vos "
     "camarades de bord.  Vous achetez une taverne avec vos modestes économies et régalez les soiffards des "
     "récits de vos voyages.",
     ToStartup},
    {"Votre vile carrière a reçu plus de succès que dans vos rêves les plus fous. Avec votre énorme fortune, "
     "vous achetez une villa à flanc de colline et finissez vos jours en éthyliques festivités.",
     ToStartup},
    {"Votre carrière a connu un succès légendaire. Vous partez pour l'Afrique avec votre équipage, où vous "
     "bâtissez des villas et des palais regorgeant de vin, d'épices, de mets délicats et de serviteurs qui "
     "accomplissent vos moindres volontés.",
     ToStartup},
};
static_assert(std::size(kStories) == CAREER_RESUME);

void ShowStory(UiWindow* window, const Story& story) {
    UiElement* text = Ui_FindWindowElement(window, kStoryTextId);
    if (!text) return;
    // Reallocates only when the buffer is not already the story capacity, so reopening a window
    // reuses it.
    if (text->heapText.size() != kStoryCapacity) Ui_AllocHeapText(text, kStoryCapacity);
    // Converting to CP1252 shortens accented letters to one byte each. The cut to capacity minus
    // one leaves room for the terminator.
    const std::string cp1252 = Text_ToCp1252(story.text);
    Ui_SetElementText(text, cp1252.substr(0, kStoryCapacity - 1).c_str(), true);
}

int HandleStory(int index, UiEvent* event) {
    const Story& story = kStories[index];
    if (event->code == UIEV_OPENED) {
        ShowStory(event->window, story);
    } else if (event->code == UIEV_ACTIVATED && event->element && event->element->id == kStoryOkId) {
        Menu_Click(event);
        // The window is closed before next runs, so the window next opens is the only one showing.
        Ui_CloseWindow(event->window);
        story.next();
    }
    return 0;
}

constexpr int32_t kResumeQuestionId = 2;
constexpr int32_t kResumeId = 5;
constexpr int32_t kRetireId = 6;
constexpr int32_t kPreviewTitleId = 120;
constexpr int32_t kPreviewHeadingId = 210;

void ShowResumeWindow(UiWindow* window) {
    Ui_SetElementTextById(window, kResumeQuestionId, Text_ToCp1252("Souhaitez-vous reprendre votre carrière ?").c_str(),
                          false);
    // The copy leaves the real hall of fame untouched; the player's preview entry shows where this
    // career would rank.
    HallOfFameTable preview = gHallOfFame;
    Career_InsertIntoHallOfFame(preview, Career_PlayerEntry(CAREER_PREVIEW, false));
    Career_ShowHallOfFame(window, preview, kPreviewTitleId, kPreviewHeadingId);
}

// Held by a governor, the prize court or the port there is no fleet to rebuild.
bool KeepsOldFleet() { return gArrestReason == 1 || gArrestReason == 3 || gArrestReason == 4; }

void Retire(UiWindow* window) {
    // Opens the retire story, which takes over; the resume window is closed after it.
    Career_ShowRetireStory();
    Ui_CloseWindow(window);
    gCareerEndCode = CAREER_RETIRED;
}

void Resume(UiWindow* window) {
    if (!KeepsOldFleet()) {
        // End reasons 9 and up take the voyage restart, which keeps gold and uses the plunder
        // share. Lower reasons take the career restart, which clears gold.
        const bool rebuilt = gEndReason >= 9 ? Career_RestartAfterVoyage() : Career_RestartCareer();
        // The port cannot open without a flagship: a failed rebuild ends the career as retiring does.
        if (!rebuilt) {
            Retire(window);
            return;
        }
    }
    // Both reasons are reset only on a successful resume; retiring leaves them as they were.
    gArrestReason = -1;
    gEndReason = 255;
    Ui_CloseWindow(window);
    LeaveFor(Screen_InitRoutine(SCREEN_PORT));
}
}  // namespace

int Career_DeadStoryHandler(UiEvent* event) { return HandleStory(CAREER_DEAD, event); }
int Career_CapturedStoryHandler(UiEvent* event) { return HandleStory(CAREER_CAPTURED, event); }
int Career_NoCrewStoryHandler(UiEvent* event) { return HandleStory(CAREER_NO_CREW, event); }
int Career_NoShipsStoryHandler(UiEvent* event) { return HandleStory(CAREER_NO_SHIPS, event); }
int Career_NoRescueStoryHandler(UiEvent* event) { return HandleStory(CAREER_NO_RESCUE, event); }
int Career_RescueStoryHandler(UiEvent* event) { return HandleStory(CAREER_RESCUE, event); }
int Career_VotedOutStoryHandler(UiEvent* event) { return HandleStory(CAREER_VOTED_OUT, event); }
int Career_RetireStoryHandler(UiEvent* event) { return HandleStory(CAREER_RETIRE_1, event); }
int Career_RetireLvl2StoryHandler(UiEvent* event) { return HandleStory(CAREER_RETIRE_2, event); }
int Career_RetireLvl3StoryHandler(UiEvent* event) { return HandleStory(CAREER_RETIRE_3, event); }
int Career_RetireLvl4StoryHandler(UiEvent* event) { return HandleStory(CAREER_RETIRE_4, event); }

int Career_ResumeWindowHandler(UiEvent* event) {
    // With no element the id is -1, which matches no button.
    const int32_t id = event->element ? event->element->id : -1;
    if (event->code == UIEV_OPENED) {
        ShowResumeWindow(event->window);
    } else if (event->code == UIEV_ACTIVATED && id == kResumeId) {
        Menu_Click(event);
        Resume(event->window);
    } else if (event->code == UIEV_ACTIVATED && id == kRetireId) {
        Menu_Click(event);
        Retire(event->window);
    }
    return 0;
}

int Career_RetireLevel(uint32_t fame) {
    // For example, fame 10,000 gives level 2 and fame 40,000 gives level 4.
    if (fame <= 9999) return 1;
    if (fame <= 24999) return 2;
    return fame <= 39999 ? 3 : 4;
}

UiWindow* Career_ShowRetireStory() {
    // Levels 1..4 map onto the consecutive CAREER_RETIRE_1..4 entries. Fame 30,000 gives level 3,
    // which opens CAREER_RETIRE_3.
    UiWindow* window = gCareerWindows[static_cast<size_t>(CAREER_RETIRE_1 + Career_RetireLevel(gCampaign.fame) - 1)];
    return Ui_OpenWindow(window, PLACE_LAYOUT);
}
