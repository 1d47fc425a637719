/*
 * Loads sprite banks and manages their entries. Sprite_LoadBank reads the header and only the
 * entry table; each entry starts unloaded, its data path taken from the bank path or its own name.
 * Sprite_LoadEntry and Sprite_LoadAllEntries read the entry's file, and Sprite_ReadEntry parses it
 * into frames: it builds a colour-keyed surface for a picture entry, or indexes the RLE runs of
 * each frame. Every bank is owned by the gSpriteBanks list under its recursive lock, with
 * gDisplayLock nested inside for surface work. A refusal is permanent, and after a display loss,
 * surfaces are refilled from their files or released.
 */
#include "engine/gfx/sprite_bank.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/gfx/sprite_blit_core.h"

SpriteBankRing gSpriteBanks;

// A loaded surface entry owns its surface, so destroying an entry hands it back.
SpriteBankEntry::~SpriteBankEntry() { Surface_Release(surface); }

namespace {
void Report(std::string_view path, const char* fault) {
    Debug_Printf("sprite bank %.*s: %s\n", static_cast<int>(path.size()), path.data(), fault);
}

bool IsLoaded(const SpriteBankEntry& entry) { return !(entry.flags & SE_NOT_LOADED); }

// The bank path without its extension: "SB00" entry files are named by it and the entry's name.
std::string_view BankStem(std::string_view path) {
    size_t dot = path.rfind('.');
    size_t separator = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) return path;
    return path.substr(0, dot);
}

// An "SB00" entry name is the tail of a file name: it must not reach into another folder.
const char* EntryNameFault(const SpbEntryRecord& record) {
    if (!record.nameTerminated) return "entry name fills its whole field";
    if (record.name.find_first_of("/\\") != std::string::npos) return "entry name holds a path separator";
    if (record.name.find("..") != std::string::npos) return "entry name holds \"..\"";
    return nullptr;
}

// Only the fields an entry's kind reads are checked: the data offset serves entries in the bank
// file, the data size their RLE blocks; elsewhere the fields are unused and may hold anything.
const char* RecordFault(const SpbEntryRecord& record, SpbMagic magic) {
    if (record.frameCount < 0) return "negative frame count";
    bool inBankFile = record.flags & SE_IN_BANK_FILE;
    if (inBankFile && record.dataOffset < 0) return "negative data offset";
    if (inBankFile && (record.flags & SE_RLE) && record.dataSize < 0) return "negative data size";
    return magic == SpbMagic::Separate ? EntryNameFault(record) : nullptr;
}

void FillEntry(SpriteBankEntry& entry, const SpbEntryRecord& record, SpbMagic magic, std::string_view path) {
    // With SpbMagic::Single the entry's data lies in the bank file itself.
    entry.path = magic == SpbMagic::Single ? std::string(path) : std::string(BankStem(path)) + record.name;
    entry.dataOffset = record.dataOffset;
    entry.dataSize = record.dataSize;
    entry.frameCount = record.frameCount;
    // Every entry starts unloaded, whatever the file stores, and the drop mark is a run-time flag
    // that no bank starts with.
    entry.flags = (record.flags | SE_NOT_LOADED) & ~SE_DROP_WHEN_LOST;
    entry.width = record.width;
    entry.height = record.height;
    // A faulty record still leaves its fields filled in. The bank loads, but this entry never
    // will.
    if (const char* fault = RecordFault(record, magic)) {
        entry.refused = true;
        Report(path, fault);
    }
}

std::optional<std::vector<uint8_t>> ReadEntryFile(std::string_view path) {
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) Report(path, "entry file cannot be read");
    return file;
}

// An entry whose file cannot be read stays refused: data files do not come and go during a run,
// and each request would otherwise look the name up again (animation leaves ask per frame).
void Refuse(SpriteBankEntry& entry) {
    LockGuard guard(gSpriteBanks.lock);
    entry.refused = true;
}

