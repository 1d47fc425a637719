#pragma once
// The governor audience's rules that need no window: who is received, when he may come back, how
// the farewell sounds, which nation a letter of marque names, and the record of the governor met.
#include <array>
#include <cstdint>

#include "portservices/gov_talk_state.h"
#include "runtime/clock.h"

struct GovernorYearRecord;
struct TownRecord;

constexpr int kGovInfamyLevels = 11;
constexpr int kGovFameLevels = 5;
constexpr int kGovAttitudes = 6;
// Terms added to the admission test: by infamy level and governor kind, and by fame level and the
// town's attitude byte.
extern const std::array<std::array<int8_t, kGovKinds>, kGovInfamyLevels> GovAdmitInfamyTable;
extern const std::array<std::array<uint8_t, kGovAttitudes>, kGovFameLevels> GovAdmitFameTable;

enum GovernorKind : uint8_t {
    GOV_COWARD = 0,
    GOV_PROUD = 1,
    GOV_WARLIKE = 2,
    GOV_LAWFUL = 3,
    GOV_GREEDY = 4,
    GOV_DISHONEST = 5,
    GOV_SOLDIER = 6,
    GOV_NO_KIND = 7,
    GOV_PIRATE = 8,
};

// 0..4 from the fame for the admission; 0..10 from the infamy, for the admission and the reaction.
int GovTalk_AdmitFameLevel(uint32_t fame);
int GovTalk_InfamyLevel(uint32_t infamy);
// The admission term A of the test; a kind past the table takes its last column and the attitude
// byte is held to 0..5.
int GovTalk_AdmissionTerm(int infamyLevel, uint8_t kind, int fameLevel, int8_t attitude);
// Whether the governor's next-audience date (year, month, day) lies strictly before today.
bool GovTalk_AudienceDue(const CampaignDate& next, const CampaignDate& today);
// Today + 28 days: written into the year, month and day of the date, its other bytes kept.
void GovTalk_SetNextAudience(CampaignDate& next, const CampaignDate& today);
// The element after the last wealth icon shown (10: none; 17: icons 10 to 16).
int32_t GovTalk_WealthIconEnd(float wealth);
// The flag frame of a nation in the port bank's flag entry; -1 for none (the local governor's).
int32_t GovTalk_FlagFrame(int8_t nation);
// The farewell bracket 0..13 from the disposition, whether his town is the mission's target, and
// the governor's kind and leader flag.
int GovTalk_FarewellBracket(int8_t disposition, bool missionHere, uint8_t kind, int8_t leader);
// The enemy a letter of marque of nation n names: the smallest relation of row n, nations taken
// in the order 2, 1, 0, 3, 4 and n itself skipped; an equal value keeps the earlier.
int8_t GovTalk_EnemyNation(int nation);
// An int8 byte moved by an amount, held to the byte's range.
void GovTalk_Move(int8_t& value, int amount);

// The current town (0..84) or -1, and this year's governor of it (null away from a town).
int GovTalk_Town();
GovernorYearRecord* GovTalk_Governor();
// Whether a mission runs whose target town is the current town.
bool GovTalk_MissionHere();
