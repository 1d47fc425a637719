/*
 * Checks the binary layout format end to end. SampleLayout builds three window records and three
 * element records, and the fixture writes them once with Ui_WriteLayout. Each test then reads the
 * bytes back, inspects fixed offsets, builds windows by name with Ui_CreateWindowFromLayout, or
 * damages a copy and expects refusal. The file is an 8-byte header, then all window records, then
 * all element records. A window names its elements as a run of record indices (first and count),
 * and an element names its children the same way, so the whole tree is indices into one array.
 */
#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/wire.h"
#include "engine/ui/ui_lists.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// Children are a run of records: firstChild is the index of the first and childCount how many
// follow, so a leaf keeps the defaults 0 and 0.
ElementTemplate Record(int32_t id, ClipRect rect, int32_t first = 0, uint32_t count = 0) {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.firstChild = first;
    t.childCount = count;
    return t;
}

LayoutWindowRecord WindowRecord(const char* name, int32_t first, int32_t count, ClipRect rect = {0, 0, 203, 135}) {
    LayoutWindowRecord w;
    w.name = name;
    w.title = "Titre";
    w.flags = WF_TITLE;
    w.rect = rect;
    w.contentWidth = 196;
    w.contentHeight = 114;
    w.firstElement = first;
    w.elementCount = count;
    return w;
}

// "Panel": a button with two children; "MainBackDrop" twice, the first one 10 pixels wide.
LayoutDesc SampleLayout() {
    LayoutDesc layout;
    // Children run from index 1 for two records, so the button owns the records with ids 6 and 7.
    // Each image word keeps the entry in its low 16 bits and the frame above them, so the last
    // word is entry 0, frame 7.
    ElementTemplate button = Record(5, {10, 10, 59, 29}, 1, 2);
    std::strcpy(button.name, "Partir");
    button.value = 1234;
    button.flags = EF_CLICKABLE | EF_HEAP_TEXT;
    button.kinds = {IMG_SPRITE, IMG_SPRITE, IMG_PICTURE, IMG_SPRITE};
    button.images = {0u, 36u, 1u, 0u | (7u << 16)};
    layout.elements.push_back(button);
    layout.elements.push_back(Record(6, {0, 0, 9, 9}));
    layout.elements.push_back(Record(7, {-10, 0, -1, -1}));
    layout.windows.push_back(WindowRecord("Panel", 0, 1));
    // The two MainBackDrop records differ only in their right edge, 9 against 99, which shows
    // which one a lookup built.
    layout.windows.push_back(WindowRecord("MainBackDrop", 0, 0, {0, 0, 9, 9}));
    layout.windows.push_back(WindowRecord("MainBackDrop", 0, 0, {0, 0, 99, 99}));
    return layout;
}

class LayoutTest : public GuiFixture {
protected:
    // The bank's entry 0 holds two solid frames, 4 and 5 pixels square, and entry 1 is an 8 by 8
    // picture; the image checks resolve against these.
    LayoutTest() : bytes(Ui_WriteLayout(SampleLayout())) { bank = LoadSolidBank({{4, 4}, {5, 5}}); }
    UiWindow* Create(std::string_view name) { return Ui_CreateWindowFromLayout(bytes, name, nullptr, bank, nullptr); }
    std::vector<uint8_t> bytes;
    SpriteBank* bank = nullptr;
};

TEST_F(LayoutTest, WrittenLayoutReadsBackRecordForRecord) {
    LayoutDesc read;
    ASSERT_TRUE(Ui_ReadLayout(bytes, &read));
    LayoutDesc sample = SampleLayout();
    ASSERT_EQ(read.windows.size(), 3u);
    ASSERT_EQ(read.elements.size(), 3u);
    // An 8-byte header, then 164 bytes per window and 120 per element: 8 + 492 + 360 = 860.
    EXPECT_EQ(bytes.size(), 8u + 3 * 164 + 3 * 120);
    EXPECT_EQ(std::memcmp(bytes.data(), "KXT2", 4), 0);
    EXPECT_EQ(read.windows[0].name, "Panel");
    EXPECT_EQ(read.windows[0].title, "Titre");
    EXPECT_EQ(read.windows[2].rect.right, 99);
    EXPECT_EQ(read.elements[0].images, sample.elements[0].images);
    EXPECT_EQ(read.elements[0].value, 1234);
    EXPECT_STREQ(read.elements[0].name, "Partir");
    // Writing what was read gives the same bytes again, so no field is lost or altered on the way
    // through.
    EXPECT_EQ(Ui_WriteLayout(read), bytes);
}

