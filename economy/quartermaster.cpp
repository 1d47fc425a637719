/*
 * Runs the player fleet's daily meals. Each consume routine totals one provision over the fleet
 * once, then walks the ships. A ship's need is drawn from the whole fleet ring; when the total
 * falls short, that ship's store is emptied and its shortage tally raised instead.
 * Quarter_ApplyShortages reads the tallies and turns them into standing losses, famine days,
 * starvation and scurvy deaths, or the end of the career when no man is left. Advisor clips play
 * once per bit of gQuarterWarnings until Quarter_ClearWarnings resets them.
 */
#include "economy/quartermaster.h"

#include <algorithm>
#include <vector>

#include "economy/town_lookup.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

// Bits of clips already played and warnings raised; a set bit keeps its clip from playing again.
uint16_t gQuarterWarnings = 0;
// The men aboard when the starvation clip last played; one value is shared by every ship.
int32_t gQuarterDeathMark = 0;

namespace {
constexpr uint32_t kRations = 0;
constexpr uint32_t kRum = 1;
constexpr uint32_t kFruit = 5;
constexpr uint32_t kCattle = 6;
constexpr float kUnitTons = 1.0f / 2048.0f;
constexpr int32_t kStarvedMeal = 10;  // per man, when a ship's other food is gone
constexpr int16_t kStarvationDays = 28;
constexpr int16_t kScurvyDays = 168;
constexpr int32_t kStarvingClipDeaths = 30;
constexpr uint8_t kEndNoCrew = 2;
// Far above any hold; keeps a corrupt amount from overflowing the sum.
constexpr double kUnitsCap = 1e15;
constexpr int kCareerFadeSteps = 30;

using Fleet = std::vector<ShipObject*>;

// The flagship and its ring, as many ships as the flagship's member count.
Fleet PlayerFleet() {
    Fleet fleet;
    ShipObject* flagship = gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr;
    ShipObject* ship = flagship;
    // The walk stops at the member count or at a null link, whichever comes first; without a
    // flagship the fleet is empty, and every consume routine then does nothing.
    for (int32_t i = 0; flagship && ship && i < flagship->memberCount; ++i, ship = ship->nextInFleet) {
        fleet.push_back(ship);
    }
    return fleet;
}

void Clip(const char* path, uint16_t bit) {
    if (gQuarterWarnings & bit) return;
    Advisor_RequestClip(path, false, false, nullptr, 0);
    gQuarterWarnings |= bit;
}

// In 1/2048 ton, counting each ship's whole units.
int64_t FleetStock(const Fleet& fleet, uint32_t good) {
    int64_t units = 0;
    for (const ShipObject* ship : fleet) {
        const float tons = ship->cargo[good];
        // Each ship adds its whole units at 1/2048 ton a unit (0.5 tons is 1024 units); empty or
        // negative stores add nothing.
        if (tons > 0.0f) units += static_cast<int64_t>(std::min(static_cast<double>(tons) * kLoadPerTon, kUnitsCap));
    }
    return units;
}

// The need is in units: 20 men at a rate of 3 need 60 units.
float Need(const ShipObject* ship, int32_t perMan) { return static_cast<float>(ship->menAboard) * perMan; }

// The whole units of a store, as the load counts them.
int32_t WholeUnits(float tons) {
    // NaN and non-positive stores count as no units.
    if (!(tons > 0.0f)) return 0;
    return static_cast<int32_t>(std::min(static_cast<double>(tons) * kLoadPerTon, static_cast<double>(INT32_MAX)));
}

// Every change of a store goes through the ship's cargo routine. The load then loses the whole units
// the store lost: a fraction of a unit eaten can cross a whole one, which the load counts.
void TakeStore(ShipObject* ship, uint32_t good, float tons) {
    const int32_t units = WholeUnits(ship->cargo[good]);
    const int32_t load = ship->load;
    // The load is saved before the call and rewritten after it, replacing whatever the cargo
    // routine did to it. Taking one unit from 10.5 units' worth drops the whole count from 10 to 9
    // and the load by 1; taking half a unit leaves both unchanged.
    Ship_RemoveCargo(ship, good, tons);
    ship->load = load - (units - WholeUnits(ship->cargo[good]));
}

// A negative store is removed by 0 tons, so it stays as it is.
void EmptyStore(ShipObject* ship, uint32_t good) { TakeStore(ship, good, std::max(ship->cargo[good], 0.0f)); }

// Takes e units of the good from the fleet ring, a step of u tons from each ship in turn, until
// e is spent or a whole round found every ship empty.
void DrawFromFleet(const Fleet& fleet, uint32_t good, double e, float u) {
    // The fleet must not be empty, since i % size would divide by zero; every caller returns on an
    // empty fleet first. The walk gives up after size + 1 empty visits with no full step between
    // them.
    const size_t emptyLimit = fleet.size() + 1;
    size_t empties = 0;
    for (size_t i = 0; e > 0.0; ++i) {
        // Drawing always starts at the first ship of the ring, whichever ship's need is being met.
        ShipObject* ship = fleet[i % fleet.size()];
        const float amount = ship->cargo[good];
        if (amount <= 0.0f) {
            if (++empties >= emptyLimit) return;
        } else if (amount <= u) {
            // The ship's last crumbs are taken off the need as tons.
            e -= amount;
            EmptyStore(ship, good);
        } else if (e > 1.0) {
            TakeStore(ship, good, u);
            // A full step lowers e by one whatever u is, and restarts the count of empty visits.
            e -= 1.0;
            empties = 0;
        } else {
            // The remainder of one unit or less is taken as that fraction of a unit and ends the
            // draw.
            TakeStore(ship, good, static_cast<float>(e) * kUnitTons);
            e = 0.0;
        }
    }
}

// Only an exact zero counts as lacking; a negative or tiny store does not.
bool Lacks(const ShipObject* ship, uint32_t good) { return ship->cargo[good] == 0.0f; }

void RaiseBonus(int64_t stock, int64_t base) {
    int32_t& bonus = gCampaign.standingAdjustment;
    for (int32_t step = 1; step <= 4; ++step) {
        // Only the first matching step counts, and only while the bonus is below it: with a base
        // of 100 and a stock of 1500 units, step 2 (1400 to 2100) matches and a bonus under 2
        // rises by 2.
        if (stock >= 7 * step * base && stock <= 7 * (step + 1) * base && bonus < step) {
            bonus += step;
            return;
        }
    }
}

WorldObject* NextPerson(WorldObject* person) {
    CarriableObject* links = Obj_CarriableLinks(person);
    return links ? links->nextInCarrier : nullptr;
}

// The first person aboard that the test picks, looking at as many persons as the ship has men.
template <typename Test>
WorldObject* FindPerson(const ShipObject* ship, Test test) {
    WorldObject* person = ship->header.firstCarried;
    // At most as many persons as there are men aboard are looked at, so a carried list longer than
    // that is not searched to its end.
    for (int32_t i = 0; person && i < ship->menAboard; ++i, person = NextPerson(person)) {
        if (person->type == OBJ_LAND_UNIT && test(*Land_AsUnit(person))) return person;
    }
    return nullptr;
}

void PutOffAndDestroy(WorldObject* person) {
    if (!person) return;
    Ship_RemovePerson(person);
    Obj_Destroy(person);
}

void OneManDies(ShipObject* ship) {
    // The victim is chosen in order: a prisoner; else one of troops, sailors or gunners by a
    // single three-way draw; else an officer; else a passenger. A person found is taken off the
    // ship and destroyed; when none is found, no one dies.
    if (ship->prisoners > 0) {
        PutOffAndDestroy(FindPerson(
            ship, [](const LandUnit& p) { return p.kind == kRolePrisoner || p.secondKind == kRolePrisoner; }));
    } else if (ship->sailors > 0 || ship->gunners > 0 || ship->troops > 0) {
        switch (Rand_Next() % 3) {
            case 0: Ship_RemoveTroops(ship, 1); break;
            case 1: Ship_RemoveSailors(ship, 1); break;
            default: Ship_RemoveGunners(ship, 1); break;
        }
    } else if (ship->officers > 0) {
        PutOffAndDestroy(FindPerson(
            ship, [](const LandUnit& p) { return p.kind == kUnitPirateOfficer || p.kind == kKindSoldierOfficer; }));
    } else if (ship->passengers > 0) {
        PutOffAndDestroy(FindPerson(
            ship, [](const LandUnit& p) { return p.kind == kRolePassenger || p.secondKind == kRolePassenger; }));
    }
}

}  // namespace

