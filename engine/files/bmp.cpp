/*
 * Parses and checks BMP headers, decodes 1-bit and 8-bit pixel data (uncompressed or RLE8) into a
 * top-down buffer, and writes BMP files. Bmp_ReadHeader must accept a file before Bmp_DecodePixels
 * and Bmp_ReadColours use the header it filled. File_LoadBmp chains the three over a whole file
 * read through the file library, packing rows at DecodedRowBytes each. Refusals and decoding
 * misfits are printed with the picture's path.
 */
#include "engine/files/bmp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

namespace {
constexpr uint32_t kInfoHeaderSize = 40;

// The bytes a decoded row takes in the caller's buffer.
size_t DecodedRowBytes(const BmpHeader& header) {
    // At 1 bit the decoded row keeps the stored, padded layout: width 33 gives (33 + 31) / 32 x 4
    // = 8 bytes. At 8 bits it is one byte a pixel with no padding.
    return header.bitCount == 1 ? Bmp_StoredRowBytes(header.width, 1) : static_cast<size_t>(header.width);
}

size_t DestRow(const BmpHeader& header, int32_t storedRow) {
    // Bottom-up files store the bottom row first: with height 4, stored row 0 goes to row 3.
    return static_cast<size_t>(header.topDown ? storedRow : header.height - 1 - storedRow);
}

bool DecodeUncompressed(Reader& in, const BmpHeader& header, std::span<uint8_t> dest, size_t pitch) {
    size_t stride = Bmp_StoredRowBytes(header.width, header.bitCount);
    size_t rowBytes = DecodedRowBytes(header);
    for (int32_t row = 0; row < header.height; ++row) {
        std::span<const uint8_t> stored = in.take(stride);
        // A missing row stops decoding; rows already copied stay, and the rest keep whatever dest
        // held.
        if (!in.ok()) return false;
        std::memcpy(dest.data() + DestRow(header, row) * pitch, stored.data(), rowBytes);
    }
    return true;
}

// RLE8 pairs (count, value): a count writes a run; count 0 escapes: 0 ends the row, 1 the
// picture, 2 carries two offset bytes that are skipped without moving, 3..255 that many literal
// pixels padded to an even length. Pixels past the row's end are dropped.
bool DecodeRle8(Reader& in, const BmpHeader& header, std::span<uint8_t> dest, size_t pitch) {
    int32_t row = 0;
    int32_t x = 0;
    bool fitted = true;
    auto put = [&](uint8_t value) {
        // A pixel past the row's end is dropped and remembered, so decoding goes on but the result
        // reports the misfit.
        if (x >= header.width) {
            fitted = false;
            return;
        }
        dest[DestRow(header, row) * pitch + static_cast<size_t>(x++)] = value;
    };
    // The loop also ends after the last row's end-of-row escape, so a stream without an
    // end-of-picture pair still completes.
    while (row < header.height) {
        uint8_t count = in.u8();
        uint8_t value = in.u8();
        if (!in.ok()) return false;
        if (count != 0) {
            for (int i = 0; i < count; ++i) put(value);
        } else if (value == 0) {
            ++row;
            x = 0;
        } else if (value == 1) {
            return fitted;
        } else if (value == 2) {
            // A skip that fails on a truncated stream is caught by the next pair's ok check.
            in.skip(2);
        } else {
            std::span<const uint8_t> literal = in.take(value);
            if (!in.ok()) return false;
            for (uint8_t pixel : literal) put(pixel);
            // Literal data is padded to an even length: a literal of 3 pixels takes 4 bytes.
            if (value & 1) in.skip(1);
        }
    }
    return fitted;
}

const char* CheckSize(int32_t width, int32_t storedHeight) {
    if (width < 1 || width > kBmpMaxSide) return "width out of range";
    // Widened to 64 bits so that INT32_MIN, whose negation overflows an int32, is measured
    // correctly.
    int64_t height = std::abs(static_cast<int64_t>(storedHeight));
    if (height < 1 || height > kBmpMaxSide) return "height out of range";
    return nullptr;
}

// A picture's buffer is allocated and cleared before its RLE8 stream is decoded, so a few bytes
// claiming the largest size would cost 256 MB. Each two-byte pair fills at most one row (a run
// never wraps to the next); counting a pair for a row or 255 pixels, whichever is more, still
// takes small pictures whose stream ends early and refuses a stream far short of its picture.
bool StreamCanCover(size_t streamBytes, const BmpHeader& header) {
    uint64_t pairs = streamBytes / 2;
    uint64_t perPair = std::max<uint64_t>(static_cast<uint64_t>(header.width), 255);
    uint64_t area = uint64_t{static_cast<uint32_t>(header.width)} * static_cast<uint32_t>(header.height);
    // Width 10 and height 10 give 100 pixels, which fit in one pair counted as 255, so a 2-byte
    // stream passes. Width 1000 and height 1000 need 1000 pairs, which is 2000 bytes.
    return area <= pairs * perPair;
}

const char* CheckFormat(uint16_t planes, uint16_t bitCount, uint32_t compression) {
    if (planes != 1) return "not a single plane";
    if (bitCount != 1 && bitCount != 8) return "not 1 or 8 bits per pixel";
    // RLE8 is accepted only at 8 bits; at 1 bit it falls through to the unsupported case.
    if (compression == BMP_RLE8 && bitCount == 8) return nullptr;
    if (compression != BMP_UNCOMPRESSED) return "unsupported compression";
    return nullptr;
}

std::optional<std::vector<uint8_t>> ZeroBuffer(size_t size) {
    try {
        // An allocation failure becomes nullopt instead of an exception leaving the loader.
        return std::vector<uint8_t>(size, 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void Report(std::string_view path, const char* what) {
    Debug_Print(("Picture '" + std::string(path) + "': " + what + ".\n").c_str());
}
}  // namespace

size_t Bmp_StoredRowBytes(int32_t width, uint16_t bitCount) {
    // A negative width counts as 0. Width 3 at 8 bits gives 24 bits, rounded up to 32, so 4 bytes.
    size_t bits = static_cast<size_t>(std::max(width, 0)) * bitCount;
    return (bits + 31) / 32 * 4;
}

const char* Bmp_ReadHeader(std::span<const uint8_t> file, BmpHeader& header) {
    Reader in(file);
    uint8_t b = in.u8();
    uint8_t m = in.u8();
    in.skip(12);  // file size, reserved, pixel offset: the pixels follow the colour table
    uint32_t infoSize = in.u32();
    int32_t width = in.i32();
    int32_t storedHeight = in.i32();
    uint16_t planes = in.u16();
    uint16_t bitCount = in.u16();
    uint32_t compression = in.u32();
    in.skip(12);  // image size, resolutions
    uint32_t coloursUsed = in.u32();
    in.skip(4);  // colours important
    // Every field is read before any check because a failed reader yields zeros, so one ok test
    // covers a file shorter than the 54 header bytes.
    if (!in.ok()) return "truncated header";
    if (b != 'B' || m != 'M') return "not a BMP file";
    if (infoSize != kInfoHeaderSize) return "unknown header size";
    if (const char* why = CheckFormat(planes, bitCount, compression)) return why;
    if (const char* why = CheckSize(width, storedHeight)) return why;
    // 2 entries at 1 bit and 256 at 8 bits; a colours-used field of 0 means the full count.
    uint32_t maxColours = 1u << bitCount;
    if (coloursUsed > maxColours) return "too many colours";

    header.width = width;
    header.height = static_cast<int32_t>(std::abs(static_cast<int64_t>(storedHeight)));
    header.topDown = storedHeight < 0;
    header.bitCount = bitCount;
    header.compression = compression;
    header.colours = coloursUsed == 0 ? maxColours : coloursUsed;
    // An 8-bit picture with colours used 0 gets 54 + 256 x 4 = 1078.
    header.pixelOffset = kBmpHeadersSize + header.colours * 4;
    if (header.pixelOffset > file.size()) return "truncated colour table";
    size_t pixelBytes = file.size() - header.pixelOffset;
    // Dividing the pixel bytes by the row size avoids multiplying the stride by the height; the
    // stride is nonzero because the width is at least 1.
    if (compression == BMP_UNCOMPRESSED &&
        pixelBytes / Bmp_StoredRowBytes(width, bitCount) < static_cast<size_t>(header.height))
        return "truncated pixel rows";
    if (compression == BMP_RLE8 && !StreamCanCover(pixelBytes, header))
        return "run-length data too short for the picture's size";
    return nullptr;
}

void Bmp_ReadColours(std::span<const uint8_t> file, const BmpHeader& header, Palette& palette) {
    Reader in(file);
    in.seek(kBmpHeadersSize);
    // A colour table longer than the palette is cut to the palette's size.
    uint32_t count = std::min<uint32_t>(header.colours, static_cast<uint32_t>(palette.size()));
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t blue = in.u8();
        uint8_t green = in.u8();
        uint8_t red = in.u8();
        in.skip(1);
        if (!in.ok()) return;
        palette[i] = PaletteEntry{red, green, blue, 0};
    }
}

bool Bmp_DecodePixels(std::span<const uint8_t> file, const BmpHeader& header, std::span<uint8_t> dest, size_t pitch) {
    if (header.width < 1 || header.height < 1 || pitch < DecodedRowBytes(header)) return false;
    // The last row needs only its decoded bytes, not a whole pitch: pitch 40, height 3 and 33-byte
    // rows need 40 x 2 + 33 = 113 bytes.
    if (dest.size() < pitch * static_cast<size_t>(header.height - 1) + DecodedRowBytes(header)) return false;
    Reader in(file);
    // A pixel offset past the file fails the reader, so the first read of either decoder fails.
    in.seek(header.pixelOffset);
    if (header.compression == BMP_RLE8 && header.bitCount == 8) return DecodeRle8(in, header, dest, pitch);
    if (header.compression != BMP_UNCOMPRESSED) return false;
    return DecodeUncompressed(in, header, dest, pitch);
}

std::optional<std::vector<uint8_t>> File_LoadBmp(std::string_view path, Palette* palette, int32_t* width,
                                                 int32_t* height) {
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) return std::nullopt;
    BmpHeader header;
    if (const char* why = Bmp_ReadHeader(*file, header)) {
        Report(path, why);
        return std::nullopt;
    }
    size_t rowBytes = DecodedRowBytes(header);
    // Zeroed so that rows a decode leaves unwritten read as colour index 0. The pitch equals the
    // decoded row size, so rows are packed with no gap.
    std::optional<std::vector<uint8_t>> pixels = ZeroBuffer(rowBytes * header.height);
    if (!pixels) return std::nullopt;
    // A decode failure is reported, but the partly decoded picture is still returned.
    if (!Bmp_DecodePixels(*file, header, *pixels, rowBytes))
        Report(path, "run-length data does not fit the picture; the rest is ignored");
    if (palette && header.bitCount == 8) Bmp_ReadColours(*file, header, *palette);
    if (width) *width = header.width;
    if (height) *height = header.height;
    return pixels;
}

std::vector<uint8_t> Bmp_Write(const BmpLayout& layout, std::span<const PaletteEntry> colours,
                               std::span<const uint8_t> pixels) {
    size_t height = static_cast<size_t>(std::max(layout.height, 0));
    size_t stride = Bmp_StoredRowBytes(layout.width, layout.bitCount);
    // Unpadded bytes per source row: width 33 at 1 bit gives 5 bytes, inside a stored row of 8.
    size_t rowBytes = (static_cast<size_t>(std::max(layout.width, 0)) * layout.bitCount + 7) / 8;
    // For RLE8 the image size is the length of the stream as given, since the pixels already hold
    // it encoded.
    size_t imageSize = layout.compression == BMP_RLE8 ? pixels.size() : stride * height;
    size_t pixelOffset = kBmpHeadersSize + colours.size() * 4;

    Writer out;
    out.text("BM");
    out.u32(static_cast<uint32_t>(pixelOffset + imageSize));
    out.u16(0);
    out.u16(0);
    out.u32(static_cast<uint32_t>(pixelOffset));
    out.u32(kInfoHeaderSize);
    out.i32(layout.width);
    out.i32(layout.topDown ? -layout.height : layout.height);
    out.u16(1);
    out.u16(layout.bitCount);
    out.u32(layout.compression);
    out.u32(static_cast<uint32_t>(imageSize));
    out.i32(0);
    out.i32(0);
    out.u32(static_cast<uint32_t>(colours.size()));
    out.u32(0);
    for (const PaletteEntry& colour : colours) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
    if (layout.compression == BMP_RLE8) {
        out.bytes(pixels);
        return out.take();
    }
    for (size_t i = 0; i < height; ++i) {
        size_t row = layout.topDown ? i : height - 1 - i;
        // Rows missing from a short buffer are written as zeros.
        size_t start = std::min(row * rowBytes, pixels.size());
        size_t count = std::min(rowBytes, pixels.size() - start);
        out.bytes(pixels.subspan(start, count));
        out.zeros(stride - count);
    }
    return out.take();
}
