/*
 * Turns a firing order into shots and folds damage into a ship's totals. Combat_FireGuns walks the
 * gun decks; each deck that is sound, loaded, manned and has powder either fires shells at a world
 * point or finds a target through its arc window and the radar. In the second case it launches a
 * cannonball whose strength is scaled by range band, wind and officers' skill. The muskets then
 * fire on their own reload. Combat_UpdateDamage drops ruined decks with their guns and gunners,
 * recomputes rigging, hull and overall condition, may shorten the sinking countdown through
 * Combat_StartSinking, and strikes a ship with nobody left aboard.
 */
#include "ships/combat_gunnery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/video/advisor.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/message_ticker.h"
#include "runtime/tuning.h"
#include "ships/cannonballs.h"
#include "ships/combat_seams.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_radar.h"
#include "ships/ship_stores.h"
#include "ships/striking.h"
#include "ships/unit_shells.h"

namespace {
// The value Math_RangeBearingTest gives when the point lies outside the range or the arc window.
constexpr int32_t kMiss = 0x7FFFFFFF;
// Zone bits that make the decks aim at a named target; a targeted order with none of them set
// fires no cannon, only muskets.
constexpr uint32_t kAimBits = 0x2a;
constexpr int32_t kMaxI32 = std::numeric_limits<int32_t>::max();

struct Skills {
    int32_t cannon;
    int32_t musket;
};

// The order as it passes from deck to deck: the target (null fires at will, or at point with
// kFireAtPoint), the point, and the zone mask that AimAt and ShotStrength add shot bits to.
struct Aim {
    ShipObject* target;
    MathPoint point;
    uint32_t mask;
};

struct Shot {
    ShipObject* target;
    int32_t distance;
    uint8_t bearing;
};

int32_t SaturateGunnery(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), kMaxI32));
}

// Row of the per-shot-type tables; shot types above 3, such as musket and blast, share row 3.
size_t ShotRow(const ShipObject* ship) { return std::min<size_t>(ship->shotType, 3); }

// Officers' skill sums without the captain's own share.
Skills OfficerSkills(ShipObject* ship) {
    Skills skills{Ship_SumOfficerSkill2(ship), Ship_SumOfficerSkill3(ship)};
    // Without a captain the two sums stand whole.
    if (WorldObject* captain = Ship_FindCaptain(ship)) {
        const LandUnit* unit = Land_AsUnit(captain);
        skills.cannon -= unit->skills[1];
        skills.musket -= unit->skills[2];
    }
    return skills;
}

void ReportNoMunitions(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // The flag is never cleared here, so each ship tells the player only once.
    if (object->side != kSidePlayer || (object->flags & OF_NO_MUNITIONS_REPORTED)) return;
    object->flags |= OF_NO_MUNITIONS_REPORTED;
    Advisor_RequestClip("gfx/ad/sm/smnoammo.smk", false, false, nullptr, 0);
}

MathPoint FiringPoint(const ShipObject* ship, size_t deck) {
    const WorldObject& h = ship->header;
    const HullOutline& hull = ship->hull;
    // Half the offset from the ship's centre to the stern centre gives the fore-aft step, and half
    // the port-to-starboard stern width gives the side step.
    const int32_t ax = (hull.sternCentre.x - h.x) / 2;
    const int32_t ay = (hull.sternCentre.y - h.y) / 2;
    const int32_t sx = (hull.starboardStern.x - hull.portStern.x) / 2;
    const int32_t sy = (hull.starboardStern.y - hull.portStern.y) / 2;
    // Even decks lie to starboard, odd to port; deck / 2 picks aft, amidships or forward. For
    // example, deck 3 sits at port amidships, and deck 4 at starboard forward.
    const int32_t side = deck % 2 == 0 ? 1 : -1;
    const int32_t along = 1 - static_cast<int32_t>(deck / 2);  // aft +A, amidships 0, forward -A
    return {h.x + side * sx + along * ax, h.y + side * sy + along * ay};
}

