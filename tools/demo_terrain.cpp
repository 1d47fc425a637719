#include "tools/demo_terrain.h"

#include <array>
#include <initializer_list>

#include "engine/files/bmp.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/palette.h"
#include "seamap/geo_chunks.h"
#include "seamap/terrain_tiles.h"

namespace {
constexpr int32_t kAtlasShapes = 12;
constexpr int32_t kAtlasBands = 87;

// A square of half-side radius around the island's middle, as a polygon of one code.
VfPolygon Square(uint16_t code, int32_t radius, int32_t offsetX = 0, int32_t offsetY = 0) {
    VfPolygon polygon;
    polygon.code = code;
    const int32_t x = kDemoIslandX + offsetX;
    const int32_t y = kDemoIslandY + offsetY;
    polygon.asRead = {
        {x - radius, y - radius}, {x + radius, y - radius}, {x + radius, y + radius}, {x - radius, y + radius}};
    return polygon;
}

// A rectangle of one code drawn on the battle map only: not snapped to the sailing map's grid, its
// edges stand where they are put.
VfPolygon DetailRect(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    VfPolygon polygon;
    polygon.code = code;
    polygon.detail = 1;
    polygon.asRead = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    polygon.working = polygon.asRead;
    return polygon;
}

// Which texels of a transition shape the intruder covers (j the view column, i the view row).
bool IntruderCovers(int32_t shape, int32_t j, int32_t i) {
    const bool west = j < kTileRows / 2;
    const bool north = i < kTileWidth / 2;
    switch (shape) {
        case 1: return west && !north;
        case 2: return west;
        case 3: return !(!west && north);
        case 4: return j * kTileWidth / kTileRows + i >= kTileWidth;
        case 6: return !west && !north;
        case 7: return !north;
        case 8: return west && north;
        case 9: return j * kTileWidth / kTileRows + i < kTileWidth;
        case 10: return !west;
        case 11: return north;
        default: return false;
    }
}

// The classes a band draws: its plain tiles (shape 0) are of its ground class, and its transition
// shapes lay the intruder class over that ground.
struct BandClasses {
    uint8_t ground;
    uint8_t intruder;
};

constexpr uint8_t kFallbackClass = 0;

std::array<BandClasses, kAtlasBands> MakeBandClasses() {
    std::array<BandClasses, kAtlasBands> bands;
    bands.fill({kFallbackClass, kFallbackClass});
    for (uint8_t ground = 0; ground < gPlainTiles.size(); ++ground) {
        for (uint8_t intruder = 0; intruder < gPlainTiles.size(); ++intruder) {
            const int32_t band = gTransitionBands[intruder + 17u * ground] / kTileRows;
            if (band < kFallbackTileY / kTileRows) bands[static_cast<size_t>(band)] = {ground, intruder};
        }
    }
    return bands;
}
const std::array<BandClasses, kAtlasBands> kBandClasses = MakeBandClasses();

// One colour a class, whichever of its variants a cell draws, so that a stretch of one ground looks
// one. The shade table darkens a texel by 255 minus the cell's light (50 on flat ground, up to 138
// on a slope turned away): the land's colours sit high enough to stay grey, and apart from the
// sea, on flat ground, the beach lighter than the grass; every water class (10, 12..16) takes the
// sea's colour.
constexpr uint8_t kSeaTexel = 232;
constexpr std::array<uint8_t, 17> kClassTexel = {152,       146,       148,       142,       150,       162,
                                                 136,       154,       158,       160,       kSeaTexel, 160,
                                                 kSeaTexel, kSeaTexel, kSeaTexel, kSeaTexel, kSeaTexel};

// Ground colour of a band's texel with a light grain so that shading shows.
uint8_t Texel(int32_t band, int32_t j, int32_t i, bool intruder) {
    const int32_t grain = (j * 7 + i * 13) % 5;
    const BandClasses classes = kBandClasses[static_cast<size_t>(band)];
    return static_cast<uint8_t>(kClassTexel[intruder ? classes.intruder : classes.ground] + grain);
}

bool WriteBmp(const char* path, const std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint8_t v = static_cast<uint8_t>(i);
        palette[i] = PaletteEntry{v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2), 0};
    }
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    return File_Write(path, Bmp_Write(layout, palette, pixels));
}
}  // namespace

