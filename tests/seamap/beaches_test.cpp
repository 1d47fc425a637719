// The beach table, its landing points and the scenery lists, from files our writers make and from
// cut, lying or hostile ones.
#include "seamap/beaches.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "runtime/world_size.h"
#include "seamap/map_marker.h"
#include "seamap/map_markers.h"
#include "seamap/scenery.h"
#include "tests/support/temp_folder.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class BeachTest : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        Beach_FreeTable();
        Obj_DestroyAll();
        gTowns = {};
    }
    void TearDown() override {
        Beach_FreeTable();
        Obj_DestroyAll();
        gScreenId = 0;
    }
    void WriteList(const char* path, const std::vector<SceneryRecord>& records) const {
        folder.write(path, Scenery_WriteList(records));
    }
    void WriteLanding(const std::string& text) const { folder.write(kBeachLandingPath, Bytes(text)); }

    std::vector<MapMarker*> Markers() const {
        std::vector<MapMarker*> markers;
        for (WorldObject* o = gObjectTypes[OBJ_MAP_MARKER].first; o; o = o->nextOfType)
            markers.push_back(Map_AsMarker(o));
        return markers;
    }
    MapMarker* MarkerOfKind(uint8_t kind) const {
        for (MapMarker* m : Markers())
            if (m->kind == kind) return m;
        return nullptr;
    }

    TempFolder folder;
};

const std::vector<SceneryRecord> kThreeBeaches = {
    {1000, 2000, 7, 3, SCENERY_BEACH}, {3000, 4000, 9, 4, SCENERY_BEACH}, {5000, 6000, 7, 5, SCENERY_BEACH}};
}  // namespace

TEST_F(BeachTest, TheTableTakesRecordsAndLandingPointsByTheRecordsOwnIds) {
    WriteList(kBeachesPath, kThreeBeaches);
    WriteLanding("9 100 200\n7 300 400\n7 500 600\n42 1 1\n");
    EXPECT_EQ(Sail_LoadBeaches(), 1);
    ASSERT_EQ(gBeachCount, 3);
    EXPECT_EQ(gBeaches[0].x, 1000);
    EXPECT_EQ(gBeaches[0].id, 7);
    EXPECT_EQ(gBeaches[0].landingX, 500) << "the later line of the same id wins";
    EXPECT_EQ(gBeaches[0].landingY, 600);
    EXPECT_EQ(gBeaches[1].landingX, 100);
    EXPECT_EQ(gBeaches[2].landingX, 0) << "only the first entry of an id gets its point";
    EXPECT_EQ(Beach_FromPlace(kFirstBeachPlace + 1), &gBeaches[1]);
    EXPECT_EQ(Beach_FromPlace(kFirstBeachPlace + 3), nullptr);
    EXPECT_EQ(Beach_FromPlace(84), nullptr);
}

TEST_F(BeachTest, MissingFilesLeaveTheTableAsItWas) {
    EXPECT_EQ(Sail_LoadBeaches(), 1);
    EXPECT_TRUE(gBeaches.empty());
    WriteList(kBeachesPath, kThreeBeaches);
    EXPECT_EQ(Sail_LoadBeaches(), 1);
    EXPECT_EQ(gBeaches[1].landingX, 0) << "no text: every landing point stays 0, 0";
    Beach_FreeTable();
    EXPECT_EQ(gBeachCount, 0);
}

TEST_F(BeachTest, LandingTextStopsAtTheFirstLineThatIsNotThreeNumbers) {
    WriteList(kBeachesPath, kThreeBeaches);
    struct Case {
        const char* text;
        int32_t landing9;  // landing x of the beach with id 9 afterwards
    };
    const Case cases[] = {
        {"7 1 1\nabc\n9 5 5\n", 0},  // a word: the reader stops instead of spinning on it
        {"7 1 1\n9 5\n9 6 6\n", 0},  // two numbers
        {"7 1 1\n9 5 5 5\n", 0},     // four numbers
        {"7 1 1\n\n9 5 5\n", 0},     // an empty line
        {"9 99999999999 5\n", 0},    // a number beyond 32 bits
        {"9 -5 5\n9 7 7\n", 7},      // a point outside the world is left out, reading goes on
        {"7 1 1\r\n9 8 8\r\n", 8},   // Windows line ends
        {"9 2 2", 2},                // no line end at the end
    };
    for (const Case& c : cases) {
        Sail_LoadBeaches();
        Beach_ApplyLandingText(c.text, "test");
        EXPECT_EQ(gBeaches[1].landingX, c.landing9) << c.text;
    }
}

