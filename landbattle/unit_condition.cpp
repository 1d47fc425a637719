// How a land unit feels: its courage and stance, the reach and aim of its weapon, its stamina and
// healing, and the speed they give it.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "landbattle/unit_tick.h"
#include "landbattle/unit_tick_rules.h"
#include "runtime/town_scene_state.h"

namespace tick_condition {
using namespace unit_tick;

// Courage runs from 0 to kCourageMax, one value per entry of a stance table, so the clamped
// courage is always a valid index into any of the three tables below.
constexpr size_t kCourageSteps = 25;
constexpr int16_t kCourageMax = 24;
// Pirate officers, pirate captains and cannons never drop below this courage, and the floor is
// applied after the clamp, so their stance is read from the floored value.
constexpr int16_t kCommanderCourageFloor = 8;
using StanceTable = std::array<int16_t, kCourageSteps>;
// Each table turns a courage value into a stance. Civilians read 0 for courage 0 to 3, pirates
// never read below 2, and stances 1 and 2 make a walking unit move at running pace.
constexpr StanceTable kFighterStances = {0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 10};
constexpr StanceTable kCivilianStances = {0, 0, 0, 0, 2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 9, 9, 10};
constexpr StanceTable kPirateStances = {2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 10};

// Worked example: 5 friends and 2 threats give 1.04 × 3 = 3.12, cut to 3, times the scale 4.28,
// cut to 4. The reverse gives -4. Equal nonzero counts give 0.
constexpr double kThreatWeight = 1.04;
constexpr double kThreatScale = 1.4285714285714286;
constexpr int32_t kLootPerCourage = 10;
constexpr int32_t kLootCourageMax = 10;
constexpr int16_t kPostCourage = 3;

// Stances 3..10: the aim of ranged and close weapons, and the ranged reach in steps of a sixth.
constexpr int16_t kFirstSpiritedStance = 3;
constexpr int16_t kLastStance = 10;
constexpr std::array<uint32_t, 8> kRangedAccuracy = {45, 50, 55, 60, 70, 80, 90, 100};
constexpr std::array<uint32_t, 8> kCloseAccuracy = {65, 70, 75, 80, 85, 90, 95, 100};
constexpr std::array<int32_t, 8> kRangeSixths = {2, 2, 2, 2, 0, -2, -4, -4};

constexpr uint32_t kCloseRange = 448;
constexpr uint32_t kGrenadeRange = 3360;
constexpr uint32_t kPistolRange = 2880;
constexpr uint32_t kMusketRange = 3200;
constexpr uint32_t kBowRange = 3200;
constexpr uint32_t kGunRange = 4000;
constexpr uint32_t kChildRange = 16;
constexpr uint32_t kFullAccuracy = 100;
constexpr int32_t kCloseInDistance = 896;
constexpr int32_t kNativeCloseInDistance = 1344;

// Terrain by class, and the slope by the heading's and the slope's eighths.
constexpr std::array<int32_t, 20> kTerrainFactor = {0, 1, 2, 2, 3, 1, 4, 1, 0, 1, 8, 3, 8, 8, 8, 6, 1, 0, 0, 0};
constexpr std::array<std::array<int32_t, 8>, 8> kSlopeFactor = {{
    {0, 1, 2, 3, 4, 3, 2, 1},
    {1, 0, 1, 2, 3, 4, 3, 2},
    {2, 1, 0, 1, 2, 3, 4, 3},
    {3, 2, 1, 0, 1, 2, 3, 4},
    {4, 3, 2, 1, 0, 1, 2, 3},
    {3, 4, 3, 2, 1, 0, 1, 2},
    {2, 3, 4, 3, 2, 1, 0, 1},
    {1, 2, 3, 4, 3, 2, 1, 0},
}};
constexpr int32_t kSlopeWeight = 40;
constexpr int32_t kGroundBase = 100;

constexpr float kStaminaFloor = 10.0f;
constexpr double kStaminaRecovery = 0.1625;
constexpr double kGroundCostPerFactor = 0.0125;
constexpr double kGroundCostBase = 0.075;
constexpr int32_t kHealingSteps = 100;  // hundredths of a hit point per rested frame

constexpr uint8_t kWeaponBolt = 23;
constexpr double kRunFactor = 1.5;
constexpr double kBlockedFeelerFactor = 2.0 / 3.0;
constexpr double kCrewShortFactor = 0.125;
constexpr uint8_t kLastCrewIndex = 3;
constexpr double kInsideSpeedFactor = 1.0 / 3.0;
constexpr int32_t kInsideSpeedFloor = 10;
constexpr uint32_t kOutsideSpeedDivisor = 6;

// Courage t from the threats and friends seen: with no threat at all exactly 1.
int32_t ThreatTerm(int32_t threats, int32_t friends) {
    int32_t term = 1;
    if (threats != 0) {
        const double weighed =
            friends > threats ? kThreatWeight * (friends - threats) : -kThreatWeight * (threats - friends);
        term = static_cast<int32_t>(weighed);
    }
    return static_cast<int32_t>(term * kThreatScale);
}

int32_t LootTerm(const LandUnit* unit) {
    // A unit carrying 35 money and 20 jewels gains 55 / 10 = 5 courage, never more than 10.
    if (unit->money <= 0 && unit->jewels <= 0) return 0;
    return std::min((unit->money + unit->jewels) / kLootPerCourage, kLootCourageMax);
}

// The building type a town kind takes heart from standing near; 0 for none.
uint32_t PostType(uint8_t kind) {
    if (kind == kUnitSoldierRegular || kind == kUnitSoldierOfficer || kind == kUnitNativeRegular) return 1;
    if (kind == kUnitGovernor) return 9;
    if (kind >= kUnitCivilianMan && kind <= kUnitCivilianPriest) return 5;
    return 0;
}

int32_t PostTerm(const LandUnit* unit) {
    // Only town kinds can draw courage from a post. The loop stops at the smaller of the recorded
    // count and the array length, so an oversized count cannot read past the array.
    const uint32_t type = IsTownKind(unit->kind) ? PostType(unit->kind) : 0;
    if (type == 0) return 0;
    for (uint8_t i = 0; i < unit->nearBuildingCount && i < std::size(unit->nearBuildings); ++i) {
        const Building* building = BuildingAt(unit->nearBuildings[i]);
        if (building && BuildingStands(*building) && building->buildingType == type) return kPostCourage;
    }
    return 0;
}

// Kinds not listed, such as the cannon, get null, and Unit_UpdateCourage then leaves their stance
// unchanged.
const StanceTable* StancesOf(uint8_t kind) {
    switch (kind) {
        case kUnitSoldierRegular:
        case kUnitSoldierOfficer:
        case kUnitCivilianMan:
        case kUnitNativeRegular: return &kFighterStances;
        case kUnitGovernor:
        case kUnitCivilianWoman:
        case kUnitCivilianPeasant:
        case kUnitCivilianBoy:
        case kUnitCivilianGirl:
        case kUnitCivilianPriest: return &kCivilianStances;
        case kUnitPirateGreen:
        case kUnitPirateOfficer:
        case kUnitPirateCaptain: return &kPirateStances;
        default: return nullptr;
    }
}

// The courage total of the unit's kind in the land-battle state; null for kinds it keeps none of.
int16_t* CourageTotal(uint8_t kind) {
    // Town kinds index their totals directly, and pirate kinds are offset from kUnitPirateGreen.
    if (kind < kTownKindCount) return &gLandBattle.townCourage[kind];
    if (IsPirateKind(kind)) return &gLandBattle.landingCourage[kind - kUnitPirateGreen];
    return nullptr;
}

bool IsRanged(uint8_t weapon) { return weapon == kWeaponArrow || weapon == kWeaponPistol || weapon == kWeaponMusket; }

// Aim, and for a ranged weapon reach, by the stance; a panicking unit keeps both.
void ApplyStance(LandUnit* unit, uint8_t weapon) {
    if (unit->stance < kFirstSpiritedStance) return;
    // Stances above 10 use the last row. Musket example: at stance 3 the reach is 3200 + 2 × 533 =
    // 4266 with aim 45, and at stance 10 it is 3200 - 4 × 533 = 1068 with aim 100.
    const auto row = static_cast<size_t>(std::min<int16_t>(unit->stance, kLastStance) - kFirstSpiritedStance);
    if (!IsRanged(weapon)) {
        unit->accuracy = kCloseAccuracy[row];
        return;
    }
    int64_t sixth = unit->engageRange / 6;
    // Holding position widens the step by half. At stance 3 the musket reach becomes 3200 + 2 ×
    // 799 = 4798. The signed sum is kept at zero or above before it goes back into the unsigned
    // reach.
    if (unit->holdPosition) sixth += sixth / 2;
    unit->accuracy = kRangedAccuracy[row];
    unit->engageRange = static_cast<uint32_t>(std::max<int64_t>(0, unit->engageRange + kRangeSixths[row] * sixth));
}

void ChooseSoldierReach(LandUnit* unit) {
    const uint8_t weapon = Unit_CurrentWeapon(unit);
    switch (weapon) {
        // A grenade gets its fixed reach and skips the stance, so its aim is left as it was.
        case kWeaponGrenade: unit->engageRange = kGrenadeRange; return;
        case kWeaponCutlass: unit->engageRange = kCloseRange; break;
        case kWeaponPistol: unit->engageRange = kPistolRange; break;
        case kWeaponMusket: unit->engageRange = kMusketRange; break;
        // Weapons without a case keep their current reach, and the stance adjusts it from there.
        default: break;
    }
    ApplyStance(unit, weapon);
}

void ChooseNativeReach(LandUnit* unit) {
    const uint8_t weapon = Unit_CurrentWeapon(unit);
    if (weapon == kWeaponArrow) unit->engageRange = kBowRange;
    if (weapon == kWeaponCutlass || weapon == kWeaponSpear) unit->engageRange = kCloseRange;
    ApplyStance(unit, weapon);
}

int32_t TerrainFactor(const WorldObject* object) {
    return object->terrainCode < kTerrainFactor.size() ? kTerrainFactor[object->terrainCode] : 0;
}

int32_t SlopeFactor(const WorldObject* object) {
    if (!(object->flags & OF_ON_SLOPE)) return 0;
    // The heading is rounded to the nearest eighth, and the slope direction is divided into
    // eighths. The table gives how far apart the two are around the circle: 0 when they match, 4
    // when they are opposite. Heading 100 and slope 200 give row 3, column 6, which is 3.
    return kSlopeFactor[((object->heading + 16) >> 5) & 7][object->slopeDirection / 32];
}

// Stamina won (idle) or spent per frame by the action, lightened by the weapon carried.
double StaminaRate(const LandUnit* unit) {
    double rate = 0.0;
    switch (unit->action) {
        case kActionIdle: rate = 0.0625; break;
        case kActionWalk: rate = -0.2375; break;
        case kActionRun: rate = -0.3125; break;
        case kActionAttack: rate = -0.3625; break;
        default: break;
    }
    switch (unit->weapon) {
        case kWeaponCannonBall:
        case kWeaponBolt: return rate;
        case kWeaponPistol:
        case kWeaponMusket: return rate - rate * 0.25;
        case kWeaponPowder: return rate - rate / 6.0;
        // This relies on the weapon codes from grenade to spear being consecutive; those weapons
        // halve the rate. A walker with a musket spends -0.2375 × 0.75 = -0.178125.
        default: return unit->weapon >= kWeaponGrenade && unit->weapon <= kWeaponSpear ? rate - rate * 0.5 : rate;
    }
}

// A rested unit's wounds heal one point per hundred frames, counted in hundredths so that the
// drift of a float sum does not stretch a point to 101 frames.
void Heal(LandUnit* unit) {
    // Healing only happens at half stamina or more, and only while the unit is wounded.
    if (unit->stamina < unit->maxStamina / 2 || unit->hitPoints >= unit->maxHitPoints) return;
    // The count of steps is rebuilt from the stored fraction on every frame. A stored 0.99 gives
    // 99 + 1 = 100, which adds the hit point and resets the fraction.
    const long steps = std::lround(unit->healing * kHealingSteps) + 1;
    if (steps >= kHealingSteps) {
        ++unit->hitPoints;
        unit->healing = 0.0f;
    } else {
        unit->healing = static_cast<float>(steps) / kHealingSteps;
    }
}

// The pace of the action over the ground, per point of stamina.
double Pace(LandUnit* unit, uint32_t baseSpeed) {
    // Units on a layer get no pace from the ground.
    if (unit->layer) return 0.0;
    const WorldObject* object = ObjectOf(unit);
    // On flat ground of class 0 this is 100. Walking at base speed 200 then gives a pace of 2.0
    // and running gives 3.0. A slope factor of 4 raises the ground to 260.
    const double ground = TerrainFactor(object) + kSlopeWeight * SlopeFactor(object) + kGroundBase;
    switch (unit->action) {
        case kActionWalk:
            // This is a side effect: a surrendered unit that is not being led is set idle and
            // stops.
            if (unit->surrendered && !unit->ledAsPrisoner) {
                unit->action = kActionIdle;
                return 0.0;
            }
            return unit->stance == 1 || unit->stance == 2 ? kRunFactor * baseSpeed / ground : baseSpeed / ground;
        case kActionRun: return kRunFactor * baseSpeed / ground;
        case kActionAttack: return (baseSpeed / 2) / ground;
        default: return 0.0;
    }
}

// A gun short of crew drags: an eighth slower for each place short, stopped past the fourth.
double CrewDrag(const LandUnit* cannon, double pace) {
    // Places holding the value 1 count as manned. With every place manned the pace is unchanged.
    const auto manned = std::ranges::count(cannon->crewPlaces, uint8_t{1});
    if (manned >= std::ssize(cannon->crewPlaces)) return pace;
    // Any index past 3 stops the gun, including the 255 that the crew recount gives when no place
    // is ready. An index of 2 leaves 75% of the pace.
    if (cannon->crewIndex > kLastCrewIndex) return 0.0;
    return pace - pace * kCrewShortFactor * cannon->crewIndex;
}
}  // namespace tick_condition

