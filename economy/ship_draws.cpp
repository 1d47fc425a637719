/*
 * Draws a computer ship's class, guns, gunners per gun, officers, officer skill, sailors and
 * marines from gShipTables and the crew rows of gTuning. Each pick first checks that the role and
 * class have tables. Roles 0 to 2 use their own family and roles 4 and 5 the guard family, except
 * the officer skill, which falls back to the warship family. Choice tables are walked in their
 * precomputed threshold order. Sailor and marine counts combine a percentage roll against the
 * family's crew row with the class's crew levels.
 */
#include "economy/ship_draws.h"

#include "engine/core/random.h"
#include "runtime/tuning.h"

namespace {
// Spread of the crew draws by class 0..7 (rowing boats and beyond draw no spread).
constexpr int kCrewSpread[8] = {14, 9, 4, 5, 3, 3, 0, 0};

// Only classes below 6 have rows, and role 3 has none, so the picks return their fixed results for
// it.
bool HasTables(uint8_t role, uint8_t shipClass) {
    return shipClass < kShipClassRows && (role <= kRoleWarship || role == kRoleGuard || role == kRoleHunter);
}

const ShipFamilyTables& Family(uint8_t role) {
    // The cast relies on roles 0, 1 and 2 having the same numbers as the cargo, merchant and
    // warship families.
    const ShipFamily family = role <= kRoleWarship ? static_cast<ShipFamily>(role) : kFamilyGuard;
    return gShipTables.families[family];
}

// rand() % divisor, or 0 (with no draw) when the divisor is 0.
int RandomTerm(int divisor) { return divisor > 0 ? Rand_Next() % divisor : 0; }

// The first choice, in threshold order among the visited ones, whose threshold exceeds r; else the
// choice at the fallback position.
uint8_t WalkChoices(const ChoiceTable& table, uint8_t shipClass, int visited, int fallback) {
    // With the built-in cargo cannons, values {0, 2, 4, 6} and thresholds {10, 30, 40, 20}, the
    // sorted order is 0, 3, 1, 2. A roll of 25 passes 10 and 20 and stops at 30, giving 2 guns. A
    // roll of 50 passes all of them and takes fallback position 2, which is index 1, also 2 guns.
    const int r = Rand_Next() % 101;
    const auto& order = table.sorted[shipClass];
    for (int i = 0; i < visited; ++i) {
        if (table.thresholds[shipClass][order[i]] > r) {
            return table.values[order[i]];
        }
    }
    return table.values[order[fallback]];
}

struct CrewLevels {
    int t1, t2, t3, s;
};

CrewLevels LevelsOf(uint8_t shipClass) {
    const auto& row = gTuning.crewTable[shipClass];
    return {row[1], row[2], row[3], kCrewSpread[shipClass]};
}

// t2 + rand() % t1 - s, the common middle draw of the crew tables.
int MiddleDraw(const CrewLevels& c) { return c.t2 + RandomTerm(c.t1) - c.s; }
int HighDraw(const CrewLevels& c) { return c.t3 + RandomTerm(c.t2) - c.t1; }
int LowDraw(const CrewLevels& c) { return c.t1 + RandomTerm(c.s); }
// The marine levels m1 and m2 are the crew row's bytes 1 and 3.
int MarineFullDraw(const CrewLevels& c) { return c.t3 + RandomTerm(c.t1) - c.s; }
}  // namespace

uint8_t Npc_PickShipClass(uint8_t role) {
    const ClassWeightTable* table = nullptr;
    int column = role;
    if (role <= kRoleWarship) {
        table = &gShipTables.tradeClasses;
    } else if (role == kRoleGuard || role == kRoleHunter) {
        table = &gShipTables.guardClasses;
        column = role == kRoleHunter ? 0 : 1;
    } else {
        return kNoShipClass;
    }
    // A column whose weights are all zero gets a divisor of 1, so d is 1; no weight exceeds it, 0
    // >= 1 fails, and the result is kNoShipClass.
    const int largest = table->largest[column] == 0 ? 1 : table->largest[column];
    // For built-in hunters (column 0) the order is classes 0 and 2 (weight 0), 1 (20), 4 and 5
    // (30), then 3 (40). A d of 25 stops at class 4. A d of 40 exceeds none but equals the last
    // weight, so it gives class 3.
    const int d = Rand_Next() % largest + 1;
    const auto& order = table->sortedClasses[column];
    for (uint8_t shipClass : order) {
        if (table->weight[shipClass][column] > d) {
            return shipClass;
        }
    }
    const uint8_t last = order[kShipClassRows - 1];
    return table->weight[last][column] >= d ? last : kNoShipClass;
}

