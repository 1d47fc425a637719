// The demo towns' scene files read back through the town scene's own look-ups: every look the demo
// layouts place loads with the parts the drawing uses, every building has its outline, every
// ambient loop a demo building plays exists, and the powder barrel's banks load.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/surface.h"
#include "landbattle/building_draw.h"
#include "landbattle/building_looks.h"
#include "landbattle/buildings.h"
#include "landbattle/ground_map.h"
#include "landbattle/town_files.h"
#include "landbattle/town_scene_load.h"
#include "runtime/building_outlines.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/object_ref.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/town_scene.h"
#include "tests/tools/demo_folder_suite.h"
#include "tools/demo_land.h"

namespace {
constexpr int kFortTower = 48;
constexpr int kChurch = 5;

bool IsProp(int type) { return (type >= 30 && type <= 33) || (type >= 104 && type <= 160); }
bool IsWall(int type) { return (type >= 45 && type <= 47) || (type >= 49 && type <= 54); }
bool TurnsInQuarters(int type) { return type == 45 || type == 49; }

// A look's banks, loaded as the scene loads them and freed again.
struct LoadedLook {
    explicit LoadedLook(const std::string& path) {
        sprites = Sprite_LoadBank(path + ".SpB", true);
        anims = Anim_LoadBank(path + ".AnB", sprites);
    }
    ~LoadedLook() {
        Anim_FreeBank(anims);
        Sprite_FreeBank(sprites);
    }
    LoadedLook(const LoadedLook&) = delete;
    LoadedLook& operator=(const LoadedLook&) = delete;

    // The parts of animation a's first frame.
    std::vector<const AnimNode*> Parts(int32_t a) const {
        std::vector<const AnimNode*> parts;
        const AnimNode* frame = anims->nodes[static_cast<size_t>(a)].firstChild;
        for (int32_t i = 0; frame && i < frame->childCount; ++i) parts.push_back(&frame->firstChild[i]);
        return parts;
    }
    const AnimNode* Part(int32_t a, int32_t code) const {
        for (const AnimNode* part : Parts(a))
            if (part->tag == code) return part;
        return nullptr;
    }

    SpriteBank* sprites = nullptr;
    AnimBank* anims = nullptr;
};

std::vector<TownLayoutRecord> DemoLayouts() {
    std::vector<TownLayoutRecord> all;
    for (const char* file : {"Tortuga_%d.sf5", "Havana_%d.sf4", "Port Royal_%d.sf5"}) {
        for (const uint16_t year : kDemoLandYears) {
            char path[96];
            std::snprintf(path, sizeof path, (std::string("Data/TownData/") + file).c_str(), year);
            std::vector<TownLayoutRecord> records;
            EXPECT_TRUE(Scene_ReadLayoutFile(path, records)) << path;
            all.insert(all.end(), records.begin(), records.end());
        }
    }
    return all;
}

class DemoTownScene : public DemoFolderSuite {
protected:
    static void SetUpTestSuite() {
        DemoFolderSuite::SetUpTestSuite();
        layouts = DemoLayouts();
    }
    void SetUp() override {
        DemoFolderSuite::SetUp();
        ASSERT_FALSE(layouts.empty());
    }

    static std::string LookPath(const TownLayoutRecord& r) {
        return Scene_LookPath(r.type, Scene_LookStyle(r.type, r.style));
    }

