// The start-up screen's windows built from the demo layout, driven by their events: the main
// menu's fresh names, the new-game page's years, towns, fields and start, the quit box.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/random.h"
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text_edit.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook_controls.h"
#include "frontend/menu_common.h"
#include "frontend/menu_load_page.h"
#include "frontend/menu_new_game.h"
#include "frontend/menu_screen.h"
#include "frontend/save_slots.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "runtime/campaign_names.h"
#include "runtime/career_state.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "ships/ship_names.h"
#include "tests/frontend/slot_files.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_frontend_menu.h"

namespace {
// Returned by the login hook the fixture installs. The constructor empties it, so the menu draws a
// captain's name; a test that sets it makes the menu take that name as it stands.
std::string sLogin;
std::string FixedLogin() { return sLogin; }

// Builds the demo menu windows around each test and afterwards puts back the globals it touched,
// so one test's panels, hooks and tuning do not leak into the next.
class MenuPagesTest : public GuiFixture {
protected:
    // Order matters: the demo files must be written before the fonts are loaded and the windows
    // are built from them. Only the first entry of each officer-name row is overwritten, with
    // First<n> and Sur<n>, so a drawn row index gives a name the tests can predict. The tuning
    // block is saved for the destructor.
    MenuPagesTest() {
        EXPECT_TRUE(DemoMenu_WriteFiles());
        for (int i = 0; i < kOfficerFirstNameRows; ++i)
            std::snprintf(gOfficerFirstNames[i][0].data(), kOfficerNameBytes, "First%d", i);
        for (int i = 0; i < kOfficerSurnameRows; ++i)
            std::snprintf(gOfficerSurnames[i][0].data(), kOfficerNameBytes, "Sur%d", i);
        sLogin.clear();
        gMenuLoginName = FixedLogin;
        saved = gTuning;
        EXPECT_TRUE(Menu_LoadFonts("gfx/su/fonts.spb", "gfx/su/fonts.fst"));
        EXPECT_TRUE(Menu_CreateWindows());
        // Loading a slot from the menu reads through this hook, and the load-page tests depend on
        // it.
        gRuntimeHooks.readSave = Save_Read;
    }
    // Text editing is ended first, because the new-game page starts an edit on one of its fields.
    // Then the panels, fonts, hooks, tuning and fade flags the tests may have changed are cleared.
    ~MenuPagesTest() override {
        Input_EndTextEdit();
        ResetGuiGlobals();
        gActivePanel = gMainMenuPanel = nullptr;
        gMenuWindows = MenuWindows{};
        Menu_FreeFonts();
        gMenuLoginName = nullptr;
        gRuntimeHooks.readSave = nullptr;
        gTuning = saved;
        gNextScreenInit = nullptr;
        Flags_Clear(FLAG_FADING | FLAG_FADING_OUT);
    }

    static void Send(UiWindow* window, int32_t id, int32_t code) {
        Ui_SendEvent(window, Ui_FindWindowElement(window, id), code);
    }
    static std::string Text(UiWindow* window, int32_t id) {
        UiElement* element = Ui_FindWindowElement(window, id);
        return element ? std::string(Ui_ElementText(element)) : "<none>";
    }

    TuningBlock saved;
};

// The captain name the menu is expected to build from a first-name row and a surname row, joined
// by a space: Drawn(2, 5) is "First2 Sur5".
std::string Drawn(int first, int surname) { return "First" + std::to_string(first) + " Sur" + std::to_string(surname); }

// The home town changes at 1660 and at 1691. Years up to 1659 give 75, 1660 to 1690 give 48, and
// later years give 41; each boundary is checked on both sides.
TEST(MenuHomeTown, FollowsTheStartYear) {
    const std::pair<uint16_t, uint8_t> cases[] = {{1625, 75}, {1655, 75}, {1659, 75}, {1660, 48},
                                                  {1690, 48}, {1691, 41}, {1695, 41}, {1700, 41}};
    for (auto [year, town] : cases) EXPECT_EQ(Menu_HomeTownForYear(year), town) << year;
}

// The height is the text height plus 42, but never below 93. So 51 + 42 = 93 sits at the floor, 52
// gives 94, 100 gives 142, and 0 or 11 fall back to 93.
TEST(MenuQuitBox, IsAsHighAsItsTextAndFortyTwoPixelsButAtLeast93) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 93}, {11, 93}, {51, 93}, {52, 94}, {100, 142}};
    for (auto [text, height] : cases) EXPECT_EQ(Menu_QuitBoxHeight(text), height) << text;
}

