// The battle screen's town dialogs on the demo layout's windows, driven by UiEvents sent by hand:
// the envoy and its terms with the hold gauge, the surrender and its follow-ups, pressing the
// captured fighters, and the men left ashore.
#include "battle/town_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_windows.h"
#include "battle/fleet_load.h"
#include "battle/pillage_screen.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_ring.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/ship_stores.h"
#include "tests/battle/land_state_reset.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"

namespace {
constexpr int32_t kDialogsTown = 9;
constexpr int32_t kTakeTobacco = 14;
constexpr int32_t kTakeSugar = 15;
constexpr int32_t kGiveBackTobacco = 11;

class TownDialogsTest : public ShipTest {
protected:
    TownDialogsTest() : savedTown_(gTowns[kDialogsTown]) {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        gLandFightActive = 1;
        gLoadedTown = kDialogsTown;
        gTowns[kDialogsTown].wealth = 10000.0f;
        gTowns[kDialogsTown].stock.fill(0.0f);
        File_SetGameFolder(folder_.path());
        folder_.write(kBattleLayoutPath, DemoBattle_Layout());
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kBattleLayoutPath, nullptr);
        Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
    }
    ~TownDialogsTest() override {
        {
            LockGuard ui(gUiLock);
            Battle_DestroyWindows();
        }
        gTowns[kDialogsTown] = savedTown_;
        ResetLandBattleState();
        gFrameRate = 15;
    }

    static UiWindow* Window(BattleWindow slot) { return gBattleWindows[slot]; }
    static bool IsOpen(BattleWindow slot) { return Window(slot) && (Window(slot)->flags & WF_OPEN); }
    static void Open(BattleWindow slot, int32_t placement = PLACE_LAYOUT) {
        LockGuard ui(gUiLock);
        Ui_OpenWindow(Window(slot), placement);
    }
    static void Send(BattleWindow slot, int32_t code, int32_t id) {
        LockGuard ui(gUiLock);
        UiEvent event;
        event.code = code;
        event.window = Window(slot);
        event.element = id ? Ui_FindWindowElement(event.window, id) : nullptr;
        ASSERT_TRUE(id == 0 || event.element) << id;
        event.window->handler(&event);
    }
    static void Release(BattleWindow slot, int32_t id) { Send(slot, UIEV_RELEASED, id); }
    static void Slide(BattleWindow slot, int32_t id, int32_t value) {
        UiElement* slider = Ui_SliderOf(Ui_FindWindowElement(Window(slot), id));
        ASSERT_NE(slider, nullptr) << id;
        Ui_SetSlider(slider, slider->control[2], value, 0, 32767);
        Send(slot, UIEV_ACTIVATED, id);
    }
    static std::string Text(BattleWindow slot, int32_t id) {
        return std::string(Ui_ElementText(Ui_FindWindowElement(Window(slot), id)));
    }
    static int32_t LiveUnits() {
        int32_t n = 0;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            n += (o->flags & OF_DESTROYED) ? 0 : 1;
        return n;
    }
    static bool Hidden(BattleWindow slot, int32_t id) {
        return Ui_FindWindowElement(Window(slot), id)->flags & EF_HIDDEN;
    }

    // A player fleet of n sloops, emptied so that its load is only what a test puts aboard.
    static std::vector<ShipObject*> Fleet(int32_t n) {
        std::vector<ShipObject*> ships;
        for (int32_t i = 0; i < n; ++i) {
            ShipObject* ship = Make(CLASS_SLOOP);
            Ship_Object(ship)->side = kSidePlayer;
            ship->guns = 0;
            ship->muskets = 0;
            ship->pistols = 0;
            ship->grenades = 0;
            ship->munitions = 0;
            ship->menAboard = 0;
            ship->boatCount = 0;
            ship->cargo.fill(0.0f);
            if (!ships.empty()) Fleet_Join(ship, ships.front());
            ships.push_back(ship);
        }
        if (n > 0) {
            Fleet_MakeLeader(ships.front());
            gPlayerFlagship = Ship_Object(ships.front());
        }
        return ships;
    }
    // Fills the fleet's hold until the free tons are as asked.
    static void LeaveFree(ShipObject* ship, int32_t tons) {
        Ship_AddCargo(ship, kGoodWood, Battle_TermsTons().free - static_cast<float>(tons));
        ASSERT_EQ(Battle_TermsTons().free, static_cast<float>(tons));
    }
    static void Offer(std::array<uint8_t, 3> goods, std::array<float, 3> left, int32_t money = 0) {
        gOfferGoods = goods;
        gOfferGoodsLeft = left;
        gOfferGoodsTaken.fill(0.0f);
        gTownOfferMoney = money;
    }
    void TakeOpen() {
        gSceneMode = 0;
        gLandBattleFrozen = 1;
        Open(BW_TERMS_GOODS);
    }

