/*
 * Tests the yearly town and governor tables: their packed byte layout, loading them from per-town
 * files where bad data refuses the whole file, checking saved governor tables, turning the
 * calendar year into a table slot, carrying governors from one year to the next, the port-info
 * text that sets what the player knows, and the clock's yearly town update. Each test starts from
 * cleared global tables, an empty deposed list and one filled officer-name row. Tests write files
 * through the fixture's folder, call the code, then read the globals back. Fixture records carry
 * their slot number in population and the sugar factor, so a value read back shows which slot it
 * came from.
 */
#include "economy/year_records.h"
#include "runtime/campaign_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "econ_fixture.h"
#include "economy/deposed_governors.h"
#include "economy/econ_tables.h"
#include "engine/core/wire.h"
#include "runtime/clock.h"
#include "runtime/text_scan.h"

namespace {

// The town whose year files most tests write and read back.
constexpr uint8_t kRecordsHavana = 31;

// Builds one year file's worth of town records where slot s has population {100+s, 50, 20}, icon s
// % 4, every factor 1 except sugar at 2+s, and the given nation; slot 35, for example, gives size
// 205 and sugar factor 37.
std::array<TownYearRecord, kYearFileRecords> TownYearsFixture(uint8_t nation) {
    std::array<TownYearRecord, kYearFileRecords> records{};
    for (int s = 0; s < kYearFileRecords; ++s) {
        records[s].population = {static_cast<uint16_t>(100 + s), 50, 20};
        records[s].icon = static_cast<uint16_t>(s % 4);
        records[s].factor.fill(1.0f);
        records[s].factor[kGoodSugar] = 2.0f + static_cast<float>(s);
        records[s].nation = nation;
    }
    return records;
}

// Builds governor records named "Gouverneur s" for slot s, all of nation 2 and with term -1; kinds
// cycle through 0 to 8, all accepted, while kind 9 is refused below.
std::array<GovernorYearRecord, kYearFileRecords> GovernorsFixture() {
    std::array<GovernorYearRecord, kYearFileRecords> records{};
    for (int s = 0; s < kYearFileRecords; ++s) {
        std::snprintf(records[s].name, sizeof records[s].name, "Gouverneur %d", s);
        records[s].nation = 2;
        records[s].kind = static_cast<uint8_t>(s % 9);
        records[s].term = -1;
    }
    return records;
}

class YearRecordsTest : public EconFixture {
protected:
    // Resets every global table the loader and the governor update touch, so no state leaks
    // between tests; only row 0 of the officer names is filled.
    YearRecordsTest() {
        gTownYears = {};
        gGovernorYears = {};
        Gov_ClearDeposed();
        gOfficerFirstNames = {};
        gOfficerSurnames = {};
        std::snprintf(gOfficerFirstNames[0][0].data(), static_cast<int>(kOfficerNameBytes), "Juan");
        std::snprintf(gOfficerSurnames[0][0].data(), static_cast<int>(kOfficerNameBytes), "Perez");
    }

