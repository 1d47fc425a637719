// The fleet AI in the real main loop, headless, over a small world with a steady wind: on the
// sailing screen a hunter at war reports, attacks in groups and closes until the battle screen is
// asked for, and a trader offering a parley sails to the player's food signal and trades rations
// for pesos in the food window. Two runs with one seed tell the same story.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_screen.h"
#include "economy/goods.h"
#include "economy/npc_behaviours.h"
#include "economy/towns.h"
#include "economy/world_seams.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/save_ids.h"
#include "runtime/save_layouts.h"
#include "runtime/screen_fade.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "seamap/sail_screen.h"
#include "ships/ai_codes.h"
#include "ships/ai_parley.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/parley_popups.h"
#include "ships/ship_create.h"
#include "ships/ship_hooks.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "ships/wind_field.h"
#include "tests/support/headless_driver.h"

namespace {
constexpr int32_t kRowY = 80'000'000;
constexpr int32_t kFirstX = 100'000'000;
constexpr int32_t kSpacing = 1'000'000;
constexpr int32_t kNodes = 6;
constexpr uint8_t kTraderTown = 4;
constexpr uint32_t kStepsPerFrame = 64;
constexpr int kMaxFrames = 400;
constexpr uint32_t kSeed = 1234;

void WorldStep() { Obj_UpdateAll(); }

UiWindow* MakePopup(UiHandler handler, UiWindow** slot) {
    WindowTemplate t;
    t.flags = UIEV_OPENED | UIEV_ACTIVATED;
    t.rect = {200, 150, 599, 449};
    t.contentWidth = 400;
    t.contentHeight = 300;
    t.handler = handler;
    *slot = Ui_CreateWindow(&t, slot);
    UiElement* client = Ui_FindWindowElement(*slot, UIID_CLIENT);
    for (int32_t id : {1, 2, 3}) Ui_NewChild(client)->id = id;
    return *slot;
}

// The sailing screen as far as the fleet AI needs it: the world stepped, the parley windows.
void SailInit() {
    Sail_Enter();
    Sys_SetScreenRoutines(nullptr, WorldStep, nullptr);
    if (!gSailFoodPopup) MakePopup(Ai_HandleFoodPopup, &gSailFoodPopup);
    if (!gSailEscortPopup) MakePopup(Ai_HandleEscortPopup, &gSailEscortPopup);
    if (!gSailInfoPopup) MakePopup(Ai_HandleInfoPopup, &gSailInfoPopup);
}

class FleetAiScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        gGameHooks.resetRenderLists = Render_ResetLists;
        gGameHooks.startFade = Screen_StartFade;
        gGameHooks.waitFade = Screen_WaitFade;
        ASSERT_TRUE(driver.Start());
        ASSERT_TRUE(BuildChart());
        ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, 64));
        Wind_LoadMaps(6);
        Wind_StartMonth(6);
        Reset();
    }
    void TearDown() override {
        driver.Close();
        Reset();
        Nav_FreeSeaChart();
    }

    static void Reset() {
        LockGuard world(gUiLock);
        Ui_DestroyWindow(gSailFoodPopup);
        Ui_DestroyWindow(gSailEscortPopup);
        Ui_DestroyWindow(gSailInfoPopup);
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Ships_InstallRuntimeHooks();
        gPlayerFlagship = nullptr;
        gStepCounter = 0;
        gPhaseCounter = 0;
        gBehaviourSerial = 0;
        gSceneMode = 0;
        gDate = CampaignDate{1650, 6, 0, 1, 12, 0, 0};

        gCampaign.nation = kNationSpanish;
        gCampaign.infamy = 0;
        gNationRelations = {};
        gPrevNationRelations = {};
        gGoodBaseValue[kGoodRations] = 10.0f;
        Npc_SetSeamHotspot(-1);
    }

    static bool BuildChart() {
        std::vector<NavNode> nodes(kNodes);
        for (int32_t i = 1; i < kNodes; ++i) {
            NavNode& node = nodes[i];
            node.index = i;
            node.x = kFirstX + (i - 1) * kSpacing;
            node.y = kRowY;
            node.neighbours[0] = i > 1 ? i - 1 : 0;
            node.neighbours[1] = i + 1 < kNodes ? i + 1 : 0;
        }
        nodes[kNodes - 1].flags = kNavNodeDocking;
        nodes[kNodes - 1].town = kTraderTown;
        File_CreateFolder("data");
        File_CreateFolder("data/nr");
        const auto hops = Nav_BuildNextHopTable(nodes);
        if (!File_Write("data/nr/main.nf", Nav_EncodeNodeFile(nodes))) return false;
        if (!File_Write("data/nr/main.roo", Nav_EncodeRouteBlobs(hops, kNodes))) return false;
        for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
        return Nav_LoadSeaChart("data/nr/main.nf");
    }

    static ShipObject* Ship(uint32_t shipClass, uint8_t side, int32_t x) {
        ShipObject* ship = Ship_Create(shipClass, side);
        ship->header.x = x;
        ship->header.y = kRowY;
        Ship_SetFoulingEfficiency(ship, 0);
        Ship_AddSailors(ship, 40);
        return ship;
    }

    static ShipObject* Fleet(uint8_t side, int32_t x, int members, uint8_t type) {
        ShipObject* leader = Ship(CLASS_FRIGATE, side, x);
        for (int i = 1; i < members; ++i) Fleet_Join(Ship(CLASS_SLOOP, side, x), leader);
        leader->fleetType = type;
        leader->homeTown = kTraderTown;
        leader->lastTown = kTraderTown;
        leader->destinationTown = kTraderTown;
        return leader;
    }

    // Runs frames until the condition holds, logging what the watched fleets show as it changes.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            {
                LockGuard world(gUiLock);
                Record();
                if (done()) return true;
            }
            if (driver.RunFrames(1)) return false;
        }
        return false;
    }

    void Record() {
        std::ostringstream line;
        line << gScreenId.load() << " " << gSceneMode;
        for (const ShipObject* s : watched) {
            line << " | " << int{s->aiBytes[kAiByteState]} << " " << int{s->signal} << " " << std::hex << s->aiFlags
                 << std::dec;
        }
        if (log.empty() || log.back() != line.str()) log.push_back(line.str());
    }

    static std::vector<uint8_t> ShipBytes() {
        Writer out;
        Save_NumberObjects();
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            Layout_Encode(kSavedObjectHeaderLayout, o, out, {});
            Layout_Encode(kSavedShipTailLayout, o, out, {});
        }
        return out.take();
    }

    static void Accept(UiWindow* window) {
        LockGuard ui(gUiLock);
        Ui_SendEvent(window, Ui_FindWindowElement(window, 2), UIEV_ACTIVATED);
    }

    HeadlessDriver driver;
    std::vector<const ShipObject*> watched;
    std::vector<std::string> log;
};

