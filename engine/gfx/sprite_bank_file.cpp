/*
 * Reads and writes sprite bank files and their entries' data areas. On load, Sprite_MagicOf and
 * Sprite_ReadEntryRecord take apart the header and records, and Sprite_ParseEntryData then picks
 * ParseRle or ParseSurface by the entry's SE_RLE flag. Every RLE stream is walked by StreamFits
 * before its frame is accepted, and surface frames are held inside their picture. On save,
 * Sprite_EntryImage turns a loaded entry into a SpriteEntryImage and DataArea lays out its frame
 * table and data. The bank writers put the header and one record per entry in front, then either
 * append the areas (SB01) or return them as separate buffers (SB00).
 */
#include "engine/gfx/sprite_bank_file.h"

#include <algorithm>
#include <cstring>

#include "engine/core/wire.h"
#include "engine/gfx/sprite_blit_core.h"

namespace {
// The longest run one code can hold: readers take the run length from the low seven bits of the
// code.
constexpr int32_t kMaxRun = 127;
// Flags word of a stored RLE frame: every frame but the last, and the last.
constexpr uint32_t kRleFrameFlags = 9;
constexpr uint32_t kRleLastFrameFlags = 11;

// No bounds check is made here, so offset + 4 must lie inside bytes; the unsigned field is
// reinterpreted as signed.
int32_t LoadI32(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<int32_t>(Wire_LoadU32(bytes.data() + offset));
}

// An inclusive check against kMaxSurfaceSide, done in 64 bits. RLE frames pass low 0, so empty
// frames are allowed, while pictures pass 1.
bool SizeInRange(int64_t side, int64_t low) { return side >= low && side <= kMaxSurfaceSide; }

// True when the stream ends inside `stream` and every pixel it writes lies in the width x height box.
bool StreamFits(std::span<const uint8_t> stream, int32_t width, int32_t height) {
    // Codes are walked in order: end-of-frame accepts and end-of-row moves down a row. Any other
    // code advances the column by its low seven bits, and codes below kRleEndOfRow also carry that
    // many literal bytes. Running out of bytes before end-of-frame refuses the stream.
    size_t p = 0;
    int32_t row = 0;
    int32_t column = 0;
    while (p < stream.size()) {
        uint8_t code = stream[p++];
        if (code == kRleEndOfFrame) return true;
        if (code == kRleEndOfRow) {
            // With height 3, the third end-of-row would make row 3 and refuses the stream.
            if (++row >= height) return false;
            column = 0;
            continue;
        }
        int32_t n = code & 0x7F;
        column += n;
        // Skips count as well, so a transparent run past the right edge is refused just as a
        // literal one is; ending exactly at width is allowed.
        if (column > width) return false;
        if (code < kRleEndOfRow) {
            // A literal run needs a row inside the box and its bytes inside the stream. With
            // height 0 the first literal run is refused, while skips of up to width pixels still
            // pass.
            if (row >= height || stream.size() - p < static_cast<size_t>(n)) return false;
            p += static_cast<size_t>(n);
        }
    }
    return false;
}

const char* ParseRle(const SpriteBankEntry& entry, std::span<const uint8_t> area, SpriteEntryData& out) {
    // For an entry stored in the bank, the block is cut to dataSize bytes from its offset;
    // otherwise the whole entry file is the block.
    std::span<const uint8_t> block = area;
    if (entry.flags & SE_IN_BANK_FILE) {
        if (entry.dataSize < 0 || static_cast<size_t>(entry.dataSize) > area.size())
            return "data size runs past the end of the file";
        block = area.first(static_cast<size_t>(entry.dataSize));
    }
    // For example, 3 frames take 3 x 28 = 84 bytes of table before any stream.
    size_t table = static_cast<size_t>(entry.frameCount) * kSpbFrameSize;
    if (table > block.size()) return "frame table runs past the end of its block";
    // The block is copied before any frame is read, so each frame.stream can point into out.block.
    // Reassigning or growing out.block afterwards would leave those pointers dangling.
    out.block.assign(block.begin(), block.end());
    out.frames.resize(static_cast<size_t>(entry.frameCount));
    for (size_t i = 0; i < out.frames.size(); ++i) {
        std::span<const uint8_t> record(out.block.data() + i * kSpbFrameSize, kSpbFrameSize);
        uint32_t offset = Wire_LoadU32(record.data() + kSpbFrameStreamOffset);
        SpriteFrame& frame = out.frames[i];
        frame.width = LoadI32(record, kSpbFrameWidth);
        frame.height = LoadI32(record, kSpbFrameHeight);
        if (!SizeInRange(frame.width, 0) || !SizeInRange(frame.height, 0)) return "frame size out of range";
        // An offset below the table would start a stream inside the frame records. One at or past
        // the end leaves no byte for the end code.
        if (offset < table || offset >= out.block.size()) return "stream offset outside its block";
        // Each stream is checked against everything from its offset to the block's end. Streams
        // may therefore sit in any order and are not bounded by the next frame's offset.
        if (!StreamFits(std::span<const uint8_t>(out.block).subspan(offset), frame.width, frame.height))
            return "stream leaves its frame box or runs past its block";
        // On an early return, out is left partly filled, so callers use it only when nullptr comes
        // back.
        frame.stream = out.block.data() + offset;
    }
    return nullptr;
}

const char* ParseSurface(const SpriteBankEntry& entry, std::span<const uint8_t> area, SpriteEntryData& out) {
    // A surface entry holds one picture of width x height bytes after the frame table, and both
    // sides must be at least 1.
    if (!SizeInRange(entry.width, 1) || !SizeInRange(entry.height, 1)) return "picture size out of range";
    size_t table = static_cast<size_t>(entry.frameCount) * kSpbFrameSize;
    size_t rows = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
    // Two comparisons keep table + rows from wrapping. For example, 2 frames and a 10x4 picture
    // need 56 + 40 = 96 bytes of area.
    if (table > area.size() || rows > area.size() - table)
        return "frame table or pixel rows run past the end of the file";
    out.frames.resize(static_cast<size_t>(entry.frameCount));
    for (size_t i = 0; i < out.frames.size(); ++i) {
        std::span<const uint8_t> record = area.subspan(i * kSpbFrameSize, kSpbFrameSize);
        SpriteFrame& frame = out.frames[i];
        // Surface frame records use all six fields. Left 2 with width 3 in a 5-wide picture
        // reaches the right edge exactly (2 + 3 = 5), and right must then be at most 4.
        frame.left = LoadI32(record, kSpbFrameLeft);
        frame.top = LoadI32(record, kSpbFrameTop);
        frame.right = LoadI32(record, kSpbFrameRight);
        frame.bottom = LoadI32(record, kSpbFrameBottom);
        frame.width = LoadI32(record, kSpbFrameWidth);
        frame.height = LoadI32(record, kSpbFrameHeight);
        // Hit tests read the owner's pixels inside this box, so it must lie inside the picture.
        if (frame.left < 0 || frame.top < 0 || frame.width < 0 || frame.height < 0 ||
            int64_t{frame.left} + frame.width > entry.width || int64_t{frame.top} + frame.height > entry.height)
            return "frame rectangle outside the picture";
        // Draws copy up to the right and bottom edges but clip by the size: an edge past the size
        // would copy pixels outside the caller's clip rectangle.
        if (int64_t{frame.right} >= int64_t{frame.left} + frame.width ||
            int64_t{frame.bottom} >= int64_t{frame.top} + frame.height)
            return "frame edge beyond its size";
    }
    // rows is a view into the caller's file bytes, not a copy, so it stays valid only while those
    // bytes do.
    out.rows = area.subspan(table, rows);
    return nullptr;
}

// The cast keeps only the low 32 bits of value.
void StoreI32(std::vector<uint8_t>& out, size_t offset, int64_t value) {
    Wire_StoreU32(out.data() + offset, static_cast<uint32_t>(value));
}

// Rounds up to a multiple of four: 61 becomes 64, and 64 stays 64.
size_t PaddedToWord(size_t size) { return (size + 3) & ~size_t{3}; }

// The frame table comes first, with each stream's offset counted from the area start, and the
// streams follow in the same order so the offsets match. Two frames with 10- and 7-byte streams
// get offsets 56 and 66.
std::vector<uint8_t> RleArea(const SpriteEntryImage& image) {
    size_t count = image.rleFrames.size();
    std::vector<uint8_t> area(count * kSpbFrameSize, 0);
    size_t offset = area.size();
    for (size_t i = 0; i < count; ++i) {
        const RleFrameImage& frame = image.rleFrames[i];
        size_t record = i * kSpbFrameSize;
        StoreI32(area, record + kSpbFrameStreamOffset, static_cast<int64_t>(offset));
        // Only the last frame gets kRleLastFrameFlags, including a frame that is alone.
        StoreI32(area, record + kSpbFrameRleFlags, i + 1 == count ? kRleLastFrameFlags : kRleFrameFlags);
        StoreI32(area, record + kSpbFrameWidth, frame.width);
        StoreI32(area, record + kSpbFrameHeight, frame.height);
        offset += frame.stream.size();
    }
    for (const RleFrameImage& frame : image.rleFrames)
        area.insert(area.end(), frame.stream.begin(), frame.stream.end());
    // Stored blocks are padded to a whole word and carry one word more.
    area.resize(PaddedToWord(area.size()) + 4, 0);
    return area;
}

// The area is the frame table followed by image.pixels as given, padded to a word without the
// extra word that RLE areas get.
std::vector<uint8_t> SurfaceArea(const SpriteEntryImage& image) {
    std::vector<uint8_t> area(image.surfaceFrames.size() * kSpbFrameSize, 0);
    for (size_t i = 0; i < image.surfaceFrames.size(); ++i) {
        const SurfaceFrameImage& f = image.surfaceFrames[i];
        size_t record = i * kSpbFrameSize;
        StoreI32(area, record + kSpbFrameLeft, f.left);
        StoreI32(area, record + kSpbFrameTop, f.top);
        StoreI32(area, record + kSpbFrameRight, f.right);
        StoreI32(area, record + kSpbFrameBottom, f.bottom);
        StoreI32(area, record + kSpbFrameWidth, f.width);
        StoreI32(area, record + kSpbFrameHeight, f.height);
    }
    area.insert(area.end(), image.pixels.begin(), image.pixels.end());
    area.resize(PaddedToWord(area.size()), 0);
    return area;
}

// The layout follows image.rle alone, so a surface image that leaves rle at its default of true is
// written as an RLE area.
std::vector<uint8_t> DataArea(const SpriteEntryImage& image) { return image.rle ? RleArea(image) : SurfaceArea(image); }

// The count is stored at byte 4 of out, so out must be empty for the header to land at the start.
void PutHeader(std::vector<uint8_t>& out, const char* magic, size_t count) {
    out.insert(out.end(), magic, magic + 4);
    out.resize(kSpbHeaderSize, 0);
    StoreI32(out, 4, static_cast<int64_t>(count));
}

// One zeroed 152-byte record is appended, so the run-time pointer fields stay zero.
void PutEntryRecord(std::vector<uint8_t>& out, const SpriteEntryImage& image, size_t index, bool single,
                    size_t dataOffset, size_t dataSize) {
    size_t base = out.size();
    out.resize(base + kSpbEntrySize, 0);
    // Only SB00 records carry a name. The copy stops at 115 bytes, so the zero fill always leaves
    // a NUL inside the field.
    if (!single) {
        size_t length = std::min(image.name.size(), kSpbEntryNameSize - 1);
        std::memcpy(out.data() + base + kSpbEntryName, image.name.data(), length);
    }
    size_t frameCount = image.rle ? image.rleFrames.size() : image.surfaceFrames.size();
    // SE_NOT_LOADED is set on every written record, and SE_IN_BANK_FILE marks data kept inside the
    // bank itself.
    uint32_t flags = SE_NOT_LOADED | (image.rle ? SE_RLE : 0) | (single ? SE_IN_BANK_FILE : 0);
    StoreI32(out, base + kSpbEntryDataOffset, static_cast<int64_t>(dataOffset));
    StoreI32(out, base + kSpbEntryDataSize, static_cast<int64_t>(dataSize));
    StoreI32(out, base + kSpbEntryIndex, static_cast<int64_t>(index));
    StoreI32(out, base + kSpbEntryFrameCount, static_cast<int64_t>(frameCount));
    StoreI32(out, base + kSpbEntryFlags, flags);
    StoreI32(out, base + kSpbEntryWidth, image.width);
    StoreI32(out, base + kSpbEntryHeight, image.height);
}

// The bytes of a stream up to and including its end code; streams are checked when loaded.
size_t StreamLength(const uint8_t* stream) {
    // Follows StreamFits' walk without bounds: literal codes skip their bytes, and every other
    // code is one byte.
    size_t p = 0;
    for (;;) {
        uint8_t code = stream[p++];
        if (code == kRleEndOfFrame) return p;
        if (code < kRleEndOfRow) p += code;
    }
}

void EncodeRow(const uint8_t* row, int32_t width, uint8_t transparent, std::vector<uint8_t>& out) {
    // Runs of alike opacity are cut at kMaxRun. With transparent t, the row t t 5 6 t becomes skip
    // code kRleEndOfRow + 2, then literal code 2 followed by 5 and 6, and the last t is dropped.
    int32_t end = width;
    while (end > 0 && row[end - 1] == transparent) --end;  // trailing transparency is not coded
    for (int32_t j = 0; j < end;) {
        bool opaque = row[j] != transparent;
        int32_t start = j;
        while (j < end && (row[j] != transparent) == opaque && j - start < kMaxRun) ++j;
        // n is at least 1 because the loop always advances once, so a skip code never equals
        // kRleEndOfRow itself.
        int32_t n = j - start;
        if (opaque) {
            out.push_back(static_cast<uint8_t>(n));
            out.insert(out.end(), row + start, row + j);
        } else {
            out.push_back(static_cast<uint8_t>(kRleEndOfRow + n));
        }
    }
}
}  // namespace

