// A building's pictures on an 8-bit buffer (fort-tower parts, damage and wall variants, mirrors,
// the shared fire, the collapse and the part animations), the shared fire players, and the
// ambient loops.
#include "landbattle/building_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/anim_player.h"
#include "engine/shell/app_shell.h"
#include "landbattle/buildings.h"
#include "landbattle/scene_fire.h"
#include "runtime/building_types.h"
#include "runtime/camera.h"
#include "runtime/draw_target.h"
#include "runtime/land_records.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/town_scene.h"
#include "tests/engine/audio/sound_fixture.h"
#include "tests/engine/gfx/anim_fixture.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {
// Sprite entries of the test bank.
enum DrawEntry : size_t {
    // Each value indexes sprites_->entries, so the order here has to match the order of the frame
    // lists passed to LoadBank in SetUp.
    kLooks,     // seven 1 x 1 frames of colours 1..7: a part's picture and its variants
    kCorner,    // one 2 x 2 frame, "12" over "3.", to show mirrors
    kPlain,     // one 1 x 1 frame of colour 1, without variants
    kFlames,    // 'a'..'f'
    kSmoke,     // 'g'..'l'
    kOverlays,  // 'm', 'n', 'o', 'p'
};

RleFrameImage DrawPixel(char colour) { return Art_Frame({std::string(1, colour)}); }

// Frame i of the resulting entry is colours[i], so an entry's variant k is the (k+1)-th character
// of its string.
std::vector<RleFrameImage> DrawPixels(const std::string& colours) {
    std::vector<RleFrameImage> frames;
    for (char c : colours) frames.push_back(DrawPixel(c));
    return frames;
}

// One animation whose frames each show one frame of the entry, in order, looping.
void DrawStripBank(AnimBank& bank, const SpriteBankEntry& entry, size_t first, int32_t frames) {
    const auto n = static_cast<size_t>(frames);
    // The layout for n frames is 1 + 2n nodes: node 0 is the looping root, nodes 1..n are its
    // one-tick children, and nodes n+1..2n are their leaves. For example, 4 frames use 9 nodes.
    AnimFixture_Nodes(bank, 1 + 2 * n);
    bank.animCount = 1;
    bank.nodes[0].ticks = 1;
    bank.nodes[0].flags = ANIM_LOOP;
    AnimFixture_Children(bank, 0, 1, frames);
    for (size_t i = 0; i < n; ++i) {
        bank.nodes[1 + i].ticks = 1;
        AnimFixture_Children(bank, 1 + i, 1 + n + i, 1);
        AnimNode& leaf = bank.nodes[1 + n + i];
        leaf.flags = ANIM_KIND_LEAF;
        // The leaf holds a pointer into the sprite bank's frame vector, so the animation bank can
        // only be drawn while sprites_ stays loaded.
        leaf.sprite = &entry.frames[first + i];
    }
}

// Every test starts from reset globals on a 608 x 576 battle view. The flame and smoke strip banks
// are handed to the runtime hooks through the member slots.
class BuildingDrawTest : public SpriteArtTest {
protected:
    void SetUp() override {
        SpriteArtTest::SetUp();
        // Objects, hooks, town state and the random seed are reset before each test, so state left
        // by an earlier test cannot change what a building draws or picks.
        Obj_DestroyAll();
        gRuntimeHooks = RuntimeHooks{};
        Land_InstallObjectCleanups();
        gTownScene = TownSceneState{};
        gScreenId = SCREEN_BATTLE;
        gViewRect = {0, 0, 607, 575};
        gCameraX = gCameraY = 0;
        Rand_Seed(1);
        // The lists are given in DrawEntry order: looks, corner, plain, flames, smoke, overlays.
        sprites_ = LoadBank({DrawPixels("1234567"),
                             {Art_Frame({"12", "3."})},
                             DrawPixels("1"),
                             DrawPixels("abcdef"),
                             DrawPixels("ghijkl"),
                             DrawPixels("mnop")});
        // A fatal failure here ends SetUp, and the test body then does not run against a null
        // bank.
        ASSERT_NE(sprites_, nullptr);
        // Only the first four of the six flame and smoke frames are used, so these strips loop
        // 'a'..'d' and 'g'..'j'.
        DrawStripBank(flames_, Entry(kFlames), 0, 4);
        DrawStripBank(smoke_, Entry(kSmoke), 0, 4);
        // The hooks take the address of a pointer, so the slots are members that live exactly as
        // long as the fixture.
        gRuntimeHooks.flameAnims = &flamesSlot_;
        gRuntimeHooks.buildingSmokeAnims = &smokeSlot_;
    }
    // The globals are cleared here because the draw target points into pixels_ and the hooks point
    // at this fixture's banks, and both go away with the fixture.
    void TearDown() override {
        Obj_DestroyAll();
        Fx_ClearOverlays();
        Fx_FreeOverlayPool();
        Scene_ClearFirePlayers();
        gRuntimeHooks = RuntimeHooks{};
        gWorldDrawTarget = {};
        gTownScene = TownSceneState{};
        SpriteArtTest::TearDown();
    }

