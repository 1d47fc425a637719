#pragma once
// The screens that end a career: end of career (its stories, the resume window, the retire
// stories) and the court trial; and the start-up screen's hall-of-fame window.
#include <array>
#include <cstdint>

#include "frontend/hall_of_fame.h"
#include "frontend/trial_screen.h"
#include "runtime/career_state.h"

struct SpriteBank;
struct UiEvent;
struct UiWindow;

// The end-of-career windows of "gfx/eg/eg.kxt", in this order.
enum : int {
    CAREER_DEAD,
    CAREER_CAPTURED,
    CAREER_NO_CREW,
    CAREER_NO_SHIPS,
    CAREER_NO_RESCUE,
    CAREER_RESCUE,
    CAREER_VOTED_OUT,
    CAREER_RETIRE_1,
    CAREER_RETIRE_2,
    CAREER_RETIRE_3,
    CAREER_RETIRE_4,
    CAREER_RESUME,
    kCareerWindowCount,
};
extern std::array<UiWindow*, kCareerWindowCount> gCareerWindows;
constexpr const char* kCareerLayoutPath = "gfx/eg/eg.kxt";
constexpr const char* kCareerBankPath = "gfx/eg/eg.spb";

void Career_ScreenInit();
void Career_ScreenExit();

int Career_DeadStoryHandler(UiEvent* event);
int Career_CapturedStoryHandler(UiEvent* event);
int Career_NoCrewStoryHandler(UiEvent* event);
int Career_NoShipsStoryHandler(UiEvent* event);
int Career_NoRescueStoryHandler(UiEvent* event);
int Career_RescueStoryHandler(UiEvent* event);
int Career_VotedOutStoryHandler(UiEvent* event);
int Career_RetireStoryHandler(UiEvent* event);
int Career_RetireLvl2StoryHandler(UiEvent* event);
int Career_RetireLvl3StoryHandler(UiEvent* event);
int Career_RetireLvl4StoryHandler(UiEvent* event);
int Career_ResumeWindowHandler(UiEvent* event);

// The retire story for the campaign's fame: level 1 up to 9,999, 2 up to 24,999, 3 up to
// 39,999, 4 above; opened at its layout position.
int Career_RetireLevel(uint32_t fame);
UiWindow* Career_ShowRetireStory();

// The start-up screen's "HallOfFame" window: a finished career is entered when it opens; the
// table is written whenever the window closes, whatever closed it.
int Career_HallOfFameHandler(UiEvent* event);
// The title, headings and ten rows of a table into a window (rows in ids 10 + 10k .. 15 + 10k).
void Career_ShowHallOfFame(UiWindow* window, const HallOfFameTable& table, int32_t titleId, int32_t firstHeadingId);
