#include "ships/town_sack.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/core/text.h"
#include "runtime/building_types.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_terms.h"
#include "ships/spoils_pool.h"

namespace {
constexpr uint32_t kMunitionsPerTon = 2048;

template <typename Fn>
void ForEachLive(ObjectType type, Fn fn) {
    for (WorldObject* object = gObjectTypes[type].first; object; object = object->nextOfType) {
        if (!(object->flags & OF_DESTROYED)) fn(object);
    }
}

void AddInfamy(uint32_t amount) { gCampaign.infamy += amount; }

uint32_t RazeInfamy(uint32_t type) {
    constexpr std::array<uint32_t, 9> kLandmarks = {0, 8, 17, 19, 20, 21, 34, 36, 39};
    if (type == 5) return 1000;
    return std::find(kLandmarks.begin(), kLandmarks.end(), type) != kLandmarks.end() ? 250 : 100;
}

// Marks dying every active town unit whose kind the rule prices; how many. Its death plays when
// the land battle runs again.
template <typename Price>
int32_t KillUnits(Price infamyOf) {
    int32_t killed = 0;
    ForEachLive(OBJ_LAND_UNIT, [&](WorldObject* object) {
        LandUnit* unit = Land_AsUnit(object);
        const uint32_t infamy = infamyOf(unit->kind);
        if (!unit->active || infamy == 0) return;
        unit->deadMark = 1;
        AddInfamy(infamy);
        ++killed;
    });
    return killed;
}

int32_t Fallen(uint8_t first, uint8_t last) {
    int32_t fallen = 0;
    for (uint8_t kind = first; kind <= last; ++kind)
        fallen += std::max(0, gLandBattle.startCounts[kind] - gLandBattle.liveCounts[kind]);
    return fallen;
}

std::string Format(const char* pattern, auto... values) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string QuayReport() {
    std::string text;
    const auto& goods = gDockPool.goods;
    if (std::any_of(goods.begin(), goods.end(), [](float tons) { return tons >= 1.0f; })) {
        text += Text_ToCp1252("Les provisions et les armes sont entreposes sur le port.");
        for (size_t good = 0; good < goods.size(); ++good) {
            if (goods[good] >= 1.0f) text += Format("\n%s %4.2f", gGoodNames[good], static_cast<double>(goods[good]));
        }
    }
    if (gDockPool.muskets) text += Format("\n%d Mousquet", static_cast<int32_t>(gDockPool.muskets));
    if (gDockPool.pistols) text += Format("\n%d Pistolet", static_cast<int32_t>(gDockPool.pistols));
    if (gDockPool.grenades) text += Format("\n%d Grenade", static_cast<int32_t>(gDockPool.grenades));
    if (gDockPool.munitions > 0.0f)
        text += Format("\n%.1f Poudre noire", static_cast<double>(gDockPool.munitions / kMunitionsPerTon));
    return text;
}

std::string DeadReport() {
    const int32_t civilians = Fallen(kUnitGovernor, kUnitCivilianPriest);
    const int32_t soldiers =
        Fallen(kUnitSoldierRegular, kUnitSoldierOfficer) + Fallen(kUnitNativeRegular, kUnitNativeRegular);
    std::string text;
    if (civilians > 0) text += Format("\n%d Civils ", civilians);
    if (soldiers > 0) text += Format("\n%d Soldats ", soldiers);
    if (!text.empty()) text += "sont mort pendant la bataille.";
    return text;
}
}  // namespace

uint16_t Bldg_RazeTown() {
    uint16_t razed = 0;
    ForEachLive(OBJ_BUILDING, [&razed](WorldObject* object) {
        Building* building = Land_AsBuilding(object);
        if (!Land_IsDestructible(static_cast<int>(building->buildingType))) return;
        if (building->strength <= 0 || building->damage >= building->strength / 2) return;
        building->damage = static_cast<uint16_t>(building->strength - 1);
        AddInfamy(RazeInfamy(building->buildingType));
        ++razed;
    });
    return razed;
}

int32_t Unit_KillSoldiers() {
    return KillUnits([](uint8_t kind) -> uint32_t {
        const bool soldier = kind == kUnitSoldierRegular || kind == kUnitSoldierOfficer || kind == kUnitNativeRegular;
        return soldier ? 3 : 0;
    });
}

int32_t Unit_KillMilitia() {
    return KillUnits([](uint8_t kind) -> uint32_t {
        if (kind == kUnitCivilianMan) return 3;
        return kind == kUnitGovernor ? 9 : 0;
    });
}

int32_t Unit_KillCivilians() {
    return KillUnits(
        [](uint8_t kind) -> uint32_t { return kind >= kUnitCivilianWoman && kind <= kUnitCivilianPriest ? 25 : 0; });
}

void Land_BuildLootReport() {
    const std::string text = QuayReport() + DeadReport();
    const size_t n = std::min(text.size(), gDialogText.size() - 1);
    std::copy_n(text.begin(), n, gDialogText.begin());
    gDialogText[n] = '\0';
}