    const SpriteBankEntry& Entry(DrawEntry entry) const { return sprites_->entries[entry]; }
    const SpriteFrame* Picture(DrawEntry entry, size_t frame = 0) const { return &Entry(entry).frames[frame]; }

    // Leaf is set only when a picture is given. Parts made without one, such as 101, 301 or 501,
    // are placement points only. Part(0, 2, corner, 0x800) gives flags LEAF | 0x800.
    static AnimNode Part(int32_t code, int32_t x, const SpriteFrame* picture = nullptr, uint16_t flags = 0) {
        AnimNode part;
        part.tag = code;
        part.x = x;
        part.flags = static_cast<uint16_t>((picture ? ANIM_KIND_LEAF : 0) | flags);
        part.sprite = picture;
        return part;
    }

    // The building's frame is the single shared frame_. A second call replaces the parts seen by
    // any building made earlier, which is why the tests destroy each building before making the
    // next.
    Building* Make(uint32_t type, std::vector<AnimNode> parts) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->buildingType = type;
        building->strength = Land_BuildingStrength(static_cast<int>(type));
        parts_ = std::move(parts);
        frame_.firstChild = parts_.data();
        frame_.childCount = static_cast<int32_t>(parts_.size());
        building->header.anim.frame = &frame_;
        return building;
    }

    // Clears a width x height buffer, draws the building at (0, 0) and reads the rows back.
    std::vector<std::string> Draw(Building* building, int32_t width, int32_t height) {
        // Zeroing first means any pixel left at 0 reads back as '.', so the rows show exactly what
        // Bldg_Draw wrote.
        pixels_.assign(static_cast<size_t>(width * height), 0);
        gWorldDrawTarget.desc = {width, height, width, 8, pixels_.data()};
        // The clip is inclusive and covers the whole buffer.
        gWorldDrawTarget.clip = {0, 0, width - 1, height - 1};
        Bldg_Draw(&building->header, 0, 0);
        std::vector<std::string> rows;
        for (int32_t y = 0; y < height; ++y) {
            std::string row;
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t v = pixels_[static_cast<size_t>(y * width + x)];
                // Value 0 reads as '.', 1..9 as digits, and 10 and above as letters from 'a'. For
                // example, 11 reads as 'b'.
                row += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
            }
            rows.push_back(row);
        }
        return rows;
    }

    SpriteBank* sprites_ = nullptr;
    AnimBank flames_;
    AnimBank smoke_;
    AnimBank* flamesSlot_ = &flames_;
    AnimBank* smokeSlot_ = &smoke_;
    AnimNode frame_;
    std::vector<AnimNode> parts_;
    std::vector<uint8_t> pixels_;
};

// A fort tower's own bits pick its optional parts; a part without a bit of its own follows the
// last decision (hidden before any), and parts 0, 1 and 150..157 always show.
TEST_F(BuildingDrawTest, AFortTowerShowsThePartsItsBitsSet) {
    struct Case {
        uint32_t type;
        uint8_t towerParts;
        uint8_t mortarBits;
        const char* row;
    };
    const Case cases[] = {
        {48, 0x10, 0x00, ".1111...11"},
        {48, 0x00, 0x80, "...11..111"},
        {48, 0x30, 0x7F, ".111111.11"},
        {0, 0x00, 0x00, "1111111111"},
    };
    // In the first case, x=0 (code 99) is hidden because no decision has been made yet. x=1 (13)
    // shows and x=2 follows it. x=5 (12) and x=7 (4) are hidden, with x=6 following them. The
    // always-shown 0 makes x=4 show. Type 0 is not a tower, so all ten parts show.
    for (const Case& c : cases) {
        const SpriteFrame* one = Picture(kLooks);
        std::vector<AnimNode> parts;
        const int32_t codes[] = {99, 13, 99, 0, 99, 12, 99, 4, 150, 1};
        for (int32_t x = 0; x < 10; ++x) parts.push_back(Part(codes[x], x, one));
        Building* building = Make(c.type, parts);
        building->towerParts = c.towerParts;
        building->mortarBits = c.mortarBits;
        EXPECT_EQ(Draw(building, 10, 1), std::vector<std::string>{c.row}) << c.type << " " << int{c.mortarBits};
        // This clears the building so the next case's Make is the only one drawn.
        Obj_DestroyAll();
    }
}

