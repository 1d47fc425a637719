#include "ships/town_scene.h"

#include <algorithm>
#include <array>

#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"

namespace {
// Each fallen building holding a share p of the goods takes p percent of their total, spread over
// the thirteen goods other than jewels; nothing goes below 0, as prices divide by the factors.
void TakeLosses(std::array<float, kGoodCount>& goods, float Building::*percent) {
    float total = 0.0f;
    for (int good = 0; good < kGoodCount; ++good) {
        if (good != kGoodJewels && goods[static_cast<size_t>(good)] > 0.0f) total += goods[static_cast<size_t>(good)];
    }
    for (WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = object->nextOfType) {
        const Building* building = Land_AsBuilding(object);
        const float p = building->*percent;
        if ((object->flags & OF_DESTROYED) || p <= 0.0f || building->damage < building->strength / 2) continue;
        const float loss = total * 0.01f * p / 13.0f;
        for (int good = 0; good < kGoodCount; ++good) {
            float& amount = goods[static_cast<size_t>(good)];
            if (good != kGoodJewels && amount > 0.0f) amount = std::max(amount - loss, 0.0f);
        }
    }
}
}  // namespace

// The battle's exit and the victory screen's set-up both ask for the same scene's losses.
void Bldg_ApplyTownLosses() {
    const int32_t town = gLoadedTown;
    if (town < 0 || town >= kTownCount || gTownScene.lossesApplied) return;
    gTownScene.lossesApplied = true;
    TakeLosses(gTowns[static_cast<size_t>(town)].stock, &Building::stockLoss);
    TakeLosses(gTowns[static_cast<size_t>(town)].factor, &Building::productionLoss);
}
