// The ship snapshot: the 704-byte record and its persons, the fleets the writer keeps, loading
// them back as fleets, and the files the reader refuses without changing the world.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "economy/snapshot_ships.h"
#include "economy/world_seams.h"
#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"
#include "tests/economy/town_setup.h"
#include "tests/ships/nav_fixture.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// 12 bytes of magic followed by a 4-byte ship count, as the writer test checks.
constexpr size_t kHeader = 16;  // magic and count
constexpr uint8_t kSnapshotHome = 4;
constexpr uint8_t kDestination = 9;

class ShipSnapshotTest : public ShipTest {
protected:
    // Six chain nodes 1,000,000 apart. The home town docks at node 1 and the destination at node
    // 5, each placed 50,000 above its node. The seam counters are zeroed so each test counts only
    // its own removals.
    ShipSnapshotTest() {
        File_SetGameFolder(folder.path());
        File_CreateFolder("Data/Snaps/Ship");
        gSeaChart = NavChain(6, 1'000'000);
        Nav_AttachRoutes(gSeaChart, Nav_BuildNextHopTable(gSeaChart));
        TownSetup_Reset();
        TownSetup_Place(kSnapshotHome, 1, gSeaChart[1].x, gSeaChart[1].y - 50'000);
        TownSetup_Place(kDestination, 5, gSeaChart[5].x, gSeaChart[5].y - 50'000);
        gWorldSeamCalls = {};
    }
    ~ShipSnapshotTest() override {
        Obj_DestroyAll();
        gSeaChart.clear();
        TownSetup_Reset();
    }

    // A computer ship of the trade fleet with crew, stores, economy fields and one officer.
    ShipObject* Trader(uint8_t shipClass, const char* name) {
        // Placed at node 2 with heading 64. Each economy field gets a distinct value so the writer
        // test can find it at its offset, and every skill of the one officer is 6.
        ShipObject* ship = Make(shipClass, 2);
        ship->header.x = gSeaChart[2].x;
        ship->header.y = gSeaChart[2].y;
        ship->header.heading = 64;
        ship->fleetType = FLEET_TRADE;
        ship->npcRole = 1;
        ship->homeTown = kSnapshotHome;
        ship->lastTown = kSnapshotHome;
        ship->destinationTown = kDestination;
        ship->stayInPort = 120;
        ship->berth = 3;
        ship->tradeBytes = {0xFE, 0xFD};
        ship->homeAttitude = 0xFC;
        ship->attitude = 2;
        ship->snapshotWord1128 = 0x40490000;
        ship->snapshotWords1372 = {1, 2, 3, 4};
        ship->patrolRoute = 6;
        ship->aiBytes[9] = 77;
        std::snprintf(ship->name.data(), ship->name.size(), "%s", name);
        Ship_AddSailors(ship, 30);
        Ship_AddGunners(ship, 12);
        Ship_AddTroops(ship, 8);
        Ship_AddGuns(ship, 10);
        Ship_AddMuskets(ship, 5);
        Ship_AddMunitions(ship, 4 * 2048);
        Ship_AddCargo(ship, 3, 12.5f);
        PersonRecord record{};
        Person_SetName(record, "Diego Vega");
        for (uint8_t& skill : record.skills) skill = 6;
        Ship_AddPerson(
            ship, &Unit_CreatePerson(kKindSoldierOfficer, 0, 0, kWeaponCutlass, false, 2, &record)->carried.header);
        return ship;
    }

    // Two trade ships are joined under the frigate. The guard sloop and the player's flagship are
    // made too, so the count of 2 in the file shows both were left out.
    std::vector<uint8_t> TradeFleetFile() {
        ShipObject* leader = Trader(CLASS_FRIGATE, "Leader");
        Fleet_Join(Trader(CLASS_BRIG, "Member"), leader);
        // Neither a guard fleet nor the player's fleet is kept.
        Make(CLASS_SLOOP, 1)->fleetType = FLEET_GUARD;
        gPlayerFlagship = Ship_Object(Make(CLASS_SLOOP, kSidePlayer));
        return Snap_BuildShips();
    }

    bool load(const std::vector<uint8_t>& bytes) {
        // Every load goes through the year-1650 ship path.
        folder.write(Snap_ShipPath(1650), bytes);
        return Snap_LoadShips(1650);
    }

    static std::vector<ShipObject*> ComputerShips() {
        std::vector<ShipObject*> ships;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            // Destroyed ships and ships on the player's side are left out.
            if (!(o->flags & OF_DESTROYED) && o->side != kSidePlayer) ships.push_back(Ship_From(o));
        }
        return ships;
    }

    TempFolder folder;
};

size_t RecordAt(size_t index, size_t personsBefore) {
    // Each ship record is followed by its persons, so the member after a one-person leader sits at
    // 16 + 704 + one person record.
    return kHeader + index * kSnapShipRecordSize + personsBefore * kSnapPersonSize;
}

TEST_F(ShipSnapshotTest, WriterKeepsTradeFleetsLeaderFirstWithTheirPersons) {
    const std::vector<uint8_t> bytes = TradeFleetFile();
    // Two ship records, each with one person.
    ASSERT_EQ(bytes.size(), kHeader + 2 * kSnapShipRecordSize + 2 * kSnapPersonSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "SHIPSNAP_037", 12), 0);
    EXPECT_EQ(Wire_LoadU32(&bytes[12]), 2u);
    const size_t leader = RecordAt(0, 0);
    EXPECT_TRUE(Wire_LoadU32(&bytes[leader + kSnapShipFlags]) & OF_FLEET_LEADER);
    // The leader's fleet word holds its member count, 2; the member's holds 0.
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + kSnapShipFleetWord]), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[leader + 464]), "Leader");
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + kSnapShipPersonCount]), 1u);
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 380]), 4u * 2048u);   // munitions, the third stores word
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 428]), 30u);          // sailors
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 588]), 120u);         // port stay
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 592]), 0x40490000u);  // the allowance
    EXPECT_EQ(Wire_LoadU16(&bytes[leader + 604]), 3u);           // berth
    EXPECT_EQ(bytes[leader + 548], 0xFC);                        // standing total
    EXPECT_EQ(bytes[leader + 549], 0xFE);                        // standing
    EXPECT_EQ(bytes[leader + 541], 0xFD);                        // standing change
    // The provision stores in the order first, third, second, fourth.
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 684]), 1u);
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 688]), 3u);
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 692]), 2u);
    EXPECT_EQ(Wire_LoadU32(&bytes[leader + 696]), 4u);
    const size_t person = leader + kSnapShipRecordSize;
    EXPECT_EQ(bytes[person], kSnapOfficerKind);
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[person + 1]), "Diego Vega");
    EXPECT_EQ(bytes[person + 66], 6);  // the first skill
    const size_t member = RecordAt(1, 1);
    EXPECT_FALSE(Wire_LoadU32(&bytes[member + kSnapShipFlags]) & OF_FLEET_LEADER);
    EXPECT_EQ(Wire_LoadU32(&bytes[member + kSnapShipFleetWord]), 0u);
    // Overlay pointers are written 0.
    for (size_t at = 44; at < 76; ++at) ASSERT_EQ(bytes[leader + at], 0) << at;
}

