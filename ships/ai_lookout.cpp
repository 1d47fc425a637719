/*
 * Runs the contact ladder for a computer fleet's leader on each AI step. First comes contact with
 * the live player flagship: a sighting inside 10 miles, a loss beyond 15 miles, and a regain
 * inside 10 miles again. While contact holds and the fleet has not struck, each range band
 * triggers its stage. Each stage sets an aiFlags bit so that its clip is queued only once per
 * contact. Losing contact clears those bits, so the ladder replays after a regain. Groups are
 * formed once per contact outside port and regrouped by role inside one mile.
 */
#include "ships/ai_lookout.h"

#include <array>

#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/ai_attitude.h"
#include "ships/ai_codes.h"
#include "ships/combat_seams.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_type.h"
#include "ships/people_aboard.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
// Loss needs more than 15 miles but sighting and regain need under 10, so a fleet hovering near 10
// miles does not flip between sighted and lost.
constexpr int32_t kSightRange = 10 * kMile;
constexpr int32_t kLossRange = 15 * kMile;
constexpr int32_t kSizeRange = 8 * kMile;
constexpr int32_t kNationRange = 6 * kMile;
constexpr int32_t kTypeRange = 4 * kMile;
constexpr int32_t kCloseRange = 3 * kMile;
constexpr int32_t kRegroupRange = kMile;
constexpr uint32_t kReportReach = 655'360;
// AIF_SIGHTED is not among these bits. A regained contact therefore goes through the contact-lost
// branch of WatchContact and never replays the sighting clip.
constexpr uint32_t kLostClears = AIF_RECOGNISED | AIF_NATION_REPORTED | AIF_SIZE_REPORTED | AIF_GROUPS_FORMED |
                                 AIF_TYPE_REPORTED | AIF_WITHIN_3_MILES | AIF_PIRATE_FLAG_ALARM |
                                 AIF_BEEN_WITHIN_3_MILES | AIF_PIRATE_FLAG_REACTED | AIF_REGROUPED |
                                 AIF_STRUCK_AT_FLAG | AIF_ATTITUDE_DECIDED | AIF_DECIDED_HOSTILE;

// Indexed by nation. A null entry yields no clip, because Ai_ReportClip returns on a null path.
constexpr std::array<const char*, kNationCount> kNationClips = {
    "gfx/ad/cnk/cneng.smk",     "gfx/ad/cnk/cnfrench.smk",
    "gfx/ad/cnk/cnspan.smk",    "gfx/ad/cnk/cndutch.smk",
    "gfx/ad/cnk/cndanish.smk",  nullptr,
    "gfx/ad/cnk/cnpirates.smk", nullptr,
};

bool LookoutInPort(const WorldObject* object) { return (object->flags & OF_IN_PORT) != 0; }

// Calls fn on each ship of the leader's fleet, as many as it counts, stopping where the ring closes.
template <typename Fn>
void ForEachShip(ShipObject* leader, Fn fn) {
    ShipObject* member = leader;
    // Ends after memberCount ships, at a null link, or back at the leader, whichever comes first.
    // A memberCount of 0 visits no ship.
    for (int32_t i = 0; i < leader->memberCount && member; ++i, member = member->nextInFleet) {
        if (i > 0 && member == leader) break;
        fn(member);
    }
}

void Sight(ShipObject* leader) {
    leader->aiFlags |= AIF_SIGHTED;
    // Seeds the distance so that the first WatchClosing compares against the distance at sighting.
    leader->previousDistance = static_cast<uint32_t>(leader->distanceToPlayer);
    leader->sightingByte = 0;
    // The even chance is drawn only when the clip is asked for.
    if (gScreenId.load() != SCREEN_SAILING) return;
    Ai_ReportClip(leader, Rand_Next() % 2 == 0 ? "gfx/ad/cnk/cnahoy1.smk" : "gfx/ad/cnk/cnseen.smk", false);
}

bool FlagshipAttacks(const WorldObject* flagship, const ShipObject* leader) {
    const BehaviourNode* order = flagship->root.current;
    return order && order->orderCode == ORDER_ATTACK && Obj_Resolve(order->target) == &leader->header;
}

