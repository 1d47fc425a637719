/*
 * Drives a ship through the battle screen. Ship_TickInBattle splits ships by the near flag. Near
 * ships get the full tick: bounds, distance, wind, fire, radar, reloads, sinking countdown, smoke,
 * AI and sprite. Other ships get a lighter tick that clears their battle counters, and throttled
 * ships get only a fleet leader's distance refresh. When the sinking countdown runs out the mode
 * becomes Combat_SinkingMode, which sinks the ship step by step, throws debris and launches boats,
 * then removes the ship and may open the post-battle screen. The grappled, boarding, boarded and
 * looting modes hold the ship alongside a live partner and end through Ship_Release.
 */
#include "ships/ship_battle_modes.h"

#include <algorithm>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/object_update.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "ships/battle_ship_art.h"
#include "ships/boarding.h"
#include "ships/combat_seams.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/land_objects.h"
#include "ships/lifeboats.h"
#include "ships/looting.h"
#include "ships/ship_boats.h"
#include "ships/ship_contact.h"
#include "ships/ship_fire.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_radar.h"
#include "ships/ship_speed.h"
#include "ships/ship_stores.h"
#include "ships/unit_popup.h"
#include "ships/wind_field.h"

namespace {
// Battle-area limits checked for player ships in NearTick; kPostBattleReach is the enemy search
// distance used by BattleOver.
constexpr int32_t kBattleMinX = 9536;
constexpr int32_t kBattleMaxX = 245750464;
constexpr int32_t kBattleMinY = 18368;
constexpr int32_t kBattleMaxY = 163821632;
constexpr int32_t kPostBattleReach = 81920;
constexpr uint8_t kBattleReleasedStatus = 37;
constexpr int32_t kGunSmokeSoundGroup = 42;
// Caps per launch: a money boat takes at most 10 pesos and 1 jewel, and a crew boat at most 3 each
// of troops, sailors and gunners.
constexpr int32_t kGoldBoatPesos = 10;
constexpr float kGoldBoatJewels = 1.0f;
constexpr int32_t kCrewBoatEach = 3;
constexpr int32_t kDebrisPerTick = 4;

// Fleet counters and the fleet count live on the leader; a ship in no fleet uses itself.
ShipObject* LeaderOrSelf(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    return leader ? leader : ship;
}

void SampleBattleWind(ShipObject* ship) {
    Wind_Sample(ship->header.x, ship->header.y, &ship->windDirection, &ship->windStrength);
}

// With no player flagship nothing is measured, so the last distance stays.
void RefreshDistance(ShipObject* ship) {
    const WorldObject* flagship = gPlayerFlagship;
    if (flagship)
        ship->distanceToPlayer = Math_ApproxDistance(ship->header.x, ship->header.y, flagship->x, flagship->y);
}

// The leader's distance handed to every member.
void ShareDistance(ShipObject* leader) {
    // Members follow nextInFleet round the ring back to the leader; a null link also ends the
    // walk.
    for (ShipObject* s = leader->nextInFleet; s && s != leader; s = s->nextInFleet) {
        s->distanceToPlayer = leader->distanceToPlayer;
    }
}

// A partner that still holds this ship: destroyed, reused or sinking partners end the pairing.
bool PartnerAlive(const ShipObject* ship) {
    const ShipObject* partner = ship->partner;
    // The pairing must point both ways, so a partner now linked to another ship counts as gone.
    return partner && partner->partner == ship && !(partner->header.flags & (OF_DESTROYED | OF_SINKING));
}

// Each deck's reload and the musket reload drop by one per call and stop at 0.
void CountDownReloads(ShipObject* ship) {
    for (GunDeck& deck : ship->decks) {
        if (deck.reloadCountdown != 0) --deck.reloadCountdown;
    }
    if (ship->musketReload != 0) --ship->musketReload;
}

void SinkingCountdown(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    if (!(object->flags & OF_SINKING)) return;
    // The test is a post-decrement, so the value is read before it drops. A countdown of 2 lets
    // two more ticks pass (2 to 1, 1 to 0) and switches on the third, leaving -1.
    if (ship->sinkingCountdown-- != 0) return;
    // A non-player ship going down raises its fleet's alarm against the player side.
    if (object->side != kSidePlayer) Fleet_RaiseAlarm(ship, 512, kSidePlayer);
    object->update = Combat_SinkingMode;
    Battle_CloseUnitPopup(&ship->popup);
    // Only this side's link is dropped; the partner's own link is left for PartnerAlive, which
    // rejects a sinking partner.
    ship->partner = nullptr;
}

void LeaderBookkeeping(ShipObject* ship, bool near) {
    WorldObject* object = Ship_Object(ship);
    // Members copy the leader's ticks-since-firing each tick instead of counting their own.
    if (!(object->flags & OF_FLEET_LEADER)) {
        if (ship->leader) ship->ticksSinceFiring = ship->leader->ticksSinceFiring;
        return;
    }
    if (Ship_PhaseDue(ship, 127)) Ship_DropSightingMarkers(ship);
    if (object == gPlayerFlagship) {
        // The track marker drops when the low byte of the step counter equals the flagship's
        // phase.
        if (static_cast<uint8_t>(gStepCounter.load()) == object->phase) Camp_DropTrackMarker();
        // On the middle tick the flagship samples the wind every tick; a near ship samples it in
        // NearTick's periodic block instead.
        if (!near) SampleBattleWind(ship);
    }
    ++ship->ticksSinceFiring;
}

// While the smoke of its guns lasts a ship is now and then heard firing; one voice at a time.
void GunSmokeTick(ShipObject* ship) {
    // Below 2 the counter is cleared, so smoke decays in steps of 2: 5, then 3, then 1, then 0.
    if (ship->smokeCounter < 2) {
        ship->smokeCounter = 0;
        return;
    }
    // Two 1-in-8 rolls give a 1-in-64 chance, tried only while no voice of the group is playing.
    // The second roll is drawn only after the first passes and no voice is found.
    if ((Rand_Next() & 7) == 0 && !Snd_FindPlayingVoice(gBattleSounds, kGunSmokeSoundGroup) && (Rand_Next() & 7) == 0) {
        const WorldObject* object = Ship_Object(ship);
        Snd_PlayEffect(gBattleSounds, kGunSmokeSoundGroup, object->x, object->y, false, false, 255, false);
    }
    ship->smokeCounter -= 2;
}

void NearTick(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    LeaderBookkeeping(ship, true);
    // A player ship past the battle bounds whose wanted heading points further out is given a stop
    // order.
    if (object->side == kSidePlayer && Ship_OutOfBounds(ship, kBattleMinX, kBattleMaxX, kBattleMinY, kBattleMaxY)) {
        Order_PushStopPair(ship, 1, ORDER_PLAIN);
    }
    if (Ship_PhaseDue(ship, 15)) RefreshDistance(ship);
    if (Ship_PhaseDue(ship, 127)) {
        Ship_UpdateNearFarFlags(ship);
        SampleBattleWind(ship);
    }
    Combat_UpdateFire(ship);
    Ship_BuildRadar(ship);
    // Reloads wait while gun smoke lasts; this test comes before GunSmokeTick lowers the counter
    // this tick.
    if (ship->smokeCounter == 0) CountDownReloads(ship);
    SinkingCountdown(ship);
    GunSmokeTick(ship);
    if (ship->collisionCooldown != 0) --ship->collisionCooldown;
    // Only non-player ships run the fleet AI.
    if (object->side != kSidePlayer) Ai_UpdateFleet(ship);
    Ship_SelectSprite(ship);
}

void MiddleTick(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    LeaderBookkeeping(ship, false);
    // Leaders refresh their distance on Ship_PhaseDue(7) ticks and hand it to the members, which
    // do not measure their own on this path.
    if ((object->flags & OF_FLEET_LEADER) && Ship_PhaseDue(ship, 7)) {
        RefreshDistance(ship);
        ShareDistance(ship);
    }
    if (Ship_PhaseDue(ship, 127)) Ship_UpdateNearFarFlags(ship);
    Combat_UpdateFire(ship);
    SinkingCountdown(ship);
    // A middle ship keeps no reload, cooldown or smoke state, so it returns to the near tick with
    // every counter at 0.
    Ship_ClearBattleCounters(ship);
    if (object->side != kSidePlayer) Ai_UpdateFleet(ship);
}

void LaunchDebris(ShipObject* ship) {
    const WorldObject* object = Ship_Object(ship);
    // Debris spreads over two half-lengths of the hull, measured from the bow point.
    const int64_t span = 2 * static_cast<int64_t>(Ship_HalfLength(ship));
    for (int32_t i = 0; i < kDebrisPerTick; ++i) {
        const int64_t r1 = Rand_Next() % span;
        const int64_t r2 = Rand_Next() % span;
        const int32_t speed = Rand_Next() & 63;
        int32_t heading = object->heading + (Rand_Next() & 127);
        // Pieces 0 and 2 are turned half round (128 of 256 heading steps), so debris flies both
        // ways; each heading also adds up to 127 random steps.
        if (i == 0 || i == 2) heading += 128;
        // Picks one of 19 explosion animations, numbers 71 to 89.
        const int32_t animation = 71 + Rand_Next() % 19;
        WorldObject* effect = Obj_Create(OBJ_EFFECT);
        // A failed creation skips only that piece.
        if (!effect) continue;
        // The offsets use the sine table at the heading and a quarter turn on, scaled down by
        // 2^15; the x offset is negated.
        effect->x = ship->hull.bow.x + static_cast<int32_t>((-r1 * gSineTable[object->heading]) >> 15);
        effect->y = ship->hull.bow.y + static_cast<int32_t>((r2 * gSineTable[object->heading + 64u]) >> 15);
        // The debris depth follows sinkDepth, at most 20 down.
        effect->z = -std::min<int32_t>(ship->sinkDepth, 20);
        effect->screenMask = OBJ_SCREEN_BATTLE;
        effect->update = Fx_ShotSplashTick;
        effect->draw = Fx_DrawProjectile;
        effect->speed = speed;
        effect->heading = static_cast<uint8_t>(heading);
        Anim_Start(effect->anim, gBattleShipArt.explosions, animation);
    }
}

// Every fourth tick a boat with money and one with men leave, each only with something aboard.
void LaunchSinkingBoats(ShipObject* ship) {
    // With 25 pesos and 0.4 jewels aboard, the boat takes 10 pesos and 0.4 jewels, leaving 15
    // pesos and no jewels.
    const int32_t pesos = std::min(ship->pesos, kGoldBoatPesos);
    const float jewels = std::min(ship->cargo[kGoodJewels], kGoldBoatJewels);
    if (pesos > 0 || jewels > 0.0f) {
        ship->pesos -= pesos;
        Ship_RemoveCargo(ship, kGoodJewels, jewels);
        Ship_LaunchLifeboat(ship, 0, 0, 0, pesos, jewels);
    }
    // With 2 troops, 7 sailors and no gunners aboard, the crew boat takes 2, 3 and 0; a ship with
    // no men launches no crew boat.
    const int32_t troops = std::min(ship->troops, kCrewBoatEach);
    const int32_t sailors = std::min(ship->sailors, kCrewBoatEach);
    const int32_t gunners = std::min(ship->gunners, kCrewBoatEach);
    if (troops + sailors + gunners == 0) return;
    Ship_RemoveTroops(ship, troops);
    Ship_RemoveSailors(ship, sailors);
    Ship_RemoveGunners(ship, gunners);
    Ship_LaunchLifeboat(ship, troops, sailors, gunners, 0, 0.0f);
}

bool BattleOver() {
    ShipObject* flagship = Ship_PlayerFlagship();
    if (!flagship) return false;
    // The battle is over when four things hold. No enemy is within kPostBattleReach of the
    // flagship, no landing party is out, the flagship's fleet still has ships, and its sinking
    // countdown, compared unsigned, is above 150.
    return Fleet_CountEnemiesNear(flagship, kPostBattleReach) == 0 && !Land_HasLandingParty() &&
           Fleet_CountShips(LeaderOrSelf(flagship)) > 0 && static_cast<uint32_t>(flagship->sinkingCountdown) > 150;
}

bool ShipGone(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // The loss is counted on the leader before Fleet_Leave, while the leader can still be found.
    ++LeaderOrSelf(ship)->fleetCounters[0];
    // The sunk clip plays for non-player ships that went down without striking.
    if (object->side != kSidePlayer && !(object->flags & OF_STRUCK)) {
        Advisor_RequestClip("gfx/ad/cm/msunk1.smk", false, false, nullptr, 0);
    }
    Fleet_Leave(ship);
    // A lost player ship only rebuilds the battle panel and plays its clip; the end-of-battle
    // check runs only for other losses.
    if (object->side == kSidePlayer) {
        Obj_Destroy(object);
        Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
        Advisor_RequestClip("gfx/ad/sm/lost.smk", false, false, nullptr, 0);
        return false;
    }
    Obj_Destroy(object);
    if (BattleOver()) gScreenSeams.openPostSeaBattle();
    // Both paths return false after destroying the object, as the map-screen case of
    // Combat_SinkingMode does.
    return false;
}

bool SinkInBattle(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    ++ship->sinkDepth;
    // Speed halves on Ship_PhaseDue(1) ticks while the hull keeps moving.
    if (Ship_PhaseDue(ship, 1)) object->speed /= 2;
    Obj_Move(object);
    Ship_UpdateHullOutline(ship);
    const int32_t frameY = object->anim.frame ? object->anim.frame->y : 0;
    // With a frame y of 60 and sinkDepth rising by one a tick, debris and boats come while
    // sinkDepth is below 30. The sprite is reselected up to depth 60, and at 61 the ship is gone.
    if (frameY - ship->sinkDepth > 30) {
        LaunchDebris(ship);
        if (Ship_PhaseDue(ship, 3)) LaunchSinkingBoats(ship);
    }
    if (ship->sinkDepth <= frameY) {
        Ship_SelectSprite(ship);
        return true;
    }
    return ShipGone(ship);
}

// Outside battle a partner mode lets go; in battle the ship keeps alongside a live partner and
// lets go of a dead one. True in battle.
bool KeepAlongsidePartner(ShipObject* ship) {
    // Scene modes 1 and 2 release the ship at once; only mode 3 goes on.
    if (gSceneMode == 1 || gSceneMode == 2) Ship_Release(ship);
    if (gSceneMode != 3) return false;
    if (PartnerAlive(ship)) {
        Ship_KeepAlongside(ship, ship->partner);
    } else {
        Ship_Release(ship);
    }
    return true;
}

// The shared frame of boarding, boarded and looting around the mode's own step, which runs
// while the partner holds on.
bool PartnerMode(WorldObject* object, void (*step)(ShipObject* ship)) {
    ShipObject* ship = Ship_From(object);
    // Outside mode 3 the ship gets no battle tick on this call.
    if (!KeepAlongsidePartner(ship)) return true;
    // The step runs only while the partner is still held after the check above.
    if (ship->partner) step(ship);
    Ship_TickInBattle(ship);
    return true;
}
}  // namespace

