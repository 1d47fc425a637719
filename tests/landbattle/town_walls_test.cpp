/*
 * Tests wall linking and collapse over a ground map. Each segment gets a rectangle reaching 1,400
 * units either side of it. Wall_LinkChains fills each segment's two neighbour links from the
 * probes its look selects. Wall_CollapseStep brings a segment down once its damage reaches 199,
 * passes damage on and repaints the map. Tests that loop over cases call TearDown then SetUp
 * between cases, so one case's buildings and pixels are not found by the next, and a last table
 * checks Wall_SpriteVariant by look and break style.
 */
#include "landbattle/town_walls.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "runtime/object_ref.h"
#include "ships/building_geometry.h"
#include "tests/landbattle/ground_map_fixture.h"

namespace {
constexpr uint32_t kWallType = 46;
constexpr int16_t kWallStrength = 400;  // down from damage 199
constexpr int16_t kPlainLook = 100;     // probes for no neighbour
// Far enough that a neighbour's rectangle starts where this one's ends (2,800 − 1,400 = 1,400),
// yet near enough that a 1,500-unit probe lands inside the next one's span of 1,400..4,200.
constexpr int32_t kSegmentSpacing = 2'800;

class TownWallsTest : public GroundMapFixture {
protected:
    void SetUp() override {
        GroundMapFixture::SetUp();
        // Two map pixels square, up to the position's.
        small_.polygons = {GroundBox(kGroundWall, 0, 0, 16, 16)};
        // Walls and towers share this one 16-by-16 outline, so every footprint painted in these
        // tests is a single box of wall ground.
        UseShape(kWallType, &small_, 16, 16);
        UseShape(kFortTowerType, &small_, 16, 16);
    }

    // A segment whose rectangle reaches 1,400 units either side of it: a probe 1,500 units away
    // falls on the next segment, not on itself.
    static Building* Segment(uint32_t type, int32_t x, int32_t y, int16_t look) {
        Building* b = MakeBuilding(type, x, y);
        b->look = look;
        // Half the strength less one, 400 / 2 − 1 = 199, is the damage at which the collapse tests
        // expect a segment to fall; 198 leaves it standing.
        b->strength = kWallStrength;
        Widen(b);
        return b;
    }

    static void Widen(Building* b) {
        b->baseRect[0] = b->header.x - 1'400;
        b->baseRect[1] = b->header.y - 1'400;
        b->baseRect[2] = b->header.x + 1'400;
        b->baseRect[3] = b->header.y + 1'400;
    }

    // Paints the footprint (which takes the small outline's rectangle), then widens it again.
    void Paint(Building* b) {
        Bldg_DrawFootprint(map_, b);
        // Without this the rectangle stays the outline's small one, and probes 1,500 units away
        // from a neighbour would miss it.
        Widen(b);
    }

    static Building* NeighbourOf(const Building* b, int side) {
        // The tests expect this to resolve to null once the linked building is destroyed, so a
        // dead link reads as no neighbour.
        WorldObject* o = Obj_Resolve(b->wallNeighbours[side]);
        return o ? Land_AsBuilding(o) : nullptr;
    }

    // A segment of look 229 between two plain segments, all painted into the map.
    void MakeChain() {
        left_ = Segment(kWallType, kCentre - kSegmentSpacing, kCentre, kPlainLook);
        middle_ = Segment(kWallType, kCentre, kCentre, 229);
        right_ = Segment(kWallType, kCentre + kSegmentSpacing, kCentre, kPlainLook);
        for (Building* b : {left_, middle_, right_}) Paint(b);
        // An ASSERT failure below returns only from MakeChain; the calling test keeps running.
        Wall_LinkChains();
        ASSERT_EQ(NeighbourOf(middle_, 0), left_);
        ASSERT_EQ(NeighbourOf(middle_, 1), right_);
    }