TEST_F(MenuPagesTest, EveryOpeningOfTheMainMenuDrawsFreshNames) {
    gTuning.defaultStartYear = 1640;
    gTuning.startHomeTown = 12;
    gTuning.startClass = 3;
    // The expected draws are replayed in the menu's order: surname, then first name, then a ship
    // index masked to 0..63. Seeding 7 again makes the menu draw the same numbers.
    Rand_Seed(7);
    int surname = Rand_Next() % kOfficerSurnameRows;
    int first = Rand_Next() % kOfficerFirstNameRows;
    std::string ship = Ship_NameAt(0, static_cast<size_t>(Rand_Next() & 63));
    Rand_Seed(7);
    // Opening the main menu copies the start year, home town and class from the tuning block and
    // draws the names.
    Menu_ReplacePanel(gMainMenuPanel);
    EXPECT_EQ(Text(gMainMenuPanel, 1), "Nouvelle partie");
    EXPECT_EQ(Text(gMainMenuPanel, kMainMenuQuitId), "Quitter");
    EXPECT_EQ(gNewGameSettings.startYear, 1640);
    EXPECT_EQ(gNewGameSettings.homeTown, 12);
    EXPECT_EQ(gNewGameSettings.flagshipClass, 3);
    EXPECT_EQ(gNewGameSettings.captainName, Drawn(first, surname));
    EXPECT_EQ(gNewGameSettings.flagshipName, ship);

    // Back from the new-game page, the names typed there are gone for fresh ones.
    Send(gMainMenuPanel, 1, UIEV_RELEASED);
    // Button 1 opens the new-game page and its button 14 leads back. The return draws the names
    // again, overwriting the typed one.
    EXPECT_EQ(gActivePanel, gMenuWindows.newGame);
    std::strcpy(gNewGameSettings.captainName, "Typed");
    Send(gMenuWindows.newGame, 14, UIEV_RELEASED);
    EXPECT_EQ(gActivePanel, gMainMenuPanel);
    EXPECT_STRNE(gNewGameSettings.captainName, "Typed");
    // Only the prefix is checked, because the seed has moved on and the exact row is not replayed
    // here.
    EXPECT_TRUE(std::strncmp(gNewGameSettings.captainName, "First", 5) == 0);

    // A login name is taken as it stands; only the ship name is drawn.
    sLogin = "anne";
    // With a login name only one draw is made, for the ship, so the expected ship uses the first
    // value after seeding 9.
    Rand_Seed(9);
    std::string next = Ship_NameAt(0, static_cast<size_t>(Rand_Next() & 63));
    Rand_Seed(9);
    // Passing through the options panel makes the next switch a fresh opening of the main menu.
    Menu_ReplacePanel(gMenuWindows.options);
    Menu_ReplacePanel(gMainMenuPanel);
    EXPECT_STREQ(gNewGameSettings.captainName, "anne");
    EXPECT_EQ(gNewGameSettings.flagshipName, next);
}

TEST_F(MenuPagesTest, YearButtonsStepByFiveWithinTheRangeAndRenewTownAndText) {
    gTuning.defaultStartYear = 1625;
    Menu_ReplacePanel(gMainMenuPanel);
    // The page shows the year in element 9, the town in 12 and the year's description in 16, which
    // starts with the year and ". ".
    Menu_ReplacePanel(gMenuWindows.newGame);
    UiWindow* page = gMenuWindows.newGame;
    EXPECT_EQ(Text(page, 9), "1625");
    EXPECT_EQ(Text(page, 12), "la Tortue");
    EXPECT_EQ(Text(page, 16).rfind("1625. ", 0), 0u);
    // Button 8 steps back five years and is refused at 1625. Button 10 steps forward: seven
    // presses give 1625 + 35 = 1660, where the home town becomes 48.
    Send(page, 8, UIEV_ACTIVATED);
    EXPECT_EQ(gNewGameSettings.startYear, 1625) << "refused below 1625";
    for (int i = 0; i < 7; ++i) Send(page, 10, UIEV_ACTIVATED);
    EXPECT_EQ(gNewGameSettings.startYear, 1660);
    EXPECT_EQ(gNewGameSettings.homeTown, 48);
    EXPECT_EQ(Text(page, 12), "Port Royal");
    EXPECT_EQ(Text(page, 9), "1660");
    // Ten more presses would reach 1710, but the year stops at 1700 and the town follows it to 41.
    for (int i = 0; i < 10; ++i) Send(page, 10, UIEV_ACTIVATED);
    EXPECT_EQ(gNewGameSettings.startYear, 1700) << "refused above 1700";
    EXPECT_EQ(gNewGameSettings.homeTown, 41);
    EXPECT_EQ(Text(page, 16).rfind("1700. ", 0), 0u);
    EXPECT_EQ(Text(page, 54), "12.0");
}

