// The port's picture panel shows the town's harbour: the demo layout puts the picture's element
// where the panel's handler sets it, and every town picture loads as the surface the port copies
// and shades, with the harbour drawn left of the information text and dark rows under the port's
// status lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "port/port_picture.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/demo_layout_lookup.h"
#include "tools/demo_data.h"
#include "tools/demo_port.h"

namespace {
// The date line over the picture's top rows and the repairs line over its bottom rows.
constexpr ClipRect kStatusLines[] = {{14, 0, 609, 17}, {93, 584, 528, 599}};
// Grey at most this light keeps the white status text legible.
constexpr uint8_t kDarkest = 96;
constexpr size_t kHarbourColours = 8;

uint8_t PixelAt(const Surface* surface, int32_t x, int32_t y) {
    return surface->memory[static_cast<size_t>(y * surface->pitch + x)];
}

class DemoHarbour : public ::testing::Test {
protected:
    DemoHarbour() {
        File_SetGameFolder(folder.path());
        File_Init();
    }
    ~DemoHarbour() override { File_Shutdown(); }

    TempFolder folder;
};

TEST_F(DemoHarbour, ThePicturePanelShowsEveryTownsHarbour) {
    ASSERT_TRUE(DemoPort_WriteFiles());
    LayoutDesc layout;
    ASSERT_TRUE(Ui_ReadLayout(DemoPort_Layout(), &layout));
    const ElementTemplate* picture = DemoLayout_Element(layout, "PortPicture", kDemoPortTownPictureId);
    const ElementTemplate* text = DemoLayout_Element(layout, "PortPicture", kPortInfoElement);
    ASSERT_TRUE(picture && text);
    EXPECT_EQ(picture->rect.left, kDemoPortPanelRect.left);
    EXPECT_EQ(picture->rect.top, kDemoPortPanelRect.top);
    EXPECT_EQ(picture->rect.right, kDemoPortPanelRect.right);
    EXPECT_EQ(picture->rect.bottom, kDemoPortPanelRect.bottom);

    SpriteBank* pictures = Sprite_LoadBank("gfx/fp/pics.spb", false);
    ASSERT_NE(pictures, nullptr);
    ASSERT_GT(pictures->entries.size(), size_t{kBeachPictureEntry});
    const Palette palette = DemoData_Palette();
    for (uint16_t entry = 0; entry < pictures->entries.size(); ++entry) {
        ASSERT_TRUE(Sprite_LoadEntryByIndex(pictures, entry)) << entry;
        const Surface* surface = pictures->entries[entry].surface;
        ASSERT_NE(surface, nullptr) << entry;
        ASSERT_GE(surface->width, kPortPictureWidth) << entry;
        ASSERT_GE(surface->height, kPortPictureHeight) << entry;
        std::set<uint8_t> harbour;
        for (int32_t y = 0; y < kPortPictureHeight; ++y)
            for (int32_t x = 0; x < text->rect.left; ++x) harbour.insert(PixelAt(surface, x, y));
        EXPECT_GE(harbour.size(), kHarbourColours) << entry;
        for (const ClipRect& line : kStatusLines)
            for (int32_t y = line.top; y <= line.bottom; ++y)
                for (int32_t x = line.left; x <= line.right; ++x) {
                    const PaletteEntry& colour = palette[PixelAt(surface, x, y)];
                    ASSERT_LE(std::max({colour.red, colour.green, colour.blue}), kDarkest)
                        << entry << " at " << x << ", " << y;
                }
    }
    Sprite_FreeBank(pictures);
}
}  // namespace
