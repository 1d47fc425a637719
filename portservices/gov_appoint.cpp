#include "portservices/gov_appoint.h"

#include <algorithm>
#include <cstdio>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "runtime/campaign.h"
#include "runtime/campaign_names.h"
#include "runtime/towns.h"

namespace {
// The first names come from the column of the nation of the place the player is at (the captured
// town's row when that place has none, at a beach); the surnames always from the first column.
size_t FirstNameColumn(uint8_t town) {
    const int32_t place = gCampaign.currentTown;
    const uint8_t row = (place >= 0 && place < kTownCount) ? static_cast<uint8_t>(place) : town;
    return std::min<size_t>(gTowns[row].nation, kOfficerNameColumns - 1);
}
}  // namespace

void GovTalk_NewGovernor(uint8_t town, uint8_t nation) {
    if (town >= kTownCount) return;
    GovernorYearRecord& governor = gGovernorYears[town][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    const int surname = Rand_Next() % kOfficerSurnameRows;
    const int firstName = Rand_Next() % kOfficerFirstNameRows;
    constexpr int kNameBytes = static_cast<int>(kOfficerNameBytes);
    std::snprintf(governor.name, sizeof governor.name, "%.*s %.*s", kNameBytes,
                  gOfficerFirstNames[static_cast<size_t>(firstName)][FirstNameColumn(town)].data(), kNameBytes,
                  gOfficerSurnames[static_cast<size_t>(surname)][0].data());
    governor.nation = static_cast<int8_t>(nation);
    governor.disposition = static_cast<int8_t>(-5 - Rand_Next() % 5);
    governor.kind = static_cast<uint8_t>(Rand_Next() % 5);
    governor.leader = nation == kNationLocal ? 1 : 0;
    // The audience byte and the next audience's year, month and weekday; its day stays.
    governor.audience = 0;
    governor.receiveFrom.year = 0;
    governor.receiveFrom.month = 0;
    governor.receiveFrom.weekday = 0;
    const int term = Rand_Next() % 4;
    governor.term = static_cast<int8_t>(term + Rand_Next() % 4 + 2);
    governor.flags = 0;
}
