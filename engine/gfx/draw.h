#pragma once
// Flat shapes in surfaces: rectangle fills, shaded rectangles, lines, circles, ellipses, arcs,
// polygons and pixel reads.
//
// A surface form takes gDisplayLock and fills or locks the surface itself. A form ending in
// "Locked" writes into memory the caller has already locked (holding gDisplayLock from its lock to
// its unlock) and takes nothing. Clip rectangles are inclusive; every routine also clips to the
// surface, so no write ever leaves its memory. Where a clip rectangle is required, null means the
// whole surface.
#include <array>
#include <cstdint>
#include <span>

#include "engine/gfx/math.h"
#include "engine/platform/surface.h"

// An RGB colour value 0x00BBGGRR; kNoColour (-1) stands for "no colour" (the top-left pixel).
constexpr uint32_t kNoColour = 0xFFFFFFFF;

// gDisplayLock lives for the whole program; these keep the display set-up and shutdown steps.
bool Gfx_InitDisplayLock();
void Gfx_DeleteDisplayLock();

// Fills left..right x top..bottom (inclusive) cut to the clip rectangle (null: no clip) with the
// low bits of colour.
void Gfx_FillRect(Surface* surface, const ClipRect* clip, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  uint32_t colour);
void Gfx_ClearSurface(Surface* surface, uint32_t colour);
// Every pixel p of the clipped rectangle becomes table[level x 256 + p] (8-bit surfaces).
void Gfx_ShadeRect(Surface* surface, const ClipRect* clip, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int level, std::span<const uint8_t> table);

// Straight lines include both ends; sloped lines leave out the far end.
void Gfx_DrawLine(Surface* surface, const ClipRect* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  uint32_t colour);
// The four edges of a rectangle, corners included.
void Gfx_DrawRectEdges(Surface* surface, const ClipRect* clip, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       uint32_t colour);
// Straight lines at 8, 16 or 32 bits per pixel, sloped lines at 8 bits only.
void Gfx_DrawLineLocked(const SurfaceDesc* desc, const ClipRect* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint32_t colour);
// The same with the line as one record x1, y1, x2, y2.
void Gfx_DrawLineLocked(const SurfaceDesc* desc, const ClipRect* clip, const std::array<int32_t, 4>& line,
                        uint32_t colour);

// Circle and ellipse outlines, 8-bit surfaces.
void Gfx_DrawCircle(Surface* surface, const ClipRect* clip, int32_t centreX, int32_t centreY, int32_t radius,
                    uint8_t colour);
void Gfx_DrawCircleLocked(const SurfaceDesc* desc, const ClipRect* clip, int32_t centreX, int32_t centreY,
                          int32_t radius, uint8_t colour);
void Gfx_FillEllipse(Surface* surface, const ClipRect* clip, int32_t centreX, int32_t centreY, int32_t radiusX,
                     int32_t radiusY, uint8_t colour);
void Gfx_FillEllipseLocked(const SurfaceDesc* desc, const ClipRect* clip, int32_t centreX, int32_t centreY,
                           int32_t radiusX, int32_t radiusY, uint8_t colour);
// The circle drawn inside the box of the arc from start to start + sweep (byte angles); the sine
// table needs at least 256 entries.
void Gfx_DrawArc(Surface* surface, const ClipRect* clip, int32_t centreX, int32_t centreY, int32_t radius, int start,
                 int sweep, uint8_t colour, std::span<const int32_t> sineTable);

// The 8-bit pixel at (x, y); 0 outside the surface or when it cannot be locked.
uint8_t Gfx_ReadPixel(Surface* surface, int32_t x, int32_t y);
uint8_t Gfx_ReadPixelLocked(const SurfaceDesc* desc, int32_t x, int32_t y);

// The surface's pixel value for an RGB colour: the nearest entry of gCurrentPalette at 8 bits,
// 5-6-5 at 16 bits, 8-8-8 at 24 and 32 bits. kNoColour gives the pixel at (0, 0), so that a colour
// key set with it is the picture's top-left colour. A lost surface gives kNoColour.
uint32_t Gfx_ColourToPixel(const Surface* surface, uint32_t colour);
void Gfx_SetColourKeyRgb(Surface* surface, uint32_t colour);

// Even-odd filled polygon, 8-bit surfaces. Pixel (x, y) is filled when the point (x, y) lies
// inside, points on a left or top edge counting as inside and on a right or bottom edge outside.
void Gfx_FillPolygon(const SurfaceDesc* desc, const ClipRect* clip, std::span<const MathPoint> points, uint8_t colour);