TEST_F(ShipSnapshotTest, RecordRoundTripsThroughAFreshShip) {
    // Encoding, decoding onto a fresh galleon and encoding again must give the same 704 bytes, so
    // decoding restores everything encoding writes.
    ShipObject* ship = Trader(CLASS_GALLEON, "Round");
    std::array<uint8_t, kSnapShipRecordSize> first{};
    Snap_EncodeShip(*ship, first);
    ShipObject* copy = Make(CLASS_GALLEON, 2);
    Snap_DecodeShip(first, *copy);
    std::array<uint8_t, kSnapShipRecordSize> second{};
    Snap_EncodeShip(*copy, second);
    EXPECT_EQ(first, second);
}

TEST_F(ShipSnapshotTest, LoadBuildsTheFleetAndItsOfficers) {
    const std::vector<uint8_t> bytes = TradeFleetFile();
    // The world is emptied first so the only ships afterwards are the ones loaded.
    Obj_DestroyAll();
    ASSERT_TRUE(load(bytes));
    // The load calls the computer-ship removal seam exactly once.
    EXPECT_EQ(gWorldSeamCalls.computerShipRemovals, 1);
    const std::vector<ShipObject*> ships = ComputerShips();
    ASSERT_EQ(ships.size(), 2u);
    ShipObject* leader = Fleet_LeaderOf(ships[0]);
    ASSERT_NE(leader, nullptr);
    EXPECT_STREQ(leader->name.data(), "Leader");
    EXPECT_EQ(leader->memberCount, 2);
    EXPECT_STREQ(leader->nextInFleet->name.data(), "Member");
    EXPECT_EQ(leader->header.screenMask, OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
    EXPECT_EQ(leader->shipClass, CLASS_FRIGATE);
    EXPECT_EQ(leader->destinationTown, kDestination);
    EXPECT_EQ(leader->stayInPort, 120);
    EXPECT_EQ(leader->snapshotWords1372, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(leader->officers, 1);
    EXPECT_EQ(leader->sailors, 30);
    // Crew counted once: the stored count already held the officer.
    EXPECT_EQ(leader->menAboard, 30 + 12 + 8 + 1);
    // Load sums cargo 12.5 × 2048 = 25,600, munitions 4 × 2048 = 8,192, and the tuned weights of
    // 10 guns, 5 muskets and 51 men.
    const int32_t load = static_cast<int32_t>(12.5f * 2048) + 4 * 2048 + 10 * gTuning.gunWeight +
                         5 * gTuning.musketWeight + 51 * gTuning.manWeight;
    EXPECT_EQ(leader->load, load);
}

TEST_F(ShipSnapshotTest, DepartureBerthsAboveTenOrNegativeBecomeZero) {
    // The word at offset 36 is the departure berth: -1, 11 and -32768 read as 0, while 0, 5 and 10
    // are kept.
    const std::pair<int16_t, int32_t> table[] = {{-1, 0}, {0, 0}, {5, 5}, {10, 10}, {11, 0}, {-32768, 0}};
    for (const auto& [stored, loaded] : table) {
        // Each row encodes a new trader, patches the word and decodes the record back onto the
        // same ship.
        ShipObject* ship = Trader(CLASS_SLOOP, "Berth");
        std::array<uint8_t, kSnapShipRecordSize> record{};
        Snap_EncodeShip(*ship, record);
        Wire_StoreU16(&record[36], static_cast<uint16_t>(stored));
        Snap_DecodeShip(record, *ship);
        EXPECT_EQ(static_cast<int32_t>(ship->snapshotWords1136[0]), loaded) << stored;
    }
}

TEST_F(ShipSnapshotTest, StoredFlagsNeverBringListSelectionNearOrDestroyedBits) {
    ShipObject* ship = Make(CLASS_SLOOP, 2);
    std::array<uint8_t, kSnapShipRecordSize> record{};
    Snap_EncodeShip(*ship, record);
    // Destroyed, selected, list, near and carried bits in the file are dropped; speed override and
    // anchored are added to the flags the ship already had.
    const uint32_t masked = OF_DESTROYED | OF_SELECTED | OF_LIST_A | OF_NEAR | OF_CARRIED;
    Wire_StoreU32(&record[kSnapShipFlags], masked | OF_SPEED_OVERRIDE | OF_ANCHORED);
    ShipObject* copy = Make(CLASS_SLOOP, 2);
    const uint32_t before = copy->header.flags;
    Snap_DecodeShip(record, *copy);
    EXPECT_EQ(copy->header.flags, before | OF_SPEED_OVERRIDE | OF_ANCHORED);
}

TEST_F(ShipSnapshotTest, PointersInTheFileReadAsNone) {
    std::vector<uint8_t> bytes = TradeFleetFile();
    Obj_DestroyAll();
    const size_t leader = RecordAt(0, 0);
    // Garbage goes into the leader's overlay pointer fields and the member's fleet word. The file
    // still loads, and every mast and deck overlay comes back null.
    for (size_t at : {size_t{44}, size_t{88}, size_t{132}, size_t{192}, size_t{352}}) {
        Wire_StoreU32(&bytes[leader + at], 0xDEADBEEF);
    }
    Wire_StoreU32(&bytes[RecordAt(1, 1) + kSnapShipFleetWord], 0xDEADBEEF);
    ASSERT_TRUE(load(bytes));
    for (ShipObject* ship : ComputerShips()) {
        for (const MastGroup& mast : ship->masts) {
            for (OverlayAnim* overlay : mast.overlays) EXPECT_EQ(overlay, nullptr);
        }
        for (const GunDeck& deck : ship->decks) {
            for (OverlayAnim* overlay : deck.overlays) EXPECT_EQ(overlay, nullptr);
        }
    }
}

TEST_F(ShipSnapshotTest, OnlyOfficersComeAboard) {
    std::vector<uint8_t> bytes = TradeFleetFile();
    Obj_DestroyAll();
    // The member's only person is turned into a prisoner. It is not taken aboard, leaving the
    // member with no officer and no prisoner.
    bytes[RecordAt(1, 1) + kSnapShipRecordSize] = kRolePrisoner;  // the member's person
    ASSERT_TRUE(load(bytes));
    const std::vector<ShipObject*> ships = ComputerShips();
    ASSERT_EQ(ships.size(), 2u);
    ShipObject* leader = Fleet_LeaderOf(ships[0]);
    EXPECT_EQ(leader->officers, 1);
    EXPECT_EQ(leader->nextInFleet->officers, 0);
    EXPECT_EQ(leader->nextInFleet->prisoners, 0);
    // The leader's officer is rebuilt as a carried land unit with its name, kind and skills; every
    // skill was 6, so skills[4] is too.
    const LandUnit* officer = Land_AsUnit(leader->header.firstCarried);
    EXPECT_STREQ(officer->name, "Diego Vega");
    EXPECT_EQ(officer->kind, kKindSoldierOfficer);
    EXPECT_EQ(officer->skills[4], 6);
}

TEST_F(ShipSnapshotTest, MissingFileLoadsNothing) {
    // With no file at all, the load fails and the removal seam is never called.
    EXPECT_FALSE(Snap_LoadShips(1650));
    EXPECT_EQ(gWorldSeamCalls.computerShipRemovals, 0);
}

TEST_F(ShipSnapshotTest, HostileFilesChangeNothing) {
    const std::vector<uint8_t> good = TradeFleetFile();
    const size_t leader = RecordAt(0, 0);
    const size_t member = RecordAt(1, 1);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // Cuts at empty, inside the magic, just after the magic, inside the count, inside the leader
    // record, right after it where its person starts, inside that person, one byte short of the
    // member record, and one byte short of the file.
    for (size_t size : {size_t{0}, size_t{11}, size_t{12}, size_t{15}, leader + 100, leader + kSnapShipRecordSize,
                        leader + kSnapShipRecordSize + 40, member + 703, good.size() - 1}) {
        files.emplace_back("cut at " + std::to_string(size),
                           std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
    }
    const auto change = [&](const char* name, std::function<void(std::vector<uint8_t>&)> edit) {
        std::vector<uint8_t> bytes = good;
        edit(bytes);
        files.emplace_back(name, std::move(bytes));
    };
    const auto byte = [](size_t at, uint8_t value) { return [=](std::vector<uint8_t>& b) { b[at] = value; }; };
    const auto word = [](size_t at, uint32_t value) {
        return [=](std::vector<uint8_t>& b) { Wire_StoreU32(&b[at], value); };
    };
    // Each edit patches a fresh copy of the good file with one value the reader must refuse: bad
    // magic, ship or person counts beyond the data, a bad class, role, fleet type, nation or town,
    // a port stay that is negative or over 16 bits, a non-number or negative hold value, negative
    // sailors, an absurd gun count, or a member before any leader.
    change("magic", byte(3, 'X'));
    change("ship count past the end", word(12, 3));
    change("huge ship count", word(12, 0xFFFFFFFF));
    change("person count past the end", word(member + kSnapShipPersonCount, 2));
    change("huge person count", word(leader + kSnapShipPersonCount, 0x7FFFFFFF));
    change("class 7", byte(member + kSnapShipClass, 7));
    change("role 6", byte(leader + kSnapShipRole, 6));
    change("fleet type 7", byte(leader + kSnapShipFleetType, 7));
    change("nation 8", byte(member + kSnapShipSide, 8));
    change("home town 85", byte(leader + kSnapShipHomeTown, 85));
    change("previous town 200", byte(member + kSnapShipLastTown, 200));
    change("destination 85", byte(leader + kSnapShipDestination, 85));
    change("negative port stay", word(leader + kSnapShipPortStay, 0xFFFFFFFF));
    change("port stay past 16 bits", word(leader + kSnapShipPortStay, 40'000));
    change("hold not a number", word(leader + 624 + 12, 0x7FC00000));
    change("negative hold", word(leader + 624, 0xBF800000));
    change("negative sailors", word(leader + 428, 0xFFFFFFFF));
    change("guns beyond reason", word(member + 456, 0x10000000));
    // Clearing the leader flag leaves the first record a member with no leader to join.
    change("member before any leader", word(leader + kSnapShipFlags, 0));
    // The world is emptied once here, so a zero live count below means the refused load placed no
    // ship.
    Obj_DestroyAll();
    for (const auto& [name, bytes] : files) {
        // Each refused file must also leave the removal seam uncalled, so nothing in the world
        // changed.
        EXPECT_FALSE(load(bytes)) << name;
        EXPECT_EQ(gWorldSeamCalls.computerShipRemovals, 0) << name;
        EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 0) << name;
    }
}

}  // namespace