uint8_t ArcStart(const ShipObject* ship, size_t deck) {
    const uint8_t h = ship->header.heading;
    // The windows have width fireArcB and mirror each other about the heading: even decks open at
    // heading + fireArcA, odd decks end at heading - fireArcA.
    if (deck % 2 == 0) return static_cast<uint8_t>(h + gTuning.fireArcA);
    return static_cast<uint8_t>(h - gTuning.fireArcA - gTuning.fireArcB);
}

bool RadarHolds(const ShipObject* ship, uint8_t bearing, const ShipObject* target) {
    // The radar slot at the found bearing must hold this very target, so a ship that holds that
    // bearing instead blocks the shot. Without a radar nothing is in line of fire.
    return ship->radar && ship->radar->slots[bearing].ship == target;
}

// The test a deck or the muskets make toward a ship: within range and window, nobody in between.
bool LineOfFire(const ShipObject* ship, MathPoint from, int32_t range, uint8_t start, uint32_t width,
                ShipObject* target, Shot* shot) {
    uint8_t bearing = 0;
    const int32_t distance =
        Math_RangeBearingTest(from, range, start, width, {target->header.x, target->header.y}, &bearing);
    if (distance == kMiss || !RadarHolds(ship, bearing, target)) return false;
    *shot = {target, distance, bearing};
    return true;
}

bool Enemy(const ShipObject* ship, const ShipObject* other) {
    if (!other || other->header.side == ship->header.side || (other->header.flags & OF_DESTROYED)) return false;
    // A player's ship also fires on struck ships; other sides leave them alone.
    return ship->header.side == kSidePlayer || !(other->header.flags & OF_STRUCK);
}

// The nearest enemy contact that passes the test, never the partner.
template <typename Test>
bool NearestEnemy(ShipObject* ship, Test test, Shot* best) {
    bool found = false;
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        ShipObject* other = ship->contacts[i];
        Shot shot{};
        if (!Enemy(ship, other) || other == ship->partner || !test(other, &shot)) continue;
        // On equal distances the contact met first is kept.
        if (!found || shot.distance < best->distance) *best = shot;
        found = true;
    }
    return found;
}

// Where the decks aim at a given target: false when it shows its bow or stern.
bool AimAt(const ShipObject* ship, ShipObject* target, Aim* aim) {
    const uint8_t bearing = Math_HeadingTo(target->header.x, target->header.y, ship->header.x, ship->header.y);
    // d is the angle between the two ships' relative bearing and the target's heading. With a
    // fireAngleLimit of 16, d = 64 sets the side bit and d = 192 aims without it, while d = 5 or d
    // = 130 lies within the limit of bow or stern and refuses.
    const uint8_t d = static_cast<uint8_t>(bearing - target->header.heading);
    const uint32_t limit = gTuning.fireAngleLimit;
    aim->point = {target->header.x, target->header.y};
    if (d >= limit && d <= 128 - limit) {
        aim->mask |= kShotSideBit;
        return true;
    }
    return d >= 128 + limit && d <= 256 - limit;
}

// The product is taken in 64 bits before dividing, then saturated to i32.
int32_t Percent(int64_t value, uint32_t percent) { return SaturateGunnery(value * percent / 100); }

int32_t ShotStrength(const ShipObject* ship, const GunDeck& deck, const Shot& shot, int32_t cannonSkill,
                     uint32_t* mask) {
    // Bands 0, 1 and 2 are near, mid and far; only the near band marks the mask.
    size_t band = 2;
    if (shot.distance <= gTuning.gunRangeNear) {
        band = 0;
        *mask |= kShotNearBit;
    } else if (shot.distance <= gTuning.gunRangeMid) {
        band = 1;
    }
    // Three successive percentages: range band by shot row, then wind, then skill. For example, a
    // fire power of 40 at 75 % gives 30, at 50 % wind gives 15, and at a 100 % rating stays 15.
    int32_t v = Percent(deck.firePower, gTuning.rangePercent[ShotRow(ship)][band]);
    // The wind row is the wind strength / 16, clamped to the table's last row; the column is the
    // shot bearing's sector relative to the wind direction.
    const size_t windRow = std::min<size_t>(ship->windStrength / 16, gTuning.firePercentTable.size() - 1);
    const int32_t sector = Math_AngleToSector(static_cast<uint8_t>(shot.bearing - ship->windDirection), 4);
    v = Percent(v, gTuning.firePercentTable[windRow][static_cast<size_t>(sector)]);
    return Percent(v, Ship_RatingPercent(cannonSkill));
}