// Edges are inclusive, so a rectangle from left 2 to right 4 gives width 3.
SurfaceFrameImage Sprite_RectFrame(const ClipRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom, rect.right - rect.left + 1, rect.bottom - rect.top + 1};
}

std::optional<SpriteEntryImage> Sprite_EntryImage(const SpriteBankEntry& entry) {
    // Entries that are not loaded have no frames or streams to copy.
    if (entry.flags & SE_NOT_LOADED) return std::nullopt;
    SpriteEntryImage image;
    image.rle = entry.flags & SE_RLE;
    image.width = entry.width;
    image.height = entry.height;
    for (const SpriteFrame& f : entry.frames) {
        if (image.rle) {
            // The stream is copied up to and including its end code, and StreamLength relies on
            // the stream having passed StreamFits at load.
            image.rleFrames.push_back({f.width, f.height, {f.stream, f.stream + StreamLength(f.stream)}});
        } else {
            image.surfaceFrames.push_back({f.left, f.top, f.right, f.bottom, f.width, f.height});
        }
    }
    // Rows are copied width bytes at a time, leaving out pitch padding, so pixels ends up as
    // tightly packed height x width bytes.
    if (entry.surface) {
        SurfaceDesc desc = Surface_Describe(entry.surface);
        for (int32_t row = 0; row < desc.height; ++row) {
            const uint8_t* pixels = desc.pixels + static_cast<size_t>(row) * static_cast<size_t>(desc.pitch);
            image.pixels.insert(image.pixels.end(), pixels, pixels + desc.width);
        }
    }
    return image;
}