bool Ship_OutOfBounds(const ShipObject* ship, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    const WorldObject* object = &ship->header;
    const uint8_t wanted = ship->wantedHeading;
    // across is the wanted heading a quarter turn on (64 of 256 steps). Wanted 200 gives across 8,
    // so being below minY counts and being above maxY does not.
    const auto across = static_cast<uint8_t>(wanted + 64);
    // The x tests use the wanted heading itself. Being below minX counts only above 128, and being
    // above maxX only below 128, so exactly 128 never counts for x.
    return (object->x < minX && wanted > 128) || (object->x > maxX && wanted < 128) ||
           (object->y < minY && across < 128) || (object->y > maxY && across > 128);
}

void Ship_ClearReloads(ShipObject* ship) {
    for (GunDeck& deck : ship->decks) deck.reloadCountdown = 0;
    ship->collisionCooldown = 0;
    ship->musketReload = 0;
}

void Ship_ClearBattleCounters(ShipObject* ship) {
    Ship_ClearReloads(ship);
    ship->smokeCounter = 0;
}

void Ship_Release(ShipObject* ship) {
    // The partner's link is cleared only if it still points here, so a partner that has paired
    // with another ship keeps that pairing.
    if (ship->partner && ship->partner->partner == ship) ship->partner->partner = nullptr;
    ship->partner = nullptr;
    ship->statusText = kBattleReleasedStatus;
    ship->header.update = Ship_NormalMode;
    Battle_CloseUnitPopup(&ship->popup);
}

