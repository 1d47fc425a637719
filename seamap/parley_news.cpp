/*
 * Writes a parley captain's news into the parley text in a fixed order: his last port with a
 * governor's rumour (or a note that his fleet came from Europe), his nation's standing with each
 * other nation, the home events that hold on the current date, and finally a line about trade.
 * Which phrases appear is drawn with Rand_Next, so the same meeting can read differently. At the
 * end it refreshes the town's intelligence, which is what the closing sentence tells the player.
 */
#include "seamap/parley_news.h"

#include "economy/news_tables.h"
#include "economy/town_intel.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "ships/ai_parley.h"
#include "ships/ship_object.h"

namespace {
// Towns at or past this index get the arrival-from-Europe text instead of a last-port report and
// the trade line.
constexpr uint32_t kNewsFirstForeignTown = 80;
constexpr int32_t kGovernorRumourKind = 2;
constexpr uint8_t kMostTellingGovernorKind = 6;
constexpr std::string_view kTwoBreaks = "\n\n";

// The governor kind in the current year's slot selects which block of rumours applies.
uint8_t GovernorKind(uint32_t town) { return gGovernorYears[town][Econ_YearSlot(gDate.year)].kind; }

// The rumour the port of the player's current town will quote; at a beach there is none to set.
void SetPortRumour() {
    const int32_t current = gCampaign.currentTown;
    if (current < 0 || current >= kTownCount) return;
    PortRumour rumour = Port_Rumour();
    rumour.kind = kGovernorRumourKind;
    // A random one of the first four rumours in the kind's block: kind k gives indices from k
    // times kRumoursPerGovernorKind up to that plus 3.
    rumour.indexA = Rand_Next() % 4 + kRumoursPerGovernorKind * GovernorKind(static_cast<uint32_t>(current));
    Port_SetRumour(rumour);
}

void LastPort(uint32_t town, bool hailed) {
    Parley_Append(hailed ? "Vous invitez leur capitaine dans votre cabine où il vous donne des nouvelles de "
                         : "Le capitaine vous invite dans sa cabine où il vous donne des nouvelles de ");
    Parley_AppendBytes(gTownNames[town]);
    Parley_Append(kTwoBreaks);
    const int r = Rand_Next() % 4;
    // On half the draws, and always when the governor kind exceeds 6, the port's rumour is set as
    // well.
    if (r < 2 || GovernorKind(town) > kMostTellingGovernorKind) SetPortRumour();
    // The quoted rumour is drawn separately, so it may differ from the one set for the port.
    const uint32_t rumour = kRumoursPerGovernorKind * GovernorKind(town) + static_cast<uint32_t>(Rand_Next() % 4);
    Parley_Append(News_GovernorRumour(rumour));
    Parley_Append(kTwoBreaks);
}

bool Heads() { return Rand_Next() % 2 == 1; }

// The plain statement of where the nation stands with another, with how it moved since last year.
void Standing(uint32_t nation, uint8_t now, uint8_t before) {
    Parley_Append(News_NationName(nation));
    // A trend phrase needs the relation to have moved in that direction and a coin toss to come up
    // heads.
    if (now < before && Heads()) Parley_Append(kNewsWorsens);
    if (now > before && Heads()) Parley_Append(kNewsImproves);
    const uint32_t set = static_cast<uint32_t>(Rand_Next() % 2);
    Parley_Append(News_RelationPhrase(set, now));
}

// A change worth telling, each chance drawn only when its condition holds; empty when none.
std::string_view Change(uint8_t now, uint8_t before) {
    // The checks run in order and the first that passes wins; Heads is drawn only when the
    // condition before it holds, since && stops early. Example: before 1 and now 4 gives the
    // treaty on heads; before 3 and now 1 gives planned attacks one time in eight.
    if (before == 0 && now > 0 && Heads()) return kNewsMadePeace;
    if (before > 0 && now == 0 && Heads()) return kNewsDeclaredWar;
    if (before + 2 < now && Heads()) return kNewsSignedTreaty;
    if (now < before && now < 3 && Rand_Next() % 8 == 1) return kNewsPlansAttacks;
    return {};
}

void Diplomacy(uint32_t nation) {
    for (uint32_t other = 0; other < kNewsNationCount; ++other) {
        if (other == nation) continue;
        const uint8_t now = gNationRelations[nation][other];
        const uint8_t before = gPrevNationRelations[nation][other];
        const std::string_view change = Change(now, before);
        // With no change to tell, the plain standing is written instead; either way the line ends
        // with the other nation's name.
        if (change.empty()) {
            Standing(nation, now, before);
        } else {
            Parley_Append(News_NationName(nation));
            Parley_Append(change);
        }
        Parley_Append(News_NationName(other));
        Parley_Append(kTwoBreaks);
    }
}

void HomeNews(uint32_t nation) {
    for (const NationNewsEntry& entry : News_NationEvents(nation)) {
        if (!News_EventHolds(entry, gDate)) continue;
        Parley_Append(entry.text);
        Parley_Append("\n");
    }
}
}  // namespace

void Parley_ComposeNews(const ShipObject* leader, bool hailed) {
    const uint32_t town = leader->lastTown;
    // A last town past the known towns ends here with nothing appended.
    if (town >= static_cast<uint32_t>(kTownCount)) return;
    if (town < kNewsFirstForeignTown) {
        LastPort(town, hailed);
    } else {
        Parley_Append(
            "La flotte vient juste d'arriver d'Europe et le capitaine ne connaît guère les affaires locales.Vous "
            "escortez la flotte jusqu'à ");
        Parley_Append(kTwoBreaks);
    }
    const uint32_t nation = gTowns[town].nation;
    // A nation past the news tables gets no diplomacy or home news.
    if (nation < kNewsNationCount) {
        Diplomacy(nation);
        HomeNews(nation);
    }
    if (town < kNewsFirstForeignTown) {
        Parley_Append("\n");
        Parley_Append(
            "Les activités commerciales du dernier port d'escale de sa flotte que vous avez ajoutées à votre "
            "carte.");
    }
    // Every town that got this far is refreshed, foreign ones included.
    Town_RefreshIntel(town);
}