// False when the leader has no current order or its order targets the flagship. Otherwise true
// when the leader shows any signal or the flagship's current order attacks it.
bool EngagedOrHailing(const ShipObject* leader, const WorldObject* flagship) {
    const BehaviourNode* order = leader->header.root.current;
    if (!order || Obj_Resolve(order->target) == flagship) return false;
    return leader->signal != SIGNAL_NONE || FlagshipAttacks(flagship, leader);
}

uint8_t HomeNation(const ShipObject* leader) {
    // Both an out-of-range home town and a pirate home town give kNationLocal, so a struck fleet
    // sent home is never handed to the pirate side.
    if (leader->homeTown >= kTownCount) return kNationLocal;
    const uint8_t nation = gTowns[leader->homeTown].nation;
    return nation == kNationPirate ? uint8_t{kNationLocal} : nation;
}

// The struck flag is cleared before the side changes. With no valid home town the fleet keeps only
// its depth-1 orders and gets no move.
void SendStruckFleetHome(ShipObject* leader) {
    WorldObject* object = Ship_Object(leader);
    object->flags &= ~OF_STRUCK;
    Ship_ChangeSide(leader, HomeNation(leader));
    Behav_TrimToDepth(&object->root, 1);
    if (leader->homeTown < kTownCount) Fleet_SendToTown(leader, leader->homeTown);
}

// Every member drops its signal and struck flag, then the leader's orders are trimmed to base
// depth before it forms up to keep station.
void StandDown(ShipObject* leader) {
    ForEachShip(leader, [](ShipObject* ship) {
        ship->signal = SIGNAL_NONE;
        ship->header.flags &= ~OF_STRUCK;
    });
    Behav_TrimToDepth(&leader->header.root, leader->header.root.baseDepth);
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
}

void LoseContact(ShipObject* leader, const WorldObject* flagship) {
    // Clears the stage bits and sets the lost bit in one write, so no stage bit survives the loss.
    leader->aiFlags = (leader->aiFlags & ~kLostClears) | AIF_CONTACT_LOST;
    if (EngagedOrHailing(leader, flagship)) leader->aiFlags |= AIF_LOST_WHILE_ENGAGED;
    if (leader->header.flags & OF_STRUCK) {
        SendStruckFleetHome(leader);
    } else {
        StandDown(leader);
    }
}

// Sighting, loss and regain of contact.
void WatchContact(ShipObject* leader, const WorldObject* flagship) {
    const int32_t d = leader->distanceToPlayer;
    if (!(leader->aiFlags & AIF_SIGHTED)) {
        if (Ship_PhaseDue(leader, 15) && !LookoutInPort(flagship) && d < kSightRange) Sight(leader);
    } else if (leader->aiFlags & AIF_CONTACT_LOST) {
        // Unlike the first sighting, a regain ignores whether the flagship is in port and queues
        // no clip.
        if (Ship_PhaseDue(leader, 127) && d < kSightRange) leader->aiFlags &= ~AIF_CONTACT_LOST;
    } else if (Ship_PhaseDue(leader, 127) && d > kLossRange) {
        LoseContact(leader, flagship);
    }
}

void ReportSize(ShipObject* leader) {
    if (leader->distanceToPlayer >= kSizeRange || (leader->aiFlags & AIF_SIZE_REPORTED)) return;
    leader->aiFlags |= AIF_SIZE_REPORTED;
    Ai_ReportClip(leader, Ai_SizeClip(leader->memberCount), false);
}

void FormGroups(ShipObject* leader, const WorldObject* flagship) {
    // The bit is left unset while the flagship is in port, so forming is retried on each later
    // step until the flagship leaves.
    if (LookoutInPort(flagship) || (leader->aiFlags & AIF_GROUPS_FORMED)) return;
    Ai_FormGroups(leader);
    leader->aiFlags |= AIF_GROUPS_FORMED;
}

void WatchClosing(ShipObject* leader) {
    if (!Ship_PhaseDue(leader, 15)) return;
    const auto d = static_cast<uint32_t>(leader->distanceToPlayer);
    // Uses >= so that an unchanged distance counts as closing. For example, 5000 followed by 5000
    // sets AIF_CLOSING, and 5000 followed by 5001 clears it.
    if (leader->previousDistance >= d) {
        leader->aiFlags |= AIF_CLOSING;
    } else {
        leader->aiFlags &= ~AIF_CLOSING;
    }
    leader->previousDistance = d;
}

