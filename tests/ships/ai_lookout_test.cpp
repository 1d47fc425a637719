// The fleet AI's lookout: sighting, loss and regain of contact, the reports by size, nation and
// type, recognition and attitudes, the enemy fleet chosen, the fighting ships and the personality.
#include "ships/ai_lookout.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "runtime/campaign_lists.h"
#include "ships/ai_attitude.h"
#include "ships/ai_personality.h"
#include "ships/ai_states.h"
#include "tests/ships/ai_fixture.h"

namespace {
// Lookout tests on AiTest, whose constructor empties the advisor queue and the nation relations
// and starts the player British with infamy 0.
class AiLookoutTest : public AiTest {
protected:
    // Runs one lookout pass and returns the fleet's flags, so a test can mask out the bit it
    // checks.
    static uint32_t Lookout(ShipObject* leader) {
        Ai_KeepLookout(leader);
        return leader->aiFlags;
    }
};

TEST_F(AiLookoutTest, SightingIsReportedOnTheSailingScreenOnly) {
    PlayerFleet(1);
    OnScreen(SCREEN_SEA_MAP, 1);
    ShipObject* fleet = Computer(FLEET_TRADE, 9 * kMile);
    // At 9 miles the fleet is sighted and its distance recorded even on the sea map, but no
    // advisor clip is queued there.
    EXPECT_TRUE(Lookout(fleet) & AIF_SIGHTED);
    EXPECT_EQ(fleet->previousDistance, static_cast<uint32_t>(9 * kMile));
    EXPECT_TRUE(QueuedClips().empty());

    OnScreen(SCREEN_SAILING, 2);
    ShipObject* other = Computer(FLEET_TRADE, 9 * kMile);
    EXPECT_TRUE(Lookout(other) & AIF_SIGHTED);
    const std::vector<std::string> clips = QueuedClips();
    ASSERT_EQ(clips.size(), 1u);
    // Either of the two sighting clips may be chosen, so both are accepted.
    EXPECT_TRUE(clips[0] == "gfx/ad/cnk/cnahoy1.smk" || clips[0] == "gfx/ad/cnk/cnseen.smk") << clips[0];

    ShipObject* beyond = Computer(FLEET_TRADE, 10 * kMile);
    // Ten miles is past sighting range.
    EXPECT_FALSE(Lookout(beyond) & AIF_SIGHTED);
    // A step counter off the 16-update phase skips sighting, even at one mile.
    gStepCounter = 1;
    ShipObject* offPhase = Computer(FLEET_TRADE, kMile);
    EXPECT_FALSE(Lookout(offPhase) & AIF_SIGHTED) << "sighting is checked every 16 updates";
}

TEST_F(AiLookoutTest, ContactLostBeyond15MilesAndRegainedWithin10) {
    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(1);
    ShipObject* fleet = Computer(FLEET_GUARD, kMile, 2);
    // A fleet that has passed every stage of contact, with one member struck.
    fleet->aiFlags = AIF_SIGHTED | AIF_RECOGNISED | AIF_GROUPS_FORMED | AIF_ATTITUDE_DECIDED | AIF_PARLEY_HELD;
    fleet->signal = 6;
    fleet->nextInFleet->signal = 6;
    fleet->nextInFleet->header.flags |= OF_STRUCK;
    // Exactly 15 miles still keeps contact; loss needs strictly more.
    fleet->distanceToPlayer = 15 * kMile;
    EXPECT_FALSE(Lookout(fleet) & AIF_CONTACT_LOST);
    fleet->distanceToPlayer = 15 * kMile + 1;
    EXPECT_FALSE(Ai_KeepLookout(fleet));
    // Losing contact keeps only the sighted and parley flags, adds contact lost, and makes
    // KeepLookout return false. The lost-while-engaged bit is masked out because this test does
    // not pin it down.
    EXPECT_EQ(fleet->aiFlags & ~AIF_LOST_WHILE_ENGAGED, AIF_SIGHTED | AIF_CONTACT_LOST | AIF_PARLEY_HELD);
    // Every ship's signal is reset to 255, and the struck member has its struck flag cleared.
    EXPECT_EQ(fleet->signal, 255);
    EXPECT_EQ(fleet->nextInFleet->signal, 255);
    EXPECT_FALSE(fleet->nextInFleet->header.flags & OF_STRUCK);

    // Regaining contact needs strictly less than 10 miles.
    fleet->distanceToPlayer = 10 * kMile;
    EXPECT_TRUE(Lookout(fleet) & AIF_CONTACT_LOST);
    // 16 falls on the sighting phase but not on the 128-update regain phase.
    gStepCounter = 16;
    fleet->distanceToPlayer = 10 * kMile - 1;
    EXPECT_TRUE(Lookout(fleet) & AIF_CONTACT_LOST) << "regained only every 128 updates";
    gStepCounter = 128;
    EXPECT_FALSE(Lookout(fleet) & AIF_CONTACT_LOST);
}

TEST_F(AiLookoutTest, StruckFleetOutOfSightGoesHomeUnderItsTownsFlag) {
    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(1);
    struct Case {
        uint8_t townNation;
        uint8_t side;
    };
    for (const Case c : {Case{kNationDutch, kNationDutch}, Case{kNationPirate, kNationLocal}}) {
        gTowns[5].nation = c.townNation;
        // At sixteen miles the struck, sighted fleet is out of sight. KeepLookout returns false,
        // lifts the struck flag and sets the side from gTowns[homeTown].nation, and a pirate town
        // gives kNationLocal in place of the pirate side.
        ShipObject* fleet = Computer(FLEET_TRADE, 16 * kMile);
        fleet->homeTown = 5;
        fleet->aiFlags = AIF_SIGHTED;
        fleet->header.flags |= OF_STRUCK;
        fleet->header.side = 7;
        EXPECT_FALSE(Ai_KeepLookout(fleet));
        EXPECT_FALSE(fleet->header.flags & OF_STRUCK);
        EXPECT_EQ(fleet->header.side, c.side);
    }
    // gTowns is global, so the town's nation is put back.
    gTowns[5].nation = 0;
}

TEST_F(AiLookoutTest, SizeClipByShips) {
    const std::pair<int32_t, const char*> cases[] = {
        {1, "gfx/ad/cnk/cn1ship.smk"},   {2, "gfx/ad/cnk/cn2ships.smk"},  {3, "gfx/ad/cnk/cn3ships.smk"},
        {4, "gfx/ad/cnk/cnsmfleet.smk"}, {5, "gfx/ad/cnk/cnsmfleet.smk"}, {6, "gfx/ad/cnk/cnlgfleet.smk"},
        {7, "gfx/ad/cnk/cnlgfleet.smk"}, {8, "gfx/ad/cnk/cnhgfleet.smk"}, {40, "gfx/ad/cnk/cnhgfleet.smk"},
    };
    // One, two and three ships each have their own clip; 4-5 share the small-fleet clip, 6-7 the
    // large one, and 8 or more the largest.
    for (const auto& [ships, clip] : cases) EXPECT_STREQ(Ai_SizeClip(ships), clip) << ships;

    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(1);
    // Three and four straddle the first band edge. The queue is emptied on each pass, so only the
    // one size clip is expected at 7 miles.
    for (int ships : {3, 4}) {
        Advisor_ResetSlots(true);
        ShipObject* fleet = Computer(FLEET_TRADE, 7 * kMile, ships);
        fleet->aiFlags = AIF_SIGHTED | AIF_GROUPS_FORMED;
        EXPECT_TRUE(Lookout(fleet) & AIF_SIZE_REPORTED);
        EXPECT_EQ(QueuedClips(), std::vector<std::string>{Ai_SizeClip(ships)});
    }
}

// The nation is named between 4 and 6 miles, the type within 4; pirates never name their type.
TEST_F(AiLookoutTest, NationAndTypeReports) {
    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(1);
    // These flags skip the sighting and size reports, so the nation report is the next one due.
    const uint32_t known = AIF_SIGHTED | AIF_SIZE_REPORTED | AIF_GROUPS_FORMED;
    ShipObject* spanish = Computer(FLEET_GUARD, 5 * kMile, 1, kNationSpanish);
    spanish->aiFlags = known;
    // At 5 miles a Spanish guard queues only its nation clip.
    EXPECT_TRUE(Lookout(spanish) & AIF_NATION_REPORTED);
    EXPECT_EQ(QueuedClips(), std::vector<std::string>{"gfx/ad/cnk/cnspan.smk"});
    // Just inside 4 miles the type clip follows, which for a guard is the battle clip.
    spanish->distanceToPlayer = 4 * kMile - 1;
    EXPECT_TRUE(Lookout(spanish) & AIF_TYPE_REPORTED);
    EXPECT_EQ(QueuedClips(), (std::vector<std::string>{"gfx/ad/cnk/cnspan.smk", "gfx/ad/cnk/cnbattle.smk"}));

    Advisor_ResetSlots(true);
    ShipObject* pirates = Computer(FLEET_PIRATE, 5 * kMile, 1, kNationPirate);
    Captain(pirates, {1, 1, 1, 1, 1});
    pirates->aiFlags = known;
    EXPECT_TRUE(Lookout(pirates) & AIF_RECOGNISED) << "pirates with a captain always know the player";
    // Just inside 3 miles both the within-3 and been-within-3 flags are set.
    pirates->distanceToPlayer = 3 * kMile - 1;
    const uint32_t flags = Lookout(pirates);
    EXPECT_TRUE(flags & AIF_TYPE_REPORTED);
    EXPECT_EQ(flags & (AIF_WITHIN_3_MILES | AIF_BEEN_WITHIN_3_MILES), AIF_WITHIN_3_MILES | AIF_BEEN_WITHIN_3_MILES);
    // The pirates' nation clip and the recognition clip are queued, with no type clip even though
    // the type flag is set.
    EXPECT_EQ(QueuedClips(), (std::vector<std::string>{"gfx/ad/cnk/cnpirates.smk", "gfx/ad/cnk/cnrecog.smk"}));
}

TEST_F(AiLookoutTest, ClosingIsWatchedEvery16Updates) {
    PlayerFleet(1);
    ShipObject* fleet = Computer(FLEET_TRADE, 9 * kMile);
    fleet->aiFlags = AIF_SIGHTED | AIF_SIZE_REPORTED | AIF_GROUPS_FORMED;
    // A distance equal to the previous one counts as closing.
    fleet->previousDistance = 9 * kMile;
    EXPECT_TRUE(Lookout(fleet) & AIF_CLOSING);
    fleet->distanceToPlayer = 9 * kMile + 1;
    EXPECT_FALSE(Lookout(fleet) & AIF_CLOSING);
    // One unit farther clears closing, and each pass stores the new distance as previousDistance.
    EXPECT_EQ(fleet->previousDistance, static_cast<uint32_t>(9 * kMile + 1));
}

TEST_F(AiLookoutTest, RecognitionChance) {
    struct Case {
        const char* what;
        uint8_t type;
        uint32_t fame;
        uint8_t skill;
        uint8_t flown;
        int32_t chance;
    };
    // Each case sets fame and the flown nation, passes its skill as the second Captain value, and
    // expects a percent chance. At fame 400 with skill 50, a guard gets 20 and a trader 70; 95 is
    // the ceiling and 5 the floor.
    const Case cases[] = {
        {"fame 0, skill 0, no flag", FLEET_TRADE, 0, 0, kNationLocal, 20},
        {"a guard at fame 10,000", FLEET_GUARD, 10'000, 50, kNationFrench, 95},
        {"a guard ignores the captain's skill", FLEET_GUARD, 400, 50, kNationFrench, 20},
        {"the captain's skill", FLEET_TRADE, 400, 50, kNationFrench, 70},
        {"a hunter's bonus", FLEET_PIRATEHUNTER, 0, 0, kNationFrench, 30},
        {"fame past 65,536 does not wrap", FLEET_GUARD, 70'000, 0, kNationFrench, 95},
        {"fame 0 holds at 5", FLEET_GUARD, 0, 0, kNationFrench, 5},
    };
    for (const Case& c : cases) {
        gCampaign.fame = c.fame;
        gCampaign.nation = c.flown;
        ShipObject* fleet = Computer(c.type, 5 * kMile);
        Captain(fleet, {1, c.skill, 1, 1, 1});
        EXPECT_EQ(Ai_RecognitionChance(fleet), c.chance) << c.what;
    }
    // Without a captain the chance is 0 and the fleet is never recognised.
    ShipObject* noCaptain = Computer(FLEET_TRADE, 5 * kMile);
    EXPECT_EQ(Ai_RecognitionChance(noCaptain), 0);
    EXPECT_FALSE(Ai_IsRecognised(noCaptain));
}

// A letter of marque of the flown flag: certain for that nation's fleets, +25 for others, where
// 240 + 25 stops at 255 instead of wrapping to 9 percent.
TEST_F(AiLookoutTest, RecognitionUnderALetterOfMarque) {
    LetterOfMarque letter{};
    letter.nation = kNationFrench;
    Camp_AddLetterOfMarque(&letter);
    gCampaign.nation = kNationFrench;
    struct Case {
        uint8_t side;
        uint32_t fame;
        int32_t chance;
    };
    // A French fleet reaches the 95 ceiling. An enemy fleet at fame 400 gets the 20 of the
    // no-skill case plus 25, and fame 57,600 also ends at 95.
    for (const Case c : {Case{kNationFrench, 0, 95}, Case{kEnemy, 400, 45}, Case{kEnemy, 57'600, 95}}) {
        gCampaign.fame = c.fame;
        ShipObject* fleet = Computer(FLEET_TRADE, 5 * kMile, 1, c.side);
        Captain(fleet, {1, 0, 1, 1, 1});
        EXPECT_EQ(Ai_RecognitionChance(fleet), c.chance) << int{c.side} << " fame " << c.fame;
    }
    // Removed so that no later test flies under it.
    Camp_RemoveLetterOfMarque(&letter);
}

TEST_F(AiLookoutTest, AttitudeByRecognitionAndFlag) {
    // The enemy side holds relation 1 toward the French.
    gNationRelations[kEnemy][kNationFrench] = 1;
    struct Case {
        bool recognised;
        uint8_t flown;
        uint8_t attitude;
    };
    // A recognised fleet takes its homeAttitude, and an unrecognised one goes by the flag flown;
    // under the French flag it takes the relation value 1.
    const Case cases[] = {
        {true, kNationFrench, 4},
        {false, kEnemy, 5},        // attitudeOwnFlag
        {false, kNationLocal, 3},  // attitudeNoFlag
        {false, kNationFrench, 1},
    };
    for (const Case& c : cases) {
        gCampaign.nation = c.flown;
        ShipObject* fleet = Computer(FLEET_TRADE, 5 * kMile);
        fleet->homeAttitude = 4;
        if (c.recognised) fleet->aiFlags |= AIF_RECOGNISED;
        Ai_UpdateAttitude(fleet);
        EXPECT_EQ(fleet->attitude, c.attitude) << int{c.flown};
    }
}

TEST_F(AiLookoutTest, DecidedAttitudeIsFrozen) {
    ShipObject* flagship = PlayerFleet(1);
    gCampaign.nation = kNationFrench;
    gNationRelations[kEnemy][kNationFrench] = 1;
    ShipObject* guard = Computer(FLEET_GUARD, 5 * kMile);
    // Against a hostile relation a guard decides once: the first call returns true and sets
    // decided and hostile, and the second returns false and changes nothing.
    EXPECT_TRUE(Ai_DecideAttitude(guard));
    EXPECT_EQ(guard->aiFlags, AIF_ATTITUDE_DECIDED | AIF_DECIDED_HOSTILE);
    EXPECT_FALSE(Ai_DecideAttitude(guard));
    EXPECT_EQ(guard->aiFlags, AIF_ATTITUDE_DECIDED | AIF_DECIDED_HOSTILE);

    ShipObject* trader = Computer(FLEET_TRADE, 5 * kMile);
    // A trader returns false but is still marked decided and hostile.
    EXPECT_FALSE(Ai_DecideAttitude(trader));
    EXPECT_EQ(trader->aiFlags, AIF_ATTITUDE_DECIDED | AIF_DECIDED_HOSTILE);
    ShipObject* pirates = Computer(FLEET_PIRATE, 5 * kMile, 1, kNationPirate);
    Captain(pirates, {1, 1, 1, 1, 1});
    EXPECT_FALSE(Ai_DecideAttitude(pirates));
    // Pirates with a captain decide without hostility, and their recognition is fixed at that
    // moment.
    EXPECT_EQ(pirates->aiFlags, AIF_ATTITUDE_DECIDED);
    EXPECT_TRUE(Ai_IsRecognised(pirates)) << "the frozen recognition";
    ShipObject* friendly = Computer(FLEET_PIRATEHUNTER, 5 * kMile);
    // The relation is raised to 2 after the hunter is made, and the hunter then decides false and
    // is not recognised.
    gNationRelations[kEnemy][kNationFrench] = 2;
    EXPECT_FALSE(Ai_DecideAttitude(friendly));
    EXPECT_FALSE(Ai_IsRecognised(friendly));

    // With the player's flagship in port, nothing is decided and the flags stay 0.
    flagship->header.flags |= OF_IN_PORT;
    ShipObject* later = Computer(FLEET_GUARD, 5 * kMile);
    gNationRelations[kEnemy][kNationFrench] = 0;
    EXPECT_FALSE(Ai_DecideAttitude(later));
    EXPECT_EQ(later->aiFlags, 0u);
}

TEST_F(AiLookoutTest, EnemyFleetAmongContacts) {
    gCampaign.nation = kNationFrench;
    ShipObject* guard = Computer(FLEET_GUARD, 0);
    ShipObject* player = At(3 * kMile, kSidePlayer);
    ShipObject* dutch = At(2 * kMile, kNationDutch);
    ShipObject* member = At(kMile, kNationDutch);
    Fleet_Join(member, dutch);
    // The contact list is emptied first, so every slot past the three filled ones is null.
    guard->contacts = {};
    guard->contacts[0] = player;
    guard->contacts[1] = dutch;
    guard->contacts[2] = member;
    guard->contactCount = 3;
    gNationRelations = {};
    // With relation 3 everywhere, no contact is an enemy.
    for (auto& row : gNationRelations) row.fill(3);
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), nullptr);
    gNationRelations[kNationFrench][kEnemy] = 2;
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), player) << "a guard fights a wary flag";
    guard->fleetType = FLEET_TRADE;
    // A trader that has not recognised the player does not fight the wary flag.
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), nullptr);
    guard->aiFlags |= AIF_RECOGNISED;
    guard->attitude = 1;
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), player) << "once recognised, by the attitude";
    gNationRelations[kNationDutch][kEnemy] = 1;
    // The Dutch leader at 2 miles beats the player at 3, and its member at 1 mile, though nearer,
    // is passed over.
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), dutch) << "the nearest leader";
    guard->hostileNations = 1u << kSidePlayer;
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), player) << "the hostile mask alone decides";
    // A count far past the filled entries, with a mask of every nation, still gives the Dutch
    // leader.
    guard->contactCount = 200;
    guard->hostileNations = 0xff;
    EXPECT_EQ(Ai_ChooseEnemyFleet(guard), dutch);
}

