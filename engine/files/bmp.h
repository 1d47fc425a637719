#pragma once
// 8-bit and 1-bit Windows BMP pictures: the reader every picture of the game goes through and the
// writer that saves surfaces and builds fixtures.
//
// Layout, little-endian: a 14-byte file header ("BM", u32 file size, two reserved u16, u32 pixel
// offset), a 40-byte information header (u32 40, i32 width, i32 height (negative when the rows
// are stored top-down), u16 planes 1, u16 bits per pixel, u32 compression, u32 image size, two
// i32 resolutions, u32 colours used (0: all), u32 colours important), the colour table at
// offset 54 (blue, green, red, 0 per entry) and the pixels, taken to start right after the
// colour table. Uncompressed rows are padded to 4 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

constexpr size_t kBmpHeadersSize = 54;
// Pictures larger than a surface may be are refused.
constexpr int32_t kBmpMaxSide = kMaxSurfaceSide;

enum BmpCompression : uint32_t {
    BMP_UNCOMPRESSED = 0,
    BMP_RLE8 = 1,
};

struct BmpHeader {
    int32_t width = 0;
    int32_t height = 0;     // positive whatever the row order
    bool topDown = false;   // the first stored row is the top row
    uint16_t bitCount = 8;  // 1 or 8
    uint32_t compression = BMP_UNCOMPRESSED;
    uint32_t colours = 0;    // entries of the colour table
    size_t pixelOffset = 0;  // right after the colour table
};

// Bytes of one stored row of an uncompressed picture (padded to 4).
size_t Bmp_StoredRowBytes(int32_t width, uint16_t bitCount);

// Reads and checks the headers: null when the picture is accepted, else why it is refused.
// Accepted: "BM", a 40-byte header, 1 plane, 1 or 8 bits, width and height within kBmpMaxSide,
// no more colours than the depth holds, uncompressed with every stored row present, or RLE8 at 8
// bits with a stream of at least one two-byte pair per row or per 255 pixels (the larger).
const char* Bmp_ReadHeader(std::span<const uint8_t> file, BmpHeader& header);
// Converts the colour table into palette entries (red, green, blue, 0); later entries are kept.
void Bmp_ReadColours(std::span<const uint8_t> file, const BmpHeader& header, Palette& palette);
// Decodes the pixels into dest, top row first, row r at r x pitch: width bytes a row at 8 bits,
// the stored rows (Bmp_StoredRowBytes) at 1 bit. Nothing lands outside the picture. False when
// the data did not fit: an RLE8 run or row outside the picture, or a stream that ends early
// (decoding stops there and what came before is kept).
bool Bmp_DecodePixels(std::span<const uint8_t> file, const BmpHeader& header, std::span<uint8_t> dest, size_t pitch);

// An 8-bit or 1-bit picture in a new buffer, top row first: width bytes a row at 8 bits, stored
// rows at 1 bit (so 33 pixels give 8 bytes a row). Width and height are the picture's. The
// palette receives the colour table of an 8-bit picture. Nullopt for a missing or refused file.
std::optional<std::vector<uint8_t>> File_LoadBmp(std::string_view path, Palette* palette = nullptr,
                                                 int32_t* width = nullptr, int32_t* height = nullptr);

struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 8;
    bool topDown = false;
    uint32_t compression = BMP_UNCOMPRESSED;
};

// A whole BMP file. Uncompressed: pixels are height rows of (width x bits + 7) / 8 bytes, top row
// first, each stored padded to 4 in the layout's row order. RLE8: pixels are the encoded stream,
// stored as given. The colour table holds the given entries, and colours used is their count.
std::vector<uint8_t> Bmp_Write(const BmpLayout& layout, std::span<const PaletteEntry> colours,
                               std::span<const uint8_t> pixels);