void ReportClose(ShipObject* leader) {
    const int32_t d = leader->distanceToPlayer;
    if (d < kCloseRange) leader->aiFlags |= AIF_WITHIN_3_MILES | AIF_BEEN_WITHIN_3_MILES;
    if (!(leader->aiFlags & AIF_TYPE_REPORTED)) {
        leader->aiFlags |= AIF_TYPE_REPORTED;
        // The bit is set for pirate fleets too, so the check is not repeated, but pirate fleets
        // get no type clip.
        if (leader->header.side != kNationPirate) Ai_ReportClip(leader, Fleet_LookoutClip(leader->fleetType), false);
    }
    const uint32_t flags = leader->aiFlags;
    // Regrouping happens once per contact, and only after the groups exist.
    if (d < kRegroupRange && (flags & AIF_GROUPS_FORMED) && !(flags & AIF_REGROUPED)) {
        leader->aiFlags |= AIF_REGROUPED;
        Ai_RegroupByRole(leader);
    }
}

// The nation stage, where the fleet tries to recognise the player.
void ReportNation(ShipObject* leader) {
    // The bit is set first, so the stage runs once per contact. The attitude is updated whether or
    // not the player was recognised.
    leader->aiFlags |= AIF_NATION_REPORTED;
    Ai_ReportClip(leader, Ai_NationClip(leader->header.side), false);
    if (Ai_IsRecognised(leader)) {
        leader->aiFlags |= AIF_RECOGNISED;
        // Suppressed when the pirate-flag alarm is already raised.
        if (!(leader->aiFlags & AIF_PIRATE_FLAG_ALARM)) Ai_ReportClip(leader, "gfx/ad/cnk/cnrecog.smk", false);
    }
    Ai_UpdateAttitude(leader);
}
}  // namespace

void Ai_ReportClip(ShipObject* leader, const char* path, bool anyScreen) {
    // A null path, such as a null nation clip, queues nothing even when anyScreen is true.
    if (!path || (!anyScreen && gScreenId.load() != SCREEN_SAILING)) return;
    Advisor_RequestClip(path, false, true, Ship_Object(leader), kReportReach);
}

const char* Ai_SizeClip(int32_t ships) {
    // Counts of 0 or less also get the one-ship clip. For example, 4 or 5 ships give the
    // small-fleet clip and 8 or more give the last clip.
    if (ships <= 1) return "gfx/ad/cnk/cn1ship.smk";
    if (ships == 2) return "gfx/ad/cnk/cn2ships.smk";
    if (ships == 3) return "gfx/ad/cnk/cn3ships.smk";
    if (ships <= 5) return "gfx/ad/cnk/cnsmfleet.smk";
    if (ships <= 7) return "gfx/ad/cnk/cnlgfleet.smk";
    return "gfx/ad/cnk/cnhgfleet.smk";
}

const char* Ai_NationClip(uint8_t nation) { return nation < kNationCount ? kNationClips[nation] : nullptr; }

// Returns false without touching any flags when there is no live flagship.
bool Ai_KeepLookout(ShipObject* leader) {
    const WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return false;
    WatchContact(leader, flagship);
    // Flags are read after WatchContact, so a sighting or loss made on this step takes effect at
    // once.
    const uint32_t flags = leader->aiFlags;
    if ((leader->header.flags & OF_STRUCK) || !(flags & AIF_SIGHTED) || (flags & AIF_CONTACT_LOST)) return false;
    ReportSize(leader);
    FormGroups(leader, flagship);
    WatchClosing(leader);
    const int32_t d = leader->distanceToPlayer;
    // A fleet already inside 4 miles goes straight to the close stage. The nation stage runs only
    // while the distance lies from 4 up to 6 miles.
    if (d < kTypeRange) {
        ReportClose(leader);
    } else if (d < kNationRange && !(flags & AIF_NATION_REPORTED)) {
        ReportNation(leader);
    }
    return true;
}
