/*
 * Moves 8-bit pixels between files and surfaces. Loaders read and check the whole file outside
 * gDisplayLock, then take the lock to create and lock a surface through CreateLocked, fill its
 * rows at the surface's pitch and unlock it before handing it out. Savers copy the rows into a
 * packed buffer through CopyRows under the lock, build the file image in memory and write it after
 * the lock is dropped. A failed load leaves *surface null.
 */
#include "engine/files/surface_files.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/core/wire.h"
#include "engine/files/bmp.h"
#include "engine/files/file_library.h"
#include "engine/platform/backend.h"

namespace {
void Report(const char* kind, std::string_view path, const char* what) {
    Debug_Print((std::string(kind) + " '" + std::string(path) + "': " + what + ".\n").c_str());
}

// A new 8-bit surface, locked; null (and nothing left behind) when either step fails.
// The caller holds gDisplayLock.
Surface* CreateLocked(int32_t width, int32_t height, SurfaceDesc& desc) {
    Surface* surface = Surface_Create(width, height, 8);
    // A surface that cannot be locked is released here, so the caller never has a half-made one to
    // clean up.
    if (surface && Surface_Lock(surface, &desc) != SURFACE_OK) {
        Surface_Release(surface);
        return nullptr;
    }
    return surface;
}

// The span covers pitch bytes per row, padding included: a 30-wide, 10-high surface with pitch 32
// gives 320 bytes, and decoders step rows by pitch.
std::span<uint8_t> LockedPixels(const SurfaceDesc& desc) {
    return {desc.pixels, static_cast<size_t>(desc.pitch) * static_cast<size_t>(desc.height)};
}

// The first width bytes of every row, top row first; nullopt when the surface cannot be locked.
std::optional<std::vector<uint8_t>> CopyRows(Surface* surface) {
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return std::nullopt;
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(desc.width) * static_cast<size_t>(desc.height));
    for (int32_t y = 0; y < desc.height; ++y) {
        // Rows lie pitch bytes apart, but only width bytes of each are kept, so the result is
        // packed: a 30-wide row with pitch 32 adds 30 bytes.
        const uint8_t* row = desc.pixels + static_cast<size_t>(y) * desc.pitch;
        rows.insert(rows.end(), row, row + desc.width);
    }
    Surface_Unlock(surface);
    return rows;
}
}  // namespace

bool File_LoadBmpSurface(std::string_view path, Surface** surface, Palette* palette, int32_t* width, int32_t* height) {
    *surface = nullptr;
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) return false;
    BmpHeader header;
    const char* why = Bmp_ReadHeader(*file, header);
    // A header error keeps its own reason; a readable header of another depth is refused too.
    if (!why && header.bitCount != 8) why = "not an 8-bit picture";
    if (why) {
        Report("Picture", path, why);
        return false;
    }
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    Surface* created = CreateLocked(header.width, header.height, desc);
    if (!created) return false;
    // A decode that does not fit still keeps the surface and returns true; only the report tells
    // the caller.
    bool fitted = Bmp_DecodePixels(*file, header, LockedPixels(desc), desc.pitch);
    Surface_Unlock(created);
    if (!fitted) Report("Picture", path, "run-length data does not fit the picture; the rest is ignored");
    if (palette) Bmp_ReadColours(*file, header, *palette);
    if (width) *width = header.width;
    if (height) *height = header.height;
    *surface = created;
    return true;
}

bool File_LoadRawSurface(Surface** surface, std::string_view path) {
    *surface = nullptr;
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) return false;
    Reader in(*file);
    int32_t width = in.i32();
    int32_t height = in.i32();
    // The bounds are checked before anything is allocated, and they keep width nonzero for the
    // division below.
    if (!in.ok() || width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        Report("Raw surface file", path, "size out of range");
        return false;
    }
    // Dividing avoids overflowing width times height: with width 100, height 3 and 250 bytes left,
    // 250 / 100 = 2 < 3 and the file is refused.
    if (in.remaining() / static_cast<size_t>(width) < static_cast<size_t>(height)) {
        Report("Raw surface file", path, "truncated rows");
        return false;
    }
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    Surface* created = CreateLocked(width, height, desc);
    if (!created) return false;
    // Each row goes to its pitch offset; the padding bytes past width are not written.
    for (int32_t y = 0; y < height; ++y)
        in.bytes({desc.pixels + static_cast<size_t>(y) * desc.pitch, static_cast<size_t>(width)});
    Surface_Unlock(created);
    *surface = created;
    return true;
}

bool File_SaveSurfaceRaw(Surface* surface, std::string_view path) {
    if (!surface || surface->bitCount != 8) return false;
    std::optional<std::vector<uint8_t>> rows = CopyRows(surface);
    if (!rows) return false;
    // The layout is the one File_LoadRawSurface reads: two i32 sizes, then the packed rows.
    Writer out;
    out.i32(surface->width);
    out.i32(surface->height);
    out.bytes(*rows);
    return File_Write(path, out.data());
}

bool File_SaveSurfaceBmp(Surface* surface, std::string_view path, const Palette& palette) {
    if (!surface) return false;
    if (surface->bitCount != 8) {
        Sys_Backend()->ShowMessageBox("Unsupported surface bit depth.", "Error", MessageBoxKind::Error);
        return false;
    }
    std::optional<std::vector<uint8_t>> rows = CopyRows(surface);
    if (!rows) return false;
    // Bmp_Write returns the whole file image, which File_Write writes in one call.
    BmpLayout layout{surface->width, surface->height, 8, false, BMP_UNCOMPRESSED};
    return File_Write(path, Bmp_Write(layout, palette, *rows));
}
