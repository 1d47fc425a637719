// The battle screen's one-button message boxes and its mission box, on windows built here with a
// font of solid 3 x 10 glyphs.
#include "battle/battle_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/battle_dialogs.h"
#include "battle/battle_handler.h"
#include "battle/battle_windows.h"
#include "engine/core/text.h"
#include "engine/gfx/font.h"
#include "engine/ui/ui_element.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
constexpr int32_t kLineHeight = 10;

class BattleMessagesTest : public GuiFixture {
protected:
    BattleMessagesTest() {
        glyphs_ = LoadSolidBank(std::vector<std::pair<int32_t, int32_t>>(94, {3, kLineHeight}));
        fonts_[0].glyphs = &glyphs_->entries[0];
        gDisplay->fontTable = fonts_.data();
        gBattleScreenBank = glyphs_;
    }
    ~BattleMessagesTest() override {
        gDisplay->fontTable = nullptr;
        gBattleScreenBank = nullptr;
        gBattleWindows[BW_SCREEN] = nullptr;
        gCampaign.mission.texts[TEXT_COMPLETED].clear();
        gSceneMode = 0;
    }

    // A box whose elements 1 to 4 stand in a row, 20 pixels wide but the text element textId.
    UiWindow* Box(UiHandler handler, int32_t textWidth, int32_t textId = 2) {
        WindowTemplate tmpl = MakeTemplate(0, {200, 200, 599, 299}, 400, 100);
        tmpl.handler = handler;
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        std::array<int32_t, 4> widths{20, 20, 20, 20};
        widths[static_cast<size_t>(textId - 1)] = textWidth;
        int32_t left = 0;
        for (int32_t id = 1; id <= 4; ++id) {
            UiElement* element = Ui_NewChild(client);
            element->id = id;
            element->rect = {left, 0, left + widths[static_cast<size_t>(id - 1)] - 1, 20};
            left += widths[static_cast<size_t>(id - 1)];
        }
        Ui_OpenWindow(window, PLACE_UNCHANGED);
        return window;
    }

    static int Send(UiWindow* window, int32_t code, int32_t id = 0) {
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = id ? Ui_FindWindowElement(window, id) : nullptr;
        return window->handler(&event);
    }
    static std::string Text(UiWindow* window, int32_t id) {
        return std::string(Ui_ElementText(Ui_FindWindowElement(window, id)));
    }
    static bool IsOpen(const UiWindow* window) { return window->flags & WF_OPEN; }
    static int32_t Height(const UiWindow* window) { return window->rect.bottom - window->rect.top - 7; }
    static int32_t CentredTop(int32_t height) { return (Ui_ScreenHeight() - height - 8) / 2; }

    std::array<FontEntry, kFontCount> fonts_{};
    SpriteBank* glyphs_ = nullptr;
};

// Each box shows its picture of entry 29 and its text, hides element 3, writes "OK" on element 4
// and stops the battle; only "OK" runs it again and closes the box.
TEST_F(BattleMessagesTest, EachMessageShowsItsPictureAndTextAndOkResumesAndCloses) {
    struct Case {
        UiHandler handler;
        uint16_t frame;
        const char* text;
    };
    for (const Case c :
         {Case{Battle_NoSailorsMessageHandler, 3, "Vous n'avez pas assez de marins pour réquisitionner ce navire."},
          Case{Battle_NoOfficerMessageHandler, 6, "Vous n'avez pas d'officier pour commander ce vaisseau."},
          Case{Battle_FleetFullMessageHandler, 9, "Vous ne pouvez plus ajouter de navires à votre flotte."}}) {
        UiWindow* window = Box(c.handler, 360);
        gSceneMode = 3;
        EXPECT_EQ(Send(window, UIEV_OPENED), 1) << c.frame;
        const SpriteRef picture = Ui_FindWindowElement(window, 1)->images[0].sprite;
        EXPECT_EQ(picture.bank, glyphs_) << c.frame;
        EXPECT_EQ(picture.entry, 29) << c.frame;
        EXPECT_EQ(picture.frame, c.frame);
        EXPECT_EQ(Text(window, 2), Text_ToCp1252(c.text));
        EXPECT_TRUE(Ui_FindWindowElement(window, 3)->flags & EF_HIDDEN) << c.frame;
        EXPECT_EQ(Text(window, 4), "OK");
        EXPECT_EQ(gSceneMode, 0) << c.frame;
        EXPECT_EQ(Send(window, UIEV_RELEASED, 1), 0) << c.frame;
        EXPECT_TRUE(IsOpen(window)) << c.frame;
        EXPECT_EQ(Send(window, UIEV_RELEASED, 4), 1) << c.frame;
        EXPECT_FALSE(IsOpen(window)) << c.frame;
        EXPECT_EQ(gSceneMode, 3) << c.frame;
        Ui_DestroyWindow(window);
    }
}

// A text on one line keeps the least height; a wrapped one makes the box its height + 42. Either
// way the box is centred on the screen.
TEST_F(BattleMessagesTest, TheBoxIsAsHighAsItsWrappedTextAtLeast93) {
    for (const int32_t width : {360, 40}) {
        UiWindow* window = Box(Battle_NoOfficerMessageHandler, width);
        Send(window, UIEV_OPENED);
        const int32_t text = Ui_ElementTextHeight(Ui_FindWindowElement(window, 2));
        const int32_t expected = width == 360 ? 93 : text + 42;
        EXPECT_EQ(text > kLineHeight, width == 40) << "the narrow box wraps";
        EXPECT_GT(expected, 92);
        EXPECT_EQ(Height(window), expected) << width;
        EXPECT_EQ(window->rect.top, CentredTop(expected)) << width;
        EXPECT_EQ(window->height, expected + 8) << width;
        Ui_DestroyWindow(window);
    }
}

// The mission box holds back the battle view's handler, shows the completion text at its height
// + 60, and its "OK" closes it through a close request that hands the handler back.
TEST_F(BattleMessagesTest, TheMissionBoxHoldsTheViewsHandlerUntilOk) {
    WindowTemplate tmpl = MakeTemplate(0, {0, 0, 99, 99}, 100, 100);
    tmpl.handler = Battle_ScreenHandler;
    UiWindow* root = Ui_CreateWindow(&tmpl, nullptr);
    gBattleWindows[BW_SCREEN] = root;
    gCampaign.mission.texts[TEXT_COMPLETED] = "Le\ncapitaine\nest\navec\nnous\n!\nBravo\nmatelots";
    UiWindow* window = Box(Battle_MissionMessageHandler, 360, 1);
    EXPECT_EQ(Send(window, UIEV_OPENED), 1);
    EXPECT_EQ(root->handler, nullptr);
    EXPECT_EQ(Text(window, 1), gCampaign.mission.texts[TEXT_COMPLETED]);
    EXPECT_EQ(Text(window, 2), "OK");
    EXPECT_EQ(Height(window), 8 * kLineHeight + 60);
    EXPECT_EQ(window->rect.top, CentredTop(8 * kLineHeight + 60));
    EXPECT_EQ(Send(window, UIEV_RELEASED, 1), 0);
    EXPECT_TRUE(IsOpen(window));
    EXPECT_EQ(Send(window, UIEV_RELEASED, 2), 1);
    EXPECT_FALSE(IsOpen(window));
    EXPECT_EQ(root->handler, Battle_ScreenHandler);
    Ui_DestroyWindow(window);
    Ui_DestroyWindow(root);
}
}  // namespace
