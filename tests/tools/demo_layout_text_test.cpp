// The demo folder's windows hold what the screens write into them: a text fits its box in the
// demo font (wrapped where the box wraps), a button the code does not caption carries its own
// caption, a window the code does not title carries its own title, a slider row names what it
// moves, and a titled window keeps its last line above its frame's foot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/gfx/sprite_blit_core.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "frontend/trial_texts.h"
#include "portservices/market.h"
#include "runtime/goods.h"
#include "runtime/port_texts.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/demo_layout_lookup.h"
#include "tools/demo_battle.h"
#include "tools/demo_game_folder.h"
#include "tools/demo_market.h"
#include "tools/demo_pixel_font.h"

namespace {
// The client area of a titled window starts this far down and ends this far above its foot.
constexpr int32_t kTitledClientTop = 18;
constexpr int32_t kClientFoot = 5;

class DemoLayoutText : public ::testing::Test {
protected:
    // The folder is written once: the cases only read it.
    static void SetUpTestSuite() {
        folder = new TempFolder;
        File_SetGameFolder(folder->path().string());
        File_Init();
        written = DemoFolder_WriteAll();
        File_Shutdown();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(written);
        File_SetGameFolder(folder->path().string());
        File_Init();
        glyphBank = Sprite_LoadBank("gfx/fp/fonts.spb", true);
        ASSERT_NE(glyphBank, nullptr);
        ASSERT_FALSE(glyphBank->entries.empty());
        kerning = Font_BuildKerning(&glyphBank->entries[0]);
    }
    void TearDown() override {
        if (glyphBank) Sprite_FreeBank(glyphBank);
        File_Shutdown();
    }

    static LayoutDesc Layout(const char* path) {
        LayoutDesc layout;
        const std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
        EXPECT_TRUE(file && Ui_ReadLayout(*file, &layout)) << path;
        return layout;
    }
    int32_t Width(std::string_view text) const { return Font_MeasureText(&glyphBank->entries[0], text, &kerning); }
    bool Fits(const ElementTemplate& element, std::string_view text) const {
        const int32_t width = element.rect.right - element.rect.left + 1;
        const int32_t height = element.rect.bottom - element.rect.top + 1;
        if (!(element.flags & EF_WRAP_TEXT)) return Width(text) + 2 <= width;
        const int32_t used = Font_TextHeight(width - 2 * kUiTextMargin, &glyphBank->entries[0], 0, text, 0, &kerning);
        return used <= height - 2 * kUiTextMargin;
    }

    static inline TempFolder* folder = nullptr;
    static inline bool written = false;
    SpriteBank* glyphBank = nullptr;
    KerningProfile kerning{};
};

TEST_F(DemoLayoutText, TextsTheScreensWriteFitTheirBoxes) {
    struct Case {
        const char* layout;
        const char* window;
        int32_t id;
        std::string text;
    };
    const Case cases[] = {
        {"gfx/fp/fp.kxt", "DockMessageBox", 0, Port_Text(PORT_TEXT_QUAY_LEFT_BEHIND)},
        {"gfx/fp/fp.kxt", "DockMessageBox", 0, Port_Text(PORT_TEXT_QUAY_TOO_MUCH)},
        {"gfx/ts/ts.kxt", "BribeWindow", 20, Text_ToCp1252(kNothingToOfferText)},
        // The powder's row: its name on the fleet's side and again on the shore's.
        {"gfx/bs/bs.kxt", "Deploy1", 5 * 6 + 3, "Poudre noire"},
        {"gfx/bs/bs.kxt", "Deploy1", 5 * 6 + 8, "Poudre noire"},
        {"gfx/su/su.kxt", "NewGame", 11, "Vous commencez \xE0"},
    };
    for (const Case& c : cases) {
        const LayoutDesc layout = Layout(c.layout);
        const LayoutWindowRecord* window = DemoLayout_Window(layout, c.window);
        ASSERT_NE(window, nullptr) << c.window;
        const ElementTemplate* element = DemoLayout_Element(layout, *window, c.id);
        ASSERT_NE(element, nullptr) << c.window << " " << c.id;
        EXPECT_TRUE(Fits(*element, c.text)) << c.window << " " << c.id << ": " << c.text;
    }
}

// "Vous commencez à" runs straight on into the home town's name, a space apart.
TEST_F(DemoLayoutText, TheHomeTownFollowsItsLabel) {
    const LayoutDesc layout = Layout("gfx/su/su.kxt");
    const LayoutWindowRecord* window = DemoLayout_Window(layout, "NewGame");
    ASSERT_NE(window, nullptr);
    const ElementTemplate* label = DemoLayout_Element(layout, *window, 11);
    const ElementTemplate* town = DemoLayout_Element(layout, *window, 12);
    ASSERT_TRUE(label && town);
    const int32_t labelEnd = label->rect.left + 2 + Width("Vous commencez \xE0");
    const int32_t townStart = town->rect.left + 2;
    EXPECT_GT(townStart, labelEnd);
    EXPECT_LE(townStart - labelEnd, 2 * Width(" ") + 2);
}

TEST_F(DemoLayoutText, TheParchmentsSignatureStaysAboveItsFrame) {
    const LayoutDesc layout = Layout("gfx/fp/fp.kxt");
    const LayoutWindowRecord* window = DemoLayout_Window(layout, "ScrollWindow2");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->flags & WF_TITLE);
    const int32_t height = window->rect.bottom - window->rect.top + 1;
    for (int32_t i = 0; i < window->elementCount; ++i) {
        const ElementTemplate& element = layout.elements[static_cast<size_t>(window->firstElement + i)];
        if (element.id == 0) continue;
        EXPECT_LE(kTitledClientTop + element.rect.bottom, height - 1 - kClientFoot) << element.id;
    }
}

