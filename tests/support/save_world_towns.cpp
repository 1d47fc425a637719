/*
 * Sets, clears and checks a few fields of the fixture's towns and governors: BuildSaveTowns marks
 * town 3 and governor years [3][35], and SaveTownsRestored reports whether a load brought those
 * marks back.
 */
#include <cstring>

#include "economy/year_records.h"
#include "runtime/towns.h"
#include "tests/support/save_world.h"

void ResetSaveTowns() {
    for (TownRecord& town : gTowns) town = TownRecord{};
    for (GovernorYears& years : gGovernorYears) years = GovernorYears{};
}

void BuildSaveTowns() {
    gTowns[3].x = 12345;
    gTowns[3].people.resize(2);
    gTowns[3].people[1].name[0] = 'Z';
    std::strcpy(gGovernorYears[3][35].name, "Don Diego");
    gGovernorYears[3][35].nation = 2;
}

bool SaveTownsRestored() {
    return gTowns[3].x == 12345 && gTowns[3].people.size() == 2 && gTowns[3].people[1].name[0] == 'Z' &&
           std::strcmp(gGovernorYears[3][35].name, "Don Diego") == 0;
}