void Unit_UpdateCourage(LandUnit* unit) {
    using namespace tick_condition;
    // The old value is kept so that the kind's total can swap it for the new one. A total of 30
    // with old 10 and new 14 becomes 34. The floor at 0 covers a total already lower than old.
    const int16_t old = unit->courage;
    const int32_t courage = unit->baseCourage + ThreatTerm(unit->threatsSeen, unit->friendsSeen) + LootTerm(unit) +
                            unit->officerBonus + PostTerm(unit);
    unit->courage = static_cast<int16_t>(std::clamp<int32_t>(courage, 0, kCourageMax));
    const uint8_t kind = unit->kind;
    if (kind == kUnitPirateOfficer || kind == kUnitPirateCaptain || kind == kUnitCannon)
        unit->courage = std::max(unit->courage, kCommanderCourageFloor);
    if (const StanceTable* stances = StancesOf(kind)) unit->stance = (*stances)[static_cast<size_t>(unit->courage)];
    if (int16_t* total = CourageTotal(kind)) *total = static_cast<int16_t>(std::max(0, *total - old) + unit->courage);
}

uint8_t Unit_CurrentWeapon(const LandUnit* unit) {
    using namespace tick_condition;
    const int32_t distance = unit->engageDistance;
    // Natives switch to their close weapon at distances from 1 to 1344. A distance of 0 keeps the
    // main weapon.
    if (unit->kind == kUnitNativeRegular)
        return distance >= 1 && distance <= kNativeCloseInDistance ? unit->closeWeapon : unit->weapon;
    if (unit->kind != kUnitSoldierRegular && unit->kind != kUnitPirateGreen) return unit->weapon;
    uint8_t weapon = unit->weapon;
    // Regular soldiers and green pirates close in only when the target reference does not resolve.
    // The later overrides force the cutlass whatever the distance.
    if (!Obj_Resolve(unit->target) && distance >= 1 && distance <= kCloseInDistance) weapon = unit->closeWeapon;
    if (unit->cutlassOnly || unit->holdFire) weapon = kWeaponCutlass;
    if (Names(unit->target, OBJ_BEACON) && distance > 0) weapon = kWeaponCutlass;
    return weapon;
}

