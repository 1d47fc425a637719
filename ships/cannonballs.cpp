/*
 * Creates cannonball objects aimed at a ship, flies them each tick and applies their hit on
 * arrival. Combat_FireCannonball fills a new ball aimed at the target with Combat_CannonballFlight
 * as its update. While the target still resolves, the flight follows it and loses strength to
 * nearby smoke. On arrival, Arrive raises the target fleet's alarm, starts explosions, splashes or
 * sound by shot type, and Combat_ApplyCannonballHit then splits the strength into hull and rigging
 * shares spread over decks, crew and masts. Combat_BlowUpShip turns a ship's munitions into two
 * balls on itself and a blast ball on each near contact.
 */
#include "ships/cannonballs.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/object_update.h"
#include "runtime/overlay_anim.h"
#include "runtime/tuning.h"
#include "ships/battle_ship_art.h"
#include "ships/combat_damage.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
#define Member(field) static_cast<uint32_t>(offsetof(Cannonball, field))
// Each field gives its name, its offset and size in the 184-byte saved record, its kind and the
// member it fills; the target is stored as a reference id.
constexpr FieldSpec kBallFields[] = {
    {"header", 0, 160, FieldKind::Bytes},
    {"shotType", 160, 4, FieldKind::I32, Member(shotType)},
    {"strength", 164, 4, FieldKind::I32, Member(strength)},
    {"deckFirePower", 168, 4, FieldKind::I32, Member(deckFirePower)},
    {"hitMask", 172, 4, FieldKind::U32, Member(hitMask)},
    {"target", 176, 4, FieldKind::RefId, Member(target)},
    {"shooterSide", 180, 1, FieldKind::U8, Member(shooterSide)},
    {"launchHeading", 181, 1, FieldKind::U8, Member(launchHeading)},
    {"reserved", 182, 2, FieldKind::Bytes, Member(reserved)},
};
#undef Member
constexpr int32_t kBallSpeed = 1024;
constexpr uint8_t kBallClimb = 3;
constexpr int32_t kSmokeReach = 512;
constexpr int32_t kSplashRadius = 1536;
// Contacts nearer than this get a blast ball whose strength falls to 0 at this distance.
constexpr int32_t kBlastReach = 2048;
constexpr int32_t kBallHitSoundGroup = 11;

