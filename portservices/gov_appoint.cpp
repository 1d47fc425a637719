#include "portservices/gov_appoint.h"

#include <algorithm>
#include <cstdio>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "runtime/campaign_names.h"
#include "runtime/towns.h"

void GovTalk_NewGovernor(uint8_t town, uint8_t nation) {
    if (town >= kTownCount) return;
    GovernorYearRecord& governor = gGovernorYears[town][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    // The first name comes from the column of the town's people, the nation it had until now.
    const size_t column = std::min<size_t>(gTowns[town].nation, kOfficerNameColumns - 1);
    const int surname = Rand_Next() % kOfficerSurnameRows;
    const int firstName = Rand_Next() % kOfficerFirstNameRows;
    std::snprintf(governor.name, sizeof governor.name, "%s %s",
                  gOfficerFirstNames[static_cast<size_t>(firstName)][column].data(),
                  gOfficerSurnames[static_cast<size_t>(surname)][column].data());
    governor.nation = static_cast<int8_t>(nation);
    governor.disposition = static_cast<int8_t>(-5 - Rand_Next() % 5);
    governor.kind = static_cast<uint8_t>(Rand_Next() % 5);
    governor.leader = nation == kNationLocal ? 1 : 0;
    governor.audience = 0;
    governor.receiveFrom.year = 0;
    governor.receiveFrom.month = 0;
    const int term = Rand_Next() % 4;
    governor.term = static_cast<int8_t>(term + Rand_Next() % 4 + 2);
    governor.flags = 0;
}