    TempFolder folder_;
    TownRecord savedTown_;
};

// The envoy comes only with something on offer, and stops the battle and the land units; its
// message goes on to the terms.
TEST_F(TownDialogsTest, TheEnvoyComesWithAnOfferAndLeadsToTheTerms) {
    EXPECT_FALSE(Battle_OpenEnvoy());
    EXPECT_FALSE(IsOpen(BW_ENVOY));
    EXPECT_EQ(gSceneMode, 3);

    gTowns[kDialogsTown].goodsOrder[0] = kGoodSugar;
    gTowns[kDialogsTown].stock[kGoodSugar] = 60.0f;
    ASSERT_TRUE(Battle_OpenEnvoy());
    EXPECT_TRUE(IsOpen(BW_ENVOY));
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gLandBattleFrozen, 1);
    EXPECT_EQ(Text(BW_ENVOY, 1), "La ville propose un accord.");
    Release(BW_ENVOY, 1);
    EXPECT_FALSE(IsOpen(BW_ENVOY));
    ASSERT_TRUE(IsOpen(BW_TERMS_GOODS));
    EXPECT_EQ(gOfferGoods[0], kGoodSugar);
    EXPECT_EQ(Text(BW_TERMS_GOODS, 5), std::to_string(static_cast<int32_t>(gOfferGoodsLeft[0])));
    EXPECT_EQ(Text(BW_TERMS_GOODS, 18), "Accepter");
}

// The offer's text, as Windows-1252 bytes: money alone ends with the money, "pesos" and a full
// stop; goods under a whole ton are not listed.
TEST_F(TownDialogsTest, TheTermsTextListsTheMoneyAndTheWholeTonsOffered) {
    const std::string head =
        "La ville propose un accord.\n\nSi vous lib\xE9rez tous les prisonniers et quittez la ville "
        "imm\xE9"
        "diatement, ils vous donneront ";
    struct Case {
        std::array<uint8_t, 3> goods;
        std::array<float, 3> left;
        int32_t money;
        std::string tail;
    };
    const std::vector<Case> cases = {
        {{kNoOfferGood, kNoOfferGood, kNoOfferGood}, {}, 5400, "5400 pesos.\n"},
        {{kGoodTobacco, kGoodCattle, kGoodRum},
         {12.6f, 3.0f, 0.4f},
         800,
         "800 pesos et\n12  tonnes de Tabac\n3  tonnes de B\xE9tail\n"},
        {{kGoodSugar, kNoOfferGood, kNoOfferGood}, {7.0f, 0.0f, 0.0f}, 0, "7  tonnes de Sucre\n"},
    };
    for (const Case& c : cases) {
        Offer(c.goods, c.left, c.money);
        TakeOpen();
        EXPECT_EQ(std::string(gDialogText.data()), head + c.tail);
        EXPECT_EQ(Text(BW_TERMS_GOODS, 1), head + c.tail);
    }
}

// The take buttons work before the gauge was ever drawn, take a whole ton or the last fraction,
// and never take past the fleet's free tons, whatever the goods; giving back returns the fraction.
TEST_F(TownDialogsTest, TakingGoesByTonsUpToTheFreeTons) {
    ShipObject* ship = Fleet(1)[0];
    LeaveFree(ship, 10);
    Offer({kGoodTobacco, kGoodSugar, kNoOfferGood}, {2.5f, 5.0f, 0.0f});
    TakeOpen();
    for (int32_t press = 0; press < 4; ++press) Release(BW_TERMS_GOODS, kTakeTobacco);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[0], 2.5f);
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[0], 0.0f);
    EXPECT_EQ(Text(BW_TERMS_GOODS, 8), "2");
    EXPECT_EQ(Text(BW_TERMS_GOODS, 5), "0");

    Release(BW_TERMS_GOODS, kGiveBackTobacco);
    Release(BW_TERMS_GOODS, kGiveBackTobacco);
    Release(BW_TERMS_GOODS, kGiveBackTobacco);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[0], 0.0f);
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[0], 2.5f);

    LeaveFree(ship, 1);
    Offer({kGoodTobacco, kGoodSugar, kNoOfferGood}, {0.5f, 5.0f, 0.0f});
    TakeOpen();
    Release(BW_TERMS_GOODS, kTakeTobacco);
    Release(BW_TERMS_GOODS, kTakeSugar);
    Release(BW_TERMS_GOODS, kTakeSugar);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[0] + gOfferGoodsTaken[1], 1.0f);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[1], 0.5f);
}

