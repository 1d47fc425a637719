/*
 * Checks what drawing and hit-testing do with elements, by drawing every window into the back
 * buffer and reading its pixels back. The fixture opens a full-screen backdrop window whose client
 * area is the whole screen, so element rects are screen pixels. Add hangs a child with a rect,
 * flags and image kind under a parent, and Span scans one row for a colour. Tests that install a
 * font table or start a text edit undo it at the end, because gDisplay, the edit state and the
 * step counter are globals shared with later tests.
 */
#include "engine/ui/ui_draw.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_text_edit.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// A full-screen backdrop: its client area is the screen, so element rects are screen pixels.
class DrawTest : public GuiFixture {
protected:
    DrawTest() {
        // Two solid entries, 10 x 10 and 16 x 16; the tests read entry 0 frame 0 as colour 100,
        // frame 1 as 101, and entry 1's picture as 200.
        bank = LoadSolidBank({{10, 10}, {16, 16}}, 64, 64);
        // The rect reaches 4 pixels past each screen edge, so with the client area 4 pixels in, it
        // starts at (0, 0) and its 800 x 600 content fills the screen.
        WindowTemplate t = MakeTemplate(WF_BACKDROP, {-4, -4, 803, 603}, 800, 600);
        window = Ui_CreateWindow(&t, nullptr);
        client = Ui_FindWindowElement(window, UIID_CLIENT);
        Ui_OpenWindow(window, PLACE_UNCHANGED);
        Gfx_ClearSurface(gBackBuffer, 0);
    }
    UiElement* Add(UiElement* parent, ClipRect rect, uint32_t flags, uint8_t kind, SpriteRef image = {}) {
        UiElement* e = Ui_NewChild(parent);
        e->rect = rect;
        e->flags = flags;
        Ui_SetImageKinds(e, kind);
        Ui_SetSprite(e, image);
        return e;
    }
    // The columns of row y that hold `colour`, as [first, last]; {-1, -1} when none.
    static std::pair<int32_t, int32_t> Span(int32_t y, uint8_t colour) {
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < 800; ++x) {
            if (BackPixel(x, y) != colour) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
    SpriteBank* bank = nullptr;
    UiWindow* window = nullptr;
    UiElement* client = nullptr;
};

TEST_F(DrawTest, AlignmentPlacesTheImageInsideItsElement) {
    // Each case gives alignment flags, the columns colour 100 fills on firstRow, and that row. In
    // the 21 x 20 element at (100, 100), centring gives (21 - 10) / 2 = 5, so columns 105 to 114;
    // right alignment gives 120 - 9 = 111; vertical centring gives row 105 and bottom alignment
    // 119 - 9 = 110.
    struct Case {
        uint32_t flags;
        std::pair<int32_t, int32_t> columns;
        int32_t firstRow;
    };
    // A 10 x 10 frame in a 21 x 20 element at (100, 100).
    for (Case c : {Case{0, {100, 109}, 100}, Case{EF_CENTRE_X, {105, 114}, 100}, Case{EF_RIGHT, {111, 120}, 100},
                   Case{EF_CENTRE_Y, {100, 109}, 105}, Case{EF_BOTTOM, {100, 109}, 110}}) {
        Gfx_ClearSurface(gBackBuffer, 0);
        UiElement* e = Add(client, {100, 100, 120, 119}, c.flags, IMG_SPRITE, {bank, 0, 0});
        Ui_DrawAllWindows();
        EXPECT_EQ(Span(c.firstRow, 100), c.columns) << c.flags;
        // The row above stays clear, so the image begins exactly on firstRow.
        EXPECT_EQ(BackPixel(c.columns.first, c.firstRow - 1), 0) << c.flags;
        // Each case's element is destroyed so that the next case draws alone.
        Ui_DestroyElement(e);
    }
}

TEST_F(DrawTest, TiledSpriteCoversItsElementExactly) {
    // Tiling with right alignment still fills exactly the 40 x 20 rect: every row from 100 to 119
    // spans columns 200 to 239 in frame 1's colour, and rows 99 and 120 hold none.
    Add(client, {200, 100, 239, 119}, EF_TILE | EF_RIGHT, IMG_SPRITE, {bank, 0, 1});
    Ui_DrawAllWindows();
    for (int32_t y : {100, 115, 119}) EXPECT_EQ(Span(y, 101), std::make_pair(200, 239)) << y;
    EXPECT_EQ(Span(120, 101).first, -1);
    EXPECT_EQ(Span(99, 101).first, -1);
}

TEST_F(DrawTest, AnElementOutsideTheClipDrawsNeitherItselfNorItsChildren) {
    UiElement* off = Add(client, {-50, -50, -10, -10}, 0, IMG_NONE);
    // Moved to x = 900, past the screen's last column 799, so the parent lies wholly outside the
    // clip.
    off->rect = {900, 10, 950, 60};
    UiElement* child = Add(off, {0, 0, 9, 9}, 0, IMG_COLOUR);
    Ui_SetColour(child, 9);
    child->rect = {-960, 0, -951, 9};  // would land at x = 0..9 against its parent's right edge
    Ui_DrawAllWindows();
    // Colour 9 is absent from row 15, so the child is skipped along with its parent.
    EXPECT_EQ(Span(15, 9).first, -1);
}

TEST_F(DrawTest, ListScrolledByThirtyShowsAndHitsTheRowAtOffsetThirtyAtItsTop) {
    // A 90-pixel-tall list holding five 30-pixel rows, 150 pixels of content, in colours 60 to 64.
    UiElement* list = Add(client, {300, 300, 399, 389}, 0, IMG_NONE);
    Ui_MakeList(list);
    std::vector<UiElement*> rows;
    for (int i = 0; i < 5; ++i) {
        UiElement* row = Ui_AddListRow(list, nullptr, 30, 0);
        Ui_SetImageKinds(row, IMG_COLOUR);
        Ui_SetColour(row, static_cast<uint32_t>(60 + i));
        rows.push_back(row);
    }
    UiElement* bar = Ui_ListBar(list->firstChild);
    // Scrolling by 30 makes the first visible offset 30, which is where row 1 starts.
    Ui_ScrollBy(window, bar, true, true, 30);
    EXPECT_EQ(bar->control[SCROLL_FIRST], 30);
    Ui_DrawAllWindows();
    EXPECT_EQ(BackPixel(310, 300), 61) << "the second row is at the top";
    EXPECT_EQ(BackPixel(310, 299), 0);
    // With exact testing the row under the point answers; without it the list itself answers for
    // its rows.
    UiElement* hit = Ui_HitTestElements(client, 1, &window->rect, 310, 305, true);
    EXPECT_EQ(hit, rows[1]);
    EXPECT_EQ(Ui_HitTestElements(client, 1, &window->rect, 310, 305, false), list);
}

TEST_F(DrawTest, AListRowsTextStaysOnTheRowsOwnBand) {
    // Glyphs '!' to '~', 3 x 14 each (taller than a row), glyph i in colour 100 + i; the letters
    // used have odd colours, which no scroll bar gadget has.
    SpriteBank* glyphs = LoadSolidBank(std::vector<std::pair<int32_t, int32_t>>(94, {3, 14}));
    // Only font slot 0 is set; the table pointer is cleared at the end because it points into this
    // local array.
    std::array<FontEntry, 32> fonts{};
    fonts[0].glyphs = &glyphs->entries[0];
    gDisplay->fontTable = fonts.data();
    UiElement* list = Add(client, {300, 300, 419, 399}, 0, IMG_NONE);
    Ui_MakeList(list);
    // Rows of 10 pixels: one holding a nested row, then a last one, each a line of its own letter
    // far wider than the list.
    struct Row {
        UiElement* row;
        char letter;
    };
    // The outer row is marked EF_AUTO_HEIGHT and holds a nested row; the checked band is only the
    // top 10 pixels of each row's rect, whatever height the rect ends up with.
    UiElement* outer = Ui_AddListRow(list, nullptr, 10, 0);
    outer->flags |= EF_AUTO_HEIGHT;
    const Row rows[] = {
        {outer, 'b'}, {Ui_AddListRow(list, outer, 10, 8), 'd'}, {Ui_AddListRow(list, nullptr, 10, 0), 'f'}};
    for (const Row& r : rows) {
        r.row->flags |= EF_CENTRE_Y;
        // 63 glyphs of 3 pixels make a 189-pixel line in a 120-pixel list, and each glyph is 14
        // pixels tall against a 10-pixel row, so the text must be cut on both axes.
        Ui_SetElementText(r.row, std::string(63, r.letter).c_str(), false);
    }
    Ui_DrawAllWindows();
    for (const Row& r : rows) {
        ClipRect rect;
        ASSERT_TRUE(Ui_ElementRect(r.row, &rect));
        const ClipRect band{rect.left, rect.top, rect.right, rect.top + 9};
        // For example 'b' is 65 past '!', giving colour 165; 'd' and 'f' give 167 and 169.
        const auto colour = static_cast<uint8_t>(100 + (r.letter - '!'));
        int32_t inside = 0;
        for (int32_t y = 0; y < 600; ++y) {
            for (int32_t x = 0; x < 800; ++x) {
                if (BackPixel(x, y) != colour) continue;
                const bool onBand = x >= band.left && x <= band.right && y >= band.top && y <= band.bottom;
                // Every pixel of the letter's colour anywhere on the screen must lie on its own
                // row's band, so any spill into another row or past the list is caught.
                ASSERT_TRUE(onBand) << r.letter << " drawn at " << x << ", " << y;
                ++inside;
            }
        }
        // The letter must also show at least once, so a draw that paints nothing cannot pass.
        EXPECT_GT(inside, 0) << r.letter;
    }
    gDisplay->fontTable = nullptr;
}

TEST_F(DrawTest, DisabledElementsBlockTheMouseWithOrWithoutChildren) {
    UiElement* behind = Add(client, {0, 0, 99, 99}, EF_CLICKABLE, IMG_NONE);
    ClipRect screen{0, 0, 799, 599};
    // The walk starts at client->firstChild->prev, the last child added, and covers all of the
    // client's children.
    EXPECT_EQ(Ui_HitTestElements(client->firstChild->prev, client->childCount, &screen, 10, 10, false), behind);
    UiElement* cover = Add(client, {0, 0, 49, 49}, EF_DISABLED, IMG_NONE);
    // The disabled cover answers nullptr instead of passing the point on to the clickable element
    // behind it.
    EXPECT_EQ(Ui_HitTestElements(client->firstChild->prev, client->childCount, &screen, 10, 10, false), nullptr);
    Add(cover, {30, 30, 39, 39}, 0, IMG_NONE);
    // A child inside the cover does not change that; outside the cover, at (60, 60), the element
    // behind is found again.
    EXPECT_EQ(Ui_HitTestElements(client->firstChild->prev, client->childCount, &screen, 10, 10, false), nullptr);
    EXPECT_EQ(Ui_HitTestElements(client->firstChild->prev, client->childCount, &screen, 60, 60, false), behind);
}

TEST_F(DrawTest, FramePartsCountForTheirGadgetExceptInExactTests) {
    WindowTemplate t = MakeTemplate(WF_TITLE, {100, 100, 299, 199}, 192, 78);
    UiWindow* w = Ui_CreateWindow(&t, nullptr);
    // The top edge (10, 0, -11, 3) holds a joint with EF_HIT_PARENT over all of it.
    UiElement* last = w->firstElement->prev;
    // Both tests start at the window's last element and cover all of its elementCount elements at
    // (150, 101), a point on the top edge.
    UiElement* loose = Ui_HitTestElements(last, w->elementCount, &w->rect, 150, 101, false);
    UiElement* exact = Ui_HitTestElements(last, w->elementCount, &w->rect, 150, 101, true);
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(loose->id, UIID_RESIZE_TOP);
    // The exact test returns the joint itself, while the loose one answers with the resize gadget
    // the joint belongs to.
    EXPECT_EQ(exact->id, -24);
}

TEST_F(DrawTest, PicturesStayInsideTheWindowAndTheSurface) {
    // A 40 x 40 backdrop whose client area, 4 pixels in, runs from 104 to 135 on both axes.
    WindowTemplate t = MakeTemplate(WF_BACKDROP, {100, 100, 139, 139}, 32, 32);
    UiWindow* small = Ui_CreateWindow(&t, nullptr);
    UiElement* smallClient = Ui_FindWindowElement(small, UIID_CLIENT);
    Add(smallClient, {0, 0, 9, 9}, 0, IMG_PICTURE, {bank, 1, 0});
    Add(smallClient, {20, 20, 29, 29}, EF_TILE, IMG_PICTURE, {bank, 1, 0});
    Ui_OpenWindow(small, PLACE_UNCHANGED);
    Add(client, {780, 580, 799, 599}, 0, IMG_PICTURE, {bank, 1, 0});
    Ui_DrawAllWindows();
    // (120, 110) and (135, 135) lie outside the 10 x 10 element rects yet show the picture colour,
    // while column 136 and row 140 are past the client area and stay 0.
    EXPECT_EQ(BackPixel(120, 110), 200);
    EXPECT_EQ(BackPixel(135, 135), 200);
    EXPECT_EQ(BackPixel(136, 110), 0) << "no spill past the client area of the window";
    EXPECT_EQ(BackPixel(110, 140), 0);
    // The picture at (780, 580) runs past the bottom-right corner of the surface; its last
    // on-screen pixel is still drawn.
    EXPECT_EQ(BackPixel(799, 599), 200) << "cut at the surface";
}
TEST_F(DrawTest, CaretOfAnEditedTextBlinksWithTheStepCounter) {
    // Glyphs '!' to '~', 3 x 5 each, glyph i in colour 100 + i: the caret '|' is colour 191.
    SpriteBank* glyphs = LoadSolidBank(std::vector<std::pair<int32_t, int32_t>>(94, {3, 5}));
    std::array<FontEntry, 32> fonts{};
    fonts[0].glyphs = &glyphs->entries[0];
    gDisplay->fontTable = fonts.data();
    UiElement* field = Add(client, {100, 100, 199, 119}, EF_CLICKABLE | EF_TEXT_FIELD, IMG_NONE);
    Ui_SetElementText(field, "ab", false);
    Input_BeginTextEdit(field, 63);
    // The caret shows when bit 8 of the step counter is set: steps 8 and 15 show it, 7 and 16 do
    // not.
    for (uint64_t step : {8u, 7u, 15u, 16u}) {
        gStepCounter = step;
        Gfx_ClearSurface(gBackBuffer, 0);
        Ui_DrawAllWindows();
        bool caret = false;
        bool text = false;
        for (int32_t x = 100; x < 200; ++x) {
            caret = caret || BackPixel(x, 104) == 191;
            // 'a' is 64 past '!', so colour 164; the text must show at every step, whether or not
            // the caret does.
            text = text || BackPixel(x, 104) == 100 + ('a' - '!');
        }
        EXPECT_TRUE(text) << step;
        EXPECT_EQ(caret, (step & 8) != 0) << step;
    }
    // Ending the edit and zeroing the font table and step counter keeps this test's global state
    // out of later tests.
    Input_EndTextEdit();
    gDisplay->fontTable = nullptr;
    gStepCounter = 0;
}
}  // namespace