SpbMagic Sprite_MagicOf(std::span<const uint8_t> header) {
    // The first three bytes must match and the fourth picks the layout. Fewer than four bytes, or
    // any other fourth byte, gives None.
    if (header.size() < 4 || std::memcmp(header.data(), "SB0", 3) != 0) return SpbMagic::None;
    if (header[3] == '0') return SpbMagic::Separate;
    if (header[3] == '1') return SpbMagic::Single;
    return SpbMagic::None;
}

SpbEntryRecord Sprite_ReadEntryRecord(std::span<const uint8_t> record) {
    SpbEntryRecord out;
    // If the 116-byte field holds no NUL, the whole field becomes the name and nameTerminated
    // stays false.
    std::span<const uint8_t> name = record.subspan(kSpbEntryName, kSpbEntryNameSize);
    auto end = std::find(name.begin(), name.end(), uint8_t{0});
    out.name.assign(name.begin(), end);
    out.nameTerminated = end != name.end();
    out.dataOffset = LoadI32(record, kSpbEntryDataOffset);
    out.dataSize = LoadI32(record, kSpbEntryDataSize);
    out.index = LoadI32(record, kSpbEntryIndex);
    out.frameCount = LoadI32(record, kSpbEntryFrameCount);
    out.flags = Wire_LoadU32(record.data() + kSpbEntryFlags);
    out.width = LoadI32(record, kSpbEntryWidth);
    out.height = LoadI32(record, kSpbEntryHeight);
    return out;
}

