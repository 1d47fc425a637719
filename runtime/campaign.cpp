/*
 * Holds the player's one career record and derives its fame, standing and gold from the flagship's
 * fleet and the quay pool. Ships and the pool are reached only through gCampRoutines, whose
 * defaults describe a fleet of one with no purses, counts or port. ForEachFleetShip walks the
 * fleet for every aggregate. Camp_UpdateLevel refreshes fame before adding bounty, career length
 * and morale. Fame reads the cached totalGold as it stands, so gold must be cached before fame is
 * updated.
 */
#include "runtime/campaign.h"

#include <algorithm>
#include <cstddef>

#include "runtime/tuning.h"
#include "runtime/world_object.h"

CampaignState gCampaign{};
WorldObject*& gPlayerFlagship = gCampaign.flagship;

namespace {
// Each row gives the saved name, byte offset, byte size and kind. The offsets run without gaps to
// 5252, kCampaignStateSize, so a field added to CampaignState needs a row here too. For example,
// deposedGovernors is 64 names of 64 bytes, and 1132 + 4096 = 5228.
constexpr FieldSpec kCampaignFields[] = {
    {"flagship", 0, 4, FieldKind::Pointer},
    {"infamy", 4, 4, FieldKind::U32},
    {"fame", 8, 4, FieldKind::U32},
    {"totalGold", 12, 4, FieldKind::U32},
    {"fameAddition", 16, 4, FieldKind::I32},
    {"fameDeduction", 20, 4, FieldKind::I32},
    {"carried24", 24, 12, FieldKind::Bytes},
    {"captainName", 36, 64, FieldKind::Bytes},
    {"nation", 100, 1, FieldKind::U8},
    {"audienceFlags", 101, 1, FieldKind::U8},
    {"carried102", 102, 2, FieldKind::Bytes},
    {"homeTown", 104, 2, FieldKind::I16},
    {"destinationTown", 106, 2, FieldKind::I16},
    {"currentTown", 108, 2, FieldKind::I16},
    {"carried110", 110, 2, FieldKind::Bytes},
    {"seaMapValue", 112, 4, FieldKind::I32},
    {"carried116", 116, 4, FieldKind::Bytes},
    {"startGold", 120, 4, FieldKind::F32},
    {"fameBase", 124, 4, FieldKind::F32},
    {"morale", 128, 1, FieldKind::U8},
    {"carried129", 129, 3, FieldKind::Bytes},
    {"bounty", 132, 4, FieldKind::I32},
    {"startDate", 136, 8, FieldKind::Bytes},
    {"carried144", 144, 8, FieldKind::Bytes},
    {"mission", 152, kMissionManagerSize, FieldKind::Bytes},
    {"audienceValue", 696, 4, FieldKind::I32},
    {"treasureHead", 700, 4, FieldKind::Pointer},
    {"treasureCount", 704, 4, FieldKind::U32},
    {"carried708", 708, 4, FieldKind::Bytes},
    {"letters", 712, 4, FieldKind::Pointer},
    {"letterCount", 716, 4, FieldKind::U32},
    {"standing", 720, 4, FieldKind::I32},
    {"standingAdjustment", 724, 4, FieldKind::I32},
    {"carried728", 728, 4, FieldKind::Bytes},
    {"prizeBaselines", 732, 400, FieldKind::F32},
    {"deposedGovernors", 1132, 64 * kDeposedGovernorCount, FieldKind::Bytes},
    {"deposedNext", 5228, 4, FieldKind::I32},
    {"extraShares", 5232, 4, FieldKind::I32},
    {"audienceValueA", 5236, 4, FieldKind::I32},
    {"audienceValueB", 5240, 4, FieldKind::I32},
    {"arrestDate", 5244, 6, FieldKind::U16},
    {"carried5250", 5250, 2, FieldKind::Bytes},
};

// The default answers: a fleet of one, so only the flagship is visited, with every purse and count
// absent.
WorldObject* NoNextShip(WorldObject*) { return nullptr; }
int32_t FleetOfOne(WorldObject*) { return 1; }
int32_t* NoShipPurse(WorldObject*) { return nullptr; }
int32_t* NoPoolPurse() { return nullptr; }
bool NotInPort(WorldObject*) { return false; }
void NoShipCounts(WorldObject*, FameCounts*) {}
void NoPoolCounts(FameCounts*) {}

int32_t PoolPesos() {
    const int32_t* pesos = gCampRoutines.poolPesos();
    return pesos ? *pesos : 0;
}

int32_t ShipPesos(WorldObject* ship) {
    const int32_t* pesos = gCampRoutines.shipPesos(ship);
    return pesos ? *pesos : 0;
}

// Calls visit on each ship of the flagship's fleet, at most its member count of them.
template <typename Visit>
void ForEachFleetShip(WorldObject* flagship, Visit visit) {
    // Stops when visit returns false, when nextFleetShip yields null, or after fleetMemberCount
    // ships, whichever comes first. A null flagship visits nothing.
    if (!flagship) return;
    const int32_t members = gCampRoutines.fleetMemberCount(flagship);
    WorldObject* ship = flagship;
    for (int32_t i = 0; ship && i < members; ++i, ship = gCampRoutines.nextFleetShip(ship)) {
        if (!visit(ship)) return;
    }
}

// Each term is weighted and divided by 4 on its own, truncating: 40 men at weight 2 add 20, while
// 3 men at weight 1 add 0. A class past the hold table uses its last entry, and a negative class
// adds no class term.
int64_t WeighedFame(const FameCounts& counts) {
    const TuningBlock& t = gTuning;
    int64_t fame = int64_t{counts.men} * t.fameManWeight / 4 + int64_t{counts.guns} * t.fameGunWeight / 4;
    if (counts.shipClass >= 0) {
        const size_t shipClass = std::min<size_t>(static_cast<size_t>(counts.shipClass), t.holdCapacity.size() - 1);
        fame += int64_t{t.holdCapacity[shipClass]} * t.fameClassWeight / 4;
    }
    for (int32_t skills : counts.officerSkillSums) fame += int64_t{skills} * t.fameOfficerWeight / 4;
    return fame;
}

// Clamps the index so out-of-range inputs take the first or last entry: a bounty of 25000 gives
// index 25, which a ten-entry table answers with entry 9.
template <typename Table>
int32_t TableEntry(const Table& table, int64_t index) {
    const int64_t last = static_cast<int64_t>(table.size()) - 1;
    return table[static_cast<size_t>(std::clamp<int64_t>(index, 0, last))];
}
}  // namespace

