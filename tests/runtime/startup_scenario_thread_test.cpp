// The program over the demo folder, with the real main loop, threads and a fake clock: the loading
// picture during start-up, the menu, keys through the window procedure, and the close.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "battle/battle_screen.h"
#include "engine/core/locks.h"
#include "engine/files/bmp.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text_edit.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "game/game_keys.h"
#include "game/startup.h"
#include "runtime/loading_screen.h"
#include "runtime/pause_window.h"
#include "runtime/screen_fade.h"
#include "runtime/world_object.h"
#include "ships/combat_gunnery.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_data.h"
#include "tools/demo_startup.h"

namespace {
// A copy of one presented frame together with the palette the fade under way was heading for at
// that moment.
struct Presented {
    Surface frame;
    Palette target;  // where the fade under way goes
};

// Every fire-guns call lands here as the ship and its mask, so the test can check who fired and
// how.
std::vector<std::pair<WorldObject*, int32_t>> sShots;
bool RecordShot(WorldObject* ship, WorldObject*, int32_t mask, int32_t, int32_t) {
    sShots.emplace_back(ship, mask);
    return true;
}
int sKeysTaken = 0;
// Counts key events that reach the test window; any other event is ignored.
int TakeKeys(UiEvent* event) {
    if (event->code == UIEV_KEY) ++sKeysTaken;
    return 0;
}

class StartupScenarioTest : public ::testing::Test {
protected:
    StartupScenarioTest() {
        Game_InstallHooks();
        EXPECT_TRUE(DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteGuiFiles() &&
                    DemoStartup_WriteFiles());
        // Frames shown while the loading picture fades in, before the menu's fade-out begins.
        driver.backend.onPresent = [this](uint64_t, const Surface& front, const Palette&) {
            // Frames taken while input is suspended, no fade-out is running and the menu is not
            // yet the screen are the loading picture's frames.
            if (Flags_Any(FLAG_INPUT_SUSPENDED) && !Flags_Any(FLAG_FADING_OUT) && gScreenId != SCREEN_STARTUP)
                loading.push_back({front, gFadeTarget});
        };
    }
    ~StartupScenarioTest() override {
        gGameKeyActions = Keys_DefaultActions();
        driver.backend.onPresent = nullptr;
    }

    // Down and up are both scripted for the frame count already presented, then two frames run so
    // both messages pass through the window procedure before the caller checks anything.
    void Key(uint32_t key) {
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyDown, key, 0});
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyUp, key, 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }
    // One Char message per byte; the cast to uint8_t keeps bytes above 0x7F from turning into
    // negative codes.
    void Type(const std::string& text) {
        for (char c : text)
            driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::Char, static_cast<uint8_t>(c), 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }

    HeadlessDriver driver;
    std::vector<Presented> loading;
};
}  // namespace

