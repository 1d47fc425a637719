/*
 * Builds the strings the fleet panel shows from the quay pool gDockPool and the panel's ships, and
 * tells whether the quay holds anything of a category. Quantity categories map an item index to a
 * pool or ship field through small switches, with tonnages cut to whole tons. Person categories
 * walk a ship's chain of carried objects and filter it by type and role. Every formatted text
 * passes through a 64-byte buffer.
 */
#include "port/fleet_panel_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "port/fleet_panel.h"
#include "runtime/land_records.h"
#include "runtime/mission.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Size of every formatting buffer here, terminator included, so a text longer than 63 characters
// is cut.
constexpr size_t kTextBytes = 64;
constexpr const char* kTons = "Tonnes";
constexpr const char* kNobody = "Aucun";
// One title per category, stored at category - 1: QC_CARGO (1) reads element 0 and QC_BOATS (9)
// reads element 8.
constexpr std::array<const char*, kQuayCategories> kCategoryTitles = {
    "Cargaison", "Armes", "Equipage", "Officiers", "Butin", "Passagers", "Prisonniers", "Objets", "Canots"};
constexpr std::array<const char*, 5> kArmTitles = {"Canons", "Mousquets", "Pistolets", "Grenades", "Munitions"};
constexpr std::array<const char*, 3> kCrewTitles = {"Troupes", "Canonniers", "Marins"};

std::string FormatPanelText(const char* format, ...) {
    char text[kTextBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Reads a fixed-size name field that need not hold a terminator: the string ends at the first zero
// byte or after size bytes, whichever comes first.
std::string BoundedText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Every item past the first three, QA_GRENADES included, reads the grenade count; QA_MUNITIONS
// never gets here because its caller formats munitions first.
uint32_t QuayArmCount(int32_t item) {
    switch (item) {
        case QA_CANNONS: return gDockPool.cannons;
        case QA_MUSKETS: return gDockPool.muskets;
        case QA_PISTOLS: return gDockPool.pistols;
        default: return gDockPool.grenades;
    }
}

uint32_t QuayCrewCount(int32_t item) {
    switch (item) {
        case QM_TROOPS: return gDockPool.troops;
        case QM_GUNNERS: return gDockPool.gunners;
        default: return gDockPool.sailors;
    }
}

int32_t ShipArmCount(const ShipObject* ship, int32_t item) {
    switch (item) {
        case QA_CANNONS: return ship->guns;
        case QA_MUSKETS: return ship->muskets;
        case QA_PISTOLS: return ship->pistols;
        default: return ship->grenades;
    }
}

int32_t ShipCrewCount(const ShipObject* ship, int32_t item) {
    switch (item) {
        case QM_TROOPS: return ship->troops;
        case QM_GUNNERS: return ship->gunners;
        default: return ship->sailors;
    }
}

// An object without carriable links ends the walk by returning null.
WorldObject* NextCarriedAboard(WorldObject* object) {
    CarriableObject* links = Obj_CarriableLinks(object);
    return links ? links->nextInCarrier : nullptr;
}

// QC_OBJECTS takes mission persons and every other category needs a land unit: officers are
// decided by CountsAsOfficer, QC_PASSENGERS by the passenger role, and any remaining category by
// the prisoner role.
bool CarriedAs(const ShipObject* ship, const WorldObject* object, int32_t category) {
    if (category == QC_OBJECTS) return object->type == OBJ_MISSION_PERSON;
    if (object->type != OBJ_LAND_UNIT) return false;
    if (category == QC_OFFICERS) return CountsAsOfficer(ship, Land_AsUnit(object));
    const SpoilsRole role = Spoils_RoleOf(object);
    return category == QC_PASSENGERS ? role == SpoilsRole::Passenger : role == SpoilsRole::Prisoner;
}
}  // namespace

std::string FleetMgr_CategoryTitle(int32_t category) {
    // Out-of-range categories, 0 included, give an empty title instead of indexing outside the
    // table.
    if (category < QC_CARGO || category > QC_BOATS) return "";
    return kCategoryTitles[static_cast<size_t>(category - 1)];
}

std::string FleetMgr_ItemTitle(int32_t category, int32_t item) {
    switch (category) {
        case QC_CARGO: return item >= 0 && item < kGoodCount ? gGoodShortNames[static_cast<size_t>(item)] : "";
        case QC_ARMS: return item >= 0 && item < 5 ? kArmTitles[static_cast<size_t>(item)] : "";
        case QC_CREW: return item >= 0 && item < 3 ? kCrewTitles[static_cast<size_t>(item)] : "";
        // Categories without item titles fall back to the category title, e.g. QC_PESOS item 0
        // gives the pesos title.
        default: return FleetMgr_CategoryTitle(category);
    }
}

int32_t FleetMgr_QuantityItems(int32_t category) {
    switch (category) {
        case QC_CARGO: return kGoodCount;
        case QC_ARMS: return 5;
        case QC_CREW: return 3;
        case QC_PESOS:
        // Pesos and boats each show a single row; the person categories get 0 because their rows
        // are persons.
        case QC_BOATS: return 1;
        default: return 0;
    }
}

// Truncates toward zero and clamps before the cast, because casting NaN or an out-of-range double
// to int32_t is undefined: 3.9 gives 3, -2.5 gives -2, 1e12 gives INT32_MAX, NaN gives 0.
int32_t FleetMgr_WholeTons(double tons) {
    if (std::isnan(tons)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(tons), static_cast<double>(INT32_MIN), double{INT32_MAX}));
}

