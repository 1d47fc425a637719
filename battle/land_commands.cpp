/*
 * Serves the landing party's command windows, all but the last through RunLandCommand. Entering an
 * element shows its tooltip from that window's table, and a close request closes the window.
 * Activation resolves gCommandTarget and checks its type, and for land units that it is alive,
 * then runs the window's order function with the element id and closes the window. Orders act on
 * the target itself or on each land unit in gSelectedObjects through ForSelectedUnits.
 * Battle_OfficerCommands2Handler skips the target and only walks the selection.
 */
#include "battle/land_commands.h"

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/object_ref.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/land_orders.h"
#include "ships/unit_create.h"
#include "ships/unit_orders.h"

namespace {
constexpr int kLandTooltipFont = 2;
// Ticks given to an empty building's loot countdown when the party is told to enter it.
constexpr int32_t kEmptyLootTicks = 10;
constexpr int32_t kWalkElement = 10;

struct LandTooltip {
    int32_t element;
    const char* text;
};

// Each table maps element ids to tooltip text. An id with no entry shows no tooltip but can still
// carry an order.
constexpr std::array<LandTooltip, 4> kOfficerTooltips = {
    {{10, "Regroupement"}, {12, "Relâcher les prisonniers"}, {13, "Rester sur place"}, {14, "Venir en aide"}}};
constexpr std::array<LandTooltip, 10> kPirateTooltips = {{{2, "Relâcher les prisonniers"},
                                                          {3, "Maintenir le feu"},
                                                          {4, "Cesser le feu"},
                                                          {5, "Rester sur place"},
                                                          {6, "Coutelas uniquement"},
                                                          {7, "Déposer le baril de poudre"},
                                                          {8, "Allumer la poudre"},
                                                          {10, "En mouvement"},
                                                          {11, "Arme principale"},
                                                          {12, "Attaque totale"}}};
constexpr std::array<LandTooltip, 1> kAttachCannonTooltips = {{{1, "Affecter au canon"}}};
constexpr std::array<LandTooltip, 2> kChestTooltips = {{{1, "Déposer butin"}, {2, "Retourner"}}};
constexpr std::array<LandTooltip, 2> kPrisonerTooltips = {
    {{1, "Tuer cet prisonniers"}, {2, "Relâcher les prisonniers"}}};
constexpr std::array<LandTooltip, 2> kBuildingTooltips = {{{1, "Attaquer"}, {2, "Entrer"}}};

using LandOrder = void (*)(int32_t element, WorldObject* target);

// A null element gives id 0, which no table or order function uses, so such events show nothing
// and order nothing.
int32_t LandElementId(const UiEvent* event) { return event->element ? event->element->id : 0; }

void ShowLandTooltip(std::span<const LandTooltip> tooltips, int32_t element) {
    // The text is converted to CP-1252 before display, and every entry whose id matches is set.
    for (const LandTooltip& tooltip : tooltips)
        if (tooltip.element == element)
            Ui_SetTooltip(Text_ToCp1252(tooltip.text).c_str(), 0, SpriteRef{}, kLandTooltipFont);
}

// The command target while it is an object of the type that lives.
WorldObject* LiveCommandTarget(uint32_t type) {
    // A null result means the reference no longer resolves.
    WorldObject* target = Obj_Resolve(gCommandTarget);
    if (!target || target->type != type) return nullptr;
    // Only land units are checked for death; beacons and buildings pass on their type alone.
    if (type == OBJ_LAND_UNIT && Unit_IsDead(Land_AsUnit(target))) return nullptr;
    return target;
}

int RunLandCommand(UiEvent* event, std::span<const LandTooltip> tooltips, uint32_t targetType, LandOrder order) {
    const int32_t id = LandElementId(event);
    if (event->code == UIEV_ELEMENT_ENTER) ShowLandTooltip(tooltips, id);
    if (event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    // The enter and close branches fall through to this return, since neither code is
    // UIEV_ACTIVATED.
    if (event->code != UIEV_ACTIVATED) return 0;
    // The window closes even when the target is gone, dead or of another type, and then no order
    // runs.
    if (WorldObject* target = LiveCommandTarget(targetType)) order(id, target);
    Ui_CloseWindow(event->window);
    return 0;
}

template <typename Fn>
void ForSelectedUnits(Fn&& order) {
    // Selected objects that are not land units are skipped.
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_LAND_UNIT) order(o);
}

void SelectionAttacksPerson(WorldObject* person) {
    // Every selected land unit takes the person as its target and moves to the person's position.
    ForSelectedUnits([person](WorldObject* unit) {
        Unit_TakeTarget(unit, person);
        Unit_MoveToEx(unit, person->x, person->y, person->z, false);
    });
}

// Applies the four selection orders in this sequence to the same target.
void AllOut(WorldObject* target) {
    Unit_SelectionMainWeapon(target);
    Unit_SelectionMove(target);
    Unit_SelectionOpenFire(target);
    Unit_SelectionCharge(target);
}

void OfficerOrder(int32_t element, WorldObject* officer) {
    // Element 11 and any other id give no order.
    switch (element) {
        case 10: return Unit_RallyToOfficer(officer);
        case 12: return Unit_ReleaseAllPrisoners(officer);
        case 13: return Unit_SelectionHoldPosition(officer);
        case 14: return Unit_GatherAtOfficer(officer);
        default: return;
    }
}

void PirateOrder(int32_t element, WorldObject* pirate) {
    // Element 9 has no tooltip entry but still orders a charge; element 12 runs AllOut.
    switch (element) {
        case 2: return Unit_ReleaseAllPrisoners(pirate);
        case 3: return Unit_SelectionHoldFire(pirate);
        case 4: return Unit_SelectionOpenFire(pirate);
        case 5: return Unit_SelectionHoldPosition(pirate);
        case 6: return Unit_SelectionCutlassOnly(pirate);
        case 7: return Unit_DropKeg(pirate);
        case 8: return Unit_LightKeg(pirate);
        case 9: return Unit_SelectionCharge(pirate);
        case 10: return Unit_SelectionMove(pirate);
        case 11: return Unit_SelectionMainWeapon(pirate);
        case 12: return AllOut(pirate);
        default: return;
    }
}

void AttachCannonOrder(int32_t element, WorldObject* cannon) {
    if (element == 1) Unit_AssignCannonCrew(cannon);
}

void ChestOrder(int32_t element, WorldObject* chest) {
    // Other ids return before an errand is chosen, so the errand is always deposit or return.
    if (element != 1 && element != 2) return;
    const ChestErrand errand = element == 1 ? CHEST_DEPOSIT : CHEST_RETURN;
    ForSelectedUnits([chest, errand](WorldObject* unit) { Unit_SendToChest(unit, chest, errand); });
}

void SurrenderedOrder(int32_t element, WorldObject* person) {
    // No tooltips are shown for this window, because its handler passes an empty table.
    if (element == 1) SelectionAttacksPerson(person);
    if (element == 2) Unit_TakePrisoner(person);
}

void PrisonerOrder(int32_t element, WorldObject* prisoner) {
    if (element == 1) SelectionAttacksPerson(prisoner);
    if (element == 2) Unit_ReleasePrisoner(prisoner);
}

// A cannon joins only with a crew place manned; cutlass men storm the building, the others fire
// on it from where they can.
void AttackBuilding(Building* building) {
    // A cannon with no crew place manned is skipped entirely, so the building is marked attacked
    // only if at least one unit qualifies. Clearing buildingToEnter leaves the unit with no
    // pending entry. Cutlass men hold fire and close in; all others open fire and move to the
    // building's position.
    ForSelectedUnits([building](WorldObject* object) {
        LandUnit* unit = Land_AsUnit(object);
        if (unit->kind == kUnitCannon && !Unit_CannonManned(unit)) return;
        unit->target = Obj_MakeRef(&building->header);
        unit->holdPosition = 0;
        building->attacked = 1;
        unit->buildingToEnter = {};
        if (unit->weapon == kWeaponCutlass) {
            unit->holdFire = 1;
            Unit_AttackBuilding(object, building);
        } else {
            unit->holdFire = 0;
            Unit_MoveTo(object, building->header.x, building->header.y, building->header.z);
        }
    });
}

// An empty building sends nobody in; it shows its empty loot pop-up for a while instead.
void EnterBuilding(Building* building) {
    if (!Bldg_HoldsLoot(building)) {
        // The countdown restarts only once it has reached 0, so repeated clicks do not extend it
        // past kEmptyLootTicks.
        if (Bldg_LootCountdown(building) == 0) Bldg_SetLootCountdown(building, kEmptyLootTicks);
        return;
    }
    ForSelectedUnits([building](WorldObject* unit) { Unit_SendIntoBuilding(unit, building); });
}

void BuildingOrder(int32_t element, WorldObject* target) {
    Building* building = Land_AsBuilding(target);
    if (element == 1) AttackBuilding(building);
    if (element == 2) EnterBuilding(building);
}
}  // namespace

