// A game saved on the battle screen itself, in the middle of a fight (attack orders, a ball in
// flight, a struck ship's pop-up and a landing stop's, the quay holding every kind of person, a
// dead one and boats, the radar zoomed in), reads back over the running battle and saves again to
// the same bytes but for the words the reader rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_groups.h"
#include "battle/battle_save_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/core/wire.h"
#include "engine/shell/app_shell.h"
#include "game/game_keys.h"
#include "game/save_game.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/radar_scale.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/spoils_pool.h"
#include "ships/unit_popup.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/save_world.h"
#include "tools/demo_battle.h"

namespace {
constexpr uint8_t kLandingStopPopup = 10;
constexpr size_t kSceneTown = 3;

// The node total, the focus id and the step counter: rebuilt or not read by the reader.
void MaskRebuiltWords(std::vector<uint8_t>& bytes) {
    for (size_t offset : {200, 232, 240, 244}) Wire_StoreU32(bytes.data() + offset, 0);
}

void FillQuay() {
    const auto person = [](uint8_t kind, uint8_t secondKind) {
        WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(unit)->kind = kind;
        Land_AsUnit(unit)->secondKind = secondKind;
        Spoils_AddPerson(gDockPool, unit);
        return unit;
    };
    for (uint8_t kind = 1; kind <= 20; ++kind) person(kind, 0);
    person(3, 11);
    person(4, 12);
    Obj_Destroy(person(11, 0));
    for (int boat = 0; boat < 2; ++boat) Spoils_AddBoat(gDockPool);
}

// The ships near each ship, as the reader finds them again (the placement on entry moved them).
void RefreshContacts() {
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = object->nextOfType) {
        ShipObject* ship = Ship_From(object);
        std::array<WorldObject*, kShipContactMax> near{};
        const int32_t found = Obj_FindNearObject(object, OBJ_SHIP, near, 2621440);
        ship->contacts.fill(nullptr);
        for (int32_t i = 0; i < found; ++i)
            ship->contacts[static_cast<size_t>(i)] = Ship_From(near[static_cast<size_t>(i)]);
        ship->contactCount = static_cast<uint8_t>(found);
    }
}