// Reads the entry records only, so that a bank opened for lazy loading costs one small read.
bool ReadEntryTable(std::string_view path, SpbMagic magic, std::span<const uint8_t> header, SpriteBank& bank) {
    // The span holds only the bytes actually read, so a file shorter than a header fails here.
    if (header.size() < kSpbHeaderSize) {
        Report(path, "header cut short");
        return false;
    }
    // The entry count is read at byte 4. Casting it to signed makes huge values negative, so the
    // range check catches them.
    int32_t count = static_cast<int32_t>(Wire_LoadU32(header.data() + 4));
    if (count < 0 || count > kMaxBankEntries) {
        Report(path, "entry count out of range");
        return false;
    }
    size_t tableSize = kSpbHeaderSize + static_cast<size_t>(count) * kSpbEntrySize;
    // The claimed count is checked against the file before anything is allocated for it.
    std::optional<uint64_t> fileSize = File_SizeOf(path);
    // Comparing the claimed table size with the file size means a damaged count cannot cause a
    // large allocation.
    if (!fileSize || *fileSize < tableSize) {
        Report(path, "entry table cut short");
        return false;
    }
    std::vector<uint8_t> table(tableSize);
    std::optional<size_t> read = File_ReadInto(path, table);
    // The read can still come up short, since the file may change between the size query and the
    // read.
    if (!read || *read < table.size()) {
        Report(path, "entry table cut short");
        return false;
    }
    // SpriteBankEntry can be neither copied nor moved, so the vector is built at its final size
    // and never grows. Assigning it hands over the whole buffer.
    bank.entries = std::vector<SpriteBankEntry>(static_cast<size_t>(count));
    for (size_t i = 0; i < bank.entries.size(); ++i) {
        std::span<const uint8_t> record(table.data() + kSpbHeaderSize + i * kSpbEntrySize, kSpbEntrySize);
        FillEntry(bank.entries[i], Sprite_ReadEntryRecord(record), magic, path);
    }
    return true;
}

// Makes the surface of a surface entry and fills it with the entry's rows.
Surface* MakeSurface(const SpriteBankEntry& entry, std::span<const uint8_t> rows) {
    // Surface work happens under the display lock, which is taken after the bank lock as the
    // header's lock order requires.
    LockGuard display(gDisplayLock);
    Surface* surface = Surface_Create(entry.width, entry.height);
    SurfaceDesc desc;
    // If either creating or locking the surface fails, the half-made surface is handed back and
    // the caller gets null.
    if (!surface || Surface_Lock(surface, &desc) != SURFACE_OK) {
        Surface_Release(surface);
        return nullptr;
    }
    size_t width = static_cast<size_t>(entry.width);
    // Source rows are packed at width bytes each, while destination rows step by the surface's
    // pitch.
    for (size_t row = 0; row < static_cast<size_t>(entry.height); ++row)
        std::memcpy(desc.pixels + row * static_cast<size_t>(desc.pitch), rows.data() + row * width, width);
    // Frames are cut out with 255 as transparency; a whole picture keys 0.
    uint32_t key = entry.frameCount > 0 ? 255 : 0;
    Surface_SetColourKey(surface, key, key);
    Surface_Unlock(surface);
    return surface;
}

bool CopyRows(Surface* surface, std::span<const uint8_t> rows, const SpriteBankEntry& entry) {
    LockGuard display(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return false;
    // Only the overlap of the stored size and the surface size is copied, but source rows still
    // step by the stored width.
    size_t width = static_cast<size_t>(std::min(entry.width, desc.width));
    size_t height = static_cast<size_t>(std::min(entry.height, desc.height));
    for (size_t row = 0; row < height; ++row)
        std::memcpy(desc.pixels + row * static_cast<size_t>(desc.pitch),
                    rows.data() + row * static_cast<size_t>(entry.width), width);
    Surface_Unlock(surface);
    return true;
}

template <class Item>
int32_t IndexIn(const std::vector<Item>& items, const Item* item) {
    if (!item || items.empty()) return -1;
    // std::less_equal gives a total order over pointers even when they point into different
    // arrays, so a foreign pointer is safe to compare. The range is [first, first + size).
    std::less_equal<const Item*> atOrBefore;
    const Item* first = items.data();
    if (!atOrBefore(first, item) || atOrBefore(first + items.size(), item)) return -1;
    return static_cast<int32_t>(item - first);
}

// The frame's box lies inside the picture (checked at load), so the pixel is the frame's own.
bool SurfacePixelOpaque(const SpriteFrame& frame, int32_t x, int32_t y) {
    // A frame whose surface has been released counts as transparent.
    if (!frame.owner->surface) return false;
    uint8_t pixel = Gfx_ReadPixel(frame.owner->surface, frame.left + x, frame.top + y);
    return pixel != 0 && pixel != 255;
}

// Indexes the runs of every RLE frame once, so clipped draws start at what they show.
void IndexFrameRuns(SpriteBankEntry& entry) {
    entry.runIndexes.clear();
    // Each frame keeps a pointer into runIndexes. Reserving beforehand keeps push_back from
    // reallocating and leaving earlier pointers dangling.
    entry.runIndexes.reserve(entry.frames.size());
    for (SpriteFrame& frame : entry.frames) {
        entry.runIndexes.push_back(Sprite_IndexRleRuns(frame.stream, frame.height));
        frame.runIndex = &entry.runIndexes.back();
    }
}

// A code below kRleEndOfRow is a run of n pixels whose n bytes follow; any other code except the
// end markers skips n transparent pixels. For example, at x = 5, a run of 3 leaves x = 2, and a
// following skip of 4 makes x negative, so the pixel is transparent.
bool RlePixelOpaque(const uint8_t* s, int32_t x, int32_t y) {
    // Null here means a null stream, or a row that Sprite_SkipRleRows cannot reach.
    if (s) s = Sprite_SkipRleRows(s, y);
    if (!s) return false;
    for (;;) {
        uint8_t code = *s++;
        if (code == kRleEndOfFrame || code == kRleEndOfRow) return false;
        int32_t n = code & 0x7F;
        if (code < kRleEndOfRow) {
            if (x < n) return true;
            s += n;
        }
        x -= n;
        if (x < 0) return false;
    }
}
}  // namespace