    // Writes the town's year file and governor file under the paths the loader reads; either may
    // be empty or malformed.
    void writeYears(uint8_t town, const std::vector<uint8_t>& townBytes, const std::vector<uint8_t>& govBytes) {
        folder.write(Econ_TownYearPath(town), townBytes);
        folder.write(Econ_GovernorPath(town), govBytes);
    }
};

// Town records are 68 bytes: three 16-bit population counts from offset 0, the icon at 6, float
// factors from 8 (factor 13 at 8 + 13 * 4 = 60, where 1.5f has bits 0x3FC00000), and the nation at
// 64.
TEST_F(YearRecordsTest, RecordsHaveTheirPackedLayouts) {
    TownYearRecord town{};
    town.population = {1, 2, 3};
    town.icon = 0x0304;
    town.factor[13] = 1.5f;
    town.nation = 6;
    const auto townBytes = Econ_EncodeTownYears({&town, 1});
    ASSERT_EQ(townBytes.size(), kTownYearRecordSize);
    EXPECT_EQ(Wire_LoadU16(&townBytes[4]), 3);
    EXPECT_EQ(Wire_LoadU16(&townBytes[6]), 0x0304);
    EXPECT_EQ(Wire_LoadU32(&townBytes[8 + 52]), 0x3FC00000u);
    EXPECT_EQ(townBytes[64], 6);

    // Governor records are 79 bytes with no padding: a 64-byte name, then one byte each for
    // nation, disposition, kind, leader and audience, the date's 16-bit year at the odd offset 69,
    // and term and flags at 77 and 78. Negative values are single two's-complement bytes, so -4 is
    // stored as 0xFC and -1 as 0xFF.
    GovernorYearRecord governor{};
    std::strcpy(governor.name, "Don");
    governor.nation = 3;
    governor.disposition = -4;
    governor.kind = 8;
    governor.leader = 1;
    governor.audience = 9;
    governor.receiveFrom = {1700, 2, 3, 0, 0, 0, 0};
    governor.term = -1;
    governor.flags = 0x0D;
    const auto govBytes = Econ_EncodeGovernorYears({&governor, 1});
    ASSERT_EQ(govBytes.size(), kGovernorYearRecordSize);
    EXPECT_EQ(std::memcmp(govBytes.data(), "Don", 4), 0);
    EXPECT_EQ(govBytes[64], 3);
    EXPECT_EQ(govBytes[65], 0xFC);
    EXPECT_EQ(govBytes[66], 8);
    EXPECT_EQ(govBytes[67], 1);
    EXPECT_EQ(govBytes[68], 9);
    EXPECT_EQ(Wire_LoadU16(&govBytes[69]), 1700);
    EXPECT_EQ(govBytes[71], 2);
    EXPECT_EQ(govBytes[77], 0xFF);
    EXPECT_EQ(govBytes[78], 0x0D);
}

// Loading returns 1 and fills slots 0 to 99 of the town's tables byte for byte; slot 100 is not in
// the file and stays zero, as does every slot of town 0, which has no files here.
TEST_F(YearRecordsTest, YearFilesRoundTripIntoSlotsZeroTo99) {
    const auto towns = TownYearsFixture(2);
    const auto governors = GovernorsFixture();
    writeYears(kRecordsHavana, Econ_EncodeTownYears(towns), Econ_EncodeGovernorYears(governors));
    EXPECT_EQ(Town_LoadYearFiles(), 1);
    EXPECT_EQ(Econ_EncodeTownYears({gTownYears[kRecordsHavana].data(), kYearFileRecords}), Econ_EncodeTownYears(towns));
    EXPECT_EQ(Econ_EncodeGovernorYears({gGovernorYears[kRecordsHavana].data(), kYearFileRecords}),
              Econ_EncodeGovernorYears(governors));
    EXPECT_EQ(gTownYears[kRecordsHavana][100].population[0], 0);
    EXPECT_EQ(gTownYears[0][0].population[0], 0);  // no files: uninhabited
}

// A flaw anywhere in a file refuses the whole file. The checks look only at slot 0 while the
// patched bytes sit in records 3, 50 or 99, so an empty slot 0 means nothing from that file was
// taken. A refused town file also leaves the governor table empty, while a bad governor file keeps
// the towns.
TEST_F(YearRecordsTest, HostileYearFilesAreRefusedWhole) {
    const auto goodTowns = Econ_EncodeTownYears(TownYearsFixture(2));
    const auto goodGovernors = Econ_EncodeGovernorYears(GovernorsFixture());
    // Returns a copy with bytes overwritten at offset; offsets are record size times record index
    // plus field offset, e.g. 68 * 50 + 64 is the nation byte of town record 50.
    auto patched = [](std::vector<uint8_t> bytes, size_t offset, std::vector<uint8_t> with) {
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(offset));
        return bytes;
    };
    auto appended = [](std::vector<uint8_t> bytes) {
        bytes.push_back(0);
        return bytes;
    };
    // NaN and infinity are copied in their in-memory float form so they reach the factor field as
    // raw bytes.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint8_t nanBytes[4];
    std::memcpy(nanBytes, &nan, 4);
    const float inf = std::numeric_limits<float>::infinity();
    uint8_t infBytes[4];
    std::memcpy(infBytes, &inf, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> towns, governors;
        bool townsKept, governorsKept;
    };
    // One byte over kEconFileLimit and all zero, so its length is what is at fault.
    const std::vector<uint8_t> huge(kEconFileLimit + 1, 0);
    const Case cases[] = {
        {"short town file", {goodTowns.begin(), goodTowns.end() - 1}, goodGovernors, false, false},
        {"long town file", appended(goodTowns), goodGovernors, false, false},
        {"long governor file", goodTowns, appended(goodGovernors), true, false},
        {"town nation 8", patched(goodTowns, 68 * 50 + 64, {8}), goodGovernors, false, false},
        {"NaN factor", patched(goodTowns, 68 * 99 + 8, {nanBytes, nanBytes + 4}), goodGovernors, false, false},
        {"infinite factor", patched(goodTowns, 8, {infBytes, infBytes + 4}), goodGovernors, false, false},
        {"over 1 MB", huge, goodGovernors, false, false},
        {"governor nation -1", goodTowns, patched(goodGovernors, 79 * 3 + 64, {0xFF}), true, false},
        {"governor kind 9", goodTowns, patched(goodGovernors, 79 * 99 + 66, {9}), true, false},
        {"short governor file", goodTowns, {goodGovernors.begin(), goodGovernors.end() - 79}, true, false},
        {"empty governor file", goodTowns, {}, true, false},
    };
    // Both tables are cleared each time so a record kept by an earlier case cannot pass for this
    // one.
    for (const Case& c : cases) {
        gTownYears = {};
        gGovernorYears = {};
        writeYears(kRecordsHavana, c.towns, c.governors);
        Town_LoadYearFiles();
        EXPECT_EQ(gTownYears[kRecordsHavana][0].population[0] != 0, c.townsKept) << c.what;
        EXPECT_EQ(gGovernorYears[kRecordsHavana][0].name[0] != 0, c.governorsKept) << c.what;
    }
}

