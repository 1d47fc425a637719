/*
 * Runs a boarding action between a ship and its partner: the captain rating, the boarding morale,
 * the men each round kills, and the start and end of the action. Combat_StartBoarding refreshes
 * both ships' morale, puts the attacker in Combat_BoardingMode and the partner in
 * Combat_BoardedMode. Each tick the attacker's step advances its action animation and, while that
 * shows fighting, loses troops to the partner's round on due phases. On its own due phases the
 * defender loses men to the attacker's round, and it strikes when emptied. Each round first
 * refreshes the rolling ship's captainRating and boardingMorale, so the two ships' values are
 * shared state that is rewritten throughout the action.
 */
#include "ships/boarding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/platform/backend.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "ships/fleet_totals.h"
#include "ships/grappling.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "ships/striking.h"
#include "ships/unit_popup.h"

namespace {
// The cargo slot whose amount MoraleBand reads as the player's rum.
constexpr uint8_t kBoardingRum = 1;
// First of eight hit sounds; FightSounds adds 0..7 to it.
constexpr int32_t kHitSoundGroup = 11;
// Band for a ship with no men or a value past every threshold; it indexes boardingMoraleBonus
// unchecked.
constexpr size_t kTopMoraleBand = 8;

bool IsPlayers(const ShipObject* ship) { return ship->header.side == kSidePlayer; }

// Null when the ship has no captain object.
const LandUnit* Captain(ShipObject* ship) {
    WorldObject* captain = Ship_FindCaptain(ship);
    return captain ? Land_AsUnit(captain) : nullptr;
}

// A table entry with the index held inside the table.
template <typename Table>
int32_t Entry(const Table& table, int64_t index) {
    // Index -3 reads entry 0; index 50 on a 10-entry table reads entry 9.
    return table[static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(table.size()) - 1))];
}

// Counts as the rounds read them: none for a missing ship, never below 0.
int64_t Troops(const ShipObject* ship) { return ship ? std::max(ship->troops, 0) : 0; }

// Sailors and gunners, each floored at 0, are summed in 64 bits.
int64_t Crew(const ShipObject* ship) {
    return ship ? int64_t{std::max(ship->sailors, 0)} + std::max(ship->gunners, 0) : 0;
}

// The whole complement, crew and troops.
int64_t MenAboard(const ShipObject* ship) { return Crew(ship) + Troops(ship); }

// A rowing boat has no row of its own in the crew table: it reads the sloop's.
const std::array<uint8_t, 4>& CrewRow(const ShipObject* ship) { return gTuning.crewTable[Ship_ClassRow(ship)]; }

// When |a| > max/|b| the product would overflow, so it gives the largest value with the product's
// sign; 2^40 times 2^30 gives INT64_MAX.
int64_t Saturate(int64_t a, int64_t b) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (a != 0 && b != 0 && std::abs(a) > kMax / std::abs(b)) return (a < 0) == (b < 0) ? kMax : -kMax;
    return a * b;
}

// The player's rum per man decides the band, a computer ship's number of men; no men aboard is the
// top band whatever the ship, decided before any division.
size_t MoraleBand(const ShipObject* ship) {
    if (ship->menAboard <= 0) return kTopMoraleBand;
    // The player's value is rum per thousand men, so 50 rum for 200 men is 250; a computer ship of
    // 200 men gives 6.
    const float x = IsPlayers(ship) ? ship->cargo[kBoardingRum] / (static_cast<float>(ship->menAboard) * 0.001f)
                                    : static_cast<float>(ship->menAboard) * 0.03f;
    // The first threshold at or above the truncated value picks the band.
    for (size_t i = 0; i < gTuning.boardingMoraleBands.size(); ++i) {
        if (std::trunc(x) <= static_cast<float>(gTuning.boardingMoraleBands[i])) return i;
    }
    return kTopMoraleBand;
}