// One in a hundred a day, with the smallest multiplier from 4 up that kills anyone at all.
int32_t Quarter_HungerDeaths(int32_t men) {
    constexpr float kRate = 0.01f;
    // Truncation decides here: for 25 men, 25 × 0.01 × 4 comes out just under 1, giving 0; the
    // float product 0.25 then reaches one death at k = 4.
    const auto n = static_cast<int32_t>(static_cast<double>(men) * kRate * 4.0);
    if (n != 0) return n;
    const float f = static_cast<float>(men) * kRate;
    for (int k = 4; k <= 100; ++k) {
        const auto m = static_cast<int32_t>(static_cast<double>(f) * k);
        if (m > 0) return m;
    }
    // Reached when even a multiplier of 100 kills no one, such as with no men aboard.
    return 0;
}

namespace {
void Starve(ShipObject* ship) {
    // The clip plays while its bit is clear and records the men aboard at that moment.
    if (!(gQuarterWarnings & kQuarterStarvingPlayed)) {
        Clip("gfx/ad/qm/qfoodout4.smk", kQuarterStarvingPlayed);
        gQuarterDeathMark = ship->menAboard;
    }
    // Once exactly 30 have died since the mark, the bit is cleared so the clip plays again on the
    // next call; the mark is global, so ships are compared against one count.
    if (gQuarterDeathMark - ship->menAboard == kStarvingClipDeaths) {
        gQuarterWarnings &= static_cast<uint16_t>(~kQuarterStarvingPlayed);
        gQuarterDeathMark = ship->menAboard;
    }
    const int32_t deaths = Quarter_HungerDeaths(ship->menAboard);
    for (int32_t i = 0; i < deaths; ++i) OneManDies(ship);
}

struct FleetTallies {
    int32_t rations = 0;
    int32_t fruit = 0;
    int32_t cattle = 0;
    int64_t men = 0;
};

FleetTallies SumTallies(const Fleet& fleet) {
    FleetTallies sums;
    for (const ShipObject* ship : fleet) {
        sums.rations += ship->provisionCounters[TALLY_NO_RATIONS];
        sums.fruit += ship->provisionCounters[TALLY_NO_FRUIT];
        sums.cattle += ship->provisionCounters[TALLY_NO_CATTLE];
        sums.men += ship->menAboard;
    }
    return sums;
}

// The famine days' average over the fleet.
int32_t CountFamine(const Fleet& fleet, const FleetTallies& sums) {
    // Famine needs all three shortage tallies, summed over the fleet, to be non-zero; rum plays no
    // part.
    const bool famine = sums.rations != 0 && sums.cattle != 0 && sums.fruit != 0;
    int32_t total = 0;
    for (ShipObject* ship : fleet) {
        int16_t& days = ship->provisionCounters[TALLY_FAMINE];
        days = famine ? static_cast<int16_t>(days + 1) : int16_t{0};
        total += days;
    }
    // Integer average: ships at 7 and 8 famine days give 7.
    return total / static_cast<int32_t>(fleet.size());
}

void ApplyBonusLoss(const Fleet& fleet, const FleetTallies& sums, int32_t famine) {
    int32_t& bonus = gCampaign.standingAdjustment;
    if (famine != 0) {
        // Famine costs points only on average days 7, 14 and 21 (2, 4 and 6 points), and during
        // famine the ration and cattle losses are skipped.
        if (famine == 7 || famine == 14 || famine == 21) bonus -= 2 * (famine / 7);
        return;
    }
    for (ShipObject* ship : fleet) ship->provisionCounters[TALLY_FAMINE] = 0;
    const auto count = static_cast<int32_t>(fleet.size());
    // The sums are compared against multiples of the ship count. An average of exactly 7
    // rations-shortage days per ship costs one point, exactly 14 costs one more and plays the
    // clip, and 21 or more costs one point on every call.
    if (sums.rations == 7 * count) {
        --bonus;
    } else if (sums.rations == 14 * count) {
        --bonus;
        Clip("gfx/ad/qm/qfoodout3.smk", kQuarterNoRationsPlayed);
    } else if (sums.rations >= 21 * count) {
        --bonus;
    }
    for (int32_t weeks = 1; weeks <= 4; ++weeks) {
        // Cattle shortage costs a point at each exact average of 7, 14, 21 and 28 days per ship.
        if (sums.cattle == 7 * weeks * count) --bonus;
    }
}

void EndCareerWithoutCrew() {
    gEndReason = kEndNoCrew;
    // The end screen's init routine is queued behind a 30-step fade.
    gNextScreenInit = Screen_InitRoutine(SCREEN_END_GAME);
    Screen_StartFade(kCareerFadeSteps);
}
}  // namespace