const char* Sprite_ParseEntryData(const SpriteBankEntry& entry, std::span<const uint8_t> file, SpriteEntryData& out) {
    // A negative count is refused here, so ParseRle and ParseSurface can cast it to size_t.
    if (entry.frameCount < 0) return "negative frame count";
    std::span<const uint8_t> area = file;
    if (entry.flags & SE_IN_BANK_FILE) {
        // An entry stored in the bank needs file to be the SB01 bank itself, header included; any
        // other entry's own file is its whole area.
        if (file.size() < kSpbHeaderSize || Sprite_MagicOf(file) != SpbMagic::Single)
            return "the bank file is not an \"SB01\" bank";
        // An offset equal to the file size is accepted and leaves an empty area for the later
        // checks to judge.
        if (entry.dataOffset < 0 || static_cast<size_t>(entry.dataOffset) > file.size())
            return "data offset outside the file";
        area = file.subspan(static_cast<size_t>(entry.dataOffset));
    }
    return (entry.flags & SE_RLE) ? ParseRle(entry, area, out) : ParseSurface(entry, area, out);
}

std::span<const uint8_t> Sprite_EntryRows(const SpriteBankEntry& entry, std::span<const uint8_t> file) {
    // Finds where ParseSurface's rows lie without checking frames, in 64 bits. For example, 2
    // frames at dataOffset 100 put the rows at 156.
    if (entry.frameCount < 0 || entry.width < 1 || entry.height < 1) return {};
    uint64_t start = static_cast<uint64_t>(entry.frameCount) * kSpbFrameSize;
    if (entry.flags & SE_IN_BANK_FILE) {
        if (entry.dataOffset < 0) return {};
        start += static_cast<uint64_t>(entry.dataOffset);
    }
    uint64_t size = static_cast<uint64_t>(entry.width) * static_cast<uint64_t>(entry.height);
    // Written so that start + size cannot wrap; any misfit yields an empty span.
    if (start > file.size() || size > file.size() - start) return {};
    return file.subspan(static_cast<size_t>(start), static_cast<size_t>(size));
}

