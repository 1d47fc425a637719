/*
 * Launches boats from a ship and runs each of them until a ship takes it in. A boat with men looks
 * for the nearest ship able to take them, rows to it and hands over its crew. A boat with no men
 * carries pesos and jewels to a ship's loot. The seek routine rewrites the boat's current
 * behaviour node to the rowing routine, with the chosen ship as its target, and the rowing routine
 * sets it back through GiveUp whenever that ship stops qualifying. PhaseDue spreads this work over
 * steps, and the sums read every boat not marked destroyed, clamped to 32 bits.
 */
#include "ships/lifeboats.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/core/random.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "runtime/object_update.h"
#include "runtime/tuning.h"
#include "ships/battle_ship_art.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// The farthest approximate distance at which a boat picks a ship or keeps rowing to it.
constexpr int32_t kSeekReach = 3072;
// A ship at this speed or faster is never picked; the gold boat also drops a target that goes
// faster than this.
constexpr int32_t kBusySpeed = 10;
constexpr int32_t kCrewBoatSpeed = 10;
constexpr int32_t kGoldBoatTopSpeed = 20;
// First animation of each run in the explosions bank: gold boats use 88 plus the variant (88..92),
// player crews 93..96, other crews 132..136.
constexpr int32_t kGoldAnims = 88;
constexpr int32_t kPlayerCrewAnims = 93;
constexpr int32_t kCrewAnims = 132;

#define Member(field) static_cast<uint32_t>(offsetof(Lifeboat, field))
// Each entry gives the field's name, offset and size in the record, kind and offset in Lifeboat;
// the tail runs from 160 to the 188 of kLifeboatTailLayout.
constexpr FieldSpec kTailFields[] = {
    {"motherShip", 160, 4, FieldKind::RefId, Member(motherShip)}, {"variant", 164, 4, FieldKind::I32, Member(variant)},
    {"troops", 168, 4, FieldKind::I32, Member(troops)},           {"sailors", 172, 4, FieldKind::I32, Member(sailors)},
    {"gunners", 176, 4, FieldKind::I32, Member(gunners)},         {"pesos", 180, 4, FieldKind::I32, Member(pesos)},
    {"jewels", 184, 4, FieldKind::F32, Member(jewels)},
};
#undef Member

// Due when the masked bits of phase and step counter agree: mask 3 is due one step in four, mask
// 63 one in 64. Example: phase 5 and step 9 give 5^9=12, and 12&3 is 0, so it is due.
bool PhaseDue(const WorldObject* object, uint32_t mask) {
    return ((object->phase ^ static_cast<uint32_t>(gStepCounter.load())) & mask) == 0;
}

// Summed in 64 bits so three large counts cannot overflow.
int64_t MenIn(const Lifeboat* boat) { return int64_t{boat->troops} + boat->sailors + boat->gunners; }

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t LaunchRadius(const ShipObject* ship) {
    return Ship_IsRowingBoat(ship) ? gTuning.boatHalfLength : gTuning.hullHalfLength[Ship_ClassRow(ship)];
}

// A ship qualifies when near, not destroyed, slower than kBusySpeed and not the boat's mother. A
// money boat also needs a ship not in Combat_SinkingMode, and a crew boat a ship with fireState 0
// and no sinking flag. Side is not checked here: a crew reaching a ship of the other side becomes
// its captives.
bool Takes(const ShipObject* ship, const Lifeboat* boat) {
    const WorldObject* object = &ship->header;
    if (!(object->flags & OF_NEAR) || (object->flags & OF_DESTROYED) || object->speed >= kBusySpeed) return false;
    if (&ship->header == Obj_Resolve(boat->motherShip)) return false;
    if (boat->header.flags & LIFEBOAT_MONEY) return object->update != Combat_SinkingMode;
    return ship->fireState == 0 && !(object->flags & OF_SINKING);
}

ShipObject* NearestShip(const Lifeboat* boat) {
    ShipObject* nearest = nullptr;
    // Starting at kSeekReach means a ship at that distance or farther is never chosen; on a tie
    // the first ship found stays.
    int32_t best = kSeekReach;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        if (!Takes(ship, boat)) continue;
        const int32_t d = Math_ApproxDistance(boat->header.x, boat->header.y, o->x, o->y);
        if (d < best) {
            best = d;
            nearest = ship;
        }
    }
    return nearest;
}

