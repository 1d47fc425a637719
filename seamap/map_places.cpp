/*
 * Answers the sea map's questions about places, where 0..84 are towns and beaches are resolved
 * through Beach_FromPlace: positions, landing points, names, nations, intelligence, attitude and
 * daily consumption. Each lookup goes through a range check first and returns a fallback for
 * numbers outside it.
 */
#include "seamap/map_places.h"

#include <array>

#include "economy/econ_tables.h"
#include "runtime/towns.h"
#include "seamap/beaches.h"

namespace {
// The gauges run rations, rum, fruits, cattle; the consumption table runs rations, fruit, cattle, rum.
constexpr std::array<size_t, 4> kConsumOfStore = {0, 3, 1, 2};

// Null for any number outside 0..84, which sends callers to their beach or fallback branch.
const TownRecord* Town(int32_t town) {
    if (town < 0 || town >= kMapPlaceTownCount) return nullptr;
    return &gTowns[static_cast<size_t>(town)];
}
}  // namespace

bool Map_PlacePosition(int32_t place, int32_t* x, int32_t* y) {
    if (const TownRecord* town = Town(place)) {
        *x = town->x;
        *y = town->y;
        return true;
    }
    const BeachEntry* beach = Beach_FromPlace(place);
    if (!beach) return false;
    *x = beach->x;
    *y = beach->y;
    return true;
}

bool Map_PlaceLanding(int32_t place, int32_t* x, int32_t* y) {
    if (const TownRecord* town = Town(place)) {
        *x = town->beachX;
        *y = town->beachY;
        return true;
    }
    const BeachEntry* beach = Beach_FromPlace(place);
    if (!beach) return false;
    // A beach with both landing coordinates at zero counts as having no landing point; a single
    // nonzero coordinate is enough to use the landing point.
    const bool hasLanding = beach->landingX != 0 || beach->landingY != 0;
    *x = hasLanding ? beach->landingX : beach->x;
    *y = hasLanding ? beach->landingY : beach->y;
    return true;
}

const char* Map_TownName(int32_t town) { return Town(town) ? gTownNames[static_cast<size_t>(town)] : nullptr; }

bool Map_TownInhabited(int32_t town) { return Town(town) && Town(town)->size != 0; }

uint8_t Map_TownNation(int32_t town) { return Town(town) ? Town(town)->nation : uint8_t{kNationLocal}; }

bool Map_TownIntel(int32_t town, MapTownIntel* out) {
    *out = MapTownIntel{};
    const TownRecord* record = Town(town);
    if (!record) return false;
    const TownIntel& intel = record->intel;
    out->valid = (record->flags & kTownFlagIntelValid) != 0;
    out->firstGood = intel.firstGood;
    out->lastGood = intel.lastGood;
    out->sizeClass = intel.sizeClass;
    out->wealthClass = intel.wealthClass;
    out->attitudeClass = intel.attitudeClass;
    out->nation = intel.nation;
    out->governor = intel.governorName;
    return true;
}

int32_t Map_TownAttitudeLevel(int32_t town) {
    // Range-checked here so the narrowing to uint8_t only ever sees 0..84.
    return Town(town) ? Town_GetAttitudeLevel(static_cast<uint8_t>(town)) : -1;
}

uint8_t Map_DailyConsumption(int32_t store) {
    return store >= 0 && store < static_cast<int32_t>(kConsumOfStore.size())
               ? gPlayConsum[kConsumOfStore[static_cast<size_t>(store)]]
               : 0;
}
