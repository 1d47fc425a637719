// The town snapshot: its size and field order, the people it makes, its writer and the files it
// refuses without changing a town.
#include <gtest/gtest.h>

#include <cstring>

#include "econ_fixture.h"
#include "economy/snapshot_towns.h"
#include "economy/town_record_io.h"
#include "engine/core/wire.h"
#include "runtime/campaign_names.h"
#include "runtime/startup_tables.h"

namespace {

constexpr uint8_t kHavana = 31;
constexpr size_t kMagic = 12;

class TownSnapshotTest : public EconFixture {
protected:
    TownSnapshotTest() {
        File_CreateFolder("Data/Snaps/Town");
        gOfficerFirstNames = {};
        gOfficerSurnames = {};
        for (int row = 0; row < kOfficerSurnameRows; ++row) {
            std::snprintf(gOfficerSurnames[row][0].data(), kOfficerNameBytes, "Smith%d", row);
            std::snprintf(gOfficerSurnames[row][3].data(), kOfficerNameBytes, "Ruiz%d", row);
        }
        for (int row = 0; row < kOfficerFirstNameRows; ++row) {
            std::snprintf(gOfficerFirstNames[row][0].data(), kOfficerNameBytes, "John%d", row);
            std::snprintf(gOfficerFirstNames[row][3].data(), kOfficerNameBytes, "Pedro%d", row);
        }
        gOfficerPortraitCount = 0;
        for (size_t t = 0; t < gTowns.size(); ++t) gTowns[t].townNumber = static_cast<uint8_t>(t);
        TownRecord& havana = gTowns[kHavana];
        havana.x = 60'000'000;
        havana.y = 40'000'000;
        havana.nation = 3;
        havana.stock[4] = 123.5f;
        havana.goodsOrder[0] = 9;
        havana.size = 1775;
        havana.pendingReplacements = 7;
        havana.missionLists = {1, 2, 3};
        havana.blocked = 1;
        havana.recruitsTotal = 44;
        havana.menForHire = {5, 6, 7};
        havana.shipyardStock[12] = 3;
        havana.reserved370[159] = 0xAB;
        havana.people.resize(3);
        // Fields the snapshot does not keep.
        havana.dockNode = 17;
        havana.shipyardCash = 5000;
        havana.startOfYearCounts = {1, 2, 3, 4};
        havana.damagedBuildings = 2;
        havana.intel.sizeClass = 4;
    }

    static std::vector<uint8_t> AllTownBytes() {
        Writer writer;
        for (const TownRecord& town : gTowns) Town_Encode(town, writer);
        return writer.take();
    }