// Variant k is the picture k frames on in the part's entry: the damaged looks from half the
// strength, the wall breaks by look and style; a mill at half its strength loses its sails (151).
TEST_F(BuildingDrawTest, PartsShowTheirDamageAndWallBreakVariants) {
    struct Case {
        uint32_t type;
        uint16_t damage;
        int16_t look;
        uint8_t breakStyle;
        const char* row;
    };
    // Colour k+1 marks variant k. Type 0 has a strength of 125, so damage 61 still shows variant 0
    // while 62 (half of 125, rounded down) shows variant 1. The type 36 mill at damage 50 keeps
    // part 0 damaged and drops part 151. With break style 0, look 228 still shows variant 0.
    const Case cases[] = {
        {0, 0, 0, 0, "11"},    {0, 61, 0, 0, "11"},     {0, 62, 0, 0, "22"},   {20, 100, 0, 0, "33"},
        {48, 250, 0, 0, "33"}, {167, 50, 0, 0, "11"},   {36, 49, 0, 0, "11"},  {36, 50, 0, 0, "2."},
        {21, 12, 0, 0, "2."},  {45, 0, 228, 1, "77"},   {45, 0, 229, 2, "77"}, {46, 0, 270, 3, "55"},
        {45, 0, 228, 0, "11"}, {49, 400, 288, 3, "33"},
    };
    for (const Case& c : cases) {
        Building* building = Make(c.type, {Part(0, 0, Picture(kLooks)), Part(151, 1, Picture(kLooks))});
        building->damage = c.damage;
        building->look = c.look;
        building->breakStyle = c.breakStyle;
        EXPECT_EQ(Draw(building, 2, 1), std::vector<std::string>{c.row}) << c.type << " damage " << c.damage;
        Obj_DestroyAll();
    }
    // The plain entry has a single frame, so a damaged variant would lie past its end. The
    // expected row shows nothing drawn, not a fallback to frame 0.
    Building* barn = Make(0, {Part(0, 0, Picture(kPlain))});
    barn->damage = 100;
    EXPECT_EQ(Draw(barn, 1, 1), std::vector<std::string>{"."}) << "no damaged picture: nothing drawn";
}

TEST_F(BuildingDrawTest, PartFlagsMirrorOrHideThePicture) {
    const SpriteFrame* corner = Picture(kCorner);
    Building* building = Make(0, {Part(0, 0, corner), Part(0, 2, corner, 0x800), Part(0, 4, corner, 0x1000),
                                  Part(0, 6, corner, 0x1800), Part(0, 8, corner, 0x400)});
    // Reading the expected rows: 0x800 mirrors left to right ("21" over ".3"), 0x1000 flips top to
    // bottom ("3." over "12"), 0x1800 does both (".3" over "21"), and 0x400 hides the part.
    EXPECT_EQ(Draw(building, 10, 2), (std::vector<std::string>{"12213..3..", "3..31221.."}));
}