// A saved game's table of all 101 slots: checked where it lies, and a refused one leaves the
// decoded table as it was, however far the bad record sits.
TEST_F(YearRecordsTest, SavedGovernorSlotsAreRefusedWhole) {
    // Fills all 101 slots, the last one repeating slot 0's record, so the table is one record
    // longer than a year file.
    GovernorYears slots{};
    for (size_t s = 0; s < slots.size(); ++s) slots[s] = GovernorsFixture()[s % kYearFileRecords];
    const std::vector<uint8_t> good = Econ_EncodeGovernorYears(slots);
    auto patched = [&good](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"whole table", good, true},
        {"nation 8 in the last slot", patched(79 * 100 + 64, 8), false},
        {"nation -1 in slot 40", patched(79 * 40 + 64, 0xFF), false},
        {"kind 9 in slot 5", patched(79 * 5 + 66, 9), false},
        {"one byte short", {good.begin(), good.end() - 1}, false},
    };
    // Check and decode must agree on every case; the marker name in slot 0 shows whether decode
    // wrote anything.
    for (const Case& c : cases) {
        GovernorYears out{};
        std::snprintf(out[0].name, sizeof out[0].name, "Ancien");
        EXPECT_EQ(Econ_CheckGovernorSlots(c.bytes), c.accepted) << c.what;
        EXPECT_EQ(Econ_DecodeGovernorSlots(c.bytes, out), c.accepted) << c.what;
        EXPECT_STREQ(out[0].name, c.accepted ? "Gouverneur 0" : "Ancien") << c.what;
    }
}