SpriteBank* Sprite_LoadBank(std::string_view path, bool loadNow) {
    std::array<uint8_t, kSpbHeaderSize> header{};
    std::optional<size_t> read = File_ReadInto(path, header);
    if (!read) return nullptr;
    auto bank = std::make_unique<SpriteBank>();
    // A file with an unknown magic is still kept, as a bank without entries.
    SpbMagic magic = Sprite_MagicOf(std::span<const uint8_t>(header).first(*read));
    if (magic != SpbMagic::None && !ReadEntryTable(path, magic, std::span<const uint8_t>(header).first(*read), *bank))
        return nullptr;
    // The pointer stays valid after the move, because the list holds the bank through a
    // unique_ptr.
    SpriteBank* result = bank.get();
    {
        LockGuard guard(gSpriteBanks.lock);
        gSpriteBanks.banks.push_back(std::move(bank));
    }
    // Entries that fail here stay unloaded; the bank is still returned.
    if (loadNow) Sprite_LoadAllEntries(result);
    return result;
}

void Sprite_FreeBank(SpriteBank* bank) {
    if (!bank) return;
    LockGuard guard(gSpriteBanks.lock);
    auto& banks = gSpriteBanks.banks;
    auto it = std::find_if(banks.begin(), banks.end(), [&](const auto& held) { return held.get() == bank; });
    // A bank that is not in the list, for example one already freed, is ignored.
    if (it == banks.end()) return;
    // The entries are released before erase destroys the bank.
    Sprite_ReleaseAllEntries(bank);
    banks.erase(it);
}

void Sprite_FreeBankRef(SpriteBank** slot) {
    if (!slot) return;
    // The slot is cleared even when the bank was not in the list.
    Sprite_FreeBank(*slot);
    *slot = nullptr;
}

void Sprite_FreeAllBanks() {
    // The lock is recursive, so Sprite_FreeBank can take it again. Each call removes the front
    // bank, which ends the loop.
    LockGuard guard(gSpriteBanks.lock);
    while (!gSpriteBanks.banks.empty()) Sprite_FreeBank(gSpriteBanks.banks.front().get());
}

int32_t Sprite_LoadBankTable(std::span<const SpriteBankSpec> rows, bool loadNow) {
    int32_t loaded = 0;
    for (const SpriteBankSpec& row : rows) {
        // A null slot marks the end of the table, so later rows are never read.
        if (!row.slot) break;
        *row.slot = Sprite_LoadBank(row.path, loadNow);
        if (*row.slot) ++loaded;
    }
    return loaded;
}

void Sprite_FreeBankTable(std::span<const SpriteBankSpec> rows) {
    for (const SpriteBankSpec& row : rows) {
        if (!row.slot) break;
        Sprite_FreeBankRef(row.slot);
    }
}