TEST_F(BeachTest, ListsWithLyingCountsReadOnlyTheWholeRecordsThere) {
    const std::vector<uint8_t> file = Scenery_WriteList(kThreeBeaches);
    struct Case {
        int32_t count;
        size_t cut;  // bytes removed from the end
        size_t expected;
    };
    const Case cases[] = {{3, 0, 3},         {2, 0, 2}, {-1, 0, 0}, {INT32_MIN, 0, 0},
                          {INT32_MAX, 0, 3}, {3, 1, 2}, {3, 47, 0}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(file.begin(), file.end() - static_cast<std::ptrdiff_t>(c.cut));
        Wire_StoreU32(bytes.data(), static_cast<uint32_t>(c.count));
        EXPECT_EQ(Scenery_ParseList(bytes, "test", false).size(), c.expected) << c.count << " cut " << c.cut;
    }
    EXPECT_TRUE(Scenery_ParseList(std::vector<uint8_t>{1, 0}, "test", false).empty());
}

TEST_F(BeachTest, RecordsOutsideTheWorldOrNamingNoTownAreNotUsed) {
    const SceneryRecord inside = {kWorldWidth, kWorldHeight, 84, 0, SCENERY_TOWN};
    EXPECT_TRUE(Scenery_Usable(inside, true));
    for (SceneryRecord bad : {SceneryRecord{-1, 0, 1, 0, 0}, SceneryRecord{0, kWorldHeight + 1, 1, 0, 0}}) {
        EXPECT_FALSE(Scenery_Usable(bad, false));
    }
    EXPECT_FALSE(Scenery_Usable({0, 0, 85, 0, SCENERY_TOWN}, true));
    EXPECT_FALSE(Scenery_Usable({0, 0, -1, 0, SCENERY_TOWN}, true));
    EXPECT_TRUE(Scenery_Usable({0, 0, 85, 0, SCENERY_MOUNTAIN}, false)) << "mountain indices are free";
}

TEST_F(BeachTest, ABeachOutsideTheWorldKeepsItsPlaceInTheTable) {
    WriteList(kBeachesPath, {{-50, 10, 1, 0, SCENERY_BEACH}, {10, 20, 2, 0, SCENERY_BEACH}});
    Sail_LoadBeaches();
    ASSERT_EQ(gBeachCount, 2);
    EXPECT_EQ(gBeaches[0].x, 0) << "brought onto the world's edge";
    EXPECT_EQ(gBeaches[1].id, 2);
}

TEST_F(BeachTest, SceneryMarkersOfTheThreeLists) {
    gTowns[3].size = 2;
    WriteList(kBeachesPath, {{-5, 0, 1, 0, SCENERY_BEACH}, {1000, 2000, 77, 6, SCENERY_BEACH}});
    WriteList(kMountainsPath, {{3000, 4000, 55, 8, SCENERY_MOUNTAIN | 1}});
    WriteList(kSceneryTownsPath,
              {{5000, 6000, 3, 2, SCENERY_TOWN}, {7000, 8000, 4, 2, SCENERY_TOWN}, {9000, 9000, 85, 2, SCENERY_TOWN}});
    gScreenId = SCREEN_SAILING;
    Sail_LoadScenery();
    ASSERT_EQ(Markers().size(), 3u) << "the beach outside the world, town 4 (no size) and 85 give none";
    const MapMarker* beach = MarkerOfKind(SCENERY_BEACH);
    ASSERT_NE(beach, nullptr);
    EXPECT_EQ(beach->index, 1) << "a beach marker's index is its place in the file, not its id";
    EXPECT_EQ(beach->frame, 6);
    EXPECT_EQ(beach->header.draw, Map_DrawComposite);
    EXPECT_EQ(beach->header.screenMask, OBJ_SCREEN_SAILING);
    const MapMarker* mountain = MarkerOfKind(SCENERY_MOUNTAIN | 1);
    ASSERT_NE(mountain, nullptr);
    EXPECT_EQ(mountain->index, 55);
    const MapMarker* town = MarkerOfKind(SCENERY_TOWN);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->index, 3);
    EXPECT_TRUE(town->header.flags & OF_LIST_A);
    EXPECT_EQ(town->header.draw, Sail_DrawTownMarker);
}

TEST_F(BeachTest, OffTheSailingScreenMarkersHaveNoDrawRoutine) {
    WriteList(kMountainsPath, {{3000, 4000, 55, 8, SCENERY_MOUNTAIN}});
    gScreenId = SCREEN_SEA_MAP;
    Sail_LoadScenery();
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Markers()[0]->header.draw, nullptr);
}
