// The land units' looks and draw: which bank a look comes from, when a look starts and stays, the
// restart after a saved game, and the marks and parts Unit_Draw puts into an 8-bit view.
#include "landbattle/unit_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/sprite_bank.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "runtime/overlay_anim.h"
#include "tests/engine/gfx/anim_fixture.h"
#include "tests/engine/gfx/sprite_art.h"
#include "tests/landbattle/land_unit_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Colour every pixel starts as; Legend shows it as '.', so a row of dots means nothing was drawn
// there.
constexpr uint8_t kBackground = 7;
// Row reads a row as y * kSurfaceWidth + x, so the target's row pitch must equal this width.
constexpr int32_t kSurfaceWidth = 17;
constexpr int32_t kSurfaceHeight = 40;

// A part of every frame of a test bank: sprite frame `frame` (a pixel of colour frame + 1) at
// (x, 0), or with `point` a part without a sprite.
struct TestPart {
    uint16_t frame;
    int32_t x;
    // Tags 1 and 2 mark the points a gun's overlays are drawn at; tags 1..4 mark the crew parts
    // that need a manned place.
    int32_t tag = 0;
    // Shifted by kAnimFlipShift into the leaf's flags; 1 draws the sprite mirrored.
    uint16_t flip = 0;
    // A point becomes a list node with no sprite, used only for its tag and position.
    bool point = false;
};

// The battle screen's banks as the test gives them, by path.
std::map<std::string, AnimBank*> sTestBanks;
// Installed as the battleAnimBank hook; a path the test has not registered gives null, which
// Unit_LookBank passes on as no look.
AnimBank* TestBankOf(const char* path) {
    const auto found = sTestBanks.find(path);
    return found == sTestBanks.end() ? nullptr : found->second;
}

// Maps a palette index to one character so a whole row can be compared as a string: 0 is black,
// 1..9 are the test sprites' colours, and the letters are the bar and mark colours the tests
// check; anything else shows as '?'.
char Legend(uint8_t colour) {
    switch (colour) {
        case 0: return '#';
        case kBackground: return '.';
        case 31: return 'r';
        case 41: return 'h';
        case 58: return 'l';
        case 165: return 'p';
        case 188: return 's';
        default: return colour < 10 ? static_cast<char>('0' + colour) : '?';
    }
}

class UnitLooksTest : public LandUnitFixture {
protected:
    UnitLooksTest() {
        // Points the game folder at the temporary folder so the sprite bank written there by
        // LoadSprites can be loaded.
        File_SetGameFolder(folder_.path());
        pixels_.assign(static_cast<size_t>(kSurfaceWidth * kSurfaceHeight), kBackground);
        gWorldDrawTarget.desc = {kSurfaceWidth, kSurfaceHeight, kSurfaceWidth, 8, pixels_.data()};
        gWorldDrawTarget.clip = {0, 0, kSurfaceWidth - 1, kSurfaceHeight - 1};
        gRuntimeHooks.battleAnimBank = TestBankOf;
        std::vector<RleFrameImage> frames;
        // Sprite frames 0..8 are one pixel each, of colour 1..9; frame 9 is two pixels, 1 then 2,
        // so mirrored it draws "21".
        for (int colour = 1; colour <= 9; ++colour) frames.push_back(Art_Frame({std::string(1, '0' + colour)}));
        frames.push_back(Art_Frame({"12"}));
        sprites_ = LoadSprites(frames);
    }
    // Overlays and objects go before the banks, since their players keep pointers into bank nodes.
    ~UnitLooksTest() override {
        Fx_ClearOverlays();
        Obj_DestroyAll();
        sTestBanks.clear();
        gWorldDrawTarget = {};
        gCampaign.mission.target = {};
        Anim_FreeAllBanks();
        Sprite_FreeAllBanks();
    }

    // Writes one sprite entry holding the frames into looks.spb in the temporary folder and loads
    // it back.
    SpriteBank* LoadSprites(const std::vector<RleFrameImage>& frames) {
        SpriteEntryImage entry;
        entry.rleFrames = frames;
        folder_.write("looks.spb", Sprite_WriteBank01(std::vector<SpriteEntryImage>{entry}));
        return Sprite_LoadBank("looks.spb", true);
    }