int Seek(WorldObject* object, BehaviourFn row, int32_t speed) {
    Lifeboat* boat = Lifeboat_From(object);
    // Searches one step in 64. The result is 0 either way, so the node keeps seeking until a ship
    // is found.
    if (!PhaseDue(object, 63)) return 0;
    ShipObject* ship = NearestShip(boat);
    BehaviourNode* node = object->root.current;
    if (!ship || !node) return 0;
    // The current node is rewritten in place rather than a new one pushed, so GiveUp can later set
    // it back the same way.
    node->routine = row;
    node->target = Obj_MakeRef(&ship->header);
    node->flags |= BEHAV_DATA_IS_OBJECT;
    object->speed = speed;
    object->flags |= LIFEBOAT_ROWING;
    Ship_PickLifeboatFrame(boat);
    return 0;
}

// The boat stops and loses its rowing flag; the next seek restores speed and flag.
int GiveUp(WorldObject* object, BehaviourFn seek) {
    if (BehaviourNode* node = object->root.current) node->routine = seek;
    object->speed = 0;
    object->flags &= ~LIFEBOAT_ROWING;
    Ship_PickLifeboatFrame(Lifeboat_From(object));
    return 0;
}

ShipObject* Destination(WorldObject* object) {
    const BehaviourNode* node = object->root.current;
    WorldObject* target = node ? Obj_Resolve(node->target) : nullptr;
    return target && target->type == OBJ_SHIP ? Ship_From(target) : nullptr;
}

void Deliver(Lifeboat* boat, ShipObject* ship) {
    // On the same side, the counts join the ship's crew with negative counts taken as zero. On
    // another side they join its captives, added with saturation.
    if (ship->header.side == boat->header.side) {
        Ship_AddTroops(ship, std::max(boat->troops, 0));
        Ship_AddSailors(ship, std::max(boat->sailors, 0));
        Ship_AddGunners(ship, std::max(boat->gunners, 0));
        return;
    }
    ship->captiveTroops = Saturated(int64_t{ship->captiveTroops} + boat->troops);
    ship->captiveSailors = Saturated(int64_t{ship->captiveSailors} + boat->sailors);
    ship->captiveGunners = Saturated(int64_t{ship->captiveGunners} + boat->gunners);
}

// One man of a boat waiting for a ship dies: a sailor first, then a gunner, then a troop.
void LoseMan(Lifeboat* boat) {
    // For example, 2 sailors and 1 gunner lose both sailors first, then the gunner; an empty boat
    // loses nothing.
    for (int32_t* count : {&boat->sailors, &boat->gunners, &boat->troops}) {
        if (*count > 0) {
            --*count;
            return;
        }
    }
}

void ForgetLostMother(Lifeboat* boat) {
    // Once the mother ship no longer resolves, the reference is emptied.
    if (!Obj_Resolve(boat->motherShip)) boat->motherShip = ObjRef{};
}

template <typename Field>
int64_t Sum(Field field, bool playerOnly) {
    int64_t sum = 0;
    for (WorldObject* o = gObjectTypes[OBJ_LIFEBOAT].first; o; o = o->nextOfType) {
        // Destroyed boats are skipped; playerOnly keeps only boats of kSidePlayer.
        if ((o->flags & OF_DESTROYED) || (playerOnly && o->side != kSidePlayer)) continue;
        sum += field(Lifeboat_From(o));
    }
    return sum;
}
}  // namespace

void Ship_PickLifeboatFrame(Lifeboat* boat) {
    WorldObject* object = &boat->header;
    AnimBank* bank = gBattleShipArt.explosions;
    if (object->flags & LIFEBOAT_MONEY) {
        // A money boat's look is fixed by its variant. A player crew gets one of four animations
        // started at a random frame from 0 to 15, and any other crew one of five.
        Anim_Start(object->anim, bank, kGoldAnims + boat->variant);
    } else if (object->side == kSidePlayer) {
        const int32_t animation = kPlayerCrewAnims + Rand_Next() % 4;
        Anim_StartAtFrame(object->anim, bank, animation, Rand_Next() & 15);
    } else {
        Anim_Start(object->anim, bank, kCrewAnims + Rand_Next() % 5);
    }
}

