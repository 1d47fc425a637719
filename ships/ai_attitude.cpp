/*
 * Works out how a computer fleet's leader regards the player. Recognition odds start from the
 * square root of fame. They then take the captain's second skill, the pirate-hunter tuning bonus
 * or a letter-of-marque effect, and a bonus for flying no flag, and are clamped to 5..95.
 * Ai_IsRecognised rolls against those odds until Ai_DecideAttitude freezes the outcome in the
 * recognition byte and the AI flags. A recognised fleet takes its home attitude; otherwise the
 * attitude comes from the flag the player flies. Enemy choice and fighter counts walk the leader's
 * contacts and the fleet ring.
 */
#include "ships/ai_attitude.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kMostRecognition = 255;
constexpr int32_t kLetterBonus = 25;
constexpr int32_t kNoFlagBonus = 20;
constexpr int32_t kLowestChance = 5;
constexpr int32_t kHighestChance = 95;
constexpr uint8_t kNoFlag = kNationLocal;
// A relation naming no nation counts as neither hostile nor wary.
constexpr uint8_t kNeutralRelation = 3;

// Recognition adds up in a byte that stops at 255 rather than wrapping to a few percent.
int32_t AddRecognition(int32_t p, int32_t addition) { return std::clamp(p + addition, 0, kMostRecognition); }

int32_t FameRecognition() {
    // Fame 400 gives 20. Fame of 65,025 or more reaches the cap of 255.
    const auto root = static_cast<int32_t>(std::sqrt(static_cast<double>(gCampaign.fame)));
    return std::min(root, kMostRecognition);
}

int32_t CaptainSkill2(WorldObject* captain) {
    // Only a captain that is a land unit contributes its skills[1].
    return captain->type == OBJ_LAND_UNIT ? Land_AsUnit(captain)->skills[1] : 0;
}

int32_t RecognitionOdds(const ShipObject* leader, WorldObject* captain) {
    if (!captain) return 0;
    int32_t p = FameRecognition();
    // Guard fleets ignore the captain's skill.
    if (leader->fleetType != FLEET_GUARD) p = AddRecognition(p, CaptainSkill2(captain));
    const uint8_t flown = gCampaign.nation;
    if (leader->fleetType == FLEET_PIRATEHUNTER) {
        // The tuning byte is read as signed, so values above 127 lower the odds.
        p = AddRecognition(p, static_cast<int8_t>(gTuning.recognitionBonus));
    } else if (Camp_HasLetterOfMarque(flown)) {
        // With a letter for the flown nation, a fleet of that same side gets 255, which the final
        // clamp turns into 95. Any other fleet gets +25. Example: fame 400 (20) plus skill 30 plus
        // the letter gives 75.
        p = leader->header.side == flown ? kMostRecognition : AddRecognition(p, kLetterBonus);
    }
    if (flown == kNoFlag) p = AddRecognition(p, kNoFlagBonus);
    // A missing captain is the only way to get 0. Every other result lands in the 5..95 band.
    return std::clamp(p, kLowestChance, kHighestChance);
}

bool IsNation(uint32_t nation) { return nation < kNationCount; }

// The attitude of a fleet that has not recognised the player, from the flag he flies; -1 when the
// fleet's side names no nation.
int32_t UnrecognisedAttitude(const ShipObject* leader) {
    const uint8_t side = leader->header.side;
    const uint8_t flown = gCampaign.nation;
    // The side check comes first. A fleet whose side equals the flown flag gets the own-flag
    // attitude even when that flag is the no-flag value.
    if (side == flown) return gTuning.attitudeOwnFlag;
    if (flown == kNoFlag) return gTuning.attitudeNoFlag;
    if (!IsNation(side) || !IsNation(flown)) return -1;
    // The relations table is indexed by the fleet's side, then the flown flag.
    return gNationRelations[side][flown];
}

bool InPort(const WorldObject* object) { return object && (object->flags & OF_IN_PORT); }

uint8_t Relation(uint8_t row, uint8_t column) {
    return (IsNation(row) && IsNation(column)) ? gNationRelations[row][column] : kNeutralRelation;
}

bool QualifiesAsEnemy(const ShipObject* leader, const ShipObject* other) {
    const uint8_t side = other->header.side;
    const uint8_t own = leader->header.side;
    // A non-zero hostile mask replaces relations entirely. Bit n marks nation n, but the fleet's
    // own side and non-nation sides never qualify.
    if (leader->hostileNations != 0) return side != own && IsNation(side) && (leader->hostileNations >> side) & 1;
    // Between computer fleets, a relation of 0 or 1 makes an enemy. Non-nation sides read as 3 and
    // never qualify.
    if (side != kSidePlayer) return Relation(side, own) < 2;
    // Against the player, guards treat relations up to 2 as hostile and others up to 1. Failing
    // that, a fleet that has recognised him compares its own attitude with the same bound.
    const int32_t bound = leader->fleetType == FLEET_GUARD ? 2 : 1;
    if (Relation(gCampaign.nation, own) <= bound) return true;
    return (leader->aiFlags & AIF_RECOGNISED) && leader->attitude <= bound;
}
}  // namespace

