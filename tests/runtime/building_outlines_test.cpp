/*
 * Checks how building outline shapes are named, loaded into the global table indexed by building
 * type and nation, shifted, and freed. It also checks the hold and crew class tables filled from
 * the default tuning. Each outline file is built in memory with a marker added to its second
 * point's x, so a loaded value of 10 plus the marker shows which file filled a slot. The fixture
 * writes files into the headless driver's folder before Outline_LoadAll runs, and frees everything
 * on teardown.
 */
#include "runtime/building_outlines.h"

#include <gtest/gtest.h>

#include "runtime/startup_tables.h"
#include "runtime/tuning.h"
#include "tests/support/headless_driver.h"

namespace {
// A base outline whose box starts at (100, 200), with one point 10 right and 20 down of it.
std::vector<uint8_t> OutlineFile(int32_t marker) {
    // The tests expect loaded points to be relative to this origin, so marker 5 turns the stored x
    // of 115 into 15.
    VfShape shape;
    shape.bounds = {100, 200, 199, 299};
    VfPolygon base;
    base.code = kBaseOutlineKind;
    base.box = {100, 200, 199, 299};
    base.asRead = {{100, 200}, {110 + marker, 220}, {199, 299}};
    shape.polygons.push_back(base);
    return Geo_WriteShape(shape);
}

MathPoint SecondPoint(const VfShape* shape) { return shape->polygons.at(0).asRead.at(1); }

class OutlineTest : public ::testing::Test {
protected:
    // Frees the global table after each test so shapes loaded here never reach the next one; a
    // repeated free is harmless, as the test below shows.
    ~OutlineTest() override { Outline_FreeAll(); }
    HeadlessDriver driver;  // the game folder
};
}  // namespace

TEST(OutlinePaths, NationPrefixesAndTypesWithoutAFile) {
    // Nation 0 reads as English, 2 as Spanish and 4 as Danish for churches and governors, while
    // Barn and the bridge end take no nation prefix; each type in the loop maps to an empty path.
    EXPECT_EQ(Outline_Path(5, 0), "Data/Bases/EnglishChurch.vf");
    EXPECT_EQ(Outline_Path(5, 4), "Data/Bases/DanishChurch.vf");
    EXPECT_EQ(Outline_Path(9, 0), "Data/Bases/EnglishGovernor.vf");
    EXPECT_EQ(Outline_Path(9, 2), "Data/Bases/SpanishGovernor.vf");
    EXPECT_EQ(Outline_Path(0, 0), "Data/Bases/Barn.vf");
    EXPECT_EQ(Outline_Path(165, 0), "Data/Bases/EndBridge2_NE.vf");
    for (int type : {30, 110, 140, 187, 188, -1}) EXPECT_EQ(Outline_Path(type, 0), "") << type;
}

TEST_F(OutlineTest, SharedTypesUseOneShapeForEveryNationAndNationBuildingsTheirOwn) {
    driver.folder.write("Data/Bases/Barn.vf", OutlineFile(0));
    driver.folder.write("Data/Bases/EnglishChurch.vf", OutlineFile(1));
    driver.folder.write("Data/Bases/DanishChurch.vf", OutlineFile(5));
    driver.folder.write("Data/Bases/FrenchGovernor.vf", OutlineFile(2));
    Outline_LoadAll();

    // Barn is a shared type: every nation's slot holds the same pointer as nation 0, so each sees
    // marker 0 as x = 10.
    for (int nation = 1; nation < kOutlineNationCount; ++nation)
        EXPECT_EQ(gBuildingOutlines[0][nation], gBuildingOutlines[0][0]);
    EXPECT_EQ(SecondPoint(gBuildingOutlines[0][4]).x, 10);
    EXPECT_EQ(SecondPoint(gBuildingOutlines[kChurchType][0]).x, 11);
    EXPECT_EQ(SecondPoint(gBuildingOutlines[kChurchType][4]).x, 15);
    // A missing file still leaves a non-null shape with no polygons, so these checks can
    // dereference the slot directly.
    EXPECT_TRUE(gBuildingOutlines[kChurchType][1]->polygons.empty()) << "the French church has no file";
    // The French governor has its own file, so its slot is a separate shape from the English one,
    // which has no file.
    EXPECT_NE(gBuildingOutlines[kGovernorType][1], gBuildingOutlines[kGovernorType][0]);
    EXPECT_EQ(SecondPoint(gBuildingOutlines[kGovernorType][1]).x, 12);
    EXPECT_TRUE(gBuildingOutlines[187][0]->polygons.empty());

    // After freeing, slots of both a shared type and a per-nation type can still be dereferenced
    // and hold no polygons.
    Outline_FreeAll();
    EXPECT_TRUE(gBuildingOutlines[0][3]->polygons.empty());
    EXPECT_TRUE(gBuildingOutlines[kChurchType][4]->polygons.empty());
    Outline_FreeAll();  // a second free finds nothing left
}

TEST_F(OutlineTest, BridgeOutlinesAreMovedOntoTheirPictures) {
    struct Case {
        int type;
        int32_t dx, dy;
    };
    const Case cases[] = {{162, 0, 0},  {163, 0, 20},  {164, 0, 20},   {165, 4, 50}, {166, -20, 2},
                          {167, 0, 20}, {168, -6, 12}, {169, 22, -28}, {170, 0, 0}};
    // Each bridge type gets the same outline at its nation-0 path and is read back through nation
    // 3, so the shape is shared; each copy is shifted by its type's (dx, dy), e.g. type 168 turns
    // (10, 20) into (4, 32).
    for (const Case& c : cases) driver.folder.write(Outline_Path(c.type, 0), OutlineFile(0));
    Outline_LoadAll();
    for (const Case& c : cases) {
        const VfShape* shape = gBuildingOutlines[static_cast<size_t>(c.type)][3];
        ASSERT_FALSE(shape->polygons.empty()) << c.type;
        EXPECT_EQ(SecondPoint(shape).x, 10 + c.dx) << c.type;
        EXPECT_EQ(SecondPoint(shape).y, 20 + c.dy) << c.type;
        // The working copy keeps absolute coordinates but is shifted too: type 169 must put its
        // second point at y = 220 − 28 = 192.
        EXPECT_EQ(shape->polygons[0].working.at(1).y, 220 + c.dy) << "the drawn copy moves too";
    }
}

TEST(ClassTables, HoldFloatsAndCrewTablesFromTheDefaultTuning) {
    Tune_SetDefaults();
    Startup_FillClassTables();
    EXPECT_EQ(gHoldCapacityTons, (std::array<float, 6>{250.0f, 150.0f, 100.0f, 100.0f, 50.0f, 30.0f}));
    using Row = std::array<uint8_t, 6>;
    EXPECT_EQ(gCrewTables[0], (Row{28, 17, 8, 11, 6, 3})) << "second thresholds";
    EXPECT_EQ(gCrewTables[1], (Row{42, 25, 13, 17, 8, 5})) << "third";
    EXPECT_EQ(gCrewTables[2], (Row{63, 38, 19, 25, 13, 8})) << "fourth";
    // Rows 3, 4 and 5 repeat rows 0, 2 and 1 in that order.
    EXPECT_EQ(gCrewTables[3], gCrewTables[0]);
    EXPECT_EQ(gCrewTables[4], gCrewTables[2]);
    EXPECT_EQ(gCrewTables[5], gCrewTables[1]);
}
