#pragma once
// The court trial: speech windows over a full-screen backdrop tell of the arrest, the months in
// prison, the bribe offered to the judge, the verdict and its outcome. The trial ends in freedom
// (the port, or the end-of-career screen's resume window) or on the gallows.
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/clock.h"

struct SpriteBank;
struct TreasureRecord;
struct UiEvent;
struct UiWindow;

// The trial's windows of "gfx/ts/ts.kxt", in the order they are made (the first is the root).
enum : int {
    TRIAL_BACKGROUND,
    TRIAL_BRIBE,
    TRIAL_REPRIEVE,
    TRIAL_ARREST,
    TRIAL_PRISONER_OF_WAR,
    TRIAL_CELL,
    TRIAL_LETTER_HONOURED,
    TRIAL_GUILTY,
    TRIAL_HANGING,
    TRIAL_ACQUITTAL,
    TRIAL_SPARE_BACKGROUND,
    TRIAL_VERDICT,
    kTrialWindowCount,
};
extern std::array<UiWindow*, kTrialWindowCount> gTrialWindows;
extern SpriteBank* gTrialBank;

constexpr const char* kTrialLayoutPath = "gfx/ts/ts.kxt";
constexpr const char* kTrialBankPath = "gfx/ts/ts.spb";
constexpr const char* kTrialGlyphPath = "gfx/ts/fonts.spb";
constexpr const char* kTrialFontPath = "gfx/ts/fonts.fst";
constexpr const char* kTrialMusicPath = "Audio\\Music\\trialpl.wav";
constexpr const char* kHangingMusicPath = "Audio\\Music\\executi.wav";

// Every speech window shows its text in element 2 and has "continue" in element 3.
constexpr int32_t kTrialTextId = 2;
constexpr int32_t kTrialContinueId = 3;

// The end of the detention; its start is gTrialClock, which follows the date while the world runs
// (sub-state 1, gSceneMode).
extern CampaignDate gTrialTarget;
// The confirmed offer the verdict weighs.
extern int64_t gTrialBribe;

void Trial_ScreenInit();
void Trial_ScreenFrame();
void Trial_ScreenExit();

int Trial_BackgroundHandler(UiEvent* event);
int Trial_BribeHandler(UiEvent* event);
int Trial_ReprieveHandler(UiEvent* event);
int Trial_ArrestHandler(UiEvent* event);
int Trial_PrisonerOfWarHandler(UiEvent* event);
int Trial_CellHandler(UiEvent* event);
int Trial_LetterHonouredHandler(UiEvent* event);
int Trial_GuiltyHandler(UiEvent* event);
int Trial_HangingHandler(UiEvent* event);
int Trial_AcquittalHandler(UiEvent* event);
int Trial_VerdictHandler(UiEvent* event);

// Infamy / 5,000 - 1 within 0..5; negative infamy (the word read signed) gives 0.
int32_t Trial_InfamyLevel(uint32_t infamy);
// The guilty chance in percent before the bribe; an attitude off the table takes its nearest column.
int32_t Trial_GuiltTableChance(int32_t level, int32_t attitude);
// The chance less bribe / divisor, where a divisor of 0 counts as 1.
int32_t Trial_ChanceAfterBribe(int32_t chance, int64_t bribe, int32_t divisor);
// The governor's reprieve bonus plus 5; a disposition or kind off the table takes its nearest row
// or column.
int32_t Trial_ReprieveChance(int32_t disposition, int32_t kind);
// The chances at the campaign's current place this year. A beach has no town and no governor: it
// takes attitude column 3 and no reprieve bonus.
int32_t Trial_CurrentGuiltChance();
int32_t Trial_CurrentReprieveChance();
// The date so many months later, the year moving past December.
CampaignDate Trial_MonthsLater(const CampaignDate& date, int32_t months);
// The detention ends when the trial's clock reaches its target.
bool Trial_DetentionOver();

// A treasure map as the bribe window shows it: pesos and jewels buried and lost together.
struct TrialMap {
    int32_t place = 0;
    uint32_t pesos = 0;
    uint32_t jewels = 0;
    uint32_t value = 0;  // (pesos + 100 x jewels) / 10
};
TrialMap Trial_ReadMap(const TreasureRecord& record);
// The campaign's treasure records in list order.
std::vector<TreasureRecord*> Trial_CampaignMaps();

// The speech window opened next, at its layout position.
void Trial_OpenWindow(int window);