TEST_F(LayoutTest, RecordFieldsSitAtTheirOffsets) {
    // Element area starts at 8 + 3 x 164; the button's rect left at 92, flags at 108, value at 116.
    const uint8_t* button = bytes.data() + 8 + 3 * 164;
    EXPECT_EQ(Wire_LoadU32(button + 4), 2u);
    // Image kinds are single bytes starting at offset 72, so kinds[2] sits at 74. Offset 4 holds
    // the child count, 2.
    EXPECT_EQ(button[72 + 2], IMG_PICTURE);
    EXPECT_EQ(Wire_LoadU32(button + 92), 10u);
    EXPECT_EQ(Wire_LoadU32(button + 108), static_cast<uint32_t>(EF_CLICKABLE | EF_HEAP_TEXT));
    EXPECT_EQ(Wire_LoadU32(button + 112), 5u);
    EXPECT_EQ(Wire_LoadU32(button + 116), 1234u);
    // These read the first window record: its first element index at 156 and its element count at
    // 160, the same fields the damage cases patch.
    EXPECT_EQ(Wire_LoadU32(bytes.data() + 8 + 156), 0u);
    EXPECT_EQ(Wire_LoadU32(bytes.data() + 8 + 160), 1u);
}

TEST_F(LayoutTest, WindowIsBuiltFromItsRecordWithElementsInTheClientArea) {
    UiWindow* w = Create("Panel");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->flags & WF_OPEN);
    EXPECT_STREQ(w->name, "Panel");
    EXPECT_STREQ(Ui_FindWindowElement(w, UIID_TITLE)->name, "Titre");
    EXPECT_EQ(w->width, 204);
    UiElement* client = Ui_FindWindowElement(w, UIID_CLIENT);
    ASSERT_EQ(client->childCount, 1);
    UiElement* button = client->firstChild;
    EXPECT_EQ(button->id, 5);
    EXPECT_EQ(button->childCount, 2);
    EXPECT_EQ(button->firstChild->next->id, 7);
    EXPECT_EQ(button->value, 1234);
    // Images: entry 0 frame 0 resolves; entry 36 is beyond the bank; picture entry 1; frame 7 beyond entry 0.
    EXPECT_EQ(button->images[0].sprite.bank, bank);
    EXPECT_EQ(button->images[1].sprite.bank, nullptr);
    EXPECT_EQ(button->images[2].sprite.entry, 1);
    EXPECT_EQ(button->images[3].sprite.bank, nullptr);
    EXPECT_EQ(Ui_SetElementText(button, "x", true), UI_TEXT_NO_BUFFER) << "the value word is no text";
}

TEST_F(LayoutTest, NamesMatchExactlyAndTheFirstRecordWins) {
    EXPECT_EQ(Create("mainbackdrop"), nullptr);
    EXPECT_EQ(Create("Pan"), nullptr);
    UiWindow* w = Create("MainBackDrop");
    ASSERT_NE(w, nullptr);
    // Right edge 9 is the first MainBackDrop record, so the earliest record with the name is the
    // one built.
    EXPECT_EQ(w->layoutRect.right, 9);
    EXPECT_EQ(Ui_FindWindowElement(w, UIID_CLIENT)->childCount, 0);
    LayoutDesc empty;
    std::vector<uint8_t> none = Ui_WriteLayout(empty);
    // A layout with no windows still writes a header, yet finds nothing; an empty byte vector is
    // refused as well.
    EXPECT_EQ(Ui_CreateWindowFromLayout(none, "Panel", nullptr, bank, nullptr), nullptr);
    EXPECT_EQ(Ui_CreateWindowFromLayout({}, "Panel", nullptr, bank, nullptr), nullptr);
}

