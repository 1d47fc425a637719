// The sea map's remarks, safe-port button, town filters, zoomed view and uninhabited towns.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "frontend/career_screens.h"
#include "map_fixture.h"
#include "runtime/towns.h"
#include "seamap/map_draw.h"
#include "seamap/map_marker.h"
#include "seamap/map_screen.h"

namespace {
// Builds on MapDrawTest, clears the towns, sets standing 50 and puts both the career start and the
// date in 1660, so the second-year remark stays off unless a test moves the date.
class MapScreenTest : public MapDrawTest {
protected:
    MapScreenTest() {
        gTowns = {};
        gCampaign.standing = 50;
        gCampaign.startDate.year = 1660;
        gDate.year = 1660;
        gEndReason = 0;
        gNextScreenInit = nullptr;
    }
    ~MapScreenTest() override {
        gNextScreenInit = nullptr;
        gEndReason = 0;
        gTowns = {};
    }

    // Creates a marker object tagged as a town's marker; Map_HighlightTowns sets its frame from
    // that town's intelligence.
    MapMarker* TownMarker(int32_t town) {
        auto* marker = reinterpret_cast<MapMarker*>(Obj_Create(OBJ_MAP_MARKER));
        marker->index = town;
        marker->markerFlags = MARKER_TOWN;
        return marker;
    }
};

// The remark the lookout draws after the given seed.
const char* DrawnRemark(uint32_t seed) {
    // The table mirrors the lookout's draw: Rand_Next() modulo 5 picks an entry, and entry 1 says
    // nothing.
    static const char* const kRemarks[5] = {"gfx/ad/cnk/cnbored.smk", nullptr, "gfx/ad/cnk/cnwhen.smk",
                                            "gfx/ad/cnk/cnthere.smk", "gfx/ad/cnk/cnsick.smk"};
    Rand_Seed(seed);
    return kRemarks[Rand_Next() % 5];
}
}  // namespace

TEST_F(MapScreenTest, TheLookoutSpeaksOnceTheTallyHasReached100000) {
    // At 99,999 the call only counts the step, reaching 100,000 without speaking.
    gMapRemarkTicks = 99999;
    Rand_Seed(3);
    EXPECT_EQ(Map_LookoutRemark(), nullptr);
    EXPECT_EQ(gMapRemarkTicks, 100000);
    const char* expected = DrawnRemark(3);
    // Reseeding with 3 makes the real draw match the one DrawnRemark just made.
    Rand_Seed(3);
    EXPECT_STREQ(Map_LookoutRemark(), expected);
    EXPECT_EQ(gMapRemarkTicks, 1) << "the tally restarts, then counts this step";
    uint32_t silent = 0;
    while (DrawnRemark(silent) != nullptr) ++silent;
    gMapRemarkTicks = 100000;
    Rand_Seed(silent);
    EXPECT_EQ(Map_LookoutRemark(), nullptr) << "a draw of 1 says nothing";
    EXPECT_EQ(gMapRemarkTicks, 1);
}

TEST_F(MapScreenTest, EachMateRemarkIsGivenOnceBetweenOpenings) {
    struct Case {
        int32_t standing;
        const char* clip;
    };
    // The cases sit next to each other in standing, such as 24 with nothing against 25 and 23 with
    // clips, and standing 1 gives nothing.
    const Case cases[] = {{25, "gfx/ad/fm/fmloy0.smk"},
                          {90, "gfx/ad/fm/fmloy0.smk"},
                          {23, "gfx/ad/fm/fmloy1.smk"},
                          {20, "gfx/ad/fm/fmloy10b.smk"},
                          {18, "gfx/ad/fm/fmloy15d.smk"},
                          {12, "gfx/ad/fm/fmloy10.smk"},
                          {9, "gfx/ad/fm/fmloy20b.smk"},
                          {6, "gfx/ad/fm/fmloy25.smk"},
                          {3, "gfx/ad/fm/fmloy4.smk"},
                          {24, nullptr},
                          {1, nullptr}};
    for (const Case& c : cases) {
        // Clearing gMateRemarkFlags makes every remark available again, as at a new opening.
        gMateRemarkFlags = 0;
        gCampaign.standing = c.standing;
        const std::vector<const char*> first = Map_MateRemarks();
        if (!c.clip) {
            EXPECT_TRUE(first.empty()) << c.standing;
            continue;
        }
        ASSERT_EQ(first.size(), 1u) << c.standing;
        EXPECT_STREQ(first[0], c.clip);
        // A second call, with the flags left as the first call set them, must return nothing.
        EXPECT_TRUE(Map_MateRemarks().empty()) << "given once: " << c.standing;
    }
    // None of these standings ends the career, so no next screen is set.
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
}

