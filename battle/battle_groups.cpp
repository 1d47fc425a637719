/*
 * Selects groups of the player's landing party and steps through them for the right-hand panel.
 * Each selector runs SelectGroup with its own match over the land-unit list; this replaces the
 * selection and keeps or resets one of three saved picks. Each cycler calls its selector, and then
 * StepPick moves that pick on and centres the view. The treasure-chest lookup turns the battle
 * view's centre into a world point and asks the land queries for the nearest chest marker.
 */
#include "battle/battle_groups.h"

#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/ui/ui_element.h"
#include "runtime/camera.h"
#include "runtime/object_select.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"

namespace {
// Kinds 13..15 are pirates, 16 and 17 are the officer kinds, and 18 is the cannon. IsLanded covers
// 13..17, so cannons never join the loot, prisoner or empty-handed groups.
constexpr uint8_t kFirstPirateKind = 13;
constexpr uint8_t kLastPirateKind = 15;
constexpr uint8_t kOfficerKind = 16;
constexpr uint8_t kCaptainKind = 17;
constexpr uint8_t kCannonKind = 18;
constexpr uint8_t kAnyWeapon = 0;

bool IsPirate(const LandUnit* unit) { return unit->kind >= kFirstPirateKind && unit->kind <= kLastPirateKind; }
bool IsLanded(const LandUnit* unit) { return unit->kind >= kFirstPirateKind && unit->kind <= kCaptainKind; }
bool IsOfficer(const LandUnit* unit) { return unit->kind == kOfficerKind || unit->kind == kCaptainKind; }

// Selects every unit of the landing party that matches (the carried ones only when asked) and
// keeps the pick while it is one of them; otherwise the pick becomes the first match.
template <typename Match>
WorldObject* SelectGroup(ObjRef& pick, bool withCarried, Match matches) {
    Obj_ClearSelection();
    WorldObject* first = nullptr;
    const ObjectTypeEntry& row = gObjectTypes[OBJ_LAND_UNIT];
    WorldObject* object = row.first;
    // The loop stops at the end of the chain or after liveCount objects, whichever comes first.
    for (int32_t i = 0; object && i < row.liveCount; ++i, object = object->nextOfType) {
        const LandUnit* unit = Land_AsUnit(object);
        // Units outside the landing party never match. Carried units are skipped unless
        // withCarried is set, and only the landing-group selector sets it.
        if (!gLandQueries.inLandingParty(unit) || (!withCarried && (object->flags & OF_CARRIED))) continue;
        if (!matches(unit)) continue;
        Obj_AddToSelection(object);
        if (!first) first = object;
    }
    const WorldObject* current = Obj_Resolve(pick);
    // A pick still flagged selected after the reselection is kept. With no match at all, the pick
    // is left unchanged and null is returned.
    if (first && (!current || !(current->flags & OF_SELECTED))) pick = Obj_MakeRef(first);
    return first;
}

void CentreOn(const WorldObject* object) {
    Render_CentreOn(object);
    if (gScreenSeams.refreshGround) gScreenSeams.refreshGround(false);
}

// The pick steps to the next selected member; alone, it is then the only selection.
void StepPick(ObjRef& pick, bool alone) {
    if (WorldObject* next = Obj_NextSelected(Obj_Resolve(pick))) {
        pick = Obj_MakeRef(next);
        CentreOn(next);
        if (alone) {
            Obj_ClearSelection();
            Obj_AddToSelection(next);
        }
    }
    // Following is switched off even when there was no next member to move to.
    Flags_Clear(FLAG_FOLLOW_FOCUS);
}
}  // namespace

WorldObject* Battle_SelectWeaponGroup(uint8_t weapon) {
    return SelectGroup(gWeaponGroupPick, false, [weapon](const LandUnit* unit) {
        // Weapon 18 takes the cannons whatever they carry. Weapon 0 takes every pirate (kinds
        // 13..15). Any other value takes the pirates whose weapon equals it, and never officers.
        if (weapon == kCannonKind) return unit->kind == kCannonKind;
        return IsPirate(unit) && (weapon == kAnyWeapon || unit->weapon == weapon);
    });
}