TEST_F(LayoutTest, HostileFilesAreRefusedWithoutBuildingAnything) {
    auto patch32 = [](size_t offset, uint32_t value) {
        return [=](std::vector<uint8_t>& b) { Wire_StoreU32(b.data() + offset, value); };
    };
    const size_t area = 8 + 3 * 164;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Window cases patch the first record: the rectangle from 132 to 144, the content size at 148
    // and 152, and the element run at 156 and 160. Element cases hit the button: index 40 points
    // past the three records, and 0 makes the button its own first child.
    std::vector<Case> cases = {
        {"cut inside the header", [](std::vector<uint8_t>& b) { b.resize(6); }},
        {"window count beyond the file", patch32(4, 0x7fffffff)},
        {"negative window count", patch32(4, 0xffffffff)},
        {"cut inside a window record", [](std::vector<uint8_t>& b) { b.resize(8 + 164 + 10); }},
        {"first element beyond the file", patch32(8 + 156, 3)},
        {"negative first element", patch32(8 + 156, 0xffffffff)},
        {"huge element count", patch32(8 + 160, 0x7fffffff)},
        {"child index beyond the file", patch32(area, 40)},
        {"child count beyond the file", patch32(area + 4, 0xffffffff)},
        {"an element its own child", patch32(area, 0)},
        {"cut inside the elements", [=](std::vector<uint8_t>& b) { b.resize(area + 2 * 120 + 50); }},
        // Placing or sizing these would overflow 32 bits.
        {"left edge near the top of the range", patch32(8 + 132, 0x7ffffff0)},
        {"bottom edge near the foot of the range", patch32(8 + 144, 0x80000010)},
        {"huge content width", patch32(8 + 148, 0x7fffffff)},
        {"huge negative content height", patch32(8 + 152, 0x80000000)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = bytes;
        c.damage(damaged);
        // Comparing the window count before and after shows that a refusal leaves no half-built
        // window behind.
        int32_t before = gUiWindowCount;
        EXPECT_EQ(Ui_CreateWindowFromLayout(damaged, "Panel", nullptr, bank, nullptr), nullptr) << c.what;
        EXPECT_EQ(gUiWindowCount, before) << c.what;
    }
}

TEST_F(LayoutTest, WindowsAtTheCoordinateLimitOpenAtEveryPlacement) {
    constexpr int32_t kFar = kLayoutMaxCoordinate;
    // An ordinary and an inverted rectangle at the limit, each with the content size at both
    // extremes: four windows, each opened at every placement.
    for (ClipRect rect : {ClipRect{-kFar, -kFar, kFar, kFar}, ClipRect{kFar, kFar, -kFar, -kFar}}) {
        for (int32_t content : {kFar, -kFar}) {
            LayoutDesc layout;
            LayoutWindowRecord& w = Ui_AddLayoutWindow(layout, "Far", WF_TITLE | WF_VSCROLL | WF_HSCROLL, rect, {});
            w.contentWidth = content;
            w.contentHeight = content;
            std::vector<uint8_t> file = Ui_WriteLayout(layout);
            UiWindow* window = Ui_CreateWindowFromLayout(file, "Far", nullptr, bank, nullptr);
            ASSERT_NE(window, nullptr) << rect.left << " " << content;
            // Every placement must hand back the window itself, so none of them rejects the
            // extreme rectangle or content.
            for (int placement = PLACE_UNCHANGED; placement <= PLACE_TOOLTIP; ++placement)
                EXPECT_EQ(Ui_OpenWindow(window, placement), window);
            Ui_DestroyWindow(window);
        }
    }
}

TEST_F(LayoutTest, DeepOrExplodingTreesAreRefused) {
    // A chain 40 deep, and a lattice where every record has the next two as children (2^30 paths).
    for (bool lattice : {false, true}) {
        LayoutDesc layout;
        for (int32_t i = 0; i < 40; ++i)
            layout.elements.push_back(Record(i, {0, 0, -1, -1}, i + 1, i < 39 ? (lattice ? 2 : 1) : 0));
        // A spare leaf at index 40, so that record 38 of the lattice can name i + 2 inside the
        // file.
        layout.elements.push_back(Record(99, {0, 0, -1, -1}));
        layout.windows.push_back(WindowRecord("Deep", 0, 1));
        std::vector<uint8_t> file = Ui_WriteLayout(layout);
        EXPECT_EQ(Ui_CreateWindowFromLayout(file, "Deep", nullptr, bank, nullptr), nullptr) << lattice;
    }
}

TEST_F(LayoutTest, NameWithoutItsTerminatorMatchesNothing) {
    std::vector<uint8_t> damaged = bytes;
    // The first window's 64-byte name field is filled with P and so loses its terminator.
    std::memset(damaged.data() + 8, 'P', 64);
    EXPECT_EQ(Ui_CreateWindowFromLayout(damaged, std::string(63, 'P'), nullptr, bank, nullptr), nullptr);
    EXPECT_EQ(Ui_CreateWindowFromLayout(damaged, std::string(64, 'P'), nullptr, bank, nullptr), nullptr);
    // The other windows are still found, so one bad name hides only its own record.
    EXPECT_NE(Ui_CreateWindowFromLayout(damaged, "MainBackDrop", nullptr, bank, nullptr), nullptr);
}

TEST_F(LayoutTest, GraftingReplacesTheChildrenWithTheSharedWindowsElements) {
    UiWindow* w = Create("Panel");
    UiElement* button = Ui_FindWindowElement(w, 5);
    Ui_GraftLayout(button, "NoSuchWindow");
    EXPECT_EQ(button->childCount, 2) << "an unknown name changes nothing";
    // WindowBorder is not a window of the sample file, so it is taken from the shared windows; the
    // button's two children are replaced rather than added to.
    Ui_GraftLayout(button, "WindowBorder");
    EXPECT_EQ(button->childCount, 4);
    EXPECT_TRUE(button->flags & EF_CONTAINER);
    EXPECT_EQ(button->firstChild->parent, button);
    // Grafted images resolve against gDisplay->guiBank, not the bank the window was built with.
    EXPECT_EQ(button->firstChild->images[0].sprite.bank, gDisplay->guiBank);
    EXPECT_EQ(Ui_FindElement(button->firstChild, button->childCount, UIID_CLIENT, true), nullptr);
    EXPECT_EQ(Ui_OwnerWindow(button->firstChild), w);
}
}  // namespace