void Quarter_ClearWarnings() { gQuarterWarnings = 0; }

int32_t Quarter_ConsumeRations() {
    const Fleet fleet = PlayerFleet();
    if (fleet.empty()) return 1;
    // The fleet total is taken once before the loop, so later ships are judged against the stock
    // as it stood before earlier ships ate.
    const auto stock = static_cast<float>(FleetStock(fleet, kRations));
    for (ShipObject* ship : fleet) {
        float need = Need(ship, Econ_PlayConsumOf(0));
        if (stock < need) {
            int16_t* tally = ship->provisionCounters.data();
            // A ship counts a rations-shortage day only while it is already short of fruit and
            // cattle; its rations are thrown out either way.
            if (tally[TALLY_NO_FRUIT] != 0 && tally[TALLY_NO_CATTLE] != 0) ++tally[TALLY_NO_RATIONS];
            EmptyStore(ship, kRations);
            continue;
        }
        // With at most 7 days' need left the ship draws a quarter of its need and the food-out
        // clip plays once; with at most 14 it draws half and the low-rations bit is set.
        if (stock <= 7.0f * need) {
            Clip("gfx/ad/qm/qfoodout.smk", kQuarterFoodOutPlayed);
            need *= 0.25f;
        } else if (stock <= 14.0f * need) {
            gQuarterWarnings |= kQuarterRationsLow;
            need *= 0.5f;
        }
        DrawFromFleet(fleet, kRations, need, kUnitTons);
    }
    return 1;
}