// A name filling all 64 bytes with no terminator is still accepted, and the loaded copy is cut to
// 63 characters so it ends in a terminator.
TEST_F(YearRecordsTest, GovernorNamesAreCutAtTheirField) {
    auto governors = GovernorsFixture();
    std::memset(governors[0].name, 'A', sizeof governors[0].name);
    writeYears(kRecordsHavana, Econ_EncodeTownYears(TownYearsFixture(1)), Econ_EncodeGovernorYears(governors));
    Town_LoadYearFiles();
    EXPECT_EQ(strnlen(gGovernorYears[kRecordsHavana][0].name, 64), 63u);
}

// Files written under town 6's paths are not read: the hand-set value in slot 3 survives and both
// slot 0 entries stay empty, so the loader leaves this place's tables alone.
TEST_F(YearRecordsTest, PlacesWithoutFilesKeepTheirTables) {
    const uint8_t bayaha = 6;
    writeYears(bayaha, Econ_EncodeTownYears(TownYearsFixture(1)), Econ_EncodeGovernorYears(GovernorsFixture()));
    gTownYears[bayaha][3].population[0] = 7;
    Town_LoadYearFiles();
    EXPECT_EQ(gTownYears[bayaha][3].population[0], 7);
    EXPECT_EQ(gTownYears[bayaha][0].population[0], 0);
    EXPECT_EQ(gGovernorYears[bayaha][0].name[0], 0);
}

// The year picks slot year - 1625, held to 0 below and to 100 above: 1600 and 1624 use slot 0,
// 1660 slot 35, 1724 slot 99. For 1660 the size is 135 + 50 + 20 = 205, the sugar factor 37, and
// the wealth 60 * 135 + 100 * 50 + 25 * 20 = 13600.
TEST_F(YearRecordsTest, ApplyYearRecordAndWealthUseTheClampedSlot) {
    std::copy_n(TownYearsFixture(3).begin(), kYearFileRecords, gTownYears[kRecordsHavana].begin());
    struct Case {
        int year, slot;
    };
    for (const Case c : {Case{1600, 0}, Case{1624, 0}, Case{1625, 0}, Case{1660, 35}, Case{1724, 99}}) {
        gDate.year = static_cast<uint16_t>(c.year);
        Town_ApplyYearRecord(kRecordsHavana);
        Town_ComputeWealth(kRecordsHavana);
        EXPECT_EQ(gTowns[kRecordsHavana].size, 100 + c.slot + 50 + 20) << c.year;
        EXPECT_EQ(gTowns[kRecordsHavana].factor[kGoodSugar], 2.0f + static_cast<float>(c.slot)) << c.year;
        EXPECT_EQ(gTowns[kRecordsHavana].wealth, 60.0f * (100 + c.slot) + 100.0f * 50 + 25.0f * 20) << c.year;
        EXPECT_EQ(gTowns[kRecordsHavana].townNumber, kRecordsHavana);
        EXPECT_EQ(gTowns[kRecordsHavana].nation, 3);
    }
    gDate.year = 1800;  // slot 100 stays zero
    Town_ApplyYearRecord(kRecordsHavana);
    EXPECT_EQ(gTowns[kRecordsHavana].size, 0);
}

// In 1650 (slot 25) a keep-nation flag on that year's governor leaves a captured town with its
// current owner; clearing the flag lets the record's nation take over again.
TEST_F(YearRecordsTest, KeepNationFlagHoldsTheCapturedOwner) {
    std::copy_n(TownYearsFixture(kNationSpanish).begin(), kYearFileRecords, gTownYears[kRecordsHavana].begin());
    gDate.year = 1650;
    gTowns[kRecordsHavana].nation = kNationPirate;
    gGovernorYears[kRecordsHavana][25].flags = kGovernorKeepsNation;
    Town_ApplyYearRecord(kRecordsHavana);
    EXPECT_EQ(gTowns[kRecordsHavana].nation, kNationPirate);
    gGovernorYears[kRecordsHavana][25].flags = 0;
    Town_ApplyYearRecord(kRecordsHavana);
    EXPECT_EQ(gTowns[kRecordsHavana].nation, kNationSpanish);
}

