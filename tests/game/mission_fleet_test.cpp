// A mission fleet from its file records: each ship's class, nation, name, arms, crew and stores,
// the slot's fleet ring and leader, and the course the definition sets.
#include "game/mission_fleet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/campaign.h"
#include "runtime/mission_routines.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/support/temp_folder.h"

namespace {
// A start town with a berth, a destination town, and the nation byte copied to every ship.
constexpr uint8_t kStartTown = 4;
constexpr uint8_t kDestinationTown = 9;
constexpr uint8_t kNation = 2;
// Node positions on the chart: node i sits at kFirstX + (i - 1) * kSpacing on row kRowY, so node 5
// is at x 104,000,000.
constexpr int32_t kRowY = 80'000'000;
constexpr int32_t kFirstX = 100'000'000;
constexpr int32_t kSpacing = 1'000'000;
// The start town's single berth is node 3, where its ships are placed with this heading.
constexpr int32_t kBerthNode = 3;
constexpr uint8_t kBerthHeading = 64;
// Entries of the callback table.
constexpr int32_t kGoTo = 91, kMissionEnd = 88;

using ShipRecord = std::array<uint8_t, kMissionShipSize>;

// Builds one ship record: the name at 0, one raw float per good from offset 32, flags at 88, class
// at 89, crew and arms bytes from 104, and stores as a 32-bit word at 112. Good n is given n + 1
// tons, so a cargo slot read from the wrong place shows up.
ShipRecord Record(const char* name, uint8_t shipClass, uint8_t flags, int32_t stores) {
    ShipRecord s{};
    std::memcpy(s.data(), name, std::strlen(name));
    for (uint32_t good = 0; good < kGoodCount; ++good) {
        const float tons = static_cast<float>(good + 1);
        uint32_t word = 0;
        std::memcpy(&word, &tons, sizeof(word));
        Wire_StoreU32(&s[32 + 4 * good], word);
    }
    s[88] = flags;
    s[89] = shipClass;
    s[104] = 30;  // troops
    s[105] = 20;  // sailors
    s[106] = 12;  // gunners
    s[107] = 5;   // pistols
    Wire_StoreU32(&s[112], static_cast<uint32_t>(stores));
    s[116] = 7;   // muskets
    s[117] = 3;   // grenades
    s[118] = 10;  // guns
    return s;
}

class MissionFleetTest : public ::testing::Test {
protected:
    // Resets objects, tuning, the campaign and the random seed so each test builds the same fleet.
    // It then lays a five-node chart whose routes are built from the links, gives the start town
    // one berth, and writes a two-ship definition from town 4 to town 9.
    MissionFleetTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gCampaign = CampaignState{};
        gPlayerFlagship = nullptr;
        Rand_Seed(1);
        // Nodes 1..5 run east along one row, each linked to the next; node 0 is the placeholder.
        gSeaChart.assign(6, NavNode{});
        for (int32_t i = 1; i <= 5; ++i) {
            NavNode& node = gSeaChart[static_cast<size_t>(i)];
            node.index = i;
            node.x = kFirstX + (i - 1) * kSpacing;
            node.y = kRowY;
            // 0 marks the missing neighbour at each end of the row.
            node.neighbours[0] = i > 1 ? i - 1 : 0;
            node.neighbours[1] = i < 5 ? i + 1 : 0;
        }
        Nav_AttachRoutes(gSeaChart, Nav_BuildNextHopTable(gSeaChart));
        for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
        gDockingNodes[kStartTown].nodes = {DockingNode{kStartTown, kBerthNode, kBerthHeading, 0, 0}};
        fleet.definition[0] = kStartTown;
        fleet.definition[1] = kDestinationTown;
        fleet.definition[72] = kNation;
        fleet.ships = {Record("Santa Clara", CLASS_FRIGATE, 0x1, 40), Record("San Telmo", CLASS_SLOOP, 0, 3)};
        Wire_StoreU16(&fleet.definition[kFleetShipCount], 2);
    }
    // Drops the mission routines, berths, chart and campaign state that the fixture or a test
    // installed.
    ~MissionFleetTest() override {
        gMissionRoutines = MissionRoutines{};
        for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
        gSeaChart.clear();
        gCampaign = CampaignState{};
        Obj_DestroyAll();
    }

    // Resolves the leader handle kept in the campaign's mission slot; null if that slot built no
    // fleet.
    ShipObject* Leader(int slot) const {
        WorldObject* leader = Obj_Resolve(gCampaign.mission.fleets[static_cast<size_t>(slot)].leader);
        return leader ? Ship_From(leader) : nullptr;
    }
    static ShipObject* Second(ShipObject* leader) { return leader->nextInFleet; }

