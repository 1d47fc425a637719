/*
 * Runs the trial screen: a backdrop plus a chain of speech, bribe and verdict windows, all built
 * from the trial layout through kTrialWindowRows and opened with Trial_OpenWindow. The arrest
 * speech leads to prisoner-of-war detention when the captain holds a letter against the town's
 * nation. Otherwise it leads to a cell and then the bribe window. The verdict rolls a guilt chance
 * lowered by gTrialBribe; guilt ends either in the letter-honoured speech, when the nation's bit
 * of audienceValue is set, or in the guilty speech followed by a reprieve roll or the hanging.
 * Each speech's continue closes its window and runs the next step. Leaving sets gNextScreenInit
 * and fades to black.
 */
#include "frontend/trial_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "economy/year_records.h"
#include "engine/audio/music.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "frontend/career_screens.h"
#include "frontend/hall_of_fame.h"
#include "frontend/logbook.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "frontend/trial_texts.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/loading_screen.h"
#include "runtime/object_update.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"

std::array<UiWindow*, kTrialWindowCount> gTrialWindows{};
SpriteBank* gTrialBank = nullptr;
CampaignDate gTrialTarget{};
int64_t gTrialBribe = 0;

namespace {
// Size of the speech element's heap text; speeches are cut to 1023 converted bytes, keeping room
// for the NUL.
constexpr size_t kTrialSpeechCapacity = 1024;
// Infamy per level: the level is infamy / 5000 - 1, clamped to 0..5, so 12000 gives level 1 and
// anything under 10000 gives level 0.
constexpr int32_t kInfamyStep = 5000;
constexpr int32_t kMaxInfamyLevel = 5;
constexpr int32_t kReprieveBase = 5;
// Beaches have no governor: the trial there takes this attitude column.
constexpr int32_t kBeachAttitude = 3;
// Written to gEndReason on each release that resumes the career from the end-of-career screen.
constexpr uint8_t kTrialResumeReason = 8;

// Guilty chance in percent: row the infamy level, column the town's attitude.
constexpr int8_t kTrialGuiltTable[6][6] = {
    {100, 50, 40, 30, 30, 30}, {100, 60, 50, 40, 30, 30}, {100, 70, 60, 50, 40, 30},
    {100, 80, 70, 60, 50, 40}, {100, 90, 80, 70, 60, 50}, {100, 100, 90, 80, 70, 60},
};

// Reprieve bonus: row the governor's disposition, column his kind; all others are 0.
struct ReprieveBonus {
    int32_t disposition;
    int32_t kind;
    int32_t bonus;
};
// Each listed bonus is added to kReprieveBase, so disposition 8 with kind 8 gives 35 percent and
// an unlisted pair gives 5.
constexpr ReprieveBonus kTrialReprieveBonuses[] = {{6, 8, 10}, {7, 8, 20}, {8, 0, 10}, {8, 8, 30}};
// Disposition and kind are clamped to 0..8 before the lookup.
constexpr int32_t kReprieveTableSide = 9;

struct TrialWindowRow {
    const char* name;
    int (*handler)(UiEvent*);
};
int IgnoreTrialEvent(UiEvent*) { return 0; }
// Row i builds gTrialWindows[i], which is also the index Trial_OpenWindow takes. Several windows
// share the JudgeSpeech layout and differ only by their handler.
constexpr TrialWindowRow kTrialWindowRows[kTrialWindowCount] = {
    {"TrialBackground", Trial_BackgroundHandler}, {"BribeWindow", Trial_BribeHandler},
    {"JudgeSpeech", Trial_ReprieveHandler},       {"JudgeSpeech", Trial_ArrestHandler},
    {"JudgeSpeech", Trial_PrisonerOfWarHandler},  {"JudgeSpeech", Trial_CellHandler},
    {"JudgeSpeech", Trial_LetterHonouredHandler}, {"VerdictWindow", Trial_GuiltyHandler},
    {"HangingWindow", Trial_HangingHandler},      {"VerdictWindow", Trial_AcquittalHandler},
    {"TrialBackground", IgnoreTrialEvent},        {"JudgeSpeech", Trial_VerdictHandler},
};

// The governor of the campaign's current place this year; none at a beach.
const GovernorYearRecord* TrialGovernor() {
    // Negative places and places at or past kPlaceCount give no governor. Econ_YearSlot picks the
    // year column.
    const int32_t place = gCampaign.currentTown;
    if (place < 0 || place >= kPlaceCount) return nullptr;
    return &gGovernorYears[static_cast<size_t>(place)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

// The nation of this year's governor of the current place; -1 at a beach.
int32_t TrialTownNation() {
    const GovernorYearRecord* governor = TrialGovernor();
    return governor ? governor->nation : -1;
}

int32_t TrialTownAttitude() {
    const int32_t place = gCampaign.currentTown;
    if (place < 0 || place >= kPlaceCount) return kBeachAttitude;
    return gTowns[static_cast<size_t>(place)].attitudeBase;
}

bool HoldsLetterAgainst(int32_t nation) {
    const LetterOfMarque* letter = gCampaign.letters;
    // Letters form a ring: the walk stops after letterCount letters or on coming back to the head.
    for (uint32_t i = 0; letter && i < gCampaign.letterCount; ++i, letter = letter->next) {
        if (letter->value == nation) return true;
        if (letter->next == gCampaign.letters) break;
    }
    return false;
}

void ShowSpeech(UiWindow* window, const char* utf8) {
    UiElement* text = Ui_FindWindowElement(window, kTrialTextId);
    if (!text) return;
    // Reallocated only when the buffer is not already 1024 bytes, so reopening a speech reuses it.
    if (text->heapText.size() != kTrialSpeechCapacity) Ui_AllocHeapText(text, kTrialSpeechCapacity);
    const std::string cp1252 = Text_ToCp1252(utf8);
    Ui_SetElementText(text, cp1252.substr(0, kTrialSpeechCapacity - 1).c_str(), true);
}

bool IsTrialContinue(const UiEvent* event) {
    return event->code == UIEV_ACTIVATED && event->element && event->element->id == kTrialContinueId;
}

void LeaveTrialFor(ScreenRoutine init) {
    // The next screen's init is stored before the fade begins.
    gNextScreenInit = init;
    Screen_FadeToBlack();
}

// Freedom gives the campaign back: the backdrop's logbook may have taken its flag away.
void FreeCaptain(ScreenRoutine init) {
    Flags_Set(FLAG_CAMPAIGN_RUNNING);
    LeaveTrialFor(init);
}

// Released to the port, which needs a fleet: a captain taken without one resumes his career from
// the end-of-career screen, which rebuilds it.
void FreeToPort() {
    if (Camp_LiveFlagship()) {
        FreeCaptain(Screen_InitRoutine(SCREEN_PORT));
        return;
    }
    gEndReason = kTrialResumeReason;
    FreeCaptain(Career_ScreenInit);
}

void StartTrialDetention(int32_t months) {
    // The clock restarts from today. The target is the given number of months later, at the same
    // day and time.
    gTrialClock = gDate;
    gTrialTarget = Trial_MonthsLater(gDate, months);
    // Mode 1 makes Trial_ScreenFrame run the world until the target is reached or continue is
    // pressed.
    gSceneMode = 1;
}

// A speech whose text is set on opening and whose "continue" runs `next` after closing it.
int TrialSpeech(UiEvent* event, const char* utf8, void (*next)()) {
    // A null text keeps whatever was set on opening, which lets the cell handler pass null on
    // later events.
    if (event->code == UIEV_OPENED && utf8) ShowSpeech(event->window, utf8);
    if (!IsTrialContinue(event)) return 0;
    Menu_Click(event);
    // The window closes before next runs, so next may open another window in its place.
    Ui_CloseWindow(event->window);
    next();
    return 0;
}

// The detention ends at the trial's date or when the captain goes on, whichever comes first: a
// "continue" held back for months of the world's time would be a dead button to the player.
void EndDetentionOnContinue(const UiEvent* event) {
    if (IsTrialContinue(event)) gSceneMode = 0;
}

void TrialRestore() {}

void CreateTrialWindows() {
    std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kTrialLayoutPath);
    // Without the layout file, it returns before creating any window or setting the root window.
    if (!layout) return;
    LockGuard lock(gUiLock);
    for (size_t i = 0; i < gTrialWindows.size(); ++i) {
        gTrialWindows[i] = Ui_CreateWindowFromLayout(*layout, kTrialWindowRows[i].name, kTrialWindowRows[i].handler,
                                                     gTrialBank, &gTrialWindows[i]);
    }
    gScreenRootWindow = gTrialWindows[TRIAL_BACKGROUND];
}

void OpenTrialWindows() {
    LockGuard lock(gUiLock);
    // The backdrop opens first, then the arrest speech above it.
    Trial_OpenWindow(TRIAL_BACKGROUND);
    Trial_OpenWindow(TRIAL_ARREST);
}

void AfterArrest() {
    const int32_t nation = TrialTownNation();
    // At a beach the nation is -1, so the cell always follows there.
    Trial_OpenWindow(nation >= 0 && HoldsLetterAgainst(nation) ? TRIAL_PRISONER_OF_WAR : TRIAL_CELL);
}

void AfterPrisonerOfWar() {
    gArrestReason = 0;
    gEndReason = kTrialResumeReason;
    FreeToPort();
}

void ToBribe() { Trial_OpenWindow(TRIAL_BRIBE); }

void ResumeAfterTrial() {
    gEndReason = kTrialResumeReason;
    FreeCaptain(Career_ScreenInit);
}

void AfterGuilty() {
    // A draw below the chance reprieves: with a chance of 35, draws 0..34 reprieve.
    Trial_OpenWindow(Rand_Next() % 100 < Trial_CurrentReprieveChance() ? TRIAL_REPRIEVE : TRIAL_HANGING);
}

void ToGallows() {
    // The campaign flag is cleared and the career marked as hanged before the fade to the menu.
    Flags_Clear(FLAG_CAMPAIGN_RUNNING);
    gCareerEndCode = CAREER_HANGED;
    LeaveTrialFor(Menu_ScreenInit);
}

// Five draws of 0..199, one per statement.
int32_t BribeDivisor() {
    int32_t sum = 0;
    for (int i = 0; i < 5; ++i) sum += Rand_Next() % 200;
    return sum;
}

void TrialVerdict() {
    // The bribe lowers the chance by bribe divided by the sum of five draws: a bribe of 500
    // against draws summing to 500 takes 1 point off.
    const int32_t chance = Trial_ChanceAfterBribe(Trial_CurrentGuiltChance(), gTrialBribe, BribeDivisor());
    // Acquittal comes when the draw reaches the chance, so a lower chance acquits more often.
    if (Rand_Next() % 100 >= chance) {
        Trial_OpenWindow(TRIAL_ACQUITTAL);
        return;
    }
    const int32_t nation = TrialTownNation();
    // Only nations 0..4 have a bit. It is spent here, cleared as the letter is honoured, so it
    // saves the captain only once.
    const int32_t bit = nation >= 0 && nation < 5 ? 1 << nation : 0;
    if (gCampaign.audienceValue & bit) {
        gCampaign.audienceValue &= ~bit;
        Trial_OpenWindow(TRIAL_LETTER_HONOURED);
        return;
    }
    Trial_OpenWindow(TRIAL_GUILTY);
}

// The text of the arrest reason 1..4; any other reason is told as an arrest in port.
const char* ByReason(const std::array<const char*, 4>& texts) {
    const int32_t reason = gArrestReason;
    return texts[static_cast<size_t>(reason >= 1 && reason <= 4 ? reason - 1 : 3)];
}
}  // namespace

void Trial_OpenWindow(int window) {
    // Slots left null because the layout could not be read are skipped.
    if (UiWindow* w = gTrialWindows[static_cast<size_t>(window)]) Ui_OpenWindow(w, PLACE_LAYOUT);
}

int32_t Trial_InfamyLevel(uint32_t infamy) {
    const int32_t level = static_cast<int32_t>(infamy) / kInfamyStep - 1;
    return std::clamp(level, 0, kMaxInfamyLevel);
}

int32_t Trial_GuiltTableChance(int32_t level, int32_t attitude) {
    // Both indexes are clamped, so an out-of-range attitude reads as the nearest column.
    return kTrialGuiltTable[std::clamp(level, 0, kMaxInfamyLevel)][std::clamp(attitude, 0, 5)];
}

int32_t Trial_ChanceAfterBribe(int32_t chance, int64_t bribe, int32_t divisor) {
    // A divisor below 1 counts as 1. The result is held at INT32_MIN or above: a chance of 30, a
    // bribe of 10000 and a divisor of 400 give 30 - 25 = 5.
    const int64_t lowered = chance - bribe / std::max(divisor, 1);
    return static_cast<int32_t>(std::max<int64_t>(lowered, INT32_MIN));
}

int32_t Trial_ReprieveChance(int32_t disposition, int32_t kind) {
    const int32_t row = std::clamp(disposition, 0, kReprieveTableSide - 1);
    const int32_t column = std::clamp(kind, 0, kReprieveTableSide - 1);
    int32_t bonus = 0;
    for (const ReprieveBonus& b : kTrialReprieveBonuses)
        if (b.disposition == row && b.kind == column) bonus = b.bonus;
    return bonus + kReprieveBase;
}

int32_t Trial_CurrentGuiltChance() {
    return Trial_GuiltTableChance(Trial_InfamyLevel(gCampaign.infamy), TrialTownAttitude());
}

int32_t Trial_CurrentReprieveChance() {
    const GovernorYearRecord* governor = TrialGovernor();
    // With no governor only the base 5 percent remains.
    return governor ? Trial_ReprieveChance(governor->disposition, governor->kind) : kReprieveBase;
}

CampaignDate Trial_MonthsLater(const CampaignDate& date, int32_t months) {
    CampaignDate later = date;
    // Months roll over into years: from month 10, adding 4 gives 14, which is month 2 of the next
    // year.
    const int32_t month = later.month % 12 + months;
    later.month = static_cast<uint8_t>(month % 12);
    later.year = static_cast<uint16_t>(later.year + month / 12);
    return later;
}

bool Trial_DetentionOver() {
    auto key = [](const CampaignDate& d) {
        return std::array<int32_t, 6>{d.year, d.month, d.day, d.hour, d.minute, d.second};
    };
    // The std::array comparison orders the dates field by field, from year down to second.
    return key(gTrialClock) >= key(gTrialTarget);
}

void Trial_ScreenInit() {
    Menu_BeginStoryScreen();
    // The bank is loaded before the windows are created, since each window is given gTrialBank.
    gTrialBank = Sprite_LoadBank(kTrialBankPath, false);
    // Cleared so a bribe from an earlier trial cannot lower this verdict.
    gTrialBribe = 0;
    CreateTrialWindows();
    Sys_SetScreenRoutines(Trial_ScreenExit, Trial_ScreenFrame, TrialRestore);
    gScreenId = SCREEN_TRIAL;
    // Mode 0 keeps the world still until a detention starts.
    gSceneMode = 0;
    OpenTrialWindows();
    Screen_FadeOutAndClear();
    Music_Play(kTrialMusicPath, false);
    Menu_LoadFonts(kTrialGlyphPath, kTrialFontPath);
}

// The world runs while the captain sits in prison; the clock itself advances with the step.
void Trial_ScreenFrame() {
    // Outside detention the frame does nothing.
    if (gSceneMode != 1) return;
    Obj_UpdateAll();
    if (Trial_DetentionOver()) gSceneMode = 0;
}

void Trial_ScreenExit() {
    Screen_ShowLoading();
    {
        LockGuard lock(gUiLock);
        Ui_DestroyAllWindows();
        gScreenRootWindow = nullptr;
    }
    if (gTrialBank) Sprite_FreeBank(gTrialBank);
    gTrialBank = nullptr;
    Menu_FreeFonts();
    Camp_UpdateLevel();
    Flags_Clear(FLAG_NO_ADVISOR);
}

int Trial_BackgroundHandler(UiEvent* event) {
    // Any activation on the backdrop clears the campaign flag and opens the logbook; FreeCaptain
    // sets the flag again on release.
    if (event->code != UIEV_ACTIVATED) return 0;
    Flags_Clear(FLAG_CAMPAIGN_RUNNING);
    Logbook_Open(LOGBOOK_BACKGROUND, 0);
    return 0;
}

int Trial_ArrestHandler(UiEvent* event) { return TrialSpeech(event, ByReason(kArrestTexts), AfterArrest); }

int Trial_PrisonerOfWarHandler(UiEvent* event) {
    // The detention starts when the window opens, lasting 4 plus a draw modulo 8 months.
    if (event->code == UIEV_OPENED) StartTrialDetention(4 + Rand_Next() % 8);
    // Checked before TrialSpeech, which closes the window on the same continue.
    EndDetentionOnContinue(event);
    return TrialSpeech(event, kPrisonerOfWarText, AfterPrisonerOfWar);
}

int Trial_CellHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        // One or two months. The governor's visit needs fame above 10000 and an odd draw;
        // otherwise one of the first two texts is drawn.
        StartTrialDetention(1 + Rand_Next() % 2);
        const bool governorVisits = gCampaign.fame > 10000 && Rand_Next() % 2 == 1;
        const char* text = governorVisits ? kCellTexts[2] : kCellTexts[Rand_Next() % 2];
        return TrialSpeech(event, text, ToBribe);
    }
    EndDetentionOnContinue(event);
    // Later events pass no text, so continue still leads to the bribe window.
    return TrialSpeech(event, nullptr, ToBribe);
}

int Trial_VerdictHandler(UiEvent* event) { return TrialSpeech(event, kTrialDayText, TrialVerdict); }

int Trial_LetterHonouredHandler(UiEvent* event) {
    // A British town between 1649 and 1660 inclusive takes the first amnesty text.
    const bool lordProtector = TrialTownNation() == kNationBritish && gDate.year >= 1649 && gDate.year <= 1660;
    return TrialSpeech(event, lordProtector ? kAmnestyTexts[0] : kAmnestyTexts[1], ResumeAfterTrial);
}

int Trial_GuiltyHandler(UiEvent* event) { return TrialSpeech(event, ByReason(kGuiltyTexts), AfterGuilty); }

int Trial_ReprieveHandler(UiEvent* event) { return TrialSpeech(event, kReprieveText, FreeToPort); }

int Trial_HangingHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) Music_Play(kHangingMusicPath, false);
    return TrialSpeech(event, kHangingText, ToGallows);
}

int Trial_AcquittalHandler(UiEvent* event) { return TrialSpeech(event, ByReason(kAcquittalTexts), ResumeAfterTrial); }
