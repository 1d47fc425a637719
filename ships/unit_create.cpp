/*
 * Builds land units from the object pool and fills them in a fixed order: the weapon check, the
 * body words shared by all kinds, reach and class bytes, then the land header, a random heading
 * and the first look round. The land battle's scans, map lock and looks are reached only through
 * gUnitSenses, whose default entries do nothing. Named persons ashore form a singly linked list
 * whose last member points to itself.
 */
#include "ships/unit_create.h"

#include <cstring>
#include <optional>

#include "engine/core/random.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/object_update.h"
#include "runtime/town_scene_state.h"
#include "ships/land_objects.h"

namespace {
// The base speed is drawn from 80..93: the base plus Rand_Next modulo the spread.
constexpr int kBaseSpeed = 80;
constexpr int kBaseSpeedSpread = 14;
constexpr uint8_t kTurnDelay = 2;
constexpr uint32_t kArrivalTolerance = 192;
constexpr int16_t kStartStance = 6;
constexpr int16_t kStartCourage = 50;
constexpr uint32_t kFullAccuracy = 100;
constexpr int32_t kAlarmTicks = 300;
constexpr int32_t kLootWait = 32768;
constexpr uint32_t kThirdRange = 160;
constexpr uint32_t kPersonSight = 4480;
constexpr int16_t kNoCarriedItem = -1;
constexpr uint32_t kLandObjectFlag = 0x2000000;
constexpr uint8_t kAllPhases = 15;
constexpr int kHeadingDraw = 255;  // headings 0..254
constexpr int32_t kFacingSectors = 16;
constexpr int32_t kSectorSteps = 16;  // heading steps per facing sector
constexpr int32_t kAnimPlaying = 0x40000;
constexpr uint8_t kMortarDirectionStep = 32;
constexpr uint8_t kPersonClass = 5;
constexpr uint8_t kCivilianSecondClass = 1;
constexpr uint8_t kSecondClass = 2;

void NoSense(LandUnit*) {}
void NoLock() {}
void NoLook(LandUnit*, UnitLook) {}

// The class byte of a unit made by Unit_Create (a person's is set apart).
uint8_t KindClass(uint8_t kind) {
    switch (kind) {
        case kUnitSoldierRegular:
        case kUnitSoldierOfficer:
        case kUnitCannon:
        case kUnitMortar: return 4;
        case kUnitCivilianMan: return 1;
        case kUnitNativeRegular:
        case kUnitPirateGreen: return 3;
        default: return 0;
    }
}

bool IsCivilian(uint8_t kind) { return kind >= kUnitCivilianWoman && kind <= kUnitCivilianPriest; }

// At most sizeof(name) - 1 bytes are copied and a terminator is always written, so a long name is
// cut.
void CopyName(LandUnit* unit, const char* name) {
    const size_t length = strnlen(name, sizeof(unit->name) - 1);
    std::memcpy(unit->name, name, length);
    unit->name[length] = '\0';
}

// The words every unit starts with; draws its base speed.
void FillBody(LandUnit* unit, uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active) {
    WorldObject& header = unit->carried.header;
    unit->baseCourage = kUnitCreationCourage;
    unit->kind = kind;
    // The count is indexed by kind; both creators check Unit_MayCarry first, which refuses kinds
    // 20 and up, so the index stays within the 21 counts.
    ++gUnitKindCount[kind];
    header.x = x;
    header.y = y;
    header.z = 0;
    unit->baseSpeed = static_cast<uint32_t>(kBaseSpeed + Rand_Next() % kBaseSpeedSpread);
    unit->turnDelay = kTurnDelay;
    unit->destination[0] = unit->home[0] = x;
    unit->destination[1] = unit->home[1] = y;
    unit->arrivalTolerance = kArrivalTolerance;
    unit->stance = kStartStance;
    unit->courage = kStartCourage;
    unit->accuracy = kFullAccuracy;
    unit->alarmCountdown = kAlarmTicks;
    unit->closeWeapon = kWeaponCutlass;
    unit->lastWound = kWeaponNone;
    unit->lootWait = kLootWait;
    unit->fuseMark = 1;
    unit->boatGroup = kNoBoatGroup;
    unit->capacity = gLandBattle.unitCapacity;
    unit->carriedItem = kNoCarriedItem;
    unit->weapon = weapon;
    unit->active = active ? 1 : 0;
    unit->thirdRange = kThirdRange;
    unit->entranceSlot = -1;
    const UnitKindStats stats = Unit_KindStats(kind);
    unit->maxHitPoints = unit->hitPoints = stats.hitPoints;
    unit->maxStamina = unit->stamina = stats.stamina;
    if (kind == kUnitCannon) {
        for (uint8_t& place : unit->crewPlaces) place = 1;
    }
}

void SetReach(LandUnit* unit, UnitWeaponReach reach) {
    unit->engageRange = unit->baseEngageRange = reach.range;
    unit->shots = reach.shots;
}

// The header fields every land object on the battlefield has.
void SetLandHeader(WorldObject& header) {
    header.update = Unit_Tick;
    header.draw = Unit_Draw;
    header.flags |= kLandObjectFlag;
    header.speed = 0;
    header.screenMask = OBJ_SCREEN_BATTLE;
    header.phaseMask = kAllPhases;
}

// Turns the facing sector by sector to the heading's, restarting the look at each step; the
// heading then points at the sector's start.
void TurnToHeadingSector(LandUnit* unit, std::optional<UnitLook> look) {
    WorldObject& header = unit->carried.header;
    // Sixteen sectors of sixteen steps cover the heading byte. Heading 200 gives sector 12 and
    // ends as 192; a facing of 14 turning to sector 2 passes 15, 0, 1 and 2 through Unit_TurnStep,
    // starting the look anew at each step.
    const int32_t sector = header.heading / kSectorSteps;
    while (unit->facing != sector) {
        unit->facing = static_cast<uint8_t>(Unit_TurnStep(sector, unit->facing, kFacingSectors));
        if (look) gUnitSenses.startLook(unit, *look);
    }
    header.heading = static_cast<uint8_t>(sector * kSectorSteps);
}

// The header of a land object; draws its heading. An active unit turns to the heading's sector.
void FinishHeader(LandUnit* unit, uint8_t side, std::optional<UnitLook> look) {
    WorldObject& header = unit->carried.header;
    SetLandHeader(header);
    header.side = side;
    // Rand_Next modulo 255 gives 0..254; only an active unit then has its heading moved to the
    // sector's start.
    header.heading = static_cast<uint8_t>(Rand_Next() % kHeadingDraw);
    if (unit->active) TurnToHeadingSector(unit, look);
}

void LookAround(LandUnit* unit) {
    // An inactive unit gets no scans and is not put into its bucket.
    if (!unit->active) return;
    gUnitSenses.scanThreats(unit);
    gUnitSenses.probeFeelers(unit);
    gUnitSenses.scanFriends(unit);
    Obj_UpdateBucket(&unit->carried.header);
}

void JoinNamedList(LandUnit* unit) {
    LandUnit*& head = gLandBattle.namedPersons;
    // The newcomer points to the old head, or to itself when the list is empty, so the first
    // member to join stays the self-pointing end.
    unit->nextNamed = head ? head : unit;
    head = unit;
    gLandBattle.lastNamedPerson = unit;
    ++gLandBattle.namedPersonCount;
}

LandUnit* NextNamed(const LandUnit* unit) { return unit->nextNamed == unit ? nullptr : unit->nextNamed; }

// The look a person starts with; none for kinds without a person look.
std::optional<UnitLook> PersonLook(uint8_t kind, uint8_t weapon) {
    if (weapon != kWeaponCutlass) return std::nullopt;
    if (kind == kUnitSoldierOfficer || kind == kUnitGovernor) return UnitLook::GovernorWalk;
    if (kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) return UnitLook::OfficerWalk;
    return std::nullopt;
}
}  // namespace