VfShape Demo_IslandShape(int32_t year) {
    VfShape shape;
    // Shallows (class 13..15) ring the land; land codes carry their height in the low bits.
    shape.polygons = {Square(8, 700000),
                      Square(16, 600000),
                      Square(24, 520000),
                      Square(72, 460000),
                      Square(88, 400000),
                      Square(90, 250000),
                      Square(92, 150000),
                      Square(64 + 3, 60000, 100000),
                      Square(120 + 1, 80000, -200000, 150000)};
    if (year >= 1650) shape.polygons.push_back(Square(104, 50000, 300000, -300000));  // a cleared field
    if (year >= 1680) shape.polygons.push_back(Square(0, 100000, -350000, -350000));  // a bay cut in
    for (VfPolygon& polygon : shape.polygons) polygon.working = polygon.asRead;
    return shape;
}

VfShape Demo_TownShape(int32_t x, int32_t y) {
    constexpr uint16_t kBeach = 72;
    constexpr uint16_t kGrass = 88;
    VfShape shape;
    shape.polygons = {DetailRect(kBeach, x - 50000, y - 50000, x + 50000, y + 27000),
                      DetailRect(kGrass, x - 45000, y - 45000, x + 45000, y + 22500)};
    return shape;
}

bool Demo_WriteTownGround(int32_t x, int32_t y) {
    const int32_t id = x / kChunkSize + kChunkColumns * (y / kChunkSize);
    return File_CreateFolder("Data/MapBits") && Geo_SaveShape(Geo_ChunkPath(id, kNoChunkYear), Demo_TownShape(x, y));
}

std::vector<uint8_t> Demo_GroundAtlas(int32_t* width, int32_t* height) {
    *width = kAtlasShapes * kTileWidth;
    *height = kAtlasBands * kTileRows;
    std::vector<uint8_t> atlas(static_cast<size_t>(*width) * static_cast<size_t>(*height));
    for (int32_t band = 0; band < kAtlasBands; ++band) {
        for (int32_t shape = 0; shape < kAtlasShapes; ++shape) {
            for (int32_t j = 0; j < kTileRows; ++j) {
                for (int32_t i = 0; i < kTileWidth; ++i) {
                    const size_t at = static_cast<size_t>(band * kTileRows + j) * static_cast<size_t>(*width) +
                                      static_cast<size_t>(shape * kTileWidth + i);
                    atlas[at] = Texel(band, j, i, IntruderCovers(shape, j, i));
                }
            }
        }
    }
    return atlas;
}

std::vector<uint8_t> Demo_SeaTexture(int32_t* width, int32_t* height) {
    *width = 128;
    *height = 16;
    std::vector<uint8_t> texture(128 * 16);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 128; ++x) {
            const int32_t variant = x / 16;
            texture[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>(172 + ((x * 3 + y * 5 + variant * 7) % 6));
        }
    }
    return texture;
}

bool Demo_WriteTerrain() {
    bool ok = File_CreateFolder("Data/MapBits") && File_CreateFolder("gfx");
    const int32_t id = kDemoYearChunk;
    ok = ok && Geo_SaveShape(Geo_ChunkPath(id, kNoChunkYear), Demo_IslandShape(0));
    // Each chunk's years are written latest first: the reader takes the first not after the campaign's.
    for (int32_t year : {1680, 1650}) ok = ok && Geo_SaveShape(Geo_ChunkPath(id, year), Demo_IslandShape(year));
    const std::vector<MapYearEntry> years = {{static_cast<int16_t>(id), {1680, 1650}}};
    ok = ok && File_Write("Data/MapYearData.dat", Geo_WriteMapYearData(years));
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint8_t> atlas = Demo_GroundAtlas(&width, &height);
    ok = ok && WriteBmp("gfx/bigtextures.bmp", atlas, width, height);
    const std::vector<uint8_t> sea = Demo_SeaTexture(&width, &height);
    return ok && WriteBmp("gfx/watertextures.bmp", sea, width, height);
}