const RecordLayout kLifeboatTailLayout = {"Lifeboat", 188, kTailFields};

Lifeboat* Ship_LaunchLifeboat(ShipObject* ship, int32_t troops, int32_t sailors, int32_t gunners, int32_t pesos,
                              float jewels) {
    WorldObject* object = Obj_Create(OBJ_LIFEBOAT);
    if (!object) return nullptr;
    Lifeboat* boat = Lifeboat_From(object);
    // The boat appears at a random heading and at a random distance below the ship's launch
    // radius.
    const int32_t distance = Rand_Next() % LaunchRadius(ship);
    const auto heading = static_cast<uint8_t>(Rand_Next());
    Math_PolarOffset(ship->header.x, ship->header.y, heading, distance, &object->x, &object->y);
    // A total of zero men makes a money boat, whose variant 0..4 picks its gold animation.
    const bool men = int64_t{troops} + sailors + gunners != 0;
    object->update = men ? Ship_LifeboatCrewTick : Ship_LifeboatTick;
    object->draw = Ship_DrawLifeboat;
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->flags |= OF_NO_PICK;
    object->side = ship->header.side;
    object->speed = 0;
    boat->motherShip = Obj_MakeRef(&ship->header);
    boat->variant = 0;
    boat->troops = troops;
    boat->sailors = sailors;
    boat->gunners = gunners;
    boat->pesos = pesos;
    boat->jewels = jewels;
    if (!men) {
        object->flags |= LIFEBOAT_MONEY;
        boat->variant = Rand_Next() % 5;
    }
    // One behaviour node, deleted when done, starts with the seek routine that matches the boat's
    // kind.
    Behav_Push(object, BEHAV_DELETE_WHEN_DONE, 1, men ? Ship_LifeboatSeekShip : Ship_GoldBoatSeekShip, 0);
    Ship_PickLifeboatFrame(boat);
    return boat;
}

bool Ship_LifeboatTick(WorldObject* object) {
    if (PhaseDue(object, 3)) ForgetLostMother(Lifeboat_From(object));
    return !Behav_Run(object);
}

bool Ship_LifeboatCrewTick(WorldObject* object) {
    Lifeboat* boat = Lifeboat_From(object);
    if (PhaseDue(object, 3)) ForgetLostMother(boat);
    // One step in 128 a man is lost; when none remain, the boat is destroyed and false returned
    // before its behaviour runs.
    if (PhaseDue(object, 127)) {
        LoseMan(boat);
        if (MenIn(boat) <= 0) {
            Obj_Destroy(object);
            return false;
        }
    }
    return !Behav_Run(object);
}

void Ship_DrawLifeboat(WorldObject* object, int32_t screenX, int32_t screenY) {
    if (!object->anim.frame) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, object->anim.frame, screenX, screenY, {});
}

int Ship_GoldBoatSeekShip(WorldObject* object) { return Seek(object, Ship_GoldBoatRowToShip, kGoldBoatTopSpeed); }

int Ship_LifeboatSeekShip(WorldObject* object) { return Seek(object, Ship_LifeboatRowToShip, kCrewBoatSpeed); }