bool Ai_IsRecognised(ShipObject* leader) {
    if (leader->aiFlags & AIF_RECOGNISED) return true;
    // Once decided, the stored byte answers. Before that, each call rolls anew.
    if (leader->aiFlags & AIF_ATTITUDE_DECIDED) return leader->recognition != 0;
    if (!Ship_FindCaptain(leader)) return false;
    // A pirate-side fleet recognises the player whenever it has a captain.
    if (leader->header.side == kNationPirate) return true;
    return Math_PercentChance(Ai_RecognitionChance(leader));
}

int32_t Ai_RecognitionChance(ShipObject* leader) { return RecognitionOdds(leader, Ship_FindCaptain(leader)); }

void Ai_UpdateAttitude(ShipObject* leader) {
    if (leader->aiFlags & AIF_RECOGNISED) {
        leader->attitude = leader->homeAttitude;
        return;
    }
    const int32_t attitude = UnrecognisedAttitude(leader);
    if (attitude >= 0) leader->attitude = static_cast<uint8_t>(attitude);
}

bool Ai_DecideAttitude(ShipObject* ship) {
    // No decision is made while the player's flagship or this ship is in port. The ship stays
    // undecided and can decide at a later meeting.
    if (!ship || InPort(Camp_LiveFlagship()) || InPort(&ship->header)) return false;
    if (ship->aiFlags & AIF_ATTITUDE_DECIDED) return false;
    const bool recognised = Ai_IsRecognised(ship);
    const int32_t attitude = recognised ? ship->homeAttitude : UnrecognisedAttitude(ship);
    switch (ship->fleetType) {
        case FLEET_TRADE:
        case FLEET_CONTROLLED:
            // Traders and controlled fleets are frozen as decided-hostile with recognition
            // cleared, yet the function returns false.
            ship->recognition = 0;
            ship->aiFlags |= AIF_ATTITUDE_DECIDED | AIF_DECIDED_HOSTILE;
            return false;
        case FLEET_GUARD:
        case FLEET_PIRATEHUNTER:
            // A guard or hunter at attitude 0 or 1 is frozen hostile and returns true. A -1 from a
            // non-nation side falls through to the ordinary freeze.
            if (attitude >= 0 && attitude <= 1) {
                ship->recognition = recognised ? 1 : 0;
                ship->aiFlags |= AIF_ATTITUDE_DECIDED | AIF_DECIDED_HOSTILE;
                return true;
            }
            break;
        default: break;
    }
    ship->recognition = recognised ? 1 : 0;
    ship->aiFlags |= AIF_ATTITUDE_DECIDED;
    return false;
}

ShipObject* Ai_ChooseEnemyFleet(ShipObject* leader) {
    ShipObject* nearest = nullptr;
    int32_t best = 0;
    // The walk never passes the end of the contacts array, whatever contactCount holds.
    const size_t count = std::min<size_t>(leader->contactCount, leader->contacts.size());
    for (size_t i = 0; i < count; ++i) {
        ShipObject* other = leader->contacts[i];
        if (!other || other == leader) continue;
        const uint32_t flags = other->header.flags;
        if (!(flags & OF_FLEET_LEADER) || (flags & OF_DESTROYED) || !QualifiesAsEnemy(leader, other)) continue;
        const int32_t d = Math_ApproxDistance(leader->header.x, leader->header.y, other->header.x, other->header.y);
        // The strict comparison keeps the first of equally distant leaders.
        if (!nearest || d < best) {
            nearest = other;
            best = d;
        }
    }
    return nearest;
}

bool Ai_CanFight(const ShipObject* ship) {
    if (ship->guns <= 0 || ship->gunners < ship->guns) return false;
    // The product is taken in 64 bits. For example, 10 guns at 5 munitions per gun need more than
    // 200 munitions.
    const int64_t needed = static_cast<int64_t>(ship->guns) * gTuning.munitionsPerGun * 4;
    return ship->munitions > needed;
}

int32_t Ai_CountFighters(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    if (!leader) return 0;
    int32_t count = 0;
    ShipObject* member = leader;
    // This walks memberCount ships along nextInFleet from the leader and stops early at a null
    // link.
    for (int32_t i = 0; i < leader->memberCount && member; ++i, member = member->nextInFleet) {
        if (member->shipClass < CLASS_ROWING_BOAT && Ai_CanFight(member)) ++count;
    }
    return count;
}