// A morale of 4 falls below 5 and gives 90 for an attacker, 100 for a defender; 20 or more gives
// 150 or 160.
int32_t MoralePercent(int64_t morale, bool defender) {
    struct Band {
        int64_t below;
        int32_t attacker;
        int32_t defender;
    };
    constexpr Band kBands[] = {{1, 40, 50}, {3, 60, 70}, {5, 90, 100}, {10, 100, 110}, {20, 130, 140}};
    for (const Band& band : kBands) {
        if (morale < band.below) return defender ? band.defender : band.attacker;
    }
    return defender ? 160 : 150;
}

// Morale from the odds: the defenders' whole crew against the attackers' troops.
int64_t OddsBonus(int64_t defenders, int64_t attackers) {
    // The whole-number ratio of the larger side to the smaller indexes the table: 90 defenders
    // against 30 attackers add entry 3, 30 against 90 subtract it. Equal numbers subtract entry 1,
    // and a zero on the smaller side gives 0 instead of dividing by zero.
    if (defenders > attackers) return attackers != 0 ? Entry(gTuning.boardingMoraleAdd, defenders / attackers) : 0;
    return defenders != 0 ? -Entry(gTuning.boardingMoraleAdd, attackers / defenders) : 0;
}

// The first crew-table threshold the troops fall below: with a row of 10, 20, 40, 25 troops give
// 2; at or above all three, 3.
int32_t CrewBracket(const ShipObject* ship) {
    const auto& row = CrewRow(ship);
    for (int32_t k = 0; k < 3; ++k) {
        if (ship->troops < row[static_cast<size_t>(k)]) return k;
    }
    return 3;
}

// A round's kills as a count of men to remove.
int32_t Kills(ShipObject* ship) {
    // Capped so that the removal call gets a nonnegative int.
    return static_cast<int32_t>(std::min<uint32_t>(Combat_BoardingRound(ship), INT32_MAX));
}

bool IsFighting(int32_t animation) { return animation == kActionPlayerFights || animation == kActionComputerFights; }

// True while the action animation still plays.
bool AnimPlaying(ShipObject* ship) { return Ship_ActionAnim(ship).flags & ANIM_PLAYER_PLAYING; }

void FightSounds(ShipObject* ship) {
    // One tick in four plays one of the first four sounds; on due phases another one-in-four
    // chance plays a hit sound.
    if ((Rand_Next() & 3) == 0) Snd_PlayEffectOnObject(gBattleSounds, Rand_Next() & 3, ship, false, 255, false);
    if (Ship_PhaseDue(ship, 3) && (Rand_Next() & 3) == 0) {
        Snd_PlayEffectOnObject(gBattleSounds, kHitSoundGroup + (Rand_Next() & 7), ship, false, 255, false);
    }
}

// Runs for the attacker, whose animations are named from the player's side.
void Fight(ShipObject* ship, ShipObject* partner) {
    const bool player = IsPlayers(ship);
    // A struck partner ends the fight: a player attacker shows won, a computer attacker shows the
    // player's loss.
    if (partner->header.flags & OF_STRUCK) {
        Ship_StartActionAnim(ship, player ? kActionPlayerWon : kActionPlayerLost);
        return;
    }
    FightSounds(ship);
    // On due phases the attacker loses the men its partner's round kills, which also refreshes the
    // partner's morale.
    if (Ship_PhaseDue(ship, 31)) Ship_RemoveTroops(ship, Kills(partner));
    // A player attacker without troops has lost; a computer one without troops is the player's
    // win.
    if (ship->troops <= 0) Ship_StartActionAnim(ship, player ? kActionPlayerLost : kActionPlayerWon);
}

}  // namespace