void Unit_ChooseWeapon(LandUnit* unit) {
    using namespace tick_condition;
    switch (unit->kind) {
        case kUnitSoldierRegular:
        case kUnitPirateGreen: ChooseSoldierReach(unit); return;
        case kUnitSoldierOfficer:
        case kUnitGovernor:
        case kUnitCivilianMan:
        case kUnitCivilianPeasant:
        case kUnitCivilianPriest:
        case kUnitPirateOfficer:
        case kUnitPirateCaptain:
            // These kinds only get a reach and an aim while holding a cutlass. With any other
            // weapon, both are left as they were.
            if (unit->weapon != kWeaponCutlass) return;
            unit->engageRange = kCloseRange;
            ApplyStance(unit, kWeaponCutlass);
            return;
        case kUnitCivilianWoman:
        case kUnitCivilianBoy:
        case kUnitCivilianGirl:
            // Women, boys and girls always hit, but only at reach 16.
            unit->accuracy = kFullAccuracy;
            unit->engageRange = kChildRange;
            return;
        case kUnitNativeRegular: ChooseNativeReach(unit); return;
        case kUnitCannon:
            // Through ApplyStance the cannon ball uses the close-weapon aim table, and the gun's
            // reach is not changed by its stance.
            if (unit->weapon != kWeaponCannonBall) return;
            unit->engageRange = kGunRange;
            ApplyStance(unit, kWeaponCannonBall);
            return;
        default: return;
    }
}