int Ship_LifeboatRowToShip(WorldObject* object) {
    Lifeboat* boat = Lifeboat_From(object);
    ShipObject* ship = Destination(object);
    if (!ship) return GiveUp(object, Ship_LifeboatSeekShip);
    const WorldObject* target = &ship->header;
    const int32_t d = Math_ApproxDistance(target->x, target->y, object->x, object->y);
    // The target is checked and the heading turned only every eighth step; in between the boat
    // keeps its course.
    if (PhaseDue(object, 7)) {
        if (ship->fireState != 0 || (target->flags & (OF_SINKING | OF_DESTROYED)) || d > kSeekReach) {
            return GiveUp(object, Ship_LifeboatSeekShip);
        }
        object->heading = Math_HeadingTo(target->x, target->y, object->x, object->y);
        Ship_PickLifeboatFrame(boat);
    }
    // The boat has arrived once it is closer than the ship's half width.
    if (d >= Ship_HalfWidth(ship)) {
        Obj_Move(object);
        return 0;
    }
    // Example: load 900, manWeight 20 and capacity 1000 take a boat of 5 men (1000) but turn away
    // 6 (1020), and the boat seeks again.
    if (int64_t{ship->load} + MenIn(boat) * gTuning.manWeight > Ship_LoadCapacity(ship)) {
        return GiveUp(object, Ship_LifeboatSeekShip);
    }
    Deliver(boat, ship);
    Obj_Destroy(object);
    // The boat is gone, and kBehaviourFailed ends its node.
    return kBehaviourFailed;
}

int Ship_GoldBoatRowToShip(WorldObject* object) {
    Lifeboat* boat = Lifeboat_From(object);
    ShipObject* ship = Destination(object);
    if (!ship) return GiveUp(object, Ship_GoldBoatSeekShip);
    const WorldObject* target = &ship->header;
    const int32_t d = Math_ApproxDistance(target->x, target->y, object->x, object->y);
    // Every other step the speed drops by one until it reaches 1, then jumps back to 20; the speed
    // of 0 left by GiveUp also jumps to 20.
    if (PhaseDue(object, 1)) {
        if (PhaseDue(object, 7)) {
            if (target->update == Combat_SinkingMode || (target->flags & OF_DESTROYED) || d > kSeekReach ||
                target->speed > kBusySpeed) {
                return GiveUp(object, Ship_GoldBoatSeekShip);
            }
            object->heading = Math_HeadingTo(target->x, target->y, object->x, object->y);
            Ship_PickLifeboatFrame(boat);
        }
        object->speed = object->speed <= 1 ? kGoldBoatTopSpeed : object->speed - 1;
    }
    if (d >= Ship_HalfWidth(ship)) {
        Obj_Move(object);
        return 0;
    }
    // Pesos are added with saturation and jewels as floats; the cached total gold is refreshed
    // after the boat is gone.
    ship->lootPesos = Saturated(int64_t{ship->lootPesos} + boat->pesos);
    ship->lootJewels += boat->jewels;
    Obj_Destroy(object);
    Camp_CacheTotalGold();
    return kBehaviourFailed;
}

int32_t Ship_SumLifeboatPesos() {
    return Saturated(Sum([](const Lifeboat* b) { return int64_t{b->pesos}; }, false));
}

// Jewels are summed as floats directly, since Sum returns a 64-bit integer.
float Ship_SumLifeboatJewels() {
    float sum = 0.0f;
    for (WorldObject* o = gObjectTypes[OBJ_LIFEBOAT].first; o; o = o->nextOfType) {
        if (!(o->flags & OF_DESTROYED)) sum += Lifeboat_From(o)->jewels;
    }
    return sum;
}

int32_t Ship_SumLifeboatMen() { return Saturated(Sum(MenIn, false)); }
int32_t Ship_SumPlayerLifeboatMen() { return Saturated(Sum(MenIn, true)); }
int32_t Ship_SumLifeboatSailors() {
    return Saturated(Sum([](const Lifeboat* b) { return int64_t{b->sailors}; }, false));
}
int32_t Ship_SumLifeboatTroops() {
    return Saturated(Sum([](const Lifeboat* b) { return int64_t{b->troops}; }, false));
}
int32_t Ship_SumLifeboatGunners() {
    return Saturated(Sum([](const Lifeboat* b) { return int64_t{b->gunners}; }, false));
}

// Three passes over the boats, one per count, each clamped on its own.
LifeboatCrew Ship_SumPlayerLifeboatCrew() {
    LifeboatCrew crew;
    crew.sailors = Saturated(Sum([](const Lifeboat* b) { return int64_t{b->sailors}; }, true));
    crew.troops = Saturated(Sum([](const Lifeboat* b) { return int64_t{b->troops}; }, true));
    crew.gunners = Saturated(Sum([](const Lifeboat* b) { return int64_t{b->gunners}; }, true));
    return crew;
}