void PlayGunSound(const ShipObject* ship, int32_t guns) {
    // Sound group 7 or 8 for a single gun, 9 for two to five guns, and 10 for more.
    int32_t group = 10;
    if (guns == 1) {
        group = 7 + Rand_Next() % 2;
    } else if (guns <= 5) {
        group = 9;
    }
    Snd_PlayEffectOnObject(gBattleSounds, group, ship, false, 255, false);
}

// What every firing deck does after its shot: smoke, powder, the counter and the sound.
void AfterDeckFired(ShipObject* ship, MathPoint from, uint8_t bearing, int32_t guns, int32_t powder) {
    Fx_SpawnCannonSmoke(from.x, from.y, gTuning.gunHeight[ship->shipClass % 8], bearing);
    // The powder is spent whether or not a ball object was obtained.
    Ship_RemoveMunitions(ship, powder);
    ship->ticksSinceFiring = 0;
    PlayGunSound(ship, guns);
}

int32_t ShellReloadTime(uint8_t gunnersPerGun) {
    // Up to the standard crew per gun this is the deck reload time. Above it, each extra man up to
    // 6 halves the base time; with a standard of 4 and 6 men, the time is base >> 2.
    const int32_t standard = gTuning.gunnersPerGun;
    if (gunnersPerGun <= standard) return Combat_DeckReloadTime(gunnersPerGun);
    const int32_t shift = std::max(0, std::min<int32_t>(gunnersPerGun, 6) - standard);
    return gTuning.baseReloadTime >> shift;
}

bool FireDeckAtPoint(ShipObject* ship, size_t index, MathPoint point, int32_t powder) {
    GunDeck& deck = ship->decks[index];
    const MathPoint from = FiringPoint(ship, index);
    uint8_t bearing = 0;
    // Firing at a point reaches twice the gun range and needs no radar or target.
    if (Math_RangeBearingTest(from, SaturateGunnery(int64_t{2} * gTuning.gunRangeMax), ArcStart(ship, index),
                              gTuning.fireArcB, point, &bearing) == kMiss) {
        return false;
    }
    const int32_t height = gTuning.gunHeight[ship->shipClass % 8];
    // One shell per gun on the deck, whatever the number of gunners; sound and smoke go by the
    // manned guns.
    for (int32_t gun = 0; gun < deck.guns; ++gun) {
        Unit_FireShell(Ship_Object(ship), from.x, from.y, point.x, point.y, height);
    }
    deck.reloadCountdown = ShellReloadTime(deck.gunnersPerGun);
    AfterDeckFired(ship, from, bearing, std::min<int32_t>(deck.guns, deck.gunners), powder);
    return true;
}

bool FireDeckAtShip(ShipObject* ship, size_t index, Aim& aim, const Skills& skills, int32_t powder) {
    GunDeck& deck = ship->decks[index];
    const MathPoint from = FiringPoint(ship, index);
    const uint8_t start = ArcStart(ship, index);
    auto test = [&](ShipObject* other, Shot* shot) {
        return LineOfFire(ship, from, gTuning.gunRangeMax, start, gTuning.fireArcB, other, shot);
    };
    Shot shot{};
    // A named target is tested only in this deck's window; without one, the nearest enemy in the
    // window is chosen.
    if (aim.target ? !test(aim.target, &shot) : !NearestEnemy(ship, test, &shot)) return false;
    const int32_t strength = ShotStrength(ship, deck, shot, skills.cannon, &aim.mask);
    deck.reloadCountdown = Combat_DeckReloadTime(deck.gunnersPerGun);
    // A rowing boat is hit in every zone, whatever the order's zones.
    const uint32_t mask = Ship_IsRowingBoat(shot.target) ? kZoneAll : aim.mask;
    // Without a free object the ball is lost, but the deck has already begun reloading and still
    // spends its powder.
    if (Cannonball* ball =
            Combat_FireCannonball(shot.target, {from.x, from.y, gTuning.gunHeight[ship->shipClass % 8]}, mask)) {
        ball->shotType = ship->shotType;
        ball->strength = strength;
        ball->deckFirePower = deck.firePower;
        ball->shooterSide = ship->header.side;
    }
    // Both shot bits are cleared once the ball is made; ShotStrength sets the near bit again for
    // each deck.
    aim.mask &= ~(kShotSideBit | kShotNearBit);
    AfterDeckFired(ship, from, shot.bearing, std::min<int32_t>(deck.guns, deck.gunners), powder);
    return true;
}

