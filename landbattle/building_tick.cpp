// A town building's tick (Bldg_Tick, declared with the callback routines): its loot pop-up and the
// town's surrender when its key building is taken or falls, its fire, its collapse, its wall's fall
// and its ambient loop.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/gfx/step_counter.h"
#include "engine/video/advisor.h"
#include "landbattle/building_draw.h"
#include "landbattle/buildings.h"
#include "landbattle/land_sound.h"
#include "landbattle/town_walls.h"
#include "runtime/building_types.h"
#include "runtime/effects.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_hooks.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"

namespace {
constexpr uint32_t kLootPopupPhaseMask = 4;  // every other group of four frames
constexpr uint32_t kAmbientPhaseMask = 31;   // every 32 frames
constexpr uint8_t kPopupMenInside = 0;       // pirates and town people inside
constexpr uint8_t kPopupLoot = 1;            // pirates inside, or lately left

constexpr int kSurrenderRoll = 101;
constexpr int kCaptureSurrenderOdds = 30;
constexpr int kDestructionSurrenderOdds = 60;
constexpr const char* kCaptureClip = "gfx/ad/cm/mcapt2.smk";
constexpr const char* kDestructionClip = "gfx/ad/cm/mdest1.smk";

constexpr int32_t kCollapseSoundGroup = 19;
constexpr int32_t kCollapseBlastRadius = 1'200;
constexpr uint8_t kCollapseAlarmWeapon = 24;
constexpr int32_t kCollapsePuffs = 5;
constexpr int32_t kMortarReach = 1'600;
constexpr uint8_t kEmptyFirePoint = 255;  // the bearing of the array's empty entry
constexpr int32_t kTickPixelUnits = 16;
constexpr int32_t kFireSmokeRise = 256;
constexpr float kSpreadHeat = 0.005f;
constexpr float kGrowthHeat = 2.5f;
constexpr float kGrowthSumStart = 0.000001f;

bool PhaseDue(const WorldObject& object, uint32_t mask) {
    return ((object.phase ^ static_cast<uint32_t>(gStepCounter.load())) & mask) == 0;
}

bool IsHalfDown(const Building& b) { return b.damage >= b.strength / 2; }
bool IsFalling(const Building& b) { return b.damage >= b.strength / 2 - 1; }

// Keeps a pop-up of the kind open, closing one of another kind first.
void KeepPopup(Building& b, uint8_t kind) {
    if (Battle_UnitPopupKind(&b.lootPopup) == kind) return;
    Battle_CloseUnitPopup(&b.lootPopup);
    Battle_OpenUnitPopup(&b.header, kind, &b.lootPopup, gBuildingPopupFill, nullptr);
}

void StepLootPopup(Building& b) {
    if (b.piratesInside > 0) {
        KeepPopup(b, b.townPeopleInside > 0 ? kPopupMenInside : kPopupLoot);
    } else if (b.lootCountdown > 0) {
        --b.lootCountdown;
        KeepPopup(b, kPopupLoot);
    } else {
        Battle_CloseUnitPopup(&b.lootPopup);
    }
}

// The key building's capture or fall may make the town surrender; either tells the player once.
void RollSurrender(uint8_t& clipPlayed, int odds, const char* clip) {
    if (Rand_Next() % kSurrenderRoll < odds) gTownSurrendered = 1;
    Advisor_RequestClip(clip, false, false, nullptr, 0);
    clipPlayed = 1;
}

void CheckCapture(Building& b) {
    if (!b.captureClipPlayed && Bldg_KeyBuildingTaken(&b))
        RollSurrender(b.captureClipPlayed, kCaptureSurrenderOdds, kCaptureClip);
}

void SpawnFireSmoke(const FirePoint& point) {
    const int32_t dx = (Rand_Next() % 11 - 5) * kTickPixelUnits;
    const int32_t dy = (Rand_Next() % 7 - 3) * kTickPixelUnits + kFireSmokeRise;
    Fx_SpawnSmokePuff(point.x + dx, point.y + dy, point.height, point.bearing);
}

// A smouldering point catches after its delay, a burning one smokes now and then (more rarely
// once the building is half down), a burnt-out one is finished.
void StepFirePoint(const Building& b, FirePoint& point) {
    if (point.stage == 1) {
        if (point.ignitionDelay > 0) {
            --point.ignitionDelay;
        } else {
            point.stage = 2;
            point.progress = 2.0f;
        }
    } else if (point.stage >= 2 && point.stage < kBurntOut) {
        const int roll = Rand_Next() % (IsHalfDown(b) ? 11 : 7);
        if (roll == 0 && point.bearing != kEmptyFirePoint) SpawnFireSmoke(point);
    } else if (point.stage >= kBurntOut) {
        point.stage = -1;
    }
}

void StepFire(Building& b) {
    if (!b.firePoints) {
        if (b.firePointCount == -1) return;
        Bldg_BuildFirePoints(&b);
        Bldg_RaiseFireAlarm(&b);
        return;
    }
    for (int16_t i = 0; i < b.firePointCount; ++i) StepFirePoint(b, b.firePoints[i]);
}

// The cold point nearest the last hit: the fire creeps toward where the building was struck.
FirePoint* NearestColdPoint(Building& b) {
    FirePoint* nearest = nullptr;
    int32_t best = 0;
    for (int16_t i = 0; i < b.firePointCount; ++i) {
        FirePoint& point = b.firePoints[i];
        if (point.stage != 0) continue;
        const int32_t d = Math_Distance(point.x, point.y, b.lastBlast[0], b.lastBlast[1]);
        if (!nearest || d < best) {
            nearest = &point;
            best = d;
        }
    }
    return nearest;
}

void SpreadFire(Building& b) {
    for (int16_t i = 0; i < b.firePointCount; ++i) {
        if (b.firePoints[i].stage < 1) continue;
        FirePoint* cold = NearestColdPoint(b);
        if (!cold) return;
        cold->progress += kSpreadHeat;
        cold->stage = static_cast<int16_t>(std::trunc(cold->progress));
    }
}

// Every point not yet burnt out heats up, and the burning stages add up to the building's damage:
// once hit, a building burns on until it falls.
void GrowFire(Building& b) {
    const float per = Bldg_FireStageShare(&b);
    const auto strength = static_cast<float>(b.strength);
    float sum = kGrowthSumStart;
    for (int16_t i = 0; i < b.firePointCount; ++i) {
        FirePoint& point = b.firePoints[i];
        if (point.stage < 0 || point.stage >= kBurntOut) continue;
        point.progress += kGrowthHeat / strength;
        point.stage = static_cast<int16_t>(std::min(std::trunc(point.progress), static_cast<float>(kBurntOut)));
        sum = std::min(sum + static_cast<float>(point.stage) * per, strength);
    }
    if (sum > 0.0f && std::trunc(sum) > static_cast<float>(b.damage)) b.damage = static_cast<uint16_t>(std::trunc(sum));
}

// Destroys every mortar standing on or by the fallen tower.
void RemoveMortars(int32_t x, int32_t y) {
    WorldObject* next = nullptr;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = next) {
        next = o->nextOfType;
        if (o->flags & OF_DESTROYED || Land_AsUnit(o)->kind != kUnitMortar) continue;
        if (Math_ApproxDistance(o->x, o->y, x, y) < kMortarReach) Obj_Destroy(o);
    }
}