void Ship_TickInBattle(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // Throttled ships skip the tick. A fleet leader other than the player flagship still refreshes
    // and shares its distance and reruns the near/far flags.
    if (object->flags & OF_THROTTLED) {
        if (!(object->flags & OF_FLEET_LEADER) || object == gPlayerFlagship) return;
        RefreshDistance(ship);
        ShareDistance(ship);
        Ship_UpdateNearFarFlags(ship);
        return;
    }
    if (object->flags & OF_NEAR) {
        NearTick(ship);
    } else {
        MiddleTick(ship);
    }
}

bool Ship_DriftInBattle(ShipObject* ship, bool stopped) {
    WorldObject* object = Ship_Object(ship);
    const bool player = object->side == kSidePlayer;
    // Once the drift has died, a player ship gets a stand-by order and a stop order, both marked
    // as computer stops. Every ship then goes back to the ordinary mode with no distance to go.
    if (stopped) {
        if (player) {
            Order_Push(ship, kOrderDeleteWhenDone, object->root.baseDepth, Order_StandBy, ORDER_COMPUTER_STOP);
            Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_COMPUTER_STOP);
        }
        object->update = Ship_NormalMode;
        ship->distanceToGo = 0;
    }
    if (player) Ship_AdjustSpeed(ship);
    Ship_SelectSprite(ship);
    Ship_UpdateHullOutline(ship);
    if (Ship_PhaseDue(ship, 3)) Combat_UpdateFire(ship);
    // Unlike NearTick, reloads count down here whatever the smoke.
    CountDownReloads(ship);
    SinkingCountdown(ship);
    // This is checked after the countdown drops by one, so the clip plays once as the countdown
    // passes 90.
    if ((object->flags & OF_SINKING) && ship->sinkingCountdown == 90) {
        Advisor_RequestClip("gfx/ad/sm/smdown.smk", false, false, nullptr, 0);
    }
    if (ship->collisionCooldown != 0) --ship->collisionCooldown;
    return true;
}

