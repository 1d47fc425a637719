// BMP pictures: the header checks, the colour table and the pixel decoder; a picture that
// decodes is written back uncompressed and must read again as the same picture.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/files/bmp.h"
#include "fuzz/fuzz_support.h"

namespace {
// Bigger pictures only take longer; the decoder's bounds do not depend on the size.
constexpr size_t kMaxFuzzPixels = 1024 * 1024;

// One decoded picture, held so that two decodes can be compared: the header as read, its colour
// table, and pixel rows repacked without the stored row padding.
struct Picture {
    BmpHeader header;
    Palette palette{};
    std::vector<uint8_t> rows;  // packed rows of (width x bits + 7) / 8 bytes
};

// The bytes a row needs with no padding; for example, width 10 at 4 bits gives (40 + 7) / 8 = 5.
size_t PackedRowBytes(const BmpHeader& header) { return (static_cast<size_t>(header.width) * header.bitCount + 7) / 8; }

bool Decode(std::span<const uint8_t> file, Picture& picture) {
    // This reference is bound before the read, so it sees the fields that Bmp_ReadHeader fills in.
    const BmpHeader& header = picture.header;
    // A non-null result from the header reader refuses the file.
    if (Bmp_ReadHeader(file, picture.header) != nullptr) return false;
    if (static_cast<size_t>(header.width) * header.height > kMaxFuzzPixels) return false;
    Bmp_ReadColours(file, header, picture.palette);
    // An 8-bit picture is decoded at one byte per pixel; other depths keep the file's stored row
    // size.
    size_t pitch =
        header.bitCount == 8 ? static_cast<size_t>(header.width) : Bmp_StoredRowBytes(header.width, header.bitCount);
    std::vector<uint8_t> dest(pitch * header.height);
    if (!Bmp_DecodePixels(file, header, dest, pitch)) return false;
    size_t packed = PackedRowBytes(header);
    // Only the packed bytes of each row are copied and the padding is dropped, so a picture and
    // its rewrite compare equal even when their stored rows differ in length.
    for (int32_t row = 0; row < header.height; ++row) {
        auto start = dest.begin() + static_cast<std::ptrdiff_t>(row * pitch);
        picture.rows.insert(picture.rows.end(), start, start + static_cast<std::ptrdiff_t>(packed));
    }
    return true;
}

std::vector<uint8_t> Rewrite(const Picture& picture) {
    BmpLayout layout;
    layout.width = picture.header.width;
    layout.height = picture.header.height;
    layout.bitCount = picture.header.bitCount;
    layout.topDown = picture.header.topDown;
    // Only as many entries as the header's colour count go into the written table.
    std::span<const PaletteEntry> colours(picture.palette.data(), picture.header.colours);
    return Bmp_Write(layout, colours, picture.rows);
}

// Compares red, green and blue for the first picture's colour count of entries; other fields of an
// entry are not compared.
bool SameColours(const Picture& a, const Picture& b) {
    for (uint32_t i = 0; i < a.header.colours; ++i) {
        const PaletteEntry &x = a.palette[i], &y = b.palette[i];
        if (x.red != y.red || x.green != y.green || x.blue != y.blue) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Picture first;
    if (!Decode({data, size}, first)) return 0;
    std::vector<uint8_t> written = Rewrite(first);
    Picture second;
    if (!Decode(written, second)) Fuzz_Mismatch("the rewritten picture is refused");
    if (second.header.width != first.header.width || second.header.height != first.header.height ||
        second.header.bitCount != first.header.bitCount || second.header.colours != first.header.colours)
        Fuzz_Mismatch("header");
    if (!SameColours(first, second)) Fuzz_Mismatch("colour table");
    if (second.rows != first.rows) Fuzz_Mismatch("pixels");
    return 0;
}