// The end-of-career screen writes only its texts: its buttons carry their captions.
TEST_F(DemoLayoutText, TheCareerButtonsCarryTheirCaptions) {
    const LayoutDesc layout = Layout("gfx/eg/eg.kxt");
    int buttons = 0;
    for (const LayoutWindowRecord& window : layout.windows) {
        for (int32_t i = 0; i < window.elementCount; ++i) {
            const ElementTemplate& element = layout.elements[static_cast<size_t>(window.firstElement + i)];
            if (!(element.flags & EF_CLICKABLE)) continue;
            ++buttons;
            EXPECT_NE(element.name[0], '\0') << window.name << " " << element.id;
        }
    }
    EXPECT_EQ(buttons, 11 + 2) << "each story's OK, resume and retire";
}

// The choices over a struck ship (take, loot, let go, scuttle) and between two of the player's
// ships act at once: each button says in a word that fits it what it does, inside its container.
TEST_F(DemoLayoutText, TheShipChoicesSayWhatTheyDo) {
    const LayoutDesc layout = Layout("gfx/bs/bs.kxt");
    for (const char* name : {"ShipOptionsContainer", "FriendlyShipOptionsContainer"}) {
        const LayoutWindowRecord* window = DemoLayout_Window(layout, name);
        ASSERT_NE(window, nullptr) << name;
        const ClipRect& frame = layout.elements[static_cast<size_t>(window->firstElement)].rect;
        int buttons = 0;
        for (int32_t i = 0; i < window->elementCount; ++i) {
            const ElementTemplate& element = layout.elements[static_cast<size_t>(window->firstElement + i)];
            if (!(element.flags & EF_CLICKABLE)) continue;
            ++buttons;
            const std::string caption = element.name;
            EXPECT_GE(caption.size(), 4u) << name << " " << element.id << ": " << caption;
            EXPECT_TRUE(Fits(element, caption)) << name << " " << element.id << ": " << caption;
            EXPECT_TRUE(element.rect.left >= frame.left && element.rect.right <= frame.right &&
                        element.rect.top >= frame.top && element.rect.bottom <= frame.bottom)
                << name << " " << element.id;
        }
        EXPECT_GE(buttons, 2) << name;
    }
}