int Battle_OfficerCommandsHandler(UiEvent* event) {
    return RunLandCommand(event, kOfficerTooltips, OBJ_LAND_UNIT, OfficerOrder);
}

int Battle_PirateCommandsHandler(UiEvent* event) {
    return RunLandCommand(event, kPirateTooltips, OBJ_LAND_UNIT, PirateOrder);
}

int Battle_AttachCannonHandler(UiEvent* event) {
    return RunLandCommand(event, kAttachCannonTooltips, OBJ_LAND_UNIT, AttachCannonOrder);
}

int Battle_TreasureChestHandler(UiEvent* event) {
    // The chest is targeted as a beacon object, not as a land unit.
    return RunLandCommand(event, kChestTooltips, OBJ_BEACON, ChestOrder);
}

int Battle_SurrenderedHandler(UiEvent* event) { return RunLandCommand(event, {}, OBJ_LAND_UNIT, SurrenderedOrder); }

int Battle_PrisonerHandler(UiEvent* event) {
    return RunLandCommand(event, kPrisonerTooltips, OBJ_LAND_UNIT, PrisonerOrder);
}

int Battle_BuildingAttackHandler(UiEvent* event) {
    return RunLandCommand(event, kBuildingTooltips, OBJ_BUILDING, BuildingOrder);
}

int Battle_OfficerCommands2Handler(UiEvent* event) {
    // Only activation matters here; tooltips and close requests are ignored.
    if (event->code != UIEV_ACTIVATED) return 0;
    // The window closes after any activation, whether or not it came from element 10.
    if (LandElementId(event) == kWalkElement) ForSelectedUnits(Unit_WalkToOrderPoint);
    Ui_CloseWindow(event->window);
    return 0;
}