// Loads the fixture governors into the test town's table and starts in 1650, whose slot is 25; an
// update compares that slot with the next year's, 26.
class GovernorCarryTest : public YearRecordsTest {
protected:
    GovernorCarryTest() {
        std::copy_n(GovernorsFixture().begin(), kYearFileRecords, gGovernorYears[kRecordsHavana].begin());
        gDate.year = 1650;
    }
    GovernorYearRecord& slot(int s) { return gGovernorYears[kRecordsHavana][s]; }
};

// A term counts down by one per carry: slot 25's term 3 becomes 2 in slot 26 in 1650, 1 in slot 27
// in 1651 and 0 in slot 28 in 1652, each call returning 0 while it copies name, disposition and
// receive date. In 1653 a term of 0 carries nothing, the call returns 1, and slot 29 keeps its
// file governor.
TEST_F(GovernorCarryTest, ATermOfThreeKeepsTheGovernorThreeMoreYears) {
    slot(25).term = 3;
    slot(25).disposition = 9;
    slot(25).receiveFrom = {1651, 4, 2, 0, 0, 0, 0};
    for (int year = 1650; year < 1653; ++year) {
        gDate.year = static_cast<uint16_t>(year);
        EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 0) << year;
    }
    for (int s = 26; s <= 28; ++s) {
        EXPECT_STREQ(slot(s).name, "Gouverneur 25");
        EXPECT_EQ(slot(s).disposition, 9);
        EXPECT_EQ(slot(s).receiveFrom.year, 1651);
    }
    EXPECT_EQ(slot(28).term, 0);
    gDate.year = 1653;
    EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 1);
    EXPECT_STREQ(slot(29).name, "Gouverneur 29");
}

// When next year's record names the same governor, his disposition moves forward even with no
// term, and the call returns 1 rather than the 0 of a term carry; the term of -1 is left as is.
TEST_F(GovernorCarryTest, ARepeatedNameCarriesHisStateWithoutATerm) {
    std::strcpy(slot(26).name, "Gouverneur 25");
    slot(25).disposition = -7;
    EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 1);
    EXPECT_EQ(slot(26).disposition, -7);
    EXPECT_EQ(slot(25).term, -1);
}

// A deposed governor's successor is drawn from the officer tables, surname row first, then
// first-name row, then a term from two more draws; only the name, term and flags of next year's
// record are written.
TEST_F(GovernorCarryTest, ADeposedGovernorIsSucceededInNextYearsRecord) {
    std::strcpy(gOfficerFirstNames[3][0].data(), "Luis");
    std::strcpy(gOfficerSurnames[17][0].data(), "Vargas");
    slot(25).flags = 0x0D;
    Gov_RecordDeposed("Gouverneur 25");
    // Find a seed whose draws name rows 17 (surname first) and 3 (first name second).
    uint32_t seed = 0;
    for (;; ++seed) {
        Rand_Seed(seed);
        const int surname = Rand_Next() % kOfficerSurnameRows;
        const int first = Rand_Next() % kOfficerFirstNameRows;
        if (surname == 17 && first == 3) {
            break;
        }
    }
    // Replays the two name draws so the next two give the term: 1 to 6 plus 0 to 5, so 1 to 11.
    Rand_Seed(seed);
    Rand_Next();
    Rand_Next();
    const int term = Rand_Next() % 6 + 1;
    const int expectedTerm = term + Rand_Next() % 6;
    // Reseeds so the update makes exactly the draws replayed above.
    Rand_Seed(seed);
    EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 1);
    EXPECT_STREQ(slot(26).name, "Luis Vargas");
    EXPECT_EQ(slot(26).term, expectedTerm);
    EXPECT_GE(slot(26).term, 1);
    EXPECT_LE(slot(26).term, 11);
    EXPECT_EQ(slot(26).flags, 0);
    EXPECT_EQ(slot(26).kind, 26 % 9);  // the rest of next year's record stays
    EXPECT_STREQ(slot(25).name, "Gouverneur 25");
}

