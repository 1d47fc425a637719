// The treasure map a governor gives: a hidden place somewhere in the world and what lies there,
// richer with the captain's fame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/random.h"
#include "portservices/treasure.h"
#include "runtime/beach_table.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/treasure_list.h"

namespace {
// Maps name towns 0 to 78 only.
constexpr int32_t kMapTowns = 79;
// Draws of a place before the first that qualifies is taken instead.
constexpr int kPlaceDraws = 64;
constexpr uint32_t kFameCap = 20000;
constexpr double kPesoCeiling = 200000;
// Degrees to radians as the rule holds it, in single precision.
constexpr double kRadiansPerDegree = static_cast<double>(0.017453293005625408f);

bool TownQualifies(int32_t town) { return gTowns[static_cast<size_t>(town)].size != 0; }

bool BeachQualifies(int32_t row) {
    const int32_t id = gBeaches[static_cast<size_t>(row)].id;
    return id != 95 && id != 106 && id != 107;
}

struct MapPlaceKind {
    int32_t count;
    int32_t firstPlace;
    bool (*qualifies)(int32_t index);
};

MapPlaceKind MapTownKind() { return {kMapTowns, 0, TownQualifies}; }
MapPlaceKind MapBeachKind() { return {static_cast<int32_t>(gBeaches.size()), kFirstBeachPlace, BeachQualifies}; }

std::optional<int32_t> FirstQualifyingPlace(const MapPlaceKind& kind) {
    for (int32_t i = 0; i < kind.count; ++i)
        if (kind.qualifies(i)) return kind.firstPlace + i;
    return std::nullopt;
}

// Drawn until one qualifies, a bounded number of times; then the first that does.
std::optional<int32_t> DrawMapPlace(const MapPlaceKind& kind) {
    if (kind.count <= 0) return std::nullopt;
    for (int draw = 0; draw < kPlaceDraws; ++draw) {
        const int32_t index = Rand_Next() % kind.count;
        if (kind.qualifies(index)) return kind.firstPlace + index;
    }
    return FirstQualifyingPlace(kind);
}

std::optional<int32_t> MapPlace() {
    const bool town = Rand_Next() % 3 == 1 || gBeaches.empty();
    const MapPlaceKind chosen = town ? MapTownKind() : MapBeachKind();
    if (std::optional<int32_t> place = DrawMapPlace(chosen)) return place;
    return FirstQualifyingPlace(town ? MapBeachKind() : MapTownKind());
}

uint32_t MapPesos(uint32_t fame) {
    const uint32_t pesos = Treasure_MapPesosCurve(fame, Rand_Next() % 1000);
    if (pesos >= 500) return pesos;
    return static_cast<uint32_t>(Rand_Next() & 255) + 372;
}

uint32_t MapJewels(uint32_t fame) {
    const int first = Rand_Next() % 5;
    const int second = Rand_Next() % 5;
    return static_cast<uint32_t>(first + second) * (fame / 500);
}
}  // namespace

uint32_t Treasure_MapPesosCurve(uint32_t fame, int32_t draw) {
    const uint32_t d = std::min(fame, kFameCap) * static_cast<uint32_t>(std::clamp(draw, 0, 999)) / 100;
    const double angle = d * 360 * 0.000005 * kRadiansPerDegree;
    return static_cast<uint32_t>(std::trunc(0.5 * (kPesoCeiling - d) * (1 - std::cos(angle))));
}

void Treasure_AddGovernorMap() {
    const uint32_t fame = gCampaign.fame;
    const std::optional<int32_t> place = MapPlace();
    if (!place) return;
    TreasureRecord record{};
    record.place = *place;
    record.pesosBuried = MapPesos(fame);
    record.jewelsBuried = MapJewels(fame);
    Treasure_AddRecord(record);
}