// The sea map titles the town windows and the arrival at a town itself; the stop at a chart point
// and the two questions on setting sail show the layout's own title, which fits beside the close box.
TEST_F(DemoLayoutText, TheWindowsTheMapDoesNotTitleCarryTheirOwnTitle) {
    constexpr int32_t kCloseBox = 20;
    const LayoutDesc layout = Layout("gfx/ms2/ms2.kxt");
    for (const char* name : {"OnArrival2", "DockWarning", "ShipsInDock"}) {
        const LayoutWindowRecord* window = DemoLayout_Window(layout, name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(window->flags & WF_TITLE) << name;
        EXPECT_FALSE(window->title.empty()) << name;
        EXPECT_LE(Width(window->title), window->rect.right - window->rect.left + 1 - 2 * kCloseBox) << name;
    }
}

bool Overlap(const ClipRect& a, const ClipRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The captioned element standing just above a box and over its left edge, or null.
const ElementTemplate* CaptionAbove(const LayoutDesc& layout, const LayoutWindowRecord& window, const ClipRect& box) {
    constexpr int32_t kMostGap = 8;
    for (int32_t i = 0; i < window.elementCount; ++i) {
        const ElementTemplate& element = layout.elements[static_cast<size_t>(window.firstElement + i)];
        if (element.name[0] == '\0' || (element.flags & EF_CLICKABLE)) continue;
        if (element.rect.bottom < box.top && element.rect.bottom >= box.top - kMostGap &&
            element.rect.left <= box.left && element.rect.right > box.left)
            return &element;
    }
    return nullptr;
}

// The trial writes only the figures of the bribe's three sums: the layout names each above its box,
// clear of the other elements, in words that fit.
TEST_F(DemoLayoutText, TheBribeSumsCarryTheirCaptions) {
    struct Sum {
        int32_t id;
        const char* caption;
    };
    const Sum sums[] = {{9, "Or offert"}, {8, "Valeur des cartes"}, {10, "Offre totale"}};
    const LayoutDesc layout = Layout("gfx/ts/ts.kxt");
    const LayoutWindowRecord* window = DemoLayout_Window(layout, "BribeWindow");
    ASSERT_NE(window, nullptr);
    for (const Sum& sum : sums) {
        const ElementTemplate* box = DemoLayout_Element(layout, *window, sum.id);
        ASSERT_NE(box, nullptr) << sum.id;
        const ElementTemplate* caption = CaptionAbove(layout, *window, box->rect);
        ASSERT_NE(caption, nullptr) << sum.id;
        EXPECT_STREQ(caption->name, sum.caption);
        EXPECT_TRUE(Fits(*caption, caption->name)) << caption->name;
        for (int32_t i = 1; i < window->elementCount; ++i) {
            const ElementTemplate& other = layout.elements[static_cast<size_t>(window->firstElement + i)];
            if (&other == caption) continue;
            EXPECT_FALSE(Overlap(other.rect, caption->rect)) << sum.id << " " << other.id;
        }
    }
}

// The governor's wealth icons (10..17) get no text from the audience: the layout names them above
// the row, clear of his name and flag.
TEST_F(DemoLayoutText, TheGovernorsWealthIconsCarryACaption) {
    const LayoutDesc layout = Layout("gfx/fp/fp.kxt");
    const LayoutWindowRecord* window = DemoLayout_Window(layout, "Governor2");
    ASSERT_NE(window, nullptr);
    const ElementTemplate* first = DemoLayout_Element(layout, *window, 10);
    ASSERT_NE(first, nullptr);
    const ElementTemplate* caption = CaptionAbove(layout, *window, first->rect);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption->name, "Richesse de la ville");
    EXPECT_TRUE(Fits(*caption, caption->name));
    for (int32_t id = 7; id <= 17; ++id) {
        const ElementTemplate* element = DemoLayout_Element(layout, *window, id);
        ASSERT_NE(element, nullptr) << id;
        EXPECT_FALSE(Overlap(element->rect, caption->rect)) << id;
    }
}

// The side bar's port picture and its six town pictures (size, garrison, import, wealth, attitude,
// export) say what they are only by the tooltips their handler sets on entering them: the window
// must ask for that event, and the pictures lie apart so that each is entered on its own.
TEST_F(DemoLayoutText, TheSideBarsPicturesAskForTheirTooltips) {
    const LayoutDesc layout = Layout("gfx/fp/fp.kxt");
    const LayoutWindowRecord* window = DemoLayout_Window(layout, "SideBar");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags & UIEV_ELEMENT_ENTER);
    for (int32_t id = 41; id <= 46; ++id) {
        const ElementTemplate* picture = DemoLayout_Element(layout, *window, id);
        ASSERT_NE(picture, nullptr) << id;
        for (int32_t other = id + 1; other <= 46; ++other)
            EXPECT_FALSE(Overlap(picture->rect, DemoLayout_Element(layout, *window, other)->rect))
                << id << " " << other;
    }
}