// With no term, no deposition and no repeated name, the update returns 1 and leaves slot 26 as
// loaded.
TEST_F(GovernorCarryTest, AnUndeposedGovernorLeavesNextYearToTheFile) {
    EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 1);
    EXPECT_EQ(slot(25).term, -1);
    EXPECT_STREQ(slot(26).name, "Gouverneur 26");
}

// Where this year and the next share a slot (1624 and 1625 both map to 0; 1725, 1726, 1800 and
// 1801 all to 100), the update returns 1 and the term stays 4. In 1724 slot 99 still carries into
// slot 100, its term 2 becoming 1.
TEST_F(GovernorCarryTest, EqualSlotsCarryNothing) {
    for (int year : {1624, 1724 + 1, 1800}) {
        gDate.year = static_cast<uint16_t>(year);
        const int s = Econ_YearSlot(year);
        slot(s).term = 4;
        EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 1) << year;
        EXPECT_EQ(slot(s).term, 4) << year;
    }
    gDate.year = 1724;
    slot(99).term = 2;
    EXPECT_EQ(Town_UpdateGovernor(kRecordsHavana), 0);
    EXPECT_EQ(slot(100).term, 1);
}

TEST_F(YearRecordsTest, PortInfoAppliesTheLinesOfThePeriod) {
    std::vector<std::vector<int32_t>> periods = {{1, 10}, {1, 11}, {2, 12, 99}, {1, 13}, {1, 14}, {1, 15}};
    ASSERT_TRUE(Econ_WriteText(kPortInfoPath, Econ_FormatPortInfo(periods)));
    struct Case {
        int year;
        std::vector<int> known;
    };
    const Case cases[] = {{1625, {10, 11, 12, 13, 14, 15}},
                          {1629, {10, 11, 12, 13, 14, 15}},
                          {1630, {11, 13, 15}},
                          {1635, {12, 15}},
                          {1660, {}}};
    for (const Case& c : cases) {
        // Cleared each case so an intel flag from an earlier year cannot satisfy this one.
        gTowns = {};
        gDate.year = static_cast<uint16_t>(c.year);
        ASSERT_EQ(Econ_ReadPortInfo(), 1);
        for (int t = 10; t <= 15; ++t) {
            const bool expected = std::find(c.known.begin(), c.known.end(), t) != c.known.end();
            EXPECT_EQ((gTowns[t].flags & kTownFlagIntelValid) != 0, expected) << c.year << " town " << t;
        }
    }
}