void Unit_UpdateStamina(LandUnit* unit) {
    using namespace tick_condition;
    if (!unit->deadMark) {
        const WorldObject* object = ObjectOf(unit);
        // Unlike Pace, the slope here is not weighted. A walker on flat class-0 ground nets
        // -0.2375 - 0.075 = -0.3125.
        const double cost = (TerrainFactor(object) + SlopeFactor(object)) * kGroundCostPerFactor + kGroundCostBase;
        if (unit->maxStamina > 0.0f && unit->stamina <= unit->maxStamina) {
            // The change is scaled by stamina over maximum. At 50 of 100 the share is 2, so the
            // walker loses only 0.15625 per frame, and the loss slows as the unit tires. A zero
            // maximum skips the division.
            const double share = static_cast<double>(unit->maxStamina) / unit->stamina;
            unit->stamina = static_cast<float>(unit->stamina + (StaminaRate(unit) - cost) / share);
        }
        // The floor is applied last, so stamina never ends below 10, even when the maximum is
        // lower.
        unit->stamina = std::max(std::min(unit->stamina, unit->maxStamina), kStaminaFloor);
    }
    // The recovery stops at the maximum: a unit just below it would otherwise end the frame above it.
    if (unit->stamina < unit->maxStamina)
        unit->stamina = std::min(static_cast<float>(unit->stamina + kStaminaRecovery), unit->maxStamina);
    // Healing runs after recovery, so the half-stamina test sees this frame's recovered value.
    // Dead units skip spending but still recover and heal.
    Heal(unit);
}