// With BRINEMARK_WRITE_GOLDENS set, the battle save becomes a seed of the saved games' fuzz target.
void SeedFuzzCorpus(const std::vector<uint8_t>& save) {
    if (!std::getenv("BRINEMARK_WRITE_GOLDENS")) return;
    const std::filesystem::path seed =
        std::filesystem::path(BRINEMARK_TEST_SOURCE_DIR) / "../../fuzz/corpus/save_game/battle_screen.sav";
    std::ofstream(seed, std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
}

class BattleSaveTest : public SaveTest {
protected:
    ~BattleSaveTest() override {
        gBattleSaveState.nextUnitPicks.fill(ObjRef{});
        gBattleSaveState.boatDialogWord = 0;
        Nav_LoadTownApproach(-1);
        gTownScene.loadedTown = -1;
        if (gScreenExit) gScreenExit();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        LockGuard ui(gUiLock);
        Battle_DestroyWindows();
    }

    // The sea map the world was built on hands over to the battle screen.
    void EnterBattle() {
        const ScreenRoutine mapExit = gScreenExit;
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        if (mapExit) mapExit();
        ASSERT_TRUE(DemoBattle_WriteFiles());
        Battle_ScreenInit();
        ASSERT_NE(gBattleWindows[BW_SCREEN], nullptr);
    }
};

TEST_F(BattleSaveTest, SaveLoadSaveOnTheBattleScreenGivesTheSameBytes) {
    const SaveWorld world = BuildSaveWorld();
    ShipObject* enemy = Ship_Create(CLASS_BRIG, 3);
    enemy->header.x = world.flagship->header.x + 3000;
    enemy->header.y = world.flagship->header.y;
    for (ShipObject* ship : {world.flagship, world.escort, enemy}) ship->header.flags |= OF_NEAR;
    FillQuay();
    EnterBattle();
    gRadarScale = 256;
    // A town's scene stands in the battle; the load reads its way in again.
    gDate.year = 1650;
    gTownScene.loadedTown = kSceneTown;
    std::vector<NavNode> approach(3);
    for (int32_t i = 0; i < 3; ++i) approach[static_cast<size_t>(i)].index = i;
    folder.write(std::string("data/nr/") + gTownFileNames[kSceneTown] + "_1624S.nf", Nav_EncodeNodeFile(approach));
    Order_PushAttack(world.flagship, enemy, kFireAtWill, 0, 1, ORDER_ATTACK);
    Order_PushAttack(enemy, world.flagship, kFireAtWill, 0, 1, ORDER_ATTACK);
    Ship_OpenPopup(world.escort, POPUP_NO_SAILORS, 0);
    Ship_OpenPopup(world.flagship, kLandingStopPopup, 0);
    ASSERT_EQ(Battle_UnitPopupKind(&world.flagship->popup), kLandingStopPopup);
    RefreshContacts();
    // The three picks name pirates ashore, the boat dialog's word is carried as it stands.
    std::array<WorldObject*, 3> picked{};
    for (size_t i = 0; i < picked.size(); ++i) {
        picked[i] = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(picked[i])->kind = static_cast<uint8_t>(13 + i);
        gBattleSaveState.nextUnitPicks[i] = Obj_MakeRef(picked[i]);
    }
    gBattleSaveState.boatDialogWord = 0xA5C3E1F7;

    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Combat"), 0);
    std::vector<uint8_t> first = folder.read("SavedGames/02.sav");
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    ASSERT_EQ(gScreenId.load(), uint32_t{SCREEN_BATTLE});
    EXPECT_EQ(gRadarScale, 256) << "a restore keeps the saved scale";
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    ASSERT_NE(flagship, nullptr);
    EXPECT_EQ(Battle_UnitPopupKind(&flagship->popup), kLandingStopPopup);
    EXPECT_EQ(gTownScene.loadedTown, kSceneTown);
    EXPECT_EQ(gTownApproach.size(), 3u);
    for (size_t i = 0; i < picked.size(); ++i) {
        const WorldObject* pick = Obj_Resolve(gBattleSaveState.nextUnitPicks[i]);
        ASSERT_NE(pick, nullptr) << i;
        EXPECT_EQ(pick->type, uint32_t{OBJ_LAND_UNIT}) << i;
        EXPECT_EQ(Land_AsUnit(pick)->kind, 13 + i) << i;
    }
    EXPECT_EQ(&gWeaponGroupPick, &gBattleSaveState.nextUnitPicks[0]);
    EXPECT_EQ(&gOfficerPick, &gBattleSaveState.nextUnitPicks[2]);
    EXPECT_EQ(gBattleSaveState.boatDialogWord, 0xA5C3E1F7u);
    std::vector<uint8_t> second = Save_Encode("Partie", "Combat");
    MaskRebuiltWords(first);
    MaskRebuiltWords(second);
    // The quay's dead prisoner went into the first save as -1 and was dropped by the load: the
    // saves agree up to the quay's prisoner count, and the second is one id shorter.
    const size_t firstDifference = static_cast<size_t>(
        std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin());
    ASSERT_LT(firstDifference, first.size());
    ASSERT_LE(firstDifference + 4, second.size());
    EXPECT_EQ(Wire_LoadU32(first.data() + firstDifference), 3u) << "at " << firstDifference;
    EXPECT_EQ(Wire_LoadU32(second.data() + firstDifference), 2u) << "at " << firstDifference;
    EXPECT_EQ(second.size() + 4, first.size());
    ASSERT_EQ(Save_Write(Save_SlotPath(3), "Partie", "Combat"), 0);
    SeedFuzzCorpus(folder.read("SavedGames/03.sav"));
    ASSERT_EQ(Save_Read(Save_SlotPath(3)), 0);
    std::vector<uint8_t> third = Save_Encode("Partie", "Combat");
    MaskRebuiltWords(third);
    ASSERT_EQ(second.size(), third.size());
    for (size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i], third[i]) << "at " << i;
}

// A pick is a land unit: a save whose landing-group pick names a ship is refused with one line,
// before the running battle changes.
TEST_F(BattleSaveTest, APickNamingAShipIsRefused) {
    const SaveWorld world = BuildSaveWorld();
    EnterBattle();
    // The writer checks what it wrote, so the hostile file is made from its bytes.
    gLandingGroupPick = Obj_MakeRef(&world.escort->header);
    folder.write("SavedGames/04.sav", Save_Encode("Partie", "Combat"));
    gLandingGroupPick = {};
    DiagnosticCapture capture;
    EXPECT_NE(Save_Read(Save_SlotPath(4)), 0);
    EXPECT_EQ(capture.Finish(), "Refused save file " + Save_SlotPath(4) +
                                    ": section 19, a next-unit pick names an object that is no land unit\n");
    EXPECT_EQ(Obj_Resolve(gLandingGroupPick), nullptr);
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_BATTLE});
}
}  // namespace