const RecordLayout kCampaignStateLayout{"CampaignState", kCampaignStateSize, kCampaignFields};

CampaignRoutines Camp_DefaultRoutines() {
    return {NoNextShip, FleetOfOne, NoShipPurse, NoPoolPurse, NotInPort, NoShipCounts, NoPoolCounts};
}

CampaignRoutines gCampRoutines = Camp_DefaultRoutines();

WorldObject* Camp_LiveFlagship() {
    WorldObject* flagship = gPlayerFlagship;
    return flagship && !(flagship->flags & OF_DESTROYED) ? flagship : nullptr;
}

void Camp_UpdateFame() {
    int64_t fame = static_cast<int64_t>(gCampaign.fameBase);
    WorldObject* flagship = Camp_LiveFlagship();
    ForEachFleetShip(flagship, [&fame](WorldObject* ship) {
        FameCounts counts;
        gCampRoutines.shipFameCounts(ship, &counts);
        fame += WeighedFame(counts);
        return true;
    });
    // The quay pool's men, guns and officers count only while the live flagship is in port, and
    // never with a class term.
    if (flagship && gCampRoutines.shipInPort(flagship)) {
        FameCounts pool;
        gCampRoutines.poolFameCounts(&pool);
        pool.shipClass = -1;
        fame += WeighedFame(pool);
    }
    // Every 100 pesos of cached gold adds one point. The 64-bit sum is clamped, so a large
    // deduction gives 0 rather than a wrapped value.
    fame += gCampaign.totalGold / 100 + int64_t{gCampaign.fameAddition} - gCampaign.fameDeduction;
    gCampaign.fame = static_cast<uint32_t>(std::clamp<int64_t>(fame, 0, UINT32_MAX));
}

int32_t Camp_CareerMonths(const CampaignDate& start, const CampaignDate& now) {
    return (now.year - start.year) * 12 + (now.month - start.month);
}