bool Sprite_ReadEntry(SpriteBankEntry* entry, std::span<const uint8_t> file) {
    if (!entry) return false;
    // Held throughout: the checks read the entry's flags, which other threads change under it.
    LockGuard guard(gSpriteBanks.lock);
    // Loading clears any drop mark, so a mark only holds if it is set after the load.
    entry->flags &= ~SE_DROP_WHEN_LOST;
    if (IsLoaded(*entry)) return true;
    SpriteEntryData data;
    // An entry already refused is not parsed again.
    const char* fault = entry->refused ? "entry record was refused" : Sprite_ParseEntryData(*entry, file, data);
    if (fault) {
        // Data files do not change during a run: every later request (one per animation leaf
        // naming the entry) would read the whole file again only to refuse it again.
        entry->refused = true;
        Report(entry->path, fault);
        return false;
    }
    Surface* surface = nullptr;
    // RLE entries get no surface; their frames point into the block.
    if (!(entry->flags & SE_RLE)) {
        surface = MakeSurface(*entry, data.rows);
        if (!surface) {
            Report(entry->path, "no surface for the picture");
            return false;
        }
    }
    for (size_t i = 0; i < data.frames.size(); ++i) {
        // Sprite_HitTest relies on this: a null owner marks an RLE frame.
        data.frames[i].owner = surface ? entry : nullptr;
        // For example, with three frames framesAfter is 2, 1 and 0, so Sprite_FrameAfter(first, 2)
        // gives the last frame.
        data.frames[i].framesAfter = static_cast<int32_t>(data.frames.size() - 1 - i);
    }
    entry->frames = std::move(data.frames);
    // Moving the vector keeps its heap buffer, so the frames' stream pointers into it stay valid.
    entry->block = std::move(data.block);
    // Runs are indexed only after the frames live in the entry, so runIndex points at data the
    // entry owns.
    if (entry->flags & SE_RLE) IndexFrameRuns(*entry);
    entry->surface = surface;
    entry->flags &= ~SE_NOT_LOADED;
    return true;
}

bool Sprite_LoadEntry(SpriteBankEntry* entry) {
    if (!entry) return false;
    {
        LockGuard guard(gSpriteBanks.lock);
        if (IsLoaded(*entry)) return true;
        if (entry->refused) return false;
    }
    std::optional<std::vector<uint8_t>> file = ReadEntryFile(entry->path);
    if (!file) Refuse(*entry);
    return file && Sprite_ReadEntry(entry, *file);
}

bool Sprite_LoadEntryByIndex(SpriteBank* bank, uint32_t index) {
    if (!bank || index >= bank->entries.size()) return false;
    return Sprite_LoadEntry(&bank->entries[index]);
}

bool Sprite_LoadAllEntries(SpriteBank* bank) {
    if (!bank) return true;
    bool all = true;
    // "SB01" entries share one file: it is read once for all of them.
    std::string readPath;
    std::optional<std::vector<uint8_t>> file;
    for (SpriteBankEntry& entry : bank->entries) {
        {
            LockGuard guard(gSpriteBanks.lock);
            if (IsLoaded(entry)) continue;
            if (entry.refused) {
                all = false;
                continue;
            }
        }
        if (readPath != entry.path) {
            readPath = entry.path;
            file = ReadEntryFile(entry.path);
        }
        // When the read fails, each later entry with the same path is refused too, without a new
        // read.
        if (!file) Refuse(entry);
        if (!file || !Sprite_ReadEntry(&entry, *file)) all = false;
    }
    return all;
}

void Sprite_ReleaseEntry(SpriteBankEntry* entry) {
    if (!entry) return;
    LockGuard guard(gSpriteBanks.lock);
    // The assignments free the vectors. A released entry can be loaded again unless it was
    // refused.
    entry->frames = {};
    entry->block = {};
    entry->runIndexes = {};
    if (entry->surface) {
        LockGuard display(gDisplayLock);
        Surface_Release(entry->surface);
        entry->surface = nullptr;
    }
    entry->flags |= SE_NOT_LOADED;
}

void Sprite_ReleaseAllEntries(SpriteBank* bank) {
    if (!bank) return;
    for (SpriteBankEntry& entry : bank->entries) Sprite_ReleaseEntry(&entry);
}

bool Sprite_LoadBankList(std::span<SpriteBank* const> banks) {
    bool all = true;
    // The loop carries on past a failure, so every bank gets its load attempt.
    for (SpriteBank* bank : banks)
        if (!Sprite_LoadAllEntries(bank)) all = false;
    return all;
}

void Sprite_ReleaseBankList(std::span<SpriteBank* const> banks) {
    for (SpriteBank* bank : banks) Sprite_ReleaseAllEntries(bank);
}