// A slider takes its value in tons, up to what was offered.
TEST_F(TownDialogsTest, TheSliderSetsTheTonsTaken) {
    Fleet(1);
    Offer({kGoodTobacco, kNoOfferGood, kNoOfferGood}, {6.4f, 0.0f, 0.0f});
    TakeOpen();
    EXPECT_EQ(gOfferGoodsStart[0], 6);
    Slide(BW_TERMS_GOODS, 2, 4);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[0], 4.0f);
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[0], 2.0f);
    EXPECT_EQ(Text(BW_TERMS_GOODS, 8), "4");
    EXPECT_EQ(Text(BW_TERMS_GOODS, 5), "2");
}

// With 5 t free and a ton of sugar taken by its button, the tobacco slider pulled to 20 t takes the
// 4 t left and its thumb goes back there; "Accepter" then fills the hold and no more.
TEST_F(TownDialogsTest, TheSliderTakesNoMoreThanTheFreeTons) {
    ShipObject* ship = Fleet(1)[0];
    LeaveFree(ship, 5);
    gTowns[kDialogsTown].stock[kGoodTobacco] = 20.0f;
    gTowns[kDialogsTown].stock[kGoodSugar] = 10.0f;
    Offer({kGoodTobacco, kGoodSugar, kNoOfferGood}, {20.0f, 10.0f, 0.0f});
    TakeOpen();
    Release(BW_TERMS_GOODS, kTakeSugar);
    Slide(BW_TERMS_GOODS, 2, 20);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[0], 4.0f);
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[0], 16.0f);
    EXPECT_EQ(Ui_SliderOf(Ui_FindWindowElement(Window(BW_TERMS_GOODS), 2))->value, 4);
    EXPECT_EQ(Text(BW_TERMS_GOODS, 8), "4");
    Slide(BW_TERMS_GOODS, 2, 2);
    EXPECT_FLOAT_EQ(gOfferGoodsTaken[0], 2.0f) << "below the bound the slider is free";
    Slide(BW_TERMS_GOODS, 2, 20);
    Release(BW_TERMS_GOODS, 18);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodTobacco] + ship->cargo[kGoodSugar], 5.0f);
    EXPECT_LE(Battle_ComputeFleetLoad(), gFleetCapacity);
}

// "Accepter": the fleet's cargo grows by exactly the tons taken, once, the town's money is paid,
// and the sea map follows the fade; "Refuser" gives the battle back. Only the first answer stays.
TEST_F(TownDialogsTest, TheAnswersEndOrResumeTheBattle) {
    const std::vector<ShipObject*> ships = Fleet(2);
    for (ShipObject* ship : ships) ship->pesos = 0;
    gTowns[kDialogsTown].stock[kGoodTobacco] = 20.0f;
    Offer({kGoodTobacco, kNoOfferGood, kNoOfferGood}, {3.5f, 0.0f, 0.0f}, 1000);
    TakeOpen();
    for (int32_t press = 0; press < 3; ++press) Release(BW_TERMS_GOODS, kTakeTobacco);
    Release(BW_TERMS_GOODS, 18);
    EXPECT_FLOAT_EQ(ships[0]->cargo[kGoodTobacco] + ships[1]->cargo[kGoodTobacco], 3.0f);
    EXPECT_EQ(ships[0]->pesos + ships[1]->pesos, 1000);
    EXPECT_FLOAT_EQ(gTowns[kDialogsTown].stock[kGoodTobacco], 17.0f);
    EXPECT_EQ(gOfferAnswer, 1);
    EXPECT_EQ(gLandFightActive, 0);
    EXPECT_FALSE(IsOpen(BW_TERMS_GOODS));
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_SEA_MAP));
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));

    for (uint8_t before : {kOfferUnanswered, uint8_t{1}}) {
        gOfferAnswer = before;
        Offer({kGoodTobacco, kNoOfferGood, kNoOfferGood}, {3.5f, 0.0f, 0.0f}, 1000);
        TakeOpen();
        Release(BW_TERMS_GOODS, kTakeTobacco);
        Release(BW_TERMS_GOODS, 19);
        EXPECT_EQ(gOfferAnswer, before == kOfferUnanswered ? 0 : 1);
        EXPECT_EQ(gSceneMode, 3);
        EXPECT_EQ(gLandBattleFrozen, 0);
        EXPECT_FALSE(IsOpen(BW_TERMS_GOODS));
        EXPECT_EQ(gTownOfferMoney, 0) << "a refused offer is not paid at the battle's end";
        EXPECT_EQ(gOfferGoodsTaken[0], 0.0f);
    }
}