UnitSenses Unit_DefaultSenses() { return {NoSense, NoSense, NoSense, NoLock, NoLook}; }
UnitSenses gUnitSenses = Unit_DefaultSenses();
std::array<int32_t, kUnitCountedKinds> gUnitKindCount{};

void Unit_RecountKinds() {
    gUnitKindCount.fill(0);
    for (const WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object; object = object->nextOfType) {
        const uint8_t kind = Land_AsUnit(object)->kind;
        if (!(object->flags & OF_DESTROYED) && kind < gUnitKindCount.size()) ++gUnitKindCount[kind];
    }
}

LandUnit* Unit_Create(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side, const char* name) {
    // Refusal comes before anything is taken from the pool, and it also keeps FillBody's count
    // index in range.
    if (!Unit_MayCarry(kind, weapon)) return nullptr;
    WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
    if (!object) return nullptr;
    LandUnit* unit = Land_AsUnit(object);
    if (name) CopyName(unit, name);
    FillBody(unit, kind, x, y, weapon, active);
    unit->secondKind = kUnitPrisoner;
    SetReach(unit, Unit_WeaponReach(weapon));
    unit->sightRange = Unit_KindStats(kind).sightRange;
    unit->classByte = KindClass(kind);
    unit->secondClassByte = IsCivilian(kind) ? kCivilianSecondClass : kSecondClass;
    gUnitSenses.startLook(unit, UnitLook::Standing);
    if (kind == kUnitPirateGreen || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) unit->holdPosition = 1;
    if (kind == kUnitCannon) object->anim.flags &= ~kAnimPlaying;
    FinishHeader(unit, side, UnitLook::Standing);
    LookAround(unit);
    // Unit_CreateMortar makes a mortar active, so it is turned and looks round like any unit; only
    // then is it made inactive with the mortar tick and a zeroed stuck count.
    if (kind == kUnitMortar) {
        object->update = Unit_MortarTick;
        unit->stuckCount = 0;
        unit->active = 0;
    }
    return unit;
}