TEST_F(StartupScenarioTest, TheLoadingPictureThenTheMenuThenKeysThenTheClose) {
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(loading.empty()) << "a frame was presented during start-up";
    // The last loading frame is the one furthest into the fade-in.
    const Presented& shown = loading.back();
    Palette picturePalette = DemoStartup_LoadingPalette(LOADING_DEFAULT);
    // The fade's target must be the loading picture's own palette, compared on red and blue.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(shown.target[i].red, picturePalette[i].red) << i;
        EXPECT_EQ(shown.target[i].blue, picturePalette[i].blue) << i;
    }
    // "def.bmp" whole but for "Chargement..." in the big font from y 520: every pixel of its glyphs.
    std::set<int32_t> textColumns;
    int32_t textPixels = 0;
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) {
            uint8_t pixel = shown.frame.memory[static_cast<size_t>(y * shown.frame.pitch + x)];
            // The band runs from y 520 for one big-glyph height; only there may a glyph-coloured
            // pixel count as text, and every other pixel must match the picture exactly.
            bool inBand = y >= 520 && y < 520 + kDemoBigGlyphHeight;
            if (inBand && pixel == kDemoGlyphColour) {
                textColumns.insert(x);
                ++textPixels;
                continue;
            }
            ASSERT_EQ(pixel, DemoStartup_LoadingPixel(LOADING_DEFAULT, x, y)) << x << "," << y;
        }
    }
    int32_t inked = 0;
    for (char c : std::string_view(kLoadingWord))
        for (int32_t y = 0; y < kDemoFontHeight; ++y)
            for (int32_t x = 0; x < kDemoFontWidth; ++x) inked += DemoFont_Pixel(static_cast<uint8_t>(c), x, y);
    // Each font pixel is drawn as a scale-by-scale block, so the text pixel count must equal the
    // word's inked font pixels times the scale squared.
    ASSERT_EQ(textPixels, inked * kDemoBigGlyphScale * kDemoBigGlyphScale);
    int32_t left = *textColumns.begin();
    int32_t right = *textColumns.rbegin();
    // Centred on 400 means left + right + 1 = 800 (for example 300..499); the word may be off by
    // up to one big-glyph width.
    EXPECT_LE(std::abs(left + right + 1 - 800), kDemoBigGlyphWidth) << "centred on 400: " << left << ".." << right;

    // The menu seam ran: the mouse is heard and the game palette is faded in.
    ASSERT_FALSE(driver.RunFrames(3));
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_FALSE(Flags_Any(FLAG_INPUT_SUSPENDED));
    Palette game = DemoData_Palette();
    EXPECT_EQ(gCurrentPalette[100].red, game[100].red);
    EXPECT_EQ(gCurrentPalette[255].red, 255);

    // P pauses and resumes through the window procedure.
    Key(VKEY_P);
    EXPECT_TRUE(Flags_Any(FLAG_PAUSED));
    ASSERT_NE(gPauseWindow, nullptr);
    EXPECT_TRUE(gPauseWindow->flags & WF_OPEN);
    Key(VKEY_P);
    EXPECT_FALSE(Flags_Any(FLAG_PAUSED));
    EXPECT_FALSE(gPauseWindow->flags & WF_OPEN);

    // A window that takes keys keeps them from the game keys; text typed into a field holds its bytes.
    WindowTemplate t;
    // The rectangle is inclusive, 100..299 by 100..199, which matches the 200 by 100 content size.
    t.rect = {100, 100, 299, 199};
    t.contentWidth = 200;
    t.contentHeight = 100;
    t.handler = TakeKeys;
    UiWindow* window = nullptr;
    {
        // The input thread hit-tests the windows under the GUI lock.
        LockGuard ui(gUiLock);
        window = Ui_CreateWindow(&t, nullptr);
        window->flags |= UIEV_KEY;
        Ui_OpenWindow(window, PLACE_UNCHANGED);
    }
    // With the window taking keys, P reaches TakeKeys once and never reaches the pause key.
    Key(VKEY_P);
    EXPECT_EQ(sKeysTaken, 1);
    EXPECT_FALSE(Flags_Any(FLAG_PAUSED));
    UiElement* field = nullptr;
    {
        LockGuard ui(gUiLock);
        field = Ui_NewChild(Ui_FindWindowElement(window, UIID_CLIENT));
        // The new child of the client area becomes the edit field, limited to 63 bytes.
        Input_BeginTextEdit(field, 63);
    }
    // The byte above 0x7F checks that typed text keeps its bytes as they came.
    Type("Capitaine \xC9tienne");
    EXPECT_STREQ(field->name, "Capitaine \xC9tienne");
    // Return ends the edit, after which the display holds no text buffer.
    Key(VKEY_RETURN);
    EXPECT_EQ(gDisplay->textEdit.buffer, nullptr);
    {
        LockGuard ui(gUiLock);
        Ui_DestroyWindow(window);
    }

    // In battle, Enter fires the focus ship's guns.
    gGameKeyActions.fireGuns = RecordShot;
    gNextScreenInit = Battle_ScreenInit;
    ASSERT_FALSE(driver.RunFrames(3));
    ASSERT_EQ(gScreenId.load(), SCREEN_BATTLE);
    ShipObject* ship = Ship_Create(2, 1);
    ASSERT_NE(ship, nullptr);
    // The ship must be on the player's side, be the focus object, and the follow-focus flag must
    // be on for Enter to fire its guns.
    ship->header.side = kSidePlayer;
    gFocusObject = &ship->header;
    Flags_Set(FLAG_FOLLOW_FOCUS);
    Key(VKEY_RETURN);
    ASSERT_EQ(sShots.size(), 1u);
    EXPECT_EQ(sShots[0].first, &ship->header);
    EXPECT_EQ(sShots[0].second, kFireAtWill);
    gFocusObject = nullptr;

    std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(gDisplay, nullptr) << "threads joined and the display closed";
}