TEST_F(MenuPagesTest, YearDescriptionsMissingOrEmptyShowNothing) {
    UiWindow* page = gMenuWindows.newGame;
    UiElement* text = Ui_FindWindowElement(page, 16);
    ASSERT_NE(text, nullptr);
    // The description is read from gfx/su/<year>.txt. With the bytes "Ab\n" the last byte is
    // dropped to hold the terminator, leaving "Ab".
    driver.folder.write("gfx/su/1630.txt", {'A', 'b', '\n'});
    Menu_ShowYearText(text, 1630);
    EXPECT_EQ(Ui_ElementText(text), "Ab") << "the last byte makes room for the end";
    // An empty file, a repeat read of it and a year with no file (1705) all leave the element
    // empty.
    driver.folder.write("gfx/su/1630.txt", {});
    Menu_ShowYearText(text, 1630);
    EXPECT_EQ(Ui_ElementText(text), "");
    Menu_ShowYearText(text, 1630);
    Menu_ShowYearText(text, 1705);
    EXPECT_EQ(Ui_ElementText(text), "");
}

TEST_F(MenuPagesTest, FieldsPassTheEditAlongAndStartTakesThem) {
    Menu_ReplacePanel(gMainMenuPanel);
    Menu_ReplacePanel(gMenuWindows.newGame);
    UiWindow* page = gMenuWindows.newGame;
    UiElement* name = Ui_FindWindowElement(page, 3);
    UiElement* ship = Ui_FindWindowElement(page, 6);
    // Opening the page starts editing the captain's field with a capacity of 24; the ship field's
    // capacity is 16.
    EXPECT_EQ(gDisplay->textEdit.element, name) << "editing starts in the captain's field";
    EXPECT_EQ(gDisplay->textEdit.capacity, 24);
    // The text is written straight into the element, as typing would leave it. Tab commits the
    // field to the settings and moves the edit to the ship field.
    std::strcpy(name->name, "Jack Rackham");
    Input_KeyDown(VKEY_TAB, 0);
    EXPECT_STREQ(gNewGameSettings.captainName, "Jack Rackham");
    EXPECT_EQ(gDisplay->textEdit.element, ship);
    EXPECT_EQ(gDisplay->textEdit.capacity, 16);
    ship->name[0] = '\0';
    // Return on the ship field wraps the edit back to the captain's field.
    Input_KeyDown(VKEY_RETURN, 0);
    EXPECT_EQ(gDisplay->textEdit.element, name);

    // An empty ship name at the start draws one of the first 64 English names.
    Rand_Seed(3);
    std::string drawn = Ship_NameAt(0, static_cast<size_t>(Rand_Next() & 63));
    Rand_Seed(3);
    // Start (button 15) takes the fields and draws a ship name for the empty one. It then
    // schedules Screen_NewGame and starts a fade out to black, checked on palette entry 200, and
    // ends the text edit.
    Send(page, 15, UIEV_RELEASED);
    EXPECT_STREQ(gNewGameSettings.captainName, "Jack Rackham");
    EXPECT_EQ(gNewGameSettings.flagshipName, drawn);
    EXPECT_EQ(gNextScreenInit.load(), Screen_NewGame);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_EQ(gFadeTarget[200].red, 0);
    EXPECT_EQ(gDisplay->textEdit.buffer, nullptr);
}

