/*
 * Tests the geometry and number helpers: headings, angles, exact and approximate distances,
 * segment crossing and point-in-polygon checks. It also covers percentage chances drawn from the
 * seeded generator, Roman numerals, inclusive rectangle hits and the sine tables. gSineTable is
 * shared state: tests compare it with Math_ComputeSineTable and replace it by loading table files.
 * The MathSineFiles fixture writes those files into a temporary game folder, and its teardown ends
 * each test with a failed load, which the short-file case shows puts the computed table back.
 */
#include "engine/gfx/math.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "tests/support/temp_folder.h"

TEST(MathHeading, AxesAndDiagonals) {
    struct Case {
        int32_t tx, ty;
        int expected;
    };
    // A heading is in 256ths of a turn, clockwise from up (negative y): 0 up, 64 right, 128 down,
    // 192 left, and 0 for the same point. The diagonals land one off the exact eighths: 33, 97,
    // 159 and 223 against 32, 96, 160 and 224.
    const Case cases[] = {{0, -10, 0},   {10, 0, 64},  {0, 10, 128},   {-10, 0, 192},  {0, 0, 0},
                          {10, -10, 33}, {10, 10, 97}, {-10, 10, 159}, {-10, -10, 223}};
    for (const Case& c : cases) EXPECT_EQ(Math_HeadingTo(c.tx, c.ty, 0, 0), c.expected) << c.tx << "," << c.ty;
    // The heading goes from the second point to the first: (110, 90) seen from (100, 100) is 10
    // right and 10 up, like (10, -10) from the origin.
    EXPECT_EQ(Math_HeadingTo(110, 90, 100, 100), 33) << "relative to the start point";
}

TEST(MathHeading, AngleInUnits) {
    // The same heading in a chosen number of units, here 360; the up-right diagonal gives 46.
    EXPECT_EQ(Math_AngleInUnits(10, 0, 0, 0, 360), 90u);
    EXPECT_EQ(Math_AngleInUnits(0, 10, 0, 0, 360), 180u);
    EXPECT_EQ(Math_AngleInUnits(10, -10, 0, 0, 360), 46u);
    EXPECT_EQ(Math_AngleInUnits(-10, 0, 0, 0, 360), 270u);
    EXPECT_EQ(Math_AngleInUnits(0, -10, 0, 0, 360), 0u);
}

TEST(MathDistance, ExactAndApproximate) {
    EXPECT_EQ(Math_Distance(0, 0, 3, 4), 5);
    // The exact distance of (10, 10) takes sqrt(200) = 14.14 down to 14, while the approximation
    // gives 15. Both agree on the 3-4-5 triangle, and the approximation does not depend on
    // direction.
    EXPECT_EQ(Math_Distance(0, 0, 10, 10), 14);
    EXPECT_EQ(Math_ApproxDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(Math_ApproxDistance(0, 0, 10, 10), 15);
    EXPECT_EQ(Math_ApproxDistance(10, 10, 0, 0), 15);
    // A span of 2^32 - 1 does not fit in int32_t, so the result is held at INT32_MAX.
    EXPECT_EQ(Math_Distance(INT32_MIN, 0, INT32_MAX, 0), INT32_MAX) << "far points do not wrap";
    EXPECT_EQ(Math_Distance(-2000000000, -2000000000, 2000000000, 2000000000), INT32_MAX);
}

TEST(MathSegments, MeetingCases) {
    struct Case {
        MathPoint p1, p2, p3, p4;
        bool meet;
        const char* what;
    };
    // Touching, a shared end and collinear overlap all count as meeting, and each case is checked
    // in both argument orders.
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "crossing diagonals"},
        {{0, 0}, {10, 0}, {10, 0}, {20, 5}, true, "shared end point"},
        {{0, 0}, {10, 0}, {5, 0}, {5, 8}, true, "end on the other segment"},
        {{0, 0}, {10, 0}, {5, -3}, {5, 0}, true, "touching from below"},
        {{0, 0}, {10, 0}, {4, 0}, {20, 0}, true, "collinear overlap"},
        {{2, 0}, {3, 0}, {0, 0}, {10, 0}, true, "collinear, one inside the other"},
        {{0, 0}, {10, 10}, {0, 2}, {10, 12}, false, "parallel on different lines"},
        {{0, 0}, {10, 0}, {12, 0}, {20, 0}, false, "collinear, apart"},
        {{0, 0}, {10, 0}, {0, 1}, {10, 3}, false, "above, boxes overlap"},
        {{0, 0}, {10, 0}, {12, 0}, {5, 5}, false, "end on the line beyond the segment"},
        {{0, 0}, {4, 4}, {6, 6}, {2, -2}, false, "end on the sloped line beyond the segment"},
        {{-2000000000, 0}, {2000000000, 1}, {0, -2000000000}, {1, 2000000000}, true, "far coordinates"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math_SegmentsCross(c.p1, c.p2, c.p3, c.p4), c.meet) << c.what;
        EXPECT_EQ(Math_SegmentsCross(c.p3, c.p4, c.p1, c.p2), c.meet) << c.what << " (swapped)";
    }
}

