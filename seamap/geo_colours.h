#pragma once
// Terrain-code colours. Land shapes are painted into 8-bit maps whose bytes are terrain codes, not
// colours; each code byte has a colour of its own so that the maps can be shown and so that a
// polygon's code picks the byte it paints (the lowest byte sharing the code's colour).
#include <array>
#include <cstdint>

#include "engine/platform/surface.h"

// 0x00BBGGRR per code byte; entries 0..143 are filled by Geo_InitCodeColours, the rest stay 0.
using CodeColourTable = std::array<uint32_t, 256>;

extern CodeColourTable gTerrainCodeColours;
// The palette last built from a code table (Geo_SetCodePalette or Sea_BuildPalette).
extern Palette gCodePalette;

// Writes entries 0..143 of gTerrainCodeColours; 144..255 are left untouched.
void Geo_InitCodeColours();
PaletteEntry Geo_PaletteEntry(uint8_t red, uint8_t green, uint8_t blue);
// gCodePalette from gTerrainCodeColours (red the low byte); the surface keeps no palette of its
// own, so the palette is only a value that the views and tests read.
void Geo_SetCodePalette();
// The byte a polygon of the given code paints: the lowest index whose colour equals the code's.
uint8_t Geo_PaintedByte(const CodeColourTable& table, uint8_t code);
