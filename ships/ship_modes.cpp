/*
 * Runs a ship's per-tick update. Ship_NormalMode refreshes nearby contacts when due and runs the
 * behaviour stack. Unless that run reports true, it then dispatches on the scene mode: 1 is the
 * sea map, 2 sailing and 3 battle. On the sailing screen, a fleet leader that the AI or the
 * flagship engages fades the screen to battle or pillage. Ship_DriftMode stands in for the normal
 * update while a ship drifts, and hands back to it once the drift dies. Distance to the player
 * sets the near and throttled flags, and throttling trims the behaviour stack to the ship's base
 * depth.
 */
#include "ships/ship_modes.h"

#include <array>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/clock.h"
#include "runtime/object_select.h"
#include "runtime/object_update.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "ships/ai_codes.h"
#include "ships/battle_ship_art.h"
#include "ships/combat_seams.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/ship_banks.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_speed.h"
#include "ships/wind_field.h"

namespace {
// AI states 6 through 11 in aiBytes[3] count as closing in on the player.
constexpr uint8_t kAiStateFirstEngage = 6;
constexpr uint8_t kAiStateLastEngage = 11;
constexpr size_t kModesAiStateByte = 3;

struct Bounds {
    int32_t minX, maxX, minY, maxY;
};
constexpr Bounds kSailingBounds{1392640, 244367360, 1392640, 162447360};

void SampleModeWind(ShipObject* ship) {
    Wind_Sample(ship->header.x, ship->header.y, &ship->windDirection, &ship->windStrength);
}

void RefreshModeDistance(ShipObject* ship) {
    const WorldObject* flagship = gPlayerFlagship;
    if (!flagship) return;
    ship->distanceToPlayer = Math_ApproxDistance(ship->header.x, ship->header.y, flagship->x, flagship->y);
}

void StartBlackFade(void (*next)()) {
    // The next screen's init is stored before the fade. Scene mode 0 then stops the contact
    // refresh and the per-mode ticks until a screen sets a mode again.
    gNextScreenInit = next;
    Screen_FadeToBlack();
    gSceneMode = 0;
}

void SeaMapTick(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // Set on every ship on each sea-map tick, before the leader check.
    object->flags |= OF_NEW;
    if (!(object->flags & OF_FLEET_LEADER)) return;
    const WorldObject* flagship = gPlayerFlagship;
    if (object == flagship) {
        SampleModeWind(ship);
    } else {
        RefreshModeDistance(ship);
        Ship_UpdateNearFarFlags(ship);
        // A lookout is raised only while the flagship is at sea and this leader is within lookout
        // range.
        if (flagship && ship->distanceToPlayer < kLookoutRange && !(flagship->flags & OF_IN_PORT))
            gScreenSeams.mapLookout(ship);
    }
    if (Ship_PhaseDue(ship, 3)) Ship_DropSightingMarkers(ship);
    // Only struck fleets and guard fleets get AI updates on the sea map.
    if ((object->flags & OF_STRUCK) || ship->fleetType == FLEET_GUARD) Ai_UpdateFleet(ship);
}

// The fleet closes in on the player by itself.
bool AiEngages(const ShipObject* ship) {
    const uint8_t state = ship->aiBytes[kModesAiStateByte];
    return ship->distanceToPlayer <= kEngageDistance && state >= kAiStateFirstEngage && state <= kAiStateLastEngage;
}

// The flagship's attack on any ship of the leader's fleet, within a mile of the ship attacked: the
// player clicks the ship he sees, which may sail in a group of its own far from its leader, and a
// chase at equal speeds would never bring the two closer. The mile is measured exactly, as the
// view shows it: the approximate distance reads up to an eighth long off the axes.
bool FlagshipAttacks(ShipObject* leader) {
    const WorldObject* flagship = gPlayerFlagship;
    // The attack order is read from the flagship's current behaviour node, and its target is
    // resolved to a live object.
    const BehaviourNode* order = flagship ? flagship->root.current : nullptr;
    if (!order || order->orderCode != ORDER_ATTACK) return false;
    WorldObject* target = Obj_Resolve(order->target);
    if (!target || target->type != OBJ_SHIP || Fleet_LeaderOf(Ship_From(target)) != leader) return false;
    return Math_Distance(flagship->x, flagship->y, target->x, target->y) < kEngageReach;
}

void CloseUpFleet(ShipObject* leader) {
    for (ShipObject* s = leader->nextInFleet; s && s != leader; s = s->nextInFleet) Order_KeepStation(Ship_Object(s));
}

// A fleet that comes at the player opens the battle only with the flagship in its forward half,
// put dead ahead of it; one the flagship attacks is drawn in to the same distance where it lies.
bool PlaceForBattle(WorldObject* object, const WorldObject* flagship, bool attacked) {
    uint8_t bearing = object->heading;
    if (attacked) {
        // The coordinates are scaled down by 16 before the heading is taken.
        bearing = Math_HeadingTo(flagship->x >> 4, flagship->y >> 4, object->x >> 4, object->y >> 4);
    } else {
        const MathPoint from{object->x, object->y};
        const MathPoint to{flagship->x, flagship->y};
        const auto ahead = static_cast<uint8_t>(object->heading - 64);
        // The sector starts 64 steps before the heading and is 128 wide, which is the forward
        // half. With heading 64, it runs from 0 to 128. Outside it, no battle starts this tick.
        if (Math_RangeBearingTest(from, kEngageReach, ahead, 128, to, &bearing) == 0x7FFFFFFF) return false;
        bearing = object->heading;
    }
    // The ship is set kEngageDistance from the flagship on the opposite bearing. For an
    // approaching fleet this is its own heading plus 128, so the flagship lies dead ahead.
    Math_PolarOffset(flagship->x, flagship->y, static_cast<uint8_t>(bearing + 128), kEngageDistance, &object->x,
                     &object->y);
    return true;
}

// The sailing screen's switch to the victory or the battle screen.
void TestEngagement(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    const WorldObject* flagship = gPlayerFlagship;
    if (!flagship) return;
    const bool attacked = FlagshipAttacks(ship);
    if (!attacked && !AiEngages(ship)) return;
    // A struck fleet never opens a battle. It leads to pillage only if it has not been pillaged
    // before.
    if (object->flags & OF_STRUCK) {
        if (!(ship->aiFlags & kAiFlagPillaged)) StartBlackFade(Screen_InitRoutine(SCREEN_PILLAGE));
        return;
    }
    if (!PlaceForBattle(object, flagship, attacked)) return;
    // Every other member of the fleet ring is ordered to keep station before the fade. The walk
    // stops when it returns to the leader or meets a null link.
    CloseUpFleet(ship);
    StartBlackFade(Screen_InitRoutine(SCREEN_BATTLE));
}

void SailingTick(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    if (object->flags & OF_FLEET_LEADER) {
        if (object == gPlayerFlagship) {
            if (Ship_OutOfBounds(ship, kSailingBounds.minX, kSailingBounds.maxX, kSailingBounds.minY,
                                 kSailingBounds.maxY)) {
                // A flagship that leaves the sailing bounds is stopped.
                Order_PushStopPair(ship, 1, ORDER_PLAIN);
            }
            // A track marker is dropped once in 32 phase ticks.
            if (Ship_PhaseDue(ship, 31)) Camp_DropTrackMarker();
            SampleModeWind(ship);
        } else {
            RefreshModeDistance(ship);
            Ship_UpdateNearFarFlags(ship);
            // Throttled leaders skip both the engagement test and their AI.
            if (!(object->flags & OF_THROTTLED)) {
                TestEngagement(ship);
                Ai_UpdateFleet(ship);
            }
        }
        if (Ship_PhaseDue(ship, 15)) Ship_DropSightingMarkers(ship);
    }
    // Every ship, leader or not, updates its sprite and clears its battle counters each sailing
    // tick.
    Ship_SelectSprite(ship);
    Ship_ClearBattleCounters(ship);
}

bool ContactsDue(const ShipObject* ship) {
    const uint32_t flags = ship->header.flags;
    switch (gSceneMode) {
        // On the sea map, only unthrottled leaders refresh contacts, once in 16 ticks. Sailing
        // ships do so once in 64 unless throttled, and in battle only near ships do, once in 64.
        case 1: return (flags & OF_FLEET_LEADER) && !(flags & OF_THROTTLED) && Ship_PhaseDue(ship, 15);
        case 2: return !(flags & OF_THROTTLED) && Ship_PhaseDue(ship, 63);
        case 3: return (flags & OF_NEAR) && Ship_PhaseDue(ship, 63);
        default: return false;
    }
}

void MapSprite(ShipObject* ship) { Anim_SetFrame(ship->header.anim, gMapShipAnims, ship->shipClass, 1); }

void SailingSprite(ShipObject* ship) {
    AnimBank* bank = Hook_SailingShipAnims();
    // Sixteen heading pictures per class.
    const int32_t n = ship->shipClass * 16 + Math_AngleToSector(ship->header.heading, 16);
    if (Ship_Object(ship) == gPlayerFlagship) {
        Anim_SetFrame(ship->header.anim, bank, n, 0);
        return;
    }
    const int32_t d = ship->distanceToPlayer;
    // At 819200 or more from the player, the sprite is not touched and the last picture stays.
    if (d >= 819200) return;
    if (d < 409600 && ship->header.side <= 4) {
        // The flag grows as the ship closes. Frame 23 at distance 0, 13 at 204800 and 3 just under
        // 409600.
        Anim_SetFrame(ship->flagAnim, bank, 96 + ship->header.side, (409600 - d) / 20480 + 3);
    } else {
        ship->flagAnim = AnimPlayer{};
    }
    // The picture index grows with distance: 1 at 409600 and 6 at 614400.
    Anim_SetFrame(ship->header.anim, bank, n, d / 40960 - 9);
}

void BattleSprite(ShipObject* ship) {
    // A class byte from a loaded record past the banks has no sprite to show.
    if (ship->shipClass >= gShipBanks.anims.size()) return;
    WorldObject* object = Ship_Object(ship);
    const int32_t s = Math_AngleToSector(object->heading, 64);
    if (Ship_IsRowingBoat(ship)) {
        AnimBank* bank = gShipBanks.anims[CLASS_ROWING_BOAT];
        if (ship->menAboard > 0 && object->speed != 0) {
            Anim_Start(object->anim, bank, s);
        } else {
            // A boat without men or way holds the frame it shows.
            const AnimPlayer& player = object->anim;
            // The held frame is the current frame's position among its animation's children. With
            // no animation or frame, it is 0.
            const int32_t held =
                player.anim && player.frame ? static_cast<int32_t>(player.frame - player.anim->firstChild) : 0;
            Anim_SetFrame(object->anim, bank, s, held);
        }
        return;
    }
    // A class byte from a damaged record names no bank: the ship keeps the picture it has.
    if (ship->shipClass >= gShipBanks.anims.size()) return;
    Anim_Start(object->anim, gShipBanks.anims[ship->shipClass], s);
    object->anim.multiplier = 2;
    // The deck animation starts at a random frame 0..7 of entry class*64 plus the heading sector.
    Anim_StartAtFrame(ship->deckAnim, Hook_BattleAnims(), ship->shipClass * 64 + s, Rand_Next() & 7);
    const bool struck = object->flags & OF_STRUCK;
    // Ships on sides above the player's show no flag unless they have struck.
    if (object->side > kSidePlayer && !struck) return;
    const bool large =
        ship->shipClass == CLASS_GALLEON || ship->shipClass == CLASS_FRIGATE || ship->shipClass == CLASS_BRIG;
    AnimBank* flags = large ? gBattleShipArt.largeFlags : gBattleShipArt.smallFlags;
    const int32_t base = struck ? 96 : object->side * 16;
    // Struck ships use the row starting at 96, others side*16. The wind plus 128, divided by 16,
    // picks one of 16 flag pictures: wind 0 picks picture 8.
    Anim_Start(ship->flagAnim, flags, base + static_cast<uint8_t>(ship->windDirection + 128) / 16);
}

// The drift push and its decay; true when the drift has died away.
bool DriftStep(ShipObject* ship, int shift) {
    WorldObject* object = Ship_Object(ship);
    const int64_t speed = object->speed;
    object->x += static_cast<int32_t>((gSineTable[ship->driftHeading] * speed) >> shift);
    object->y -= static_cast<int32_t>((gSineTable[static_cast<uint8_t>(ship->driftHeading + 64)] * speed) >> shift);
    if (Ship_PhaseDue(ship, 3)) object->speed /= 2;
    const int step = object->speed > 32 ? 2 : 1;
    // The signed byte difference turns the ship the short way round. A difference of 200 reads as
    // -56, so the heading decreases. No turn is made once the difference is within the step.
    const auto diff = static_cast<int8_t>(ship->driftHeading - object->heading);
    if (diff > step) object->heading = static_cast<uint8_t>(object->heading + step);
    if (diff < -step) object->heading = static_cast<uint8_t>(object->heading - step);
    return object->speed == 0;
}
}  // namespace