namespace {
TEST_F(DrawTest, AWrappedTextsHeightCoversEveryLineItDraws) {
    SpriteBank* glyphs = LoadSolidBank(std::vector<std::pair<int32_t, int32_t>>(94, {3, 14}));
    std::array<FontEntry, 32> fonts{};
    fonts[0].glyphs = &glyphs->entries[0];
    gDisplay->fontTable = fonts.data();
    const std::string text = "bbbb dddd ffff hhhh";
    // Widths around the one where the text's last word just fits a line only without the margins.
    for (int32_t width = 20; width <= 60; ++width) {
        SCOPED_TRACE(width);
        Gfx_ClearSurface(gBackBuffer, 0);
        // The element is width + 1 pixels wide and 300 tall, so only the text's own height bounds
        // the check below.
        UiElement* e = Add(client, {100, 100, 100 + width, 399}, EF_WRAP_TEXT, IMG_NONE);
        Ui_SetElementText(e, text.c_str(), false);
        Ui_DrawAllWindows();
        int32_t lowest = -1;
        for (int32_t y = 100; y < 400; ++y)
            for (int32_t x = 100; x <= 100 + width; ++x)
                if (BackPixel(x, y) != 0) lowest = y;
        ASSERT_GE(lowest, 100);
        // At every width tried, the lowest painted row must lie within the text top (100 +
        // kUiTextMargin) plus the height Ui_ElementTextHeight reports.
        EXPECT_GE(100 + kUiTextMargin + Ui_ElementTextHeight(e) - 1, lowest);
        Ui_DestroyElement(e);
    }
    gDisplay->fontTable = nullptr;
}
}  // namespace