// Player: fame in thousands, plus entries for the bounty in thousands and the career in half-years
// once there is a bounty; fame 25,000, bounty 3,000 and 18 months read entry 3 of both tables.
// Computer: captain skills 3 and 4, plus 5 with an npcRole; no captain keeps the old rating.
void Ship_UpdateCaptainRating(ShipObject* ship) {
    if (IsPlayers(ship)) {
        int64_t rating = gCampaign.fame / 1000;
        if (gCampaign.bounty >= 1) {
            rating += Entry(gTuning.standingByBounty, gCampaign.bounty / 1000);
            rating += Entry(gTuning.standingByCareer, Camp_CareerMonths(gCampaign.startDate, gDate) / 6);
        }
        ship->captainRating = static_cast<int32_t>(rating);
        return;
    }
    const LandUnit* captain = Captain(ship);
    if (!captain) return;
    ship->captainRating = captain->skills[3] + captain->skills[4] + (ship->npcRole != 0 ? 5 : 0);
}

void Combat_UpdateBoardingMorale(ShipObject* ship) {
    Ship_UpdateCaptainRating(ship);
    const LandUnit* captain = Captain(ship);
    // Skill 4 adds to the rating again, so for a computer captain it counts twice.
    const int32_t morale = ship->captainRating + (captain ? captain->skills[4] : 0);
    ship->boardingMorale = morale + gTuning.boardingMoraleBonus[MoraleBand(ship)];
}

uint32_t Combat_BoardingRound(ShipObject* ship) {
    Combat_UpdateBoardingMorale(ship);
    const LandUnit* captain = Captain(ship);
    // Without a captain a round kills 1 or 2.
    if (!captain) return 1 + (Rand_Next() & 1);
    const ShipObject* partner = ship->partner;
    // The defender is the ship running the boarded mode.
    const bool defender = ship->header.update == Combat_BoardedMode;
    int64_t morale = ship->boardingMorale;
    if (defender) morale += Entry(gTuning.boardingRoundBonus, CrewBracket(ship));
    const ShipObject* defending = defender ? ship : partner;
    const ShipObject* attacking = defender ? partner : ship;
    // The odds are always the defender's whole complement against the attacker's troops, whichever
    // ship rolls; a missing partner counts as no men.
    morale += OddsBonus(MenAboard(defending), Troops(attacking));
    const int32_t g = Ship_SumOfficerSkill5(ship) - captain->skills[4];
    int64_t v = Troops(ship);
    // A defender's crew helps at one man in eight.
    if (defender) v += Crew(ship) / 8;
    v = Saturate(Saturate(v, 256), Ship_RatingPercent(g)) / 100;
    v = Saturate(v, MoralePercent(morale, defender)) / 100;
    // 100 attacking troops at 100 rating percent and 100 morale percent give 25,600 after both
    // scalings; with a low byte of 10 that is 10, plus 1 and 0 or 1: 11 or 12 kills.
    const int64_t kills = v / 256 / (gTuning.boardingRoundValue & 0xFF) + 1 + (Rand_Next() & 1);
    return static_cast<uint32_t>(std::min<int64_t>(kills, std::numeric_limits<uint32_t>::max()));
}

void Combat_StartBoarding(ShipObject* ship) {
    ShipObject* partner = ship->partner;
    // Without a partner the current order node is deleted and nothing starts.
    if (!partner) {
        // Without a partner there is nobody to board: the order that asked for it goes.
        if (ship->header.root.current) Behav_DeleteNode(ship->header.root.current);
        return;
    }
    // A partner of the same side or one already struck is refused; the player hears a beep.
    if (ship->header.side == partner->header.side || (partner->header.flags & OF_STRUCK)) {
        if (IsPlayers(ship)) Sys_Beep();
        return;
    }
    // A ship without troops cannot board; the player gets an advisor clip.
    if (ship->troops <= 0) {
        if (IsPlayers(ship)) Advisor_RequestClip("gfx/ad/cm/mswab.smk", false, false, nullptr, 0);
        return;
    }
    // Both morales are set before the modes switch, so the first rounds read current values.
    Combat_UpdateBoardingMorale(ship);
    Combat_UpdateBoardingMorale(partner);
    ship->header.update = Combat_BoardingMode;
    partner->header.update = Combat_BoardedMode;
    Ship_OpenPopup(ship, POPUP_BOARDING, 0);
    Battle_CloseUnitPopup(&partner->popup);
    // Idle first; the boarding step starts the fighting animation once idle has stopped playing.
    Ship_StartActionAnim(ship, kActionIdle);
    if (IsPlayers(ship)) {
        Fleet_RaiseAlarm(partner, 2, kSidePlayer);
        Advisor_RequestClip("gfx/ad/cm/mboard2.smk", false, false, nullptr, 0);
    }
    // A player ship being boarded gets its own clip.
    if (IsPlayers(partner)) Advisor_RequestClip("gfx/ad/cm/mboard4.smk", false, false, nullptr, 0);
}