// The gauge on an 8-bit buffer: of the element's (bottom - top) rows, counted up from its bottom
// row, the loaded share is drawn in a colour that darkens as the hold fills, the rest in colour 0;
// a fleet without hold capacity draws the empty gauge.
TEST_F(TownDialogsTest, TheHoldGaugeFillsFromTheBottom) {
    constexpr int32_t kWide = 6;
    constexpr int32_t kHigh = 13;
    Surface* back = Surface_Create(kWide, kHigh);
    ASSERT_NE(back, nullptr);
    gBackBuffer = back;
    const ClipRect rect{1, 1, 4, 11};
    const ClipRect clip{0, 0, kWide - 1, kHigh - 1};
    struct Case {
        uint32_t shipClass;
        int32_t capacity;  // tons
        float cargo;
        float taken;
        int32_t filledRows;
        uint8_t colour;
    };
    const std::vector<Case> cases = {
        {CLASS_SLOOP, 100, 40.0f, 10.5f, 5, 56},
        {CLASS_SLOOP, 100, 95.0f, 30.0f, 10, 58},
        {CLASS_SLOOP, 100, 0.0f, 0.0f, 0, 52},
        {CLASS_ROWING_BOAT, 100, 0.0f, 3.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        ShipObject* ship = Fleet(1)[0];
        ship->shipClass = c.shipClass;
        gTuning.holdCapacity[CLASS_SLOOP] = c.capacity;
        Ship_AddCargo(ship, kGoodWood, c.cargo);
        gOfferGoodsTaken = {c.taken, 0.0f, 0.0f};
        SurfaceDesc desc{};
        ASSERT_EQ(Surface_Lock(back, &desc), SURFACE_OK);
        for (int32_t y = 0; y < kHigh; ++y) std::fill_n(desc.pixels + y * desc.pitch, kWide, uint8_t{9});
        Surface_Unlock(back);
        Battle_DrawHoldGauge(nullptr, &clip, &rect);
        std::vector<uint8_t> expected(kWide * kHigh, 9);
        for (int32_t row = 0; row < 10; ++row) {
            const int32_t y = 11 - row;
            for (int32_t x = 1; x <= 4; ++x)
                expected[static_cast<size_t>(y * kWide + x)] = row < c.filledRows ? c.colour : 0;
        }
        std::vector<uint8_t> pixels;
        ASSERT_EQ(Surface_Lock(back, &desc), SURFACE_OK);
        for (int32_t y = 0; y < kHigh; ++y)
            pixels.insert(pixels.end(), desc.pixels + y * desc.pitch, desc.pixels + y * desc.pitch + kWide);
        Surface_Unlock(back);
        EXPECT_EQ(pixels, expected) << c.shipClass << " " << c.cargo;
    }
    gBackBuffer = nullptr;
    Surface_Release(back);
}

// "OK" deals the pressed fighters one a ship round after round (5 over 2 ships: 3 and 2); with no
// ship none is placed and they stay captured.
TEST_F(TownDialogsTest, PressedFightersJoinTheFleetRoundAfterRound) {
    struct Case {
        int32_t ships;
        std::vector<int32_t> troopsAdded;
        uint16_t capturedAfter;
    };
    for (const Case& c : {Case{2, {3, 2}, 0}, Case{3, {2, 2, 1}, 0}, Case{0, {}, 5}}) {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        const std::vector<ShipObject*> ships = Fleet(c.ships);
        std::vector<int32_t> before;
        for (ShipObject* ship : ships) before.push_back(ship->troops);
        gCapturedFighters = 5;
        gTownSurrendered = 0;
        gFlags = 0;
        Open(BW_PRESS_MEN, PLACE_SCREEN_CENTRE);
        EXPECT_EQ(Text(BW_PRESS_MEN, 2), "5");
        for (int32_t press = 0; press < 6; ++press) Release(BW_PRESS_MEN, 4);
        EXPECT_EQ(Text(BW_PRESS_MEN, 2), "0");
        EXPECT_EQ(Text(BW_PRESS_MEN, 4), "5");
        Release(BW_PRESS_MEN, 6);
        for (size_t i = 0; i < ships.size(); ++i) EXPECT_EQ(ships[i]->troops - before[i], c.troopsAdded[i]) << i;
        EXPECT_EQ(gCapturedFighters, c.capturedAfter);
        EXPECT_EQ(Flags_Any(FLAG_REBUILD_BATTLE_PANEL), c.ships > 0);
        EXPECT_FALSE(IsOpen(BW_PRESS_MEN));
    }
}

// The slider and the two counts move together; without fighters or surrender only "OK" shows.
TEST_F(TownDialogsTest, ThePressCountsFollowTheSliderAndTheButtons) {
    gCapturedFighters = 7;
    Open(BW_PRESS_MEN, PLACE_SCREEN_CENTRE);
    EXPECT_EQ(Text(BW_PRESS_MEN, 1), "Souhaitez-vous racoler les combattants ?");
    Slide(BW_PRESS_MEN, 3, 3);
    EXPECT_EQ(Text(BW_PRESS_MEN, 2), "4");
    EXPECT_EQ(Text(BW_PRESS_MEN, 4), "3");
    Release(BW_PRESS_MEN, 2);
    EXPECT_EQ(Text(BW_PRESS_MEN, 2), "5");
    EXPECT_EQ(Ui_SliderOf(Ui_FindWindowElement(Window(BW_PRESS_MEN), 3))->value, 2);
    Release(BW_PRESS_MEN, 7);
    EXPECT_FALSE(IsOpen(BW_PRESS_MEN));

    gCapturedFighters = 0;
    Open(BW_PRESS_MEN, PLACE_SCREEN_CENTRE);
    for (int32_t id : {2, 3, 4, 7}) EXPECT_TRUE(Hidden(BW_PRESS_MEN, id)) << id;
    EXPECT_FALSE(Hidden(BW_PRESS_MEN, 6));
    EXPECT_EQ(Text(BW_PRESS_MEN, 6), "OK");
}

// Before a surrender the window offers a ransom of its own, drawn anew at each opening.
TEST_F(TownDialogsTest, ThePressRansomIsDrawnAtEachOpening) {
    gRansomHeads = 5;
    Rand_Seed(11);
    const int32_t first = 40 + Rand_Next() % 21;
    const int32_t second = 40 + Rand_Next() % 21;
    Rand_Seed(11);
    for (int32_t rate : {first, second}) {
        Open(BW_PRESS_MEN, PLACE_SCREEN_CENTRE);
        EXPECT_EQ(Text(BW_PRESS_MEN, 5), "La ville vous offre une ran\xE7on de " + std::to_string(rate) +
                                             " pour chaque civil.\nTotal " + std::to_string(5 * rate));
        Release(BW_PRESS_MEN, 6);
    }
    gTownSurrendered = 1;
    Open(BW_PRESS_MEN, PLACE_SCREEN_CENTRE);
    EXPECT_EQ(Text(BW_PRESS_MEN, 5), "");
}

// The surrender shows the report and its choices: "Prisonniers" presses the fighters, "Piller la
// ville" stores the victory screen behind the fade, "Quitter la ville" asks to release the
// prisoners.
TEST_F(TownDialogsTest, TheSurrenderOffersItsChoices) {
    Fleet(1);
    gTownSurrendered = 1;
    gCapturedFighters = 2;
    gRansomHeads = 4;
    Rand_Seed(3);
    const int32_t rate = 40 + Rand_Next() % 21;
    Rand_Seed(3);
    Battle_OpenSurrenderSummary();
    ASSERT_TRUE(IsOpen(BW_SURRENDER_SUMMARY));
    EXPECT_EQ(gRansomPerCivilian, rate);
    EXPECT_EQ(gRansomTotal, 4 * rate);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gLandBattleFrozen, 1);
    EXPECT_EQ(Text(BW_SURRENDER_SUMMARY, 100), std::string(gDialogText.data()));
    EXPECT_EQ(Text(BW_SURRENDER_SUMMARY, 1), "La ville s'est rendue");
    EXPECT_EQ(Text(BW_SURRENDER_SUMMARY, 2), "Prisonniers");

    Release(BW_SURRENDER_SUMMARY, 2);
    EXPECT_TRUE(IsOpen(BW_PRESS_MEN));
    Release(BW_PRESS_MEN, 7);
    EXPECT_TRUE(IsOpen(BW_SURRENDER_SUMMARY));
    Release(BW_SURRENDER_SUMMARY, 4);
    EXPECT_TRUE(IsOpen(BW_RELEASE_AND_LEAVE_CONFIRM));
    Release(BW_RELEASE_AND_LEAVE_CONFIRM, 4);
    EXPECT_TRUE(IsOpen(BW_SURRENDER_SUMMARY));
    EXPECT_EQ(gSceneMode, 0);

    Release(BW_SURRENDER_SUMMARY, 3);
    EXPECT_FALSE(IsOpen(BW_SURRENDER_SUMMARY));
    EXPECT_EQ(gLandFightActive, 0);
    EXPECT_EQ(gNextScreenInit.load(), &Pillage_ScreenInit);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
}