    // Walks the ship's circular order ring from its current node, stopping when it comes back to
    // the first node or after 64 entries.
    static std::vector<std::pair<int32_t, int32_t>> Orders(ShipObject* ship) {
        std::vector<std::pair<int32_t, int32_t>> orders;  // callback entry, first data word
        BehaviourNode* first = ship->header.root.current;
        for (BehaviourNode* node = first; node && orders.size() < 64;) {
            orders.emplace_back(Save_CallbackIndex(node->routine), node->data[0]);
            node = node->next;
            if (node == first) break;
        }
        return orders;
    }

    // Writes a signed word into the fleet definition at the given byte offset.
    void SetWord(size_t offset, int32_t value) {
        Wire_StoreU32(&fleet.definition[offset], static_cast<uint32_t>(value));
    }

    MissionFleetFile fleet;
};

// Both records become ships of one fleet ring: the second links back to the leader, and the leader
// counts two members. Every ship gets the definition's nation, both the sailing and battle
// screens, and its record's crew, arms and cargo.
TEST_F(MissionFleetTest, EachRecordBecomesAShipOfTheMissionFleet) {
    Mission_BuildFleet(gCampaign.mission, kSlotSection1, fleet);
    ShipObject* leader = Leader(kSlotSection1);
    ASSERT_NE(leader, nullptr);
    ShipObject* second = Second(leader);
    ASSERT_NE(second, leader);
    EXPECT_EQ(Fleet_LeaderOf(second), leader);
    EXPECT_EQ(second->nextInFleet, leader);
    EXPECT_EQ(leader->memberCount, 2);

    const struct {
        ShipObject* ship;
        const char* name;
        uint8_t shipClass;
    } cases[] = {{leader, "Santa Clara", CLASS_FRIGATE}, {second, "San Telmo", CLASS_SLOOP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShipObject* ship = c.ship;
        EXPECT_STREQ(ship->name.data(), c.name);
        EXPECT_EQ(ship->shipClass, c.shipClass);
        EXPECT_EQ(ship->header.side, kNation);
        EXPECT_EQ(ship->header.screenMask, OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
        EXPECT_EQ(ship->fleetType, FLEET_MISSION);
        EXPECT_EQ(ship->guns, 10);
        EXPECT_EQ(ship->sailors, 20);
        EXPECT_EQ(ship->gunners, 12);
        EXPECT_EQ(ship->troops, 30);
        EXPECT_EQ(ship->muskets, 7);
        EXPECT_EQ(ship->pistols, 5);
        EXPECT_EQ(ship->grenades, 3);
        for (uint32_t good = 0; good < kGoodCount; ++good) EXPECT_EQ(ship->cargo[good], static_cast<float>(good + 1));
        EXPECT_EQ(ship->munitions, 0);
    }
    // In the first section the stores word is kept as the provision word and munitions stay 0.
    EXPECT_EQ(leader->provisionWord, 40);
    EXPECT_EQ(second->provisionWord, 3);
}

// Built in the second section's slot, the fleet leaves the first slot empty, is marked controlled,
// and turns stores into munitions at kLoadPerTon per unit, leaving the provision word at 0.
TEST_F(MissionFleetTest, TheSecondSectionsFleetIsControlledAndCarriesItsValueAsMunitions) {
    Mission_BuildFleet(gCampaign.mission, kSlotSection2, fleet);
    EXPECT_EQ(Leader(kSlotSection1), nullptr);
    ShipObject* leader = Leader(kSlotSection2);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->fleetType, FLEET_CONTROLLED);
    EXPECT_EQ(leader->munitions, 40 * kLoadPerTon);
    EXPECT_EQ(leader->provisionWord, 0);
    EXPECT_EQ(Second(leader)->munitions, 3 * kLoadPerTon);
}

// With no start or destination point, the ships are in port at the start town, placed on its berth
// node with the berth's heading, and the leader's order ring ends with the mission-end entry.
TEST_F(MissionFleetTest, FromTheStartTownTheFleetSailsForTheDestinationTown) {
    Mission_BuildFleet(gCampaign.mission, kSlotSection1, fleet);
    ShipObject* leader = Leader(kSlotSection1);
    ASSERT_NE(leader, nullptr);
    for (ShipObject* ship : {leader, Second(leader)}) {
        EXPECT_EQ(ship->lastTown, kStartTown);
        EXPECT_EQ(ship->destinationTown, kDestinationTown);
        EXPECT_TRUE(ship->header.flags & OF_IN_PORT);
    }
    const NavNode& berth = gSeaChart[kBerthNode];
    EXPECT_EQ(leader->header.x, berth.x);
    EXPECT_EQ(leader->header.y, berth.y);
    EXPECT_EQ(leader->header.heading, kBerthHeading);
    EXPECT_EQ(Orders(leader).back().first, kMissionEnd);
}

TEST_F(MissionFleetTest, AGivenStartPointLeavesTheTownsAloneAndAGivenDestinationPointIsRoutedTo) {
    // Offsets 36 and 40 give a start point and 44 and 48 a destination point. The destination x is
    // 104,500,000, half a spacing east of node 5, and the start is node 1's position.
    SetWord(36, kFirstX + 4 * kSpacing + 500'000);
    SetWord(40, kRowY);
    SetWord(44, kFirstX);
    SetWord(48, kRowY);
    Mission_BuildFleet(gCampaign.mission, kSlotSection1, fleet);
    ShipObject* leader = Leader(kSlotSection1);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->lastTown, 0);
    EXPECT_EQ(leader->destinationTown, 0);
    bool goesThere = false;
    // The route may hold several go-to orders, so the test looks for the one whose first data word
    // is the destination x.
    for (const auto& [entry, x] : Orders(leader)) goesThere |= entry == kGoTo && x == kFirstX + 4 * kSpacing + 500'000;
    EXPECT_TRUE(goesThere);
}

// Without a course the ships keep the speed override; forming up for a course takes it off the
// members as they leave their anchorage.
TEST_F(MissionFleetTest, ADefinitionWithATextSetsNoCourse) {
    // Text at offset 73 in the definition means the builder sets no course: no destination, no
    // orders and the speed override left on.
    std::memcpy(&fleet.definition[73], "escort", 6);
    Mission_BuildFleet(gCampaign.mission, kSlotSection1, fleet);
    ShipObject* leader = Leader(kSlotSection1);
    ASSERT_NE(leader, nullptr);
    for (ShipObject* ship : {leader, Second(leader)}) {
        EXPECT_EQ(ship->destinationTown, 0);
        EXPECT_EQ(ship->header.root.current, nullptr);
        EXPECT_TRUE(ship->header.flags & OF_SPEED_OVERRIDE);
    }
}

TEST_F(MissionFleetTest, ARefusedClassIsSkippedAndTheOthersStillJoinTheLeader) {
    // A record with class 7 goes in between the two others; it is refused, and the sloop still
    // becomes the leader's second member.
    fleet.ships.insert(fleet.ships.begin() + 1, Record("Fantasma", 7, 0, 1));
    Mission_BuildFleet(gCampaign.mission, kSlotSection1, fleet);
    ShipObject* leader = Leader(kSlotSection1);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->memberCount, 2);
    EXPECT_STREQ(Second(leader)->name.data(), "San Telmo");
}