bool Ship_PhaseDue(const ShipObject* ship, uint32_t mask) {
    return ((ship->header.phase ^ static_cast<uint32_t>(gStepCounter.load())) & mask) == 0;
}

ShipObject* Ship_PlayerFlagship() { return gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr; }

// Only the first n entries are written. Later entries keep older pointers, and readers stop at
// contactCount.
void Ship_RefreshContacts(ShipObject* ship) {
    std::array<WorldObject*, kShipContactMax> found{};
    const int32_t n = Obj_FindNearObject(Ship_Object(ship), OBJ_SHIP, found, kContactRadius);
    ship->contactCount = static_cast<uint8_t>(n);
    for (int32_t i = 0; i < n; ++i) ship->contacts[i] = Ship_From(found[i]);
}

bool Ship_NormalMode(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (ContactsDue(ship)) Ship_RefreshContacts(ship);
    // When the behaviour run reports true, this tick ends and returns false without the per-mode
    // work.
    if (Behav_Run(object)) return false;
    switch (gSceneMode) {
        case 1: SeaMapTick(ship); break;
        case 2: SailingTick(ship); break;
        case 3: Ship_TickInBattle(ship); break;
        default: break;
    }
    return true;
}

bool Ship_DriftMode(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    switch (gScreenId.load()) {
        case SCREEN_SEA_MAP:
            // On the sea map, drift ends at once and the map speed is recomputed.
            object->update = Ship_NormalMode;
            Ship_ComputeMapSpeed(ship);
            return true;
        case SCREEN_SAILING:
            if (DriftStep(ship, 9)) object->update = Ship_NormalMode;
            Ship_SelectSprite(ship);
            Ship_ClearReloads(ship);
            return true;
        // In battle, the drift result goes to the battle handler, which decides what to return.
        case SCREEN_BATTLE: return Ship_DriftInBattle(ship, DriftStep(ship, 15));
        default: return true;
    }
}