TEST_F(MapScreenTest, AStandingOfNothingIsTheLastRemarkOfTheCareer) {
    // Standing 0 both gives a remark and ends the career: end reason 4, the career screen queued
    // and the fading-out flag set.
    gCampaign.standing = 0;
    const std::vector<const char*> clips = Map_MateRemarks();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_STREQ(clips[0], "gfx/ad/fm/fmloy5.smk");
    EXPECT_EQ(gEndReason, 4);
    EXPECT_EQ(gNextScreenInit.load(), Career_ScreenInit);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
}

TEST_F(MapScreenTest, TheRestRemarkComesInTheCareersSecondYear) {
    // One year after the 1660 start, the call returns the rest remark first, alongside a second
    // clip.
    gDate.year = 1661;
    const std::vector<const char*> clips = Map_MateRemarks();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_STREQ(clips[0], "gfx/ad/fm/fmrest1.smk");
    EXPECT_EQ(Map_MateRemarks().size(), 0u);
}

TEST_F(MapScreenTest, TheSafePortIsOfferedCloserThanOneMile) {
    // Every town is reset and moved to 100,000,000 by 100,000,000, far from the points tested, so
    // only the towns placed below can count.
    for (TownRecord& town : gTowns) town = TownRecord{};
    for (TownRecord& town : gTowns) town.x = town.y = 100'000'000;
    gTowns[40].x = 1'000'000;
    gTowns[40].y = 2'000'000;
    // 81,919 map units away is near and 81,920 is not, along either axis.
    EXPECT_TRUE(Map_NearSafePort(1'000'000 + 81'919, 2'000'000));
    EXPECT_FALSE(Map_NearSafePort(1'000'000 + 81'920, 2'000'000));
    EXPECT_TRUE(Map_NearSafePort(1'000'000, 2'000'000 - 81'919));
    gTowns[84].x = 5'000'000;
    gTowns[84].y = 5'000'000;
    // Index 84 is the last of the 85 town slots, so the search must reach the end of gTowns.
    EXPECT_TRUE(Map_NearSafePort(5'000'000, 5'000'000)) << "every one of the 85 places counts";
}

TEST_F(MapScreenTest, FiltersLightTheTownsWhoseIntelligenceMatchesEveryActiveFilter) {
    MapMarker* pirate = TownMarker(3);
    MapMarker* rich = TownMarker(4);
    MapMarker* unknown = TownMarker(5);
    // The two known towns differ only in their fourth and sixth values; the unknown town holds -2
    // in its first five, which matches no chosen value.
    gTowns[3].intel = {1, 2, 0, 2, 0, 6, 0, {}};
    gTowns[4].intel = {1, 2, 0, 0, 0, 1, 0, {}};
    gTowns[5].intel = {-2, -2, -2, -2, -2, 7, 0, {}};
    struct Case {
        uint16_t mask;
        int slot;
        int8_t value;
        std::array<uint16_t, 3> frames;  // pirate, rich, unknown
    };
    // Frame 1 marks a lit town and 0 an unlit one; each case turns on one filter with one value.
    const Case cases[] = {
        {COURSE_NATION_CHOICES, FILTER_NATION, 5, {1, 0, 0}},  // the fifth nation is the pirates, 6
        {COURSE_NATION_CHOICES, FILTER_NATION, 1, {0, 1, 0}},  {COURSE_WEALTH_CHOICES, FILTER_WEALTH, 2, {1, 0, 0}},
        {COURSE_WEALTH_CHOICES, FILTER_WEALTH, -1, {0, 0, 0}},  // never chosen: no town holds -1
        {COURSE_EXPORT_CHOICES, FILTER_EXPORT, 1, {1, 1, 0}},  {COURSE_IMPORT_CHOICES, FILTER_IMPORT, 2, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        // Refilling with -1 keeps a value from the case before out of this one.
        gMapFilterValues.fill(-1);
        gMapFilterMask = c.mask;
        gMapFilterValues[static_cast<size_t>(c.slot)] = c.value;
        Map_HighlightTowns();
        EXPECT_EQ(pirate->frame, c.frames[0]) << c.mask << " " << int{c.value};
        EXPECT_EQ(rich->frame, c.frames[1]) << c.mask << " " << int{c.value};
        EXPECT_EQ(unknown->frame, c.frames[2]) << c.mask << " " << int{c.value};
    }
    // Nation 1 matches the rich town but wealth 2 matches only the pirate town, so with both
    // active the rich town is not lit.
    gMapFilterMask = COURSE_NATION_CHOICES | COURSE_WEALTH_CHOICES;
    gMapFilterValues[FILTER_NATION] = 1;
    gMapFilterValues[FILTER_WEALTH] = 2;
    Map_HighlightTowns();
    EXPECT_EQ(rich->frame, 0) << "every active filter must match";
    // The found town and the destination take frames 2 and 3 over what the filters would give.
    gFoundTown = 4;
    gCampaign.destinationTown = 5;
    Map_HighlightTowns();
    EXPECT_EQ(rich->frame, 2);
    EXPECT_EQ(unknown->frame, 3);
}

TEST_F(MapScreenTest, TheZoomedViewFollowsTheFleetWithinItsClampsAndKeepsItsPlaceWhenStopped) {
    // The view's right edge is 728, so half of it, 364 pixels, is the distance the camera keeps
    // from the flagship.
    gViewRect = {8, 8, 728, 488};
    gCourseFlags = COURSE_ZOOMED | COURSE_UNDER_WAY;
    MakeFlagship(100'000'000, 80'000'000);
    Map_PlaceZoomedView();
    const int64_t cameraX = 100'000'000 - int64_t{364} * kMapZoomUnitsX;
    // The offset is minus the camera's position in pixels less the view's left edge of 8, and the
    // scroll is its negation.
    const int32_t offsetX = static_cast<int32_t>(-(cameraX / kMapZoomUnitsX - 8));
    EXPECT_EQ(gMapScrollOffsetX, offsetX);
    EXPECT_EQ(gCameraX, cameraX);
    EXPECT_EQ(gMapScrollX, -offsetX);
    // At x 0 and y 163,000,000 both axes pass the chart's limits, so the offsets clamp and the
    // camera is recomputed from them: 8 pixels across and 8 - kMapScrollMinY down.
    gPlayerFlagship->x = 0;
    gPlayerFlagship->y = 163'000'000;
    Map_PlaceZoomedView();
    EXPECT_EQ(gMapScrollOffsetX, 0) << "clamped at the chart's left edge";
    EXPECT_EQ(gCameraX, 8 * kMapZoomUnitsX) << "the camera matches the clamped chart";
    EXPECT_EQ(gMapScrollOffsetY, kMapScrollMinY);
    EXPECT_EQ(gCameraY, int64_t{8 - kMapScrollMinY} * kMapZoomUnitsY);
    // Without COURSE_UNDER_WAY, moving the flagship leaves the offsets where the clamped placement
    // put them.
    gCourseFlags &= ~COURSE_UNDER_WAY;
    gPlayerFlagship->x = 50'000'000;
    Map_PlaceZoomedView();
    EXPECT_EQ(gMapScrollOffsetX, 0) << "stopped, the chart keeps the place it had";
    EXPECT_EQ(gMapScrollOffsetY, kMapScrollMinY);
}