// Each record needs its area's size and the running offset, so areas are built alongside the
// records. Since the areas follow all records, with 2 entries the first area starts at 8 + 2 x 152
// = 312.
std::vector<uint8_t> Sprite_WriteBank01(std::span<const SpriteEntryImage> entries) {
    std::vector<uint8_t> out;
    PutHeader(out, "SB01", entries.size());
    std::vector<std::vector<uint8_t>> areas;
    size_t offset = kSpbHeaderSize + entries.size() * kSpbEntrySize;
    for (size_t i = 0; i < entries.size(); ++i) {
        areas.push_back(DataArea(entries[i]));
        PutEntryRecord(out, entries[i], i, true, offset, areas.back().size());
        offset += areas.back().size();
    }
    for (const auto& area : areas) out.insert(out.end(), area.begin(), area.end());
    return out;
}

// Records carry data offset 0 and nothing follows them in the bank; entryFiles[i] is entry i's
// area.
Bank00Files Sprite_WriteBank00(std::span<const SpriteEntryImage> entries) {
    Bank00Files files;
    PutHeader(files.bank, "SB00", entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        files.entryFiles.push_back(DataArea(entries[i]));
        PutEntryRecord(files.bank, entries[i], i, false, 0, files.entryFiles.back().size());
    }
    return files;
}

std::vector<uint8_t> Sprite_EncodeRle(std::span<const uint8_t> pixels, int32_t width, int32_t height,
                                      uint8_t transparent) {
    std::vector<uint8_t> out;
    // A picture without positive sides, or with too few pixels, yields a stream holding the end
    // code alone.
    if (width > 0 && height > 0 && pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height)) {
        for (int32_t r = 0; r < height; ++r) {
            // End-of-row only separates rows, so a 3-row picture holds two of them and the end
            // code follows the last row directly.
            if (r > 0) out.push_back(kRleEndOfRow);
            EncodeRow(pixels.data() + static_cast<size_t>(r) * static_cast<size_t>(width), width, transparent, out);
        }
    }
    out.push_back(kRleEndOfFrame);
    return out;
}
