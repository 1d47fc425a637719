// The voyage screen on the demo folder's voyage files, without a display (nothing runs a fade): its text for an escort
// and for the prize court, the fleet placed at the destination, and the port asked for at the 256th step.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "port/port_screen.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "seamap/voyage_screen.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "tests/support/map_towns.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_voyage.h"

namespace {
// Negative gVoyageText values show this text followed by the town numbered -value - 1.
const std::string kPrizeCourt =
    "Ce port est contrôlé par votre protecteur. Vous devez vous rendre à la Cour des Prises et donner un "
    "cinquième de votre butin à l’amirauté.";

class VoyageTest : public ::testing::Test {
protected:
    VoyageTest() {
        File_SetGameFolder(folder.path());
        // Writes the demo voyage files into the temporary game folder, which Voyage_Enter reads.
        EXPECT_TRUE(DemoVoyage_WriteFiles());
        Obj_DestroyAll();
        Ship_InstallCleanup();
        TestTowns_Clear();
        gCampaign = CampaignState{};
        gFlags = 0;
        gNextScreenInit = nullptr;
        flagship = Ship_Create(CLASS_BRIG, kSidePlayer);
        flagship->header.x = 1'000;
        flagship->header.y = 2'000;
        // A brig at (1000, 2000) is the player's flagship, so tests can see whether the voyage
        // moved it.
        gPlayerFlagship = Ship_Object(flagship);
    }
    ~VoyageTest() override {
        // Runs the screen's exit routine if a test left the screen open, before the routines are
        // cleared.
        if (gScreenExit) gScreenExit();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        gScreenRootWindow = nullptr;
        gVoyageTown = -1;
        gVoyageText = 0;
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gCampaign = CampaignState{};
        gNextScreenInit = nullptr;
        TestTowns_Clear();
        gFlags = 0;
    }

    static std::string WindowText() {
        // Element 1 of the root window holds the text; it is converted from cp1252 so it can be
        // compared with the UTF-8 strings here, and it is empty if there is no window.
        const UiElement* text = gScreenRootWindow ? Ui_FindWindowElement(gScreenRootWindow, 1) : nullptr;
        return text ? Text_FromCp1252(std::string(Ui_ElementText(text))) : std::string();
    }

    TempFolder folder;
    ShipObject* flagship = nullptr;
};

TEST_F(VoyageTest, TextsNameTheEscortsTownOrThePrizeCourtsTown) {
    struct Case {
        int32_t value;
        std::string expected;
    };
    // 0 and 12 name the escort's town, -13 and -1 name towns 12 and 0 after the prize-court text,
    // and -100 shows the prize-court text alone.
    const Case cases[] = {
        {0, std::string("Vous êtes escorté jusqu'à ") + Text_FromCp1252(gTownNames[0])},
        {12, std::string("Vous êtes escorté jusqu'à ") + Text_FromCp1252(gTownNames[12])},
        {-13, kPrizeCourt + Text_FromCp1252(gTownNames[12])},
        {-1, kPrizeCourt + Text_FromCp1252(gTownNames[0])},
        {-100, kPrizeCourt},
    };
    for (const Case& c : cases) {
        gVoyageText = c.value;
        Voyage_Enter();
        ASSERT_NE(gScreenRootWindow, nullptr);
        EXPECT_TRUE(gScreenRootWindow->flags & WF_OPEN);
        EXPECT_EQ(WindowText(), c.expected) << c.value;
        // Each case closes the screen before the next one enters.
        gScreenExit();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    }
}

TEST_F(VoyageTest, TheFleetIsPlacedAtTheDestinationAndHolds) {
    // Town 12 is placed at (3,000,000, 2,000,000) as the voyage's destination.
    TestTown_Place(12, 3'000'000, 2'000'000, 5, 1);
    gVoyageTown = 12;
    Voyage_Enter();
    // Entering uses up the destination, leaving -1.
    EXPECT_EQ(gVoyageTown, -1);
    EXPECT_EQ(flagship->header.x, 3'000'000);
    EXPECT_EQ(flagship->header.y, 2'000'000);
    EXPECT_EQ(gCampaign.currentTown, 12);
    ASSERT_NE(flagship->header.root.current, nullptr);
    EXPECT_EQ(flagship->header.root.current->routine, Order_Hold);
    EXPECT_TRUE(flagship->header.flags & OF_NEW);
    EXPECT_EQ(gScreenId.load(), SCREEN_VOYAGE);
    EXPECT_EQ(gSceneMode, 0);
    // The voyage runs 64 steps per frame and forbids saving and advisor messages until it exits.
    EXPECT_EQ(gStepsPerFrame.load(), 64u);
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));
    gScreenExit();
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    // Exiting clears the flagship's new-object flag and the advisor block.
    EXPECT_FALSE(flagship->header.flags & OF_NEW);
    EXPECT_FALSE(Flags_Any(FLAG_NO_ADVISOR));
}

TEST_F(VoyageTest, WithoutADestinationTheFleetStaysWhereItLies) {
    gCampaign.currentTown = 7;
    gVoyageTown = -1;
    Voyage_Enter();
    EXPECT_EQ(flagship->header.x, 1'000);
    EXPECT_EQ(flagship->header.y, 2'000);
    EXPECT_EQ(gCampaign.currentTown, 7);
    gScreenExit();
    // Town 200 lies outside the table: the fleet stays, yet the destination is still reset.
    gVoyageTown = 200;
    Voyage_Enter();
    EXPECT_EQ(flagship->header.x, 1'000) << "a town outside the table";
    EXPECT_EQ(gVoyageTown, -1);
}

// The shell sets one step per frame after the switch, so the port comes after 256 steps.
TEST_F(VoyageTest, ThePortIsAskedForAtStep256) {
    Voyage_Enter();
    // kVoyagePortStep steps pass without asking for the port or starting a fade.
    for (int step = 0; step < kVoyagePortStep; ++step) gScreenStep();
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_FALSE(Flags_Any(FLAG_FADING_OUT));
    // The next step asks for the port screen and starts the fade-out.
    gScreenStep();
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_EQ(gVoyageSteps, kVoyagePortStep + 1);
}
}  // namespace