TEST(MathPolygon, SquareEdgesAndOutside) {
    // Points on the right edge count as inside; points on the left edge or on a horizontal edge's
    // line count as outside. An empty polygon holds nothing.
    const std::vector<PolygonPoint> square = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    EXPECT_TRUE(Math_PointInPolygon(square, 5, 5));
    EXPECT_FALSE(Math_PointInPolygon(square, 15, 5));
    EXPECT_TRUE(Math_PointInPolygon(square, 10, 5)) << "right edge";
    EXPECT_FALSE(Math_PointInPolygon(square, 0, 5)) << "left edge";
    EXPECT_FALSE(Math_PointInPolygon(square, 5, 0)) << "on the line of a horizontal edge";
    EXPECT_FALSE(Math_PointInPolygon({}, 0, 0));
}

TEST(MathPolygon, SlopedEdgesAndFarCoordinates) {
    // At y = 9 the edge from (0, 0) to (20, 10) is at x = 18, so (15, 9) is inside; at y = 5 it is
    // at x = 10, so (17, 5) is outside.
    const std::vector<PolygonPoint> triangle = {{0, 0, 0}, {20, 10, 0}, {0, 20, 0}};
    EXPECT_TRUE(Math_PointInPolygon(triangle, 10, 9));
    EXPECT_TRUE(Math_PointInPolygon(triangle, 15, 9));
    EXPECT_FALSE(Math_PointInPolygon(triangle, 17, 5));
    const std::vector<PolygonPoint> huge = {
        {-2000000000, -2000000000, 0}, {2000000000, -1999999999, 0}, {0, 2000000000, 0}};
    EXPECT_TRUE(Math_PointInPolygon(huge, 0, 0));
    // (1999999999, 1999999999) lies far right of the edge from (2000000000, -1999999999) to (0,
    // 2000000000), whose x is near 0 at that height.
    EXPECT_FALSE(Math_PointInPolygon(huge, 1999999999, 1999999999));
}

TEST(MathChance, EndsOfTheRangeAndOnlyTheLowByte) {
    // Only the low byte of the percentage counts: 256 acts as 0 and is never true, while 255 lies
    // above 100 and is always true. Each is checked over 200 draws of the seeded sequence.
    Rand_Seed(12345);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(Math_PercentChance(100));
        ASSERT_TRUE(Math_PercentChance(255));
        ASSERT_FALSE(Math_PercentChance(0));
        ASSERT_FALSE(Math_PercentChance(256));
    }
}

TEST(MathChance, DrawsAbove100AreSkipped) {
    // Replays the generator to see which draw the chance must take.
    Rand_Seed(7);
    int expected = -1;
    while (expected < 0) {
        int r = Rand_Next() & 127;
        if (r <= 100) expected = r;
    }
    Rand_Seed(7);
    EXPECT_TRUE(Math_PercentChance(expected + 1));
    Rand_Seed(7);
    EXPECT_FALSE(Math_PercentChance(expected));
}

TEST(MathRoman, Values) {
    // The subtractive forms are used for 4, 40, 90, 400 and 900 but not for 9, which is written
    // VIIII; 0 gives an empty string.
    const std::pair<int, const char*> cases[] = {{4, "IV"},       {9, "VIIII"},    {14, "XIV"},        {0, ""},
                                                 {49, "XLVIIII"}, {444, "CDXLIV"}, {999, "CMXCVIIII"}, {1, "I"}};
    for (auto [value, text] : cases) {
        std::string out = "old";
        EXPECT_TRUE(Math_RomanNumeral(value, out));
        EXPECT_EQ(out, text) << value;
    }
    std::string untouched = "keep";
    // 1998 and -1 are refused and leave the output string as it was.
    EXPECT_FALSE(Math_RomanNumeral(1998, untouched));
    EXPECT_FALSE(Math_RomanNumeral(-1, untouched));
    EXPECT_EQ(untouched, "keep");
}

TEST(MathRect, InclusiveEdges) {
    const ClipRect r{2, 3, 5, 7};
    // Both corners count as inside, and one step past either edge is outside.
    EXPECT_TRUE(Math_PointInRect(r, 2, 3));
    EXPECT_TRUE(Math_PointInRect(r, 5, 7));
    EXPECT_FALSE(Math_PointInRect(r, 6, 7));
    EXPECT_FALSE(Math_PointInRect(r, 2, 2));
}

