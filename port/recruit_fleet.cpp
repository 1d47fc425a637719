/*
 * Counts, takes and weighs the men of each recruit kind held by the player's ships and the quay
 * pool. Fleet walks go through PlayerFleet_ForEach in fleet order, and the quay side reads
 * gDockPool directly. The hint and the sailor floor compare each ship's men with the least crew
 * that the tuning crew table gives for its class.
 */
#include <algorithm>

#include "port/recruit_panel.h"
#include "runtime/tuning.h"
#include "ships/player_fleet.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
constexpr size_t kLeastCrewColumn = 1;

// Any kind other than troops or sailors reads the gunners.
int32_t MenAboard(const ShipObject* ship, size_t kind) {
    if (kind == kRecruitTroops) return ship->troops;
    return kind == kRecruitSailors ? ship->sailors : ship->gunners;
}

int64_t MenOnQuay(size_t kind) {
    if (kind == kRecruitTroops) return gDockPool.troops;
    return kind == kRecruitSailors ? gDockPool.sailors : gDockPool.gunners;
}

// Returns how many men it removed, 0 or 1, so that a round can count what it took.
int32_t TakeOne(ShipObject* ship, size_t kind) {
    if (MenAboard(ship, kind) <= 0) return 0;
    if (kind == kRecruitTroops) Ship_RemoveTroops(ship, 1);
    if (kind == kRecruitSailors) Ship_RemoveSailors(ship, 1);
    if (kind == kRecruitGunners) Ship_RemoveGunners(ship, 1);
    return 1;
}

int32_t LeastCrew(const ShipObject* ship) { return gTuning.crewTable[Ship_ClassRow(ship)][kLeastCrewColumn]; }

// Some ship holds fewer men of the kind than it wants while the quay too holds fewer than it wants.
template <typename ShipWants, typename QuayWants>
bool FleetLacks(size_t kind, ShipWants shipWants, QuayWants quayWants) {
    bool lacks = false;
    PlayerFleet_ForEach([&](ShipObject* ship) {
        if (MenAboard(ship, kind) < shipWants(ship) && MenOnQuay(kind) < quayWants(ship)) lacks = true;
    });
    return lacks;
}
}  // namespace

void Recruit_TakeMenFromFleet(int32_t n, int32_t kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= kRecruitKinds) return;
    int32_t taken = 0;
    // A round takes at most one man from each ship and stops once taken plus round reaches n. With
    // n = 5 and two ships of two men, the rounds take 2, 2 and 1. A round that takes nobody ends
    // the call short of n.
    while (taken < n) {
        int32_t round = 0;
        PlayerFleet_ForEach([&](ShipObject* ship) {
            if (taken + round < n) round += TakeOne(ship, static_cast<size_t>(kind));
        });
        if (round == 0) return;
        taken += round;
    }
}

std::array<int32_t, kRecruitKinds> Recruit_CountMen() {
    // Sums in 64 bits so that the totals cannot wrap, then clamps each kind into 0..INT32_MAX.
    std::array<int64_t, kRecruitKinds> men{};
    for (size_t k = 0; k < kRecruitKinds; ++k) men[k] = MenOnQuay(k);
    PlayerFleet_ForEach([&men](ShipObject* ship) {
        for (size_t k = 0; k < kRecruitKinds; ++k) men[k] += MenAboard(ship, k);
    });
    std::array<int32_t, kRecruitKinds> counts{};
    for (size_t k = 0; k < kRecruitKinds; ++k)
        counts[k] = static_cast<int32_t>(std::clamp<int64_t>(men[k], 0, INT32_MAX));
    return counts;
}

const char* Recruit_HintClip(const std::array<uint16_t, kRecruitKinds>& pool) {
    const int64_t perGun = gTuning.gunnersPerGun;
    const auto shipGunners = [perGun](const ShipObject* ship) { return ship->guns * perGun; };
    const auto quayGunners = [perGun](const ShipObject*) { return int64_t{gDockPool.cannons} * perGun; };
    // Sailors are checked first, then gunners, then troops, and a kind is checked only when the
    // town offers it. Gunners are wanted per gun aboard, and the quay must also hold fewer gunners
    // than its cannons need.
    if (pool[kRecruitSailors] && FleetLacks(kRecruitSailors, LeastCrew, LeastCrew)) return "gfx/ad/sm/smsail.smk";
    if (pool[kRecruitGunners] && FleetLacks(kRecruitGunners, shipGunners, quayGunners)) return "gfx/ad/sm/smgun.smk";
    if (pool[kRecruitTroops] && FleetLacks(kRecruitTroops, LeastCrew, LeastCrew)) return "gfx/ad/sm/smmarin.smk";
    return nullptr;
}

uint16_t Recruit_LeastSailorsOffered(uint16_t sailors) {
    bool anyShip = false;
    bool noneCanSail = true;
    int32_t smallestClass = -1;
    int32_t smallestCrew = 0;
    PlayerFleet_ForEach([&](ShipObject* ship) {
        anyShip = true;
        const int64_t least = LeastCrew(ship);
        const int64_t aboard = ship->sailors;
        const int64_t quay = gDockPool.sailors;
        // One ship that could reach its least crew clears the flag. That holds with its own
        // sailors, the quay's, or both together.
        if (!(aboard < least && quay < least && aboard + quay < least)) noneCanSail = false;
        if (ship->shipClass > smallestClass) {
            smallestClass = ship->shipClass;
            smallestCrew = LeastCrew(ship);
        }
    });
    // An empty fleet, or any ship able to sail, leaves the offer unchanged. Otherwise an offer of
    // 3 against a floor of 10 becomes 10.
    if (!anyShip || !noneCanSail) return sailors;
    return static_cast<uint16_t>(std::max<int32_t>(sailors, smallestCrew));
}