// The pixels of a frame loaded from a bank, 0 where it is transparent.
std::vector<uint8_t> FramePixels(const SpriteFrame& frame) {
    std::vector<uint8_t> pixels(static_cast<size_t>(frame.width * frame.height), 0);
    if (!frame.runIndex || !frame.stream) return pixels;
    const RleRunIndex& index = *frame.runIndex;
    for (int32_t y = 0; y < frame.height; ++y)
        for (uint32_t r = index.rowRuns[static_cast<size_t>(y)]; r < index.rowRuns[static_cast<size_t>(y) + 1]; ++r) {
            const RleRun& run = index.runs[r];
            std::copy_n(frame.stream + run.offset, run.length,
                        pixels.begin() + y * frame.width + static_cast<int32_t>(run.column));
        }
    return pixels;
}

// Each row of the prize crew's and the friendly transfer's pop-ups says what it moves: its slider's
// track, as large as the slider, names the sailors, troops, gunners, pesos or jewels in the font's
// ink, whole inside the track and unlike the other rows' names.
TEST_F(DemoLayoutText, TheTransferRowsNameWhatTheyMove) {
    struct Row {
        int32_t slider;
        uint16_t frame;
    };
    const std::vector<std::pair<const char*, std::vector<Row>>> containers = {
        {"TransferContainer", {{22, 8}, {27, 9}, {32, 10}}},
        {"FriendlyShipTransferContainer", {{22, 8}, {27, 9}, {32, 10}, {37, 24}, {42, 25}}}};
    const LayoutDesc layout = Layout("gfx/bs/bs.kxt");
    SpriteBank* bank = Sprite_LoadBank("gfx/bs/bs.spb", true);
    ASSERT_NE(bank, nullptr);
    ASSERT_GT(bank->entries.size(), size_t{DEMO_BANK_SLIDERS});
    const SpriteBankEntry& tracks = bank->entries[DEMO_BANK_SLIDERS];
    std::set<std::vector<uint8_t>> names;
    for (const auto& [name, rows] : containers) {
        const LayoutWindowRecord* window = DemoLayout_Window(layout, name);
        ASSERT_NE(window, nullptr) << name;
        for (const Row& row : rows) {
            const ElementTemplate* slider = DemoLayout_Element(layout, *window, row.slider);
            ASSERT_NE(slider, nullptr) << name << " " << row.slider;
            ASSERT_LT(row.frame, tracks.frames.size());
            const SpriteFrame& frame = tracks.frames[row.frame];
            EXPECT_EQ(frame.width, slider->rect.right - slider->rect.left + 1) << name << " " << row.slider;
            EXPECT_EQ(frame.height, slider->rect.bottom - slider->rect.top + 1) << name << " " << row.slider;
            const std::vector<uint8_t> pixels = FramePixels(frame);
            ClipRect ink = {frame.width, frame.height, -1, -1};
            for (int32_t y = 0; y < frame.height; ++y)
                for (int32_t x = 0; x < frame.width; ++x) {
                    if (pixels[static_cast<size_t>(y * frame.width + x)] != kDemoFontInk) continue;
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                           std::max(ink.bottom, y)};
                }
            EXPECT_TRUE(ink.left <= ink.right && ink.left > 0 && ink.top > 0 && ink.right < frame.width - 1 &&
                        ink.bottom < frame.height - 1)
                << "frame " << row.frame << " names its row inside its edges";
            names.insert(pixels);
        }
    }
    EXPECT_EQ(names.size(), 5u);
    Sprite_FreeBank(bank);
}

// A market row tells its good by the strip under its slider and the picture beside the name.
TEST(DemoMarketArt, EachGoodHasItsOwnStripAndPicture) {
    for (uint16_t entry : {kMarketGoodsStripEntry, kMarketGoodsPictureEntry}) {
        std::set<std::vector<uint8_t>> frames;
        for (const RleFrameImage& frame : DemoMarket_BankFrames(entry)) frames.insert(frame.stream);
        EXPECT_EQ(frames.size(), static_cast<size_t>(kGoodCount)) << entry;
    }
}
}  // namespace