TEST_F(AiLookoutTest, FightingShips) {
    ShipObject* fleet = Computer(FLEET_TRADE, 0, 3);
    ShipObject* boat = At(0, kEnemy, CLASS_ROWING_BOAT);
    Fleet_Join(boat, fleet);
    for (ShipObject* s : {fleet, fleet->nextInFleet, boat}) Arm(s);
    // Counting from a member covers the whole fleet. Three of the four ships are armed, but the
    // armed rowing boat is not counted, which gives 2.
    EXPECT_EQ(Ai_CountFighters(fleet->nextInFleet), 2);
    ShipObject* ship = fleet->nextInFleet;
    // Munitions equal to exactly four rounds for ten guns is one short of what Arm gives.
    ship->munitions = 10 * gTuning.munitionsPerGun * 4;
    EXPECT_FALSE(Ai_CanFight(ship)) << "munitions must pass four rounds";
    Arm(ship);
    // One gunner fewer than guns is not enough.
    ship->gunners = 9;
    EXPECT_FALSE(Ai_CanFight(ship));
    // No guns and no gunners also fails.
    ship->guns = 0;
    ship->gunners = 0;
    EXPECT_FALSE(Ai_CanFight(ship));
}

TEST_F(AiLookoutTest, PersonalityDrawsInOrder) {
    ShipObject* pirate = Computer(FLEET_PIRATE, 0);
    Captain(pirate, {1, 1, 1, 1, 1});
    pirate->aiFlags = 0xffff;
    // Seeding 7, recording six draws and seeding 7 again lets the checks below follow the exact
    // order in which InitPersonality takes its draws.
    Rand_Seed(7);
    const int r[6] = {Rand_Next(), Rand_Next(), Rand_Next(), Rand_Next(), Rand_Next(), Rand_Next()};
    Rand_Seed(7);
    Ai_InitPersonality(pirate);
    const int first = 100 + (r[0] & 31);
    const int second = 140 + (r[1] & 31);
    EXPECT_EQ(pirate->personality[0], first);
    EXPECT_EQ(pirate->personality[1], second);
    EXPECT_EQ(pirate->personality[2], second + (r[2] & 63));
    EXPECT_EQ(pirate->personality[3], 100 + (r[3] & 63));
    EXPECT_EQ(pirate->aiBytes[kAiByteDrawn], r[4] % 11);
    // Aggression is the first value plus a draw less 16, clamped to a byte.
    EXPECT_EQ(pirate->aiBytes[kAiByteAggression], std::clamp(first + (r[5] & 63) - 16, 0, 255));
    EXPECT_EQ(pirate->aiBytes[kAiByteSecondMood], 128);
    EXPECT_EQ(pirate->aiBytes[kAiByteByType], 200);
    // The personality call clears aiFlags from 0xffff.
    EXPECT_EQ(pirate->aiFlags, 0u);

    ShipObject* guard = Computer(FLEET_GUARD, 0);
    Captain(guard, {1, 1, 1, 1, 1});
    Ai_InitPersonality(guard);
    // A guard's aggression is 0 and its type byte is 140, against 200 for pirates.
    EXPECT_EQ(guard->aiBytes[kAiByteAggression], 0);
    EXPECT_EQ(guard->aiBytes[kAiByteByType], 140);

    ShipObject* noCaptain = Computer(FLEET_TRADE, 0);
    noCaptain->aiFlags = 5;
    // Without a captain the bytes call leaves even aiFlags untouched.
    Ai_InitPersonalityBytes(noCaptain);
    EXPECT_EQ(noCaptain->aiFlags, 5u) << "nothing without a captain";
}

TEST_F(AiLookoutTest, MoodsHeldWithinAByte) {
    ShipObject* ship = Computer(FLEET_TRADE, 0);
    ship->aiBytes[kAiByteAggression] = 10;
    ship->aiBytes[kAiByteSecondMood] = 250;
    // AdjustMood adds the two deltas to aggression and the second mood, clamps each to 0-255 and
    // returns the ship: 10 - 5 = 5, and 250 + 20 stops at 255.
    EXPECT_EQ(Ai_AdjustMood(ship, -5, 20), ship);
    EXPECT_EQ(ship->aiBytes[kAiByteAggression], 5);
    EXPECT_EQ(ship->aiBytes[kAiByteSecondMood], 255);
    // INT32_MIN deltas end at 0 without wrapping.
    Ai_AdjustMood(ship, INT32_MIN, INT32_MIN);
    EXPECT_EQ(ship->aiBytes[kAiByteAggression], 0);
    EXPECT_EQ(ship->aiBytes[kAiByteSecondMood], 0);
}
}  // namespace
