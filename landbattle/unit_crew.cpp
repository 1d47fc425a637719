// The landing party's guns and powder: a gun sends a crew man from a manned place to fight the
// armed town people near it and takes him back when he returns; a landing man picks up a keg and
// puts it down again.
#include <cstdint>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/sprite_bank.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_projectiles.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::crew {
constexpr int32_t kHotspotUnits = 16;  // world units per pixel of the gun look
constexpr int32_t kHotspotNudgeX = 2;
constexpr int32_t kHotspotNudgeY = 12;
constexpr int32_t kBackAtGun = 672;
constexpr int32_t kFightNearGun = 1344;

// The part of the gun's current frame that shows the man of the place (tagged place + 1).
const AnimNode* CrewPart(const WorldObject* gun, int32_t place) {
    const AnimNode* frame = gun->anim.frame;
    if (!frame || !frame->firstChild) return nullptr;
    for (int32_t i = 0; i < frame->childCount; ++i) {
        if (frame->firstChild[i].tag == place + 1) return &frame->firstChild[i];
    }
    return nullptr;
}

bool CrewPoint(const WorldObject* gun, int32_t place, int32_t* x, int32_t* y) {
    const AnimNode* part = CrewPart(gun, place);
    if (!part) return false;
    const int32_t width = part->sprite ? part->sprite->width : 0;
    const int32_t height = part->sprite ? part->sprite->height : 0;
    *x = gun->x + (width / 2 + part->x + kHotspotNudgeX) * kHotspotUnits;
    *y = gun->y + (height / 2 + part->y + kHotspotNudgeY) * kHotspotUnits;
    return true;
}

// With armed town people near, the man of the crew index's place leaves the gun to fight them.
void SendCrewMan(LandUnit* gun) {
    const int32_t place = gun->crewIndex;
    if (gun->townArmedNear == 0 || place >= kCannonCrewPlaces) return;
    if (!gun->crewPlaces[place] || UnitAt(gun->crew[place])) return;
    int32_t x = 0;
    int32_t y = 0;
    if (!CrewPoint(ObjectOf(gun), place, &x, &y)) return;
    LandUnit* man = Unit_Create(kUnitPirateGreen, x, y, kWeaponCutlass, true, kSidePlayer, nullptr);
    if (!man) return;
    Unit_SetBaseCourage(man);
    man->crew[0] = Obj_MakeRef(ObjectOf(gun));
    gun->crew[place] = Obj_MakeRef(ObjectOf(man));
    gun->crewPlaces[place] = 0;
    man->holdFire = 0;
    man->holdPosition = 0;
    gun->charge = 1;
}

// Dying men leave the crew; the index falls to the last manned place with no man out (255 none).
void RecountCrew(LandUnit* gun) {
    int32_t ready = 0;
    for (int32_t place = 0; place < kCannonCrewPlaces; ++place) {
        const LandUnit* man = UnitAt(gun->crew[place]);
        if (man && Unit_IsDead(man)) {
            gun->crew[place] = {};
            man = nullptr;
        }
        if (gun->crewPlaces[place] && !man) ++ready;
    }
    gun->crewIndex = static_cast<uint8_t>(ready - 1);
}

void GunTick(LandUnit* gun) {
    SendCrewMan(gun);
    RecountCrew(gun);
}

int32_t FirstUnmanned(const LandUnit* gun) {
    for (int32_t place = 0; place < kCannonCrewPlaces; ++place) {
        if (!gun->crewPlaces[place]) return place;
    }
    return -1;
}

// A crew man fights while the enemy is in sight near the gun; then he walks back and, at the gun,
// takes the first empty place and is gone. With every place manned he stays beside it.
void ManTick(LandUnit* man) {
    LandUnit* gun = UnitAt(man->crew[0]);
    if (!gun) return;
    const WorldObject* at = ObjectOf(gun);
    const int32_t distance = ApproxDistanceTo(man, at->x, at->y);
    if (Unit_IsDead(man) || (distance <= kFightNearGun && man->enemyInSight)) return;
    const int32_t place = FirstUnmanned(gun);
    if (distance > kBackAtGun || man->attacking) {
        if (place >= 0 && !(man->walking && man->attacking)) Unit_WalkStraight(man, at->x, at->y);
        return;
    }
    if (place < 0) return;
    gun->crewPlaces[place] = 1;
    gun->crew[place] = {};
    Obj_Destroy(ObjectOf(man));
}

// Plays the look once; true once it has played (at once when the kind has no such look).
bool PlayedOnce(LandUnit* unit, UnitLookRole role, uint8_t weapon) {
    const AnimBank* bank = Unit_LookBank(unit->kind, role, weapon, 0);
    if (!bank || unit->facing >= bank->animCount) return true;
    const AnimNode* look = &bank->nodes[unit->facing];
    const AnimPlayer& player = ObjectOf(unit)->anim;
    if (player.anim == look) return !(player.flags & ANIM_PLAYER_PLAYING) || (player.flags & ANIM_PLAYER_END);
    Unit_ShowLook(unit, role, weapon, 0, false);
    return player.anim != look;
}

bool IsKegBearer(const LandUnit* unit, uint8_t weapon) {
    return unit->kind == kUnitPirateGreen && unit->weapon == weapon;
}

void PickUp(LandUnit* unit) {
    if (!IsKegBearer(unit, kWeaponCutlass)) {
        unit->action = kActionIdle;
        return;
    }
    if (!PlayedOnce(unit, UnitLookRole::PickUpKeg, kWeaponCutlass)) return;
    unit->weapon = kWeaponPowder;
    unit->fuseMark = 0;
    unit->action = kActionIdle;
    if (LandUnit* keg = UnitAt(unit->target); keg && IsItem(keg)) keg->deadMark = 1;
    unit->target = {};
}

void PutDown(LandUnit* unit) {
    if (!IsKegBearer(unit, kWeaponPowder)) {
        unit->action = kActionIdle;
        return;
    }
    if (!PlayedOnce(unit, UnitLookRole::PutDownKeg, kWeaponPowder)) return;
    unit->weapon = kWeaponCutlass;
    unit->action = kActionIdle;
    const WorldObject* at = ObjectOf(unit);
    Unit_PlaceKeg(ObjectOf(unit), at->x, at->y);
}
}  // namespace unit_act::crew

void Unit_CannonCrewTick(LandUnit* cannon) { unit_act::crew::GunTick(cannon); }
void Unit_CrewManTick(LandUnit* man) { unit_act::crew::ManTick(man); }
void Unit_PickUpAction(LandUnit* unit) { unit_act::crew::PickUp(unit); }
void Unit_DropKegAction(LandUnit* unit) { unit_act::crew::PutDown(unit); }
