/*
 * Tests the battle-screen message ticker and the pause window. The fixture builds an 800 by 600
 * root window whose client area holds a strip element with id kTickerStripId, sets the battle
 * screen, and clears the ticker on teardown. Screen_TickerAdd refuses messages unless that strip
 * exists on the battle screen. Messages form a linked list headed by gMessageTicker and counted in
 * gMessageTickerCount. Each message can hold a reference to a world object, which resolves to null
 * once the object is destroyed.
 */
#include "runtime/message_ticker.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "runtime/pause_window.h"
#include "runtime/world_object.h"
#include "tests/support/gui_fixture.h"

namespace {
class TickerTest : public GuiFixture {
protected:
    TickerTest() {
        WindowTemplate t;
        t.rect = {0, 0, 799, 599};
        t.contentWidth = 800;
        t.contentHeight = 600;
        // The new window becomes gScreenRootWindow, which is where the strip must be found for
        // messages to be queued.
        root = Ui_CreateWindow(&t, &gScreenRootWindow);
        gScreenRootWindow = root;
        UiElement* strip = Ui_NewChild(Ui_FindWindowElement(root, UIID_CLIENT));
        strip->id = kTickerStripId;
        // The strip spans x 100 to 599, so a new message starts at x 600, just past its right end.
        strip->rect = {100, 500, 599, 519};
        EXPECT_TRUE(Ui_ElementRectById(root, kTickerStripId, &stripRect));
        gScreenId = SCREEN_BATTLE;
    }
    ~TickerTest() override {
        // Empties the ticker so entries do not carry over into the next test.
        Screen_TickerClear();
        gScreenRootWindow = nullptr;
    }

    UiWindow* root = nullptr;
    ClipRect stripRect;
};
}  // namespace

TEST(TickerLayout, TheSavedRecordIs280BytesWithItsFieldsInPlace) {
    EXPECT_EQ(kMessageTickerEntryLayout.size, 280u);
    EXPECT_TRUE(Layout_CoversRecord(kMessageTickerEntryLayout));
    // Text occupies offsets 4 to 259, which is 256 bytes. A 300-character message therefore keeps
    // 255 characters plus its terminator.
    const uint32_t offsets[] = {0, 4, 260, 264, 268, 272, 276};
    ASSERT_EQ(kMessageTickerEntryLayout.fields.size(), std::size(offsets));
    for (size_t i = 0; i < std::size(offsets); ++i) EXPECT_EQ(kMessageTickerEntryLayout.fields[i].offset, offsets[i]);
}

TEST_F(TickerTest, MessagesEnterAtTheStripsRightEndInArrivalOrder) {
    MessageTickerEntry* first = Screen_TickerAdd("100 % de pertes", nullptr);
    ASSERT_NE(first, nullptr);
    MessageTickerEntry* second = Screen_TickerAdd(std::string(300, 'x'), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->text, "100 % de pertes") << "the text is kept verbatim";
    EXPECT_EQ(std::string(second->text), std::string(255, 'x'));
    EXPECT_EQ(first->x, stripRect.right + 1);
    EXPECT_EQ(gMessageTicker, first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(gMessageTickerCount, 2);
}

TEST_F(TickerTest, NothingIsQueuedOffTheBattleScreenOrWithoutTheStrip) {
    gScreenId = SCREEN_SAILING;
    EXPECT_EQ(Screen_TickerAdd("a", nullptr), nullptr);
    gScreenId = SCREEN_BATTLE;
    // Removing the strip element, and later the root window, each make Screen_TickerAdd return
    // null.
    Ui_DestroyChildById(root, Ui_FindWindowElement(root, UIID_CLIENT), kTickerStripId);
    EXPECT_EQ(Screen_TickerAdd("a", nullptr), nullptr);
    gScreenRootWindow = nullptr;
    EXPECT_EQ(Screen_TickerAdd("a", nullptr), nullptr);
    EXPECT_EQ(gMessageTicker, nullptr);
    EXPECT_EQ(gMessageTickerCount, 0);
}

TEST_F(TickerTest, FindRemoveAndClear) {
    MessageTickerEntry* a = Screen_TickerAdd("a", nullptr);
    MessageTickerEntry* b = Screen_TickerAdd("b", nullptr);
    MessageTickerEntry* c = Screen_TickerAdd("c", nullptr);
    // a covers x 10 to 30 inclusive (x + width), b covers 40 to 45 and c covers 42 to 47. At 43
    // both b and c match, and the one earlier in the list is returned.
    a->x = 10;
    a->width = 20;
    b->x = 40;
    b->width = 5;
    c->x = 42;
    c->width = 5;
    EXPECT_EQ(Screen_TickerFindAt(10), a);
    EXPECT_EQ(Screen_TickerFindAt(30), a);
    EXPECT_EQ(Screen_TickerFindAt(31), nullptr);
    EXPECT_EQ(Screen_TickerFindAt(43), b) << "the first message spanning x wins";
    Screen_TickerRemove(b);
    EXPECT_EQ(a->next, c) << "the others keep their place";
    EXPECT_EQ(Screen_TickerFindAt(43), c);
    EXPECT_EQ(gMessageTickerCount, 2);
    Screen_TickerClear();
    EXPECT_EQ(gMessageTicker, nullptr);
    EXPECT_EQ(gMessageTickerCount, 0);
}

TEST_F(TickerTest, AMessageWhoseObjectDiesStaysWithoutIt) {
    // Starts from an empty object pool so the new building is the only live object.
    Obj_DestroyAll();
    WorldObject* object = Obj_Create(OBJ_BUILDING);
    ASSERT_NE(object, nullptr);
    MessageTickerEntry* m = Screen_TickerAdd("Le fort est en feu", object);
    EXPECT_EQ(Obj_Resolve(m->object), object);
    Obj_Destroy(object);
    // The reference no longer resolves, but the message stays queued.
    EXPECT_EQ(Obj_Resolve(m->object), nullptr);
    EXPECT_EQ(gMessageTicker, m);
    Obj_DestroyAll();
}

TEST_F(GuiFixture, PausingTwiceReusesOneWindow) {
    // The first pause returns false and creates gPauseWindow, open, with its client element
    // holding the pause text centred on both axes.
    EXPECT_FALSE(Screen_Pause());
    UiWindow* window = gPauseWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags & WF_OPEN);
    UiElement* text = Ui_FindWindowElement(window, UIID_CLIENT);
    EXPECT_STREQ(text->name, "Jeu en pause");
    EXPECT_EQ(text->flags & (EF_CENTRE_X | EF_CENTRE_Y), EF_CENTRE_X | EF_CENTRE_Y);
    // The text is centred in the content, which fills the whole client area: none of it is cut.
    EXPECT_EQ(window->contentWidth, window->width - (text->rect.left - text->rect.right));
    EXPECT_EQ(window->contentHeight, window->height - (text->rect.top - text->rect.bottom));
    Screen_Unpause();
    EXPECT_FALSE(window->flags & WF_OPEN);
    // Pausing again reopens the same window without raising gUiWindowCount.
    int32_t windows = gUiWindowCount;
    Screen_Pause();
    EXPECT_EQ(gPauseWindow, window);
    EXPECT_EQ(gUiWindowCount, windows);
    EXPECT_TRUE(window->flags & WF_OPEN);
    Screen_Unpause();
    // Destroying the window also clears gPauseWindow.
    Ui_DestroyWindow(window);
    EXPECT_EQ(gPauseWindow, nullptr);
}