// A NaN cargo becomes 0, the largest float is kept below a million, and the largest stores word
// still gives positive munitions and load, so no overflow turns them negative.
TEST_F(MissionFleetTest, HostileStoresAreKeptWithinTheLoadsRange) {
    ShipRecord& s = fleet.ships[0];
    Wire_StoreU32(&s[32], 0x7fc00000);  // NaN
    Wire_StoreU32(&s[36], 0x7f7fffff);  // the largest float
    Wire_StoreU32(&s[112], 0x7fffffff);
    Mission_BuildFleet(gCampaign.mission, kSlotSection2, fleet);
    ShipObject* leader = Leader(kSlotSection2);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->cargo[0], 0.0f);
    EXPECT_LT(leader->cargo[1], 1e6f);
    EXPECT_GT(leader->munitions, 0);
    EXPECT_GT(leader->load, 0);
}

// Encodes a mission file with only the first fleet marked present and loads it through the game
// folder, with the default mission routines installed, so the same two-ship fleet is built by the
// loader.
TEST_F(MissionFleetTest, LoadingAMissionFileCreatesItsFleets) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    gMissionRoutines = Mission_DefaultRoutines();
    MissionFileData data;
    data.header[kHeaderFleet1Present] = 1;
    data.fleets[0] = fleet;
    folder.write("Data/Missions/Convoi.mis", MissionFile_Encode(data));
    ASSERT_TRUE(Mission_Load(gCampaign.mission, "Data/Missions/Convoi.mis"));
    ShipObject* leader = Leader(kSlotSection1);
    ASSERT_NE(leader, nullptr);
    EXPECT_STREQ(leader->name.data(), "Santa Clara");
    EXPECT_EQ(leader->memberCount, 2);
}
}  // namespace