// Flames stand 4 pixels below each burning flame hotspot (301), from the shared fire of the
// building's facing, the phase being the hotspot's place among the fire hotspots modulo 4.
TEST_F(BuildingDrawTest, BurningFlameHotspotsShowTheSharedFire) {
    // The shared fire players are built from the hooks set in SetUp and have to exist before
    // drawing, otherwise no flame is drawn.
    Scene_StartFirePlayers();
    Building* church = Make(5, {Part(101, 0), Part(301, 2), Part(301, 4), Part(201, 6), Part(301, 8)});
    Bldg_BuildFirePoints(church);
    ASSERT_EQ(church->firePointCount, 6);
    const int16_t stages[] = {5, 2, 1, 9, 17};
    for (size_t i = 0; i < 5; ++i) church->firePoints[i].stage = stages[i];
    // Half of 400 is 200, so 199 is the last damage at which the church still stands and burns. At
    // 200 it counts as falling.
    church->damage = 199;  // strength 400
    church->facing = 2;
    const std::vector<std::string> blank(4, "..........");
    auto withFire = [&blank](const char* fire) {
        std::vector<std::string> rows = blank;
        rows.push_back(fire);
        return rows;
    };
    // Only the 301 parts at x=2 and x=8 get a flame pixel. It lands on the fifth row, 4 below the
    // hotspots at y=0.
    EXPECT_EQ(Draw(church, 10, 5), withFire("..b.....a."));
    church->facing = 3;
    EXPECT_EQ(Draw(church, 10, 5), withFire("..h.....g.")) << "facing 3 smoulders";
    // A single step moves every shared player on by one frame, so both drawn pixels advance
    // together.
    Scene_StepEffectPlayers();
    EXPECT_EQ(Draw(church, 10, 5), withFire("..i.....h.")) << "the shared fire moves on";
    church->damage = 200;
    EXPECT_EQ(Draw(church, 10, 5), withFire("..........")) << "falling: no flames";
    church->damage = 10;
    // With the players cleared, nothing is drawn even though the stages and the low damage are
    // unchanged.
    Scene_ClearFirePlayers();
    EXPECT_EQ(Draw(church, 10, 5), withFire(".........."));
}

TEST_F(BuildingDrawTest, FireGroupsTakeTheirBanksAndPhasesAQuarterApart) {
    AnimBank six;
    DrawStripBank(six, Entry(kFlames), 0, 6);
    AnimBank* sixSlot = &six;
    // The six-frame bank replaces the flame hook for this test only, so the expected offsets can
    // be told apart from the four-frame smoke offsets.
    gRuntimeHooks.flameAnims = &sixSlot;
    Scene_StartFirePlayers();
    for (int32_t group = 0; group < 8; ++group) {
        const AnimBank& bank = group == 3 || group == 7 ? smoke_ : six;
        for (int32_t phase = 0; phase < 4; ++phase) {
            const AnimPlayer& player = Scene_FirePlayer(group, phase);
            ASSERT_EQ(player.anim, &bank.nodes[0]) << group;
            const int32_t frames = bank.nodes[0].childCount;
            // The offset is frames * 25 * phase / 100 in integer division. For six frames, phases
            // 0..3 give 0, 1, 3 and 4. For the four-frame smoke of groups 3 and 7, they give 0, 1,
            // 2 and 3.
            EXPECT_EQ(player.frame - player.anim->firstChild, frames * 25 * phase / 100) << group << "/" << phase;
        }
    }
    gRuntimeHooks = RuntimeHooks{};
    Scene_StartFirePlayers();
    // With no bank in the hook, the player is left without an animation.
    EXPECT_EQ(Scene_FirePlayer(0, 0).anim, nullptr) << "no bank handed over: still";
}

// The collapse shows at part 501 from half the strength less ten while it runs; parts 150..157
// show the animations of slots 5, 6, 7, 0, 1, 2, 3, 4.
TEST_F(BuildingDrawTest, TheCollapseAndThePartAnimationsShowAtTheirParts) {
    AnimBank blast;
    AnimBank slotFive;
    AnimBank slotFour;
    AnimBank slotZero;
    // Each one-frame bank shows a different overlay pixel: the blast 'm', slot 5 'n', slot 4 'o'
    // and slot 0 'p'.
    DrawStripBank(blast, Entry(kOverlays), 0, 1);
    DrawStripBank(slotFive, Entry(kOverlays), 1, 1);
    DrawStripBank(slotFour, Entry(kOverlays), 2, 1);
    DrawStripBank(slotZero, Entry(kOverlays), 3, 1);
    // Part 150 shows slot 5 and part 157 shows slot 4. No part maps to slot 0, so 'p' never
    // appears.
    Building* barn = Make(0, {Part(501, 0), Part(150, 2), Part(157, 4)});
    ASSERT_TRUE(Anim_Start(barn->collapse, &blast, 0));
    ASSERT_NE(Fx_StartOverlay(&barn->partAnims[5], &slotFive, 0, 0, 0), nullptr);
    ASSERT_NE(Fx_StartOverlay(&barn->partAnims[4], &slotFour, 0, 0, 0), nullptr);
    ASSERT_NE(Fx_StartOverlay(&barn->partAnims[0], &slotZero, 0, 0, 0), nullptr);
    // Half of 125 is 62, less ten gives 52. At 52 the collapse shows; at 51 it does not.
    barn->damage = 52;  // strength 125
    EXPECT_EQ(Draw(barn, 5, 1), std::vector<std::string>{"m.n.o"});
    barn->damage = 51;
    EXPECT_EQ(Draw(barn, 5, 1), std::vector<std::string>{"..n.o"});
    barn->damage = 60;
    // Clearing the playing flag alone hides the collapse, even at a damage past the threshold.
    barn->collapse.flags &= ~ANIM_PLAYER_PLAYING;
    EXPECT_EQ(Draw(barn, 5, 1), std::vector<std::string>{"..n.o"}) << "a finished collapse shows no more";
}