int32_t SaturateBall(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t SaturateU32(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

// Null once the reference no longer resolves or no longer names a ship.
ShipObject* BallTarget(const Cannonball* ball) {
    WorldObject* target = Obj_Resolve(ball->target);
    return target && target->type == OBJ_SHIP ? Ship_From(target) : nullptr;
}

// Smoke puffs near the ball weaken it; looked at every 16 ticks.
void PassThroughSmoke(Cannonball* ball) {
    const WorldObject& h = ball->header;
    for (WorldObject* fx = gObjectTypes[OBJ_EFFECT].first; fx; fx = fx->nextOfType) {
        // Each smoke puff within reach costs 4 strength; strength may go negative until Arrive
        // floors it.
        if ((fx->flags & OF_SMOKE) && Math_Distance(fx->x, fx->y, h.x, h.y) < kSmokeReach) ball->strength -= 4;
    }
}

// No deck fires harder than 255 guns at a byte of base power each; a saved record asking for
// more splashes than that gets that many.
constexpr int64_t kMostSplashes = 255 * 255 / 4 + 1;

void Splash(int32_t x, int32_t y, int64_t count) {
    Fx_SpawnSplashes(x, y, static_cast<int32_t>(std::min(count, kMostSplashes)), kSplashRadius);
}

void SplashesIfWeak(const Cannonball* ball, const ShipObject* target) {
    // Only a ball that lost strength makes splashes: power 100 against strength 60 gives 11.
    if (ball->deckFirePower < ball->strength) return;
    Splash(target->header.x, target->header.y, (int64_t{ball->deckFirePower} - ball->strength) / 4 + 1);
}

// The side's decks of a zone: even decks unless the side bit is set.
uint32_t SideDeck(uint32_t base, uint32_t mask) { return base + ((mask & kShotSideBit) ? 1 : 0); }

void StartExplosions(Cannonball* ball, ShipObject* target) {
    // Each zone bit set in the mask starts an explosion on its deck after 0..15 ticks, with an
    // animation from 37 to 66.
    const std::pair<uint32_t, uint32_t> zones[] = {{kZoneAftDecks, 0}, {kZoneMiddleDecks, 2}, {kZoneForeDecks, 4}};
    for (auto [bit, deck] : zones) {
        if (!(ball->hitMask & bit)) continue;
        const int32_t delay = Rand_Next() & 15;
        const int32_t animation = 37 + Rand_Next() % 30;
        Fx_StartOverlay(&target->decks[SideDeck(deck, ball->hitMask)].overlays[0], gBattleShipArt.explosions, delay,
                        animation, 0);
    }
}

bool FlagshipAlone(ShipObject* target) {
    if (Ship_Object(target) != gPlayerFlagship) return false;
    const ShipObject* leader = Fleet_LeaderOf(target);
    // No leader, or a fleet of at most one, leaves the player's flagship alone; such a ship is
    // never blown up by a hull hit.
    return !leader || leader->memberCount <= 1;
}

void ArriveByShotType(Cannonball* ball, ShipObject* target) {
    switch (ball->shotType) {
        case SHOT_ROUND:
        case SHOT_CHAIN:
        case SHOT_HEAVY:
            if (ball->hitMask & kZoneAll) StartExplosions(ball, target);
            // The chance is strength/128 + 1 percent: strength 640 gives 6%.
            if ((ball->hitMask & kZoneHull) && !FlagshipAlone(target) && Math_PercentChance(ball->strength / 128 + 1)) {
                Combat_BlowUpShip(target);
            }
            SplashesIfWeak(ball, target);
            return;
        case SHOT_GRAPE:
            SplashesIfWeak(ball, target);
            Snd_PlayEffectOnObject(gBattleSounds, kBallHitSoundGroup + (Rand_Next() & 7), target, false, 255, false);
            return;
        // A blast ball has no effects of its own; it counts as round shot from here on.
        case SHOT_BLAST: ball->shotType = SHOT_ROUND; return;
        default: return;
    }
}

void Arrive(Cannonball* ball) {
    ball->strength = std::max(ball->strength, 0);
    ShipObject* target = BallTarget(ball);
    if (!target) {
        // With the target gone, splashes fall at the last aim point.
        Splash(ball->aimX, ball->aimY, int64_t{ball->deckFirePower} / 4 + 1);
        return;
    }
    // Alarm level 2 for the player's shots, 0 for others.
    Fleet_RaiseAlarm(target, ball->shooterSide == kSidePlayer ? 2 : 0, ball->shooterSide);
    ArriveByShotType(ball, target);
    Combat_ApplyCannonballHit(ball);
}

struct Shares {
    int64_t s;
    int64_t hull;
    int64_t rigging;
};

// Strength 200 with a row of 60 and 40 gives hull 120 and rigging 80. Grape doubles s after the
// shares, so only the crew and third values double.
Shares SharesOf(const Cannonball* ball) {
    Shares shares{ball->strength, 0, 0};
    // Musket balls (and unknown types) have no row of hull and rigging shares.
    if (ball->shotType >= SHOT_ROUND && ball->shotType <= SHOT_HEAVY) {
        const auto& row = gTuning.shotPercent[static_cast<size_t>(ball->shotType)];
        shares.hull = shares.s * row[0] / 100;
        shares.rigging = shares.s * row[1] / 100;
    }
    if (ball->shotType == SHOT_GRAPE) shares.s *= 2;
    return shares;
}

void ReportHitOnPlayer(const ShipObject* target, int64_t s) {
    if (target->header.side != kSidePlayer) return;
    // Over 100 plays the heavy fire clip; otherwise one hit in sixteen plays the attack clip.
    if (s > 100) {
        Advisor_RequestClip("gfx/ad/sm/heavyfire.smk", false, false, nullptr, 0);
    } else if ((Rand_Next() & 15) == 0) {
        Advisor_RequestClip("gfx/ad/sm/smattack.smk", false, false, nullptr, 0);
    }
}

void HitRowingBoat(ShipObject* boat, const Shares& shares) {
    // Each of sailors, troops and gunners loses s*107/256/3: s 240 costs 33 of each.
    const int32_t m = SaturateBall(shares.s * 107 / 256 / 3);
    Ship_RemoveSailors(boat, m);
    Ship_RemoveTroops(boat, m);
    Ship_RemoveGunners(boat, m);
    const int64_t loss = shares.hull * 107 / gTuning.shotStrengthScale;
    boat->hullCondition = static_cast<uint8_t>(std::max<int64_t>(boat->hullCondition - loss, 0));
}

uint32_t LossBy(int64_t share, int64_t scale, int32_t divisor) {
    // The product is clamped into uint32 before the division.
    return SaturateU32(share * scale) / static_cast<uint32_t>(divisor);
}

// The zone table of a hit: which decks, crew and masts lose what.
bool HitZones(ShipObject* target, const Cannonball* ball, const Shares& shares) {
    // Only the four zone masks below do damage; any other combination returns false and plays no
    // sound.
    const uint32_t zone = ball->hitMask & kZoneAll;
    const size_t row = Ship_ClassRow(target);
    const std::array<int32_t, 3> mastDivisors = {gTuning.hullTableA[row], gTuning.hullTableB[row],
                                                 gTuning.hullTableC[row]};
    // Fore, middle and aft deck on the hit side.
    const std::array<uint32_t, 3> decks = {SideDeck(4, ball->hitMask), SideDeck(2, ball->hitMask),
                                           SideDeck(0, ball->hitMask)};
    const int64_t s = shares.s;
    const uint32_t third = SaturateU32(s * 107 / 256 / 3);
    const bool musket = ball->shotType == SHOT_MUSKET;
    switch (zone) {
        case kZoneRigging:
            for (uint32_t i = 0; i < 3; ++i) {
                // Mast divisor i pairs with mast 2 - i.
                Combat_DamageMast(target, 2 - i, LossBy(shares.rigging, 107, mastDivisors[i]),
                                  SaturateU32(s * 107 / 256), target->header.side, true);
            }
            return true;
        // A crew hit takes troops only.
        case kZoneCrew: Ship_RemoveTroops(target, SaturateBall(s / gTuning.shotHitDivisor)); return true;
        case kZoneHull:
            for (uint32_t deck : decks) {
                Combat_DamageDeck(target, deck, LossBy(shares.hull, 84, gTuning.sailTable[row]),
                                  SaturateU32(s * 84 / 256 / 3), true);
            }
            return true;
        case kZoneAll:
            for (uint32_t deck : decks) {
                // In an all-zone hit musket balls do no hull or mast loss, only the crew-scaled
                // third and troops.
                Combat_DamageDeck(target, deck, musket ? 0 : LossBy(shares.hull, 107, gTuning.sailTable[row]), third,
                                  true);
            }
            Ship_RemoveTroops(target, SaturateBall(s * 40 / 256 / gTuning.shotHitDivisor));
            for (uint32_t i = 0; i < 3; ++i) {
                Combat_DamageMast(target, 2 - i, musket ? 0 : LossBy(shares.rigging, 107, mastDivisors[i]), third,
                                  target->header.side, true);
            }
            return true;
        default: return false;
    }
}
}  // namespace

const RecordLayout kCannonballLayout = {"Cannonball", 184, kBallFields};

Cannonball* Combat_FireCannonball(ShipObject* target, ShotPoint point, uint32_t hitMask) {
    // Null for a missing target or a failed creation; callers must check.
    if (!target) return nullptr;
    WorldObject* object = Obj_Create(OBJ_CANNONBALL);
    if (!object) return nullptr;
    Cannonball* ball = Combat_AsBall(object);
    object->x = point.x;
    object->y = point.y;
    object->z = point.z;
    object->speed = kBallSpeed;
    // Same argument order as the flight, which turns the ball each tick toward its aim point.
    object->heading = Math_HeadingTo(target->header.x, target->header.y, point.x, point.y);
    object->climb = kBallClimb;
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->flags |= OF_FLAT;
    object->update = Combat_CannonballFlight;
    // Round shot with no strength or power and shooter side 0; callers set these after.
    ball->shotType = SHOT_ROUND;
    ball->strength = 0;
    ball->deckFirePower = 0;
    ball->hitMask = hitMask;
    ball->target = Obj_MakeRef(Ship_Object(target));
    ball->shooterSide = 0;
    ball->launchHeading = object->heading;
    ball->reserved = {};
    ball->hasAimPoint = true;
    ball->aimX = target->header.x;
    ball->aimY = target->header.y;
    return ball;
}

bool Combat_CannonballFlight(WorldObject* object) {
    Cannonball* ball = Combat_AsBall(object);
    Obj_Move(object);
    // A ball whose height runs out is removed with no hit or splash.
    if (object->z <= 0) {
        Obj_Destroy(object);
        return false;
    }
    object->z -= 4;
    // The aim point follows the target while it resolves.
    if (const ShipObject* target = BallTarget(ball)) {
        ball->hasAimPoint = true;
        ball->aimX = target->header.x;
        ball->aimY = target->header.y;
    }
    // A saved ball whose target is gone has no point to fly to: it stops climbing and falls on
    // its heading until its height runs out.
    if (!ball->hasAimPoint) {
        object->climb = 0;
        return true;
    }
    const int32_t distance = Math_ApproxDistance(object->x, object->y, ball->aimX, ball->aimY);
    object->heading = Math_HeadingTo(ball->aimX, ball->aimY, object->x, object->y);
    // Smoke is checked when phase and step counter agree in their low four bits: every 16 ticks,
    // staggered per ball.
    if (((object->phase ^ static_cast<uint32_t>(gStepCounter.load())) & 15) == 0) PassThroughSmoke(ball);
    // The ball arrives once the approximate distance is below the flight limit.
    if (distance >= gTuning.shotFlightLimit) return true;
    Arrive(ball);
    Obj_Destroy(object);
    return false;
}

void Combat_ApplyCannonballHit(Cannonball* ball) {
    ShipObject* target = BallTarget(ball);
    if (!target) return;
    const Shares shares = SharesOf(ball);
    ReportHitOnPlayer(target, shares.s);
    // Rowing boats skip the zone table.
    if (Ship_IsRowingBoat(target)) {
        HitRowingBoat(target, shares);
    } else if (HitZones(target, ball, shares)) {
        Snd_PlayEffectOnObject(gBattleSounds, kBallHitSoundGroup + (Rand_Next() & 7), target, false, 128, false);
    }
    Combat_UpdateDamage(target);
}

void Combat_BlowUpShip(ShipObject* ship) {
    if (ship->munitions <= 0) return;
    // With tuning values that make q 0 the whole store counts as one charge each.
    const int64_t q = std::max<int64_t>(int64_t{gTuning.deckFirePowerBase} * gTuning.powderPercent[0] / 12, 1);
    const int32_t p = SaturateBall(ship->munitions / q);
    const WorldObject& h = ship->header;
    const ShotPoint at{h.x, h.y, h.z};
    // Two balls hit the ship itself, one for each side.
    for (uint32_t mask : {kZoneAll | kShotSideBit, kZoneAll}) {
        if (Cannonball* ball = Combat_FireCannonball(ship, at, mask)) {
            ball->strength = p;
            ball->deckFirePower = p;
        }
    }
    // Only contacts up to both the count and the array size are read.
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        ShipObject* other = ship->contacts[i];
        if (!other) continue;
        const int32_t distance = Math_ApproxDistance(h.x, h.y, other->header.x, other->header.y);
        if (distance >= kBlastReach) continue;
        if (Cannonball* ball = Combat_FireCannonball(other, at, kZoneAll)) {
            ball->shotType = SHOT_BLAST;
            // Strength 400 at distance 1,024 gives 200.
            ball->strength = SaturateBall(int64_t{p} * (kBlastReach - distance) / kBlastReach);
            ball->deckFirePower = ball->strength;
        }
    }
    ship->fireState |= 0x3F;
    // The store is emptied only after p was read from it.
    Ship_RemoveMunitions(ship, ship->munitions);
    ship->statusText = 43;
}
