#pragma once
// Pictures and raw surface files to and from 8-bit surfaces. Surface creation and every
// lock-copy-unlock run under gDisplayLock; the files are read and written outside it.
//
// Raw surface file, little-endian: i32 width, i32 height, then height rows of width bytes.
#include <cstdint>
#include <string_view>

#include "engine/platform/surface.h"

// An 8-bit BMP in a new surface that the caller releases (Surface_Release). The palette receives
// the colour table, width and height the picture's size. On failure the surface is null.
bool File_LoadBmpSurface(std::string_view path, Surface** surface, Palette* palette = nullptr, int32_t* width = nullptr,
                         int32_t* height = nullptr);
// A raw surface file in a new surface that the caller releases; null on failure.
bool File_LoadRawSurface(Surface** surface, std::string_view path);
// Writes an 8-bit surface as a raw surface file; false for another depth or a failed lock/write.
bool File_SaveSurfaceRaw(Surface* surface, std::string_view path);
// Writes an 8-bit surface as a bottom-up BMP with a 256-entry colour table (1,078 bytes before
// the pixels). Another depth shows a message box and writes nothing.
bool File_SaveSurfaceBmp(Surface* surface, std::string_view path, const Palette& palette);