// The fall begins: the blast, the loot and the people inside gone, the town's loss counted. Without
// the collapse animation there is nothing to wait for and the building lies destroyed at once.
void StartCollapse(Building& b) {
    const bool animated = Anim_Start(b.collapse, Hook_BuildingBlastAnims(), 0);
    Land_PlaySound(kCollapseSoundGroup, b.header.x, b.header.y);
    Land_Blast(b.header.x, b.header.y, kCollapseBlastRadius, 0);
    b.moneyLoot = 0;
    b.jewelLoot = 0;
    b.piratesInside = 0;
    b.townPeopleInside = 0;
    Bldg_AddDestructionWeight(&b);
    Bldg_RaiseAlarm(&b, kCollapseAlarmWeapon);
    Unit_AddHarmInfamy(&b.header, nullptr);
    if (b.buildingType == 21 || b.buildingType == 36) b.header.anim.flags &= ~ANIM_PLAYER_PLAYING;
    if (!animated) b.destroyed = 1;
}

bool OnLastFrame(const AnimPlayer& player) {
    return player.anim && player.frame == player.anim->firstChild + (player.anim->childCount - 1);
}

void StepCollapse(Building& b) {
    Anim_Step(b.collapse);
    if (OnLastFrame(b.collapse) || !(b.collapse.flags & ANIM_PLAYER_PLAYING)) {
        b.destroyed = 1;
        b.collapse.flags &= ~ANIM_PLAYER_PLAYING;
    }
    for (int32_t i = 0; i < kCollapsePuffs; ++i) {
        const int32_t dx = (Rand_Next() % 101 - 50) * kTickPixelUnits;
        const int32_t dy = (Rand_Next() % 101 - 70) * kTickPixelUnits;
        Fx_SpawnSmokePuff(b.header.x + dx, b.header.y + dy, b.header.z, 0);
    }
    if (b.buildingType == kFortTowerType) RemoveMortars(b.header.x, b.header.y);
}

void Collapse(Building& b) {
    if (b.destroyed) {
        if (Bldg_IsKeyBuilding(&b) && IsHalfDown(b) && !b.destructionClipPlayed)
            RollSurrender(b.destructionClipPlayed, kDestructionSurrenderOdds, kDestructionClip);
    } else if (!b.collapse.anim) {
        StartCollapse(b);
    } else {
        StepCollapse(b);
    }
}

// A building hit up to its whole strength at one blow still falls: the fire stops there, the
// collapse does not.
void StepFireAndCollapse(Building& b) {
    if (b.loadedDamaged || b.damage == 0 || b.strength <= 0) return;
    const bool burning = b.damage < b.strength;
    if (burning) StepFire(b);
    if (IsFalling(b)) Collapse(b);
    if (!burning || !b.firePoints || b.firePointCount <= 0) return;
    SpreadFire(b);
    GrowFire(b);
}
}  // namespace

bool Bldg_Tick(WorldObject* object) {
    Building* building = Land_AsBuilding(object);
    if (Land_IsDestructible(static_cast<int>(building->buildingType))) {
        if (PhaseDue(*object, kLootPopupPhaseMask)) {
            StepLootPopup(*building);
            CheckCapture(*building);
        }
        StepFireAndCollapse(*building);
        if (Bldg_IsWallType(building->buildingType)) Wall_CollapseStep(building);
    }
    if (PhaseDue(*object, kAmbientPhaseMask)) Bldg_PlayAmbient(building);
    return true;
}