TEST_F(MenuPagesTest, QuitBoxBlocksTheMenuUntilNoAndIsCentred) {
    Menu_ReplacePanel(gMainMenuPanel);
    // The quit button opens the box over the main menu and marks the menu as not hit by clicks
    // while the box is open.
    Send(gMainMenuPanel, kMainMenuQuitId, UIEV_RELEASED);
    UiWindow* box = gMenuWindows.quitBox;
    ASSERT_TRUE(box->flags & WF_OPEN);
    EXPECT_TRUE(gMainMenuPanel->flags & WF_OPEN) << "the menu stays open under it";
    EXPECT_TRUE(gMainMenuPanel->flags & WF_NO_HIT);
    // The box rect is 7 pixels taller than the height rule gives. Its top is centred on a
    // 600-pixel screen with 8 more pixels taken off: a height of 93 puts the top at (600 - 93 - 8)
    // / 2 = 249.
    int32_t height = box->rect.bottom - box->rect.top - 7;
    EXPECT_GE(height, 93);
    EXPECT_EQ(box->rect.top, (600 - height - 8) / 2);
    EXPECT_EQ(Text(box, 2), "Etes-vous s\xFBr(e) de vouloir quitter le jeu ?");
    // 'N' answers no: the box closes and the menu takes clicks again. Once the box is closed, the
    // key is no longer taken.
    EXPECT_TRUE(Ui_SendKey('N'));
    EXPECT_FALSE(box->flags & WF_OPEN);
    EXPECT_FALSE(gMainMenuPanel->flags & WF_NO_HIT);
    EXPECT_FALSE(Ui_SendKey('N')) << "a closed box takes no keys";
}

TEST_F(MenuPagesTest, AboutBoxLeadsToTheMainMenu) {
    Menu_ReplacePanel(gMenuWindows.about);
    EXPECT_EQ(Text(gMenuWindows.about, 1).rfind("Brinemark", 0), 0u);
    // Button 99 on the about box closes it and makes the main menu the open, active panel.
    Send(gMenuWindows.about, 99, UIEV_RELEASED);
    EXPECT_EQ(gActivePanel, gMainMenuPanel);
    EXPECT_TRUE(gMainMenuPanel->flags & WF_OPEN);
    EXPECT_FALSE(gMenuWindows.about->flags & WF_OPEN);
}

TEST_F(MenuPagesTest, TownDamageFilesAreRemoved) {
    // The files are named data/temp/<town>.nrh. The delete covers towns 0 to 79, so the file for
    // 80 survives and shows the upper bound.
    driver.folder.write("data/temp/5.nrh", {1});
    driver.folder.write("data/temp/79.nrh", {1});
    driver.folder.write("data/temp/80.nrh", {1});
    Menu_DeleteTownDamageFiles();
    EXPECT_FALSE(driver.folder.exists("data/temp/5.nrh"));
    EXPECT_FALSE(driver.folder.exists("data/temp/79.nrh"));
    EXPECT_TRUE(driver.folder.exists("data/temp/80.nrh")) << "towns 0..79 only";
}
}  // namespace

