/*
 * Checks the campaign's money, morale, fame, standing and track-marker routines, and the saved
 * layout of CampaignState. The routines reach the fleet only through gCampRoutines. The fixture
 * fills it with lambdas over three ships kept in file-scope arrays: sMembers sets how many ships
 * count, sPool is the shared purse and sInPort decides whether the pool's counts join the fame.
 * Each test starts from default tuning, an empty CampaignState and ship 0 as gPlayerFlagship, and
 * the destructor restores the default routines.
 */
#include "runtime/campaign.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "runtime/campaign_map.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"

namespace {
// A fleet of up to three ships made of plain records, with purses and crews kept here.
struct FakeShip {
    int32_t pesos = 0;
    FameCounts counts;
};
// The ship at sShips[i] keeps its purse and counts in sFake[i].
std::array<WorldObject*, 3> sShips{};
std::array<FakeShip, 3> sFake{};
int32_t sMembers = 0;
int32_t sPool = 0;
bool sInPort = false;
FameCounts sPoolCounts;

// Finds a ship's slot by pointer so the routines below can reach the matching sFake entry.
int Index(WorldObject* ship) {
    for (int i = 0; i < 3; ++i) {
        if (sShips[static_cast<size_t>(i)] == ship) return i;
    }
    return -1;
}

class CampaignTest : public ::testing::Test {
protected:
    CampaignTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        gCampaign = CampaignState{};
        sFake = {};
        sPool = 0;
        sInPort = false;
        sPoolCounts = FameCounts{};
        for (WorldObject*& ship : sShips) ship = Obj_Create(OBJ_SHIP);
        sMembers = 1;
        gPlayerFlagship = sShips[0];
        CampaignRoutines& r = gCampRoutines;
        r.fleetMemberCount = [](WorldObject*) { return sMembers; };
        // Steps through the ships in a ring, 0 to 1 to 2 and back to 0, while fleetMemberCount
        // limits how many of them are used.
        r.nextFleetShip = [](WorldObject* ship) { return sShips[static_cast<size_t>(Index(ship) + 1) % 3]; };
        r.shipPesos = [](WorldObject* ship) { return &sFake[static_cast<size_t>(Index(ship))].pesos; };
        r.poolPesos = [] { return &sPool; };
        r.shipInPort = [](WorldObject*) { return sInPort; };
        r.shipFameCounts = [](WorldObject* ship, FameCounts* c) {
            *c = sFake[static_cast<size_t>(Index(ship))].counts;
        };
        r.poolFameCounts = [](FameCounts* c) { *c = sPoolCounts; };
    }
    ~CampaignTest() override {
        gCampRoutines = Camp_DefaultRoutines();
        gCampaign = CampaignState{};
        Obj_DestroyAll();
    }
};