int32_t Quarter_ConsumeFruit() {
    const Fleet fleet = PlayerFleet();
    if (fleet.empty()) return 1;
    const auto fruit = static_cast<float>(FleetStock(fleet, kFruit));
    const bool noOtherFood = FleetStock(fleet, kRations) == 0 && FleetStock(fleet, kCattle) == 0;
    for (ShipObject* ship : fleet) {
        const float base = Need(ship, Econ_PlayConsumOf(1));
        // A ship without its own rations and cattle eats 10 units a man of fruit, while the 7- and
        // 14-day cuts below still compare against the normal rate.
        float need = Lacks(ship, kRations) && Lacks(ship, kCattle) ? Need(ship, kStarvedMeal) : base;
        if (fruit < need) {
            // The fresh-food clip plays only when the whole fleet has neither rations nor cattle.
            if (noOtherFood) Clip("gfx/ad/qm/qfreshout.smk", kQuarterFreshOutPlayed);
            ++ship->provisionCounters[TALLY_NO_FRUIT];
            EmptyStore(ship, kFruit);
            continue;
        }
        if (fruit <= 7.0f * base) {
            need *= 0.25f;
        } else if (fruit <= 14.0f * base) {
            need *= 0.5f;
        }
        DrawFromFleet(fleet, kFruit, need, kUnitTons);
    }
    return 1;
}

int32_t Quarter_ConsumeCattle() {
    const Fleet fleet = PlayerFleet();
    if (fleet.empty()) return 1;
    const int64_t cattle = FleetStock(fleet, kCattle);
    int64_t menWithCattle = 0;
    for (const ShipObject* ship : fleet) {
        if (ship->cargo[kCattle] > 0.0f) menWithCattle += ship->menAboard;
    }
    // The bonus check weighs the stock against the daily need of only the men on ships that carry
    // cattle.
    if (cattle != 0) RaiseBonus(cattle, menWithCattle * Econ_PlayConsumOf(2));
    // A full draw step is the rate in units, converted to tons.
    const float step = static_cast<float>(Econ_PlayConsumOf(2)) * kUnitTons;
    for (ShipObject* ship : fleet) {
        const bool starved = Lacks(ship, kRations) && Lacks(ship, kFruit);
        const float need = Need(ship, starved ? kStarvedMeal : Econ_PlayConsumOf(2));
        if (static_cast<float>(cattle) < need) {
            ++ship->provisionCounters[TALLY_NO_CATTLE];
            EmptyStore(ship, kCattle);
            continue;
        }
        DrawFromFleet(fleet, kCattle, need, step);
    }
    return 1;
}

int32_t Quarter_ConsumeRum() {
    const Fleet fleet = PlayerFleet();
    if (fleet.empty()) return 1;
    const auto rum = static_cast<float>(FleetStock(fleet, kRum));
    const float step = static_cast<float>(Econ_PlayConsumOf(3)) * kUnitTons;
    for (ShipObject* ship : fleet) {
        const float need = Need(ship, Econ_PlayConsumOf(3));
        if (rum < need) {
            // The rum clip plays on the first day of a ship's shortage, if its bit is still clear.
            if (++ship->provisionCounters[TALLY_NO_RUM] == 1) Clip("gfx/ad/qm/qrumout.smk", kQuarterRumOutPlayed);
            EmptyStore(ship, kRum);
            continue;
        }
        DrawFromFleet(fleet, kRum, need, step);
    }
    return 1;
}

void Quarter_ApplyShortages() {
    const Fleet fleet = PlayerFleet();
    if (fleet.empty()) return;
    const FleetTallies sums = SumTallies(fleet);
    // Standing losses are applied before the crew check, so a fleet that has lost every man still
    // pays them.
    ApplyBonusLoss(fleet, sums, CountFamine(fleet, sums));
    // Men are summed over the whole fleet; the career ends only when no ship has anyone aboard.
    if (sums.men == 0) {
        EndCareerWithoutCrew();
        return;
    }
    for (ShipObject* ship : fleet) {
        // From 28 days without rations a ship starves on every call, and from 168 days without
        // fruit the scurvy clip plays and one man dies per call.
        if (ship->provisionCounters[TALLY_NO_RATIONS] >= kStarvationDays) Starve(ship);
        if (ship->provisionCounters[TALLY_NO_FRUIT] >= kScurvyDays) {
            Clip("gfx/ad/qm/qdying.smk", kQuarterScurvyPlayed);
            OneManDies(ship);
        }
    }
}
