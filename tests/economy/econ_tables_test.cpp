/*
 * Tests the economy table readers and writers, starting with the scanf-like text scanner they read
 * with. Most cases either write a file with the matching formatter or write text by hand into the
 * fixture's folder. They then call the reader and check the globals it fills: the nation relation
 * matrices, player consumption, town coordinates and beaches, the orientation table and the icon
 * tables. SetUp empties the orientation table and three small globals before each test, so a round
 * trip cannot pass on values left over from an earlier test.
 */
#include "economy/econ_tables.h"

#include <gtest/gtest.h>

#include "econ_fixture.h"
#include "runtime/text_scan.h"

namespace {

class EconTablesTest : public EconFixture {
protected:
    void SetUp() override {
        Econ_ClearOrientationTable();
        gPlayConsum = {};
        gTownIconPos = {};
        gWhichIcon = {};
    }
};

// Whitespace, including CR/LF, is skipped, and a leading sign is accepted, as are both ends of the
// int32 range. A token that is not a number gives NoMatch, leaves the target at its old value and
// is not consumed, so readWord then returns "abc". Once input runs out, both reads report End.
TEST(TextScan, ReadsLikeScanf) {
    const std::string text = " 12\r\n-7 +3 abc 2147483647 -2147483648 x";
    TextScanner scan({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    int32_t v = 99;
    EXPECT_EQ(scan.readInt(v), ScanResult::Ok);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(scan.readInt(v), ScanResult::Ok);
    EXPECT_EQ(v, -7);
    EXPECT_EQ(scan.readInt(v), ScanResult::Ok);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(scan.readInt(v), ScanResult::NoMatch);
    EXPECT_EQ(v, 3);  // kept
    std::string word;
    EXPECT_EQ(scan.readWord(word), ScanResult::Ok);
    EXPECT_EQ(word, "abc");
    EXPECT_EQ(scan.readInt(v), ScanResult::Ok);
    EXPECT_EQ(v, 2147483647);
    EXPECT_EQ(scan.readInt(v), ScanResult::Ok);
    // Written as a subtraction because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(v, -2147483647 - 1);
    // Consumes the trailing "x" so that the next two reads reach the end of the input.
    EXPECT_EQ(scan.readWord(word), ScanResult::Ok);
    EXPECT_EQ(scan.readInt(v), ScanResult::End);
    EXPECT_EQ(scan.readWord(word), ScanResult::End);
}

// A value outside int32 gives Overflow and leaves the target untouched. It also breaks the
// scanner, so the "1" after it is never read: the second call reports Overflow again instead of
// Ok.
TEST(TextScan, ANumberOutside32BitsBreaksTheScan) {
    for (const std::string text : {"2147483648 1", "-2147483649 1", "99999999999999999999 1"}) {
        TextScanner scan({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        int32_t v = 5;
        EXPECT_EQ(scan.readInt(v), ScanResult::Overflow) << text;
        EXPECT_EQ(v, 5);
        EXPECT_EQ(scan.readInt(v), ScanResult::Overflow) << text;
        EXPECT_TRUE(scan.broken());
    }
}

// Builds count lines of kAtWarPairs values, each set to (y + i) % 6, so neighbouring years and
// pairs differ; for example, year 2, pair 3 gives 5.
std::vector<std::array<int32_t, kAtWarPairs>> WarYears(int count) {
    std::vector<std::array<int32_t, kAtWarPairs>> years;
    for (int y = 0; y < count; ++y) {
        std::array<int32_t, kAtWarPairs> line{};
        for (int i = 0; i < kAtWarPairs; ++i) {
            line[i] = (y + i) % 6;
        }
        years.push_back(line);
    }
    return years;
}

TEST_F(EconTablesTest, AtWarReadsTheLineOfTheYearSymmetrically) {
    const auto years = WarYears(40);
    ASSERT_TRUE(Econ_WriteText(kAtWarPath, Econ_FormatAtWar(years)));
    for (int year : {1624, 1650}) {
        ASSERT_EQ(Econ_ReadAtWar(kAtWarPath, year), 1);
        const auto& line = years[year - 1624];
        for (int i = 0; i < kAtWarPairs; ++i) {
            const auto [a, b] = kAtWarPairOrder[i];
            EXPECT_EQ(gNationRelations[a][b], line[i]) << year << " pair " << i;
            EXPECT_EQ(gNationRelations[b][a], line[i]) << year << " pair " << i;
        }
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(gNationRelations[n][n], 5);
        }
        EXPECT_EQ(gNationRelations[5][6], 4);
        EXPECT_EQ(gNationRelations[7][7], 3);
        EXPECT_EQ(gNationRelations[0][7], 3);
    }
}

// Before resetting, each read copies the current matrix into gPrevNationRelations. When the file
// is missing, the read returns 0 and leaves the reset matrix: 3 wherever nation 7 is involved and
// 4 everywhere else.
TEST_F(EconTablesTest, AtWarKeepsThePreviousMatrixAndAMissingFileLeavesTheReset) {
    ASSERT_TRUE(Econ_WriteText(kAtWarPath, Econ_FormatAtWar(WarYears(40))));
    ASSERT_EQ(Econ_ReadAtWar(kAtWarPath, 1650), 1);
    const NationRelationMatrix before = gNationRelations;
    folder.write(kAtWarPath, {});
    std::filesystem::remove(folder.path() / kAtWarPath);
    EXPECT_EQ(Econ_ReadAtWar(kAtWarPath, 1651), 0);
    EXPECT_EQ(gPrevNationRelations, before);
    for (int a = 0; a < kNationCount; ++a) {
        for (int b = 0; b < kNationCount; ++b) {
            EXPECT_EQ(gNationRelations[a][b], (a == 7 || b == 7) ? 3 : 4) << a << "," << b;
        }
    }
    // 1624 resets the previous matrix too.
    EXPECT_EQ(Econ_ReadAtWar(kAtWarPath, 1624), 0);
    // For the first year, the previous matrix is the reset matrix, not the 1650 one left by the
    // earlier read.
    EXPECT_EQ(gPrevNationRelations, gNationRelations);
}

TEST_F(EconTablesTest, AtWarPastTheEndOrOnNonNumbersKeepsTheReset) {
    struct Case {
        const char* text;
        int year;
        std::array<uint8_t, kAtWarPairs> expected;
    };
    const Case cases[] = {
        {"1 1 1 1 1 1 1 1 1 1\n", 1630, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"0 1 2\n", 1624, {0, 1, 2, 4, 4, 4, 4, 4, 4, 4}},
        {"0 x 2 2 2 2 2 2 2 2\n", 1624, {0, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"0 1 99999999999 2 2 2 2 2 2 2\n", 1624, {0, 1, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"300 -1 2 2 2 2 2 2 2 2", 1624, {44, 255, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        writeText(kAtWarPath, c.text);
        ASSERT_EQ(Econ_ReadAtWar(kAtWarPath, c.year), 1);
        for (int i = 0; i < kAtWarPairs; ++i) {
            const auto [a, b] = kAtWarPairOrder[i];
            EXPECT_EQ(gNationRelations[a][b], c.expected[i]) << c.text << " pair " << i;
        }
        // The diagonal keeps its fixed value whatever the file holds.
        EXPECT_EQ(gNationRelations[2][2], 5);
    }
}

// The first half checks the writer and reader as a pair; 258 & 0xFF gives 2.
TEST_F(EconTablesTest, PlayConsumSkipsTheHeaderAndKeepsLowBytes) {
    gPlayConsum = {3, 1, 258 & 0xFF, 7};
    ASSERT_TRUE(Econ_WriteText(kPlayConsumPath, Econ_FormatPlayConsum()));
    gPlayConsum = {};
    ASSERT_EQ(Econ_ReadPlayConsum(kPlayConsumPath), 1);
    EXPECT_EQ(gPlayConsum, (std::array<uint8_t, 4>{3, 1, 2, 7}));

    // The first line is a header and is skipped, and each later line holds a name and a number.
    // Rations 260 is stored as its low byte, 4. The last two entries have no line in the file, so
    // they keep their earlier 1s.
    writeText(kPlayConsumPath, "head\r\nRations\t260\r\nFruits 9\r\n");
    gPlayConsum = {1, 1, 1, 1};
    ASSERT_EQ(Econ_ReadPlayConsum(kPlayConsumPath), 1);
    EXPECT_EQ(gPlayConsum, (std::array<uint8_t, 4>{4, 9, 1, 1}));
    // A missing file returns 0.
    EXPECT_EQ(Econ_ReadPlayConsum("Data/Econ/none.txt"), 0);
}

// Each row holds an index, x, y, a flag and a picture. With a flag of 0, the town is left alone,
// so town 1 keeps x 11 and picture 2. Town 2's x of -1 is rejected, so it keeps x 22. Town 3's
// large coordinates are still accepted.
TEST_F(EconTablesTest, TownCoordsSetOnlyFlaggedPlacesInsideTheWorld) {
    writeText(kTownCoordsPath,
              "0 100 200 1 4\n"
              "1 300 400 0 5\n"
              "2 -1 10 1 6\n"
              "3 245760000 163840000 1 7\n");
    gTowns[1].x = 11;
    gTowns[1].portPicture = 2;
    gTowns[2].x = 22;
    ASSERT_EQ(Econ_ReadTownCoords(kTownCoordsPath), 1);
    EXPECT_EQ(gTowns[0].x, 100);
    EXPECT_EQ(gTowns[0].y, 200);
    EXPECT_EQ(gTowns[0].portPicture, 4);
    EXPECT_EQ(gTowns[1].x, 11);
    EXPECT_EQ(gTowns[1].portPicture, 2);
    EXPECT_EQ(gTowns[2].x, 22);
    EXPECT_EQ(gTowns[2].portPicture, 0);
    EXPECT_EQ(gTowns[3].x, 245760000);
}

TEST_F(EconTablesTest, CoordsWriterRoundTrips) {
    std::array<TownCoordsRow, kTownCount> coords{};
    std::array<std::array<int32_t, 2>, kTownCount> beaches{};
    for (int t = 0; t < kTownCount; ++t) {
        // Only town 7 gets a false flag, so its preset x of -1 survives the read, while its y and
        // picture are expected to stay 0.
        coords[t] = {t * 1000, t * 2000 + 1, t != 7, static_cast<uint8_t>(t % 5)};
        beaches[t] = {t * 3, t * 5};
    }
    gTowns[7].x = -1;
    ASSERT_TRUE(Econ_WriteText(kTownCoordsPath, Econ_FormatTownCoords(coords)));
    ASSERT_TRUE(Econ_WriteText(kBeachCoordsPath, Econ_FormatBeachCoords(beaches)));
    ASSERT_EQ(Econ_ReadTownCoords(kTownCoordsPath), 1);
    ASSERT_EQ(Econ_ReadBeachCoords(kBeachCoordsPath), 1);
    for (int t = 0; t < kTownCount; ++t) {
        EXPECT_EQ(gTowns[t].x, t == 7 ? -1 : coords[t].x);
        EXPECT_EQ(gTowns[t].y, t == 7 ? 0 : coords[t].y);
        EXPECT_EQ(gTowns[t].portPicture, t == 7 ? 0 : coords[t].portPicture);
        EXPECT_EQ(gTowns[t].beachX, beaches[t][0]);
        EXPECT_EQ(gTowns[t].beachY, beaches[t][1]);
    }
}

// An empty file returns 1 and leaves every beach unchanged.
TEST_F(EconTablesTest, ShortBeachFileRepeatsTheLastValuesAndAnEmptyOneChangesNothing) {
    for (auto& town : gTowns) {
        town.beachX = -5;
        town.beachY = -6;
    }
    writeText(kBeachCoordsPath, "");
    ASSERT_EQ(Econ_ReadBeachCoords(kBeachCoordsPath), 1);
    EXPECT_EQ(gTowns[0].beachX, -5);
    EXPECT_EQ(gTowns[84].beachY, -6);

    // Town 2's -9 values are rejected. Town 2 and every town after the end of the file take the
    // last accepted pair, (30, 40).
    writeText(kBeachCoordsPath, "0 10 20\n1 30 40\n2 -9 -9\n");
    ASSERT_EQ(Econ_ReadBeachCoords(kBeachCoordsPath), 1);
    EXPECT_EQ(gTowns[0].beachX, 10);
    EXPECT_EQ(gTowns[1].beachX, 30);
    EXPECT_EQ(gTowns[2].beachX, 30);  // outside the world: the last good values
    EXPECT_EQ(gTowns[84].beachX, 30);
    EXPECT_EQ(gTowns[84].beachY, 40);
}

TEST_F(EconTablesTest, OrientationIconAndWhichIconTablesRoundTrip) {
    for (int t = 0; t < kTownCount; ++t) {
        for (int c = 0; c < kYearColumns; ++c) {
            gOrientationTable[t][c] = static_cast<uint8_t>((t + c) % 10);
        }
        // The third value is masked to 31 bits before the round trip.
        gTownIconPos[t] = {static_cast<uint32_t>(t), 7u, 4000000000u & 0x7FFFFFFFu};
        for (int r = 0; r < kWhichIconRows; ++r) {
            gWhichIcon[r][t] = static_cast<uint8_t>(r + t);
        }
    }
    ASSERT_TRUE(Econ_WriteText(kOrientationPath, Econ_FormatOrientationTable()));
    ASSERT_TRUE(Econ_WriteText(kTownIconPosPath, Econ_FormatTownIconPos()));
    ASSERT_TRUE(Econ_WriteText(kWhichIconPath, Econ_FormatWhichIcon()));
    const auto orientation = gOrientationTable;
    const auto icons = gTownIconPos;
    const auto which = gWhichIcon;
    Econ_ClearOrientationTable();
    gTownIconPos = {};
    gWhichIcon = {};
    EXPECT_EQ(Econ_ReadOrientationTable(kOrientationPath), 1);
    EXPECT_EQ(Econ_ReadTownIconPos(kTownIconPosPath), 1);
    EXPECT_EQ(Econ_ReadWhichIcon(kWhichIconPath), 1);
    EXPECT_EQ(gOrientationTable, orientation);
    EXPECT_EQ(gTownIconPos, icons);
    EXPECT_EQ(gWhichIcon, which);
}

// The file has 90 rows, but only rows up to place 84 are expected to be stored. Column 3's 300 is
// kept as its low byte, 44, and column 100 is the last column.
TEST_F(EconTablesTest, OrientationKeepsLowBytesAndIgnoresRowsPastThePlaces) {
    std::string text;
    for (int t = 0; t < 90; ++t) {
        text += std::to_string(t);
        for (int c = 0; c < kYearColumns; ++c) {
            text += c == 3 ? " 300" : " 5";
        }
        text += "\r\n";
    }
    writeText(kOrientationPath, text);
    ASSERT_EQ(Econ_ReadOrientationTable(kOrientationPath), 1);
    EXPECT_EQ(gOrientationTable[0][3], 44);
    EXPECT_EQ(gOrientationTable[84][100], 5);
}

// Each piece of hostile text goes into every table file: NUL bytes, a 200000-character token,
// trailing junk, an overflowing number, lone signs and blank lines. The seven readers' results
// must add up to 7 without the test hanging.
TEST_F(EconTablesTest, HostileTextFilesStopWithoutHanging) {
    const std::string nuls("\0\0\0 7\0", 6);
    std::string endless(200000, 'x');
    std::string oversize(kEconFileLimit + 1, ' ');
    const std::string cases[] = {nuls,    endless, "1 2 3 junk junk junk", "99999999999999999999999", "-",
                                 "+ + +", "\n\n\n"};
    for (const std::string& text : cases) {
        for (const char* path : {kTownCoordsPath, kBeachCoordsPath, kTownIconPosPath, kWhichIconPath, kOrientationPath,
                                 kPlayConsumPath, kAtWarPath}) {
            writeText(path, text);
        }
        {
            EXPECT_EQ(Econ_ReadTownCoords(kTownCoordsPath) + Econ_ReadBeachCoords(kBeachCoordsPath) +
                          Econ_ReadTownIconPos(kTownIconPosPath) + Econ_ReadWhichIcon(kWhichIconPath) +
                          Econ_ReadOrientationTable(kOrientationPath) + Econ_ReadPlayConsum(kPlayConsumPath) +
                          Econ_ReadAtWar(kAtWarPath, 1700),
                      7);
        }
    }
    // One byte over kEconFileLimit makes the orientation reader refuse the file with 0.
    writeText(kOrientationPath, oversize);
    EXPECT_EQ(Econ_ReadOrientationTable(kOrientationPath), 0);
}

// The column is year - 1624, clamped to 0..100: 1650 gives 26, and any year from 1724 on gives
// 100.
TEST_F(EconTablesTest, OrientationColumnIsClamped) {
    EXPECT_EQ(Econ_OrientationColumn(1600), 0);
    EXPECT_EQ(Econ_OrientationColumn(1624), 0);
    EXPECT_EQ(Econ_OrientationColumn(1650), 26);
    EXPECT_EQ(Econ_OrientationColumn(1724), 100);
    EXPECT_EQ(Econ_OrientationColumn(1800), 100);
}

}  // namespace