const FieldSpec* Find(const RecordLayout& layout, std::string_view name) {
    for (const FieldSpec& field : layout.fields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

TEST(CampaignLayout, FieldsSitAtTheirSavedOffsets) {
    EXPECT_TRUE(Layout_CoversRecord(kCampaignStateLayout));
    // Each listed field must sit at its saved offset with its width; for example, the 4,096-byte
    // deposedGovernors block at 1,132 ends at 5,228, where deposedNext begins.
    EXPECT_EQ(kCampaignStateLayout.size, 5252u);
    struct Place {
        const char* field;
        uint32_t offset;
        uint32_t width;
    };
    const Place places[] = {{"flagship", 0, 4},        {"captainName", 36, 64},
                            {"nation", 100, 1},        {"homeTown", 104, 2},
                            {"currentTown", 108, 2},   {"startGold", 120, 4},
                            {"morale", 128, 1},        {"bounty", 132, 4},
                            {"startDate", 136, 8},     {"mission", 152, 544},
                            {"audienceValue", 696, 4}, {"letters", 712, 4},
                            {"standing", 720, 4},      {"deposedGovernors", 1132, 4096},
                            {"deposedNext", 5228, 4},  {"arrestDate", 5244, 6}};
    for (const Place& place : places) {
        const FieldSpec* field = Find(kCampaignStateLayout, place.field);
        ASSERT_NE(field, nullptr) << place.field;
        EXPECT_EQ(field->offset, place.offset) << place.field;
        EXPECT_EQ(field->width, place.width) << place.field;
    }
    // gPlayerFlagship names the same storage as gCampaign.flagship, so setting one sets the other.
    EXPECT_EQ(&gPlayerFlagship, &gCampaign.flagship);
}

TEST_F(CampaignTest, SpendingTakesShipsInTurnAndThePoolWhenItCovers) {
    struct Case {
        int32_t members;
        int32_t pool;
        std::array<int32_t, 3> ships;
        float amount;
        int32_t poolAfter;
        std::array<int32_t, 3> shipsAfter;
    };
    // If the pool covers what is left, it pays all of it; otherwise the next ship pays what it
    // can. In case one, ship 0 pays 300 and the 900 left fits in the pool of 1,000, leaving 100
    // with ship 1 untouched. In case three, after 300 and 400 the remaining 500 exceeds the pool
    // of 100, which is kept.
    const Case cases[] = {
        {2, 1000, {300, 400, 0}, 1200.0f, 100, {0, 400, 0}},
        {1, 1000, {300, 0, 0}, 1200.0f, 100, {0, 0, 0}},       // the pool pays the rest after the fleet
        {2, 100, {300, 400, 0}, 1200.0f, 100, {0, 0, 0}},      // a rest nothing covers is dropped
        {2, 1000, {300, 400, 0}, 250.5f, 749, {300, 400, 0}},  // the pool alone covers it
        {2, 10, {300, 400, 0}, 250.5f, 10, {50, 400, 0}},
    };
    for (const Case& c : cases) {
        sMembers = c.members;
        sPool = c.pool;
        for (size_t i = 0; i < 3; ++i) sFake[i].pesos = c.ships[i];
        Camp_SpendGold(c.amount);
        EXPECT_EQ(sPool, c.poolAfter) << c.amount;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sFake[i].pesos, c.shipsAfter[i]) << c.amount << " ship " << i;
        // totalGold is recomputed after spending from the pool and the first two purses.
        EXPECT_EQ(gCampaign.totalGold, static_cast<uint32_t>(sPool + sFake[0].pesos + sFake[1].pesos));
    }
}

TEST_F(CampaignTest, GoldGoesToTheRicherOfPoolAndFlagship) {
    sPool = 100;
    sFake[0].pesos = 100;
    // On a tie the flagship takes the gold, and the fraction is dropped: 50.9 adds 50.
    Camp_AddGold(50.9f);
    EXPECT_EQ(sFake[0].pesos, 150);
    EXPECT_EQ(sPool, 100);
    Camp_AddGold(20.0f);
    EXPECT_EQ(sFake[0].pesos, 170);
    sPool = 500;
    // Once the pool at 500 is richer than the flagship at 170, the pool takes the gold, and
    // totalGold becomes 520 + 170 = 690.
    Camp_AddGold(20.0f);
    EXPECT_EQ(sPool, 520);
    EXPECT_EQ(gCampaign.totalGold, 690u);

    gPlayerFlagship = nullptr;  // a refused class leaves no flagship: the quay keeps the gold
    Camp_AddGold(5.0f);
    EXPECT_EQ(sPool, 525);
    // With no flagship, spending leaves even the pool untouched.
    Camp_SpendGold(500.0f);
    EXPECT_EQ(sPool, 525);
}

TEST_F(CampaignTest, MoraleMovesByTheAmountSpreadOverTheMen) {
    struct Case {
        int32_t men;
        uint8_t start;
        int32_t amount;
        bool lower;
        uint8_t expected;
    };
    // Results stay within 0 to 100: one man turns +5 from 90 into 100 and −5 from 3 into 0, 300
    // men turn 10 into a move of 3, and zero men leave morale as it was.
    const Case cases[] = {{1, 90, 5, false, 100},
                          {1, 3, 5, true, 0},
                          {300, 50, 10, false, 53},
                          {300, 50, 10, true, 47},
                          {0, 50, 10, false, 50}};
    for (const Case& c : cases) {
        sFake[0].counts.men = c.men;
        gCampaign.morale = c.start;
        Camp_AdjustMorale(c.amount, c.lower);
        EXPECT_EQ(gCampaign.morale, c.expected) << c.men << " " << int{c.start};
    }
}

TEST_F(CampaignTest, FameWeighsTheFleetThePoolInPortAndTheGold) {
    gTuning.fameManWeight = 4;
    gTuning.fameGunWeight = 8;
    gTuning.fameClassWeight = 2;
    gTuning.fameOfficerWeight = 3;
    gTuning.holdCapacity[1] = 300;
    gTuning.holdCapacity[5] = 0;
    sMembers = 2;
    gCampaign.fameBase = 1000.7f;
    sFake[0].counts = {100, 20, 1, {10, 7}};  // 100 + 40 + 150 + 7 + 5
    sFake[1].counts = {10, 2, 9, {}};         // class beyond the table: the last entry (0)
    gCampaign.totalGold = 2599;
    gCampaign.fameAddition = 30;
    gCampaign.fameDeduction = 10;
    Camp_UpdateFame();
    // The base 1000.7 counts as 1000; the flagship adds 302, the second ship 14, the 2,599 gold 25
    // and the net 30 − 10 = 20.
    EXPECT_EQ(gCampaign.fame, 1000u + 302 + 14 + 25 + 20);

    sInPort = true;
    sPoolCounts = {40, 4, 1, {4}};  // the pool has no class value
    Camp_UpdateFame();
    // In port the pool's men, guns and officers add 40 + 8 + 3 to the earlier 1,361.
    EXPECT_EQ(gCampaign.fame, 1361u + 40 + 8 + 3);

    gCampaign.fameDeduction = 100000;
    Camp_UpdateFame();
    // A deduction larger than the total gives 0 rather than wrapping the unsigned fame.
    EXPECT_EQ(gCampaign.fame, 0u);
}

TEST_F(CampaignTest, StandingAddsTheClampedBonusesAndTheAdjustment) {
    gTuning.standingByBounty = {1, 2, 3, 4, 5, 6};
    gTuning.standingByCareer = {10, 20, 30, 40, 50, 60};
    gTuning.standingByMorale = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5};
    gCampaign.fameBase = 7500.0f;
    gCampaign.bounty = 2500;
    gCampaign.startDate = {1624, 8, 0, 1, 0, 0, 0};
    gDate = {1625, 3, 0, 1, 0, 0, 0};  // seven months
    gCampaign.morale = 100;
    gCampaign.standingAdjustment = 15;
    Camp_UpdateLevel();
    // This is the sum of 7, the bounty entry 3 for 2,500, the career entry 20, the top morale
    // entry 5 and the adjustment 15.
    EXPECT_EQ(gCampaign.standing, 7 + 3 + 20 + 5 + 15);

    gCampaign.bounty = 9000000;                      // tables end at their last entry
    gCampaign.startDate = {1700, 0, 0, 1, 0, 0, 0};  // a start after the date counts as none
    gCampaign.morale = 250;                          // out of range in a hostile save
    Camp_UpdateLevel();
    // Out-of-range inputs take a table end: the huge bounty takes the last entry 6, the later
    // start the first career entry 10, and morale 250 the last morale entry 5.
    EXPECT_EQ(gCampaign.standing, 7 + 6 + 10 + 5 + 15);

    gCampaign.standingAdjustment = -1000;
    Camp_UpdateLevel();
    // A negative sum clamps to 0.
    EXPECT_EQ(gCampaign.standing, 0);
}