void Unit_UpdateSpeed(LandUnit* unit) {
    using namespace tick_condition;
    WorldObject* object = ObjectOf(unit);
    if (unit->deadMark) {
        object->speed = 0;
        return;
    }
    uint32_t baseSpeed = unit->baseSpeed;
    double stamina = unit->stamina;
    // A prisoner being led moves at its leader's base speed, with twice the leader's stamina.
    if (const LandUnit* leader = unit->ledAsPrisoner ? UnitAt(unit->leader) : nullptr) {
        baseSpeed = leader->baseSpeed;
        stamina = 2.0 * leader->stamina;
    }
    const Building* targetBuilding = BuildingAt(unit->target);
    // A unit inside a damaged target building is made to walk and its hold is cleared. This
    // happens before Pace, so the walking pace applies on this same frame.
    if (unit->insideBuilding && targetBuilding && targetBuilding->damage > 0) {
        unit->action = kActionWalk;
        unit->walking = 1;
        unit->holdPosition = 0;
    }
    double pace = Pace(unit, baseSpeed);
    if (unit->holdPosition && !unit->insideBuilding && !unit->exitChosen) pace = 0.0;
    // Each blocked feeler cuts the pace to two thirds, and both together leave 4/9.
    if (unit->feelerBlocked[8]) pace *= kBlockedFeelerFactor;
    if (unit->feelerBlocked[0]) pace *= kBlockedFeelerFactor;
    if (unit->kind == kUnitCannon) pace = CrewDrag(unit, pace);
    // A pace of 2.0 with stamina 90 gives 180 outside and 60 inside.
    auto speed = static_cast<int32_t>(unit->insideBuilding ? stamina * kInsideSpeedFactor * pace : pace * stamina);
    // Units other than cannons that are not holding always get at least 10 inside, or a sixth of
    // their base speed outside (33 for base speed 200), even when their pace is 0. Cannons and
    // holding units can stop completely.
    if (unit->kind != kUnitCannon && !unit->holdPosition) {
        const auto least =
            unit->insideBuilding ? kInsideSpeedFloor : static_cast<int32_t>(baseSpeed / kOutsideSpeedDivisor);
        speed = std::max(speed, least);
    }
    object->speed = speed;
}
