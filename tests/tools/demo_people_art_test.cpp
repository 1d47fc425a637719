// The demo folder's people, read back through the land units' own look-ups once the battle screen
// has loaded its banks: every look of every kind, with the facings and frames the actions time by,
// the gun's crew and overlay points, the keg, the projectiles, blasts, gun smoke and fuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "battle/battle_banks.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_bank.h"
#include "landbattle/building_looks.h"
#include "landbattle/unit_looks.h"
#include "tests/tools/demo_folder_suite.h"

namespace {
constexpr int32_t kFacings = 16;
constexpr uint8_t kGunKind = 18;

class DemoPeopleArt : public DemoFolderSuite {
protected:
    static void SetUpTestSuite() {
        DemoFolderSuite::SetUpTestSuite();
        Battle_LoadBanks();
        Scene_LoadPowderBarrel();
    }
    static void TearDownTestSuite() {
        Scene_FreeLooks();
        Battle_FreeBanks();
        DemoFolderSuite::TearDownTestSuite();
    }
};

// The looks each kind shows with each of its weapons.
struct KindLooks {
    uint8_t kind;
    std::vector<uint8_t> weapons;
    std::vector<UnitLookRole> roles;
};
const std::vector<UnitLookRole> kEveryLook = {UnitLookRole::Still, UnitLookRole::Walk, UnitLookRole::Attack,
                                              UnitLookRole::Death, UnitLookRole::Surrender};
const std::vector<UnitLookRole> kNoSurrender = {UnitLookRole::Still, UnitLookRole::Walk, UnitLookRole::Attack,
                                                UnitLookRole::Death};
const std::vector<UnitLookRole> kStanding = {UnitLookRole::Still, UnitLookRole::Walk};
const KindLooks kKindLooks[] = {
    {1, {21, 25, 26, 27}, kEveryLook},
    {2, {25}, kStanding},
    {3, {25}, kEveryLook},
    {4, {25}, kEveryLook},
    {5, {25}, kEveryLook},
    {6, {25}, kEveryLook},
    {7, {25}, kEveryLook},
    {8, {25}, kEveryLook},
    {9, {25}, kEveryLook},
    {10, {22, 29}, kEveryLook},
    {13, {21, 25, 26, 27}, kNoSurrender},
    {13, {25}, {UnitLookRole::PickUpKeg, UnitLookRole::PutDownKeg}},
    {13, {28}, kStanding},
    {16, {25}, kNoSurrender},
    {17, {25}, kNoSurrender},
    {18, {24}, kNoSurrender},
};

std::vector<uint8_t> VariantsOf(UnitLookRole role) {
    if (role == UnitLookRole::Attack) return {0, 1, 2};
    if (role == UnitLookRole::Death || role == UnitLookRole::Walk) return {0, 1};
    return {0};
}

// The frame an attack look must reach: the blow or shot at 4, the grenade's release at 6, the
// arrow's at 2, the gun's shot at 10.
int32_t TimedFrame(uint8_t kind, UnitLookRole role, uint8_t weapon) {
    if (role != UnitLookRole::Attack || (kind >= 5 && kind <= 8 && kind != 6)) return 0;
    switch (weapon) {
        case 21: return 6;
        case 22: return 2;
        case 24: return kGunFiringFrame;
        default: return 4;
    }
}

const AnimNode* FirstLeaf(const AnimNode* node) {
    while (node && node->childCount > 0) node = node->firstChild;
    return node;
}

// Sixteen facings, each reaching the frame, its parts resolved to sprites (the natives' too, from the
// extra sprite table).
void ExpectFacings(const AnimBank* bank, int32_t frame) {
    ASSERT_GE(bank->animCount, kFacings);
    for (int32_t sector = 0; sector < kFacings; ++sector) {
        const AnimNode& anim = bank->nodes[static_cast<size_t>(sector)];
        ASSERT_GT(anim.childCount, frame) << "sector " << sector;
        EXPECT_NE(FirstLeaf(&anim)->sprite, nullptr) << "sector " << sector;
    }
}

TEST_F(DemoPeopleArt, HoldsEveryLookOfEveryKindWithTheFramesItsActionsTimeBy) {
    for (const KindLooks& looks : kKindLooks) {
        for (const uint8_t weapon : looks.weapons) {
            for (const UnitLookRole role : looks.roles) {
                for (const uint8_t variant : VariantsOf(role)) {
                    SCOPED_TRACE(testing::Message() << "kind " << int{looks.kind} << " weapon " << int{weapon}
                                                    << " role " << int(role) << " variant " << int{variant});
                    const AnimBank* bank = Unit_LookBank(looks.kind, role, weapon, variant);
                    ASSERT_NE(bank, nullptr);
                    ExpectFacings(bank, TimedFrame(looks.kind, role, weapon));
                }
            }
        }
    }
}

// The land view draws an object after the ground strip its depth key falls in, and every later
// strip paints over what lies below that strip. A key above the lowest row a frame draws let the
// ground cover a standing man's legs and his selection bars, which showed him kneeling.
void ExpectKeysOnTheLowestRow(const AnimBank* bank) {
    for (int32_t sector = 0; sector < kFacings; ++sector) {
        const AnimNode& anim = bank->nodes[static_cast<size_t>(sector)];
        for (int32_t k = 0; k < anim.childCount; ++k) {
            const AnimNode& frame = anim.firstChild[k];
            int32_t top = INT32_MAX;
            Anim_GetMinOffsets(&frame, nullptr, &top);
            int32_t lowest = INT32_MIN;
            for (int32_t p = 0; p < frame.childCount; ++p) {
                const AnimNode& part = frame.firstChild[p];
                if (Anim_Kind(part) == ANIM_KIND_LEAF && part.sprite)
                    lowest = std::max(lowest, part.y + part.sprite->height - 1);
            }
            EXPECT_GE(top + frame.y, lowest) << "sector " << sector << " frame " << k;
        }
    }
}

TEST_F(DemoPeopleArt, EveryPersonAndGunSortsByTheLowestRowItDraws) {
    for (const KindLooks& looks : kKindLooks) {
        for (const uint8_t weapon : looks.weapons) {
            for (const UnitLookRole role : looks.roles) {
                // The gun blown apart is a burst round its point, no longer a unit with bars.
                if (looks.kind == kGunKind && role == UnitLookRole::Death) continue;
                SCOPED_TRACE(testing::Message()
                             << "kind " << int{looks.kind} << " weapon " << int{weapon} << " role " << int(role));
                const AnimBank* bank = Unit_LookBank(looks.kind, role, weapon, 0);
                ASSERT_NE(bank, nullptr);
                ExpectKeysOnTheLowestRow(bank);
            }
        }
    }
}

// Every frame of the gun: its four crew men as sprite parts tagged 1..4, and the muzzle and the
// touch hole as parts without a sprite tagged 1 and 2.
TEST_F(DemoPeopleArt, GivesTheGunItsCrewAndOverlayPoints) {
    const AnimBank* gun = Unit_LookBank(18, UnitLookRole::Attack, 24, 0);
    ASSERT_NE(gun, nullptr);
    for (int32_t sector = 0; sector < kFacings; ++sector) {
        const AnimNode& anim = gun->nodes[static_cast<size_t>(sector)];
        for (int32_t k = 0; k < anim.childCount; ++k) {
            const AnimNode& frame = anim.firstChild[k];
            std::vector<int32_t> crew;
            std::vector<int32_t> points;
            for (int32_t p = 0; p < frame.childCount; ++p) {
                const AnimNode& part = frame.firstChild[p];
                if (Anim_Kind(part) != ANIM_KIND_LEAF) {
                    points.push_back(part.tag);
                } else if (part.tag >= 1 && part.tag <= 4) {
                    EXPECT_NE(part.sprite, nullptr);
                    crew.push_back(part.tag);
                }
            }
            EXPECT_EQ(crew, (std::vector<int32_t>{1, 2, 3, 4})) << sector << " " << k;
            EXPECT_EQ(points, (std::vector<int32_t>{1, 2})) << sector << " " << k;
        }
    }
}

TEST_F(DemoPeopleArt, HoldsTheKegProjectilesBlastsSmokeAndFuse) {
    const AnimBank* keg = Unit_LookBank(20, UnitLookRole::Still, 28, 0);
    ASSERT_NE(keg, nullptr);
    ExpectFacings(keg, 0);
    const AnimBank* projectiles = Land_ProjectileBank();
    ASSERT_NE(projectiles, nullptr);
    for (const int32_t anim : {2, 7, 11}) {
        ASSERT_LT(anim, projectiles->animCount);
        EXPECT_NE(FirstLeaf(&projectiles->nodes[static_cast<size_t>(anim)])->sprite, nullptr) << anim;
    }
    for (const AnimBank* effect :
         {Land_SmallBlastBank(), Land_BigBlastBank(), Land_CannonSmokeBank(), Land_FuseBank()}) {
        ASSERT_NE(effect, nullptr);
        ASSERT_GT(effect->animCount, 0);
        EXPECT_NE(FirstLeaf(&effect->nodes[0])->sprite, nullptr);
    }
}
}  // namespace
