// The demo battle screen's effect banks hold a picture for every effect the battle plays, at the
// number it plays it, and the demo ships carry the points where fire and shot blasts show and
// the mast their flags fly from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_banks.h"
#include "engine/core/random.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "runtime/overlay_anim.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/battle_ship_art.h"
#include "ships/ship_banks.h"
#include "ships/ship_create.h"
#include "ships/ship_draw.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"

namespace {
constexpr const char* kMain = "gfx/bs/main.anb";
constexpr const char* kSmoke = "gfx/bs/smoke.anb";

// What the battle plays, from which bank, and whether it must end by itself (an effect that
// ends with its animation) or go on until something else starts (fire, drifting smoke, a
// falling plank, a boat).
struct Played {
    const char* what;
    const char* bank;
    int32_t first;
    int32_t last;
    bool ends;
};
constexpr Played kPlayed[] = {
    {"water ambient", kMain, 0, 0, true},
    {"fire on masts and decks", kMain, 3, 4, false},
    {"gun smoke by bearing", kMain, 18, 33, true},
    {"splashes", kMain, 34, 36, true},
    {"shot blasts on a ship", kMain, 37, 66, true},
    {"scorched ground", kMain, 68, 68, true},
    {"sinking debris", kMain, 71, 87, false},
    {"gold boats and still effects", kMain, 88, 92, false},
    {"the player's crew boats", kMain, 93, 96, false},
    {"birds", kMain, 98, 115, true},
    {"other crew boats", kMain, 132, 136, false},
    {"smoke rising", kSmoke, 8, 10, true},
    {"smoke drifting", kSmoke, 11, 13, false},
    {"smoke fading", kSmoke, 14, 16, true},
};

AnimBank* EffectBankOf(const char* path) {
    for (size_t row = 0; row < kBattleAnimBankRows; ++row)
        if (std::string(gBattleAnimBanks[row].path) == path) return *gBattleAnimBanks[row].slot;
    return nullptr;
}

// True when every frame of the animation draws at least one resolved picture.
bool EveryFrameDraws(const AnimNode& anim) {
    for (int32_t f = 0; f < anim.childCount; ++f) {
        const AnimNode& frame = anim.firstChild[f];
        bool draws = false;
        for (int32_t p = 0; p < frame.childCount; ++p)
            draws = draws || (Anim_Kind(frame.firstChild[p]) == ANIM_KIND_LEAF && frame.firstChild[p].sprite);
        if (!draws) return false;
    }
    return true;
}

bool EndsWithin(AnimBank* bank, int32_t n, int steps) {
    AnimPlayer player;
    if (!Anim_Start(player, bank, n)) return false;
    for (int step = 0; step < steps; ++step)
        if (!(Anim_Step(player) & ANIM_PLAYER_PLAYING)) return true;
    return false;
}

// The screen's files are written once for the suite; each test loads the banks afresh.
class DemoBattleEffects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder;
        File_SetGameFolder(folder->path());
        written = DemoBattle_WriteFiles();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    DemoBattleEffects() {
        File_SetGameFolder(folder->path());
        EXPECT_TRUE(written);
        Battle_LoadBanks();
        Ship_LoadBanks();
    }
    // A square picture the world draws into on the battle screen, cleared.
    std::vector<uint8_t>& BattleDrawTarget(int32_t side) {
        Tune_SetDefaults();
        gScreenId = SCREEN_BATTLE;
        drawn.assign(static_cast<size_t>(side) * side, 0);
        gWorldDrawTarget.desc = {side, side, side, 8, drawn.data()};
        gWorldDrawTarget.clip = {0, 0, side - 1, side - 1};
        return drawn;
    }

    ~DemoBattleEffects() override {
        Fx_ClearOverlays();
        Obj_DestroyAll();
        Battle_FreeBanks();
        Ship_FreeBanks();
        gWorldDrawTarget = {};
        // A demo folder written on the battle screen draws its merchant fleet otherwise.
        gScreenId = 0;
    }
    static inline TempFolder* folder = nullptr;
    static inline bool written = false;
    std::vector<uint8_t> drawn;
};
}  // namespace

TEST_F(DemoBattleEffects, EveryAnimationTheBattlePlaysHasPicturesAndItsNumberAsTag) {
    constexpr int kSteps = 2'000;
    for (const Played& played : kPlayed) {
        AnimBank* bank = EffectBankOf(played.bank);
        ASSERT_NE(bank, nullptr) << played.bank;
        for (int32_t n = played.first; n <= played.last; ++n) {
            SCOPED_TRACE(std::string(played.what) + " " + std::to_string(n));
            ASSERT_LT(n, bank->animCount);
            const AnimNode& anim = bank->nodes[static_cast<size_t>(n)];
            ASSERT_GT(anim.childCount, 0);
            EXPECT_TRUE(EveryFrameDraws(anim));
            // The smoke's stages and the debris's fall back into the sea go by the tag.
            EXPECT_EQ(anim.tag, n);
            EXPECT_EQ(EndsWithin(bank, n, kSteps), played.ends);
        }
    }
}

TEST_F(DemoBattleEffects, TheWindArrowHasAPictureForEverySector) {
    const SpriteBank* sprites = *gBattleAnimBanks[kBankRowBattleMain].sprites;
    ASSERT_NE(sprites, nullptr);
    ASSERT_GT(sprites->entries.size(), 1u);
    EXPECT_EQ(sprites->entries[1].frameCount, 64);
}