std::string FleetMgr_QuayText(int32_t category, int32_t item) {
    const SpoilsPool& quay = gDockPool;
    switch (category) {
        case QC_CARGO:
            return item >= 0 && item < kGoodCount
                       ? FormatPanelText("%d", FleetMgr_WholeTons(quay.goods[static_cast<size_t>(item)]))
                       : "";
        case QC_ARMS:
            // Munitions show tons with two decimals, e.g. a pool of 1.5 x kLoadPerTon reads 1.50,
            // while cargo rows show whole tons only, so 2.7 reads 2.
            if (item == QA_MUNITIONS) return FormatPanelText("%.2f", static_cast<double>(quay.munitions) / kLoadPerTon);
            return FormatPanelText("%u", QuayArmCount(item));
        case QC_CREW: return FormatPanelText("%u", QuayCrewCount(item));
        case QC_PESOS: return FormatPanelText("$%u", quay.pesos);
        case QC_BOATS: return FormatPanelText("%d", quay.boatCount);
        default: return "";
    }
}

bool FleetMgr_QuayHolds(int32_t category) {
    const SpoilsPool& quay = gDockPool;
    switch (category) {
        // Only goods of a full ton or more count, so 0.6 tons, which its row would show as 0,
        // counts as nothing; munitions count at any positive amount.
        case QC_CARGO: return std::ranges::any_of(quay.goods, [](float tons) { return tons >= 1.0f; });
        case QC_ARMS: return quay.cannons || quay.muskets || quay.pistols || quay.grenades || quay.munitions > 0.0f;
        case QC_CREW: return quay.troops || quay.gunners || quay.sailors;
        case QC_OFFICERS: return quay.officers > 0;
        case QC_PESOS: return quay.pesos > 0;
        case QC_PASSENGERS: return quay.passengers > 0;
        case QC_PRISONERS: return quay.prisoners > 0;
        case QC_OBJECTS: return quay.missionPersonCount > 0;
        case QC_BOATS: return quay.boatCount > 0;
        default: return false;
    }
}

// Null, and any object that is neither a mission person nor a land unit, gives kNobody; a land
// unit's name is shortened into a zeroed buffer that is then read with a bound.
std::string FleetMgr_PersonShortName(const WorldObject* person) {
    if (!person) return kNobody;
    if (person->type == OBJ_MISSION_PERSON) {
        const auto* mission = reinterpret_cast<const MissionPerson*>(person);
        return BoundedText(mission->name, sizeof mission->name);
    }
    if (person->type != OBJ_LAND_UNIT) return kNobody;
    const LandUnit* unit = Land_AsUnit(person);
    const std::string name = BoundedText(unit->name, sizeof unit->name);
    char shortName[kTextBytes] = {};
    Hook_ShortenName(name.c_str(), shortName);
    return BoundedText(shortName, sizeof shortName);
}

std::string FleetMgr_PersonRowTitle(int32_t category, const WorldObject* person) {
    // Officers and the empty cell use the short name; a land unit of another category shows its
    // full name.
    if (category == QC_OFFICERS || !person) return FleetMgr_PersonShortName(person);
    if (person->type == OBJ_LAND_UNIT) {
        const LandUnit* unit = Land_AsUnit(person);
        return BoundedText(unit->name, sizeof unit->name);
    }
    return FleetMgr_PersonShortName(person);
}

std::string FleetMgr_ShipName(const ShipObject* ship) { return BoundedText(ship->name.data(), ship->name.size()); }

std::vector<WorldObject*> FleetMgr_PersonsAboard(ShipObject* ship, int32_t category) {
    std::vector<WorldObject*> persons;
    if (!ship) return persons;
    // guard stops the walk after carriedCount + 1 objects even if the chain does not end in null;
    // the result keeps the chain's order.
    int32_t guard = 0;
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount;
         p = NextCarriedAboard(p), ++guard)
        if (CarriedAs(ship, p, category)) persons.push_back(p);
    return persons;
}

std::string FleetMgr_ShipAmountText(int32_t slot, int32_t category, int32_t item) {
    // A slot past the panel's ships gives an empty string. For person categories the slot shows
    // the short name of the person FleetMgr_Shown holds for it, or kNobody once that reference no
    // longer resolves.
    if (slot < 0 || slot >= static_cast<int32_t>(gFleetPanel.ships.size())) return "";
    const ShipObject* ship = gFleetPanel.ships[static_cast<size_t>(slot)];
    switch (category) {
        case QC_CARGO:
            if (item < 0 || item >= kGoodCount) return "";
            return FormatPanelText("%d %s", FleetMgr_WholeTons(ship->cargo[static_cast<size_t>(item)]), kTons);
        case QC_ARMS:
            if (item == QA_MUNITIONS)
                return FormatPanelText("%.2f %s", static_cast<double>(ship->munitions) / kLoadPerTon, kTons);
            return FormatPanelText("%d", ShipArmCount(ship, item));
        case QC_CREW: return FormatPanelText("%d", ShipCrewCount(ship, item));
        case QC_PESOS: return FormatPanelText("$%d", ship->pesos);
        case QC_BOATS: return FormatPanelText("%d", static_cast<int32_t>(ship->boatCount));
        default: {
            const SlotPersons& shown = FleetMgr_Shown(category);
            return FleetMgr_PersonShortName(Obj_Resolve(shown.person[static_cast<size_t>(slot)]));
        }
    }
}