void Ship_SelectSprite(ShipObject* ship) {
    switch (gScreenId.load()) {
        case SCREEN_SAILING: SailingSprite(ship); break;
        case SCREEN_BATTLE: BattleSprite(ship); break;
        case SCREEN_SEA_MAP: MapSprite(ship); break;
        default: break;
    }
}

void Ship_UpdateNearFar(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // Both flags are worked out again from scratch: throttled above the far distance, near below
    // the near distance, neither in between.
    object->flags &= ~(OF_NEAR | OF_THROTTLED);
    if (ship->distanceToPlayer > gTuning.farDistance) {
        object->flags |= OF_THROTTLED;
        Behav_TrimToDepth(&object->root, object->root.baseDepth);
    } else if (ship->distanceToPlayer < gTuning.nearDistance) {
        object->flags |= OF_NEAR;
    }
}

// A flag is dropped only when the ship crosses its own threshold, and a ship leaving one state
// never enters the other in the same call. A throttled ship at 0 distance only loses the throttle
// now and becomes near on a later call. Entering the throttled state trims the behaviour stack.
void Ship_UpdateNearFarFlags(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    const int32_t d = ship->distanceToPlayer;
    if (object->flags & OF_THROTTLED) {
        if (d < gTuning.farDistance) object->flags &= ~OF_THROTTLED;
    } else if (object->flags & OF_NEAR) {
        if (d > gTuning.nearDistance) object->flags &= ~OF_NEAR;
    } else if (d > gTuning.farDistance) {
        object->flags |= OF_THROTTLED;
        Behav_TrimToDepth(&object->root, object->root.baseDepth);
    } else if (d < gTuning.nearDistance) {
        object->flags |= OF_NEAR;
    }
}