TEST_F(StartupScenarioTest, HostileLoadingFilesDrawWhatTheyCan) {
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> picture = DemoStartup_LoadingPicture(LOADING_DEFAULT);
    // The first 2000 bytes of a whole picture: a cut file.
    std::vector<uint8_t> cut(picture.begin(), picture.begin() + 2000);
    std::vector<uint8_t> oneFontBank = DemoStartup_FontBank();
    // All five broken files are written before start-up; with them start-up must still reach the
    // menu with input heard.
    const Case cases[] = {
        {"gfx/ld/def.bmp", cut},
        {"gfx/ld/small.spa", {}},
        {"gfx/ld/small.spa", std::vector<uint8_t>(17, 3)},
        {"gfx/ld/small.spa", std::vector<uint8_t>(kDemoGlyphCount * kDemoSmallGlyphHeight * 2 + 2, 3)},
        {"gfx/ld/fonts.spb", std::vector<uint8_t>(oneFontBank.begin(), oneFontBank.begin() + 40)},
    };
    for (const Case& c : cases) driver.folder.write(c.path, c.bytes);
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(driver.RunFrames(3));
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_FALSE(Flags_Any(FLAG_INPUT_SUSPENDED));

    // A 1-bit picture is refused; one larger than the screen is cut to it.
    std::vector<uint8_t> bits(static_cast<size_t>(4 * 600), 0x55);
    PaletteEntry two[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::vector<uint8_t> big(static_cast<size_t>(1000 * 700), 77);
    // One refused file and one that is too big: after each show and fade-out, input must no longer
    // be suspended.
    for (const std::vector<uint8_t>& file : {Bmp_Write({32, 600, 1}, two, bits), Bmp_Write({1000, 700}, two, big)}) {
        driver.folder.write("gfx/ld/def.bmp", file);
        Screen_ShowLoading();
        Screen_FadeOutAndClear();
        EXPECT_FALSE(Flags_Any(FLAG_INPUT_SUSPENDED));
    }

    // A font bank of one entry has no big font: the picture shows without its word.
    SpriteEntryImage small;
    small.name = "small";
    std::vector<uint8_t> glyph(6 * 8, kDemoGlyphColour);
    // A single 6-by-8 glyph named "small": the bank has no second entry to serve as the big font.
    small.rleFrames.push_back({6, 8, Sprite_EncodeRle(glyph, 6, 8, 0)});
    driver.folder.write("gfx/ld/fonts.spb", Sprite_WriteBank01(std::span(&small, 1)));
    driver.folder.write("gfx/ld/def.bmp", picture);
    Screen_ShowLoading();
    {
        // The display lock is held while the primary surface is read.
        LockGuard lock(gDisplayLock);
        // Row 528 lies in the band where the word begins at 520; with no big font, every pixel of
        // it must be the picture's own.
        for (int32_t x = 0; x < 800; ++x)
            ASSERT_EQ(gPrimarySurface->memory[static_cast<size_t>(528 * gPrimarySurface->pitch + x)],
                      DemoStartup_LoadingPixel(LOADING_DEFAULT, x, 528))
                << x;
    }
    Screen_FadeOutAndClear();
    std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
}