LandUnit* Unit_CreatePerson(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side,
                            const PersonRecord* record) {
    // The lock is asked for before the carry check, so it is asked for even when creation is
    // refused.
    gUnitSenses.lockGroundMap();
    if (!Unit_MayCarry(kind, weapon)) return nullptr;
    WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
    if (!object) return nullptr;
    LandUnit* unit = Land_AsUnit(object);
    // Without a record, the name, skills, portrait and person bytes are not written here.
    if (record) {
        CopyName(unit, record->name);
        unit->personByte0 = record->byte64;
        std::memcpy(unit->skills, record->skills, sizeof unit->skills);
        unit->portrait = record->portrait;
        unit->personByte7 = record->extra;
    }
    FillBody(unit, kind, x, y, weapon, active);
    // Only a cutlass or a pistol sets a reach; with any other weapon the engagement range and
    // shots are not written here.
    if (weapon == kWeaponCutlass || weapon == kWeaponPistol) SetReach(unit, Unit_WeaponReach(weapon));
    unit->sightRange = kPersonSight;
    const std::optional<UnitLook> look = PersonLook(kind, weapon);
    if (look) gUnitSenses.startLook(unit, *look);
    if (kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) unit->holdPosition = 1;
    if (kind == kUnitSoldierOfficer || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) {
        unit->classByte = kPersonClass;
    } else if (kind == kUnitGovernor) {
        unit->classByte = static_cast<uint8_t>(Rand_Next() & 3);
    } else {
        unit->classByte = KindClass(kind);
    }
    const bool civilianClass = IsCivilian(kind) || kind == kUnitGovernor;
    unit->secondClassByte = civilianClass ? kCivilianSecondClass : kSecondClass;
    FinishHeader(unit, side, look);
    LookAround(unit);
    // An inactive person stays off the list until Unit_PutPersonOnField joins it.
    if (unit->active) JoinNamedList(unit);
    return unit;
}

void Unit_PutPersonOnField(LandUnit* unit, UnitLook look) {
    // SetLandHeader is used instead of FinishHeader, so no new heading is drawn. active is set
    // before LookAround because LookAround skips inactive units.
    JoinNamedList(unit);
    gUnitSenses.startLook(unit, look);
    SetLandHeader(unit->carried.header);
    TurnToHeadingSector(unit, look);
    unit->active = 1;
    LookAround(unit);
}

LandUnit* Unit_CreateMortar(Building*, int32_t x, int32_t y, uint8_t direction) {
    LandUnit* mortar = Unit_Create(kUnitMortar, x, y, kWeaponCannonBall, true, 0, nullptr);
    // This is written after Unit_Create zeroes a mortar's stuck count: direction 3 gives 96, and 7
    // gives 224.
    if (mortar) mortar->stuckCount = static_cast<uint8_t>(direction * kMortarDirectionStep);
    return mortar;
}

void Unit_SetBaseCourage(LandUnit* unit) {
    // The player's level is the low 16 bits of the campaign standing, read as signed.
    const auto playerLevel = static_cast<int16_t>(gCampaign.standing & 0xFFFF);
    unit->baseCourage = Unit_KindBaseCourage(unit->kind, playerLevel);
}

int32_t Unit_TurnStep(int32_t target, int32_t current, int32_t n) {
    if (n <= 0 || target == current) return current;
    // ahead is how far upward the target lies, kept in 0..n-1 by the double modulo. With n 16 and
    // current 14, target 6 gives 8, so it steps up to 15; target 12 gives 14, so it steps down to
    // 13.
    const int32_t ahead = ((target - current) % n + n) % n;
    return ahead <= n / 2 ? (current + 1) % n : (current + n - 1) % n;
}

void Unit_LeaveNamedList(LandUnit* unit) {
    LandUnit* before = nullptr;
    LandUnit* member = gLandBattle.namedPersons;
    // A saved list may be broken: the walk never takes more steps than there are units.
    for (int32_t steps = gObjectTypes[OBJ_LAND_UNIT].liveCount; member && member != unit && steps > 0; --steps) {
        before = member;
        member = NextNamed(member);
    }
    // When the unit is found, its predecessor is relinked past it and points to itself if the unit
    // was the end. If the unit was the head, the head moves on, becoming null if the unit was the
    // only member.
    if (member == unit) {
        LandUnit* after = NextNamed(unit);
        if (before) {
            before->nextNamed = after ? after : before;
        } else {
            gLandBattle.namedPersons = after;
        }
        unit->nextNamed = nullptr;
        if (gLandBattle.namedPersonCount > 0) --gLandBattle.namedPersonCount;
    }
    // This fallback also runs when the unit was not found on the list.
    if (gLandBattle.lastNamedPerson == unit) gLandBattle.lastNamedPerson = gLandBattle.namedPersons;
}

bool Unit_IsDead(const LandUnit* unit) { return unit && unit->deadMark != 0; }