bool Combat_SinkingMode(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    // On the map screens a sinking ship is counted and removed at once; on the battle screen it
    // sinks step by step; on any other screen it waits unchanged.
    switch (gScreenId.load()) {
        case SCREEN_SEA_MAP:
        case SCREEN_SAILING:
            ++LeaderOrSelf(ship)->fleetCounters[0];
            Obj_Destroy(object);
            return false;
        case SCREEN_BATTLE: return SinkInBattle(ship);
        default: return true;
    }
}

bool Combat_BeingLootedMode(WorldObject* object) {
    // The looted ship only holds alongside its partner and gets no battle tick of its own.
    KeepAlongsidePartner(Ship_From(object));
    return true;
}

bool Combat_GrappledMode(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (gSceneMode == 1 || gSceneMode == 2) Ship_Release(ship);
    if (gSceneMode != 3) return true;
    if (!PartnerAlive(ship)) {
        Ship_Release(ship);
        Ship_TickInBattle(ship);
        return true;
    }
    ShipObject* partner = ship->partner;
    Ship_KeepAlongside(ship, partner);
    // The countdown drops each grappled tick; a ship that is not a rowing boat breaks free once it
    // goes below 0.
    --ship->grappleCountdown;
    // A rowing boat is released at once. An empty one is then taken back into a sailing partner,
    // or given a grappled order if its partner is also a rowing boat.
    if (Ship_IsRowingBoat(ship)) {
        // The partner is kept from before the release, which clears the link.
        Ship_Release(ship);
        if (ship->sailors + ship->gunners + ship->troops == 0) {
            if (!Ship_IsRowingBoat(partner)) {
                // The mode returns false after handing the boat to Ship_RecoverRowingBoat.
                Ship_RecoverRowingBoat(partner, ship);
                return false;
            }
            Order_Push(ship, kOrderDeleteWhenDone, 1, Order_Grappled, ORDER_GRAPPLED_BOAT);
        }
    } else if (ship->grappleCountdown < 0) {
        Ship_Release(ship);
    } else if (Ship_PhaseDue(ship, 127) &&
               Math_PercentChance(gTuning.grappleFreeChance[std::min<size_t>(ship->sailLimit, 5)])) {
        Ship_Release(ship);
    }
    // Released or not, the ship still gets this tick's battle update.
    Ship_TickInBattle(ship);
    return true;
}

bool Combat_BoardingMode(WorldObject* object) { return PartnerMode(object, Combat_BoardingStep); }
bool Combat_BoardedMode(WorldObject* object) { return PartnerMode(object, Combat_BoardedStep); }
bool Combat_LootingMode(WorldObject* object) { return PartnerMode(object, Combat_LootingStep); }
