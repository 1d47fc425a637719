#pragma once
// The ".spb" file: an 8-byte header (magic "SB00" or "SB01", i32 entry count N), N entry records
// of 152 bytes, then ("SB01" only) the entries' data areas. "SB00" keeps each entry's data in a
// file of its own, named by the bank path without its extension followed by the entry's name.
//
// An entry's data area is its frame table (28 bytes a frame) followed by, for an RLE entry, the
// frames' streams, each frame recording its stream's offset from the start of the area; for a
// surface entry, height rows of width palette indices. Readers and writers of both sit here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/platform/surface.h"

constexpr size_t kSpbHeaderSize = 8;
constexpr size_t kSpbEntrySize = 152;
constexpr size_t kSpbFrameSize = 28;
// Banks of more entries are refused: animations address entries with 16 bits.
constexpr int32_t kMaxBankEntries = 65535;

// Entry record fields. The run-time pointers at 128 and 132 are zero in files.
constexpr size_t kSpbEntryName = 0;
constexpr size_t kSpbEntryNameSize = 116;
constexpr size_t kSpbEntryDataOffset = 116;
constexpr size_t kSpbEntryDataSize = 120;
constexpr size_t kSpbEntryIndex = 124;
constexpr size_t kSpbEntryFrameCount = 136;
constexpr size_t kSpbEntryFlags = 140;
constexpr size_t kSpbEntryWidth = 144;
constexpr size_t kSpbEntryHeight = 148;

// Frame record fields. RLE frames keep their stream offset at 0 and a flags word at 4 (9, or 11
// on the last frame); offsets 8 and 12 are unused by RLE frames, 24 is zero in files.
constexpr size_t kSpbFrameLeft = 0;
constexpr size_t kSpbFrameStreamOffset = 0;
constexpr size_t kSpbFrameTop = 4;
constexpr size_t kSpbFrameRleFlags = 4;
constexpr size_t kSpbFrameRight = 8;
constexpr size_t kSpbFrameBottom = 12;
constexpr size_t kSpbFrameWidth = 16;
constexpr size_t kSpbFrameHeight = 20;

enum class SpbMagic { None, Separate, Single };  // "SB00", "SB01"

SpbMagic Sprite_MagicOf(std::span<const uint8_t> header);

struct SpbEntryRecord {
    std::string name;             // up to the first NUL
    bool nameTerminated = false;  // a NUL lies inside the name field
    int32_t dataOffset = 0;
    int32_t dataSize = 0;
    int32_t index = 0;
    int32_t frameCount = 0;
    uint32_t flags = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// record holds kSpbEntrySize bytes.
SpbEntryRecord Sprite_ReadEntryRecord(std::span<const uint8_t> record);

// What an entry's data area yields once checked, before it is made part of the entry.
struct SpriteEntryData {
    std::vector<SpriteFrame> frames;  // RLE: streams point into block; surface: owner unset
    std::vector<uint8_t> block;       // RLE entries
    std::span<const uint8_t> rows;    // surface entries: height rows of width bytes in the file
};

// Checks and reads the data of entry from the bytes of its named file: null on success, else why
// the data was refused. Every RLE stream is walked once here, so that the blitters can trust it.
const char* Sprite_ParseEntryData(const SpriteBankEntry& entry, std::span<const uint8_t> file, SpriteEntryData& out);
// The pixel rows of a surface entry inside its file; empty when they do not fit.
std::span<const uint8_t> Sprite_EntryRows(const SpriteBankEntry& entry, std::span<const uint8_t> file);

// Writers. Streams are written as given, so tests can also make damaged files.
struct RleFrameImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> stream;
};

// A frame of a surface entry: its inclusive edges in the picture and its size, stored apart as
// the reader takes them (a size smaller than the edges span is refused, a larger one is not).
struct SurfaceFrameImage {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The frame covering the inclusive rectangle, its size that of the rectangle.
SurfaceFrameImage Sprite_RectFrame(const ClipRect& rect);

struct SpriteEntryImage {
    std::string name;  // "SB00": the end of the entry's file name
    bool rle = true;
    std::vector<RleFrameImage> rleFrames;  // RLE entry
    int32_t width = 0;                     // surface entry: picture size and rows
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    std::vector<SurfaceFrameImage> surfaceFrames;  // surface entry
};

// What the writers need to store a loaded entry again; nullopt for an entry that is not loaded.
std::optional<SpriteEntryImage> Sprite_EntryImage(const SpriteBankEntry& entry);

std::vector<uint8_t> Sprite_WriteBank01(std::span<const SpriteEntryImage> entries);

struct Bank00Files {
    std::vector<uint8_t> bank;
    // entryFiles[i] belongs at the bank path without its extension followed by entries[i].name.
    std::vector<std::vector<uint8_t>> entryFiles;
};
Bank00Files Sprite_WriteBank00(std::span<const SpriteEntryImage> entries);

// The RLE stream of a picture of width x height pixels (rows top first) in which the pixels equal
// to `transparent` are left out.
std::vector<uint8_t> Sprite_EncodeRle(std::span<const uint8_t> pixels, int32_t width, int32_t height,
                                      uint8_t transparent);