// The aim arrives by value, so mask changes made by the decks last only for this firing.
bool FireCannon(ShipObject* ship, Aim aim, const Skills& skills) {
    bool fired = false;
    for (size_t index = 0; index < ship->decks.size(); ++index) {
        const GunDeck& deck = ship->decks[index];
        const int32_t n = std::min<int32_t>(deck.guns, deck.gunners);
        // A deck at or below deckLimit, still reloading, or without a manned gun is skipped
        // silently.
        if (deck.condition <= gTuning.deckLimit || deck.reloadCountdown != 0 || n <= 0) continue;
        // Powder is the shot row's table value times the manned guns. A deck short of powder is
        // reported and skipped, and a later deck with fewer manned guns may still fire.
        const int32_t powder = SaturateGunnery(int64_t{gTuning.powderPercent[ShotRow(ship)]} * n);
        if (ship->munitions < powder) {
            ReportNoMunitions(ship);
            continue;
        }
        // The deck fires at the point only when the order names no target and the mask is exactly
        // kFireAtPoint.
        const bool atPoint = !aim.target && aim.mask == kFireAtPoint;
        if (atPoint ? FireDeckAtPoint(ship, index, aim.point, powder)
                    : FireDeckAtShip(ship, index, aim, skills, powder)) {
            fired = true;
        }
    }
    return fired;
}

bool MusketTarget(ShipObject* ship, ShipObject* target, Shot* shot) {
    const MathPoint from{ship->header.x, ship->header.y};
    const uint8_t h = ship->header.heading;
    // Each window is 64 wide at half the gun range: the starboard window spans heading + 32 to +
    // 96, and the port window spans heading - 96 to - 32.
    const uint8_t starboard = static_cast<uint8_t>(h + 32);
    const uint8_t port = static_cast<uint8_t>(h - 96);
    auto window = [&](uint8_t start) {
        return [&, start](ShipObject* other, Shot* found) {
            return LineOfFire(ship, from, gTuning.gunRangeNear, start, 64, other, found);
        };
    };
    // Starboard is tried first; port only when starboard finds nothing.
    if (target) return window(starboard)(target, shot) || window(port)(target, shot);
    return NearestEnemy(ship, window(starboard), shot) || NearestEnemy(ship, window(port), shot);
}

bool FireMuskets(ShipObject* ship, ShipObject* target, int32_t musketSkill) {
    if (ship->musketReload != 0 || Ship_IsRowingBoat(ship)) return false;
    int32_t m = std::min(ship->troops, ship->muskets);
    if (m <= 0 || ship->munitions <= 0) return false;
    // When munitions run out, the volley shrinks to what is left and the player is told.
    if (m >= ship->munitions) {
        m = ship->munitions;
        ReportNoMunitions(ship);
    }
    Shot shot{};
    if (!MusketTarget(ship, target, &shot)) return false;
    // Strength is two per musket scaled by the musket skill rating; for example, 10 muskets at a
    // 50 % rating give 10.
    const int32_t strength = Percent(int64_t{2} * m, Ship_RatingPercent(musketSkill));
    ship->musketReload = gTuning.baseReloadTime / 2;
    if (Cannonball* ball = Combat_FireCannonball(shot.target, {ship->header.x, ship->header.y, 0}, kZoneAll)) {
        ball->shotType = SHOT_MUSKET;
        ball->strength = strength;
        ball->deckFirePower = SaturateGunnery(int64_t{2} * m);
        ball->shooterSide = ship->header.side;
    }
    Ship_RemoveMunitions(ship, m);
    ship->ticksSinceFiring = 0;
    // One sound per four muskets plus one, so 10 muskets play 3 of effects 4 to 6.
    for (int32_t i = 0; i < m / 4 + 1; ++i)
        Snd_PlayEffectOnObject(gBattleSounds, 4 + Rand_Next() % 3, ship, false, 255, false);
    return true;
}

