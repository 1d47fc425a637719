/*
 * Runs the end-of-career screen. Init loads the sprite bank and reads the layout file once. It
 * builds one window per row of kCareerWindowRows, each handle stored in gCareerWindows at the same
 * index. It then opens the first window the end reason calls for and fades and loads fonts. Exit
 * destroys the windows and frees the bank and fonts; it updates the campaign level unless the next
 * screen is the start-up menu.
 */
#include "frontend/career_screens.h"

#include <optional>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/screen_fade.h"
#include "runtime/world_object.h"

// Indexed by the CAREER_* values; entries stay null when the layout file cannot be read.
std::array<UiWindow*, kCareerWindowCount> gCareerWindows{};

namespace {
// Type mask bit of the objects destroyed when the screen is left.
constexpr uint32_t kTrackMarkerMask = 1u << 13;

SpriteBank* gCareerBank = nullptr;

struct CareerWindowRow {
    const char* name;
    int (*handler)(UiEvent*);
};
// Row i fills gCareerWindows[i], so this order must match the CAREER_* enum.
constexpr CareerWindowRow kCareerWindowRows[kCareerWindowCount] = {
    {"DeadBackground", Career_DeadStoryHandler},
    {"CapturedBackground", Career_CapturedStoryHandler},
    {"NoCrewBackground", Career_NoCrewStoryHandler},
    {"NoShipsBackground", Career_NoShipsStoryHandler},
    {"NoRescueBackground", Career_NoRescueStoryHandler},
    {"RescueBackground", Career_RescueStoryHandler},
    {"VotedOutBackground", Career_VotedOutStoryHandler},
    {"RetireLvl1Background", Career_RetireStoryHandler},
    {"RetireLvl2Background", Career_RetireLvl2StoryHandler},
    {"RetireLvl3Background", Career_RetireLvl3StoryHandler},
    {"RetireLvl4Background", Career_RetireLvl4StoryHandler},
    {"RetireOptionWindow", Career_ResumeWindowHandler},
};

void CreateCareerWindows() {
    std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kCareerLayoutPath);
    // Without the layout file no window is created.
    if (!layout) return;
    for (size_t i = 0; i < gCareerWindows.size(); ++i) {
        gCareerWindows[i] = Ui_CreateWindowFromLayout(*layout, kCareerWindowRows[i].name, kCareerWindowRows[i].handler,
                                                      gCareerBank, &gCareerWindows[i]);
    }
}

// The first window by the end reason; none for 6 and 7.
void OpenFirstWindow() {
    // Reason 5 skips the story windows and opens the retire story for the campaign's fame.
    if (gEndReason == 5) {
        Career_ShowRetireStory();
        return;
    }
    // Reason 4 maps to the voted-out window, not the no-rescue one, which only follows other
    // stories.
    constexpr int kByReason[5] = {CAREER_DEAD, CAREER_CAPTURED, CAREER_NO_CREW, CAREER_NO_SHIPS, CAREER_VOTED_OUT};
    if (gEndReason < 5) {
        Ui_OpenWindow(gCareerWindows[static_cast<size_t>(kByReason[gEndReason])], PLACE_LAYOUT);
    } else if (gEndReason > 7) {
        Ui_OpenWindow(gCareerWindows[CAREER_RESUME], PLACE_LAYOUT);
    }
}

void CareerStep() {}
}  // namespace

void Career_ScreenInit() {
    Menu_BeginStoryScreen();
    gCareerBank = Sprite_LoadBank(kCareerBankPath, false);
    CreateCareerWindows();
    Sys_SetScreenRoutines(Career_ScreenExit, CareerStep, nullptr);
    gScreenId = SCREEN_END_GAME;
    gSceneMode = 0;
    OpenFirstWindow();
    Screen_FadeOutAndClear();
    Menu_LoadFonts("gfx/eg/fonts.spb", "gfx/eg/eg.fst");
}

void Career_ScreenExit() {
    Screen_ShowLoading();
    Obj_DestroyByTypeMask(kTrackMarkerMask);
    Ui_DestroyAllWindows();
    if (gCareerBank) Sprite_FreeBank(gCareerBank);
    gCareerBank = nullptr;
    Menu_FreeFonts();
    // The level is not updated when the career goes back to the start-up menu.
    if (gNextScreenInit.load() != Menu_ScreenInit) Camp_UpdateLevel();
    Flags_Clear(FLAG_NO_ADVISOR);
}