void Sprite_MarkDropWhenLost(SpriteBankEntry* entry) {
    if (!entry) return;
    LockGuard guard(gSpriteBanks.lock);
    // The mark can be set on an unloaded entry, but a later load clears it.
    entry->flags |= SE_DROP_WHEN_LOST;
}

void Sprite_MarkDropWhenLost(SpriteBank* bank, uint32_t index) {
    if (bank && index < bank->entries.size()) Sprite_MarkDropWhenLost(&bank->entries[index]);
}

void Sprite_MarkDropWhenLost(SpriteBank* bank) {
    if (!bank) return;
    for (SpriteBankEntry& entry : bank->entries) Sprite_MarkDropWhenLost(&entry);
}

void Sprite_MarkDropWhenLost(std::span<SpriteBank* const> banks) {
    for (SpriteBank* bank : banks) Sprite_MarkDropWhenLost(bank);
}

void Sprite_RestoreAllSurfaces() {
    // The whole walk runs under one lock; the recursive lock lets the inner calls take it again.
    LockGuard guard(gSpriteBanks.lock);
    for (auto& bank : gSpriteBanks.banks) Sprite_RestoreBankSurfaces(bank.get());
}

void Sprite_RestoreBankSurfaces(SpriteBank* bank) {
    if (!bank) return;
    for (SpriteBankEntry& entry : bank->entries) Sprite_RestoreEntrySurface(&entry);
}

void Sprite_RestoreEntrySurface(SpriteBankEntry* entry) {
    if (!entry) return;
    LockGuard guard(gSpriteBanks.lock);
    if ((entry->flags & SE_RLE) || !IsLoaded(*entry) || !entry->surface) return;
    {
        LockGuard display(gDisplayLock);
        // Surface_Restore gets the memory back but not the pixels, so the pixels are reloaded
        // below.
        if (!entry->surface->lost) return;
        Surface_Restore(entry->surface);
    }
    if (entry->flags & SE_DROP_WHEN_LOST) {
        // The entry is released instead of refilled; a later Sprite_LoadEntry reads it anew.
        Sprite_ReleaseEntry(entry);
        return;
    }
    if (Sprite_ReloadEntryPixels(entry)) {
        LockGuard display(gDisplayLock);
        // The colour key follows the same rule as in MakeSurface: 255 for an entry with frames, 0
        // for a whole picture.
        uint32_t key = entry->frameCount > 0 ? 255 : 0;
        Surface_SetColourKey(entry->surface, key, key);
    }
}

bool Sprite_ReloadEntryPixels(SpriteBankEntry* entry) {
    if (!entry) return false;
    LockGuard guard(gSpriteBanks.lock);
    if (!entry->surface) return false;
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(entry->path);
    if (!file) return false;
    // An empty span means the rows run past the end of the file.
    std::span<const uint8_t> rows = Sprite_EntryRows(*entry, *file);
    if (rows.empty()) {
        Report(entry->path, "pixel rows run past the end of the file");
        return false;
    }
    if (!CopyRows(entry->surface, rows, *entry)) return false;
    entry->flags &= ~SE_NOT_LOADED;
    return true;
}

bool Sprite_HitTest(const SpriteFrame* frame, int32_t x, int32_t y) {
    // The bounds are checked before the lock is taken; x and y are relative to the frame.
    if (!frame || x < 0 || y < 0 || x >= frame->width || y >= frame->height) return false;
    LockGuard guard(gSpriteBanks.lock);
    if (frame->owner) return SurfacePixelOpaque(*frame, x, y);
    return RlePixelOpaque(frame->stream, x, y);
}

int32_t Sprite_FindFrameIndex(const SpriteFrame* frame) {
    if (!frame) return -1;
    LockGuard guard(gSpriteBanks.lock);
    for (const auto& bank : gSpriteBanks.banks) {
        for (const SpriteBankEntry& entry : bank->entries) {
            // Only loaded entries are searched, and the first entry that holds the frame gives the
            // index.
            int32_t index = IsLoaded(entry) ? Sprite_FrameIndex(&entry, frame) : -1;
            if (index >= 0) return index;
        }
    }
    return -1;
}

int32_t Sprite_EntryIndex(const SpriteBank* bank, const SpriteBankEntry* entry) {
    return bank ? IndexIn(bank->entries, entry) : -1;
}

int32_t Sprite_FrameIndex(const SpriteBankEntry* entry, const SpriteFrame* frame) {
    return entry ? IndexIn(entry->frames, frame) : -1;
}