struct Story {
    std::vector<std::string> log;
    std::vector<uint8_t> ships;
};

TEST_F(FleetAiScenarioTest, TraderSailsToTheFoodSignalAndTradesRations) {
    const auto run = [this]() {
        Reset();
        log.clear();
        Rand_Seed(kSeed);
        ShipObject* flagship;
        ShipObject* trader;
        {
            LockGuard world(gUiLock);
            flagship = Fleet(kSidePlayer, kFirstX, 1, FLEET_CONTROLLED);
            gPlayerFlagship = Ship_Object(flagship);
            flagship->pesos = 1'000;
            trader = Fleet(kNationSpanish, kFirstX - 5 * kMile, 2, FLEET_TRADE);
            Ship_AddCargo(trader, kGoodRations, 4.0f);
            trader->pesos = 5;
            watched = {trader};
            gScreenId = SCREEN_EMPTY;
            gNextScreenInit = SailInit;
        }
        EXPECT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING; }));
        gStepsPerFrame = kStepsPerFrame;
        // The player signals for food; the trader, offering a parley, answers and sails to him.
        EXPECT_TRUE(RunUntil([&] { return trader->aiBytes[kAiByteState] == AI_PARLEY_OFFER; }));
        {
            LockGuard world(gUiLock);
            flagship->signal = SIGNAL_FOOD;
        }
        EXPECT_TRUE(RunUntil([] { return (gSailFoodPopup->flags & WF_OPEN) != 0; }));
        EXPECT_EQ(gSceneMode, 0);
        EXPECT_LT(trader->distanceToPlayer, kParleyReach);
        EXPECT_EQ(trader->signal, SIGNAL_HAIL);
        EXPECT_EQ(flagship->partner, trader);
        EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(gSailFoodPopup, 1)),
                  Text_ToCp1252("Vous demandez des vivres pour votre équipage souffrant.  Le capitaine, dans sa grande "
                                "miséricorde, vous offre trois tonnes de ration pour la somme de 60 pesos."));
        Accept(gSailFoodPopup);
        EXPECT_EQ(gSceneMode, 2);
        EXPECT_EQ(flagship->cargo[kGoodRations], 3.0f);
        EXPECT_EQ(flagship->pesos, 940);
        EXPECT_EQ(trader->cargo[kGoodRations], 1.0f);
        EXPECT_EQ(trader->pesos, 65);
        EXPECT_TRUE(trader->aiFlags & AIF_PARLEY_HELD);
        // Its parley held, the trader cruises on.
        EXPECT_TRUE(RunUntil([&] { return trader->aiBytes[kAiByteState] == AI_CRUISE; }));
        EXPECT_EQ(trader->signal, SIGNAL_NONE);
        LockGuard world(gUiLock);
        return Story{log, ShipBytes()};
    };
    const Story first = run();
    const Story second = run();
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.ships, second.ships);
}

