/*
 * Applies what an accepted governor document grants, chosen by kind in GovTalk_GrantDocument. A
 * mission stores today's date split across two campaign audience fields, and an amnesty sets the
 * governor nation's bit in the audience value. A letter of marque marks the nation in the audience
 * flags, makes that nation's towns and ships friendly and the stored enemy's hostile, appends a
 * letter that is linked into the campaign's ring, and resets the prize court. An arms contract
 * takes its price from the quay first and then from each fleet ship, and adds muskets to the quay.
 */
#include "portservices/gov_grants.h"

#include <algorithm>
#include <cstring>
#include <list>

#include "economy/year_records.h"
#include "portservices/gov_audience_rules.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_screen.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace gov_grants {
// Letters are granted in the Caribbean's first 79 towns.
constexpr uint8_t kLetterTowns = 79;
constexpr int8_t kFriendly = 5;
constexpr int8_t kHostile = 1;

// The letters the audiences granted: the campaign's ring links them, the audience owns them.
std::list<LetterOfMarque> gGrantedLetters;

// One bit per nation for nations 0 to 7; any other value, including the -1 used when no governor
// is found, gives 0, so the flags are left unchanged.
uint8_t Bit(int nation) { return nation >= 0 && nation < 8 ? static_cast<uint8_t>(1u << nation) : 0; }

void RecordAcceptanceDate() {
    // The date is copied byte for byte into two fields, and the static_assert keeps their combined
    // size equal to gDate, so the copy fills both fields exactly. If gDate were 4 bytes and A were
    // 2, bytes 0-1 would go to A and bytes 2-3 to B.
    static_assert(sizeof gDate == sizeof gCampaign.audienceValueA + sizeof gCampaign.audienceValueB);
    std::memcpy(&gCampaign.audienceValueA, &gDate, sizeof gCampaign.audienceValueA);
    std::memcpy(&gCampaign.audienceValueB, reinterpret_cast<const uint8_t*>(&gDate) + sizeof gCampaign.audienceValueA,
                sizeof gCampaign.audienceValueB);
}

// Uses gGovTalk.townIndex as the loop counter, so that field is left at kLetterTowns afterwards.
// Each town's nation is taken from this year's governor record. When friend and enemy are the same
// nation, the hostile base wins because it is written second.
void SetTownAttitudes(int friendNation, int enemyNation) {
    GovernorTalkState& g = gGovTalk;
    const int year = Econ_YearSlot(gDate.year);
    for (g.townIndex = 0; g.townIndex < kLetterTowns; ++g.townIndex) {
        TownRecord& town = gTowns[g.townIndex];
        const int nation = gGovernorYears[g.townIndex][static_cast<size_t>(year)].nation;
        if (nation == friendNation) {
            town.attitudeBase = kFriendly;
            town.attitudeAdjust = 0;
        }
        if (nation == enemyNation) town.attitudeBase = kHostile;
    }
}

// Applies the same friend and enemy rule to every ship object, matched by its side; friendly ships
// also have their second trade byte zeroed.
void SetShipStandings(int friendNation, int enemyNation) {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        if (o->side == friendNation) {
            ship->homeAttitude = kFriendly;
            ship->tradeBytes[1] = 0;
        }
        if (o->side == enemyNation) ship->homeAttitude = kHostile;
    }
}

// Does nothing when there is no current town. The letter is stored in a std::list, so its address
// stays valid for the campaign's ring as more letters are appended.
void AddLetter(uint8_t enemy) {
    const int town = GovTalk_Town();
    if (town < 0) return;
    LetterOfMarque& letter = gGrantedLetters.emplace_back();
    letter.nation = gTowns[static_cast<size_t>(town)].nation;
    letter.value = enemy;
    letter.town = static_cast<uint8_t>(town);
    Camp_AddLetterOfMarque(&letter);
}

// The enemy comes from the audience state, where composing the letter put it. After the standings
// and the letter, the court exemption and the prize-court block are reset, and the new baseline is
// recorded before the capture flags are cleared.
void GrantLetterOfMarque(int nation) {
    const int enemy = gGovTalk.enemyNation;
    gCampaign.audienceFlags |= Bit(nation);
    SetTownAttitudes(nation, enemy);
    SetShipStandings(nation, enemy);
    AddLetter(static_cast<uint8_t>(enemy));
    gPortCourtExempt = 0;
    gPrizeCourt = PrizeCourtBlock{};
    Prize_RecordBaseline();
    Prize_ClearCaptureFlags();
}

// Quay pesos plus each fleet ship's pesos, with negative balances counted as zero, summed in 64
// bits.
int64_t FleetPesos() {
    int64_t total = gDockPool.pesos;
    PlayerFleet_ForEach([&total](ShipObject* ship) { total += std::max(ship->pesos, 0); });
    return total;
}

// If the fleet cannot cover the full price, nothing is taken and no muskets are added. Otherwise
// the quay pays first and the ships follow in fleet order: with 150 on the quay and 300 on the
// first ship, the quay drops to 0 and that ship to 50.
void SellArms() {
    if (FleetPesos() < kGovArmsContractPrice) return;
    int64_t owed = kGovArmsContractPrice;
    const int64_t fromQuay = std::min<int64_t>(gDockPool.pesos, owed);
    gDockPool.pesos -= static_cast<uint32_t>(fromQuay);
    owed -= fromQuay;
    PlayerFleet_ForEach([&owed](ShipObject* ship) {
        const int64_t taken = std::min<int64_t>(std::max(ship->pesos, 0), owed);
        ship->pesos -= static_cast<int32_t>(taken);
        owed -= taken;
    });
    gDockPool.muskets += kGovArmsContractMuskets;
}
}  // namespace gov_grants

// Without a governor the nation is -1, so an amnesty sets no bit and no letter is granted.
void GovTalk_GrantDocument(int8_t kind) {
    using namespace gov_grants;
    const GovernorYearRecord* governor = GovTalk_Governor();
    const int nation = governor ? governor->nation : -1;
    switch (kind) {
        case GOV_DOC_MISSION: RecordAcceptanceDate(); break;
        case GOV_DOC_AMNESTY: gCampaign.audienceValue |= Bit(nation); break;
        case GOV_DOC_LETTER_OF_MARQUE:
            if (governor) GrantLetterOfMarque(nation);
            break;
        case GOV_DOC_ARMS_CONTRACT: SellArms(); break;
        default: break;
    }
}
