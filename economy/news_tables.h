#pragma once
// The news the port's town information and a captain met at sea both tell: the governor rumours,
// each nation's news from home with the months it stays current, the nation names and the phrases
// of the diplomatic news. Texts are UTF-8 here; callers convert them to Windows-1252.
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/clock.h"

constexpr int kNewsNationCount = 5;
constexpr int kRelationLevelCount = 6;
constexpr int kRumoursPerGovernorKind = 5;

// An event at home, current from (startYear, startMonth) to (endYear, endMonth), both included;
// months 0..11, a start month of 12 starts with the next year.
struct NationNewsEntry {
    uint16_t startMonth;
    uint16_t startYear;
    uint16_t endMonth;
    uint16_t endYear;
    std::string_view text;
};

// The news list of a nation 0..4 (28, 14, 6, 10 and 4 entries); empty for any other nation.
std::span<const NationNewsEntry> News_NationEvents(uint32_t nation);
// Whether the date's (year, month) lies within the entry's range, both ends included.
bool News_EventHolds(const NationNewsEntry& entry, const CampaignDate& date);

// The governor rumour 5 x kind + n (kinds 0..8); empty outside the table.
std::string_view News_GovernorRumour(uint32_t index);
// "l'Angleterre" .. "le Danemark" for nations 0..4; empty for any other.
std::string_view News_NationName(uint32_t nation);
// The phrase of relation level 0 (war) .. 5 (alliance) from set 0 or set 1; empty outside.
std::string_view News_RelationPhrase(uint32_t set, uint32_t level);

// The phrases of a change in relations.
inline constexpr std::string_view kNewsImproves = " améliore ses relations diplomatiques et";
inline constexpr std::string_view kNewsWorsens = " a laissé ses relations diplomatiques se détériorer et";
inline constexpr std::string_view kNewsMadePeace = " a fait la paix avec ";
inline constexpr std::string_view kNewsDeclaredWar = " a déclaré au nom de Dieu une guerre finale et totale au peuple ";
inline constexpr std::string_view kNewsSignedTreaty = " a signé un traité d'amitié et de non-agression avec le peuple ";
inline constexpr std::string_view kNewsPlansAttacks = ", paraît-il, va bientôt lancer des attaques sur les flottes de ";