    // `anims` animations of `frames` frames, every frame holding the parts.
    AnimBank* MakeBank(int32_t anims, int32_t frames, const std::vector<TestPart>& parts, uint16_t flags = ANIM_LOOP) {
        // Node layout: n animation nodes first, then each animation's f frame nodes, then
        // parts.size() part nodes per frame; 16 animations of 11 frames with 8 parts take 16 + 176
        // + 1408 = 1600 nodes.
        const auto n = static_cast<size_t>(anims);
        const auto f = static_cast<size_t>(frames);
        AnimBank source;
        AnimFixture_Nodes(source, n + n * f * (1 + parts.size()));
        source.animCount = anims;
        for (size_t a = 0; a < n; ++a) {
            const size_t firstFrame = n + a * f;
            AnimFixture_Children(source, a, firstFrame, frames);
            // An animation node ticks 1 and carries the loop flags; each frame below ticks 2.
            source.nodes[a].ticks = 1;
            source.nodes[a].flags = flags;
            for (size_t k = 0; k < f; ++k) {
                // Animation a's frame k owns the part slice starting here, after all animation and
                // frame nodes.
                const size_t firstPart = n + n * f + (a * f + k) * parts.size();
                AnimFixture_Children(source, firstFrame + k, firstPart, static_cast<int32_t>(parts.size()));
                source.nodes[firstFrame + k].ticks = 2;
                for (size_t p = 0; p < parts.size(); ++p) {
                    AnimNode& node = source.nodes[firstPart + p];
                    // Sprite parts are written unresolved so that Anim_ReadBank binds their
                    // frameIndex to sprites_ when it reads the bank back.
                    node.flags = parts[p].point ? ANIM_KIND_LIST
                                                : static_cast<uint16_t>(ANIM_KIND_LEAF | ANIM_UNRESOLVED |
                                                                        (parts[p].flip << kAnimFlipShift));
                    node.frameIndex = parts[p].frame;
                    node.x = parts[p].x;
                    node.tag = parts[p].tag;
                }
            }
        }
        // Round-trips through the AB01 writer and reader so the bank is built the way a loaded
        // file would be.
        return Anim_ReadBank(Anim_WriteBank(source, ANIM_MAGIC_AB01), sprites_);
    }
    // Sixteen facings of `frames` frames, each showing sprite frame `frame` at (0, 0).
    AnimBank* AddLook(const char* path, uint16_t frame = 0, int32_t frames = 1) {
        // One animation per facing, so a facing f plays nodes[f].
        AnimBank* bank = MakeBank(16, frames, {{frame, 0}});
        // Registered under the path so the battleAnimBank hook finds it.
        sTestBanks[path] = bank;
        return bank;
    }

    std::string Row(int32_t y) const {
        std::string row;
        for (int32_t x = 0; x < kSurfaceWidth; ++x) row += Legend(pixels_[static_cast<size_t>(y * kSurfaceWidth + x)]);
        return row;
    }
    bool Untouched() const {
        return std::all_of(pixels_.begin(), pixels_.end(), [](uint8_t p) { return p == kBackground; });
    }
    void Draw(LandUnit* unit, int32_t x, int32_t y) { Unit_Draw(ObjectOf(unit), x, y); }
    // The frame pointer minus the current animation's first child gives the frame's index within
    // that animation.
    static int32_t FrameIndex(const LandUnit* unit) {
        const AnimPlayer& player = unit->carried.header.anim;
        return static_cast<int32_t>(player.frame - player.anim->firstChild);
    }
    static bool Playing(const LandUnit* unit) { return unit->carried.header.anim.flags & ANIM_PLAYER_PLAYING; }

    TempFolder folder_;
    SpriteBank* sprites_ = nullptr;
    std::vector<uint8_t> pixels_;
};

// A full row of colour 0, the black line drawn above, between and below the bars.
const std::string kBlackLine(kSurfaceWidth, '#');