void Combat_CallOffBoarding(ShipObject* ship) {
    ShipObject* partner = ship->partner;
    if (!partner) {
        // With no partner the ship is simply released.
        Ship_Release(ship);
        return;
    }
    // A struck partner goes to looting for a player attacker and is grappled again by a computer
    // one.
    if (partner->header.flags & OF_STRUCK) {
        if (IsPlayers(ship)) {
            ship->header.update = Combat_LootingMode;
            partner->header.update = Combat_BeingLootedMode;
            Ship_OpenPopup(ship, POPUP_STRUCK_OPTIONS, 0);
            Battle_CloseUnitPopup(&partner->popup);
        } else {
            Combat_Grapple(ship, partner, true);
        }
        return;
    }
    // Calling off a live fight costs the attacker one more round of the partner's kills.
    Ship_RemoveTroops(ship, Kills(partner));
    Combat_Grapple(ship, partner, true);
}

void Combat_BoardingStep(ShipObject* ship) {
    ShipObject* partner = ship->partner;
    if (!partner) return;
    Anim_Step(Ship_ActionAnim(ship));
    const int32_t animation = Ship_ActionAnimNumber(ship);
    if (IsFighting(animation)) {
        Fight(ship, partner);
    } else if (animation == kActionPlayerLost || animation == kActionPlayerWon) {
        // A won or lost animation plays out before the action is called off.
        if (!AnimPlaying(ship)) Combat_CallOffBoarding(ship);
    } else if (animation != kActionIdle || !AnimPlaying(ship)) {
        Ship_StartActionAnim(ship, IsPlayers(ship) ? kActionPlayerFights : kActionComputerFights);
    }
}

void Combat_BoardedStep(ShipObject* ship) {
    ShipObject* attacker = ship->partner;
    // Nothing for a struck ship or a missing attacker.
    if (!attacker || (ship->header.flags & OF_STRUCK)) return;
    // Rounds land only while the attacker's animation shows fighting and on this ship's due phase.
    if (!IsFighting(Ship_ActionAnimNumber(attacker)) || !Ship_PhaseDue(ship, 31)) return;
    const int64_t kills = Combat_BoardingRound(attacker);
    // Troops take half the kills, at most all of them; the rest come from the crew. With 11 kills
    // and 3 troops: 3 troops, then 4 gunners and 4 sailors. An odd rest spares one man.
    const int64_t troops = std::min(kills / 2, Troops(ship));
    Ship_RemoveTroops(ship, static_cast<int32_t>(troops));
    const int64_t rest = kills - troops;
    if (rest == 1) {
        // A single remaining kill takes one man from the larger of gunners and sailors.
        if (ship->gunners > ship->sailors) {
            Ship_RemoveGunners(ship, 1);
        } else if (ship->sailors > 0) {
            Ship_RemoveSailors(ship, 1);
        }
    } else {
        const auto half = static_cast<int32_t>(std::min<int64_t>(rest / 2, INT32_MAX));
        Ship_RemoveGunners(ship, half);
        Ship_RemoveSailors(ship, half);
    }
    // boardingMorale here is the value last set at the start or by the attacker's round on this
    // ship.
    if ((!IsPlayers(ship) && ship->boardingMorale < 3) || MenAboard(ship) == 0) Combat_Strike(ship);
}