// Town 31 in 1625 uses slot 0: size 170, wealth 60 * 100 + 5000 + 500 = 11500, nation 4 and icon
// 0. After sorting, salt at 50 heads the goods order and wood at -5 ends it, and these become the
// first and last goods of the intel.
TEST_F(YearRecordsTest, PortInfoFillsWhatThePlayerKnows) {
    std::copy_n(TownYearsFixture(4).begin(), kYearFileRecords, gTownYears[kRecordsHavana].begin());
    std::memset(gGovernorYears[kRecordsHavana][0].name, 'G', 63);
    gDate.year = 1625;
    Town_ApplyYearRecord(kRecordsHavana);
    Town_ComputeWealth(kRecordsHavana);
    gTowns[kRecordsHavana].stock[kGoodSalt] = 50;
    gTowns[kRecordsHavana].stock[kGoodWood] = -5;
    Town_SortGoodsByStock(kRecordsHavana, gTowns[kRecordsHavana].goodsOrder);
    gTowns[kRecordsHavana].attitudeBase = 4;
    // One line naming town 31, ending in a carriage return and newline.
    writeText(kPortInfoPath, "1 31 \r\n");
    ASSERT_EQ(Econ_ReadPortInfo(), 1);
    const TownIntel& intel = gTowns[kRecordsHavana].intel;
    EXPECT_EQ(intel.firstGood, kGoodSalt);
    EXPECT_EQ(intel.lastGood, kGoodWood);
    EXPECT_EQ(intel.sizeClass, 2);
    EXPECT_EQ(intel.wealthClass, 1);
    EXPECT_EQ(intel.attitudeClass, 1);
    EXPECT_EQ(intel.nation, 4);
    EXPECT_EQ(intel.icon, 0);
    // The 63-character governor name is held to 32 characters in the intel.
    EXPECT_EQ(strnlen(intel.governorName, 33), 32u);
}

// Malformed, overflowing and out-of-range input all still return 1. Town 84 appears only in the
// third text, after the out-of-range numbers 200 and -4, and it is still marked, so those numbers
// are passed over without ending the line.
TEST_F(YearRecordsTest, HostilePortInfoStops) {
    gDate.year = 1625;
    for (const char* text : {"2000000000 1 2", "x 1", "3 200 -4 84", "99999999999 1", "-5 1 1 1"}) {
        writeText(kPortInfoPath, text);
        EXPECT_EQ(Econ_ReadPortInfo(), 1) << text;
    }
    EXPECT_NE(gTowns[84].flags & kTownFlagIntelValid, 0);
}

TEST_F(YearRecordsTest, TheClocksYearlyUpdateRunsOnItsDateAndResetsTheYear) {
    // Slot 26 (1651) gives size 126 + 50 + 20 = 196 and wealth 60 * 126 + 5000 + 500 = 13060.
    std::copy_n(TownYearsFixture(1).begin(), kYearFileRecords, gTownYears[kRecordsHavana].begin());
    gOrientationTable[kRecordsHavana][Econ_OrientationColumn(1651)] = 1;
    TownRecord& town = gTowns[kRecordsHavana];
    town.nextUpdate = {1651, 0, 1, 0, 0, 0, 0};
    town.attitudeAdjust = -3;
    town.discount = 25.0f;
    // The third date field is the weekday, 2 here against the scheduled 1, so this call must not
    // update.
    gDate = {1651, 0, 2, 9, 0, 0, 0};
    Clock_DailyTownSchedule();
    EXPECT_EQ(town.size, 0);  // another week-day
    gDate.weekday = 1;
    gDate.day = 30;  // day of the month is not compared
    Clock_DailyTownSchedule();
    EXPECT_EQ(town.size, 100 + 26 + 70);
    EXPECT_EQ(town.wealth, 60.0f * 126 + 5000 + 500);
    // The update takes the attitude base from the orientation table's 1651 column and clears both
    // the adjustment and the discount.
    EXPECT_EQ(town.attitudeBase, 1);
    EXPECT_EQ(town.attitudeAdjust, 0);
    EXPECT_EQ(town.discount, 0.0f);
    EXPECT_EQ(town.nextUpdate.year, 1652);
    EXPECT_EQ(town.nextUpdate.weekday, 1);
    town.size = 7;
    Clock_DailyTownSchedule();
    EXPECT_EQ(town.size, 7);  // done for this year

    // In 1652 on the same month and weekday the discount is expected to stay, so the update does
    // not run again at this date.
    gOrientationTable[kRecordsHavana][Econ_OrientationColumn(1652)] = 2;
    town.discount = 25.0f;
    gDate.year = 1652;
    Clock_DailyTownSchedule();
    EXPECT_EQ(town.discount, 25.0f);
}

}  // namespace