WorldObject* Battle_SelectLootCarriers() {
    return SelectGroup(gWeaponGroupPick, false,
                       [](const LandUnit* unit) { return IsLanded(unit) && gLandQueries.hasMoney(unit); });
}

WorldObject* Battle_SelectEmptyHanded() {
    return SelectGroup(gWeaponGroupPick, false,
                       [](const LandUnit* unit) { return IsLanded(unit) && !gLandQueries.hasMoney(unit); });
}

WorldObject* Battle_SelectPrisonerEscorts() {
    return SelectGroup(gWeaponGroupPick, false,
                       [](const LandUnit* unit) { return IsLanded(unit) && gLandQueries.leadsPrisoner(unit); });
}

WorldObject* Battle_SelectWithoutPrisoner() {
    return SelectGroup(gWeaponGroupPick, false,
                       [](const LandUnit* unit) { return IsLanded(unit) && !gLandQueries.leadsPrisoner(unit); });
}

WorldObject* Battle_SelectLandingGroupMembers(uint8_t group) {
    // There is no kind test here: any landing-party unit in the group counts, carried ones
    // included.
    return SelectGroup(gLandingGroupPick, true,
                       [group](const LandUnit* unit) { return gLandQueries.landingGroup(unit) == group; });
}

WorldObject* Battle_SelectOfficers() { return SelectGroup(gOfficerPick, false, IsOfficer); }

void Battle_CycleWeaponGroup(uint8_t weapon) {
    Battle_SelectWeaponGroup(weapon);
    StepPick(gWeaponGroupPick, true);
}

void Battle_CycleLootCarriers() {
    Battle_SelectLootCarriers();
    StepPick(gWeaponGroupPick, true);
}

void Battle_CycleEmptyHanded() {
    Battle_SelectEmptyHanded();
    StepPick(gWeaponGroupPick, true);
}

void Battle_CyclePrisonerEscorts() {
    Battle_SelectPrisonerEscorts();
    StepPick(gWeaponGroupPick, true);
}

void Battle_CycleWithoutPrisoner() {
    Battle_SelectWithoutPrisoner();
    StepPick(gWeaponGroupPick, true);
}

void Battle_CycleOfficers() {
    Battle_SelectOfficers();
    StepPick(gOfficerPick, true);
}

void Battle_SelectLandingGroup(uint8_t group) {
    Battle_SelectLandingGroupMembers(group);
    StepPick(gLandingGroupPick, false);
}

bool Battle_IsLandingPointMarked(uint8_t group) {
    // A linear scan that compares the group number with each stored place value.
    for (uint8_t place : gLandBattle.usablePlaces)
        if (place == group) return true;
    return false;
}

WorldObject* Battle_FindTreasureChestInView() {
    ClipRect view{};
    if (!gBattleWindows[BW_SCREEN] || !Ui_ElementRectById(gBattleWindows[BW_SCREEN], kBattleViewElement, &view))
        return nullptr;
    WorldPoint centre;
    // This is the integer midpoint of the view element; for example, a view from 0 to 640 gives x
    // 320.
    Render_ScreenToWorldPoint((view.left + view.right) / 2, (view.top + view.bottom) / 2, &centre);
    if (centre.x < 0 || centre.y < 0) return nullptr;
    return gLandQueries.findNearestMarker(centre.x, centre.y, kBeaconTreasureChest, 0);
}

void Battle_CentreOnTreasureChest() {
    if (const WorldObject* chest = Battle_FindTreasureChestInView()) CentreOn(chest);
    // Following stops even when no chest is found.
    Flags_Clear(FLAG_FOLLOW_FOCUS);
}
