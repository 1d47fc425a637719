// The demo ground atlas as the battle screen's ground draws it: a class looks the same whichever of
// its variants a cell deals out, and flat ground stays well clear of black in the shade table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/gfx/palette.h"
#include "seamap/terrain_tiles.h"
#include "tools/demo_data.h"
#include "tools/demo_terrain.h"

namespace {
// The light of a cell on flat land.
constexpr size_t kFlatLight = 205;

struct Atlas {
    std::vector<uint8_t> texels;
    int32_t width = 0;
    int32_t height = 0;
    // The texels of a tile: shape (column) and band (row of tiles).
    std::vector<uint8_t> Tile(int32_t shape, int32_t band) const {
        std::vector<uint8_t> tile;
        for (int32_t j = 0; j < kTileRows; ++j) {
            const auto* row = texels.data() + static_cast<size_t>(band * kTileRows + j) * static_cast<size_t>(width);
            tile.insert(tile.end(), row + shape * kTileWidth, row + (shape + 1) * kTileWidth);
        }
        return tile;
    }
};

Atlas DemoAtlas() {
    Atlas atlas;
    atlas.texels = Demo_GroundAtlas(&atlas.width, &atlas.height);
    return atlas;
}
}  // namespace

TEST(DemoGroundAtlas, EveryVariantOfAClassLooksTheSame) {
    const Atlas atlas = DemoAtlas();
    for (size_t terrainClass = 0; terrainClass < gPlainTiles.size(); ++terrainClass) {
        const PlainTiles& tiles = gPlainTiles[terrainClass];
        const std::vector<uint8_t> first = atlas.Tile(0, tiles.firstBand);
        for (int32_t variant = 1; variant < tiles.variants; ++variant)
            EXPECT_EQ(atlas.Tile(0, tiles.firstBand + variant), first)
                << "class " << terrainClass << " variant " << variant;
    }
}

TEST(DemoGroundAtlas, FlatGroundIsNeverDark) {
    const Atlas atlas = DemoAtlas();
    const Palette palette = DemoData_Palette();
    const std::vector<uint8_t> shade = Pal_BuildShadeTable(palette);
    constexpr int32_t kDarkest = 90;
    for (int32_t band = 0; band < atlas.height / kTileRows; ++band) {
        for (int32_t shape = 0; shape < atlas.width / kTileWidth; ++shape) {
            int32_t darkest = 255;
            for (uint8_t texel : atlas.Tile(shape, band))
                darkest = std::min<int32_t>(darkest, palette[shade[texel * 256u + kFlatLight]].red);
            EXPECT_GE(darkest, kDarkest) << "band " << band << " shape " << shape;
        }
    }
}