    bool load(const std::vector<uint8_t>& bytes) const {
        folder.write(Snap_TownPath(1650), bytes);
        return Snap_LoadTowns(1650);
    }
};

TEST_F(TownSnapshotTest, FileIsTheMagicAndEightyFiveBlocksOf454Bytes) {
    const std::vector<uint8_t> bytes = Snap_BuildTowns();
    ASSERT_EQ(bytes.size(), 38'602u);
    EXPECT_EQ(std::memcmp(bytes.data(), "TOWNSNAP_037", kMagic), 0);
    const size_t havana = kMagic + kHavana * kTownSnapBlockSize;
    EXPECT_EQ(Wire_LoadU32(&bytes[havana]), 60'000'000u);  // x first
    EXPECT_EQ(bytes[havana + 26], kHavana);                // the town number
    EXPECT_EQ(bytes[havana + 28], 3);                      // the nation
    EXPECT_EQ(Wire_LoadU16(&bytes[havana + 246]), 3u);     // the people count
    EXPECT_EQ(bytes[havana + 439], 0xAB);                  // the last of the 160 bytes
    EXPECT_EQ(Wire_LoadU16(&bytes[havana + 440]), 7u);     // pending replacements
    EXPECT_EQ(Wire_LoadU16(&bytes[havana + 442]), 1u);     // the mission lists
    EXPECT_EQ(Wire_LoadU32(&bytes[havana + 448]), 1u);     // blocked
    EXPECT_EQ(Wire_LoadU16(&bytes[havana + 452]), 44u);    // recruits total last
}

TEST_F(TownSnapshotTest, LoadKeepsTheStoredFieldsAndMakesNewPeople) {
    ASSERT_TRUE(Snap_SaveTowns(1651));
    const TownRecord saved = gTowns[kHavana];
    gTowns[kHavana] = TownRecord{};
    gTowns[kHavana].dockNode = 99;
    gTowns[kHavana].shipyardCash = 1;
    ASSERT_TRUE(Snap_LoadTowns(1650));
    const TownRecord& havana = gTowns[kHavana];
    EXPECT_EQ(havana.x, saved.x);
    EXPECT_EQ(havana.stock, saved.stock);
    EXPECT_EQ(havana.goodsOrder, saved.goodsOrder);
    EXPECT_EQ(havana.missionLists, saved.missionLists);
    EXPECT_EQ(havana.menForHire, saved.menForHire);
    EXPECT_EQ(havana.reserved370, saved.reserved370);
    EXPECT_EQ(havana.blocked, 1);
    EXPECT_EQ(havana.dockNode, 99);
    EXPECT_EQ(havana.shipyardCash, 1);
    ASSERT_EQ(havana.people.size(), 3u);
    for (const OfficerCandidate& person : havana.people) {
        const std::string name(person.name);
        EXPECT_EQ(name.rfind("Pedro", 0), 0u) << name;
        EXPECT_NE(name.find(" Ruiz"), std::string::npos) << name;
        for (uint8_t skill : person.skills) {
            EXPECT_GE(skill, 3);
            EXPECT_LE(skill, 7);
        }
        EXPECT_LT(person.carriedValue, 15);
        EXPECT_EQ(person.portrait, 0);  // no portraits loaded
    }
}

TEST_F(TownSnapshotTest, PeopleNamesDrawTheSurnameFirstAndPiratesUseTheFirstColumn) {
    gTowns[kHavana].nation = 6;
    gTowns[kHavana].people.resize(1);
    ASSERT_TRUE(Snap_SaveTowns(1651));
    Rand_Seed(7);
    const int surnameRow = Rand_Next() % kOfficerSurnameRows;
    const int firstRow = Rand_Next() % kOfficerFirstNameRows;
    Rand_Seed(7);
    // Places before Havana have no people and draw nothing.
    ASSERT_TRUE(Snap_LoadTowns(1650));
    const std::string name(gTowns[kHavana].people[0].name);
    EXPECT_EQ(name, "John" + std::to_string(firstRow) + " Smith" + std::to_string(surnameRow));
}

TEST_F(TownSnapshotTest, AMissingFileLoadsNothing) { EXPECT_FALSE(Snap_LoadTowns(1650)); }

TEST_F(TownSnapshotTest, HostileFilesChangeNothing) {
    const std::vector<uint8_t> good = Snap_BuildTowns();
    const size_t havana = kMagic + kHavana * kTownSnapBlockSize;
    std::vector<std::vector<uint8_t>> files;
    for (size_t size : {size_t{0}, size_t{11}, size_t{12}, size_t{16}, havana + 100, good.size() - 1}) {
        files.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    }
    files.push_back(good);
    files.back().push_back(0);
    const auto changed = [&](size_t offset, std::vector<uint8_t> bytes, uint32_t value, size_t width) {
        for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        files.push_back(std::move(bytes));
    };
    changed(0, good, 'X', 1);                   // magic
    changed(havana + 28, good, 8, 1);           // nation above 7
    changed(havana, good, 0xFFFFFFFF, 4);       // x negative
    changed(havana, good, 245'760'001, 4);      // x beyond the world
    changed(havana + 4, good, 163'840'001, 4);  // y beyond the world
    changed(kMagic + 84 * kTownSnapBlockSize + 28, good, 255, 1);
    gTowns[kHavana].people.clear();
    const std::vector<uint8_t> before = AllTownBytes();
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_FALSE(load(files[i])) << i;
        EXPECT_EQ(AllTownBytes(), before) << i;
    }
}

}  // namespace