    // Shifting by 7 turns world units into map pixels of 128 units, so the tower test's 128-unit
    // offset is exactly one pixel.
    uint8_t CodeUnder(const Building* b) const { return Pixel(b->header.x >> 7, b->header.y >> 7); }

    VfShape small_;
    Building* left_ = nullptr;
    Building* middle_ = nullptr;
    Building* right_ = nullptr;
};

TEST_F(TownWallsTest, LinksFollowEachLooksProbes) {
    struct Case {
        int16_t look;
        int32_t leftDx, leftDy, rightDx, rightDy;  // where a neighbour is found, 0, 0 for none
    };
    // Each row gives a look and the unit direction of its left and right neighbour; look 272 finds
    // only a left one at (−2,800, 0), and look 289 a left one at (−2,000, +2,000) because its
    // probe is diagonal.
    const Case cases[] = {
        {272, -1, 0, 0, 0}, {270, 0, 0, 1, 0},  {229, -1, 0, 1, 0}, {271, 0, -1, 0, 0},
        {269, 0, 0, 0, 1},  {228, 0, -1, 0, 1}, {289, -1, 1, 0, 0}, {284, 0, 0, 1, -1},
    };
    for (const Case& c : cases) {
        Building* wall = Segment(kWallType, kCentre, kCentre, c.look);
        // Diagonal probes land 1,060 units off both axes: segments 2,000 away catch them.
        const int32_t step = (c.leftDx && c.leftDy) || (c.rightDx && c.rightDy) ? 2'000 : kSegmentSpacing;
        Building* left = c.leftDx || c.leftDy
                             ? Segment(kWallType, kCentre + c.leftDx * step, kCentre + c.leftDy * step, kPlainLook)
                             : nullptr;
        Building* right = c.rightDx || c.rightDy
                              ? Segment(kWallType, kCentre + c.rightDx * step, kCentre + c.rightDy * step, kPlainLook)
                              : nullptr;
        Wall_LinkChains();
        EXPECT_EQ(NeighbourOf(wall, 0), left) << c.look;
        EXPECT_EQ(NeighbourOf(wall, 1), right) << c.look;
        // Clears the map and objects so this case's segments are not found by the next look.
        TearDown();
        SetUp();
    }
}

TEST_F(TownWallsTest, TowersAreFoundFirstAndAWallAtTheSamePointWins) {
    Building* wall = Segment(kWallType, kCentre, kCentre, 272);
    Building* tower = Segment(kFortTowerType, kCentre - kSegmentSpacing, kCentre, kPlainLook);
    Building* corner = Segment(kWallType, kCentre, kCentre + 10'000, 229);
    // This tower sits where the corner's left probe reaches, yet the corner must still report no
    // tower on either side.
    Segment(kFortTowerType, kCentre - kSegmentSpacing, kCentre + 10'000, kPlainLook);
    Wall_LinkChains();
    EXPECT_EQ(NeighbourOf(wall, 0), tower);
    EXPECT_EQ(wall->neighbourIsTower[0], 1);
    EXPECT_EQ(NeighbourOf(wall, 1), nullptr);
    EXPECT_EQ(wall->neighbourIsTower[1], 0);
    EXPECT_EQ(corner->neighbourIsTower[0], 0) << "the corner looks clear both tower bytes";

    // A wall segment at exactly the tower's point, which relinking must choose over the tower.
    Building* segment = Segment(kWallType, kCentre - kSegmentSpacing, kCentre, kPlainLook);
    Wall_LinkChains();
    EXPECT_EQ(NeighbourOf(wall, 0), segment);
    EXPECT_EQ(wall->neighbourIsTower[0], 1) << "the byte keeps what the tower search found";
}

TEST_F(TownWallsTest, LinkingAgainAfterATwinIsDestroyedNamesTheSurvivor) {
    Building* wall = Segment(kWallType, kCentre, kCentre, 272);
    Building* twins[] = {Segment(kWallType, kCentre - kSegmentSpacing, kCentre, kPlainLook),
                         Segment(kWallType, kCentre - kSegmentSpacing, kCentre, kPlainLook)};
    Wall_LinkChains();
    Building* found = NeighbourOf(wall, 0);
    // Which twin the search returns is not fixed, so either is accepted and the other becomes the
    // survivor.
    ASSERT_TRUE(found == twins[0] || found == twins[1]);
    Building* survivor = found == twins[0] ? twins[1] : twins[0];
    Obj_Destroy(&found->header);
    EXPECT_EQ(NeighbourOf(wall, 0), nullptr) << "the link to the destroyed twin is dead";
    Wall_LinkChains();
    EXPECT_EQ(NeighbourOf(wall, 0), survivor);
}

TEST_F(TownWallsTest, AFallPassesItsDamageOnAndSetsTheBreakStyles) {
    struct Case {
        const char* name;
        uint16_t leftDamage, rightDamage;
        uint16_t leftAfter, rightAfter;
        uint8_t leftStyle, ownStyle, rightStyle;
    };
    // The chosen neighbour's damage becomes 199, even from 300, while the other keeps its own. A
    // broken left neighbour gets style 2 and a broken right one style 1, and the segment takes 1,
    // 2 or 3 for a break on its left, right or both sides; in the third row the right, at 250,
    // takes no damage but still breaks.
    const Case cases[] = {
        {"the more damaged left takes it", 10, 0, 199, 0, 2, 1, 0},
        {"the more damaged right takes it", 0, 10, 0, 199, 0, 2, 1},
        {"both down, the left more", 300, 250, 199, 250, 2, 3, 1},
    };
    for (const Case& c : cases) {
        MakeChain();
        left_->damage = c.leftDamage;
        right_->damage = c.rightDamage;
        middle_->damage = 199;
        Wall_CollapseStep(middle_);
        EXPECT_EQ(middle_->destroyed, 1) << c.name;
        EXPECT_EQ(left_->damage, c.leftAfter) << c.name;
        EXPECT_EQ(right_->damage, c.rightAfter) << c.name;
        EXPECT_EQ(left_->breakStyle, c.leftStyle) << c.name;
        EXPECT_EQ(middle_->breakStyle, c.ownStyle) << c.name;
        EXPECT_EQ(right_->breakStyle, c.rightStyle) << c.name;
        EXPECT_EQ(CodeUnder(middle_), kGroundPassage) << c.name;
        EXPECT_EQ(CodeUnder(left_), c.leftStyle ? kGroundPassage : kGroundWall) << c.name;
        EXPECT_EQ(CodeUnder(right_), c.rightStyle ? kGroundPassage : kGroundWall) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(TownWallsTest, EqualNeighboursDrawOneAtRandomAndAStandingSegmentWaits) {
    MakeChain();
    middle_->damage = 198;
    Wall_CollapseStep(middle_);
    EXPECT_EQ(middle_->destroyed, 0) << "below half its strength less one";
    middle_->damage = 199;
    // With both neighbours at 0 the pick is random, so a fixed seed keeps the run repeatable and
    // only the count of neighbours at 199 is checked.
    Rand_Seed(7);
    Wall_CollapseStep(middle_);
    EXPECT_EQ((left_->damage == 199) + (right_->damage == 199), 1);
    left_->damage = right_->damage = 0;
    // middle_ is now destroyed, so this second step must leave the cleared neighbours at 0.
    Wall_CollapseStep(middle_);
    EXPECT_EQ(left_->damage + right_->damage, 0) << "a destroyed segment passes nothing on";
}

TEST_F(TownWallsTest, ASegmentBetweenFallenNeighboursShowsTheirGap) {
    MakeChain();
    left_->destroyed = right_->destroyed = 1;
    left_->breakStyle = 2;
    right_->breakStyle = 1;
    middle_->damage = 199;
    Wall_CollapseStep(middle_);
    EXPECT_EQ(middle_->breakStyle, 3);
    // The gap style also picks the sprite, through the same table tested at the end.
    EXPECT_EQ(Wall_SpriteVariant(middle_->look, middle_->breakStyle), 2);
}

TEST_F(TownWallsTest, AWallBesideATowerFallsAloneAndTheTowerIsRepainted) {
    Building* wall = Segment(kWallType, kCentre, kCentre, 272);
    // One map pixel to the left: the tower's footprint (318..319) shares the wall's left column.
    Building* tower = Segment(kFortTowerType, kCentre - 128, kCentre, kPlainLook);
    Paint(wall);
    Paint(tower);
    Wall_LinkChains();
    ASSERT_EQ(NeighbourOf(wall, 0), tower);
    // 250 is past 199, so the wall falls, but its tower neighbour takes neither damage nor a break
    // style.
    wall->damage = 250;
    Wall_CollapseStep(wall);
    EXPECT_EQ(tower->damage, 0);
    EXPECT_EQ(wall->breakStyle, 1);
    EXPECT_EQ(tower->breakStyle, 0);
    // Column 320 is the wall's own and becomes passage; 319, shared with the tower, is wall again
    // because the tower was painted back after the erase.
    EXPECT_EQ(Pixel(318, 320), kGroundWall);
    EXPECT_EQ(Pixel(319, 320), kGroundWall) << "the tower painted over the erased wall";
    EXPECT_EQ(Pixel(320, 320), kGroundPassage);
}

TEST_F(TownWallsTest, OnlyTheRightNeighboursBreakAloneRaisesTheAlarm) {
    struct Alarm {
        const WorldObject* source;
        int32_t x, y, weapon;
    };
    // Static so the captureless lambda given to the hook can reach it without capturing anything.
    static std::vector<Alarm> alarms;
    gWallFallHooks.raiseAlarm = [](WorldObject* source, int32_t x, int32_t y, int32_t weapon) {
        alarms.push_back({source, x, y, weapon});
    };
    for (uint8_t ownBefore : {0, 1}) {
        alarms.clear();
        MakeChain();
        middle_->breakStyle = ownBefore;
        // Right is already past 199 and left is at 0, so the right neighbour is the one that
        // breaks.
        right_->damage = 250;
        middle_->damage = 199;
        Wall_CollapseStep(middle_);
        EXPECT_EQ(right_->breakStyle, 1);
        EXPECT_EQ(CodeUnder(right_), kGroundPassage);
        if (ownBefore == 0) {
            EXPECT_TRUE(alarms.empty()) << "the segment's own break makes none";
        } else {
            ASSERT_EQ(alarms.size(), 1u);
            EXPECT_EQ(alarms[0].source, &middle_->header);
            EXPECT_EQ(alarms[0].x, right_->header.x);
            EXPECT_EQ(alarms[0].y, right_->header.y);
            EXPECT_EQ(alarms[0].weapon, 24);
            EXPECT_EQ(CodeUnder(middle_), kGroundWall) << "already broken: its footprint stays";
        }
        TearDown();
        SetUp();
    }
    // Clears the hook so later tests don't push into this test's vector.
    gWallFallHooks = {};
}

TEST(WallSpriteVariantTest, ByLookAndBreakStyle) {
    struct Case {
        int32_t look;
        uint8_t style;
        int32_t variant;
    };
    // For look 228, styles 0 and 4 both give variant 0, while looks 273 and 100 give 0 even with a
    // break style.
    const Case cases[] = {
        {228, 0, 0}, {228, 1, 6}, {228, 2, 4}, {228, 3, 2}, {228, 4, 0}, {229, 1, 4}, {238, 2, 6}, {288, 3, 2},
        {269, 1, 4}, {272, 3, 4}, {274, 2, 4}, {279, 1, 4}, {284, 1, 4}, {289, 2, 4}, {273, 1, 0}, {100, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wall_SpriteVariant(c.look, c.style), c.variant) << c.look << "/" << int{c.style};
}
}  // namespace
