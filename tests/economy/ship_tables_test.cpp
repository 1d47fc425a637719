/*
 * Checks the computer ships' draw tables: which choice a random draw picks from thresholds or
 * weights for cannons, gunners, classes, officers, sailors and marines, and how the table files
 * are written, read and survive bad text. Draw tests search for a seed whose first generator
 * outputs land on the wanted case, reseed with it, then call the picker, so they rely on the
 * picker drawing with the same modulus. The fixture resets the global gShipTables to the built-in
 * tables before every test, while gTuning supplies the crew rows the sailor draws use.
 */
#include "economy/ship_tables.h"

#include <gtest/gtest.h>

#include "econ_fixture.h"
#include "economy/ship_draws.h"

namespace {

// A seed whose first draws (as the generator yields them) satisfy the test.
template <typename Accept>
uint32_t SeedWhere(Accept accept) {
    // Tries seeds upward, reseeding before each accept call; on success it reseeds again so the
    // caller's draws start where accept's did. With no match below 5,000,000 it records a failure
    // and returns 0.
    for (uint32_t seed = 0; seed < 5000000; ++seed) {
        Rand_Seed(seed);
        if (accept()) {
            Rand_Seed(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

void SeedFirstDraw(int modulus, int value) {
    // Leaves in place a seed whose first Rand_Next() % modulus equals value, ready for the next
    // picker call.
    SeedWhere([&] { return Rand_Next() % modulus == value; });
}

class ShipTablesTest : public EconFixture {
protected:
    // Tests edit gShipTables, so each starts from the built-in tables.
    ShipTablesTest() { gShipTables = Npc_DefaultShipTables(); }
    std::string tableText(int read) {
        const auto bytes = folder.read("Data/Econ/NPCTables/" + std::string(Npc_ShipTableFile(read)));
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(ShipTablesTest, CargoCannonChancesFollowTheThresholdGaps) {
    // Built-in cargo row 10, 30, 40, 20 over choices 0, 2, 4, 6.
    for (int r = 0; r <= 100; ++r) {
        // Sorted, the thresholds 10, 20, 30, 40 pick choices 0, 6, 2, 4 at the first threshold
        // above r. For example, r = 25 fails 10 and 20 and passes 30, giving 2. Any r of 40 or
        // more gives 2.
        const int expected = r < 10 ? 0 : r < 20 ? 6 : r < 30 ? 2 : r < 40 ? 4 : 2;
        SeedFirstDraw(101, r);
        EXPECT_EQ(Npc_PickCannonCount(kRoleCargo, 0), expected) << "r " << r;
    }
}

TEST_F(ShipTablesTest, ADrawAboveEveryThresholdTakesTheFallback) {
    struct Case {
        uint8_t role;
        int r;
        uint8_t cannons;
    };
    // Warship thresholds end at 100: r = 100 falls back to the fifth (24 guns).
    for (const Case c : {Case{kRoleWarship, 100, 24}, Case{kRoleGuard, 100, 24}, Case{kRoleHunter, 99, 36},
                         Case{kRoleMerchant, 100, 18}, Case{kRoleWarship, 0, 8}}) {
        SeedFirstDraw(101, c.r);
        EXPECT_EQ(Npc_PickCannonCount(c.role, 2), c.cannons) << int(c.role) << " r " << c.r;
    }
    // Gunners visit only the first three thresholds (20, 60, 90): r = 95 falls back to the third.
    for (const auto& [r, gunners] : {std::pair{19, 1}, {59, 2}, {89, 3}, {95, 3}, {100, 3}}) {
        SeedFirstDraw(101, r);
        EXPECT_EQ(Npc_PickGunnersPerGun(kRoleCargo, 1), gunners) << "r " << r;
    }
}

TEST_F(ShipTablesTest, ClassDrawWalksTheSortedWeights) {
    // Merchant column by class: 10, 10, 60, 20, 0, 0 (largest 60).
    for (int d = 1; d <= 60; ++d) {
        const int expected = d < 10 ? 0 : d < 20 ? 3 : 2;
        SeedFirstDraw(60, d - 1);
        EXPECT_EQ(Npc_PickShipClass(kRoleMerchant), expected) << "d " << d;
    }
    // With the cargo column at weight 0 and its largest at 0, nothing can be drawn; role none and
    // the unknown role 9 also give kNoShipClass.
    for (auto& row : gShipTables.tradeClasses.weight) {
        row[0] = 0;
    }
    gShipTables.tradeClasses.largest[0] = 0;
    EXPECT_EQ(Npc_PickShipClass(kRoleCargo), kNoShipClass);
    EXPECT_EQ(Npc_PickShipClass(kRoleNone), kNoShipClass);
    EXPECT_EQ(Npc_PickShipClass(9), kNoShipClass);
}

TEST_F(ShipTablesTest, CargoOfficersAreOneThreeTimesInFourElseThree) {
    const ShipDrawKey cargo{kRoleCargo, 3};
    for (int r = 0; r < 100; ++r) {
        SeedFirstDraw(100, r);
        // Three draws in four (r below 75) give one officer; a null key or role none also gives 1.
        EXPECT_EQ(Npc_PickOfficerCount(&cargo), r < 75 ? 1 : 3) << "r " << r;
    }
    EXPECT_EQ(Npc_PickOfficerCount(nullptr), 1);
    const ShipDrawKey none{kRoleNone, 0};
    EXPECT_EQ(Npc_PickOfficerCount(&none), 1);
}

TEST_F(ShipTablesTest, RolesAndClassesWithoutTablesDrawNothing) {
    const ShipDrawKey cases[] = {{kRoleNone, 0}, {kRoleCargo, 6}, {kRoleWarship, 7}, {9, 1}};
    for (const ShipDrawKey& ship : cases) {
        Rand_Seed(77);
        EXPECT_EQ(Npc_PickSailorCount(&ship), 0);
        EXPECT_EQ(Npc_PickMarineCount(&ship), 0);
        EXPECT_EQ(Npc_PickOfficerSkill(&ship), 0);
        EXPECT_EQ(Npc_PickOfficerCount(&ship), 1);
        EXPECT_EQ(Npc_PickCannonCount(ship.role, ship.shipClass), 0);
        EXPECT_EQ(Npc_PickGunnersPerGun(ship.role, ship.shipClass), 0);
        // Every picker returned its empty value and used no draws: the next output still equals
        // seed 77's first.
        const int next = Rand_Next();
        Rand_Seed(77);
        EXPECT_EQ(next, Rand_Next()) << int(ship.role) << "/" << int(ship.shipClass);
    }
}

TEST_F(ShipTablesTest, SailorsDrawRFirstThenTheFormula) {
    // Galleon crew row 14, 28, 42, 63: t1 28, t2 42, t3 63, spread 14; cargo T = 40.
    const ShipDrawKey cargo{kRoleCargo, 0};
    struct Case {
        bool low;
        int min, max;
    };
    for (const Case c : {Case{true, 42 - 14, 42 + 27 - 14}, Case{false, 28, 28 + 13}}) {
        // The seed's first draw decides the branch. If r ≤ 40 (the cargo T), the result is t2 +
        // second % t1 − spread, which ranges from 28 to 55. Otherwise it is t1 + second % spread,
        // from 28 to 41. The second output is read ahead, then the seed is restored before the
        // pick.
        const uint32_t seed = SeedWhere([&] { return (Rand_Next() % 100 <= 40) == c.low; });
        Rand_Next();
        const int second = Rand_Next();
        Rand_Seed(seed);
        const int sailors = Npc_PickSailorCount(&cargo);
        EXPECT_EQ(sailors, c.low ? 42 + second % 28 - 14 : 28 + second % 14);
        EXPECT_GE(sailors, c.min);
        EXPECT_LE(sailors, c.max);
    }
    const ShipDrawKey guard{kRoleGuard, 0};
    // For a guard, r = 50 gives exactly t2 (42) and r = 51 exactly t3 (63).
    SeedFirstDraw(100, 50);
    EXPECT_EQ(Npc_PickSailorCount(&guard), 42);
    SeedFirstDraw(100, 51);
    EXPECT_EQ(Npc_PickSailorCount(&guard), 63);
}

TEST_F(ShipTablesTest, MarinesFollowTheRowsOfTheirRole) {
    // Sloop crew row 3, 3, 5, 8: m1 3, m2 8, spread 3. Built-in cargo marines 20, 0, 5.
    const ShipDrawKey cargo{kRoleCargo, 5};
    // Cargo sloop marines: r = 20 gives none, r of 0 or 5 gives a count from 5 to 7, and r = 21
    // one from 3 to 5; a hunter at r = 99 gets exactly 8.
    SeedFirstDraw(100, 20);
    EXPECT_EQ(Npc_PickMarineCount(&cargo), 0);
    for (int r : {0, 5}) {
        SeedFirstDraw(100, r);
        const int marines = Npc_PickMarineCount(&cargo);
        EXPECT_GE(marines, 8 - 3);
        EXPECT_LE(marines, 8 + 2 - 3);
    }
    SeedFirstDraw(100, 21);
    const int low = Npc_PickMarineCount(&cargo);
    EXPECT_GE(low, 3);
    EXPECT_LE(low, 5);
    const ShipDrawKey hunter{kRoleHunter, 5};
    SeedFirstDraw(100, 99);
    EXPECT_EQ(Npc_PickMarineCount(&hunter), 8);
}

TEST_F(ShipTablesTest, ADivisorOfZeroCountsAsZeroAndResultsWrapToAByte) {
    // Spread 9 and t1 0: the low branch gives 250 + 0 − 9 = 241, because a remainder by zero
    // counts as zero.
    gTuning.crewTable[1] = {9, 0, 250, 255};
    const ShipDrawKey warship{kRoleWarship, 1};
    SeedFirstDraw(100, 10);  // r <= 30: t2 + rand() % t1 - s with t1 = 0
    EXPECT_EQ(Npc_PickSailorCount(&warship), 250 - 9);
    SeedFirstDraw(100, 99);  // t3 + rand() % t2 - t1: up to 255 + 249, kept as a byte
    const uint32_t seed = SeedWhere([] { return Rand_Next() % 100 == 99; });
    Rand_Next();
    // The high branch with t3 255 and t2 250 reaches at most 255 + 249 = 504, which is kept as its
    // low byte, 248.
    const int expected = (255 + Rand_Next() % 250) & 0xFF;
    Rand_Seed(seed);
    EXPECT_EQ(Npc_PickSailorCount(&warship), expected);
}

TEST_F(ShipTablesTest, WrittenTablesReadBackTheSame) {
    // One edit goes into each table kind. After writing, the tables are reset and reloaded, so
    // each edit can only come back from the files.
    gShipTables.families[kFamilyMerchant].cannons.values = {5, 10, 15};
    gShipTables.families[kFamilyMerchant].cannons.thresholds[4] = {90, 10, 50};
    gShipTables.tradeClasses.weight[3] = {7, 7, 7};
    gShipTables.shipGen[13] = {9000, 9999, {1, 2, 3, 4, 5}};
    gShipTables.guardShipGen[0] = {1, 2, {4, 3, 2, 1}};
    gShipTables.townKinds[4].groups[2] = {3, 2};
    gShipTables.patrolKinds[3] = {5, 6};
    gShipTables.families[kFamilyWarship].marines.rows[2] = {33, 44, 0};
    ASSERT_TRUE(Npc_WriteShipTables());
    std::vector<std::string> written;
    for (int read = 0; read < kShipTableReads; ++read) {
        written.push_back(tableText(read));
    }
    gShipTables = Npc_DefaultShipTables();
    EXPECT_EQ(Npc_LoadShipTables(), kShipTableReads);
    const auto& merchant = gShipTables.families[kFamilyMerchant].cannons;
    EXPECT_EQ(merchant.values[1], 10);
    EXPECT_EQ(merchant.sorted[4][0], 1);  // thresholds 10, 50, 90
    EXPECT_EQ(merchant.sorted[4][2], 0);
    EXPECT_EQ(gShipTables.tradeClasses.weight[3][2], 7);
    EXPECT_EQ(gShipTables.shipGen[13].counts[4], 5);
    EXPECT_EQ(gShipTables.guardShipGen[0].counts[0], 4);
    EXPECT_EQ(gShipTables.townKinds[4].groups[2][1], 2);
    EXPECT_EQ(gShipTables.patrolKinds[3].extra, 6);
    // The cargo marines come from the warship file; their third column stays built in.
    const auto& cargoMarines = gShipTables.families[kFamilyCargo].marines.rows[2];
    EXPECT_EQ(cargoMarines[0], 33);
    EXPECT_EQ(cargoMarines[1], 44);
    EXPECT_EQ(cargoMarines[2], 5);
    // A second write of the reloaded tables must match the first byte for byte.
    ASSERT_TRUE(Npc_WriteShipTables());
    for (int read = 0; read < kShipTableReads; ++read) {
        EXPECT_EQ(tableText(read), written[read]) << Npc_ShipTableFile(read);
    }
}

TEST_F(ShipTablesTest, ValuesKeepTheirWidthsAndShortFilesKeepTheRest) {
    // After the skipped first line, 70000 keeps its low 16 bits (4464) and -1 becomes 0xFFFF,
    // which is then the largest in its column; the short Fregate row sets only its first weight.
    // The cannon file sets two values, with 300 keeping its low byte (44). The return value counts
    // the two files present.
    writeText("Data/Econ/NPCTables/TypeTrade.txt", "header\nGalion 70000 -1 3\nFregate 4");
    writeText("Data/Econ/NPCTables/TypeCargo_Cannons.txt", "300 1");
    EXPECT_EQ(Npc_LoadShipTables(), 2);
    const auto& weights = gShipTables.tradeClasses.weight;
    EXPECT_EQ(weights[0][0], 70000 & 0xFFFF);
    EXPECT_EQ(weights[0][1], 0xFFFF);
    EXPECT_EQ(weights[1][0], 4);
    EXPECT_EQ(weights[1][1], 10);  // built in
    EXPECT_EQ(gShipTables.tradeClasses.largest[1], 0xFFFF);
    const auto& cannons = gShipTables.families[kFamilyCargo].cannons;
    EXPECT_EQ(cannons.values[0], 300 & 0xFF);
    EXPECT_EQ(cannons.values[1], 1);
    EXPECT_EQ(cannons.values[2], 4);
    EXPECT_EQ(cannons.thresholds[0][0], 10);
}

TEST_F(ShipTablesTest, EqualWeightsAndThresholdsSortInIndexOrder) {
    const auto& trade = Npc_DefaultShipTables().tradeClasses;
    // Equal weights keep index order: the 10s at 2 and 4, then the 50s at 0, 1 and 3, then slots
    // 5, 6 and 7.
    EXPECT_EQ(trade.sortedClasses[0], (std::array<uint8_t, 6>{4, 5, 0, 1, 2, 3}));
    writeText("Data/Econ/NPCTables/TypeWarship_NumGunners.txt",
              "1 2 3 4 5\nA 50 50 10 50 10\nB 1 1 1 1 1\nC 1 1 1 1 1\nD 1 1 1 1 1\nE 1 1 1 1 1\nF 1 1 1 1 1\n");
    Npc_LoadShipTables();
    EXPECT_EQ(gShipTables.families[kFamilyWarship].gunners.sorted[0],
              (std::array<uint8_t, kMaxChoices>{2, 4, 0, 1, 3, 5, 6, 7}));
}

TEST_F(ShipTablesTest, HostileTablesNeverCrash) {
    const std::string nuls("\0\0\0\0", 4);
    // Empty, NUL, huge, overflowing, sign-only, endless-digit and carriage-return-only text goes
    // into every file. Each load must still count every file, and the draws after it must run
    // without crashing.
    const std::string cases[] = {
        "", nuls, std::string(300000, 'z'), "99999999999999 1 2", "- - - -", "h\n" + std::string(5000, '9'), "\r\r\r"};
    for (const std::string& text : cases) {
        for (int read = 0; read < kShipTableReads; ++read) {
            writeText("Data/Econ/NPCTables/" + std::string(Npc_ShipTableFile(read)), text);
        }
        gShipTables = Npc_DefaultShipTables();
        EXPECT_EQ(Npc_LoadShipTables(), kShipTableReads);
        const ShipDrawKey ship{kRoleWarship, 2};
        Npc_PickSailorCount(&ship);
        Npc_PickMarineCount(&ship);
        Npc_PickCannonCount(kRoleGuard, 5);
        Npc_PickShipClass(kRoleHunter);
    }
}

}  // namespace