namespace {
// Builds a zero-filled head with the magic and both texts copied without their NUL. The zero fill
// ends each text, so each text must be shorter than its field.
std::vector<uint8_t> SaveHead(const char* name, const char* description) {
    std::vector<uint8_t> head(kSaveHeadSize, 0);
    std::memcpy(head.data(), kSaveMagic, sizeof kSaveMagic);
    std::memcpy(head.data() + kSaveNameOffset, name, std::strlen(name));
    std::memcpy(head.data() + kSaveDescriptionOffset, description, std::strlen(description));
    return head;
}

TEST_F(MenuPagesTest, LoadPageListsTheSlotsAndWaitsForAChoice) {
    // Only slot 2 has a file, so the other slots show kEmptySlotName.
    driver.folder.write("SavedGames/02.sav", SaveHead("Partie", "En mer, 12 juin 1660"));
    Menu_ReplacePanel(gMenuWindows.loadGame);
    UiWindow* page = gMenuWindows.loadGame;
    EXPECT_EQ(Text(page, 1), "Charger une partie");
    EXPECT_EQ(Text(page, 9), "Partie");
    EXPECT_EQ(Text(page, 10), "En mer, 12 juin 1660");
    // Slot s has its name element at 5 + 2s and its line at 6 + 2s, so slot 2 uses 9 and 10. Only
    // slot 2 is enabled.
    for (int slot = 0; slot < kSaveSlotCount; ++slot)
        EXPECT_EQ((Ui_FindWindowElement(page, 5 + 2 * slot)->flags & EF_DISABLED) != 0, slot != 2) << slot;
    EXPECT_EQ(Text(page, 5), kEmptySlotName);
    // The load button (99) stays disabled until a slot is chosen.
    UiElement* load = Ui_FindWindowElement(page, 99);
    EXPECT_TRUE(load->flags & EF_DISABLED);
    EXPECT_NE(Ui_FindWindowElement(page, 2)->firstChild, nullptr) << "the border is grafted";
    // Activating slot 2's name selects the slot, enables loading and switches the name to font 3.
    // Button 100 then leads back to the main menu.
    Send(page, 9, UIEV_ACTIVATED);
    EXPECT_EQ(gSelectedSlot, 2);
    EXPECT_FALSE(load->flags & EF_DISABLED);
    EXPECT_EQ((Ui_FindWindowElement(page, 9)->flags & EF_FONT) >> kElementFontShift, 3u);
    Send(page, 100, UIEV_RELEASED);
    EXPECT_EQ(gActivePanel, gMainMenuPanel);
}

TEST_F(MenuPagesTest, ARefusedSaveFadesTheMenuBackInWithTheNormalPointer) {
    // Slot 3 holds only a head, and the test expects its load to be refused.
    driver.folder.write("SavedGames/03.sav", SaveHead("Coupee", "une t\xEAte seule"));
    // Entry 9 is set and the fade target cleared so the fade back in can be seen. After the
    // refusal, entry 9 of the target matches the screen palette's 90, and the pointer is back at
    // shape 8.
    gScreenPalette[9] = {90, 80, 70, 0};
    Pal_FillRange(gFadeTarget, 0, 255, 0);
    Input_SetCursor(3);
    Flags_Clear(FLAG_FADING);
    Menu_LoadSlot(3, 10, 10);
    EXPECT_EQ(gFadeTarget[9].red, 90);
    EXPECT_EQ(gCursorShape, 8);
}

// Each slot's row says what its file holds, a damaged one included; only a slot the reader may load
// is enabled.
TEST_F(MenuPagesTest, EachSlotsRowSaysWhatItsFileHolds) {
    // Each case is written to the slot of its index, so case i is read from element 5 + 2i and its
    // line from 6 + 2i.
    const std::vector<SlotFileCase> cases = SlotFileCases();
    WriteSlotFiles(driver.folder, cases);
    Menu_ReplacePanel(gMenuWindows.loadGame);
    UiWindow* page = gMenuWindows.loadGame;
    for (size_t slot = 0; slot < cases.size(); ++slot) {
        const SlotFileCase& c = cases[slot];
        const int32_t name = 5 + 2 * static_cast<int32_t>(slot);
        EXPECT_EQ(Text(page, name), c.name) << c.what;
        EXPECT_EQ(Text(page, name + 1), c.line) << c.what;
        EXPECT_EQ(!(Ui_FindWindowElement(page, name)->flags & EF_DISABLED), c.canBeChosen) << c.what;
    }
}

// The page the refused slot was chosen on says so on the slot's line, within the line.
TEST_F(MenuPagesTest, ARefusedSaveSaysSoOnItsSlotsLine) {
    driver.folder.write("SavedGames/03.sav", SaveHead("Coupee", "une t\xEAte seule"));
    Menu_ReplacePanel(gMenuWindows.loadGame);
    UiWindow* page = gMenuWindows.loadGame;
    // Element 11 is slot 3's name (5 + 2 * 3). Choosing it first makes the refusal show on slot
    // 3's line, element 12.
    Send(page, 11, UIEV_ACTIVATED);
    Menu_LoadSlot(3, 10, 10);
    EXPECT_EQ(Text(page, 12), kGameNotLoadedText);
    const UiElement* line = Ui_FindWindowElement(page, 12);
    // The fitting check returns the text unchanged, which shows the whole text fits the line's
    // width without being cut.
    EXPECT_EQ(Logbook_FittingText(line, kGameNotLoadedText), kGameNotLoadedText) << "the whole line fits";
}
}  // namespace

namespace {
TEST(MenuWithoutFiles, TheScreenComesUpWithoutWindowsAndLeavesARunningCareer) {
    // A headless driver without the demo files, so the screen starts with no windows.
    HeadlessDriver driver;
    // End code 2 and a running campaign are set so the test can see the screen clear the campaign
    // flag and the exit routine set the code to 1.
    gCareerEndCode = 2;
    Flags_Set(FLAG_CAMPAIGN_RUNNING);
    Menu_ScreenInit();
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING)) << "Esc and F1-F4 must not open the logbook here";
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));
    EXPECT_EQ(gMainMenuPanel, nullptr);
    EXPECT_EQ(gActivePanel, nullptr);
    EXPECT_EQ(gMenuWindows.backdrop, nullptr);
    ASSERT_EQ(gScreenExit, Menu_ScreenExit);
    // The exit routine is run by hand. Then the screen routines are cleared and the end code and
    // no-save flag are restored for later tests.
    gScreenExit();
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    EXPECT_EQ(gCareerEndCode, 1);
    gCareerEndCode = 2;
    Flags_Clear(FLAG_NO_SAVE);
}
}  // namespace