// Entry i of an n-step table is trunc(sin(i x 360 / n degrees x 0.017453293005625408) x 32,768)
// in double precision. The factor lies just above pi / 180, so the quarter turns fall short of
// 32,768 and some entries of a 360-step table differ from the exact sines in their last digit.
struct SineCase {
    size_t index;
    int32_t value;
};

TEST(MathSine, GameTableEntries) {
    const SineCase cases[] = {{0, 0},        {1, 804},      {16, 12539},   {32, 23170}, {48, 30273},
                              {63, 32758},   {64, 32767},   {100, 20787},  {128, 0},    {150, -16846},
                              {192, -32767}, {200, -32138}, {240, -12539}, {255, -804}};
    for (const SineCase& c : cases) EXPECT_EQ(gSineTable[c.index], c.value) << c.index;
    for (size_t i = 0; i < 64; ++i) ASSERT_EQ(gSineTable[256 + i], gSineTable[i]);
    // The built-in table is the 256-step table plus its first quarter again, 320 entries, and
    // equals the computed one.
    std::vector<int32_t> computed = Math_ComputeSineTable(256);
    EXPECT_TRUE(std::equal(computed.begin(), computed.end(), gSineTable.begin(), gSineTable.end()));
}

TEST(MathSine, DegreeTableEntries) {
    std::vector<int32_t> table = Math_ComputeSineTable(360);
    // A 360-step table gets 360 + 360 / 4 = 450 entries, ending with the first quarter again.
    ASSERT_EQ(table.size(), 450u);
    const SineCase cases[] = {{0, 0},        {1, 571},      {30, 16384},   {90, 32767},   {159, 11742}, {180, 0},
                              {227, -23965}, {270, -32767}, {330, -16383}, {339, -11742}, {359, -571}};
    for (const SineCase& c : cases) EXPECT_EQ(table[c.index], c.value) << c.index;
    EXPECT_TRUE(std::equal(table.begin(), table.begin() + 90, table.begin() + 360));
}

class MathSineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Game paths resolve under the temporary folder; writing Data/.keep makes a Data folder
        // there for the table files.
        File_SetGameFolder(folder.path());
        folder.write("Data/.keep", {});
    }
    // The missing file is refused, and a refused load leaves the computed table in gSineTable for
    // the next test.
    void TearDown() override { EXPECT_FALSE(Math_LoadSineTable("Data/none.dat")); }
    TempFolder folder;
};

TEST_F(MathSineFiles, WrittenFileHoldsStepsAndTheFirstQuarterAgain) {
    // 8 steps plus 8 / 4 = 2 repeated entries are written as 10 32-bit values, 40 bytes.
    std::vector<int32_t> table = Math_WriteSineTable(8, "Data/sin8.dat");
    ASSERT_EQ(table.size(), 10u);
    std::vector<uint8_t> bytes = folder.read("Data/sin8.dat");
    ASSERT_EQ(bytes.size(), 40u);
    Reader in(bytes);
    const int32_t expected[] = {0, 23170, 32767, 23170, 0, -23170, -32767, -23170, 0, 23170};
    for (int32_t v : expected) EXPECT_EQ(in.i32(), v);
    // Zero steps give an empty table and no file.
    EXPECT_TRUE(Math_WriteSineTable(0, "Data/sin0.dat").empty());
    EXPECT_FALSE(folder.exists("Data/sin0.dat"));
}

TEST_F(MathSineFiles, LoadTakesOnlyAFullTable) {
    ASSERT_EQ(Math_WriteSineTable(256, "Data/SinTable.dat").size(), kSineTableSize);
    Writer marked;
    // Each entry is its index less 7, so a loaded table can be told apart from any computed one.
    for (size_t i = 0; i < kSineTableSize; ++i) marked.i32(static_cast<int32_t>(i) - 7);
    folder.write("Data/marked.dat", marked.data());
    ASSERT_TRUE(Math_LoadSineTable("Data/marked.dat"));
    EXPECT_EQ(gSineTable[0], -7);
    EXPECT_EQ(gSineTable[319], 312);

    std::vector<uint8_t> shortFile = marked.data();
    // 1276 bytes is 319 entries, one short of the 320 a full table needs.
    shortFile.resize(1276);
    folder.write("Data/short.dat", shortFile);
    EXPECT_FALSE(Math_LoadSineTable("Data/short.dat"));
    // After the refused load, gSineTable holds 0 at index 0 and 32767 at index 64.
    EXPECT_EQ(gSineTable[0], 0) << "computed instead";
    EXPECT_EQ(gSineTable[64], 32767);
    ASSERT_TRUE(Math_LoadSineTable("Data/SinTable.dat"));
    EXPECT_EQ(gSineTable[192], -32767);
}