void Camp_UpdateLevel() {
    // Every thousand fame adds one standing. The bounty row counts only for a positive bounty,
    // indexed in thousands; career is counted in half-years and morale in tens, so morale 0..100
    // reaches indexes 0..10.
    Camp_UpdateFame();
    const TuningBlock& t = gTuning;
    int64_t standing = gCampaign.fame / 1000;
    if (gCampaign.bounty > 0) standing += TableEntry(t.standingByBounty, gCampaign.bounty / 1000);
    standing += TableEntry(t.standingByCareer, Camp_CareerMonths(gCampaign.startDate, gDate) / 6);
    standing += TableEntry(t.standingByMorale, gCampaign.morale / 10);
    standing += gCampaign.standingAdjustment;
    gCampaign.standing = static_cast<int32_t>(std::clamp<int64_t>(standing, 0, INT32_MAX));
}

uint32_t Camp_TotalGold() {
    int64_t total = PoolPesos();
    // Uses the stored flagship even when it is destroyed, unlike the fame routines. Absent purses
    // add nothing, and the total is clamped to 0..UINT32_MAX.
    ForEachFleetShip(gPlayerFlagship, [&total](WorldObject* ship) {
        total += ShipPesos(ship);
        return true;
    });
    return static_cast<uint32_t>(std::clamp<int64_t>(total, 0, UINT32_MAX));
}

void Camp_CacheTotalGold() {
    if (gPlayerFlagship) gCampaign.totalGold = Camp_TotalGold();
}

void Camp_ClearGold() {
    if (int32_t* pool = gCampRoutines.poolPesos()) *pool = 0;
    ForEachFleetShip(gPlayerFlagship, [](WorldObject* ship) {
        if (int32_t* pesos = gCampRoutines.shipPesos(ship)) *pesos = 0;
        return true;
    });
}

void Camp_AddGold(float amount) {
    WorldObject* flagship = Camp_LiveFlagship();
    int32_t* pool = gCampRoutines.poolPesos();
    // The amount is truncated toward zero, so 10.9 adds 10. A pool holding more than the
    // flagship's purse takes the gold, e.g. pool 300 against ship 200. With neither purse, nothing
    // is added.
    int32_t* ship = flagship ? gCampRoutines.shipPesos(flagship) : nullptr;
    // Without a flagship's purse the gold waits on the quay.
    int32_t* purse = (!ship || (pool && *pool > *ship)) ? pool : ship;
    if (purse) *purse += static_cast<int32_t>(amount);
    Camp_CacheTotalGold();
}

void Camp_SpendGold(float amount) {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return;
    int32_t* pool = gCampRoutines.poolPesos();
    // The pool pays when it covers what is left; it is asked again once the fleet is through.
    auto poolPays = [pool, &amount]() {
        if (!pool || static_cast<float>(*pool) < amount) return false;
        *pool = static_cast<int32_t>(static_cast<float>(*pool) - amount);
        amount = 0.0f;
        return true;
    };
    // Example: spending 500 with pool 400 and two ships holding 300 each. The pool cannot cover
    // 500, so the flagship pays 300. Before the second ship the pool covers the remaining 200, so
    // the second ship keeps its purse. If nothing covers the rest, what was taken stays taken.
    ForEachFleetShip(flagship, [&](WorldObject* ship) {
        if (amount == 0.0f || poolPays()) return false;
        int32_t* pesos = gCampRoutines.shipPesos(ship);
        if (!pesos) return true;
        if (static_cast<float>(*pesos) >= amount) {
            *pesos -= static_cast<int32_t>(amount);
            amount = 0.0f;
            return false;
        }
        amount -= static_cast<float>(*pesos);
        *pesos = 0;
        return true;
    });
    if (amount != 0.0f) poolPays();
    Camp_CacheTotalGold();
}

void Camp_AdjustMorale(int32_t amount, bool lower) {
    int64_t men = 0;
    ForEachFleetShip(Camp_LiveFlagship(), [&men](WorldObject* ship) {
        FameCounts counts;
        gCampRoutines.shipFameCounts(ship, &counts);
        men += counts.men;
        return true;
    });
    if (men <= 0) return;
    // Spread per man and truncated: 30 over 150 men moves morale 20 points, while 1 over 150 moves
    // it none. The result is clamped to 0..100, and with no men morale stays as it is.
    const int64_t change = int64_t{amount} * 100 / men;
    const int64_t morale = gCampaign.morale + (lower ? -change : change);
    gCampaign.morale = static_cast<uint8_t>(std::clamp<int64_t>(morale, 0, 100));
}