// Every sailing class's picture carries each mast's four points and each deck's two, inside the
// picture; a rowing boat has none.
TEST_F(DemoBattleEffects, SailingShipsCarryTheOverlaysPoints) {
    for (size_t shipClass = 0; shipClass < kShipClassFiles.size(); ++shipClass) {
        SCOPED_TRACE(kShipClassFiles[shipClass]);
        const AnimBank* bank = gShipBanks.anims[shipClass];
        ASSERT_NE(bank, nullptr);
        ASSERT_EQ(bank->animCount, 64);
        for (int32_t heading = 0; heading < bank->animCount; ++heading) {
            const AnimNode& frame = *bank->nodes[static_cast<size_t>(heading)].firstChild;
            const AnimNode& picture = frame.firstChild[0];
            ASSERT_NE(picture.sprite, nullptr);
            std::multiset<int32_t> anchors;
            for (int32_t p = 1; p < frame.childCount; ++p) {
                const AnimNode& anchor = frame.firstChild[p];
                if (Anim_Kind(anchor) != ANIM_KIND_LIST) continue;
                anchors.insert(anchor.tag);
                EXPECT_GE(anchor.x, picture.x);
                EXPECT_LT(anchor.x, picture.x + picture.sprite->width);
                EXPECT_GE(anchor.y, picture.y);
                EXPECT_LT(anchor.y, picture.y + picture.sprite->height);
            }
            if (shipClass == CLASS_ROWING_BOAT) {
                EXPECT_TRUE(anchors.empty());
                continue;
            }
            for (int32_t mast : {51, 52, 53}) EXPECT_EQ(anchors.count(mast), 4u) << mast;
            for (int32_t deck = 0; deck < 6; ++deck) {
                EXPECT_EQ(anchors.count(61 + deck), 1u) << deck;
                EXPECT_EQ(anchors.count(71 + deck), 1u) << deck;
            }
        }
    }
}

// Every sailing class flies its nation's flag from the mast the ship drawing hangs it on, and a
// struck ship its white flag; a ship of no nation flies none.
TEST_F(DemoBattleEffects, SailingShipsFlyTheirFlags) {
    constexpr int32_t kSide = 200;
    std::vector<uint8_t>& pixels = BattleDrawTarget(kSide);
    // The ship drawn with its flag, then without.
    const auto flagShows = [&](ShipObject* ship) {
        std::fill(pixels.begin(), pixels.end(), 0);
        Ship_Draw(&ship->header, kSide / 2, kSide / 2);
        const std::vector<uint8_t> flown = pixels;
        ship->flagAnim = AnimPlayer{};
        std::fill(pixels.begin(), pixels.end(), 0);
        Ship_Draw(&ship->header, kSide / 2, kSide / 2);
        return flown != pixels;
    };
    for (int32_t shipClass = CLASS_GALLEON; shipClass <= CLASS_SLOOP; ++shipClass) {
        for (const uint8_t side : {uint8_t{2}, kSidePlayer}) {
            SCOPED_TRACE(std::string(kShipClassFiles[static_cast<size_t>(shipClass)]) + " of side " +
                         std::to_string(side));
            ShipObject* ship = Ship_Create(static_cast<uint8_t>(shipClass), side);
            ASSERT_NE(ship, nullptr);
            Ship_SelectSprite(ship);
            ASSERT_NE(ship->flagAnim.frame, nullptr) << "the flag bank has the side's flag";
            EXPECT_TRUE(flagShows(ship));
            ship->header.flags |= OF_STRUCK;
            Ship_SelectSprite(ship);
            EXPECT_TRUE(flagShows(ship)) << "struck";
            Obj_Destroy(&ship->header);
        }
    }
    ShipObject* stateless = Ship_Create(CLASS_BRIG, 7);
    ASSERT_NE(stateless, nullptr);
    Ship_SelectSprite(stateless);
    EXPECT_EQ(stateless->flagAnim.frame, nullptr);
}

// A shot's blast on a deck and a fire on a mast of a demo brig change its picture.
TEST_F(DemoBattleEffects, ABlastAndAFireShowOnAHitShip) {
    constexpr int32_t kSide = 160;
    std::vector<uint8_t>& pixels = BattleDrawTarget(kSide);
    ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(Anim_Start(ship->header.anim, gShipBanks.anims[CLASS_BRIG], 16));
    Ship_Draw(&ship->header, kSide / 2, kSide / 2);
    const std::vector<uint8_t> plain = pixels;
    struct Hit {
        const char* what;
        OverlayAnim** slot;
        int32_t animation;
    };
    const Hit hits[] = {{"blast on deck 2", &ship->decks[2].overlays[0], 40},
                        {"fire on mast 1", &ship->masts[1].overlays[4], 3}};
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.what);
        ASSERT_NE(Fx_StartOverlay(hit.slot, gBattleShipArt.explosions, 0, hit.animation, 0), nullptr);
        std::fill(pixels.begin(), pixels.end(), 0);
        Ship_Draw(&ship->header, kSide / 2, kSide / 2);
        EXPECT_NE(pixels, plain);
        Fx_FreeOverlay(*hit.slot);
    }
}