    static inline std::vector<TownLayoutRecord> layouts;
};

// A decoration shows the frame of its facing in animation 0.
TEST_F(DemoTownScene, EveryDecorationHasAFrameForEachFacing) {
    int props = 0;
    for (const TownLayoutRecord& r : layouts) {
        if (!IsProp(r.type)) continue;
        ++props;
        SCOPED_TRACE(LookPath(r));
        const LoadedLook look(LookPath(r));
        ASSERT_NE(look.anims, nullptr);
        ASSERT_GE(look.anims->animCount, 1);
        EXPECT_GE(look.anims->nodes[0].childCount, 8);
        EXPECT_NE(look.anims->nodes[0].firstChild->firstChild->sprite, nullptr);
    }
    EXPECT_GT(props, 0);
}

// Whatever way a building faces, its animation holds a body with the damaged pictures the drawing
// steps to; a building that burns has flame hotspots and the collapse's place.
TEST_F(DemoTownScene, EveryBuildingLookPlaysEachFacingWithItsDamagedPictures) {
    for (const TownLayoutRecord& r : layouts) {
        if (IsProp(r.type)) continue;
        SCOPED_TRACE(LookPath(r));
        const LoadedLook look(LookPath(r));
        ASSERT_NE(look.anims, nullptr);
        const int32_t facings = TurnsInQuarters(r.type) ? 4 : 8;
        for (int32_t facing = 0; facing < facings; ++facing) {
            const int32_t a = Scene_LookAnimation(Scene_LookIndex(r.type, facing), facing);
            ASSERT_LT(a, look.anims->animCount) << "facing " << facing;
            const AnimNode* body = look.Part(a, 0);
            ASSERT_NE(body, nullptr);
            ASSERT_NE(body->sprite, nullptr);
            // Walls step up to 6 pictures for their breaks, the tower and the shipwright 2.
            const int32_t variants = IsWall(r.type) ? 6 : (r.type == kFortTower || r.type == 20) ? 2 : 1;
            EXPECT_GE(body->sprite->framesAfter, variants);
            if (IsWall(r.type)) continue;
            const auto parts = look.Parts(a);
            EXPECT_GE(std::count_if(parts.begin(), parts.end(), [](const AnimNode* p) { return p->tag == 301; }), 1);
            EXPECT_NE(look.Part(a, 501), nullptr);
        }
    }
}

// The land view draws a look after the ground strip its depth key falls in, and every later strip
// paints over what lies below that strip: a key on a building's roof let the ground cover the lower
// half of its walls and its door while the battle ran.
TEST_F(DemoTownScene, EveryLookSortsByTheLowestRowItDraws) {
    for (const TownLayoutRecord& r : layouts) {
        SCOPED_TRACE(LookPath(r));
        const LoadedLook look(LookPath(r));
        ASSERT_NE(look.anims, nullptr);
        for (int32_t a = 0; a < look.anims->animCount; ++a) {
            const AnimNode* frame = look.anims->nodes[static_cast<size_t>(a)].firstChild;
            ASSERT_NE(frame, nullptr);
            int32_t top = INT32_MAX;
            Anim_GetMinOffsets(frame, nullptr, &top);
            int32_t lowest = INT32_MIN;
            for (const AnimNode* part : look.Parts(a))
                if (part->sprite) lowest = std::max(lowest, part->y + part->sprite->height - 1);
            EXPECT_EQ(top + frame->y, lowest) << "animation " << a;
        }
    }
}

// Each optional part of the fort tower is there to be shown by its bit; the fire points and the
// collapse come before any of them, so that a hidden part cannot hide them.
TEST_F(DemoTownScene, TheFortTowerHasEveryOptionalPart) {
    const LoadedLook look(Scene_LookPath(kFortTower, 0));
    ASSERT_NE(look.anims, nullptr);
    const auto parts = look.Parts(0);
    for (int32_t code = 0; code <= 15; ++code) {
        if (code == 10) continue;
        EXPECT_NE(look.Part(0, code), nullptr) << code;
    }
    const auto firstOptional =
        std::find_if(parts.begin(), parts.end(), [](const AnimNode* p) { return p->tag >= 2 && p->tag <= 15; });
    for (auto it = firstOptional; it != parts.end(); ++it) EXPECT_LT((*it)->tag, 100) << "after an optional part";
}

// A nation look is drawn in each demo town's own look: the English and Spanish churches differ.
TEST_F(DemoTownScene, TheChurchHasItsOwnLookInEachNation) {
    const std::string english = Scene_LookPath(kChurch, 0) + ".SpB";
    const std::string spanish = Scene_LookPath(kChurch, 2) + ".SpB";
    EXPECT_EQ(english, "Graphics/Buildings/English/English_Church.SpB");
    ASSERT_TRUE(File_Exists(english));
    ASSERT_TRUE(File_Exists(spanish));
    EXPECT_NE(File_ReadWhole(english), File_ReadWhole(spanish));
}

// Every building stands on a base outline; those people enter have a door and an inside.
TEST_F(DemoTownScene, EveryBuildingHasItsOutline) {
    Outline_LoadAll();
    for (const TownLayoutRecord& r : layouts) {
        if (IsProp(r.type)) continue;
        SCOPED_TRACE(Outline_Path(r.type, r.style));
        const VfShape* shape = gBuildingOutlines[static_cast<size_t>(r.type)][r.style];
        const auto has = [shape](uint16_t kind) {
            return std::any_of(shape->polygons.begin(), shape->polygons.end(),
                               [kind](const VfPolygon& p) { return p.code == kind; });
        };
        EXPECT_TRUE(has(87));
        EXPECT_EQ(has(63), !IsWall(r.type));
        EXPECT_EQ(has(107), !IsWall(r.type));
    }
    Outline_FreeAll();
}

TEST_F(DemoTownScene, EveryAmbientLoopOfTheDemoBuildingsExists) {
    int loops = 0;
    for (const TownLayoutRecord& r : layouts) {
        const AmbientLoopRow& row = Bldg_AmbientRow(r.type);
        for (uint8_t k = 0; k < row.sampleCount; ++k) {
            const std::string path = std::string("Audio/Ambient/") + Bldg_AmbientSampleName(row.samples[k]);
            EXPECT_TRUE(File_Exists(path)) << path;
            ++loops;
        }
    }
    EXPECT_GT(loops, 0);
}

// Tortuga's layouts of both years placed as the scene places them: every object shows a frame,
// every house has a door and fire points, and the wall's four pieces find one another.
TEST_F(DemoTownScene, TortugaStandsWithItsDoorsFirePointsAndLinkedWall) {
    constexpr int32_t kTortuga = 75;
    Surface* const savedMap = gScratchSurface;
    const int32_t savedTown = gLoadedTown;
    const CampaignDate savedDate = gDate;
    Surface* map = Surface_Create(640, 640, 8);
    gScratchSurface = map;
    gLoadedTown = kTortuga;
    gDate.year = kDemoLandYears[1];
    Land_InstallObjectCleanups();
    Outline_LoadAll();
    for (const uint16_t year : kDemoLandYears) ASSERT_TRUE(Scene_LoadLayout(kTortuga, year));
    Bldg_PlaceFootprints();

    for (WorldObject* o = gObjectTypes[OBJ_TOWN_PROP].first; o; o = o->nextOfType) EXPECT_NE(o->anim.frame, nullptr);
    int wallEnds = 0;
    int wallPieces = 0;
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        Building* b = Land_AsBuilding(o);
        SCOPED_TRACE(b->buildingType);
        EXPECT_NE(o->anim.frame, nullptr);
        const int links =
            (Obj_Resolve(b->wallNeighbours[0]) != nullptr) + (Obj_Resolve(b->wallNeighbours[1]) != nullptr);
        if (IsWall(static_cast<int>(b->buildingType))) {
            (links == 2 ? wallPieces : wallEnds) += links > 0;
            continue;
        }
        EXPECT_TRUE(Bldg_HasDoor(b));
        Bldg_BuildFirePoints(b);
        EXPECT_GT(b->firePointCount, 1);
        Bldg_ReleaseFirePoints(b);
    }
    EXPECT_EQ(wallEnds, 2);
    EXPECT_EQ(wallPieces, 2);

    Scene_UnloadTown();
    Outline_FreeAll();
    Surface_Release(map);
    gScratchSurface = savedMap;
    gLoadedTown = savedTown;
    gDate = savedDate;
}

TEST_F(DemoTownScene, ThePowderBarrelBanksLoad) {
    const LoadedLook look("Graphics/Buildings/Furniture/PowderBarrel");
    ASSERT_NE(look.anims, nullptr);
    EXPECT_GE(look.anims->animCount, 1);
    EXPECT_NE(look.Part(0, 0)->sprite, nullptr);
}
}  // namespace
