// The mission's land steps open the battle screen's mission box centred on the screen.
#include "battle/mission_message.h"

#include <gtest/gtest.h>

#include "battle/battle_handler.h"
#include "battle/battle_messages.h"
#include "battle/battle_windows.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
class MissionMessageTest : public GuiFixture {
protected:
    // gBattleWindows and gCampaign are globals, so both window slots are destroyed and nulled and
    // the completed-mission text is emptied; otherwise the next test would find them still set.
    ~MissionMessageTest() override {
        for (const BattleWindow slot : {BW_SCREEN, BW_MISSION_MESSAGE}) {
            Ui_DestroyWindow(gBattleWindows[slot]);
            gBattleWindows[slot] = nullptr;
        }
        gCampaign.mission.texts[TEXT_COMPLETED].clear();
    }

    // Width and height are the rect's inclusive span, so {10, 20, 309, 139} gives a 300 by 120
    // window. The window is then stored in its battle slot, and until that happens
    // Battle_OpenMissionMessage finds no box.
    static UiWindow* MakeWindow(ClipRect rect, UiHandler handler, BattleWindow slot) {
        WindowTemplate tmpl = MakeTemplate(0, rect, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
        tmpl.handler = handler;
        UiWindow* window = Ui_CreateWindow(&tmpl, &gBattleWindows[slot]);
        window->flags |= UIEV_OPENED | UIEV_RELEASED | UIEV_CLOSE_REQUEST;
        gBattleWindows[slot] = window;
        return window;
    }
};

TEST_F(MissionMessageTest, TheBoxOpensCentredAndHoldsTheViewUntilClosed) {
    Battle_OpenMissionMessage();  // no box on this screen: nothing to open
    UiWindow* root = MakeWindow({0, 0, 99, 99}, Battle_ScreenHandler, BW_SCREEN);
    UiWindow* box = MakeWindow({10, 20, 309, 139}, Battle_MissionMessageHandler, BW_MISSION_MESSAGE);
    UiElement* client = Ui_FindWindowElement(box, UIID_CLIENT);
    // Gives the client two children, ids 1 and 2, spanning rows 0 to 20 and 30 to 50.
    for (int32_t id = 1; id <= 2; ++id) {
        UiElement* element = Ui_NewChild(client);
        element->id = id;
        element->rect = {0, (id - 1) * 30, 280, (id - 1) * 30 + 20};
    }
    gCampaign.mission.texts[TEXT_COMPLETED] = "Le capitaine est avec nous.";

    // The width is read before opening. Opening must keep it at 300 and put the left edge at
    // (screen width - 300) / 2.
    const int32_t width = box->rect.right - box->rect.left + 1;
    Battle_OpenMissionMessage();
    ASSERT_TRUE(box->flags & WF_OPEN);
    EXPECT_EQ(box->rect.left, (Ui_ScreenWidth() - width) / 2);
    EXPECT_EQ(box->rect.right - box->rect.left + 1, width);
    // This is measured after opening. Because height + 8 equals the box's inclusive height, the
    // expected top is (screen height - full height) / 2. That is the same centring as the
    // horizontal one, whatever height opening gives the box.
    const int32_t height = box->rect.bottom - box->rect.top - 7;
    EXPECT_EQ(box->rect.top, (Ui_ScreenHeight() - height - 8) / 2);
    // While the box is open, the screen root has no handler. The close request closes the box and
    // restores Battle_ScreenHandler.
    EXPECT_EQ(root->handler, nullptr);
    Ui_SendEvent(box, nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(box->flags & WF_OPEN);
    EXPECT_EQ(root->handler, Battle_ScreenHandler);
}
}  // namespace