// The selected unit's bars under its feet: stamina over hit points, each trunc(16 / the kind's
// full value x value) pixels long, between black lines; a gun's bars hang lower.
TEST_F(UnitLooksTest, SelectedBarsShowStaminaAndHitPoints) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        float stamina;
        int32_t hitPoints;
        int16_t stance;
        int32_t drop;
        std::string staminaRow;
        std::string hitPointRow;
    };
    // Each bar keeps trunc(length) columns of its colour and fills the rest with 'r' or 'l'; a
    // full bar is 16, so even full hit points leave column 17 'l', while the stamina row's 'r' or
    // 'p' fills all 17.
    const Case cases[] = {
        // 16 / 42.5 x 10 = 3.76; 16 / 10 x 7 = 11.2
        {13, 25, 10.0f, 7, 6, 6, "sssrrrrrrrrrrrrrr", "hhhhhhhhhhhllllll"},
        // a panicking pirate: the stamina line is all panic
        {13, 25, 42.5f, 10, 1, 6, "ppppppppppppppppp", "hhhhhhhhhhhhhhhhl"},
        // 16 / 37 x 20 = 8.6; 16 / 50 x 20 = 6.4
        {18, 24, 20.0f, 20, 6, 12, "ssssssssrrrrrrrrr", "hhhhhhlllllllllll"},
        // 16 / 50 x 10 = 3.2; 16 / 25 x 1 = 0.64
        {16, 25, 10.0f, 1, 2, 6, "sssrrrrrrrrrrrrrr", "lllllllllllllllll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::fill(pixels_.begin(), pixels_.end(), kBackground);
        LandUnit* unit = Pirate(c.kind, 1000, 1000, c.weapon);
        ASSERT_NE(unit, nullptr);
        ObjectOf(unit)->flags |= OF_SELECTED;
        unit->stamina = c.stamina;
        unit->hitPoints = c.hitPoints;
        unit->stance = c.stance;
        Draw(unit, 8, 2);
        // The bars begin drop rows under the drawn y: a black line at d-1, stamina at d, a black
        // line, hit points, a black line, with blank rows above and below; a kind-18 gun drops 12
        // where the others drop 6.
        const int32_t d = 2 + c.drop;
        EXPECT_EQ(Row(d - 2), std::string(kSurfaceWidth, '.'));
        EXPECT_EQ(Row(d - 1), kBlackLine);
        EXPECT_EQ(Row(d), c.staminaRow);
        EXPECT_EQ(Row(d + 1), kBlackLine);
        EXPECT_EQ(Row(d + 2), c.hitPointRow);
        EXPECT_EQ(Row(d + 3), kBlackLine);
        EXPECT_EQ(Row(d + 4), std::string(kSurfaceWidth, '.'));
        Obj_Destroy(ObjectOf(unit));
    }
}

// A unit standing in water is drawn 76 pixels above its world point, whatever the screen y given.
TEST_F(UnitLooksTest, AUnitInWaterIsRaised) {
    // Saved so the view and camera changes below are put back for the tests that follow.
    const ClipRect savedView = gViewRect;
    const int32_t savedCamera[2] = {gCameraX, gCameraY};
    gViewRect = {0, 0, 639, 479};
    gCameraX = gCameraY = 0;
    // With the camera at 0 the test expects this world y at screen row 96; raised by 76 that is
    // row 20, and kind 13's first black line is 5 rows below that, its drop of 6 less 1.
    LandUnit* unit = Pirate(13, 128, 96 * 32, 25);
    ObjectOf(unit)->flags |= OF_SELECTED;
    // Layer 1 is how this test marks the unit as standing in water.
    unit->layer = 1;
    Draw(unit, 8, 0);
    EXPECT_EQ(Row(20 + 5), kBlackLine) << "96 - 76, then the bars' first line";
    EXPECT_EQ(Row(5), std::string(kSurfaceWidth, '.'));
    gViewRect = savedView;
    gCameraX = savedCamera[0];
    gCameraY = savedCamera[1];
}