TEST_F(FleetAiScenarioTest, HunterAtWarReportsThenAttacksInGroupsUntilTheBattle) {
    const auto run = [this]() {
        Reset();
        log.clear();
        Rand_Seed(kSeed);
        ShipObject* hunter;
        {
            LockGuard world(gUiLock);
            gCampaign.nation = kNationBritish;
            gNationRelations[kNationSpanish][kNationBritish] = 0;
            gNationRelations[kNationBritish][kNationSpanish] = 0;
            gPlayerFlagship = Ship_Object(Fleet(kSidePlayer, kFirstX, 1, FLEET_CONTROLLED));
            hunter = Fleet(kNationSpanish, kFirstX - 5 * kMile, 3, FLEET_PIRATEHUNTER);
            hunter->homeAttitude = 0;
            watched = {hunter};
            gScreenId = SCREEN_EMPTY;
            gNextScreenInit = SailInit;
        }
        EXPECT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING; }));
        gStepsPerFrame = kStepsPerFrame;
        // At war with the flag flown: hostile whatever the draws.
        EXPECT_TRUE(RunUntil([&] { return hunter->aiBytes[kAiByteState] == AI_ATTACK; }));
        EXPECT_EQ(hunter->signal, SIGNAL_ATTACKING);
        EXPECT_TRUE(hunter->aiFlags & AIF_SIZE_REPORTED);
        EXPECT_TRUE(hunter->aiFlags & AIF_NATION_REPORTED);
        EXPECT_TRUE(hunter->aiFlags & AIF_GROUPS_FORMED);
        EXPECT_TRUE(RunUntil([] { return gNextScreenInit.load() == Battle_ScreenInit; }));
        EXPECT_LE(hunter->distanceToPlayer, 20'480);
        LockGuard world(gUiLock);
        return Story{log, ShipBytes()};
    };
    const Story first = run();
    const Story second = run();
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.ships, second.ships);
}
}  // namespace
