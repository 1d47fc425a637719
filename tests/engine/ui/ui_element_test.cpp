/*
 * Tests the element tree: ids given to new children, how relative rects resolve to screen rects,
 * scrolled client coordinates, the choice of image slot, the limits of the text setters, and the
 * clean-up when an edited element, a sprite bank or a sprite entry goes away. The fixture creates
 * an unopened window at (100, 50)–(199, 149) with 92 x 92 content and finds its client element,
 * under which each test hangs children with Ui_NewChild.
 */
#include "engine/ui/ui_element.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_shared_files.h"
#include "engine/ui/ui_text_edit.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
class ElementTest : public GuiFixture {
protected:
    ElementTest() {
        WindowTemplate t = MakeTemplate(0, {100, 50, 199, 149}, 92, 92);
        window = Ui_CreateWindow(&t, nullptr);
        client = Ui_FindWindowElement(window, UIID_CLIENT);
    }
    UiWindow* window = nullptr;
    UiElement* client = nullptr;
};

// A new child takes its last sibling's id plus one: 0 to 3 for the first four, 3 again once child
// 3 is gone, and 4 after that, even though child 2 now holds 40.
TEST_F(ElementTest, ChildrenAreNumberedAfterTheirLastSibling) {
    UiElement* parent = Ui_NewChild(client);
    std::vector<UiElement*> children;
    for (int i = 0; i < 4; ++i) children.push_back(Ui_NewChild(parent));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(children[i]->id, i);
    Ui_DestroyElement(children[3]);
    EXPECT_EQ(Ui_NewChild(parent)->id, 3);
    children[2]->id = 40;
    EXPECT_EQ(Ui_NewChild(parent)->id, 4) << "the last sibling is the one just added";
    EXPECT_EQ(parent->childCount, 5);
    Ui_NewChild(parent)->id = INT32_MAX;
    // INT32_MAX + 1 wraps to INT32_MIN instead of being refused.
    EXPECT_EQ(Ui_NewChild(parent)->id, INT32_MIN) << "a layout's largest id wraps";
}

TEST_F(ElementTest, NegativeCoordinatesCountFromTheParentsFarEdge) {
    struct Case {
        ClipRect rect;
        ClipRect screen;
    };
    ClipRect parent{100, 50, 199, 149};
    // A negative coordinate n resolves to the parent's far edge plus n plus 1: right -1 gives 199,
    // left -18 gives 199 - 18 + 1 = 182, bottom -19 gives 149 - 19 + 1 = 131.
    for (Case c : {Case{{0, 0, -1, -1}, {100, 50, 199, 149}}, Case{{-18, 0, -1, -1}, {182, 50, 199, 149}},
                   Case{{4, 18, -19, -19}, {104, 68, 181, 131}}, Case{{10, -4, -11, -1}, {110, 146, 189, 149}}}) {
        ClipRect r = Ui_ResolveRect(c.rect, parent);
        EXPECT_EQ(r.left, c.screen.left);
        EXPECT_EQ(r.top, c.screen.top);
        EXPECT_EQ(r.right, c.screen.right);
        EXPECT_EQ(r.bottom, c.screen.bottom);
    }
}

TEST_F(ElementTest, ClientChildrenSeeTheScrolledContent) {
    UiElement* e = Ui_NewChild(client);
    e->rect = {10, 20, 29, 39};
    // The left and top of visible are the content's scroll offset, which is subtracted from every
    // client child's screen position.
    window->visible = {5, 7, 50, 50};
    ClipRect r;
    ASSERT_TRUE(Ui_ElementRect(e, &r));
    // Client area (4, 4) inside the window at (100, 50), scrolled by (5, 7).
    EXPECT_EQ(r.left, 100 + 4 - 5 + 10);
    EXPECT_EQ(r.top, 50 + 4 - 7 + 20);
    EXPECT_EQ(r.right, r.left + 19);
    EXPECT_TRUE(Ui_InClientArea(e));
    // The client element is not in its own client area; only its children are.
    EXPECT_FALSE(Ui_InClientArea(client));
    EXPECT_EQ(Ui_OwnerWindow(e), window);
}

TEST_F(ElementTest, StateFlagsChooseTheImageSlotInOrder) {
    UiElement* e = Ui_NewChild(client);
    struct Case {
        uint32_t flags;
        int slot;
    };
    // EF_STATE1 wins over EF_STATE2 and EF_DISABLED, EF_STATE2 wins over EF_DISABLED, EF_DISABLED
    // alone picks slot 3, and no flag picks slot 0.
    for (Case c : {Case{0, 0}, Case{EF_STATE1 | EF_DISABLED, 1}, Case{EF_STATE2 | EF_DISABLED, 2}, Case{EF_DISABLED, 3},
                   Case{EF_STATE1 | EF_STATE2, 1}}) {
        e->flags = c.flags;
        EXPECT_EQ(Ui_CurrentSlot(e), c.slot) << c.flags;
    }
}