uint8_t Npc_PickCannonCount(uint8_t role, uint8_t shipClass) {
    if (!HasTables(role, shipClass)) {
        return 0;
    }
    const ChoiceTable& table = Family(role).cannons;
    // Cargo ships and merchants fall back to the third smallest threshold, all others to the
    // fifth.
    const int fallback = role <= kRoleMerchant ? 2 : 4;
    return WalkChoices(table, shipClass, table.count, fallback);
}

uint8_t Npc_PickGunnersPerGun(uint8_t role, uint8_t shipClass) {
    if (!HasTables(role, shipClass)) {
        return 0;
    }
    // Only the three smallest thresholds are tried, so with the built-in 20, 60, 90 a roll of 95
    // takes position 2, which is 3 gunners per gun.
    return WalkChoices(Family(role).gunners, shipClass, 3, 2);
}

uint8_t Npc_PickOfficerCount(const ShipDrawKey* ship) {
    if (ship == nullptr || !HasTables(ship->role, ship->shipClass)) {
        return 1;
    }
    const ChoiceTable& table = Family(ship->role).officers;
    const auto& p = table.thresholds[ship->shipClass];
    const int r = Rand_Next() % 100;
    // The thresholds are used unsorted, as rising bounds. Merchant's 60 and 90 give 2 officers
    // below 60, 3 below 90, and otherwise 4.
    if (r < p[0]) {
        return table.values[0];
    }
    return r < p[1] ? table.values[1] : table.values[2];
}

uint8_t Npc_PickOfficerSkill(const ShipDrawKey* ship) {
    if (ship == nullptr || !HasTables(ship->role, ship->shipClass)) {
        return 0;
    }
    const ShipFamily family = ship->role <= kRoleWarship ? static_cast<ShipFamily>(ship->role) : kFamilyWarship;
    // The skill is one of the first five values, each with equal chance; the thresholds play no
    // part.
    return gShipTables.families[family].skills.values[Rand_Next() % 5];
}

uint8_t Npc_PickSailorCount(const ShipDrawKey* ship) {
    if (ship == nullptr || !HasTables(ship->role, ship->shipClass)) {
        return 0;
    }
    const CrewLevels c = LevelsOf(ship->shipClass);
    const int threshold = Family(ship->role).sailors.rows[ship->shipClass][1];
    // A roll of 0..99 at or under the family's second sailor column picks the first branch of each
    // role below.
    const bool low = Rand_Next() % 100 <= threshold;
    int sailors = 0;
    switch (ship->role) {
        case kRoleCargo: sailors = low ? MiddleDraw(c) : LowDraw(c); break;
        case kRoleMerchant: sailors = low ? LowDraw(c) : MiddleDraw(c); break;
        case kRoleWarship: sailors = low ? MiddleDraw(c) : HighDraw(c); break;
        default: sailors = low ? c.t2 : c.t3; break;
    }
    return static_cast<uint8_t>(sailors);
}

uint8_t Npc_PickMarineCount(const ShipDrawKey* ship) {
    if (ship == nullptr || !HasTables(ship->role, ship->shipClass)) {
        return 0;
    }
    const CrewLevels c = LevelsOf(ship->shipClass);
    const auto& row = Family(ship->role).marines.rows[ship->shipClass];
    const int r = Rand_Next() % 100;  // drawn for every role, so the sequence stays the same
    int marines = 0;
    switch (ship->role) {
        case kRoleCargo:
            // With the built-in cargo marines 20, 0, 5, a roll up to 5 draws the full count, 6 to
            // 20 gives no marines, and above 20 takes the low draw.
            if (r <= row[2]) {
                marines = MarineFullDraw(c);
            } else {
                marines = r <= row[0] ? 0 : LowDraw(c);
            }
            break;
        case kRoleMerchant: marines = r <= row[0] ? MarineFullDraw(c) : LowDraw(c); break;
        case kRoleWarship: marines = r <= row[1] ? MarineFullDraw(c) : HighDraw(c); break;
        default: marines = c.t3; break;  // m2 is the same crew byte as t3: both outcomes agree
    }
    return static_cast<uint8_t>(marines);
}