TEST(BuildingAmbient, TheLoopTableNamesEachTypesSamples) {
    struct Case {
        int type;
        int16_t baseDelay;
        std::vector<std::string> samples;  // empty: the type makes no sound
    };
    const Case cases[] = {
        {0, 5, {"Seagull1_1.wav"}},
        {1, 10, {"Barracks2_LOOP.wav", "Seagull1_1.wav"}},
        {5, 0, {"Bell3.wav"}},
        {6, 0, {"Work4_Grind3.wav"}},
        {8, 5, {"Seagull1_3.wav", "Seagull1_1.wav"}},
        {15, 5, {"Tavern1.wav", "Tavern2.wav"}},
        {19, 0, {"Work1_Sawing2.wav", "Work1_Sawing1.wav"}},
        {20, 0, {"Seagull1_3.wav"}},
        {36, 0, {"Sails1.wav", "Sails2.wav", "Sails3.wav"}},
        {67, 5, {"Seagull1_3.wav"}},
        {68, 10, {"Seagull1_3.wav"}},
        {69, 5, {"Market1.wav", "Market2.wav", "Market3.wav", "Market4.wav"}},
        {100, 10, {"Seagull1_1.wav"}},
        {2, 0, {}},
        {186, 0, {}},
        {187, 0, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases) {
        const AmbientLoopRow& row = Bldg_AmbientRow(c.type);
        // Mark is -1 for a silent type and 0 for a type with samples.
        EXPECT_EQ(row.mark, c.samples.empty() ? -1 : 0) << c.type;
        EXPECT_EQ(row.baseDelay, c.baseDelay) << c.type;
        std::vector<std::string> names;
        // The row's sample ids are turned into file names through Bldg_AmbientSampleName.
        for (uint8_t i = 0; i < row.sampleCount; ++i) names.emplace_back(Bldg_AmbientSampleName(row.samples[i]));
        EXPECT_EQ(names, c.samples) << c.type;
    }
    EXPECT_EQ(Bldg_AmbientSampleName(-1), nullptr);
    EXPECT_EQ(Bldg_AmbientSampleName(16), nullptr);
}

class BuildingAmbientTest : public BuildingDrawTest {
protected:
    // A standing building of the type at the world point whose battle-screen point is (sx, sy).
    Building* Standing(uint32_t type, int32_t sx, int32_t sy) {
        // The building gets no parts, but Make still points it at the shared frame_.
        Building* building = Make(type, {});
        building->header.x = sx * 16;
        building->header.y = sy * 32;
        return building;
    }
};

TEST_F(BuildingAmbientTest, AStandingBuildingOnTheScreenPicksALoopAfterItsDelay) {
    Building* barn = Standing(0, 100, 100);
    // With no delay counted yet, the first call plays at once. It then sets the delay to the base
    // of 5 plus 0 or 1.
    EXPECT_EQ(Bldg_NextAmbientPath(barn), "Audio/Ambient/Seagull1_1.wav");
    const int16_t delay = barn->ambientDelay;
    EXPECT_TRUE(delay == 5 || delay == 6) << delay;
    // Each call during the delay returns an empty path and counts the delay down by one. The call
    // after that plays again.
    for (int16_t round = 0; round < delay; ++round) EXPECT_EQ(Bldg_NextAmbientPath(barn), "") << round;
    EXPECT_EQ(barn->ambientDelay, 0);
    EXPECT_EQ(Bldg_NextAmbientPath(barn), "Audio/Ambient/Seagull1_1.wav");

    Building* mill = Standing(36, 100, 100);
    for (int i = 0; i < 12; ++i) {
        // The delay is reset each round so every call makes a new pick, and the pick must always
        // be one of the three sail samples.
        mill->ambientDelay = 0;
        const std::string path = Bldg_NextAmbientPath(mill);
        EXPECT_TRUE(path == "Audio/Ambient/Sails1.wav" || path == "Audio/Ambient/Sails2.wav" ||
                    path == "Audio/Ambient/Sails3.wav")
            << path;
        EXPECT_LE(mill->ambientDelay, 1) << "no base delay: 0 or 1";
    }
}

TEST_F(BuildingAmbientTest, DamagedBombardedOrFarBuildingsStartNoLoop) {
    Building* stall = Standing(69, 100, 100);
    // The bombarded flag alone silences the stall, and clearing it restores a market sample.
    gTownScene.bombarded = 1;
    EXPECT_EQ(Bldg_NextAmbientPath(stall), "") << "a market stall falls silent under fire";
    gTownScene.bombarded = 0;
    EXPECT_EQ(Bldg_NextAmbientPath(stall).rfind("Audio/Ambient/Market", 0), 0u);

    Building* church = Standing(5, 100, 100);
    church->damage = 1;
    EXPECT_EQ(Bldg_NextAmbientPath(church), "");
    church->damage = 0;
    church->destroyed = 1;
    EXPECT_EQ(Bldg_NextAmbientPath(church), "");

    struct Case {
        int32_t sx;
        int32_t sy;
        bool plays;
    };
    // By these cases, screen x from -199 to 799 plays, while -200 and 800 do not. For y, 799
    // plays, while 800 and -200 do not.
    for (const Case& c : {Case{800, 100, false}, Case{799, 100, true}, Case{-200, 100, false}, Case{-199, 799, true},
                          Case{100, 800, false}, Case{100, -200, false}}) {
        Building* bell = Standing(5, c.sx, c.sy);
        EXPECT_EQ(Bldg_NextAmbientPath(bell).empty(), !c.plays) << c.sx << "," << c.sy;
        // The delay is re-armed at 0 or 1 whether or not a loop was picked, because a church has
        // no base delay.
        EXPECT_LE(bell->ambientDelay, 1) << "the delay starts again either way";
    }
}

// The loop is heard from the building itself, within 600 pixels.
class BuildingAmbientSoundTest : public SoundTest {
protected:
    BuildingAmbientSoundTest() {
        Obj_DestroyAll();
        gScreenId = SCREEN_BATTLE;
        gViewRect = {0, 0, 607, 575};
        gCameraX = gCameraY = 0;
        // The sound world is told it is in battle, with its own view rect and the renderer's
        // world-to-screen mapping. This lets the loop be placed at the building's screen point.
        gSoundWorld.scene = [] { return SoundScene::Battle; };
        gSoundWorld.battleView = [](ClipRect* rect) {
            *rect = {0, 0, 598, 398};
            return true;
        };
        gSoundWorld.worldToScreen = [](int32_t x, int32_t y, int32_t* sx, int32_t* sy) {
            Render_WorldToScreen(x, y, sx, sy);
            return true;
        };
        Open();
        // A church (type 5) picks only Bell3.wav, so this is the only file the test needs on disk.
        WriteWav("Audio/Ambient/Bell3.wav", Pattern(2000));
    }
    ~BuildingAmbientSoundTest() override { Obj_DestroyAll(); }
};

TEST_F(BuildingAmbientSoundTest, TheChosenLoopPlaysFromTheBuilding) {
    Building* church = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    church->buildingType = 5;
    // The church lies at screen point (399, 399) under the same 16 and 32 scaling as Standing.
    church->header.x = 399 * 16;
    church->header.y = 399 * 32;
    Bldg_PlayAmbient(church);
    const SoundLoopSlot& slot = gSoundLoops[0];
    // A stream id of -1 would mean the slot holds no playing stream.
    ASSERT_NE(slot.streamId, -1);
    EXPECT_EQ(slot.object, church);
    EXPECT_EQ(slot.range, 600);
    // All loops are stopped so the next test does not start with this slot still in use.
    Snd_StopAllLoops();
}
}  // namespace