// The deck keeps its condition; only guns, gunners and their weight leave the ship's totals and
// the deck.
void LoseDeck(ShipObject* ship, GunDeck& deck) {
    ship->guns -= deck.guns;
    ship->gunners -= deck.gunners;
    ship->menAboard -= deck.gunners;
    ship->load -= SaturateGunnery(int64_t{deck.guns} * gTuning.gunWeight + int64_t{deck.gunners} * gTuning.manWeight);
    deck.guns = 0;
    deck.gunners = 0;
    deck.gunnersPerGun = 0;
    deck.firePower = 0;
}

uint8_t RiggingCondition(const ShipObject* ship) {
    const auto& m = ship->masts;
    // The average covers the masts the class carries: three masts average all three, two masts use
    // 1 and 2, and a single mast is mast 1.
    switch (gTuning.mastCount[ship->shipClass]) {
        case 3: return static_cast<uint8_t>((m[0].condition + m[1].condition + m[2].condition) / 3);
        case 2: return static_cast<uint8_t>((m[1].condition + m[2].condition) / 2);
        default: return m[1].condition;
    }
}

uint32_t SinkingCountdownFor(const ShipObject* ship, uint32_t lost) {
    // Rows follow the sail limit clamped to 3, and columns the number of lost decks clamped to the
    // table's width; sloops have a table of their own.
    const size_t row = std::min<size_t>(ship->sailLimit, 3);
    if (ship->shipClass == CLASS_SLOOP) {
        const auto& table = gTuning.sloopSinkingCountdowns[row];
        return static_cast<uint32_t>(table[std::min<size_t>(lost, table.size() - 1)]);
    }
    const auto& table = gTuning.sinkingCountdowns[ship->shipClass][row];
    return static_cast<uint32_t>(table[std::min<size_t>(lost, table.size() - 1)]);
}

void UpdateSailingDamage(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    const size_t cls = ship->shipClass;
    ship->riggingCondition = RiggingCondition(ship);
    const bool sloop = cls == CLASS_SLOOP;
    const size_t deckCount = std::min<size_t>(gTuning.gunDeckCount[cls], ship->decks.size());
    int32_t sum = 0;
    uint32_t lost = 0;
    for (size_t i = 0; i < ship->decks.size(); ++i) {
        // A sloop counts every deck except 2 and 3; other classes count their first gunDeckCount
        // decks.
        if (sloop ? (i == 2 || i == 3) : i >= deckCount) continue;
        GunDeck& deck = ship->decks[i];
        sum += deck.condition;
        // A deck already emptied is counted as lost again on every call, so lost is the number of
        // ruined decks, not only new ones.
        if (deck.condition <= gTuning.deckLimit) {
            LoseDeck(ship, deck);
            ++lost;
        } else {
            Ship_RecomputeDeck(deck);
        }
    }
    // The clip plays only while the ship is not yet marked sinking.
    if (lost > 0 && !(object->flags & OF_SINKING)) {
        Advisor_RequestClip(object->side == kSidePlayer ? "gfx/ad/sm/smsink.smk" : "gfx/ad/sm/smdown.smk", false, false,
                            nullptr, 0);
    }
    // The countdown is offered even when nothing was lost; Combat_StartSinking ignores any value
    // not below the current one.
    Combat_StartSinking(ship, SinkingCountdownFor(ship, lost));
    const uint8_t before = ship->condition;
    // The hull is the counted decks' mean condition, and the overall condition is the mean of
    // rigging and hull.
    ship->hullCondition = static_cast<uint8_t>(sum / gTuning.gunDeckCount[cls]);
    ship->condition = static_cast<uint8_t>((ship->riggingCondition + ship->hullCondition) / 2);
    // The clip plays once, on the update that takes a player's ship from above 32 to 32 or below.
    if (object->side == kSidePlayer && before > 32 && ship->condition <= 32) {
        Advisor_RequestClip("gfx/ad/sm/blow.smk", false, false, nullptr, 0);
    }
}
}  // namespace

