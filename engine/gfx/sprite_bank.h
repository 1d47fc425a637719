#pragma once
// Sprite banks (".spb"): lists of entries, each holding a set of frames. An RLE entry keeps its
// frames as run-length streams in one block (drawn by the RLE blitters); a surface entry keeps its
// pixels in a surface of its own, its frames being rectangles of it (a surface entry without
// frames is a whole picture). Entries load lazily and can be released and loaded again.
//
// Lock order: gUiLock, then gSpriteBanks.lock, then gDisplayLock. These routines take the last two
// as they need them, so a thread that holds gDisplayLock must not call them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/locks.h"
#include "engine/gfx/sprite_blit_core.h"
#include "engine/platform/surface.h"

struct SpriteBankEntry;

// Entry flags, as stored in the file.
constexpr uint32_t SE_RLE = 0x1;             // clear: surface entry
constexpr uint32_t SE_DROP_WHEN_LOST = 0x2;  // run time: a lost surface is released, not restored
constexpr uint32_t SE_NOT_LOADED = 0x4;
constexpr uint32_t SE_IN_BANK_FILE = 0x40;  // data at the data offset of the bank file itself

struct SpriteFrame {
    const uint8_t* stream = nullptr;  // RLE frame: its stream inside the entry's block
    // Surface-backed frame: inclusive rectangle in the owner's surface.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    SpriteBankEntry* owner = nullptr;       // set for surface-backed frames, null for RLE frames
    const RleRunIndex* runIndex = nullptr;  // RLE frame loaded from a bank: its runs by row
    int32_t framesAfter = 0;                // frames that follow it in its loaded entry
};

// The frame k places after this one in its entry (pictures of one thing in several states lie
// side by side there); null when the entry ends before it.
inline const SpriteFrame* Sprite_FrameAfter(const SpriteFrame* frame, int32_t k) {
    return frame && k >= 0 && k <= frame->framesAfter ? frame + k : nullptr;
}

struct SpriteBankEntry {
    SpriteBankEntry() = default;
    ~SpriteBankEntry();
    // Frames point back at their entry and the entry owns a surface: entries never move or copy.
    SpriteBankEntry(const SpriteBankEntry&) = delete;
    SpriteBankEntry& operator=(const SpriteBankEntry&) = delete;

    std::string path;        // the file that holds the entry's data
    int32_t dataOffset = 0;  // with SE_IN_BANK_FILE: where the data lies in that file
    int32_t dataSize = 0;    // with SE_IN_BANK_FILE: size of an RLE entry's block
    int32_t frameCount = 0;  // as stored, known while unloaded
    uint32_t flags = 0;
    int32_t width = 0;  // surface entries: the picture size
    int32_t height = 0;
    bool refused = false;  // its record or its data failed the checks; it never loads

    Surface* surface = nullptr;           // surface entries while loaded (owned)
    std::vector<SpriteFrame> frames;      // empty while unloaded
    std::vector<uint8_t> block;           // RLE entries while loaded: the streams live here
    std::vector<RleRunIndex> runIndexes;  // RLE entries while loaded: one per frame
};

struct SpriteBank {
    std::vector<SpriteBankEntry> entries;  // fixed at load
};

// Every loaded bank, head first; a new bank goes last.
struct SpriteBankRing {
    // Held by every change of the list or of an entry's loaded data, by the walks over the
    // list, and by hit tests (the input thread), which read entry data.
    RecursiveLock lock;
    std::vector<std::unique_ptr<SpriteBank>> banks;
};
extern SpriteBankRing gSpriteBanks;

// A row of a table of banks that a screen loads together; a row with a null slot ends a table.
struct SpriteBankSpec {
    const char* path;
    SpriteBank** slot;
};

// Null when the file is missing or its entry table is damaged; a file that is not a bank gives a
// bank without entries. Entries that fail to load stay unloaded.
SpriteBank* Sprite_LoadBank(std::string_view path, bool loadNow);
void Sprite_FreeBank(SpriteBank* bank);
void Sprite_FreeBankRef(SpriteBank** slot);
void Sprite_FreeAllBanks();
// Loads each row's bank into its slot; the number of rows whose bank was loaded.
int32_t Sprite_LoadBankTable(std::span<const SpriteBankSpec> rows, bool loadNow);
void Sprite_FreeBankTable(std::span<const SpriteBankSpec> rows);

// True at once when loaded; false when the file cannot be read or the data fails the checks (an
// entry refused once, a missing file included, is not looked for again).
bool Sprite_LoadEntry(SpriteBankEntry* entry);
bool Sprite_LoadEntryByIndex(SpriteBank* bank, uint32_t index);
// True when every entry is loaded afterwards; a null bank or one without entries gives true.
bool Sprite_LoadAllEntries(SpriteBank* bank);
// Reads an entry from the bytes of its named file.
bool Sprite_ReadEntry(SpriteBankEntry* entry, std::span<const uint8_t> file);
void Sprite_ReleaseEntry(SpriteBankEntry* entry);
void Sprite_ReleaseAllEntries(SpriteBank* bank);
// Every entry of every listed bank; null banks are passed over.
bool Sprite_LoadBankList(std::span<SpriteBank* const> banks);
void Sprite_ReleaseBankList(std::span<SpriteBank* const> banks);

void Sprite_MarkDropWhenLost(SpriteBankEntry* entry);
void Sprite_MarkDropWhenLost(SpriteBank* bank, uint32_t index);
void Sprite_MarkDropWhenLost(SpriteBank* bank);
void Sprite_MarkDropWhenLost(std::span<SpriteBank* const> banks);

// After the display lost its surfaces: lost surfaces are refilled from their files, or released
// when marked SE_DROP_WHEN_LOST. RLE entries need nothing.
void Sprite_RestoreAllSurfaces();
void Sprite_RestoreBankSurfaces(SpriteBank* bank);
void Sprite_RestoreEntrySurface(SpriteBankEntry* entry);
// Re-reads the pixel rows of a loaded surface entry into its surface.
bool Sprite_ReloadEntryPixels(SpriteBankEntry* entry);

// True when the frame has an opaque pixel at (x, y), relative to its top-left corner. On a
// surface-backed frame the colour-key values 0 and 255 count as transparent.
bool Sprite_HitTest(const SpriteFrame* frame, int32_t x, int32_t y);
// Index of the frame within the loaded entry of any bank that holds it; -1 when none does.
int32_t Sprite_FindFrameIndex(const SpriteFrame* frame);
// -1 when the entry is not in the bank, or the frame not in the entry's loaded frames.
int32_t Sprite_EntryIndex(const SpriteBank* bank, const SpriteBankEntry* entry);
int32_t Sprite_FrameIndex(const SpriteBankEntry* entry, const SpriteFrame* frame);
