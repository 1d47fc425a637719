// What the landing party takes and the town gives: the men's purses, the surrender report with
// the ransom, the town's offer of money and goods, and the report of what lies on the quay and
// who died. Texts are Windows-1252 in gDialogText; numbers are written the same in every locale.
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/saturate.h"
#include "engine/core/text.h"
#include "landbattle/buildings.h"
#include "landbattle/land_setup.h"
#include "landbattle/unit_tick.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/spoils_pool.h"
#include "ships/town_sack.h"
#include "ships/unit_kinds.h"

namespace {
constexpr float kMunitionsPerTon = 2048.0f;
// The quay's and the dead's sentences end with their own full stop, and the report adds another.
constexpr const char* kReportStop = ".";
// The town's arms stock within its shipyard stock words.
constexpr size_t kStockCannons = 8;
constexpr size_t kStockMuskets = 9;
constexpr size_t kStockPistols = 10;
constexpr size_t kStockGrenades = 11;
constexpr size_t kStockMunitionTons = 12;

void AddTaken(int64_t pesos) {
    int32_t& taken = gLandBattle.moneyTaken;
    taken = Sat_I32(taken + pesos);
}

template <typename Fn>
void ForEachLive(ObjectType type, Fn fn) {
    for (WorldObject* object = gObjectTypes[type].first; object; object = object->nextOfType) {
        if (!(object->flags & OF_DESTROYED)) fn(object);
    }
}

// The value with the decimals, right-aligned in the width, as "%*.*f" writes it in the C locale.
std::string Fixed(double value, int decimals, size_t width = 0) {
    std::array<char, 64> chars{};
    const auto [end, error] =
        std::to_chars(chars.data(), chars.data() + chars.size(), value, std::chars_format::fixed, decimals);
    std::string text = error == std::errc{} ? std::string(chars.data(), end) : std::string{};
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

void MoveTownGoodsToQuay(TownRecord& town) {
    for (size_t good = 0; good < kGoodCount && good < gDockPool.goods.size(); ++good) {
        if (!(town.stock[good] > 0.0f)) continue;
        gDockPool.goods[good] += town.stock[good];
        town.stock[good] = 0.0f;
    }
}

// The buildings keep their stores; the town's own stock of arms empties onto the quay.
void MoveArmsToQuay(TownRecord* town) {
    ForEachLive(OBJ_BUILDING, [](WorldObject* object) {
        const Building* building = Land_AsBuilding(object);
        const uint32_t count = building->storedArmsCount;
        if (building->storedArmsKind == kWeaponGrenade) gDockPool.grenades += count;
        if (building->storedArmsKind == kWeaponPistol) gDockPool.pistols += count;
        if (building->storedArmsKind == kWeaponMusket) gDockPool.muskets += count;
    });
    if (!town) return;
    auto& stock = town->shipyardStock;
    gDockPool.cannons += std::exchange(stock[kStockCannons], 0);
    gDockPool.muskets += std::exchange(stock[kStockMuskets], 0);
    gDockPool.pistols += std::exchange(stock[kStockPistols], 0);
    gDockPool.grenades += std::exchange(stock[kStockGrenades], 0);
    gDockPool.munitions += static_cast<float>(std::exchange(stock[kStockMunitionTons], 0)) * kMunitionsPerTon;
}

// The buildings' loot is taken out of them, so no looter can take it again.
void TakeBuildingLoot() {
    AddTaken(int64_t{Bldg_TotalMoneyLoot()} + Bldg_TotalJewelLoot());
    ForEachLive(OBJ_BUILDING, [](WorldObject* object) {
        Building* building = Land_AsBuilding(object);
        building->moneyLoot = std::min(building->moneyLoot, 0);
        building->jewelLoot = std::min(building->jewelLoot, 0);
    });
}

void MoveSurrenderLoot() {
    TownRecord* town = Land_LoadedTown();
    if (town) MoveTownGoodsToQuay(*town);
    MoveArmsToQuay(town);
    TakeBuildingLoot();
    Land_CollectLoot();
    const int64_t deposited = int64_t{gChestMoneyDeposited} + gLandBattle.jewelsTaken + gLandBattle.moneyTaken;
    gChestMoneyDeposited = static_cast<int32_t>(std::clamp<int64_t>(deposited, INT32_MIN, INT32_MAX));
}

std::string RansomReport() {
    const LandBattleState& state = gLandBattle;
    std::string text;
    if (state.moneyTaken > 0 || state.jewelsTaken > 0)
        text += "Vous avez pris\n" + std::to_string(state.moneyTaken) + " pesos\n";
    if (gCapturedFighters > 0) text += "Vous avez capturé\n" + std::to_string(gCapturedFighters) + " Combattants.\n\n";
    gRansomTotal = gRansomHeads > 0 ? gRansomPerCivilian * gRansomHeads : 0;
    if (gRansomHeads > 0) {
        text += "La ville vous offre une rançon de " + std::to_string(gRansomPerCivilian) + " pesos ";
        text += "pour chaque civil.\nTotal " + std::to_string(gRansomTotal) + " pesos.\n\n";
    }
    gPrisonersToDispose = gCapturedFighters > 0 ? 1 : 0;
    text += gPrisonersToDispose ? "Vous pouvez disposer des prisonniers,\npiller la ville " : "Piller la ville ";
    return text + "ou partir.\n\n";
}

// The offer's line for good i, empty when the town has none of it to give.
std::string OfferGoodLine(const TownRecord& town, size_t i) {
    const uint8_t good = town.goodsOrder[i];
    if (good >= kGoodCount || !(town.stock[good] > 0.0f)) return {};
    const double stock = town.stock[good];
    const int32_t rate = Rand_Next() % 6 + 20;
    gOfferGoods[i] = good;
    gOfferGoodsLeft[i] = static_cast<float>(stock - stock / (rate * 0.01 + 1.0));
    if (!(gOfferGoodsLeft[i] > 0.0f)) return {};
    return Fixed(gOfferGoodsLeft[i], 1, 3) + "  tonnes de " + gGoodNames[good] + "\n";
}

std::string QuayReport() {
    const auto& goods = gDockPool.goods;
    std::string text;
    if (std::any_of(goods.begin(), goods.end(), [](float tons) { return tons >= 1.0f; })) {
        text += Text_ToCp1252("Les provisions et les armes sont entreposes sur le port.") + kReportStop;
        for (size_t good = 0; good < goods.size() && good < kGoodCount; ++good) {
            if (goods[good] >= 1.0f) text += "\n" + std::string(gGoodNames[good]) + " " + Fixed(goods[good], 2, 4);
        }
        text += "\n";
    }
    if (gDockPool.muskets) text += "\n" + std::to_string(gDockPool.muskets) + " Mousquet";
    if (gDockPool.pistols) text += "\n" + std::to_string(gDockPool.pistols) + " Pistolet";
    if (gDockPool.grenades) text += "\n" + std::to_string(gDockPool.grenades) + " Grenade";
    if (gDockPool.munitions > 0.0f) text += "\n" + Fixed(gDockPool.munitions / kMunitionsPerTon, 1) + " Poudre noire";
    return text + "\n";
}

std::string DeadReport() {
    std::string text;
    const auto line = [&text](int32_t dead, const char* who) {
        if (dead > 0) text += "\n" + std::to_string(dead) + " " + who + " ";
    };
    line(gLandDeathCounts.civilians, "Civils");
    line(gLandDeathCounts.soldiers, "Soldats");
    line(gLandDeathCounts.playerMen, "de vos hommes");
    if (!text.empty()) text += std::string("sont mort pendant la bataille.") + kReportStop;
    return text;
}
}  // namespace

void Land_CollectLoot() {
    ForEachLive(OBJ_LAND_UNIT, [](WorldObject* object) {
        LandUnit* unit = Land_AsUnit(object);
        if (unit->kind < kUnitPirateGreen || unit->kind > kUnitPirateCaptain) return;
        if (unit->money > 0) AddTaken(std::exchange(unit->money, 0));
        if (unit->jewels > 0) AddTaken(std::exchange(unit->jewels, 0));
    });
    // Those jewels went into the ship's pesos at the chest.
    gChestJewelsDeposited = 0;
}

void Land_BuildRansomReport() {
    if (!gSurrenderLootMoved) {
        gSurrenderLootMoved = 1;
        MoveSurrenderLoot();
    }
    Land_SetDialogText(Text_ToCp1252(RansomReport()));
}

bool Land_BuildGoodsOffer() {
    gTownOfferMoney = 0;
    gOfferGoods.fill(kNoOfferGood);
    gOfferGoodsLeft.fill(0.0f);
    gOfferGoodsTaken.fill(0.0f);
    const TownRecord* town = Land_LoadedTown();
    std::string text;
    if (town && town->wealth > 0.0f) {
        const int32_t percent = Rand_Next() % 11 + 50;
        gTownOfferMoney = static_cast<int32_t>(percent * (Bldg_TotalMoneyLoot() * 0.01));
        if (gTownOfferMoney > 0) text += std::to_string(gTownOfferMoney) + " pesos\n";
    }
    for (size_t i = 0; town && i < kOfferGoodCount; ++i) text += OfferGoodLine(*town, i);
    Land_SetDialogText(text);
    return !text.empty();
}

void Land_BuildLootReport() { Land_SetDialogText(QuayReport() + DeadReport()); }