// Each man short of the standard doubles the base time, while any man above it halves it. For
// example, with a standard of 4, 2 men give base << 2, and 5 men give base >> 1.
int32_t Combat_DeckReloadTime(uint8_t gunnersPerGun) {
    const int32_t base = gTuning.baseReloadTime;
    const int32_t standard = gTuning.gunnersPerGun;
    if (gunnersPerGun > standard) return base >> 1;
    if (gunnersPerGun == standard) return base;
    const int32_t shift = standard - gunnersPerGun;
    // Shifts of 31 or more go straight to the i32 maximum, which keeps the 64-bit shift below from
    // overflowing.
    if (shift >= 31) return base == 0 ? 0 : kMaxI32;
    return SaturateGunnery(int64_t{base} << shift);
}

bool Combat_FireGuns(WorldObject* object, WorldObject* targetObject, int32_t mask, int32_t x, int32_t y) {
    ShipObject* ship = Ship_From(object);
    ShipObject* target = targetObject && targetObject->type == OBJ_SHIP ? Ship_From(targetObject) : nullptr;
    // Firing happens only in scene mode 3 and with a radar, which every line-of-fire test reads.
    if (gSceneMode != 3 || !ship->radar) return false;
    if (target && target == ship->partner) return false;
    const Skills skills = OfficerSkills(ship);
    bool fired = false;
    if (object->flags & OF_GUNS_FREE) {
        Aim aim{target, {x, y}, static_cast<uint32_t>(mask)};
        // Without a target the cannon fire at will or at point; a target needs an aim bit and a
        // broadside view.
        const bool aimed = !target || ((aim.mask & kAimBits) && AimAt(ship, target, &aim));
        if (aimed) fired = FireCannon(ship, aim, skills);
    }
    // Muskets fire even when the guns are not free.
    if (FireMuskets(ship, target, skills.musket)) fired = true;
    return fired;
}

void Combat_UpdateDamage(ShipObject* ship) {
    if (Ship_IsRowingBoat(ship)) {
        ship->condition = ship->hullCondition;
        // A rowing boat's condition is its hull alone; a damaged boat starts a 150 countdown, and
        // kNoSinking leaves things as they are.
        Combat_StartSinking(ship, ship->hullCondition < 100 ? 150 : kNoSinking);
    } else if (ship->shipClass < kSailingClassCount) {
        UpdateSailingDamage(ship);
    }
    // The ship strikes only when sailors, troops, gunners and officers are all gone.
    if (ship->sailors <= 0 && ship->troops <= 0 && ship->gunners <= 0 && ship->officers <= 0) Combat_Strike(ship);
}

void Combat_StartSinking(ShipObject* ship, uint32_t countdown) {
    // The current countdown is compared unsigned, so only a strictly shorter countdown takes
    // effect.
    if (countdown >= static_cast<uint32_t>(ship->sinkingCountdown)) return;
    WorldObject* object = Ship_Object(ship);
    ship->sinkingCountdown = static_cast<int32_t>(countdown);
    // Once marked, the ship's countdown can still shorten, but the ticker line, status and flag
    // are set only the first time.
    if (object->flags & OF_SINKING) return;
    char text[96];
    // The name is read up to its array size, so a name filling the array needs no terminator;
    // snprintf cuts the line to 95 characters.
    const int length = static_cast<int>(strnlen(ship->name.data(), ship->name.size()));
    std::snprintf(text, sizeof text, "%.*s coule.", length, ship->name.data());
    Screen_TickerAdd(text, object);
    ship->statusText = 19;
    object->flags |= OF_SINKING;
}