TEST_F(ElementTest, TextSettersRefuseWhatDoesNotFit) {
    UiElement* e = Ui_NewChild(client);
    e->id = 7;
    // Inline text holds 63 characters; 64 is refused and the old text is kept.
    std::string fits(63, 'a');
    std::string tooLong(64, 'b');
    EXPECT_EQ(Ui_SetElementText(e, fits.c_str(), false), 0);
    EXPECT_EQ(Ui_SetElementText(e, tooLong.c_str(), false), UI_TEXT_TOO_LONG);
    EXPECT_EQ(Ui_ElementText(e), fits) << "unchanged";
    // Heap text needs EF_HEAP_TEXT and then a buffer from Ui_AllocHeapText; a 32-byte buffer takes
    // 31 characters and refuses 32.
    EXPECT_EQ(Ui_SetElementText(e, "x", true), UI_TEXT_NOT_HEAP);
    e->flags |= EF_HEAP_TEXT;
    EXPECT_EQ(Ui_SetElementText(e, "x", true), UI_TEXT_NO_BUFFER);
    Ui_AllocHeapText(e, 32);
    EXPECT_EQ(Ui_SetElementText(e, std::string(31, 'c').c_str(), true), 0);
    EXPECT_EQ(Ui_SetElementText(e, std::string(32, 'd').c_str(), true), UI_TEXT_TOO_LONG);
    EXPECT_EQ(Ui_ElementText(e), std::string(31, 'c'));
    // The by-id setter reports a null window and an unknown id separately; null heap text leaves
    // the element's text empty.
    EXPECT_EQ(Ui_SetElementTextById(nullptr, 7, "x", false), UI_TEXT_NO_WINDOW);
    EXPECT_EQ(Ui_SetElementTextById(window, 99, "x", false), UI_TEXT_NO_ELEMENT);
    EXPECT_EQ(Ui_SetElementTextById(window, 7, nullptr, true), 0);
    EXPECT_EQ(Ui_ElementText(e), "");
}

TEST_F(ElementTest, DestroyingAnEditedElementOrItsParentEndsTheEdit) {
    UiElement* parent = Ui_NewChild(client);
    UiElement* field = Ui_NewChild(parent);
    Input_BeginTextEdit(field, 63);
    ASSERT_EQ(gDisplay->textEdit.element, field);
    // Destroying the parent ends the edit on its child, clearing both the edited element and the
    // buffer.
    Ui_DestroyElement(parent);
    EXPECT_EQ(gDisplay->textEdit.element, nullptr);
    EXPECT_EQ(gDisplay->textEdit.buffer, nullptr);
}

TEST_F(ElementTest, NewGuiBankTakesOverTheSameEntriesAndFrames) {
    UiElement* e = Ui_NewChild(client);
    SpriteBank* old = gDisplay->guiBank;
    Ui_SetImageKinds(e, IMG_SPRITE);
    Ui_SetSprite(e, {old, 0, 3});
    // Loading a new GUI bank repoints existing references to it with their entry and frame kept,
    // both in added elements and in the window's own title gadget.
    ASSERT_TRUE(Ui_SetSpriteBank(kGuiBankPath));
    EXPECT_NE(gDisplay->guiBank, old);
    EXPECT_EQ(e->images[2].sprite.bank, gDisplay->guiBank);
    EXPECT_EQ(e->images[2].sprite.entry, 0);
    EXPECT_EQ(e->images[2].sprite.frame, 3);
    EXPECT_EQ(Ui_FindWindowElement(window, UIID_TITLE)->images[0].sprite.bank, gDisplay->guiBank);
}

TEST_F(ElementTest, ReleasingAnEntryThatAnOpenWindowShowsLeavesNoDanglingFrame) {
    SpriteBank* bank = LoadSolidBank({{10, 10}});
    UiElement* e = Ui_NewChild(client);
    e->rect = {0, 0, 9, 9};
    Ui_SetImageKinds(e, IMG_SPRITE);
    Ui_SetSprite(e, {bank, 0, 0});
    Ui_OpenWindow(window, PLACE_UNCHANGED);
    // The entry is released while the open window still shows it; the element's pixel (8, 8) is
    // screen (104 + 8, 54 + 8), checked after the next draw.
    Sprite_ReleaseEntry(&bank->entries[0]);
    Gfx_ClearSurface(gBackBuffer, 0);
    EXPECT_TRUE(Ui_DrawAllWindows());
    EXPECT_EQ(BackPixel(112, 62), 100) << "the frame is looked up again when drawn";
    // The window is destroyed before its bank is freed.
    Ui_DestroyWindow(window);
    Sprite_FreeBank(bank);
}
}  // namespace