// "Quitter la ville", "Oui": the town pays the ransom for the released civilians and the sea map
// follows the fade.
TEST_F(TownDialogsTest, ReleasingThePrisonersPaysTheRansom) {
    ShipObject* flagship = Fleet(1)[0];
    flagship->pesos = 0;
    gTownSurrendered = 1;
    gRansomHeads = 5;
    gRansomPerCivilian = 45;
    Open(BW_SURRENDER_SUMMARY);
    Release(BW_SURRENDER_SUMMARY, 4);
    EXPECT_EQ(Text(BW_RELEASE_AND_LEAVE_CONFIRM, 2),
              "Etes-vous s\xFBr de vouloir rel\xE2"
              "cher les prisonniers et quitter la ville imm\xE9"
              "diatement ?");
    Release(BW_RELEASE_AND_LEAVE_CONFIRM, 3);
    EXPECT_EQ(flagship->pesos, 225);
    EXPECT_EQ(gTownOfferMoney, 0);
    EXPECT_EQ(gRansomPerCivilian, 0);
    EXPECT_EQ(gLandFightActive, 0);
    EXPECT_FALSE(IsOpen(BW_RELEASE_AND_LEAVE_CONFIRM));
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_SEA_MAP));
}

// The men-ashore question waits a minute of morale evaluations (37 at 20 frames a second) after
// "Non"; "Oui" leaves the landing party ashore.
TEST_F(TownDialogsTest, TheMenAshoreQuestionWaitsOrLeavesTheParty) {
    gFrameRate = 20;
    Battle_OpenMenAshoreQuestion();
    ASSERT_TRUE(IsOpen(BW_MEN_ASHORE_CONFIRM));
    EXPECT_EQ(Text(BW_MEN_ASHORE_CONFIRM, 2),
              "Vous avez toujours des hommes \xE0 terre.\nSouhaitez-vous les laisser ?");
    EXPECT_EQ(gMenAshoreCountdown, 37);
    EXPECT_EQ(gSceneMode, 0);
    gMenAshoreCountdown = 0;
    Release(BW_MEN_ASHORE_CONFIRM, 4);
    EXPECT_EQ(gMenAshoreCountdown, 37);
    EXPECT_EQ(gSceneMode, 3);
    EXPECT_FALSE(IsOpen(BW_MEN_ASHORE_CONFIRM));

    LandUnit* pirate = Land_AsUnit(Obj_Create(OBJ_LAND_UNIT));
    pirate->kind = 13;
    pirate->active = 1;
    ASSERT_EQ(LiveUnits(), 1);
    gLandingGroupCounts[kLandMen] = 1;
    Battle_OpenMenAshoreQuestion();
    Release(BW_MEN_ASHORE_CONFIRM, 3);
    EXPECT_EQ(LiveUnits(), 0);
    EXPECT_EQ(gLandingGroupCounts[kLandMen], 0);
    EXPECT_EQ(gLandFightActive, 0);
    EXPECT_EQ(gSceneMode, 3);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
}

// The layout's windows that nothing opens only close on a button.
TEST_F(TownDialogsTest, TheUnusedWindowsOnlyClose) {
    for (BattleWindow slot : {BW_OFFER_TERMS, BW_RELEASE_AND_LEAVE_CONFIRM_2}) {
        gSceneMode = 0;
        Open(slot);
        Release(slot, 2);
        EXPECT_FALSE(IsOpen(slot));
        EXPECT_EQ(gSceneMode, 0);
    }
}
}  // namespace