TEST_F(CampaignTest, TrackMarkersDropPastTheSpacing) {
    gPlayerFlagship->x = 1000;
    gPlayerFlagship->y = 1000;
    // With no marker yet, the call places one; the next needs the flagship more than
    // kTrackMarkerSpacing away, so exactly the spacing drops none and one unit more drops the
    // second.
    Camp_DropTrackMarker();
    ASSERT_EQ(gObjectTypes[OBJ_TRACK_MARKER].liveCount, 1);
    gPlayerFlagship->x = 1000 + kTrackMarkerSpacing;
    Camp_DropTrackMarker();
    EXPECT_EQ(gObjectTypes[OBJ_TRACK_MARKER].liveCount, 1);
    gPlayerFlagship->x = 1000 + kTrackMarkerSpacing + 1;
    Camp_DropTrackMarker();
    EXPECT_EQ(gObjectTypes[OBJ_TRACK_MARKER].liveCount, 2);
    // The list's first entry is the newest marker, at the latest position.
    EXPECT_EQ(gObjectTypes[OBJ_TRACK_MARKER].first->x, 1000 + kTrackMarkerSpacing + 1);

    // The dead flagship's record keeps its place; whether or not a ship clean-up forgot it, it
    // drops nothing more.
    WorldObject* flagship = gPlayerFlagship;
    Obj_Destroy(flagship);
    flagship->x = 50000000;
    Camp_DropTrackMarker();
    EXPECT_EQ(gObjectTypes[OBJ_TRACK_MARKER].liveCount, 2);
}
}  // namespace