// A captive's three lines: the middle one colour 58 when led (black while its mark blinks), 165
// when free.
TEST_F(UnitLooksTest, SurrenderedPeopleShowWhetherTheyAreLed) {
    struct Case {
        bool led;
        bool marked;
        uint8_t blinkPhase;
        char middle;
    };
    // A free captive's line is 'p' whether marked or not; a led one is 'l' unless it is marked and
    // the blink phase is 1, which turns the line black.
    const Case cases[] = {
        {false, false, 0, 'p'}, {false, true, 1, 'p'}, {true, false, 1, 'l'},
        {true, true, 0, 'l'},   {true, true, 1, '#'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.middle) + (c.marked ? " marked" : ""));
        std::fill(pixels_.begin(), pixels_.end(), kBackground);
        LandUnit* unit = TownUnit(4, 1000, 1000);
        unit->surrendered = 1;
        unit->ledAsPrisoner = c.led ? 1 : 0;
        unit->markCountdown = c.marked ? 3 : 0;
        gLandBattle.blinkPhase = c.blinkPhase;
        Draw(unit, 8, 0);
        // Drawn at y 0: blank row 4, then black, middle and black lines at rows 5 to 7.
        EXPECT_EQ(Row(4), std::string(kSurfaceWidth, '.'));
        EXPECT_EQ(Row(5), kBlackLine);
        EXPECT_EQ(Row(6), std::string(kSurfaceWidth, c.middle));
        EXPECT_EQ(Row(7), kBlackLine);
        EXPECT_EQ(Row(8), std::string(kSurfaceWidth, '.'));
        Obj_Destroy(ObjectOf(unit));
    }
}

// A full purse shows its six rings in colours 61..66 inside the purse's 67; while the unit's mark
// blinks every ring is black.
TEST_F(UnitLooksTest, AFullPurseBlinksBlack) {
    LandUnit* unit = Pirate(13, 1000, 1000, 25);
    // Money equal to capacity makes the purse full.
    unit->money = unit->capacity = 500;
    Draw(unit, 8, 10);
    std::set<uint8_t> colours(pixels_.begin(), pixels_.end());
    // Besides the purse's rings and frame, the only colours left are black and the background.
    EXPECT_EQ(colours, (std::set<uint8_t>{0, kBackground, 61, 62, 63, 64, 65, 66, 67}));

    std::fill(pixels_.begin(), pixels_.end(), kBackground);
    // With the mark set and the blink phase 1, the rings and the purse's own 67 all turn black.
    unit->orderMark = 1;
    gLandBattle.blinkPhase = 1;
    Draw(unit, 8, 10);
    colours = std::set<uint8_t>(pixels_.begin(), pixels_.end());
    EXPECT_EQ(colours, (std::set<uint8_t>{0, kBackground}));
}

// A gun shows the crew part of each manned place only; its overlays show at the points tagged
// 1 and 2; a part flagged mirrored is drawn mirrored.
TEST_F(UnitLooksTest, AGunShowsOnlyItsMannedCrew) {
    // Frames 0..4 at x 0..4, tagged 0..4; frame 9 at x 5 mirrored draws "21"; two sprite-less
    // points at x 7 and x 8, tagged 1 and 2.
    AnimBank* gun = MakeBank(
        16, 11,
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {9, 5, 0, 1}, {0, 7, 1, 0, true}, {0, 8, 2, 0, true}});
    sTestBanks["Graphics/People/LandCannon/CANNONpush.AnB"] = gun;
    // Two one-frame overlay animations, each showing sprite frame 7, which is colour 8.
    AnimBank* overlays = MakeBank(2, 1, {{7, 0}});
    LandUnit* cannon = Pirate(18, 1000, 1000, 24);
    ASSERT_NE(cannon, nullptr);
    ASSERT_TRUE(Unit_ShowLook(cannon, UnitLookRole::Walk, 24, 0, false));
    // Overlay slot 1 is drawn at the point tagged 2, x 8.
    Fx_StartOverlay(&cannon->overlays[1], overlays, 0, 1, 0);
    Draw(cannon, 0, 0);
    EXPECT_EQ(Row(0), "1234521.8........") << "all four men; the mirrored part; the fuse at the point tagged 2";

    std::fill(pixels_.begin(), pixels_.end(), kBackground);
    // Emptying places 1 and 3 hides the parts tagged 2 and 4, at x 2 and x 4; the part tagged 0
    // does not depend on a place.
    cannon->crewPlaces[1] = 0;
    cannon->crewPlaces[3] = 0;
    // Slot 0 is drawn at the point tagged 1, x 7.
    Fx_StartOverlay(&cannon->overlays[0], overlays, 0, 0, 0);
    Draw(cannon, 0, 0);
    EXPECT_EQ(Row(0), "12.4.2188........") << "two places lost; the smoke at the point tagged 1";

    // Another kind's parts tagged 1..4 always show.
    sTestBanks["Graphics/People/fodder/walk with cutlas.AnB"] = gun;
    LandUnit* pirate = Pirate(13, 1000, 1000, 25);
    ASSERT_TRUE(Unit_ShowLook(pirate, UnitLookRole::Walk, 25, 0, false));
    std::fill(pixels_.begin(), pixels_.end(), kBackground);
    Draw(pirate, 0, 0);
    EXPECT_EQ(Row(0), "1234521..........");
}

// Inside a Building, or inactive, a unit draws neither its look nor its marks.
TEST_F(UnitLooksTest, AUnitInsideABuildingDrawsNothing) {
    // A registered standing look, so the unit has something visible to draw once it is allowed.
    AddLook("Graphics/People/fodder/pirate still with cutlas.AnB");
    LandUnit* unit = Pirate(13, 1000, 1000, 25);
    ASSERT_TRUE(Unit_ShowLook(unit, UnitLookRole::Still, 25, 0, false));
    ObjectOf(unit)->flags |= OF_SELECTED;
    unit->money = 10;
    unit->leadsPrisoners = 1;
    unit->carriedItem = 0;
    unit->insideBuilding = 1;
    Draw(unit, 8, 10);
    EXPECT_TRUE(Untouched());
    unit->insideBuilding = 0;
    unit->active = 0;
    Draw(unit, 8, 10);
    EXPECT_TRUE(Untouched());
    unit->active = 1;
    Draw(unit, 8, 10);
    EXPECT_FALSE(Untouched());
    // Sprite frame 0 drawn at (8, 10) is colour 1, and it shows over the marks drawn at the same
    // pixel.
    EXPECT_EQ(Row(10)[8], '1') << "the look over the marks";
}

// The bank of each look comes from the kind's row for the role, weapon and variant.
TEST_F(UnitLooksTest, LooksComeFromTheKindsRows) {
    struct Case {
        uint8_t kind;
        UnitLookRole role;
        uint8_t weapon;
        uint8_t variant;
        const char* path;  // null: no look
    };
    const Case cases[] = {
        {1, UnitLookRole::Still, 27, 0, "Graphics/People/soldier/soldier still with musket.AnB"},
        {1, UnitLookRole::Attack, 25, 2, "Graphics/People/soldier/soldierfight3rdbit.AnB"},
        {1, UnitLookRole::Death, 25, 1, "Graphics/People/soldier/suk.AnB"},
        {1, UnitLookRole::Death, 27, 0, "Graphics/People/soldier/suk2.AnB"},
        {2, UnitLookRole::Still, 25, 0, "Graphics/People/soldier/soldierwalk.AnB"},
        {2, UnitLookRole::Walk, 25, 1, "Graphics/People/Governor/walk.AnB"},
        {2, UnitLookRole::Death, 25, 1, nullptr},
        {5, UnitLookRole::Attack, 25, 0, "Graphics/People/CivilianWoman/woman walk.AnB"},
        {8, UnitLookRole::Surrender, 25, 0, "Graphics/People/CivilianGirl/gchild walksurrender.anb"},
        {10, UnitLookRole::Walk, 22, 0, "Graphics/People/Natives/walk with bow.AnB"},
        {10, UnitLookRole::Attack, 25, 0, "Graphics/People/Natives/attack with spear.AnB"},
        {13, UnitLookRole::Still, 28, 0, "Graphics/People/fodder/pirwalkbarrel.AnB"},
        {13, UnitLookRole::Attack, 21, 0, "Graphics/People/fodder/pirut throws grenade.anb"},
        {13, UnitLookRole::Death, 25, 1, "Graphics/People/fodder/kill2.AnB"},
        {13, UnitLookRole::Surrender, 25, 0, nullptr},
        {17, UnitLookRole::Death, 27, 0, "Graphics/People/Officer/kill6.AnB"},
        {18, UnitLookRole::Attack, 24, 0, "Graphics/People/LandCannon/CANNONpush.AnB"},
        {18, UnitLookRole::Death, 24, 0, "Graphics/People/LandCannon/cannonexplodewith piruts.AnB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "none");
        // Only this case's path is registered, so a returned bank proves the lookup chose that
        // path.
        sTestBanks.clear();
        // For a null path nothing is registered, so the check is only that the lookup yields null.
        AnimBank* bank = c.path ? AddLook(c.path) : nullptr;
        EXPECT_EQ(Unit_LookBank(c.kind, c.role, c.weapon, c.variant), bank);
    }
    // Without the hook no bank can be found at all.
    gRuntimeHooks.battleAnimBank = nullptr;
    EXPECT_EQ(Unit_LookBank(1, UnitLookRole::Still, 27, 0), nullptr) << "the screen's banks are not loaded";
}

// A look starts at the facing sector only when it is not already shown; a held look stays on its
// first frame; a gun's attack starts and stays on its firing frame; a death look plays once.
TEST_F(UnitLooksTest, ALookStartsOnlyWhenItChanges) {
    // Six walk frames and three death frames, enough to tell the frame kept from the frame
    // restarted.
    AnimBank* walk = AddLook("Graphics/People/fodder/walk with cutlas.AnB", 0, 6);
    AnimBank* death = AddLook("Graphics/People/fodder/kill1.AnB", 0, 3);
    LandUnit* pirate = Pirate(13, 1000, 1000, 25);
    pirate->facing = 5;
    EXPECT_TRUE(Unit_ShowLook(pirate, UnitLookRole::Walk, 25, 0, false));
    AnimPlayer& player = ObjectOf(pirate)->anim;
    // Facing 5 picks the fifth of the sixteen facing animations.
    EXPECT_EQ(player.anim, &walk->nodes[5]);
    EXPECT_TRUE(Playing(pirate));
    // Moved to frame 3, so a restart would show as frame 0.
    Anim_SetFrame(player, walk, 5, 3);
    EXPECT_FALSE(Unit_ShowLook(pirate, UnitLookRole::Walk, 25, 0, false)) << "already walking";
    EXPECT_EQ(FrameIndex(pirate), 3);
    EXPECT_TRUE(Unit_ShowLook(pirate, UnitLookRole::Walk, 25, 0, true)) << "held: back to its first frame";
    EXPECT_EQ(FrameIndex(pirate), 0);
    EXPECT_FALSE(Playing(pirate));
    EXPECT_FALSE(Unit_ShowLook(pirate, UnitLookRole::Walk, 25, 0, true));
    EXPECT_TRUE(Unit_ShowLook(pirate, UnitLookRole::Walk, 25, 0, false)) << "walking again";
    EXPECT_TRUE(Playing(pirate));

    pirate->facing = 6;
    // Back on facing 5 at frame 2, so the turn below can be seen to keep the frame.
    Anim_SetFrame(player, walk, 5, 2);
    Unit_RefreshFacing(pirate);
    EXPECT_EQ(player.anim, &walk->nodes[6]);
    EXPECT_EQ(FrameIndex(pirate), 2) << "turned on the same frame";
    EXPECT_TRUE(Playing(pirate));

    EXPECT_TRUE(Unit_ShowLook(pirate, UnitLookRole::Death, 25, 0, false));
    EXPECT_EQ(player.anim, &death->nodes[6]);
    // Stopped on frame 2 of 3, as a once-only death look rests when it has ended.
    player.flags &= ~ANIM_PLAYER_PLAYING;
    Anim_SetFrame(player, death, 6, 2);
    EXPECT_FALSE(Unit_ShowLook(pirate, UnitLookRole::Death, 25, 0, false)) << "stays on its last frame";
    EXPECT_EQ(FrameIndex(pirate), 2);

    // Twelve frames, so the firing frame the attack is expected to rest on exists in the bank.
    AnimBank* gun = AddLook("Graphics/People/LandCannon/CANNONpush.AnB", 0, 12);
    LandUnit* cannon = Pirate(18, 1000, 1000, 24);
    cannon->facing = 3;
    EXPECT_TRUE(Unit_ShowLook(cannon, UnitLookRole::Walk, 24, 0, false));
    EXPECT_EQ(ObjectOf(cannon)->anim.anim, &gun->nodes[3]);
    EXPECT_FALSE(Playing(cannon)) << "a gun holds its look";
    EXPECT_TRUE(Unit_ShowLook(cannon, UnitLookRole::Attack, 24, 0, false));
    EXPECT_EQ(FrameIndex(cannon), kGunFiringFrame);
    EXPECT_FALSE(Playing(cannon));
    EXPECT_FALSE(Unit_ShowLook(cannon, UnitLookRole::Attack, 24, 0, false));
    cannon->facing = 4;
    Unit_RefreshFacing(cannon);
    EXPECT_EQ(ObjectOf(cannon)->anim.anim, &gun->nodes[4]);
    EXPECT_EQ(FrameIndex(cannon), kGunFiringFrame);
    EXPECT_FALSE(Playing(cannon)) << "turned, still held";
}

// After a saved game is read: off the land-battle screen the look is only cleared; on it a person
// takes its standing look turned to its heading's sector, a gun its held gun look, a grenade
// animation 11 of the projectile bank, a mortar bomb none.
TEST_F(UnitLooksTest, RestoreAnimationRestartsTheLookOnTheLandBattleScreenOnly) {
    AnimBank* still = AddLook("Graphics/People/fodder/pirate still with cutlas.AnB", 0, 2);
    AnimBank* gun = AddLook("Graphics/People/LandCannon/CANNONpush.AnB", 0, 12);
    AnimBank* governor = AddLook("Graphics/People/Governor/walk.AnB");
    // Twelve one-frame animations, so animation 11 exists.
    AnimBank* projectiles = MakeBank(12, 1, {{0, 0}});
    sTestBanks["Graphics/People/Projectiles/Grenade.AnB"] = projectiles;

    LandUnit* pirate = Pirate(13, 1000, 1000, 25);
    ObjectOf(pirate)->heading = 100;
    // Off the battle screen the restore only clears the player's animation and frame.
    gScreenId = SCREEN_SAILING;
    ObjectOf(pirate)->anim.anim = &still->nodes[0];
    Unit_RestoreAnimation(ObjectOf(pirate));
    EXPECT_EQ(ObjectOf(pirate)->anim.anim, nullptr);
    EXPECT_EQ(ObjectOf(pirate)->anim.frame, nullptr);
    EXPECT_EQ(ObjectOf(pirate)->heading, 100) << "nothing else changes";

    gScreenId = SCREEN_BATTLE;
    Unit_RestoreAnimation(ObjectOf(pirate));
    // Heading 100 falls in sector trunc(100 / 16) = 6, and the heading is snapped to 6 x 16 = 96.
    EXPECT_EQ(pirate->facing, 6);
    EXPECT_EQ(ObjectOf(pirate)->heading, 96);
    EXPECT_EQ(ObjectOf(pirate)->anim.anim, &still->nodes[6]);
    EXPECT_TRUE(Playing(pirate));

    LandUnit* cannon = Pirate(18, 1000, 1000, 24);
    ObjectOf(cannon)->heading = 250;
    // Heading 250 gives sector trunc(250 / 16) = 15, so the gun takes its sixteenth facing, held.
    Unit_RestoreAnimation(ObjectOf(cannon));
    EXPECT_EQ(ObjectOf(cannon)->anim.anim, &gun->nodes[15]);
    EXPECT_FALSE(Playing(cannon));

    LandUnit* person = TownUnit(3, 1000, 1000);
    ObjectOf(person)->heading = 0;
    // Kind 3's standing look resolves to the governor walk bank registered above, and heading 0
    // gives facing 0.
    Unit_RestoreAnimation(ObjectOf(person));
    EXPECT_EQ(ObjectOf(person)->anim.anim, &governor->nodes[0]);

    LandUnit* grenade = Pirate(13, 1000, 1000, 25);
    grenade->kind = 21;
    grenade->weapon = 21;
    // Kind and weapon 21 take projectile animation 11; with weapon 19 the restore sets no
    // animation.
    Unit_RestoreAnimation(ObjectOf(grenade));
    EXPECT_EQ(ObjectOf(grenade)->anim.anim, &projectiles->nodes[11]);
    grenade->weapon = 19;
    Unit_RestoreAnimation(ObjectOf(grenade));
    EXPECT_EQ(ObjectOf(grenade)->anim.anim, nullptr);
    grenade->kind = 13;
}
}  // namespace
